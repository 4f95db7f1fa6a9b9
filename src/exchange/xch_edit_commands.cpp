#include "exchange/xch_edit_commands.h"

#include "exchange/items/xch_folder_items.h"

#include <algorithm>
#include <cctype>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_backend.h"
#include "exchange/items/xch_events.h"
#include "exchange/items/xch_folder_items.h"
#include "exchange/items/xch_selection.h"
#include "exchange/xch_menu_tables.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_names.h"
#include "exchange/xch_shell_watch.h"
#include "exchange/xch_transfer_job.h"
#include "exchange/xch_user_services.h"

namespace tl {

namespace {

bool SameTextNoCase(const std::string& a, const char* b) {
    const std::string other(b);
    return a.size() == other.size() &&
           std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A visitor made of a function.
class CFunctionVisitor final : public CItemVisitor {
public:
    explicit CFunctionVisitor(std::function<int(const CExchangeItemRef&)> visit)
        : visit_(std::move(visit)) {}
    void Visit(CExchangeItemRef item) override { result |= visit_(item); }

private:
    std::function<int(const CExchangeItemRef&)> visit_;
};

// Whether any selected item answers the predicate (false without a selection).
bool AnySelected(CQExchangeDocument& document,
                 const std::function<int(const CExchangeItemRef&)>& predicate) {
    CSelectionTracker* selection = document.CurrentSelection();
    if (!selection) return false;
    CFunctionVisitor visitor(predicate);
    return selection->ForEachSelected(visitor) != 0;
}

void ForEachSelected(CQExchangeDocument& document,
                     const std::function<void(const CExchangeItemRef&)>& action) {
    CSelectionTracker* selection = document.CurrentSelection();
    if (!selection) return;
    CFunctionVisitor visitor([&action](const CExchangeItemRef& item) {
        action(item);
        return 0;
    });
    selection->ForEachSelectedSafe(visitor);
}

bool IsAddinFile(const CExchangeItemRef& item) {
    const int kind = item->GetKind();
    return kind == kXchKindAddinAppFile || kind == kXchKindAddinLanguageFile;
}

// Other programs get the names of what was taken, as text.
void OfferNamesOf(const CTransferList& list) {
    std::vector<std::string> names;
    for (const CExchangeItemRef& item : list.Items()) names.push_back(item->GetDisplayName());
    if (!names.empty()) XchOfferNames(names);
}

void Cut(CQExchangeDocument& document) {
    document.SetClipboard(std::make_unique<CTransferList>());
    CTransferList* list = document.Clipboard();
    ForEachSelected(document, [list](const CExchangeItemRef& item) {
        if (!item->CanMove()) return;
        list->Add(item);
        item->Notify(kXchEventCut);
    });
    list->SetMode(kXchTransferMove);
    OfferNamesOf(*list);
}

void Copy(CQExchangeDocument& document) {
    document.SetClipboard(std::make_unique<CTransferList>());
    CTransferList* list = document.Clipboard();
    ForEachSelected(document, [list](const CExchangeItemRef& item) {
        if (item->CanCopy()) list->Add(item);
    });
    list->SetMode(kXchTransferCopy);
    OfferNamesOf(*list);
}

void Delete(CQExchangeDocument& document) {
    if (!XchPrompter().AskYesNo(kXchDeleteQuestion)) return;
    CSelectionTracker* selection = document.CurrentSelection();
    if (!selection) return;
    const CExchangeItemRef container = selection->Container();
    ForEachSelected(document, [](const CExchangeItemRef& item) {
        if (!item->CanDelete() || !item->Delete()) return;
        if (CExchangeItem* parent = item->ParentPointer()) parent->RemoveChild(item);
    });
    if (container) container->MarkModified();
}

void Disconnect(CQExchangeDocument& document) {
    CSelectionTracker* selection = document.CurrentSelection();
    if (!selection) return;
    const CExchangeItemRef container = selection->Container();
    const CExchangeItemRef current = document.CurrentItem();
    if (container && container.Get() == current.Get()) {
        if (const CExchangeItemRef device = document.CurrentDevice()) device->Disconnect();
        return;
    }
    ForEachSelected(document, [](const CExchangeItemRef& item) { item->Disconnect(); });
}

void ToTallimors(CQExchangeDocument& document,
                 const std::function<bool(const CExchangeItemRef&)>& qualifies) {
    document.SetClipboard(std::make_unique<CTransferList>());
    const CExchangeItemRef assistant = document.AssistantFolder();
    if (assistant) {
        assistant->Notify(kXchEventShowHandhelds);
        assistant->Notify(kXchEventOpen);
    }
    document.SwitchAssistantTransfer();
    CTransferList* list = document.Clipboard();
    ForEachSelected(document, [&](const CExchangeItemRef& item) {
        if (qualifies(item) && item->CanCopy()) list->Add(item);
    });
    list->SetMode(kXchTransferCopy);
    if (assistant) document.PasteClipboardInto(assistant);
    document.SwitchAssistantTransfer();
}

}  // namespace

int XchCanRename(CExchangeItemRef item) {
    if (!item) return 0;
    const std::string name = item->GetName();
    if (item->GetKind() == kXchKindHandheldFolder && item->GetStoreKind() == kXchStoreMainMemory &&
        (SameTextNoCase(name, "main") || SameTextNoCase(item->GetDisplayName(), "main")))
        return 0;
    if (SameTextNoCase(name, "library") || SameTextNoCase(item->GetDisplayName(), "library"))
        return 0;
    return item->CanRename();
}

// ---- Rename dialog ----

CRenameDialog::CRenameDialog(CExchangeItemRef item) : item_(std::move(item)), listeners_(this) {
    if (const CExchangeItemRef root = item_->GetRoot())
        listeners_.Subscribe(root, kXchEventRemoved, &CRenameDialog::OnRemoved);
}

void CRenameDialog::OnRemoved(CExchangeItemRef item) {
    if (item.Get() != item_.Get() || gone_) return;
    gone_ = true;
    if (onItemGone) onItemGone();
}

bool CRenameDialog::Accept(const std::string& text) {
    const int limit = MaxLength();
    if (limit >= 0 && text.size() > static_cast<std::size_t>(limit)) {
        XchPrompter().Warn(XchFormat("Enter no more than %s characters.", {std::to_string(limit)}));
        return false;
    }
    if (!item_->ValidateName(text)) return false;
    name_ = text;
    return true;
}

// ---- Create New Folder dialog ----

bool CNewFolderDialog::Exchange(const std::string& text) {
    if (!parent_->IsValidFolderName(text)) {
        // As Rename does, the refusal names the rule.
        XchPrompter().Warn(std::string(kXchInvalidFolderName) + ": " + XchFolderNameRefusal(*parent_.Get(), text));
        return false;
    }
    name_ = text;
    return true;
}

// ---- Commands ----

void XchAddEditCommands(CQExchangeDocument& document) {
    CQExchangeDocument* doc = &document;
    CommandRouter& commands = document.Commands();
    auto rule = [&commands](int id, std::function<bool()> enabled) {
        commands.SetUpdate(id, [enabled = std::move(enabled)](XchCommandState& state) {
            state.enabled = enabled();
        });
    };

    commands.SetHandler(kXchCmdCut, [doc] { Cut(*doc); });
    rule(kXchCmdCut, [doc] {
        return AnySelected(*doc, [](const CExchangeItemRef& i) { return i->CanMove(); });
    });
    commands.SetHandler(kXchCmdCopy, [doc] { Copy(*doc); });
    rule(kXchCmdCopy, [doc] {
        return AnySelected(*doc, [](const CExchangeItemRef& i) { return i->CanCopy(); });
    });
    commands.SetHandler(kXchCmdPaste, [doc] { doc->PasteClipboardInto(doc->CurrentItem()); });
    rule(kXchCmdPaste, [doc] {
        const CExchangeItemRef current = doc->CurrentItem();
        return doc->Clipboard() && current && XchCanPasteInto(current, *doc->Clipboard());
    });
    commands.SetHandler(kXchCmdDelete, [doc] { Delete(*doc); });
    rule(kXchCmdDelete, [doc] {
        return AnySelected(*doc, [](const CExchangeItemRef& i) { return i->CanDelete(); });
    });
    commands.SetHandler(kXchCmdRename, [doc] {
        ForEachSelected(*doc, [doc](const CExchangeItemRef& item) {
            if (XchCanRename(item)) doc->RenameItem(item);
        });
    });
    rule(kXchCmdRename, [doc] { return XchCanRename(doc->CurrentItem()) != 0; });
    commands.SetHandler(kXchCmdDisconnect, [doc] { Disconnect(*doc); });
    rule(kXchCmdDisconnect, [doc] {
        const CExchangeItemRef current = doc->CurrentItem();
        return current && current->IsConnected();
    });
    commands.SetHandler(kXchCmdActivate, [doc] {
        if (const CExchangeItemRef current = doc->CurrentItem())
            doc->GetComputerRoot()->Broadcast(kXchEventActivated, current);
    });
    // Paths compare exactly: the file system tells names apart by case.
    rule(kXchCmdActivate, [doc] {
        const CExchangeItemRef current = doc->CurrentItem();
        return current && !XchIsLastDocument(current->GetPath());
    });
    commands.SetHandler(kXchCmdResetAll, [doc] {
        const CExchangeItemRef current = doc->CurrentItem();
        if (current && XchPrompter().AskYesNo(kXchResetQuestion)) current->ResetAll();
    });
    rule(kXchCmdResetAll, [doc] {
        const CExchangeItemRef current = doc->CurrentItem();
        return current && current->IsVersionCompatible();
    });
    commands.SetHandler(kXchCmdInstallToTallimors, [doc] { ToTallimors(*doc, IsAddinFile); });
    rule(kXchCmdInstallToTallimors, [doc] {
        return AnySelected(
            *doc, [](const CExchangeItemRef& i) { return IsAddinFile(i) && i->CanCopy(); });
    });
    commands.SetHandler(kXchCmdImportToTallimors, [doc] {
        ToTallimors(*doc,
                    [](const CExchangeItemRef& i) { return i->GetKind() == kXchKindXtlFile; });
    });
    commands.SetHandler(kXchCmdLocate, [doc] {
        ForEachSelected(*doc, [](const CExchangeItemRef& item) { XchLocateItem(item); });
    });
    commands.SetHandler(kXchCmdProperties, [doc] {
        ForEachSelected(*doc, [](const CExchangeItemRef& item) {
            XchShell().ShowItemProperties(item->GetPath());
        });
    });
    commands.SetHandler(kXchCmdChangeHomeFolder, [doc] { doc->OnChangeHomeFolder(); });
    commands.SetHandler(kXchCmdBrowseBackups, [doc] { doc->OnBrowseBackups(); });
}

void CQExchangeDocument::RenameItem(CExchangeItemRef item) {
    if (!item) return;
    CRenameDialog dialog(item);
    if (!XchPrompter().RunRename(dialog) || dialog.ItemGone()) return;
    item->Rename(dialog.Name());
    item->Notify(kXchEventChanged);
    if (const CExchangeItemRef parent = item->GetParent()) parent->Notify(kXchEventChildrenChanged);
}

}  // namespace tl
