// The home folder's watch on inotify, end to end into the document's tree:
// files made, renamed in from outside, the running document's file renamed,
// and the home folder itself renamed.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "exchange/tree_test_support.h"
#include "exchange/views/xch_inotify_watch.h"
#include "exchange/xch_home_folder.h"

namespace tl::test {
namespace {

class InotifyWatchTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        MakeFolder("Top/Home/sub");
        MakeFolder("Outside");
        XchWriteHomeFolderSetting(Path("Top/Home"));
        HostGlobals().homeFolder = Path("Top/Home");
        HostSetActiveDocumentFlag(0);
        XchSetFolderWatchMaker([] { return std::make_unique<XchInotifyWatch>(); });
        document.GetComputerRoot()->Populate();
        home = document.GetComputerRoot()->Children().back();
        home->Populate();
        document.WatchHomeFolder(Path("Top/Home"));
        ASSERT_TRUE(document.Watching());
    }
    // The kernel has the events once the calls returned: a few passes of
    // the event loop deliver them.
    static void Pump() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    void Write(const std::string& name) { std::ofstream(Path(name)) << "x"; }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const CExchangeItemRef& child : home->Children())
            if (child.Get() != home->Placeholder().Get()) names.push_back(child->GetName());
        return names;
    }

    CExchangeItemRef home;
};

TEST_F(InotifyWatchTest, ANewVtlShowsOnceAndATextFileNot) {
    Write("Top/Home/a.vtl");
    Write("Top/Home/notes.txt");
    Pump();
    EXPECT_EQ(Names(), (std::vector<std::string>{"sub", "a.vtl"}));
    // A folder made later is watched too.
    MakeFolder("Top/Home/sub/deeper");
    Pump();
    Write("Top/Home/sub/deeper/d.xtl");
    Pump();
    const CExchangeItemRef deeper = Child(Child(home, "sub"), "deeper");
    ASSERT_TRUE(deeper);
    EXPECT_TRUE(Child(deeper, "d.xtl"));
}

TEST_F(InotifyWatchTest, ARenameIntoTheFolderShowsAsCreated) {
    Write("Outside/in.xtl");
    std::filesystem::rename(Path("Outside/in.xtl"), Path("Top/Home/in.xtl"));
    Pump();
    EXPECT_EQ(Names(), (std::vector<std::string>{"sub", "in.xtl"}));
    std::filesystem::rename(Path("Top/Home/in.xtl"), Path("Outside/out.xtl"));
    Pump();
    EXPECT_EQ(Names(), (std::vector<std::string>{"sub"}));
}

TEST_F(InotifyWatchTest, RenamingTheRunningDocumentsFileMovesTheDocument) {
    Write("Top/Home/run.vtl");
    Pump();
    SetLastDocument(Path("Top/Home/run.vtl"));
    std::filesystem::rename(Path("Top/Home/run.vtl"), Path("Top/Home/renamed.vtl"));
    Pump();
    EXPECT_EQ(activated, (std::vector<std::string>{Path("Top/Home/renamed.vtl")}));
}

TEST_F(InotifyWatchTest, RenamingTheHomeFolderItselfRecordsItsNewPath) {
    std::filesystem::rename(Path("Top/Home"), Path("Top/Moved"));
    Pump();
    EXPECT_EQ(XchReadHomeFolderSetting(), Path("Top/Moved"));
    EXPECT_EQ(home->GetPath(), Path("Top/Moved"));
    // The watch follows: a file made there now still shows.
    Write("Top/Moved/later.xtl");
    Pump();
    EXPECT_EQ(Names(), (std::vector<std::string>{"sub", "later.xtl"}));
}

}  // namespace
}  // namespace tl::test
