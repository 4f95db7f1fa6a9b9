// Transfers: the drop effect of each key state, the right-button drop menu,
// the transfer job and its cancel, dropped desktop files, and the files a
// drag hands to the desktop with what the end of the drag deletes.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/items/xch_events.h"
#include "exchange/tree_test_support.h"
#include "exchange/xch_fake_services.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_transfer_job.h"

namespace tl::test {
namespace {

// A PC folder holding H.vtl (main memory: main with A and B, and sub) and
// G.vtl (empty main memory).
class TransferJobTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        MakeFolder("PC");
        MakeFolder("PC/one");
        MakeFile("PC/a.xtl");
        MakeFile("PC/b.xtl");
        MakeFile("PC/H.vtl");
        MakeFile("PC/G.vtl");
        MakeFolder("Drag");
        prepare = [](const std::string& key, FakeHandheld& h) {
            FakeBackend& m = *h.mainMemory;
            m.allowMoves = true;
            if (!key.ends_with("H.vtl")) return;
            m.AddFolder("main");
            m.AddVariable("main\\A", {0xA1}, {1});
            m.AddVariable("main\\B", {0xB1}, {2});
            m.AddFolder("sub");
        };
        pc = FolderItem(Path("PC"));
        area = Child(Child(pc, "H.vtl"), "Other Data");
        otherArea = Child(Child(pc, "G.vtl"), "Other Data");
        main = Child(area, "main");
        main->Populate();
        sub = Child(area, "sub");
        sub->Populate();
        store = handhelds[Path("PC/H.vtl")].mainMemory;
        one = Child(pc, "one");
        a = Child(pc, "a.xtl");
        b = Child(pc, "b.xtl");
        ASSERT_TRUE(one && a && b);
    }
    static void Fill(CTransferList& list, std::initializer_list<CExchangeItemRef> items) {
        for (const CExchangeItemRef& item : items) list.Add(item);
    }

    CExchangeItemRef pc, area, otherArea, main, sub;
    // PC files and a folder: the kinds that may move.
    CExchangeItemRef one, a, b;
    FakeBackend* store = nullptr;
};

TEST_F(TransferJobTest, TheKeysAndTheTargetsSessionChooseTheEffect) {
    CTransferList list;
    Fill(list, {a});
    struct Case {
        int keys;
        bool samePc;
        int effect;
    };
    const Case cases[] = {
        {0, true, kXchDropMove},
        {0, false, kXchDropCopy},
        {kXchKeyShift, true, kXchDropMove},
        {kXchKeyControl, true, kXchDropCopy},
        {kXchKeyControl | kXchKeyShift, true, kXchDropLink},
        {kXchKeyAlt, true, kXchDropMove},
        // Alt asks the target: this one takes the file, so it moves there.
        {kXchKeyAlt, false, kXchDropMove},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XchDropEffect(list, c.samePc ? one : otherArea, c.keys), c.effect) << c.keys;
    // Over a view before a target is known only the keys decide.
    EXPECT_EQ(XchDropEffect(list, {}, 0), kXchDropNone);
    EXPECT_EQ(XchDropEffect(list, {}, kXchKeyControl), kXchDropCopy);
    EXPECT_EQ(XchAllowedEffects(list), kXchDropCopy | kXchDropLink | kXchDropScroll | kXchDropMove);
    // What may not move is copied even within its handheld.
    CTransferList variable;
    Fill(variable, {Child(main, "A")});
    EXPECT_EQ(XchDropEffect(variable, sub, 0), kXchDropCopy);
    EXPECT_EQ(XchDropEffect(variable, sub, kXchKeyAlt), kXchDropCopy);
    EXPECT_EQ(XchAllowedEffects(variable), kXchDropCopy | kXchDropLink | kXchDropScroll);
}

TEST_F(TransferJobTest, ADropWithTheMoveEffectMovesAndCopyCopies) {
    CTransferList move;
    Fill(move, {a});
    EXPECT_EQ(XchDropWithEffect(&document, move, one, kXchDropMove), kXchDropMove);
    EXPECT_TRUE(std::filesystem::exists(Path("PC/one/a.xtl")));
    EXPECT_FALSE(std::filesystem::exists(Path("PC/a.xtl")));
    CTransferList copy;
    Fill(copy, {Child(main, "B")});
    EXPECT_EQ(XchDropWithEffect(&document, copy, sub, kXchDropCopy), kXchDropCopy);
    EXPECT_TRUE(main->FindChild("B"));
    EXPECT_TRUE(sub->FindChild("B"));
    EXPECT_EQ(XchDropWithEffect(&document, copy, sub, kXchDropNone), 0);
}

TEST_F(TransferJobTest, TheDropMenuOffersAMoveOnlyWhereOneIsPossibleAndCancelLeavesAll) {
    CTransferList list;
    Fill(list, {b});
    std::vector<XchDropMenuEntry> shown;
    int shownDefault = -1;
    auto choose = [&](int command) {
        return [&, command](const std::vector<XchDropMenuEntry>& entries, int proposed) {
            shown = entries;
            shownDefault = proposed;
            return command;
        };
    };
    const int all = XchAllowedEffects(list);
    EXPECT_EQ(XchDropMenu(&document, list, one, kXchDropMove, all, choose(0)), 0);
    EXPECT_EQ(
        shown,
        (std::vector<XchDropMenuEntry>{
            {kXchDropMove, "Move To Here"}, {kXchDropCopy, "Copy To Here"}, {}, {0, "Cancel"}}));
    EXPECT_EQ(shownDefault, kXchDropMove);
    EXPECT_TRUE(std::filesystem::exists(Path("PC/b.xtl")));
    EXPECT_FALSE(std::filesystem::exists(Path("PC/one/b.xtl")));
    // Without move among the allowed effects there is no move entry, and
    // choosing it anyway does nothing.
    EXPECT_EQ(XchDropMenu(&document, list, one, kXchDropCopy, kXchDropCopy, choose(kXchDropMove)),
              0);
    EXPECT_EQ(shown.front(), (XchDropMenuEntry{kXchDropCopy, "Copy To Here"}));
    EXPECT_TRUE(std::filesystem::exists(Path("PC/b.xtl")));
    EXPECT_EQ(XchDropMenu(&document, list, one, kXchDropMove, all, choose(kXchDropMove)),
              kXchDropMove);
    EXPECT_FALSE(std::filesystem::exists(Path("PC/b.xtl")));
    EXPECT_TRUE(std::filesystem::exists(Path("PC/one/b.xtl")));
}

// A target that records what it is given; the first copy presses Cancel.
class CancellingTarget final : public FakeItem {
public:
    using FakeItem::FakeItem;
    int CopyInto(CProgressDialog* job, CExchangeItemRef source) override {
        copied.push_back(source->GetName());
        if (job && copied.size() == 1) job->OnCancel();
        return 1;
    }
    std::vector<std::string> copied;
};

TEST_F(TransferJobTest, CancelEndsTheJobAsFailedAfterTheCurrentItem) {
    const CExchangeItemRef root = Keep(new FakeDeviceRoot(store, nullptr, &document));
    auto* target = new CancellingTarget(root, "target", nullptr, &document, kXchKindHandheldFolder);
    const CExchangeItemRef held(target);
    root->InsertChild(held, 0, 0);
    CTransferList list;
    Fill(list, {Child(main, "A"), Child(main, "B")});
    list.SetMode(kXchTransferCopy);
    int transfersDone = 0;
    struct Counter {
        int* count;
        void On(CExchangeItemRef) { ++*count; }
    } counter{&transfersDone};
    CListenerList<Counter> listeners(&counter);
    listeners.Subscribe(root, kXchEventTransferDone, &Counter::On);
    EXPECT_FALSE(XchRunTransferJob(&document, list, held, nullptr));
    EXPECT_EQ(target->copied, (std::vector<std::string>{"A"}));
    EXPECT_EQ(transfersDone, 0);
    EXPECT_EQ(XchAbortFlag(), 0);
    EXPECT_EQ(ui.progress.texts.back(), "Cancelling operation");
    // A job without cancel runs every item and says so on its target.
    target->copied.clear();
    target->copied.push_back("before");
    EXPECT_TRUE(XchRunTransferJob(&document, list, held, nullptr));
    EXPECT_EQ(target->copied, (std::vector<std::string>{"before", "A", "B"}));
    EXPECT_EQ(transfersDone, 1);
}

TEST_F(TransferJobTest, ACopyOfOneItemAnswersItsPromptsWhenAsked) {
    store->AddVariable("sub\\A", {0xA2}, {9});
    sub->SetLoaded(0);
    sub->Populate();
    EXPECT_TRUE(XchCopyItemInto(&document, Child(main, "A"), sub, 1, nullptr));
    EXPECT_EQ(ui.PromptCount(), 0);
    EXPECT_EQ(store->Find("sub\\A")->data, (XchBytes{1}));
}

TEST_F(TransferJobTest, OnlyImportableDroppedFilesMakeTheDropList) {
    MakeFile("PC/notes.txt");
    MakeFile("PC/image.FLS");
    EXPECT_EQ(XchIsImportableFile("a.mcs"), 1);
    EXPECT_EQ(XchIsExchangeFile("a.mcs"), 0);
    EXPECT_EQ(XchIsExchangeFile("/x/y.Vtl"), 1);
    EXPECT_EQ(XchIsImportableFile("vtl"), 0);
    const auto none = document.MakeDropList({Path("PC/notes.txt")});
    EXPECT_TRUE(none->IsEmpty());
    const auto list =
        document.MakeDropList({Path("PC/notes.txt"), Path("PC/H.vtl"), Path("PC/image.FLS")});
    ASSERT_EQ(list->Items().size(), 2u);
    EXPECT_EQ(list->Items()[0]->GetPath(), Path("PC/H.vtl"));
    EXPECT_EQ(list->Items()[1]->GetKind(), kXchKindImageFile);
}

TEST_F(TransferJobTest, AFolderGoesToTheDesktopAsOneFilePerVariableThatGoesAfterTheDrag) {
    CTransferList list;
    Fill(list, {main});
    EXPECT_TRUE(XchOffersFiles(list));
    {
        CDesktopExport exported(&document, list, Path("Drag"));
        const std::vector<std::string> files = exported.Files();
        ASSERT_EQ(files.size(), 2u);
        for (const std::string& file : files) {
            EXPECT_EQ(XchParentPath(file), Path("Drag"));
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
        }
        exported.End(false);
        for (const std::string& file : files) EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
    EXPECT_EQ(main->ChildCount(), 2);
    EXPECT_TRUE(store->deletes.empty());
}

TEST_F(TransferJobTest, OnlySourcesWhoseOwnFileTheDesktopMovedAwayAreDeleted) {
    MakeFile("Drag/keep.txt");
    CTransferList list;
    Fill(list, {Child(main, "A"), Child(main, "B")});
    CDesktopExport exported(&document, list, Path("Drag"));
    const std::vector<std::string> files = exported.Files();
    ASSERT_EQ(files.size(), 2u);
    // The desktop took A's file only.
    std::filesystem::rename(files[0], Path("taken"));
    exported.End(true);
    EXPECT_EQ(store->deletes, (std::vector<std::string>{"main\\A"}));
    EXPECT_FALSE(main->FindChild("A"));
    EXPECT_TRUE(main->FindChild("B"));
    // Only the files made for the drag went; the taken one and others stay.
    EXPECT_FALSE(std::filesystem::exists(files[1]));
    EXPECT_TRUE(std::filesystem::exists(Path("taken")));
    EXPECT_TRUE(std::filesystem::exists(Path("Drag/keep.txt")));
}

TEST_F(TransferJobTest, ACopyDropLeavesEverySource) {
    CTransferList list;
    Fill(list, {Child(main, "A"), Child(pc, "G.vtl")});
    CDesktopExport exported(&document, list, Path("Drag"));
    const std::vector<std::string> files = exported.Files();
    ASSERT_EQ(files.size(), 2u);
    // PC files are offered under their own paths.
    EXPECT_EQ(files[1], Path("PC/G.vtl"));
    std::filesystem::remove(files[0]);
    exported.End(false);
    EXPECT_TRUE(main->FindChild("A"));
    EXPECT_TRUE(std::filesystem::exists(Path("PC/G.vtl")));
    EXPECT_TRUE(store->deletes.empty());
}

}  // namespace
}  // namespace tl::test
