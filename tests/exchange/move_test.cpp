// Moves inside one back-end: a variable between folders of one handheld with
// the questions about one of its name there, a folder into a folder, and a
// PC file that no handheld back-end moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "exchange/tree_test_support.h"
#include "exchange/xch_job_scope.h"

namespace tl::test {
namespace {

// A virtual handheld H.vtl whose main memory holds main (A, B) and sub.
class MoveTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        MakeFile("H.vtl");
        prepare = [](const std::string&, FakeHandheld& h) {
            FakeBackend& m = *h.mainMemory;
            m.allowMoves = true;
            m.AddFolder("main");
            m.AddVariable("main\\A", {0xA1}, {1});
            m.AddVariable("main\\B", {0xB1}, {2});
            m.AddFolder("sub");
        };
        pc = FolderItem(dir);
        area = Child(Child(pc, "H.vtl"), "Other Data");
        ASSERT_TRUE(area);
        store = handhelds[Path("H.vtl")].mainMemory;
    }
    CExchangeItemRef Folder(const char* name) { return Child(area, name); }
    // The work under a progress dialog: 1 when it ended as done, else 0.
    int RunJob(const std::function<void(CProgressDialog*)>& work) {
        WorkDialog dialog([&](WorkDialog& d) { work(&d); });
        const int end = dialog.Run();
        title = dialog.Title();
        return end;
    }

    CExchangeItemRef pc, area;
    FakeBackend* store = nullptr;
    std::string title;
};

TEST_F(MoveTest, AVariableMovesToAnotherFolderOfItsHandheld) {
    const CExchangeItemRef main = Folder("main");
    const CExchangeItemRef sub = Folder("sub");
    sub->Populate();
    const CExchangeItemRef a = Child(main, "A");
    int result = -1;
    EXPECT_EQ(RunJob([&](CProgressDialog* job) { result = sub->MoveInto(job, a); }), 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(title, "Move");
    EXPECT_EQ(ui.progress.texts.back(), "Moving \"A\" to \"sub\"");
    EXPECT_EQ(store->moves, (std::vector<std::string>{"main\\A -> sub\\A"}));
    EXPECT_EQ(sub->FindChild("A").Get(), a.Get());
    EXPECT_FALSE(main->FindChild("A"));
    EXPECT_EQ(a->GetPath(), "sub\\A");
    EXPECT_EQ(ui.PromptCount(), 0);
}

TEST_F(MoveTest, OntoAVariableOfItsNameTheUserDecides) {
    store->AddVariable("sub\\A", {0xA2}, {9});
    struct Case {
        int button;
        int result;
        int end;
        bool moved;
    };
    const Case cases[] = {
        {kXchIdSkip, 1, 1, false},
        {kXchIdCancel, 0, 0, false},
        {kXchIdOverwrite, 1, 1, true},
    };
    const CExchangeItemRef main = Folder("main");
    const CExchangeItemRef sub = Folder("sub");
    sub->Populate();
    const CExchangeItemRef a = Child(main, "A");
    const CExchangeItemRef existing = sub->FindChild("A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ui.answers = {{c.button, 0}};
        int result = -1;
        EXPECT_EQ(RunJob([&](CProgressDialog* job) { result = sub->MoveInto(job, a); }), c.end);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(main->FindChild("A").Get() == a.Get(), !c.moved);
        // The item of the name there stays the one shown.
        EXPECT_EQ(sub->FindChild("A").Get(), existing.Get());
    }
    EXPECT_EQ(store->Find("sub\\A")->data, (Bytes{1}));
    EXPECT_FALSE(store->Find("main\\A"));
}

TEST_F(MoveTest, ARefusingBackEndLeavesTheTreeAsItWas) {
    store->allowMoves = false;
    const CExchangeItemRef main = Folder("main");
    const CExchangeItemRef a = Child(main, "A");
    EXPECT_EQ(Folder("sub")->MoveInto(nullptr, a), 0);
    EXPECT_EQ(main->FindChild("A").Get(), a.Get());
    // A handheld folder that cannot take it refuses it before the back-end.
    store->SetMemoryError("sub", 3);
    store->allowMoves = true;
    EXPECT_EQ(Folder("sub")->MoveInto(nullptr, a), 0);
    EXPECT_TRUE(store->moves.empty());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(MoveTest, AFolderMovedIntoAnUnexpandedFolderAppearsWhenItIsExpanded) {
    const CExchangeItemRef main = Folder("main");
    const CExchangeItemRef sub = Folder("sub");
    ASSERT_EQ(sub->Loaded(), 0);
    EXPECT_EQ(sub->MoveInto(nullptr, main), 1);
    EXPECT_FALSE(area->FindChild("main"));
    EXPECT_EQ(sub->ChildCount(), 0);
    sub->Populate();
    EXPECT_TRUE(sub->FindChild("main"));
    EXPECT_EQ(store->moves, (std::vector<std::string>{"main -> sub\\main"}));
}

TEST_F(MoveTest, AFolderMovedIntoAnExpandedFolderGoesThereAtOnce) {
    const CExchangeItemRef main = Folder("main");
    const CExchangeItemRef sub = Folder("sub");
    sub->Populate();
    EXPECT_EQ(sub->MoveInto(nullptr, main), 1);
    EXPECT_EQ(sub->FindChild("main").Get(), main.Get());
    EXPECT_EQ(main->GetParent().Get(), sub.Get());
}

TEST_F(MoveTest, APcFileIsNotMovedIntoAHandheldFolder) {
    PutFile(Path("n.xtl"), EncodeXtl({kXchStoreMainMemory, "main", "n", VariableHeader("main", "n", 1, 0x20), {5},
                                      std::nullopt, std::nullopt}));
    const CExchangeItemRef xtl = pc->CreateChild("n.xtl");
    ASSERT_TRUE(xtl);
    Bytes header;
    ASSERT_EQ(xtl->ReadHeader(nullptr, header, 1), 1);  // refused by the back-end, not for its bytes
    EXPECT_EQ(Folder("main")->MoveInto(nullptr, xtl), 0);
    EXPECT_TRUE(std::filesystem::exists(Path("n.xtl")));
    EXPECT_EQ(pc->FindChild("n.xtl").Get(), xtl.Get());
}

}  // namespace
}  // namespace tl::test
