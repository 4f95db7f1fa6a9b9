// Dialogs that wait for real handhelds to be plugged in and act on each one
// as it completes its connection, one at a time, until the user clicks
// "Finished": Auto-backup backs each up, the Handheld Assistant copies its
// folder into each.
#pragma once

#include <string>
#include <vector>

#include "exchange/items/xch_item.h"
#include "exchange/items/xch_listener.h"

namespace tl {

class CQExchangeDocument;

inline constexpr int kXchAssistantWaitId = 246;
inline constexpr int kXchAutoBackupWaitId = 258;

class CHandheldWaitDialog {
public:
    CHandheldWaitDialog(int dialogId, CQExchangeDocument* document);
    virtual ~CHandheldWaitDialog() = default;
    CHandheldWaitDialog(const CHandheldWaitDialog&) = delete;
    CHandheldWaitDialog& operator=(const CHandheldWaitDialog&) = delete;

    int DialogId() const { return dialogId_; }
    // The window's texts.
    std::string Title() const;
    std::string Group() const;
    std::string Text() const;

    // Offers every handheld already connected, in the list's order; called
    // once before the run.
    void ScanConnected();
    // Hands the pending handhelds to HandleHandheld in turn; a handheld that
    // connects meanwhile is only queued and taken in the same round.
    void ProcessPending();
    const std::vector<CExchangeItemRef>& Pending() const { return pending_; }
    // The handhelds handled so far, in order.
    const std::vector<CExchangeItemRef>& Handled() const { return handled_; }

protected:
    virtual void HandleHandheld(CExchangeItemRef handheld) = 0;
    CQExchangeDocument* Document() const { return document_; }

private:
    void AddIfConnected(CExchangeItemRef item);
    void OnHandheldConnected(CExchangeItemRef item);
    void OnHandheldGone(CExchangeItemRef item);

    int dialogId_;
    CQExchangeDocument* document_;
    bool busy_ = false;
    std::vector<CExchangeItemRef> pending_;
    std::vector<CExchangeItemRef> handled_;
    CListenerList<CHandheldWaitDialog> listeners_;
};

// Backs up each handheld connected while it waits.
class CAutoBackupDialog final : public CHandheldWaitDialog {
public:
    explicit CAutoBackupDialog(CQExchangeDocument* document)
        : CHandheldWaitDialog(kXchAutoBackupWaitId, document) {}

private:
    void HandleHandheld(CExchangeItemRef handheld) override;
};

// Copies the Handheld Assistant folder into each handheld connected while
// it waits, erasing it first or putting add-ins first when asked, then
// disconnects it.
class CAssistantWaitDialog final : public CHandheldWaitDialog {
public:
    CAssistantWaitDialog(CQExchangeDocument* document, CExchangeItemRef folder, int erase, int addInsFirst)
        : CHandheldWaitDialog(kXchAssistantWaitId, document),
          folder_(std::move(folder)),
          erase_(erase),
          addInsFirst_(addInsFirst) {}

private:
    void HandleHandheld(CExchangeItemRef handheld) override;

    CExchangeItemRef folder_;
    int erase_;
    int addInsFirst_;
};

}  // namespace tl
