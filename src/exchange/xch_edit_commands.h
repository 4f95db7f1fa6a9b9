// The commands that act on the selected items (cut, copy, paste, delete,
// rename, disconnect, activate, reset, the "to Tallimors" transfers, locate
// and properties), their enabling rules, and the Rename and Create New
// Folder dialogs that some of them show.
#pragma once

#include <functional>
#include <string>

#include "exchange/items/xch_copy.h"
#include "exchange/items/xch_item.h"
#include "exchange/items/xch_listener.h"

namespace tl {

class CQExchangeDocument;

inline constexpr int kXchCmdDisconnect = 32775;
inline constexpr int kXchCmdResetAll = 33044;
inline constexpr int kXchCmdStartAssistant = 33035;
inline constexpr int kXchCmdClearContents = 33036;
inline constexpr int kXchCmdPasteToTallimors = 33094;
inline constexpr int kXchCmdInstallToTallimors = 33101;
inline constexpr int kXchCmdImportToTallimors = 33102;
inline constexpr int kXchCmdStartAutoBackup = 33063;
inline constexpr int kXchCmdLocate = 32881;
inline constexpr int kXchCmdProperties = 32880;
inline constexpr int kXchCmdChangeHomeFolder = 33071;
inline constexpr int kXchCmdBrowseBackups = 32876;

inline constexpr char kXchDeleteQuestion[] = "Delete selected item(s)?  Are you sure?";
inline constexpr char kXchResetQuestion[] = "Are you sure?  All your data will be destroyed.";
inline constexpr char kXchInvalidFolderName[] = "Invalid folder name";

// Whether the item may get a new name: never a main memory's "main" folder
// nor anything called "library" (either without case); else the item's own rule.
int XchCanRename(CExchangeItemRef item);

// The Rename dialog's rules for one item. Names are handheld text; the
// window converts what is typed.
class CRenameDialog {
public:
    explicit CRenameDialog(CExchangeItemRef item);
    CRenameDialog(const CRenameDialog&) = delete;
    CRenameDialog& operator=(const CRenameDialog&) = delete;

    const CExchangeItemRef& Item() const { return item_; }
    std::string InitialText() const { return item_->GetDisplayName(); }
    // The longest name in handheld bytes.
    int MaxLength() const { return item_->GetMaxNameLength(); }
    // OK with the edit's text: too long says so, a name the item refuses
    // is shown by the item; either keeps the dialog open (false).
    bool Accept(const std::string& text);
    const std::string& Name() const { return name_; }
    // The item left its tree while the dialog was open: it ends with Cancel.
    bool ItemGone() const { return gone_; }
    std::function<void()> onItemGone;

private:
    void OnRemoved(CExchangeItemRef item);

    CExchangeItemRef item_;
    std::string name_;
    bool gone_ = false;
    CListenerList<CRenameDialog> listeners_;
};

// The Create New Folder dialog's rules for the parent item; it creates nothing.
class CNewFolderDialog {
public:
    explicit CNewFolderDialog(CExchangeItemRef parent) : parent_(std::move(parent)) {}

    const CExchangeItemRef& Parent() const { return parent_; }
    std::string InitialText() const { return parent_->GetDefaultFolderName(); }
    int MaxLength() const { return parent_->GetFolderNameLimit(); }
    // Each exchange with the edit (filling it, and OK): a name the parent
    // refuses shows "Invalid folder name" with the rule it breaks, and fails.
    bool Exchange(const std::string& text);
    const std::string& Name() const { return name_; }

private:
    CExchangeItemRef parent_;
    std::string name_;
};

// The document's handlers and rules for the commands above, on its router.
void XchAddEditCommands(CQExchangeDocument& document);

}  // namespace tl
