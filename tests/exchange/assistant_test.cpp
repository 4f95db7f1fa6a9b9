// The Handheld Assistant's commands on simulated handhelds: the options and
// wait dialogs they run, the welcome prompt they hold back, and the folder
// contents put aside while a backup goes through the assistant.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "exchange/items/xch_selection.h"
#include "exchange/tree_test_support.h"
#include "exchange/xch_assistant.h"
#include "exchange/xch_assistant_options.h"
#include "exchange/xch_backups.h"
#include "exchange/xch_edit_commands.h"
#include "exchange/xch_fake_services.h"
#include "exchange/xch_menu_tables.h"
#include "exchange/xch_shell_new.h"
#include "exchange/xch_transfer_list.h"
#include "exchange/xch_wait_dialogs.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

class AssistantTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        XchSetPrompter(&prompter);
        XchSetFileChooser(&chooser);
        MakeFolder("Home");
        HostGlobals().homeFolder = Path("Home");
        document.GetComputerRoot()->Populate();
        document.GetTallimorsRoot()->Populate();
        folder = document.AssistantFolder();
        ASSERT_TRUE(folder);
        prompter.onWait = [this](CHandheldWaitDialog&) { welcomeWhileRunning.push_back(XchAssistantWelcome()); };
    }
    // A file put into the assistant folder on disk, then the folder read again.
    void PutIntoFolder(const std::string& name, const Bytes& bytes) {
        PutFile(folder->GetPath() + "/" + name, bytes);
        Reread();
    }
    void Reread() {
        folder->SetLoaded(0);
        folder->Populate();
    }
    std::vector<std::string> FolderOnDisk() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder->GetPath()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static Bytes Program() {
        XtlParts parts;
        parts.name = "prog";
        parts.data = {1, 2, 3, 4};
        parts.header = VariableHeader("main", "prog", 4, 71);
        return EncodeXtl(parts);
    }
    FakePrompter prompter;
    FakeChooser chooser;
    CExchangeItemRef folder;
    std::vector<int> welcomeWhileRunning;
};

TEST_F(AssistantTest, StartAssistantCopiesTheFolderIntoEachHandheldConnectedWithTheChosenOptions) {
    EXPECT_FALSE(document.Commands().State(kXchCmdStartAssistant).enabled);
    EXPECT_FALSE(document.Commands().State(kXchCmdClearContents).enabled);
    PutIntoFolder("prog.xtl", Program());
    ASSERT_TRUE(document.Commands().State(kXchCmdStartAssistant).enabled);
    document.AddRealHandheld(1, 101, "dev1");
    FakeBackend* session = handhelds["dev1"].session;
    FakeBackend* memory = handhelds["dev1"].mainMemory;
    // Cancel starts nothing.
    ASSERT_TRUE(document.Commands().Run(kXchCmdStartAssistant));
    EXPECT_EQ(prompter.optionDialogs, std::vector<int>{kXchAssistantOptionsId});
    EXPECT_TRUE(prompter.waitDialogs.empty());
    EXPECT_EQ(session->disconnectCalls, 0);

    prompter.optionChoice = CAssistantOptionsDialog::kErase;
    ASSERT_TRUE(document.Commands().Run(kXchCmdStartAssistant));
    EXPECT_EQ(prompter.waitDialogs, std::vector<int>{kXchAssistantWaitId});
    EXPECT_EQ(session->resetAllCalls, 1);
    ASSERT_EQ(memory->writes.size(), 1u);
    EXPECT_EQ(memory->writes[0].name, "prog");
    EXPECT_EQ(memory->writes[0].data, (Bytes{1, 2, 3, 4}));
    EXPECT_GE(session->disconnectCalls, 1);

    // An add-in in the folder asks with the add-ins box; keeping the data erases nothing.
    PutIntoFolder("tool.tla", ToBytes("add-in"));
    prompter.optionChoice = CAssistantOptionsDialog::kKeep;
    ASSERT_TRUE(document.Commands().Run(kXchCmdStartAssistant));
    EXPECT_EQ(prompter.optionDialogs.back(), kXchAssistantOptionsAddInsId);
    EXPECT_EQ(session->resetAllCalls, 1);
}

TEST_F(AssistantTest, ClearContentsEmptiesTheFolder) {
    PutIntoFolder("prog.xtl", Program());
    ASSERT_TRUE(document.Commands().State(kXchCmdClearContents).enabled);
    ASSERT_TRUE(document.Commands().Run(kXchCmdClearContents));
    EXPECT_TRUE(FolderOnDisk().empty());
    EXPECT_EQ(folder->ChildCount(), 0);
    EXPECT_FALSE(document.Commands().State(kXchCmdStartAssistant).enabled);
}

TEST_F(AssistantTest, TheFillingCommandsStartTheAssistantWithTheWelcomePromptOff) {
    prompter.optionChoice = CAssistantOptionsDialog::kKeep;
    // Paste with nothing cut or copied still asks.
    EXPECT_FALSE(document.Commands().State(kXchCmdPasteToTallimors).enabled);
    document.OnPasteToTallimors();
    EXPECT_EQ(prompter.optionDialogs.size(), 1u);
    EXPECT_EQ(XchAssistantWelcome(), 1);

    // Import: the chosen file goes into the folder, then the assistant starts.
    PutFile(Path("Home/prog.xtl"), Program());
    chooser.fileAnswer = Path("Home/prog.xtl");
    ASSERT_TRUE(document.Commands().Run(kXchCmdImportToTallimorsAlt));
    EXPECT_EQ(FolderOnDisk(), std::vector<std::string>{"prog.xtl"});
    EXPECT_EQ(prompter.optionDialogs.size(), 2u);

    // A file of another kind, or Cancel, adds nothing and starts nothing.
    PutFile(Path("Home/notes.txt"), ToBytes("x"));
    chooser.fileAnswer = Path("Home/notes.txt");
    ASSERT_TRUE(document.Commands().Run(kXchCmdImportToTallimorsAlt));
    chooser.fileAnswer.reset();
    ASSERT_TRUE(document.Commands().Run(kXchCmdInstallAddInToTallimors));
    EXPECT_EQ(prompter.optionDialogs.size(), 2u);
    EXPECT_EQ(FolderOnDisk(), std::vector<std::string>{"prog.xtl"});
    EXPECT_EQ(XchAssistantWelcome(), 1);

    // An add-in installed through the assistant asks with the add-ins box.
    PutFile(Path("Home/tool.tla"), ToBytes("add-in"));
    chooser.fileAnswer = Path("Home/tool.tla");
    ASSERT_TRUE(document.Commands().Run(kXchCmdInstallAddInToTallimors));
    EXPECT_EQ(prompter.optionDialogs.back(), kXchAssistantOptionsAddInsId);
    EXPECT_EQ(FolderOnDisk(), (std::vector<std::string>{"prog.xtl", "tool.tla"}));

    // Paste of a copied file.
    auto list = std::make_unique<CTransferList>();
    PutFile(Path("Home/two.xtl"), Program());
    const CExchangeItemRef home = document.GetComputerRoot()->Children().back();
    home->SetLoaded(0);
    home->Populate();
    list->Add(Child(home, "two.xtl"));
    list->SetMode(kXchTransferCopy);
    document.SetClipboard(std::move(list));
    ASSERT_TRUE(document.Commands().State(kXchCmdPasteToTallimors).enabled);
    ASSERT_TRUE(document.Commands().Run(kXchCmdPasteToTallimors));
    EXPECT_EQ(FolderOnDisk(), (std::vector<std::string>{"prog.xtl", "tool.tla", "two.xtl"}));
    EXPECT_EQ(welcomeWhileRunning, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(XchAssistantWelcome(), 1);
    // None of them offered the welcome, though the first filled the empty folder.
    EXPECT_EQ(prompter.welcomes, 0);
}

TEST_F(AssistantTest, DataPastedIntoTheEmptyFolderOffersToStartTheAssistantAfterTheTransfer) {
    PutFile(Path("Home/one.xtl"), Program());
    PutFile(Path("Home/two.xtl"), Program());
    const CExchangeItemRef home = document.GetComputerRoot()->Children().back();
    home->SetLoaded(0);
    home->Populate();
    const auto paste = [&](const char* name) {
        auto list = std::make_unique<CTransferList>();
        list->Add(Child(home, name));
        list->SetMode(kXchTransferCopy);
        document.SetClipboard(std::move(list));
        return document.PasteClipboardInto(folder);
    };
    prompter.welcomeAnswer = kXchWelcomeStart;
    prompter.optionChoice = CAssistantOptionsDialog::kKeep;
    ASSERT_TRUE(paste("one.xtl"));
    EXPECT_EQ(prompter.welcomes, 1);
    EXPECT_EQ(prompter.waitDialogs, std::vector<int>{kXchAssistantWaitId});
    // The folder holds data now: no offer.
    ASSERT_TRUE(paste("two.xtl"));
    EXPECT_EQ(prompter.welcomes, 1);
    EXPECT_EQ(prompter.waitDialogs.size(), 1u);
    // "Add More Data" starts nothing.
    ASSERT_TRUE(document.Commands().Run(kXchCmdClearContents));
    prompter.welcomeAnswer = kXchWelcomeAddMore;
    ASSERT_TRUE(paste("one.xtl"));
    EXPECT_EQ(prompter.welcomes, 2);
    EXPECT_EQ(prompter.waitDialogs.size(), 1u);
}

TEST_F(AssistantTest, ASwapOnAnEmptyFolderDoesNothing) {
    {
        CAssistantFolderSwap swap(folder);
        EXPECT_FALSE(swap.Active());
        EXPECT_FALSE(swap.Refused());
        PutFile(folder->GetPath() + "/new.xtl", Program());
    }
    EXPECT_EQ(FolderOnDisk(), std::vector<std::string>{"new.xtl"});
    EXPECT_FALSE(fs::exists(HostSettingsFolder() + "/" + kXchSavedAssistantFolder));
}

TEST_F(AssistantTest, ASwapPutsTheContentsAsideAndBringsThemBackInPlaceOfWhatCameMeanwhile) {
    PutIntoFolder("prog.xtl", Program());
    const std::string aside = HostSettingsFolder() + "/" + kXchSavedAssistantFolder;
    {
        CAssistantFolderSwap swap(folder);
        ASSERT_TRUE(swap.Active());
        EXPECT_TRUE(FolderOnDisk().empty());
        EXPECT_TRUE(fs::exists(aside + "/prog.xtl"));
        folder->Populate();
        EXPECT_FALSE(Child(folder, "prog.xtl"));
        PutFile(folder->GetPath() + "/restored.xtl", Program());
    }
    EXPECT_EQ(FolderOnDisk(), std::vector<std::string>{"prog.xtl"});
    EXPECT_FALSE(fs::exists(aside));
    folder->Populate();
    EXPECT_TRUE(Child(folder, "prog.xtl"));
}

TEST_F(AssistantTest, ASwapRefusesWhenSomethingIsKeptAsideAlreadyAndLosesNothing) {
    PutIntoFolder("prog.xtl", Program());
    const std::string aside = HostSettingsFolder() + "/" + kXchSavedAssistantFolder;
    MakeFolder(fs::relative(aside, dir).string());
    PutFile(aside + "/earlier.xtl", Program());
    {
        CAssistantFolderSwap swap(folder);
        EXPECT_TRUE(swap.Refused());
        EXPECT_FALSE(swap.Active());
    }
    EXPECT_EQ(FolderOnDisk(), std::vector<std::string>{"prog.xtl"});
    EXPECT_TRUE(fs::exists(aside + "/earlier.xtl"));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("already exists"), std::string::npos);
    // Restore to Tallimors then offers no backup.
    ASSERT_TRUE(document.Commands().Run(kXchCmdRestoreToTallimors));
    EXPECT_TRUE(prompter.backupLists.empty());
}

TEST_F(AssistantTest, RestoreToTallimorsRunsTheBackupThroughTheAssistantAndLeavesTheFolderAsItWas) {
    PutIntoFolder("prog.xtl", Program());
    MakeFolder("Home/Backups");
    ASSERT_TRUE(XchWriteEmptyHandheldDocument(Path("Home/Backups/Tallimor1 03-03-2010 1405.vtl")));
    prompter.backupPick = 0;
    prompter.optionChoice = CAssistantOptionsDialog::kKeep;
    std::vector<std::string> during;
    prompter.onWait = [&](CHandheldWaitDialog&) {
        during = FolderOnDisk();
        welcomeWhileRunning.push_back(XchAssistantWelcome());
    };
    ASSERT_TRUE(document.Commands().Run(kXchCmdRestoreToTallimors));
    EXPECT_EQ(prompter.waitDialogs, std::vector<int>{kXchAssistantWaitId});
    EXPECT_TRUE(std::find(during.begin(), during.end(), "prog.xtl") == during.end());
    EXPECT_EQ(welcomeWhileRunning, std::vector<int>{0});
    EXPECT_EQ(FolderOnDisk(), std::vector<std::string>{"prog.xtl"});
    EXPECT_EQ(XchAssistantWelcome(), 1);
    // Cancelling the chooser starts nothing.
    prompter.backupPick.reset();
    ASSERT_TRUE(document.Commands().Run(kXchCmdRestoreToTallimors));
    EXPECT_EQ(prompter.waitDialogs.size(), 1u);
    EXPECT_EQ(FolderOnDisk(), std::vector<std::string>{"prog.xtl"});
}

TEST_F(AssistantTest, EveryCommandOfTheMenuBarHasAHandler) {
    constexpr int kClose = 32858;  // the window's own
    std::vector<int> missing;
    for (const XchMenuEntry& popup : XchMenuBar())
        for (const XchMenuEntry& entry : popup.children)
            if (!entry.IsSeparator() && entry.id != kClose && !XchIsHostCommand(entry.id) &&
                !document.Commands().HasHandler(entry.id))
                missing.push_back(entry.id);
    EXPECT_EQ(missing, std::vector<int>{});
}

}  // namespace
}  // namespace tl::test
