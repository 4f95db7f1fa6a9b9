// Transfers between items: the job that pastes a transfer list into a target
// under a progress dialog, the drop effects of drag and drop, the right-button
// drop menu, dropped desktop files, and the files a drag offers the desktop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/items/xch_item.h"
#include "exchange/items/xch_listener.h"
#include "exchange/xch_dialogs.h"
#include "exchange/xch_transfer_list.h"

namespace tl {

class CQExchangeDocument;

// Drop effects, as bits.
inline constexpr int kXchDropNone = 0;
inline constexpr int kXchDropCopy = 1;
inline constexpr int kXchDropMove = 2;
inline constexpr int kXchDropLink = 4;
inline constexpr int kXchDropScroll = 0x10000;

// Modifier keys and buttons held during a drag, as bits.
inline constexpr int kXchKeyRightButton = 2;
inline constexpr int kXchKeyShift = 4;
inline constexpr int kXchKeyControl = 8;
inline constexpr int kXchKeyAlt = 0x20;

// The progress dialog of one transfer: its work is the target's PasteList.
class CTransferJobDialog final : public CProgressDialog {
public:
    CTransferJobDialog(XchWindow* owner, CExchangeItemRef target, CTransferList& list);
    void DoWork() override;

private:
    CExchangeItemRef target_;
    CTransferList& list_;
};

// Puts the list into the target under a transfer dialog owned by the window
// (none: the Exchange window's own commands and drops). The target counts as
// changed either way; event 11 on it and true when every item went.
bool XchRunTransferJob(CQExchangeDocument* document, CTransferList& list, CExchangeItemRef target,
                       XchWindow* owner);
// Copies one item into the target with prompts answered automatically when
// asked (the import, add-in, backup and restore commands).
bool XchCopyItemInto(CQExchangeDocument* document, CExchangeItemRef item, CExchangeItemRef target,
                     int presetAnswers, XchWindow* owner);

// The effects a drag of the list allows: copy, link and scroll, and move
// when every item may move.
int XchAllowedEffects(const CTransferList& list);
// Whether a drag of the list offers files to the desktop (handhelds, images,
// folders and files of handhelds, exported data and add-ins).
bool XchOffersFiles(const CTransferList& list);
// The effect of a drop of the list on the target (none: only the keys decide)
// with those keys held.
int XchDropEffect(const CTransferList& list, CExchangeItemRef target, int keyState);
// Runs the transfer with the effect as the list's mode; the effect when the
// job succeeded, else 0.
int XchDropWithEffect(CQExchangeDocument* document, CTransferList& list, CExchangeItemRef target,
                      int effect);

// One entry of the right-button drop menu; command 0 with no text is a separator.
struct XchDropMenuEntry {
    int command = 0;
    std::string text;
    bool operator==(const XchDropMenuEntry&) const = default;
};
// Shows the menu (the entry whose command is the default in bold); the
// command chosen, 0 for "Cancel" or none.
using XchDropMenuTracker =
    std::function<int(const std::vector<XchDropMenuEntry>& entries, int defaultCommand)>;
// The menu of a right-button drop: "Move To Here" when a move is allowed and
// the target takes every item, "Copy To Here" when a copy is allowed, then
// "Cancel". The effect performed, else 0.
int XchDropMenu(CQExchangeDocument* document, CTransferList& list, CExchangeItemRef target,
                int proposed, int allowed, const XchDropMenuTracker& track);

// File kinds: the exchange files (.vtl, .xtl, .tla, .lng) and the importable
// ones (also .fls and .mcs), by name without case.
int XchIsExchangeFile(const std::string& name);
int XchIsImportableFile(const std::string& name);

// The files a drag offers the desktop: handheld data exported as PC files
// into a folder of the caller's (made on first demand), and PC files under
// their own paths. At the end of the drag only the sources whose own files
// the desktop took by a move are deleted, and only the files made here go.
class CDesktopExport {
public:
    CDesktopExport(CQExchangeDocument* document, const CTransferList& list, std::string folder);
    ~CDesktopExport();
    CDesktopExport(const CDesktopExport&) = delete;
    CDesktopExport& operator=(const CDesktopExport&) = delete;

    // The paths offered, built on the first call.
    const std::vector<std::string>& Files();
    bool Built() const { return built_; }
    // The drag ended; moved: the drop reported a move.
    void End(bool moved);

private:
    struct Source {
        CExchangeItemRef item;
        std::vector<std::string> files;
        bool exported = false;
    };
    void Sort(const CExchangeItemRef& item, std::vector<CExchangeItemRef>& direct,
              std::vector<CExchangeItemRef>& exported);
    void OnAdded(CExchangeItemRef item);

    CQExchangeDocument* document_;
    std::vector<CExchangeItemRef> items_;
    std::string folder_;
    CExchangeItemRef exportRoot_;
    std::vector<Source> sources_;
    std::vector<std::string> files_;
    Source* current_ = nullptr;
    bool built_ = false;
    bool ended_ = false;
    CListenerList<CDesktopExport> listeners_;
};

}  // namespace tl
