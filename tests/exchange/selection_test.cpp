// Selection trackers: the current item of a pane as rows are selected and
// go, visits of the selection, and the context menu's override.
#include <gtest/gtest.h>

#include "exchange/exchange_document.h"
#include "exchange/item_test_support.h"
#include "exchange/items/xch_selection.h"

namespace tl::test {
namespace {

class SelectionTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        main = Folder("main");
        main->Populate();
        abc = main->FindChild("abc");
        xyz = main->FindChild("xyz");
    }
    CExchangeItemRef main, abc, xyz;
};

TEST_F(SelectionTest, CurrentIsTheExplicitItemElseTheFirstSelectedElseNone) {
    CSelectionTracker tracker(main);
    EXPECT_EQ(tracker.Container().Get(), main.Get());
    EXPECT_FALSE(tracker.Current());
    tracker.Add(xyz);
    tracker.Add(abc);
    EXPECT_EQ(tracker.Current().Get(), xyz.Get());
    tracker.SetCurrent(abc);
    EXPECT_EQ(tracker.Current().Get(), abc.Get());
}

TEST_F(SelectionTest, RemovingTheLastSelectedRowMakesTheFolderCurrentUntilARowIsSelected) {
    CSelectionTracker tracker(main);
    tracker.Add(abc);
    tracker.Add(xyz);
    tracker.Add(abc);  // a row selected twice goes at once
    tracker.Remove(abc);
    EXPECT_EQ(tracker.Selected().size(), 1u);
    EXPECT_EQ(tracker.Current().Get(), xyz.Get());
    tracker.Remove(xyz);
    EXPECT_TRUE(tracker.Selected().empty());
    EXPECT_EQ(tracker.Current().Get(), main.Get());

    tracker.Add(abc);
    EXPECT_EQ(tracker.Current().Get(), abc.Get());

    // An explicit current item other than the folder stays.
    tracker.SetCurrent(xyz);
    tracker.Add(abc);
    EXPECT_EQ(tracker.Current().Get(), xyz.Get());
}

class NameVisitor final : public CItemVisitor {
public:
    explicit NameVisitor(CSelectionTracker* change = nullptr) : change_(change) { result = 7; }
    void Visit(CExchangeItemRef item) override {
        names += item->GetName() + ";";
        if (change_) change_->Remove(item);
    }
    std::string names;

private:
    CSelectionTracker* change_;
};

TEST_F(SelectionTest, VisitsGoOverTheSelectionInOrder) {
    CSelectionTracker tracker(main);
    tracker.Add(xyz);
    tracker.Add(abc);
    NameVisitor visitor;
    EXPECT_EQ(tracker.ForEachSelected(visitor), 7);
    EXPECT_EQ(visitor.names, "xyz;abc;");

    // The safe walk visits a copy, so the visitor may change the selection.
    NameVisitor changing(&tracker);
    tracker.ForEachSelectedSafe(changing);
    EXPECT_EQ(changing.names, "xyz;abc;");
    EXPECT_TRUE(tracker.Selected().empty());
}

TEST_F(SelectionTest, AnOverrideIsTheDocumentsTrackerWhileItExists) {
    CQExchangeDocument document;
    CSelectionTracker pane(main);
    pane.Add(xyz);
    {
        CSelectionOverride menu(&document, pane, abc);
        EXPECT_EQ(document.OverrideTracker(), &menu);
        EXPECT_EQ(menu.Current().Get(), abc.Get());
        EXPECT_EQ(menu.Container().Get(), main.Get());
        EXPECT_EQ(menu.Selected().size(), 1u);
        EXPECT_EQ(pane.Current().Get(), xyz.Get());
    }
    EXPECT_EQ(document.OverrideTracker(), nullptr);
}

}  // namespace
}  // namespace tl::test
