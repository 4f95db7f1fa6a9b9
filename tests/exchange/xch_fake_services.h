// Scripted stand-ins for the desktop services of the Exchange commands: a
// prompter that answers questions and name dialogs from a script, a chooser,
// a file manager that records its calls, and a folder watch the test drives.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "exchange/xch_assistant_options.h"
#include "exchange/xch_backups.h"
#include "exchange/xch_edit_commands.h"
#include "exchange/xch_wait_dialogs.h"
#include "exchange/xch_user_services.h"

namespace tl::test {

class FakePrompter final : public Prompter {
public:
    FakePrompter() { XchSetPrompter(this); }
    ~FakePrompter() override {
        if (&XchPrompter() == this) XchSetPrompter(nullptr);
    }

    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        if (yes.empty()) return false;
        const bool answer = yes.front();
        yes.pop_front();
        return answer;
    }
    void Warn(const std::string& text) override { warnings.push_back(text); }
    // Each scripted text is tried on OK in turn; the dialog ends with OK at
    // the first one it takes, and with Cancel when the script runs out.
    bool RunRename(CRenameDialog& dialog) override {
        initialTexts.push_back(dialog.InitialText());
        while (!names.empty()) {
            const std::string text = names.front();
            names.pop_front();
            if (onRename) onRename(dialog);
            if (dialog.ItemGone()) return false;
            if (dialog.Accept(text)) return true;
        }
        return false;
    }
    bool RunNewFolder(CNewFolderDialog& dialog) override {
        while (!names.empty()) {
            const std::string text = names.front();
            names.pop_front();
            if (dialog.Exchange(text)) return true;
        }
        return false;
    }
    // The chooser picks the scripted entry with OK (none: Cancel).
    bool RunBackupList(CBackupListDialog& dialog) override {
        backupLists.push_back(dialog.Entries());
        if (!backupPick || !dialog.OkEnabled()) return false;
        dialog.Select(*backupPick);
        dialog.Accept();
        return true;
    }
    // OK with the scripted choice (none: Cancel).
    bool RunAssistantOptions(CAssistantOptionsDialog& dialog) override {
        optionDialogs.push_back(dialog.DialogId());
        if (!optionChoice) return false;
        dialog.Accept(*optionChoice, true);
        return true;
    }
    int RunAssistantWelcome() override {
        ++welcomes;
        return welcomeAnswer;
    }
    // Shown: the handhelds pending now are handled; onWait runs while it
    // waits (plugging handhelds in and out), then "Finished".
    void RunWaitDialog(CHandheldWaitDialog& dialog) override {
        waitDialogs.push_back(dialog.DialogId());
        dialog.ProcessPending();
        if (onWait) onWait(dialog);
    }
    void SetWaitCursor(bool on) override { cursors.push_back(on); }

    std::deque<bool> yes;
    std::deque<std::string> names;
    std::function<void(CRenameDialog&)> onRename;
    std::vector<std::string> questions;
    std::vector<std::string> warnings;
    std::vector<std::string> initialTexts;
    std::vector<bool> cursors;
    std::optional<int> backupPick;
    std::optional<int> optionChoice;
    std::vector<std::vector<std::string>> backupLists;
    std::vector<int> optionDialogs;
    std::function<void(CHandheldWaitDialog&)> onWait;
    std::vector<int> waitDialogs;
    int welcomes = 0;
    int welcomeAnswer = kXchWelcomeAddMore;
};

class FakeChooser final : public FileChooser {
public:
    FakeChooser() { XchSetFileChooser(this); }
    ~FakeChooser() override {
        if (&XchFileChooser() == this) XchSetFileChooser(nullptr);
    }
    std::optional<std::string> ChooseHomeFolder(const std::string& current) override {
        shownWith.push_back(current);
        return answer;
    }
    std::optional<std::string> ChooseOpenFile(const XchOpenFileRequest& request) override {
        files.push_back(request);
        return fileAnswer;
    }
    std::optional<std::string> answer;
    std::vector<std::string> shownWith;
    // The open-file dialogs shown, and what each answers.
    std::vector<XchOpenFileRequest> files;
    std::optional<std::string> fileAnswer;
};

class FakeShell final : public ShellLauncher {
public:
    FakeShell() { XchSetShell(this); }
    ~FakeShell() override {
        if (&XchShell() == this) XchSetShell(nullptr);
    }
    void ShowItem(const std::string& path) override { calls.push_back("show " + path); }
    void ShowItemProperties(const std::string& path) override {
        calls.push_back("properties " + path);
    }
    void OpenFolder(const std::string& path) override { calls.push_back("open " + path); }
    std::vector<std::string> calls;
};

}  // namespace tl::test

namespace tl::test {

// A watch that records what it was asked to watch; the test reports changes.
class FakeFolderWatch final : public FolderWatch {
public:
    explicit FakeFolderWatch(std::vector<std::string>* watched) : watched_(watched) {}
    bool Watch(const std::string& folder) override {
        watched_->push_back(folder);
        return true;
    }
    void Stop() override { watched_->push_back("stop"); }

private:
    std::vector<std::string>* watched_;
};

}  // namespace tl::test
