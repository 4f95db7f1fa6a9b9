#include "exchange/xch_wait_dialogs.h"

#include <algorithm>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_events.h"
#include "exchange/xch_backups.h"
#include "exchange/xch_transfer_job.h"

namespace tl {

CHandheldWaitDialog::CHandheldWaitDialog(int dialogId, CQExchangeDocument* document)
    : dialogId_(dialogId), document_(document), listeners_(this) {
    const CExchangeItemRef root = document_->GetTallimorsRoot();
    listeners_.Subscribe(root, kXchEventConnected, &CHandheldWaitDialog::OnHandheldConnected);
    listeners_.Subscribe(root, kXchEventOffline, &CHandheldWaitDialog::OnHandheldGone);
}

std::string CHandheldWaitDialog::Title() const {
    return dialogId_ == kXchAutoBackupWaitId ? "Auto-backup" : "Handheld Assistant";
}

std::string CHandheldWaitDialog::Group() const {
    return dialogId_ == kXchAutoBackupWaitId ? "Waiting for a Tallimor" : "Waiting to copy data";
}

std::string CHandheldWaitDialog::Text() const {
    if (dialogId_ == kXchAutoBackupWaitId)
        return "Please connect a Tallimor and its data will automatically be backed up.";
    return "The Handheld Assistant is waiting for you to connect a Tallimor before copying your data.\n\n"
           "The data you placed in the Handheld Assistant will automatically be copied to each Tallimor as "
           "they are connected via USB.\n\n"
           "Continue connecting Tallimors until you're done copying data.  The Handheld Assistant will "
           "remain open until you click \"Finished\".";
}

void CHandheldWaitDialog::ScanConnected() {
    const CExchangeItemRef root = document_->GetTallimorsRoot();
    root->Populate();
    // Handhelds joined the list as they connected: each is offered, in list order.
    for (const CExchangeItemRef& child : root->Children()) AddIfConnected(child);
}

void CHandheldWaitDialog::AddIfConnected(CExchangeItemRef item) {
    // Virtual handhelds are documents on the PC: never waited for.
    if (item && item->GetKind() == kXchKindRealHandheld && item->IsConnected()) pending_.push_back(item);
}

void CHandheldWaitDialog::OnHandheldConnected(CExchangeItemRef item) {
    AddIfConnected(item);
    ProcessPending();
}

void CHandheldWaitDialog::OnHandheldGone(CExchangeItemRef item) {
    std::erase_if(pending_, [&item](const CExchangeItemRef& p) { return p.Get() == item.Get(); });
}

void CHandheldWaitDialog::ProcessPending() {
    if (busy_) return;
    busy_ = true;
    while (!pending_.empty()) {
        const CExchangeItemRef next = pending_.front();
        pending_.erase(pending_.begin());
        handled_.push_back(next);
        HandleHandheld(next);
    }
    busy_ = false;
}

void CAutoBackupDialog::HandleHandheld(CExchangeItemRef handheld) {
    XchBackupHandheld(Document(), std::move(handheld), nullptr);
}

void CAssistantWaitDialog::HandleHandheld(CExchangeItemRef handheld) {
    if (erase_) handheld->ResetAll();
    if (addInsFirst_) handheld->PutAddinsFirst();
    // The same data goes to every handheld: questions are answered alike.
    XchCopyItemInto(Document(), folder_, handheld, 1, nullptr);
    handheld->Disconnect();
}

}  // namespace tl
