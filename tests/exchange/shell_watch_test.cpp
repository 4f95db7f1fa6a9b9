// Changes on disk below the home folder walked into the "Computer" tree:
// created, deleted, updated and renamed entries, renames into and out of
// the home folder, the running document's rename and the home folder's own.
#include <gtest/gtest.h>

#include "exchange/items/xch_events.h"
#include "exchange/tree_test_support.h"
#include "exchange/xch_fake_services.h"
#include "exchange/xch_home_folder.h"
#include "exchange/xch_shell_watch.h"

namespace tl::test {
namespace {

class ShellWatchTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        MakeFolder("Home");
        MakeFolder("Home/sub");
        MakeFolder("Outside");
        XchWriteHomeFolderSetting(Path("Home"));
        HostGlobals().homeFolder = Path("Home");
        HostSetActiveDocumentFlag(0);
        document.GetComputerRoot()->Populate();
        home = document.GetComputerRoot()->Children().back();
        home->Populate();
    }
    void Report(int event, const std::string& path, const std::string& newPath = "") {
        document.OnShellChange(
            XchFolderChange{event, Path(path), newPath.empty() ? "" : Path(newPath)});
    }
    void Create(const std::string& name) {
        MakeFile(name);
        Report(kXchShellCreate, name);
    }
    void Rename(const std::string& from, const std::string& to) {
        std::filesystem::rename(Path(from), Path(to));
        Report(kXchShellRenameItem, from, to);
    }

    // The children's names, the placeholder aside.
    static std::vector<std::string> Names(const CExchangeItemRef& folder) {
        std::vector<std::string> names;
        for (const CExchangeItemRef& child : folder->Children())
            if (child.Get() != folder->Placeholder().Get()) names.push_back(child->GetName());
        return names;
    }

    CExchangeItemRef home;
};

TEST_F(ShellWatchTest, NewExchangeFilesAndFoldersShowOnceAndOtherFilesNot) {
    Create("Home/a.vtl");
    Report(kXchShellCreate, "Home/a.vtl");
    Create("Home/notes.txt");
    MakeFolder("Home/new");
    Report(kXchShellMakeFolder, "Home/new");
    Report(kXchShellMakeFolder, "Home/new");
    EXPECT_EQ(Names(home), (std::vector<std::string>{"sub", "a.vtl", "new"}));
    // Deleted entries leave; the home folder itself stays.
    std::filesystem::remove(Path("Home/a.vtl"));
    Report(kXchShellDelete, "Home/a.vtl");
    Report(kXchShellRemoveFolder, "Home");
    EXPECT_EQ(Names(home), (std::vector<std::string>{"sub", "new"}));
}

TEST_F(ShellWatchTest, AChangeBelowAnUnreadFolderReadsItOnTheWayAndCreatesNothingTwice) {
    const CExchangeItemRef sub = Child(home, "sub");
    sub->SetLoaded(0);
    sub->ForgetContents();
    Create("Home/sub/x.xtl");
    EXPECT_EQ(Names(sub), (std::vector<std::string>{"x.xtl"}));
}

TEST_F(ShellWatchTest, RenamesIntoTheHomeFolderCreateAndOutOfItRemove) {
    MakeFile("Outside/in.xtl");
    Rename("Outside/in.xtl", "Home/in.xtl");
    ASSERT_TRUE(home->FindChild("in.xtl"));
    Rename("Home/in.xtl", "Outside/back.xtl");
    EXPECT_FALSE(home->FindChild("in.xtl"));
    // Moved into a sub-folder: it leaves its place and shows in the new one.
    Create("Home/m.xtl");
    const CExchangeItemRef sub = Child(home, "sub");
    Rename("Home/m.xtl", "Home/sub/m.xtl");
    EXPECT_FALSE(home->FindChild("m.xtl"));
    EXPECT_TRUE(sub->FindChild("m.xtl"));
}

TEST_F(ShellWatchTest, AFileRenamedInPlaceShowsItsNameWithoutExtension) {
    Create("Home/old.xtl");
    const CExchangeItemRef item = home->FindChild("old.xtl");
    ASSERT_TRUE(item);
    Rename("Home/old.xtl", "Home/new.xtl");
    EXPECT_EQ(home->FindChild("new.xtl").Get(), item.Get());
    EXPECT_EQ(item->GetDisplayName(), "new");
    EXPECT_EQ(item->GetPath(), Path("Home/new.xtl"));
    Report(kXchShellUpdateItem, "Home/new.xtl");
}

TEST_F(ShellWatchTest, TheRunningDocumentFollowsItsRenamedFile) {
    Create("Home/run.vtl");
    SetLastDocument(Path("Home/run.vtl"));
    Create("Home/idle.vtl");
    Rename("Home/idle.vtl", "Home/idle2.vtl");
    EXPECT_TRUE(activated.empty());
    Rename("Home/run.vtl", "Home/run2.vtl");
    EXPECT_EQ(activated, (std::vector<std::string>{Path("Home/run2.vtl")}));
    EXPECT_EQ(handhelds[Path("Home/run.vtl")].session->documentPath, Path("Home/run2.vtl"));
}

TEST_F(ShellWatchTest, RenamingTheHomeFolderKeepsItsItemAndRecordsTheNewPath) {
    std::filesystem::rename(Path("Home"), Path("Home2"));
    document.OnShellChange({kXchShellRenameFolder, Path("Home"), Path("Home2")});
    EXPECT_EQ(document.GetComputerRoot()->Children().back().Get(), home.Get());
    EXPECT_EQ(home->GetPath(), Path("Home2"));
    EXPECT_EQ(home->GetDisplayName(), "Home2");
    EXPECT_EQ(XchReadHomeFolderSetting(), Path("Home2"));
}

TEST_F(ShellWatchTest, PathsLieInAFolderByWholeComponents) {
    EXPECT_TRUE(XchPathInFolder("/a/b", "/a/b"));
    EXPECT_TRUE(XchPathInFolder("/a/b/c", "/a/b"));
    EXPECT_FALSE(XchPathInFolder("/a/bc", "/a/b"));
    EXPECT_FALSE(XchPathInFolder("/A/b/c", "/a/b"));
    EXPECT_FALSE(XchPathInFolder("/a/b", ""));
}

}  // namespace
}  // namespace tl::test
