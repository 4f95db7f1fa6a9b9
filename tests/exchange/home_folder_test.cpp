// The home folder: its default under the documents folder and its setting,
// unique file names, the Change Home Folder command that keeps the home
// item, the setting following a renamed home item, and the backups folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/items/xch_events.h"
#include "exchange/tree_test_support.h"
#include "exchange/xch_fake_services.h"
#include "exchange/xch_home_folder.h"
#include "exchange/xch_paths.h"
#include "documents/home_folder.h"

namespace tl::test {
namespace {

class HomeFolderTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        XchSetPrompter(&prompter);
        XchSetFileChooser(&chooser);
        XchSetShell(&shell);
        HostGlobals().documentsFolder = Path("Docs");
        XchSetFolderWatchMaker([this] { return std::make_unique<FakeFolderWatch>(&watched); });
    }
    std::string Setting() { return XchReadHomeFolderSetting(); }
    CExchangeItemRef HomeItem() {
        document.GetComputerRoot()->Populate();
        for (const CExchangeItemRef& child : document.GetComputerRoot()->Children())
            if (child->GetKind() == kXchKindPcPathFolder) return child;
        return {};
    }

    FakePrompter prompter;
    FakeChooser chooser;
    FakeShell shell;
    std::vector<std::string> watched;
};

TEST_F(HomeFolderTest, TheDefaultIsMadeUnderTheDocumentsFolderAndRecorded) {
    const std::string made = Path("Docs/KELVO/Tallimor Manager");
    EXPECT_EQ(XchGetHomeFolder(), made);
    EXPECT_TRUE(std::filesystem::is_directory(made));
    EXPECT_EQ(Setting(), made);
    // The setting rules from then on.
    MakeFolder("Elsewhere");
    XchWriteHomeFolderSetting(Path("Elsewhere"));
    EXPECT_EQ(XchGetHomeFolder(), Path("Elsewhere"));
    EXPECT_EQ(XchGetBackupsFolder(), Path("Elsewhere/Backups"));
    // A recorded setting is the default's answer.
    EXPECT_EQ(XchDefaultHomeFolder(), Path("Elsewhere"));
}

TEST_F(HomeFolderTest, WithoutADocumentsFolderThereIsNoHomeAndNoSetting) {
    HostGlobals().documentsFolder.clear();
    EXPECT_EQ(XchGetHomeFolder(), "");
    EXPECT_EQ(HostMakeDefaultHomeFolder(), "");
    EXPECT_EQ(Setting(), "");
}

TEST_F(HomeFolderTest, UniqueFileNamesCountUpFromTheStem) {
    MakeFile("a.vtl");
    struct Case {
        const char* path;
        const char* extension;
        const char* expected;
    };
    const Case cases[] = {{"missing.vtl", ".vtl", "missing.vtl"},
                          {"b", ".vtl", "b.vtl"},
                          {"a.vtl", ".vtl", "a-1.vtl"}};
    for (const Case& c : cases)
        EXPECT_EQ(XchMakeUniqueFileName(Path(c.path), c.extension), Path(c.expected)) << c.path;
    MakeFile("a-1.vtl");
    EXPECT_EQ(XchMakeUniqueFileName(Path("a.vtl"), ".vtl"), Path("a-2.vtl"));
}

TEST_F(HomeFolderTest, ChangingTheHomeFolderKeepsItsItemAndRaisesItsEventsInOrder) {
    MakeFolder("Old");
    MakeFile("Old/o.xtl");
    MakeFolder("New");
    MakeFile("New/n.xtl");
    XchWriteHomeFolderSetting(Path("Old"));
    HostGlobals().homeFolder = Path("Old");
    const CExchangeItemRef home = HomeItem();
    ASSERT_TRUE(home);
    home->Populate();
    std::vector<int> events;
    struct Recorder {
        CExchangeItem* home;
        std::vector<int>* events;
        int event;
        void On(CExchangeItemRef item) {
            if (item.Get() == home) events->push_back(event);
        }
    };
    std::vector<std::unique_ptr<Recorder>> recorders;
    std::vector<std::unique_ptr<CExchangeListener>> listeners;
    for (int event = 0; event < kXchEventCount; ++event) {
        recorders.push_back(std::make_unique<Recorder>(Recorder{home.Get(), &events, event}));
        CListenerList<Recorder> maker(recorders.back().get());
        listeners.push_back(maker.MakeListener(document.GetComputerRoot(), event, &Recorder::On));
    }

    chooser.answer = Path("New");
    document.Commands().Run(kXchCmdChangeHomeFolder);
    EXPECT_EQ(chooser.shownWith, (std::vector<std::string>{Path("Old")}));
    EXPECT_EQ(events, (std::vector<int>{kXchEventCollapsing, kXchEventRemoved, kXchEventAdded,
                                        kXchEventChildrenChanged, kXchEventOpen}));
    EXPECT_EQ(HomeItem().Get(), home.Get());
    EXPECT_EQ(home->GetPath(), Path("New"));
    EXPECT_EQ(home->GetDisplayName(), "New");
    EXPECT_EQ(ChildNames(home), (std::vector<std::string>{"n.xtl"}));
    EXPECT_EQ(Setting(), Path("New"));
    EXPECT_EQ(XchGetHomeFolder(), Path("New"));
    EXPECT_EQ(watched.back(), Path("New"));
    EXPECT_EQ(prompter.cursors, (std::vector<bool>{true, false}));

    // The same folder again, and Cancel, change nothing.
    events.clear();
    const std::size_t watches = watched.size();
    document.Commands().Run(kXchCmdChangeHomeFolder);
    chooser.answer.reset();
    document.Commands().Run(kXchCmdChangeHomeFolder);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(watched.size(), watches);
    // Names differing by case are different folders here.
    MakeFolder("new");
    chooser.answer = Path("new");
    document.Commands().Run(kXchCmdChangeHomeFolder);
    EXPECT_EQ(Setting(), Path("new"));
}

TEST_F(HomeFolderTest, ARenamedHomeItemWritesItsPathIntoTheSetting) {
    MakeFolder("Home");
    MakeFolder("Home/sub");
    XchWriteHomeFolderSetting(Path("Home"));
    HostGlobals().homeFolder = Path("Home");
    const CExchangeItemRef home = HomeItem();
    const CExchangeItemRef sub = Child(home, "sub");
    ASSERT_TRUE(sub);
    sub->Notify(kXchEventChanged);
    EXPECT_EQ(Setting(), Path("Home"));
    home->SetName(Path("Moved"));
    home->Notify(kXchEventChanged);
    EXPECT_EQ(Setting(), Path("Moved"));
}

TEST_F(HomeFolderTest, TheLastImageFolderFallsBackToTheHomeFolder) {
    MakeFolder("Home");
    XchWriteHomeFolderSetting(Path("Home"));
    HostWriteSettingString(kSettingsFile, "App", "LastImagePath", Path("Gone"));
    EXPECT_EQ(XchGetLastImagePath(), Path("Home"));
    MakeFolder("Pictures");
    HostWriteSettingString(kSettingsFile, "App", "LastImagePath", Path("Pictures"));
    EXPECT_EQ(XchGetLastImagePath(), Path("Pictures"));
}

TEST_F(HomeFolderTest, TheBackupsFolderItemComesFromTheHomeItem) {
    MakeFolder("Home");
    XchWriteHomeFolderSetting(Path("Home"));
    HostGlobals().homeFolder = Path("Home");
    EXPECT_FALSE(document.GetBackupsFolderItem());
    XchCreateBackupsFolder();
    EXPECT_TRUE(std::filesystem::is_directory(Path("Home/Backups")));
    const CExchangeItemRef backups = document.GetBackupsFolderItem();
    ASSERT_TRUE(backups);
    EXPECT_EQ(backups->GetPath(), Path("Home/Backups"));
    EXPECT_EQ(document.GetBackupsFolderItem().Get(), backups.Get());
    EXPECT_EQ(document.CopyFromBackup(HomeItem(), "none.vtl", 1), 0);

    document.Commands().Run(kXchCmdBrowseBackups);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"open " + Path("Home/Backups")}));
}

}  // namespace
}  // namespace tl::test
