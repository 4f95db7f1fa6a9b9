// The Active Document folder: the running document's item, its alias in the
// folder that holds its file, and the swap when another document becomes
// the active one.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/item_test_support.h"
#include "exchange/items/xch_events.h"
#include "exchange/tree_test_support.h"

namespace tl::test {
namespace {

// Home holds Docs with A.vtl (the last document) and B.vtl.
class ActiveDocumentTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        MakeFolder("Home/Docs");
        MakeFile("Home/Docs/A.vtl");
        MakeFile("Home/Docs/B.vtl");
        HostGlobals().homeFolder = Path("Home");
        SetLastDocument(Path("Home/Docs/A.vtl"));
        computer = Computer();
        computer->Populate();
        active = computer->Children()[0];
        home = computer->Children()[1];
    }
    // Docs as a tree expands it.
    CExchangeItemRef Docs() {
        const CExchangeItemRef docs = Child(home, "Docs");
        if (docs) docs->Reload();
        return docs;
    }
    CActiveDocumentFolderItem& Folder() { return *static_cast<CActiveDocumentFolderItem*>(active.Get()); }

    CExchangeItemRef computer, active, home;
};

TEST_F(ActiveDocumentTest, TheDocumentShowsOnceWithAnAliasInItsFolder) {
    EXPECT_EQ(active->GetPath(), Path("Home/Docs"));
    active->Populate();
    ASSERT_EQ(active->ChildCount(), 1);
    const CExchangeItemRef a = active->Children()[0];
    EXPECT_EQ(a->GetKind(), kXchKindVirtualHandheld);
    EXPECT_EQ(a->GetPath(), Path("Home/Docs/A.vtl"));
    EXPECT_EQ(a->Glyphs(), document.BoldGlyphs());

    const CExchangeItemRef docs = Docs();
    ASSERT_TRUE(docs);
    docs->Populate();
    EXPECT_EQ(docs->ChildCount(), 2);
    const CExchangeItemRef alias = docs->FindChild("A.vtl");
    ASSERT_TRUE(alias);
    EXPECT_NE(alias.Get(), a.Get());
    EXPECT_EQ(alias->IsAliasOf(a), 1);
    EXPECT_EQ(alias->GetDisplayName(), "A");
    EXPECT_EQ(alias->GetColumnText(1), "Alias to Virtual Tallimor");
    EXPECT_EQ(alias->GetKind(), kXchKindVirtualHandheld);
    EXPECT_EQ(alias->GetPath(), a->GetPath());
    EXPECT_EQ(alias->HiddenInTree(), 0);  // the document's own answer
    EXPECT_EQ(Folder().Alias().Get(), alias.Get());
    EXPECT_EQ(docs->FindChild("B.vtl")->GetKind(), kXchKindVirtualHandheld);
}

TEST_F(ActiveDocumentTest, ActivatingAnotherDocumentSwapsTheItems) {
    const CExchangeItemRef docs = Docs();
    docs->Populate();
    active->Populate();
    const CExchangeItemRef a = Folder().ActiveItem();
    const CExchangeItemRef b = docs->FindChild("B.vtl");
    ASSERT_TRUE(a && b);
    EventRecorder events;
    events.Listen(computer, {kXchEventBeforeActivationMove, kXchEventAfterActivationMove});

    b->Notify(kXchEventActivated);
    EXPECT_EQ(activated, (std::vector<std::string>{Path("Home/Docs/B.vtl")}));
    EXPECT_EQ(Folder().ActiveItem().Get(), b.Get());
    ASSERT_EQ(active->ChildCount(), 1);
    EXPECT_EQ(active->Children()[0].Get(), b.Get());
    EXPECT_EQ(b->Glyphs(), document.BoldGlyphs());
    // A is back in Docs as an ordinary item; B's place holds its alias.
    EXPECT_EQ(docs->FindChild("A.vtl").Get(), a.Get());
    EXPECT_EQ(a->Glyphs(), document.BasicGlyphs());
    const CExchangeItemRef alias = docs->FindChild("B.vtl");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->IsAliasOf(b), 1);
    EXPECT_EQ(docs->ChildCount(), 2);
    EXPECT_EQ(events.seen, (Events{{20, "A.vtl"}, {21, "A.vtl"}, {20, "B.vtl"}, {21, "B.vtl"}}));

    // Again: nothing happens.
    events.seen.clear();
    b->Notify(kXchEventActivated);
    alias->Notify(kXchEventActivated);
    EXPECT_EQ(activated.size(), 1u);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(docs->FindChild("B.vtl").Get(), alias.Get());
}

TEST_F(ActiveDocumentTest, ADropOnTheFolderActivatesTheTreesOwnItem) {
    active->Populate();
    // The path root's item for B stands for the item under Computer.
    const CExchangeItemRef elsewhere = PathRoot()->CreateChild(Path("Home/Docs/B.vtl"));
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(active->CanAccept(elsewhere), 1);
    EXPECT_EQ(active->CopyInto(nullptr, elsewhere), 1);
    const CExchangeItemRef b = Folder().ActiveItem();
    EXPECT_NE(b.Get(), elsewhere.Get());
    EXPECT_EQ(b->GetPath(), Path("Home/Docs/B.vtl"));
    EXPECT_EQ(b->GetRoot().Get(), computer.Get());
    EXPECT_EQ(Docs()->FindChild("B.vtl")->IsAliasOf(b), 1);
    EXPECT_EQ(active->CanAccept(b), 0);
}

TEST_F(ActiveDocumentTest, DeletingTheAliasTouchesNoFile) {
    const CExchangeItemRef alias = Child(Docs(), "A.vtl");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->CanDelete(), 1);
    EXPECT_EQ(alias->Delete(), 1);
    EXPECT_TRUE(std::filesystem::exists(Path("Home/Docs/A.vtl")));
    EXPECT_EQ(Folder().ActiveItem()->GetPath(), Path("Home/Docs/A.vtl"));
}

TEST_F(ActiveDocumentTest, OnlyOneFolderGetsTheAlias) {
    const CExchangeItemRef docs = Docs();
    docs->Populate();
    // A second folder item of the same folder, in Computer's tree.
    CChildFactoryOf<CPcRootFolderItem> factory;
    const CExchangeItemRef again = computer->AddChild(Path("Home/Docs"), nullptr, factory, 0, 0, 0);
    again->Populate();
    EXPECT_EQ(ChildNames(again), (std::vector<std::string>{"B.vtl"}));
    // A folder of another root is not answered at all.
    const CExchangeItemRef other = FolderItem(Path("Home/Docs"));
    other->Populate();
    EXPECT_EQ(ChildNames(other), (std::vector<std::string>{"B.vtl"}));
}

TEST_F(ActiveDocumentTest, RenamingTheActiveDocumentRenamesItsAlias) {
    const CExchangeItemRef alias = Child(Docs(), "A.vtl");
    const CExchangeItemRef a = Folder().ActiveItem();
    a->SetName("C.vtl");
    a->SetDisplayName("C");
    a->Notify(kXchEventChanged);
    EXPECT_EQ(alias->GetName(), "C.vtl");
    EXPECT_EQ(alias->GetDisplayName(), "C");
    EXPECT_EQ(alias->Glyphs(), a->Glyphs());
}

TEST_F(ActiveDocumentTest, WithoutTheFlagAFolderListsTheDocumentItself) {
    HostSetActiveDocumentFlag(0);
    const CExchangeItemRef docs = FolderItem(Path("Home/Docs"));
    docs->Populate();
    EXPECT_EQ(docs->FindChild("A.vtl")->IsAliasOf(Folder().ActiveItem()), 0);
    EXPECT_EQ(docs->FindChild("A.vtl")->GetKind(), kXchKindVirtualHandheld);
    EXPECT_EQ(docs->FindChild("A.vtl")->CanDelete(), 1);
}

}  // namespace
}  // namespace tl::test
