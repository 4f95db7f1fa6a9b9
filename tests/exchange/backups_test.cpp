// Backup names from the local clock, their order in the chooser, and the
// Backup command on a simulated handheld.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "exchange/items/xch_selection.h"
#include "exchange/tree_test_support.h"
#include "exchange/xch_backups.h"
#include "exchange/xch_edit_commands.h"
#include "exchange/xch_fake_services.h"
#include "exchange/xch_home_folder.h"
#include "exchange/xch_shell_new.h"

namespace tl::test {
namespace {

std::tm At(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

TEST(XchBackupNameTest, NamesParseAndFormatBack) {
    EXPECT_EQ(XchBackupFileName("Tallimor1", At(2010, 3, 3, 14, 5)), "Tallimor1 03-03-2010 1405.vtl");
    EXPECT_EQ(XchBackupFileName("My Calc", At(1999, 12, 31, 0, 0)), "My Calc 12-31-1999 0000.vtl");
    const struct {
        const char* text;
        const char* handheld;
        int year, month, day, hour, minute, number;
    } cases[] = {
        {"Tallimor1 03-03-2010 1405", "Tallimor1", 2010, 3, 3, 14, 5, 0},
        {"Tallimor1 03-03-2010 1405-12", "Tallimor1", 2010, 3, 3, 14, 5, 12},
        {"A b-1 01-02-2003 2359", "A b-1", 2003, 1, 2, 23, 59, 0},
        {" 01-02-2003 0000", "", 2003, 1, 2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<XchBackupName> parsed = XchParseBackupName(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->handheld, c.handheld) << c.text;
        EXPECT_EQ(std::tie(parsed->year, parsed->month, parsed->day, parsed->hour, parsed->minute, parsed->number),
                  std::tie(c.year, c.month, c.day, c.hour, c.minute, c.number))
            << c.text;
        EXPECT_EQ(XchFormatBackupName(*parsed), c.text);
    }
    for (const char* text : {"T 13-01-2010 1405", "T 03-03-2010 2405", "T 03-03-2010 1460", "T 03-03-2010 1405-0",
                             "T 03-03-2010 1405-", "T 3-03-2010 1405", "T 03/03/2010 1405", "", "Notes"})
        EXPECT_FALSE(XchParseBackupName(text)) << text;
}

TEST(XchBackupNameTest, BackupsSortByHandheldThenNewestFirstAcrossYears) {
    std::vector<std::string> names = {
        "zeta",
        "B 01-01-2011 0900",
        "A 12-31-2010 2300",
        "A 01-05-2011 0800",
        "A 01-05-2011 0800-1",
        "alpha",
        "A 01-05-2011 0759",
    };
    XchSortBackupNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"A 01-05-2011 0800-1", "A 01-05-2011 0800", "A 01-05-2011 0759",
                                               "A 12-31-2010 2300", "B 01-01-2011 0900", "alpha", "zeta"}));
}

// A backup's name as the chooser lists it.
std::string Stem(const std::tm& when) {
    const std::string file = XchBackupFileName("T", when);
    return file.substr(0, file.size() - 4);
}

class BackupListTest : public TempFolderFixture {
protected:
    // n backups of one handheld, a day apart from 2009 on.
    void MakeBackups(int n) {
        for (int i = 0; i < n; ++i) {
            const std::string name = XchBackupFileName("T", At(2009 + i / 28, 1, 1 + i % 28, 12, 0));
            std::ofstream(Path(name)) << "x";
        }
    }
};

TEST_F(BackupListTest, SevenOrMoreBackupsOfferTheNewestSevenAndShowAllWhichListsEveryOne) {
    struct Case {
        int backups;
        std::size_t entries;
        bool showAll;
    };
    for (const Case c : {Case{6, 6, false}, Case{7, 8, true}, Case{9, 8, true}}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        MakeBackups(c.backups);
        std::ofstream(Path("notes.txt")) << "not a backup";
        CBackupListDialog dialog(dir);
        dialog.Initialize();
        ASSERT_EQ(dialog.Entries().size(), c.entries) << c.backups;
        EXPECT_EQ(dialog.Entries().back() == CBackupListDialog::kShowAll, c.showAll) << c.backups;
        EXPECT_TRUE(dialog.OkEnabled());
        EXPECT_EQ(dialog.Selected(), 0);
        // The newest first.
        EXPECT_EQ(dialog.Entries()[0], Stem(At(2009, 1, c.backups, 12, 0)));
        if (!c.showAll) {
            EXPECT_FALSE(dialog.Select(static_cast<int>(c.entries) - 1));
            continue;
        }
        EXPECT_TRUE(dialog.Select(CBackupListDialog::kRecentCount));
        EXPECT_EQ(dialog.Entries().size(), static_cast<std::size_t>(c.backups));
        EXPECT_EQ(dialog.Entries(), dialog.AllNames());
        EXPECT_EQ(dialog.Selected(), 0);
        dialog.Select(c.backups - 1);
        dialog.Accept();
        EXPECT_EQ(dialog.ChosenName(), Stem(At(2009, 1, 1, 12, 0)));
    }
}

TEST_F(BackupListTest, NoBackupsSaySoAndLeaveOnlyCancel) {
    std::ofstream(Path("notes.txt")) << "not a backup";
    CBackupListDialog dialog(dir);
    dialog.Initialize();
    EXPECT_EQ(dialog.Entries(), std::vector<std::string>{CBackupListDialog::kNoBackups});
    EXPECT_FALSE(dialog.OkEnabled());
    dialog.Accept();
    EXPECT_EQ(dialog.ChosenName(), "");
    // A folder that is not there finds none either.
    CBackupListDialog missing(Path("gone"));
    missing.Initialize();
    EXPECT_FALSE(missing.OkEnabled());
}

class BackupsTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        MakeFolder("Home");
        HostGlobals().homeFolder = Path("Home");
        document.GetComputerRoot()->Populate();
        XchSetLocalClock([] { return At(2010, 3, 3, 14, 5); });
    }
    CSelectionTracker pane;
};

TEST_F(BackupsTest, ABackupIsNamedAfterTheHandheldAndTheMinuteAndASecondIsNumbered) {
    document.AddRealHandheld(1, 101, "dev1");
    const CExchangeItemRef device = document.GetTallimorsRoot()->Children().back();
    ASSERT_EQ(device->GetDisplayName(), "Tallimor1");
    pane = CSelectionTracker(device);
    pane.SetCurrent(device);
    document.SetFocusedTracker(&pane);
    ASSERT_TRUE(document.Commands().State(kXchCmdBackup).enabled);
    ASSERT_TRUE(document.Commands().Run(kXchCmdBackup));
    // The simulated document is not written out: the file stands in for it.
    MakeFile("Home/Backups/Tallimor1 03-03-2010 1405.vtl");
    ASSERT_TRUE(document.Commands().Run(kXchCmdBackupDevice));
    const CExchangeItemRef backups = document.GetBackupsFolderItem();
    ASSERT_TRUE(backups);
    EXPECT_TRUE(std::filesystem::is_directory(Path("Home/Backups")));
    std::vector<std::string> names;
    for (const CExchangeItemRef& child : backups->Children()) names.push_back(child->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Tallimor1 03-03-2010 1405.vtl", "Tallimor1 03-03-2010 1405-1.vtl"}));
}

TEST_F(BackupsTest, BackupIsDisabledOffAConnectedRealHandheld) {
    MakeFile("Home/H.vtl");
    document.GetComputerRoot()->Children().back()->Populate();
    const CExchangeItemRef vtl = Child(document.GetComputerRoot()->Children().back(), "H.vtl");
    ASSERT_TRUE(vtl);
    pane = CSelectionTracker(vtl);
    pane.SetCurrent(vtl);
    document.SetFocusedTracker(&pane);
    EXPECT_FALSE(document.Commands().State(kXchCmdBackup).enabled);
    EXPECT_FALSE(document.Commands().Run(kXchCmdBackup));
    EXPECT_FALSE(std::filesystem::exists(Path("Home/Backups")));
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

// A connected handheld and two backups of it: an empty document of 2010 and
// a damaged file of 2009 (second in the chooser).
class RestoreTest : public BackupsTest {
protected:
    void SetUp() override {
        BackupsTest::SetUp();
        XchSetPrompter(&prompter);
        MakeFolder("Home/Backups");
        ASSERT_TRUE(XchWriteEmptyHandheldDocument(Path("Home/Backups/Tallimor1 03-03-2010 1405.vtl")));
        MakeFile("Home/Backups/Tallimor1 01-01-2009 1200.vtl", "damaged");
        document.AddRealHandheld(1, 101, "dev1");
        device = document.GetTallimorsRoot()->Children().back();
        session = handhelds["dev1"].session;
        pane = CSelectionTracker(device);
        pane.SetCurrent(device);
        document.SetFocusedTracker(&pane);
    }
    FakePrompter prompter;
    CExchangeItemRef device;
    FakeBackend* session = nullptr;
};

TEST_F(RestoreTest, CancellingTheChooserOrTheQuestionErasesAndCopiesNothing) {
    EXPECT_EQ(XchRestoreFromBackup(&document, device, 1), 0);
    ASSERT_EQ(prompter.backupLists.size(), 1u);
    EXPECT_EQ(prompter.backupLists[0],
              (std::vector<std::string>{"Tallimor1 03-03-2010 1405", "Tallimor1 01-01-2009 1200"}));
    EXPECT_TRUE(prompter.optionDialogs.empty());
    prompter.backupPick = 0;
    EXPECT_EQ(XchRestoreFromBackup(&document, device, 1), 0);
    EXPECT_EQ(prompter.optionDialogs, std::vector<int>{kXchAssistantOptionsId});
    EXPECT_EQ(session->resetAllCalls, 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(RestoreTest, ABackupThatDoesNotLoadIsRefusedBeforeTheHandheldIsErased) {
    prompter.backupPick = 1;
    prompter.optionChoice = CAssistantOptionsDialog::kErase;
    EXPECT_EQ(XchRestoreFromBackup(&document, device, 1), 0);
    EXPECT_TRUE(prompter.optionDialogs.empty());
    EXPECT_EQ(session->resetAllCalls, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Tallimor1 01-01-2009 1200.vtl is not a valid Virtual Tallimor file");
}

TEST_F(RestoreTest, EraseFirstResetsTheHandheldThenCopiesTheBackup) {
    prompter.backupPick = 0;
    prompter.optionChoice = CAssistantOptionsDialog::kErase;
    EXPECT_EQ(XchRestoreFromBackup(&document, device, 1), 1);
    EXPECT_EQ(session->resetAllCalls, 1);
    // Keeping the data erases nothing.
    prompter.optionChoice = CAssistantOptionsDialog::kKeep;
    EXPECT_TRUE(document.Commands().Run(kXchCmdRestore));
    EXPECT_EQ(session->resetAllCalls, 1);
    EXPECT_EQ(prompter.optionDialogs.size(), 2u);
}

TEST_F(RestoreTest, RestoreToOnAPcFolderDoesNothing) {
    const CExchangeItemRef home = document.GetComputerRoot()->Children().back();
    pane = CSelectionTracker(home);
    pane.SetCurrent(home);
    EXPECT_FALSE(document.Commands().State(kXchCmdRestore).enabled);
    document.OnRestoreTo();
    EXPECT_TRUE(prompter.backupLists.empty());
}

// A wait dialog that records its handhelds and can act while handling one.
class RecordingWait final : public CHandheldWaitDialog {
public:
    explicit RecordingWait(CQExchangeDocument* document) : CHandheldWaitDialog(kXchAutoBackupWaitId, document) {}
    std::function<void(const CExchangeItemRef&)> during;
    std::vector<std::string> log;
    int depth = 0;

private:
    void HandleHandheld(CExchangeItemRef handheld) override {
        ++depth;
        log.push_back(handheld->GetDisplayName() + (depth > 1 ? " nested" : ""));
        if (during) during(handheld);
        --depth;
    }
};

TEST_F(BackupsTest, AWaitDialogTakesConnectedHandheldsOneAtATimeAndDropsOnesPulledOut) {
    document.AddRealHandheld(1, 101, "dev1");
    document.AddRealHandheld(2, 102, "dev2");
    RecordingWait wait(&document);
    wait.ScanConnected();
    ASSERT_EQ(wait.Pending().size(), 2u);
    // While the first is handled, a third connects and the second is pulled out.
    wait.during = [&](const CExchangeItemRef& handheld) {
        if (handheld->GetDisplayName() != "Tallimor1") return;
        document.AddRealHandheld(3, 103, "dev3");
        document.RemoveRealHandheld(2);
    };
    wait.ProcessPending();
    EXPECT_EQ(wait.log, (std::vector<std::string>{"Tallimor1", "Tallimor3"}));
    // A virtual handheld document never waits in the list.
    MakeFile("Home/V.vtl");
    const CExchangeItemRef home = document.GetComputerRoot()->Children().back();
    home->SetLoaded(0);
    home->Populate();
    document.GetTallimorsRoot()->Broadcast(kXchEventConnected, Child(home, "V.vtl"));
    EXPECT_TRUE(wait.Pending().empty());
    EXPECT_EQ(wait.log.size(), 2u);
}

TEST_F(BackupsTest, AutoBackupBacksUpEachHandheldConnectedUntilFinished) {
    FakePrompter prompter;
    XchSetPrompter(&prompter);
    // Handhelds of a newer version, which get the version message.
    prepare = [](const std::string&, FakeHandheld& h) { h.session->minorVersion = 5; };
    document.AddRealHandheld(1, 101, "dev1");
    const auto versionMessages = [this] {
        return std::count_if(ui.shown.begin(), ui.shown.end(), [](const auto& shown) {
            return shown.text.find("are different versions") != std::string::npos;
        });
    };
    const auto messages = versionMessages();
    ASSERT_EQ(messages, 1);
    prompter.onWait = [&](CHandheldWaitDialog&) { document.AddRealHandheld(2, 102, "dev2"); };
    ASSERT_TRUE(document.Commands().Run(kXchCmdStartAutoBackup));
    EXPECT_EQ(prompter.waitDialogs, std::vector<int>{kXchAutoBackupWaitId});
    // No version message interrupted the wait.
    EXPECT_EQ(versionMessages(), messages);
    const CExchangeItemRef backups = document.GetBackupsFolderItem();
    ASSERT_TRUE(backups);
    const auto names = [&backups] {
        backups->SetLoaded(0);
        backups->Populate();
        std::vector<std::string> found;
        for (const CExchangeItemRef& child : backups->Children()) found.push_back(child->GetName());
        return found;
    };
    // The simulated documents are not written: the backup items stand for them.
    EXPECT_EQ(names(), (std::vector<std::string>{"Tallimor1 03-03-2010 1405.vtl", "Tallimor2 03-03-2010 1405.vtl"}));
    // After "Finished" a handheld that connects is not backed up, and is told of its version.
    document.AddRealHandheld(3, 103, "dev3");
    EXPECT_EQ(names().size(), 2u);
    EXPECT_EQ(versionMessages(), messages + 1);
}

TEST(AssistantOptionsTest, OnlyDialog269HasTheAddInsBox) {
    CAssistantOptionsDialog plain(0);
    EXPECT_EQ(plain.DialogId(), 254);
    EXPECT_FALSE(plain.HasAddInsBox());
    plain.Accept(CAssistantOptionsDialog::kErase, true);
    EXPECT_EQ(plain.Choice(), CAssistantOptionsDialog::kErase);
    EXPECT_EQ(plain.AddInsFirst(), 0);
    CAssistantOptionsDialog withAddIns(1);
    EXPECT_EQ(withAddIns.DialogId(), 269);
    withAddIns.Accept(CAssistantOptionsDialog::kKeep, true);
    EXPECT_EQ(withAddIns.AddInsFirst(), 1);
}

}  // namespace
}  // namespace tl::test
