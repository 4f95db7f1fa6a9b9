#include "exchange/xch_assistant.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_events.h"
#include "exchange/xch_assistant_options.h"
#include "exchange/xch_backups.h"
#include "exchange/xch_edit_commands.h"
#include "exchange/xch_file_commands.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_state.h"
#include "exchange/xch_transfer_job.h"
#include "exchange/xch_transfer_list.h"
#include "exchange/xch_user_services.h"
#include "exchange/xch_wait_dialogs.h"
#include "documents/settings_store.h"

namespace tl {

int XchAssistantWelcome() {
    return XchGlobals().assistantWelcome;
}

void XchSetAssistantWelcome(int on) {
    XchGlobals().assistantWelcome = on ? 1 : 0;
}

namespace {

namespace fs = std::filesystem;

// The folder read again from disk: taken out of its parent and put back
// unread, so every view lets go of its old children.
void ReloadFolder(const CExchangeItemRef& folder) {
    const CExchangeItemRef parent = folder->GetParent();
    folder->Notify(kXchEventCollapsing);
    if (parent) parent->RemoveChild(folder);
    folder->ForgetContents();
    if (parent) parent->InsertChild(folder, 1, 1);
    folder->AddPlaceholder();
    folder->SetLoaded(0);
    if (const CExchangeItemRef root = folder->GetRoot()) root->Notify(kXchEventChildrenChanged);
    folder->Notify(kXchEventReset);
}

void ShowSwapError(const std::string& text) {
    XchShowError("Error", text, 0);
}

}  // namespace

CAssistantFolderSwap::CAssistantFolderSwap(CExchangeItemRef folder) : folder_(std::move(folder)) {
    if (!folder_) return;
    folder_->Populate();
    if (folder_->ChildCount() == 0) return;
    path_ = folder_->GetPath();
    aside_ = (fs::path(HostSettingsFolder()) / kXchSavedAssistantFolder).string();
    std::error_code error;
    // Something kept there earlier is never overwritten, nor later deleted.
    if (fs::exists(fs::symlink_status(aside_, error))) {
        refused_ = true;
        ShowSwapError(XchFormat("The Handheld Assistant cannot put its contents aside: %s already exists",
                                {aside_}));
        return;
    }
    fs::rename(path_, aside_, error);
    if (error) {
        refused_ = true;
        ShowSwapError(XchFormat("The Handheld Assistant cannot put its contents aside in %s", {aside_}));
        return;
    }
    if (!fs::create_directory(path_, error)) {
        std::error_code back;
        fs::rename(aside_, path_, back);
        refused_ = true;
        ShowSwapError(XchFormat("The Handheld Assistant cannot put its contents aside in %s", {aside_}));
        return;
    }
    active_ = true;
    ReloadFolder(folder_);
}

CAssistantFolderSwap::~CAssistantFolderSwap() {
    if (!active_) return;
    // What is there now was put there during the swap, in the folder it made.
    folder_->Delete();
    std::error_code error;
    fs::remove_all(path_, error);
    if (!error) fs::rename(aside_, path_, error);
    if (error) {
        ShowSwapError(XchFormat("The Handheld Assistant's contents were kept in %s", {aside_}));
        std::error_code made;
        fs::create_directory(path_, made);
    }
    ReloadFolder(folder_);
}

void CQExchangeDocument::StartAssistant() {
    SuspendDeviceSubscriptions();
    if (const CExchangeItemRef folder = AssistantFolder()) {
        folder->Populate();
        const bool hasAddIn = std::any_of(folder->Children().begin(), folder->Children().end(),
                                          [](const CExchangeItemRef& child) {
                                              return child->GetKind() == kXchKindAddinAppFile;
                                          });
        CAssistantOptionsDialog options(hasAddIn ? 1 : 0);
        if (XchPrompter().RunAssistantOptions(options)) {
            CAssistantWaitDialog wait(this, folder, options.Choice() == CAssistantOptionsDialog::kErase,
                                      options.AddInsFirst());
            wait.ScanConnected();
            XchPrompter().RunWaitDialog(wait);
        }
    }
    ResumeDeviceSubscriptions();
}

void CQExchangeDocument::OnStartAssistant() {
    StartAssistant();
}

void CQExchangeDocument::OnClearContents() {
    if (const CExchangeItemRef folder = AssistantFolder()) folder->Delete();
}

void CQExchangeDocument::OnImportToTallimorsAlt() {
    XchWelcomeOff welcome;
    const std::string path = XchChooseAssistantImportFile();
    if (path.empty()) return;
    const CExchangeItemRef item = FindItemForPath(path);
    if (!item) return;
    XchCopyItemInto(this, item, AssistantFolder(), 0, nullptr);
    StartAssistant();
}

void CQExchangeDocument::OnPasteToTallimors() {
    XchWelcomeOff welcome;
    const CExchangeItemRef folder = AssistantFolder();
    if (Clipboard() && folder) PasteClipboardInto(folder);
    StartAssistant();
}

void CQExchangeDocument::OnInstallAddInToTallimors() {
    XchWelcomeOff welcome;
    if (InstallAddIn(AssistantFolder())) StartAssistant();
}

void CQExchangeDocument::OnRestoreToTallimors() {
    XchWelcomeOff welcome;
    const CExchangeItemRef folder = AssistantFolder();
    if (!folder) return;
    folder->Notify(kXchEventShowHandhelds);
    CAssistantFolderSwap swap(folder);
    if (swap.Refused()) return;
    if (XchRestoreFromBackup(this, folder, 0)) StartAssistant();
}

void XchAddAssistantCommands(CQExchangeDocument& document) {
    CQExchangeDocument* doc = &document;
    CommandRouter& commands = document.Commands();
    const auto folderHoldsData = [doc](XchCommandState& state) {
        const CExchangeItemRef folder = doc->AssistantFolder();
        state.enabled = folder && folder->CanDelete();
    };
    commands.SetHandler(kXchCmdStartAssistant, [doc] { doc->OnStartAssistant(); });
    commands.SetUpdate(kXchCmdStartAssistant, folderHoldsData);
    commands.SetHandler(kXchCmdClearContents, [doc] { doc->OnClearContents(); });
    commands.SetUpdate(kXchCmdClearContents, folderHoldsData);
    commands.SetHandler(kXchCmdPasteToTallimors, [doc] { doc->OnPasteToTallimors(); });
    commands.SetUpdate(kXchCmdPasteToTallimors, [doc](XchCommandState& state) {
        const CTransferList* list = doc->Clipboard();
        const CExchangeItemRef folder = doc->AssistantFolder();
        state.enabled = list && !list->IsEmpty() && list->AllAcceptedBy(folder);
    });
    commands.SetHandler(kXchCmdImportToTallimorsAlt, [doc] { doc->OnImportToTallimorsAlt(); });
    commands.SetHandler(kXchCmdInstallAddInToTallimors, [doc] { doc->OnInstallAddInToTallimors(); });
    commands.SetHandler(kXchCmdRestoreToTallimors, [doc] { doc->OnRestoreToTallimors(); });
}

}  // namespace tl
