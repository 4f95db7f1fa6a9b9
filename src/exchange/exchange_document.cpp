#include "exchange/exchange_document.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "exchange/items/xch_events.h"
#include "exchange/items/xch_handheld_items.h"
#include "exchange/items/xch_selection.h"
#include "exchange/items/xch_tree_roots.h"
#include "exchange/xch_dialogs.h"
#include "exchange/xch_glyph_library.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_transfer_job.h"
#include "exchange/xch_transfer_list.h"
#include "exchange/xch_edit_commands.h"
#include "exchange/xch_assistant.h"
#include "exchange/xch_backups.h"
#include "exchange/xch_file_commands.h"
#include "exchange/xch_user_services.h"
#include "exchange/xch_wait_dialogs.h"

namespace tl {

namespace {

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lower(x) == Lower(y);
           });
}

bool StartsWithText(const std::string& text, const std::string& prefix) {
    return prefix.size() <= text.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// Depth first from the "Computer" root: the item whose path is the wanted
// one, entering only folders whose path leads there.
CExchangeItemRef FindPathBelow(const CExchangeItemRef& item, const std::string& path, bool isRoot) {
    if (!isRoot) {
        if (item->GetKind() == kXchKindActiveDocumentFolder) return {};
        const std::string own = item->GetPath();
        if (SameText(own, path)) return item;
        if (item->GetKind() == kXchKindVirtualHandheld || own.empty() || !StartsWithText(path, own)) return {};
        if (!item->Loaded()) item->Populate();
    }
    const std::vector<CExchangeItemRef> children = item->Children();
    for (const CExchangeItemRef& child : children)
        if (CExchangeItemRef found = FindPathBelow(child, path, false)) return found;
    return {};
}

// "Tallimor%d" as one name.
std::string HandheldName(int n) {
    char text[32];
    std::snprintf(text, sizeof text, "Tallimor%d", n);
    return text;
}

}  // namespace

// ---- Command table ----

void CommandRouter::SetHandler(int id, Handler handler) {
    handlers_[Resolve(handlerTwins_, id)] = std::move(handler);
}

void CommandRouter::SetUpdate(int id, Update update) {
    updates_[Resolve(updateTwins_, id)] = std::move(update);
}

void CommandRouter::ShareHandler(int id, int original) {
    handlerTwins_[id] = original;
}

void CommandRouter::ShareUpdate(int id, int original) {
    updateTwins_[id] = original;
}

void CommandRouter::AddTwin(int id, int original) {
    handlerTwins_[id] = original;
    updateTwins_[id] = original;
}

int CommandRouter::Resolve(const std::map<int, int>& twins, int id) {
    const auto twin = twins.find(id);
    return twin == twins.end() ? id : twin->second;
}

bool CommandRouter::HasHandler(int id) const {
    const auto entry = handlers_.find(Resolve(handlerTwins_, id));
    return entry != handlers_.end() && entry->second;
}

bool CommandRouter::Run(int id) {
    if (!State(id).enabled) return false;
    // The handler may replace the table's entries; it runs from a copy.
    const Handler handler = handlers_[Resolve(handlerTwins_, id)];
    handler();
    return true;
}

void CommandRouter::ApplyUpdate(int id, XchCommandState& state) {
    const auto entry = updates_.find(Resolve(updateTwins_, id));
    if (entry != updates_.end() && entry->second) entry->second(state);
}

XchCommandState CommandRouter::State(int id) {
    XchCommandState state;
    if (!HasHandler(id)) {
        state.enabled = false;
        return state;
    }
    ApplyUpdate(id, state);
    if (XchJobNestingCount() > 0) state.enabled = false;
    return state;
}

// ---- Document ----

CQExchangeDocument::CQExchangeDocument() : hub_(this) {
    basicGlyphs_.SetFontLibrary(XchOpenGlyphLibrary(kXchBasicFontLibrary));
    boldGlyphs_.SetFontLibrary(XchOpenGlyphLibrary(kXchBoldFontLibrary));
    // The replacement and truncation glyphs were counted before a library was there.
    basicGlyphs_.LoadNeeded();
    boldGlyphs_.LoadNeeded();
    XchSetDefaultGlyphs(&basicGlyphs_);

    roots_[0] = CExchangeItemRef(new CHandheldListItem(this, "Tallimors", &basicGlyphs_));
    roots_[1] = CExchangeItemRef(new CComputerItem(this, "Computer", &basicGlyphs_));
    roots_[2] = CExchangeItemRef(new CPathRootItem(this));

    versionListener_ = hub_.MakeListener(roots_[0], kXchEventVersionCheck, &CQExchangeDocument::OnVersionCheck);
    for (int root : {0, 1}) {
        hub_.Subscribe(roots_[root], kXchEventRemoved, &CQExchangeDocument::OnItemRemoved);
        hub_.Subscribe(roots_[root], kXchEventCollapsing, &CQExchangeDocument::OnCollapsing);
    }
    hub_.Subscribe(roots_[1], kXchEventChanged, &CQExchangeDocument::OnHomeFolderItemChanged);
    hub_.Subscribe(roots_[0], kXchEventTransferDone, &CQExchangeDocument::OnTransferDone);
    AddCommands();
}

CQExchangeDocument::~CQExchangeDocument() {
    watch_.reset();
    if (XchDefaultGlyphs() == &basicGlyphs_) XchSetDefaultGlyphs(nullptr);
    clipboard_.reset();
    // Listeners hold their roots: they go first, then each tree is taken
    // apart so that no item keeps another alive.
    versionListener_.reset();
    hub_.Clear();
    devices_.clear();
    if (activeDocumentRoot_) activeDocumentRoot_->ForgetContents();
    activeDocumentRoot_.Release();
    for (int i = 3; i >= 0; --i) {
        if (roots_[i]) roots_[i]->ForgetContents();
        roots_[i].Release();
    }
    if (release_)
        for (const auto& [handle, notification] : notifications_) release_(notification);
}

CExchangeItemRef CQExchangeDocument::AssistantFolder() const {
    for (const CExchangeItemRef& child : roots_[0]->Children())
        if (child->GetKind() == kXchKindAssistantFolder) return child;
    return {};
}

CExchangeItemRef CQExchangeDocument::ActiveDocumentRoot() {
    if (!activeDocumentRoot_)
        activeDocumentRoot_ = CExchangeItemRef(new CActiveDocumentHandheldItem(this, &basicGlyphs_));
    return activeDocumentRoot_;
}

CExchangeItemRef CQExchangeDocument::CurrentItem() const {
    if (overrideTracker_) return overrideTracker_->Current();
    if (focusedTracker_) return focusedTracker_->Current();
    return {};
}

CExchangeItemRef CQExchangeDocument::CurrentDevice() const {
    CExchangeItemRef item = CurrentItem();
    if (!item) return {};
    CExchangeItemRef device = item->GetChildDevice();
    if (device && device->GetKind() == kXchKindRealHandheld) return device;
    return item;
}

void CQExchangeDocument::ForgetTracker(CSelectionTracker* tracker) {
    if (focusedTracker_ == tracker) focusedTracker_ = nullptr;
    if (overrideTracker_ == tracker) overrideTracker_ = nullptr;
}

CExchangeItemRef CQExchangeDocument::FindItemForPath(const std::string& path) {
    if (path.empty()) return {};
    if (CExchangeItemRef found = FindInComputerTree(path)) return found;
    return roots_[2]->CreateChild(path);
}

CExchangeItemRef CQExchangeDocument::FindInComputerTree(const std::string& path) {
    if (path.empty()) return {};
    roots_[1]->Populate();
    return FindPathBelow(roots_[1], path, true);
}

std::string CQExchangeDocument::NewRealHandheldName() {
    int n = 1;
    while (n < static_cast<int>(usedNumbers_.size()) && usedNumbers_[n]) ++n;
    if (n == static_cast<int>(usedNumbers_.size())) usedNumbers_.push_back(0);
    usedNumbers_[n] = 1;
    lastNumber_ = n;
    return HandheldName(n);
}

int CQExchangeDocument::UsedNumber(int n) const {
    return n >= 0 && n < static_cast<int>(usedNumbers_.size()) ? usedNumbers_[n] : 0;
}

void CQExchangeDocument::AddRealHandheld(std::uint32_t handle, std::uint32_t notification,
                                         const std::string& device) {
    if (bringToFront_) bringToFront_();
    // A handle seen again replaces its old entry, whose number goes back.
    if (devices_.count(handle)) RemoveRealHandheld(handle);
    const std::string name = NewRealHandheldName();
    CExchangeItemRef item(new CRealHandheldItem(this, roots_[0], name, &basicGlyphs_, device));
    notifications_[handle] = notification;
    devices_[handle] = Device{item, lastNumber_};
    roots_[0]->InsertChild(item, 1, 0);
    if (item->IsPresent()) {
        item->Populate();
        roots_[0]->Notify(kXchEventChildrenChanged);
    } else {
        roots_[0]->RemoveChild(item);
    }
}

void CQExchangeDocument::RemoveRealHandheld(std::uint32_t handle) {
    const auto entry = devices_.find(handle);
    if (entry != devices_.end()) {
        const Device device = entry->second;
        if (device.number > 0 && device.number < static_cast<int>(usedNumbers_.size()))
            usedNumbers_[device.number] = 0;
        devices_.erase(entry);
        device.item->Disconnect();
        if (device.item->ParentPointer()) device.item->ParentPointer()->RemoveChild(device.item);
    }
    const auto notification = notifications_.find(handle);
    if (notification != notifications_.end()) {
        if (release_) release_(notification->second);
        notifications_.erase(notification);
    }
}

void CQExchangeDocument::DisconnectAll() {
    std::unique_ptr<CMessageDialog> dialog;
    const std::vector<CExchangeItemRef>& handhelds = roots_[0]->Children();
    if (std::any_of(handhelds.begin(), handhelds.end(), [](const CExchangeItemRef& item) {
            return item->GetKind() == kXchKindRealHandheld && item->IsConnected();
        })) {
        dialog = std::make_unique<CMessageDialog>(XchMainWindow());
        dialog->SetTitle("Disconnecting");
        dialog->SetText("Disconnecting Tallimors");
        dialog->HideOk();
        dialog->Show();
    }
    roots_[0]->Disconnect();
}

void CQExchangeDocument::OnVersionCheck(CExchangeItemRef item) {
    CExchangeSession* session = item->GetChildSession();
    const int major = session ? session->MajorVersion() : 0;
    const int minor = session ? session->MinorVersion() : 0;
    if (!item->IsOlderVersion() && major <= 3 && minor <= 4) return;
    XchShowHostMessage(XchFormat("%s and Tallimor \"%s\" are different versions.  For full compatibility please "
                                 "upgrade each to the latest version.",
                                 {kXchProductName, item->GetDisplayName()}),
                       XchMessageIcon::kInformation);
}

void CQExchangeDocument::SetClipboard(std::unique_ptr<CTransferList> list) {
    clipboard_ = std::move(list);
}

void CQExchangeDocument::DropClipboardIfEmpty() {
    if (!clipboardHeld_ && clipboard_ && clipboard_->IsEmpty()) clipboard_.reset();
}

bool CQExchangeDocument::PasteClipboardInto(CExchangeItemRef target) {
    if (!clipboard_) return false;
    ++clipboardHeld_;
    const bool done = XchRunTransferJob(this, *clipboard_, std::move(target), nullptr);
    --clipboardHeld_;
    DropClipboardIfEmpty();
    return done;
}

CSelectionTracker* CQExchangeDocument::CurrentSelection() const {
    return overrideTracker_ ? overrideTracker_ : focusedTracker_;
}

std::unique_ptr<CTransferList> CQExchangeDocument::MakeDropList(const std::vector<std::string>& paths) {
    auto list = std::make_unique<CTransferList>();
    for (const std::string& path : paths)
        if (XchIsImportableFile(path))
            if (CExchangeItemRef item = FindItemForPath(path)) list->Add(item);
    return list;
}

void CQExchangeDocument::OnItemRemoved(CExchangeItemRef item) {
    if (!clipboard_ || !clipboard_->Contains(item)) return;
    clipboard_->Remove(item);
    item->Notify(kXchEventUncut);
    DropClipboardIfEmpty();
}

void CQExchangeDocument::OnCollapsing(CExchangeItemRef item) {
    if (!clipboard_ || !clipboard_->AnyInside(item)) return;
    clipboard_->RemoveInside(item);
    DropClipboardIfEmpty();
}

void CQExchangeDocument::AddView(CXchDocumentView* view) {
    views_.push_back(view);
}

void CQExchangeDocument::RemoveView(CXchDocumentView* view) {
    std::erase(views_, view);
}

void CQExchangeDocument::UpdateAllViews(int hint) {
    const std::vector<CXchDocumentView*> views = views_;
    for (CXchDocumentView* view : views) view->OnDocumentUpdate(hint);
}

void CQExchangeDocument::OnTransferDone(CExchangeItemRef item) {
    if (!assistantAfterTransfer_ || !item || item->GetKind() != kXchKindAssistantFolder) return;
    assistantAfterTransfer_ = false;
    StartAssistant();
}

void CQExchangeDocument::SuspendDeviceSubscriptions() {
    versionListener_.reset();
}

void CQExchangeDocument::ResumeDeviceSubscriptions() {
    versionListener_ = hub_.MakeListener(roots_[0], kXchEventVersionCheck, &CQExchangeDocument::OnVersionCheck);
}

void CQExchangeDocument::OnStartAutoBackup() {
    SuspendDeviceSubscriptions();
    {
        CAutoBackupDialog dialog(this);
        dialog.ScanConnected();
        XchPrompter().RunWaitDialog(dialog);
    }
    ResumeDeviceSubscriptions();
}

void CQExchangeDocument::AddCommands() {
    // A target's name in the menu text, only when there is a target.
    auto named = [](const char* pattern, const CExchangeItemRef& target, XchCommandState& state) {
        if (!target) return;
        state.hasText = true;
        state.text = XchFormat(pattern, {target->GetDisplayName()});
    };
    commands_.SetHandler(kXchCmdSave, [] {});
    commands_.SetHandler(kXchCmdToggleHandhelds, [this] { UpdateAllViews(kXchHintToggleHandhelds); });
    commands_.SetUpdate(kXchCmdToggleHandhelds, [this](XchCommandState& state) {
        state.checked = paneShown_ || onlineCount_ > 0;
        state.enabled = onlineCount_ == 0;
    });
    commands_.SetUpdate(kXchCmdBackupDevice, [this, named](XchCommandState& state) {
        const CExchangeItemRef target = CurrentDevice();
        state.enabled = target && target->IsConnected() && target->GetKind() == kXchKindRealHandheld;
        named("Backup \"%s\"", target, state);
    });
    commands_.SetUpdate(kXchCmdRestoreDevice, [this, named](XchCommandState& state) {
        const CExchangeItemRef target = CurrentDevice();
        state.enabled = target && ((target->IsConnected() && target->GetKind() == kXchKindRealHandheld) ||
                                   target->GetKind() == kXchKindAssistantFolder);
        named("Restore to \"%s\"...", target, state);
    });
    commands_.SetUpdate(kXchCmdImportTo, [this, named](XchCommandState& state) {
        commands_.ApplyUpdate(kXchCmdImport, state);
        named("Import to \"%s\"...", CurrentItem(), state);
    });
    commands_.SetUpdate(kXchCmdInstallAddinTo, [this, named](XchCommandState& state) {
        commands_.ApplyUpdate(kXchCmdInstallAddin, state);
        named("Install Add-in to \"%s\"...", CurrentDevice(), state);
    });
    // Twins share one handler (the deletes also one update handler); the
    // handlers themselves come with the commands' own code.
    commands_.AddTwin(kXchCmdDeleteKey, kXchCmdDelete);
    commands_.ShareUpdate(kXchCmdRestore, kXchCmdBackup);
    commands_.ShareHandler(kXchCmdInstallAddinTo, kXchCmdInstallAddin);
    commands_.ShareHandler(kXchCmdImportTo, kXchCmdImport);
    commands_.ShareHandler(kXchCmdBackupDevice, kXchCmdBackup);
    commands_.ShareHandler(kXchCmdRestoreDevice, kXchCmdRestore);
    XchAddEditCommands(*this);
    XchAddFileCommands(*this);
    XchAddBackupCommands(*this);
    XchAddAssistantCommands(*this);
}

}  // namespace tl
