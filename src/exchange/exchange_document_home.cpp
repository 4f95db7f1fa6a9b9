// The document's home-folder and backups-folder operations.
#include <filesystem>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_child_factory.h"
#include "exchange/items/xch_events.h"
#include "exchange/items/xch_pc_items.h"
#include "exchange/xch_home_folder.h"
#include "exchange/xch_paths.h"
#include "exchange/xch_shell_watch.h"
#include "exchange/xch_transfer_job.h"
#include "exchange/xch_user_services.h"
#include "documents/host_state.h"

namespace tl {

namespace {

// The home item shows its folder's last component; a root shows its path.
std::string HomeDisplayName(const std::string& path) {
    const std::string last = XchLastComponent(path);
    return last.empty() ? path : last;
}

CExchangeItemRef HomeItemOf(const CExchangeItemRef& computer) {
    if (!computer->Loaded()) computer->Populate();
    for (const CExchangeItemRef& child : computer->Children())
        if (child->GetKind() == kXchKindPcPathFolder) return child;
    return {};
}

}  // namespace

void CQExchangeDocument::OnChangeHomeFolder() {
    const std::optional<std::string> chosen = XchFileChooser().ChooseHomeFolder(XchGetHomeFolder());
    if (!chosen || chosen->empty()) return;
    // Paths compare exactly: the file system tells names apart by case.
    if (*chosen == XchReadHomeFolderSetting()) return;
    XchWriteHomeFolderSetting(*chosen);
    HostGlobals().homeFolder = *chosen;
    XchPrompter().SetWaitCursor(true);
    const CExchangeItemRef computer = GetComputerRoot();
    CExchangeItemRef home = HomeItemOf(computer);
    if (home) {
        // The item keeps its identity: the views that follow it see it go,
        // come back under the new path and open.
        home->Notify(kXchEventCollapsing);
        computer->RemoveChild(home);
        home->ForgetContents();
        home->SetName(*chosen);
        home->SetDisplayName(HomeDisplayName(*chosen));
        computer->InsertChild(home, 1, 1);
        home->SetLoaded(0);
        home->Populate();
    } else {
        CChildFactoryOf<CPcRootFolderItem> factory;
        home = computer->AddChild(*chosen, computer->Glyphs(), factory, 1, 1, 0);
        if (home) home->Populate();
    }
    if (home) {
        home->Notify(kXchEventChildrenChanged);
        home->Notify(kXchEventOpen);
    }
    WatchHomeFolder(*chosen);
    XchPrompter().SetWaitCursor(false);
}

void CQExchangeDocument::OnBrowseBackups() {
    XchCreateBackupsFolder();
    XchShellOpen(XchGetBackupsFolder());
}

void CQExchangeDocument::OnHomeFolderItemChanged(CExchangeItemRef item) {
    if (!item || item->GetKind() != kXchKindPcPathFolder) return;
    const std::string path = item->GetPath();
    if (path == XchReadHomeFolderSetting()) return;
    XchWriteHomeFolderSetting(path);
    HostGlobals().homeFolder = path;
}

CExchangeItemRef CQExchangeDocument::GetBackupsFolderItem() {
    const std::string backups = XchGetBackupsFolder();
    if (XchGetHomeFolder().empty()) return {};
    if (CExchangeItemRef found = FindInComputerTree(backups)) return found;
    const CExchangeItemRef home = FindInComputerTree(XchParentPath(backups));
    if (!home) return {};
    return home->CreateChild(XchLastComponent(backups));
}

int CQExchangeDocument::CopyIntoBackups(CExchangeItemRef handheld, const std::string& name,
                                        XchWindow* jobWindow) {
    const CExchangeItemRef backups = GetBackupsFolderItem();
    if (!backups) return 0;
    const CExchangeItemRef item = backups->CreateChild(name);
    if (!item) return 0;
    return XchCopyItemInto(this, handheld, item, 1, jobWindow) ? 1 : 0;
}

int CQExchangeDocument::CopyFromBackup(CExchangeItemRef target, const std::string& name,
                                       int automaticAnswers) {
    const CExchangeItemRef backups = GetBackupsFolderItem();
    if (!backups) return 0;
    if (!backups->Loaded()) backups->Populate();
    const CExchangeItemRef backup = backups->FindChild(name);
    if (!backup) return 0;
    return XchCopyItemInto(this, backup, target, automaticAnswers, nullptr) ? 1 : 0;
}

}  // namespace tl
