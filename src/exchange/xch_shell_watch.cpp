// The home folder's watch: each change on disk is walked into the "Computer"
// tree, where it creates, refreshes, renames or removes the one item at its
// path; folders on the way are loaded, so nothing is created twice.
#include "exchange/xch_shell_watch.h"

#include <filesystem>
#include <system_error>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_events.h"
#include "exchange/xch_home_folder.h"
#include "exchange/xch_names.h"
#include "exchange/xch_paths.h"
#include "exchange/xch_state.h"
#include "exchange/xch_transfer_job.h"
#include "exchange/xch_user_services.h"

namespace tl {

namespace {

bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The display name a file's item takes after a rename to that path.
std::string NameWithoutExtension(const std::string& path) {
    return XchRemovePathExtension(XchLastComponent(path));
}

}  // namespace

bool XchPathInFolder(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.compare(0, folder.size(), folder) != 0) return false;
    return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

void XchShowInExplorer(const std::string& path) {
    XchShell().ShowItem(path);
}

void XchLocateItem(CExchangeItemRef item) {
    if (item) XchShowInExplorer(item->GetPath());
}

void XchShellOpen(const std::string& path) {
    XchShell().OpenFolder(path);
}

void CQExchangeDocument::WatchHomeFolder(const std::string& path) {
    if (watch_) watch_->Stop();
    if (!watch_) watch_ = XchMakeFolderWatch();
    if (!watch_ || path.empty()) return;
    watch_->onChange = [this](const XchFolderChange& change) { OnShellChange(change); };
    watch_->Watch(path);
}

void CQExchangeDocument::OnShellChange(const XchFolderChange& change) {
    if (change.path.empty()) return;
    switch (change.event) {
        case kXchShellRenameItem:
        case kXchShellRenameFolder: {
            if (change.newPath.empty()) return;
            const std::string home = XchGetHomeFolder();
            if (XchPathInFolder(change.path, home))
                OnShellRename(change.path, change.newPath);
            else if (XchPathInFolder(change.newPath, home))
                OnShellCreate(change.newPath);
            return;
        }
        case kXchShellCreate:
            OnShellCreate(change.path);
            return;
        case kXchShellDelete:
        case kXchShellRemoveFolder:
            OnShellDelete(change.path);
            return;
        case kXchShellMakeFolder:
            OnShellNewFolder(change.path);
            return;
        case kXchShellUpdateItem:
            OnShellUpdate(change.path);
            return;
        default:
            return;
    }
}

void CQExchangeDocument::OnShellCreate(const std::string& path) {
    if (!XchIsExchangeFile(path) && !IsFolder(path)) return;
    const CExchangeItemRef folder = FindInComputerTree(XchParentPath(path));
    if (!folder) return;
    // A folder read now lists the new entry itself.
    if (!folder->Loaded()) folder->Populate();
    const std::string name = XchLastComponent(path);
    if (!folder->FindChild(name)) folder->CreateChild(name);
}

void CQExchangeDocument::OnShellNewFolder(const std::string& path) {
    const CExchangeItemRef folder = FindInComputerTree(XchParentPath(path));
    if (!folder) return;
    if (!folder->Loaded()) folder->Populate();
    const std::string name = XchLastComponent(path);
    if (!folder->FindChild(name)) folder->CreateChild(name);
    folder->Notify(kXchEventChildrenChanged);
}

void CQExchangeDocument::OnShellUpdate(const std::string& path) {
    if (const CExchangeItemRef item = FindInComputerTree(path)) {
        item->MarkModified();
        item->Notify(kXchEventChanged);
    }
}

void CQExchangeDocument::OnShellDelete(const std::string& path) {
    const CExchangeItemRef item = FindInComputerTree(path);
    if (!item || item->GetKind() == kXchKindPcPathFolder) return;
    if (CExchangeItem* parent = item->ParentPointer()) parent->RemoveChild(item);
}

void CQExchangeDocument::OnShellRename(const std::string& oldPath, const std::string& newPath) {
    const CExchangeItemRef item = FindInComputerTree(oldPath);
    if (!item) return;
    const int kind = item->GetKind();
    std::string name = XchLastComponent(newPath);
    switch (kind) {
        case kXchKindVirtualHandheld:
            if (XchIsLastDocument(oldPath) && XchGlobals().host.activateDocument)
                XchGlobals().host.activateDocument(newPath);
            [[fallthrough]];
        case kXchKindXtlFile:
        case kXchKindAddinAppFile:
        case kXchKindAddinLanguageFile:
            name = NameWithoutExtension(newPath);
            if (CExchangeSession* session = item->GetChildSession())
                session->SetDocumentPath(newPath);
            break;
        default:
            break;
    }
    const bool home = kind == kXchKindPcPathFolder;
    CExchangeItem* parent = item->ParentPointer();
    if (!home && !XchPathInFolder(newPath, XchGetHomeFolder())) {
        if (parent) parent->RemoveChild(item);
        return;
    }
    // An entry moved to another folder inside the home folder leaves its
    // old place and shows up in the new one.
    if (!home && XchParentPath(newPath) != XchParentPath(oldPath)) {
        if (parent) parent->RemoveChild(item);
        OnShellCreate(newPath);
        return;
    }
    // A path folder is named by its path; any other item by its last component.
    item->SetName(home ? newPath : XchLastComponent(newPath));
    item->SetDisplayName(
        home ? (XchLastComponent(newPath).empty() ? newPath : XchLastComponent(newPath)) : name);
    item->Notify(kXchEventChanged);
}

}  // namespace tl
