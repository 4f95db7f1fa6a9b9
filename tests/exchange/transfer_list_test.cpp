// Transfer lists: when a paste may start, the cut marks an item loses with
// its list, and the paste that moves or copies item after item, deleting a
// moved source only after its copy went.
#include "exchange/xch_transfer_list.h"

#include <gtest/gtest.h>

#include "exchange/handheld_test_support.h"
#include "exchange/item_test_support.h"
#include "support/xch_fake_ui.h"

namespace tl::test {
namespace {

// A target that records what the paste asks of it, in a session it is given.
class RecordingTarget final : public FakeItem {
public:
    RecordingTarget(CExchangeItemRef parent, CExchangeSession* session)
        : FakeItem(std::move(parent), "target"), session_(session) {}
    CExchangeSession* GetChildSession() override { return session_; }
    int MoveInto(CProgressDialog*, CExchangeItemRef item) override { return Note("move ", item); }
    int CopyInto(CProgressDialog*, CExchangeItemRef item) override { return Note("copy ", item); }
    int CanPaste(CExchangeItemRef) override { return canPaste; }
    void SessionModeOn() override { calls.push_back("on"); }
    void SessionModeOff() override { calls.push_back("off"); }

    std::vector<std::string> calls;
    std::string failOn;
    int canPaste = 1;

private:
    int Note(const char* what, const CExchangeItemRef& item) {
        calls.push_back(what + item->GetName());
        return item->GetName() == failOn ? 0 : 1;
    }
    CExchangeSession* session_;
};

class TransferListTest : public ExchangeFixture {
protected:
    void SetUp() override {
        ExchangeFixture::SetUp();
        XchSetUi(&ui);
        list.Attach(new FakeDeviceRoot(nullptr));
        from.Attach(new TestHandheld(list, "From.vtl", kXchKindVirtualHandheld));
        to.Attach(new TestHandheld(list, "To.vtl", kXchKindVirtualHandheld));
        list->InsertChild(from, 0, 0);
        list->InsertChild(to, 0, 0);
        Of(from).OtherData().AddFolder("work");
        for (const char* name : {"abc", "def", "ghi"})
            Of(from).OtherData().AddVariable(std::string("work\\") + name, {1}, {0, 0, 0, 1});
        Of(to).OtherData().AddFolder("work");
        work = Child(Of(from).Area("Other Data"), "work");
        work->Populate();
    }
    void TearDown() override {
        work.Release();
        from.Release();
        to.Release();
        list.Release();
        ExchangeFixture::TearDown();
    }
    static TestHandheld& Of(const CExchangeItemRef& h) { return *static_cast<TestHandheld*>(h.Get()); }
    static CExchangeItemRef Child(const CExchangeItemRef& parent, const char* name) {
        parent->Populate();
        return parent->FindChild(name);
    }
    CExchangeItemRef Item(const char* name) { return work->FindChild(name); }

    FakeXchUi ui;
    CExchangeItemRef list, from, to, work;
};

TEST_F(TransferListTest, APasteNeedsItemsTheTargetAcceptsAndCouldAllTakeAsNewChildren) {
    const CExchangeItemRef a(new TestPcFolder(list, "/pc/a"));
    const CExchangeItemRef b(new TestPcFolder(a, "/pc/a/b"));
    a->InsertChild(b, 0, 0);
    const CExchangeItemRef c(new TestPcFolder(list, "/pc/c"));
    CTransferList folderA;
    folderA.SetMode(kXchTransferCopy);
    folderA.Add(a);
    CTransferList folderB;
    folderB.Add(b);
    EXPECT_EQ(XchCanPasteInto(c, folderA), 1);
    EXPECT_EQ(XchCanPasteInto(a, folderA), 0);  // the target itself
    EXPECT_EQ(XchCanPasteInto(b, folderA), 0);  // under itself
    EXPECT_EQ(XchCanPasteInto(a, folderB), 0);  // already there
    EXPECT_EQ(XchCanPasteInto(c, CTransferList()), 0);
    // Variables go into a handheld folder of their store, not a PC folder's.
    CTransferList variables;
    variables.Add(Item("abc"));
    EXPECT_EQ(XchCanPasteInto(Child(Of(to).Area("Other Data"), "work"), variables), 1);
    EXPECT_EQ(XchCanPasteInto(work, variables), 0);
    EXPECT_EQ(XchCanPasteInto(Of(to).Area("Other Data"), variables), 0);
}

TEST_F(TransferListTest, ItemsLeavingAMoveListLoseTheirCutMarkOnce) {
    EventRecorder events;
    events.Listen(list, {kXchEventUncut});
    {
        CTransferList copies;
        copies.SetMode(kXchTransferCopy);
        copies.Add(Item("abc"));
        copies.Remove(Item("abc"));
    }
    EXPECT_TRUE(events.seen.empty());
    {
        CTransferList cut;
        cut.SetMode(kXchTransferMove);
        cut.Add(Item("abc"));
        cut.Add(Item("def"));
        cut.Add(Item("abc"));
        cut.Remove(Item("abc"));
        EXPECT_EQ(cut.Contains(Item("abc")), 0);
        EXPECT_EQ(cut.Contains(Item("def")), 1);
        EXPECT_EQ(events.seen, (Events{{23, "abc"}}));
    }
    EXPECT_EQ(events.seen, (Events{{23, "abc"}, {23, "def"}}));
}

TEST_F(TransferListTest, TheListAnswersForAllItsItems) {
    CTransferList items;
    EXPECT_EQ(items.IsEmpty(), 1);
    EXPECT_EQ(items.SourceSession(), nullptr);
    items.Add(Item("abc"));
    items.Add(Item("def"));
    EXPECT_EQ(items.SourceSession(), &Of(from).OtherData());
    EXPECT_EQ(items.AllCanMove(), 0);  // the test handheld does not move its children
    EXPECT_EQ(items.TargetAcceptsAll(work), 1);
    const CExchangeItemRef elsewhere(new FakeItem(list, "x"));
    items.Add(elsewhere);
    EXPECT_EQ(items.AnyInside(work), 1);
    EXPECT_EQ(items.AnyInside(Of(to).Area("Other Data")), 0);
    items.RemoveInside(Of(from).Area("Other Data"));
    ASSERT_EQ(items.Items().size(), 1u);
    EXPECT_EQ(items.Items()[0].Get(), elsewhere.Get());
    EXPECT_EQ(items.AnyInside(work), 0);
}

TEST_F(TransferListTest, APasteMovesWithinASessionAndCopiesThenDeletesAcrossSessions) {
    const CExchangeItemRef sameTarget(new RecordingTarget(list, &Of(from).OtherData()));
    const CExchangeItemRef otherTarget(new RecordingTarget(list, &Of(to).OtherData()));
    auto& same = *static_cast<RecordingTarget*>(sameTarget.Get());
    auto& other = *static_cast<RecordingTarget*>(otherTarget.Get());
    CTransferList moved;
    moved.SetMode(kXchTransferMove);
    moved.Add(Item("abc"));
    EXPECT_EQ(moved.PasteInto(nullptr, sameTarget), 1);
    EXPECT_EQ(same.calls, (std::vector<std::string>{"on", "move abc"}));
    EXPECT_TRUE(Of(from).OtherData().deletes.empty());

    other.canPaste = 0;  // a copy that the target does not let be moved: the source stays
    EXPECT_EQ(moved.PasteInto(nullptr, otherTarget), 1);
    EXPECT_TRUE(Of(from).OtherData().deletes.empty());
    other.canPaste = 1;
    Of(from).OtherData().majorVersion = 2;
    EXPECT_EQ(moved.PasteInto(nullptr, otherTarget), 1);
    EXPECT_EQ(other.calls, (std::vector<std::string>{"on", "copy abc", "off", "copy abc"}));
    EXPECT_EQ(Of(from).OtherData().deletes, std::vector<std::string>{"work\\abc"});
    EXPECT_FALSE(work->FindChild("abc"));

    // Copy and link paste copies; an unset mode does nothing and succeeds.
    for (const int mode : {kXchTransferCopy, kXchTransferLink, kXchTransferUnset}) {
        other.calls.clear();
        CTransferList copies;
        copies.SetMode(mode);
        copies.Add(Item("def"));
        EXPECT_EQ(copies.PasteInto(nullptr, otherTarget), 1);
        EXPECT_EQ(other.calls.back(), mode == kXchTransferUnset ? "off" : "copy def") << mode;
    }
}

TEST_F(TransferListTest, AMoveBetweenHandheldsStopsAtTheFirstFailureKeepingWhatMoved) {
    Of(to).OtherData().AddVariable("work\\def", {2}, {0, 0, 0, 2});
    ui.answers = {{kXchIdCancel, 0}};  // for "def", there already
    CTransferList moved;
    moved.SetMode(kXchTransferMove);
    for (const char* name : {"abc", "def", "ghi"}) moved.Add(Item(name));
    const CExchangeItemRef target = Child(Of(to).Area("Other Data"), "work");
    int result = -1;
    WorkDialog job([&](WorkDialog& d) { result = target->PasteList(&d, moved); });
    EXPECT_EQ(job.Run(), 0);
    EXPECT_EQ(result, 0);
    // "abc" went and left its handheld; "def" was refused; "ghi" was not tried.
    EXPECT_TRUE(Of(to).OtherData().Find("work\\abc"));
    EXPECT_FALSE(Of(from).OtherData().Find("work\\abc"));
    EXPECT_FALSE(work->FindChild("abc"));
    EXPECT_EQ(Of(to).OtherData().Find("work\\def")->data, (XchBytes{0, 0, 0, 2}));
    EXPECT_TRUE(Of(from).OtherData().Find("work\\def"));
    EXPECT_FALSE(Of(to).OtherData().Find("work\\ghi"));
    EXPECT_EQ(Of(from).OtherData().markModifiedCalls, 1);
}

TEST_F(TransferListTest, AMovedSourceThatCannotBeDeletedStaysInView) {
    const CExchangeItemRef abc = Item("abc");
    // The back-end no longer has it, so its delete fails.
    CExchangeRequest request(abc);
    Of(from).OtherData().DeleteItem(request);
    XchDeleteMovedSource(abc);
    EXPECT_TRUE(work->FindChild("abc"));
    EXPECT_EQ(Of(from).OtherData().markModifiedCalls, 0);
    // A read-only handheld deletes nothing.
    Of(from).OtherData().readOnly = true;
    XchDeleteMovedSource(Item("def"));
    EXPECT_TRUE(work->FindChild("def"));
    EXPECT_TRUE(Of(from).OtherData().Find("work\\def"));
    Of(from).OtherData().readOnly = false;
    XchDeleteMovedSource(Item("def"));
    EXPECT_FALSE(work->FindChild("def"));
    EXPECT_EQ(Of(from).OtherData().markModifiedCalls, 1);
}

}  // namespace
}  // namespace tl::test
