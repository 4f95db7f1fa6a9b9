#include "exchange/xch_user_services.h"

#include "exchange/xch_state.h"

namespace tl {

namespace {

class CHeadlessPrompter final : public Prompter {
public:
    bool AskYesNo(const std::string&) override { return false; }
    void Warn(const std::string&) override {}
    bool RunRename(CRenameDialog&) override { return false; }
    bool RunNewFolder(CNewFolderDialog&) override { return false; }
    bool RunBackupList(CBackupListDialog&) override { return false; }
    bool RunAssistantOptions(CAssistantOptionsDialog&) override { return false; }
    int RunAssistantWelcome() override { return kXchWelcomeAddMore; }
    void RunWaitDialog(CHandheldWaitDialog&) override {}
    void SetWaitCursor(bool) override {}
};

class CHeadlessChooser final : public FileChooser {
public:
    std::optional<std::string> ChooseHomeFolder(const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseOpenFile(const XchOpenFileRequest&) override {
        return std::nullopt;
    }
};

class CHeadlessShell final : public ShellLauncher {
public:
    void ShowItem(const std::string&) override {}
    void ShowItemProperties(const std::string&) override {}
    void OpenFolder(const std::string&) override {}
};

XchUserServices& Services() {
    return XchGlobals().services;
}

}  // namespace

Prompter& XchPrompter() {
    static CHeadlessPrompter headless;
    return Services().prompter ? *Services().prompter : headless;
}

FileChooser& XchFileChooser() {
    static CHeadlessChooser headless;
    return Services().chooser ? *Services().chooser : headless;
}

ShellLauncher& XchShell() {
    static CHeadlessShell headless;
    return Services().shell ? *Services().shell : headless;
}

void XchSetPrompter(Prompter* prompter) {
    Services().prompter = prompter;
}

void XchSetFileChooser(FileChooser* chooser) {
    Services().chooser = chooser;
}

void XchSetShell(ShellLauncher* shell) {
    Services().shell = shell;
}

void XchSetFolderWatchMaker(std::function<std::unique_ptr<FolderWatch>()> make) {
    Services().makeFolderWatch = std::move(make);
}

std::unique_ptr<FolderWatch> XchMakeFolderWatch() {
    return Services().makeFolderWatch ? Services().makeFolderWatch() : nullptr;
}

void XchSetNameOffer(std::function<void(const std::vector<std::string>& names)> offer) {
    Services().offerNames = std::move(offer);
}

void XchOfferNames(const std::vector<std::string>& names) {
    if (Services().offerNames) Services().offerNames(names);
}

}  // namespace tl
