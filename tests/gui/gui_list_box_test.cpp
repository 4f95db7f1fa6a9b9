// Item lists and the drop-down list box: filling, selection by index and by
// keys, the change signal, opening, choosing and closing with the pen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_state.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_decorated_window.h"
#include "gui/gui_item_group.h"
#include "gui/gui_list_box.h"
#include "gui/gui_probes.h"
#include "gui/gui_prompt.h"
#include "gui/gui_widget_paint.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

const char* Texts(uint16_t id) {
    switch (id) {
        case 110: return "Degree";
        case 111: return "Radian";
        case 112: return "Grad";
        default: return nullptr;
    }
}

constexpr uint16_t kListId = 7;
constexpr uint16_t kChanged = GuiSignalType(kListId, GuiItemGroup::kChangedSignal);
constexpr uint16_t kKeyDown = 607;

int CentreX(const GuiObject* o) {
    return (o->Frame().left + o->Frame().right) / 2;
}
int CentreY(const GuiObject* o) {
    return (o->Frame().top + o->Frame().bottom) / 2;
}

class ListTest : public GuiLoopFixture {
protected:
    ListTest() {
        BaseGlobals().os.getMessage = Texts;
        dialog = Make<Recorder<GuiWindow>>(pm, GuiRect(0, 0, 159, 239), uint16_t{0});
    }
    ~ListTest() override { BaseGlobals().os.getMessage = nullptr; }

    // The change signals the dialog got: the ids of the chosen items.
    std::vector<uint16_t> Changes() const {
        std::vector<uint16_t> out;
        for (const GuiMessage& m : dialog->received)
            if (m.type == kChanged) out.push_back(m.data);
        return out;
    }

    GuiListBox* MakeListBox(const char* const* texts) {
        auto* box = new GuiListBox(GuiRect(20, 30, 99, 80), kListId, GuiBorder::kThin);
        box->SetItems(texts);
        box->FitOpenHeight(false);
        dialog->Add(box, false);
        return box;
    }

    Recorder<GuiWindow>* dialog = nullptr;
};

TEST_F(ListTest, ItemsByIdGetIdsInOrderAndTheSelectedIndexIsTheItemsId) {
    auto* list = new GuiListBox(GuiRect(20, 30, 99, 80), kListId, GuiBorder::kThin);
    const uint16_t ids[] = {110, 111, 0};
    list->SetItemsById(ids);
    std::vector<std::string> texts;
    std::vector<uint16_t> itemIds;
    for (GuiObject* c = list->FirstChild(); c; c = c->NextSibling()) {
        if (c->HasStatus(GuiStatus::kNonClient)) continue;
        ASSERT_EQ(c->TypeCode(), GuiType::kPrompt);
        texts.push_back(static_cast<GuiPrompt*>(c)->Text());
        itemIds.push_back(c->Id());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Degree", "Radian"}));
    EXPECT_EQ(itemIds, (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(list->GetScrollMode(), GuiScrollMode::kAutoVertical);

    // Ids, not positions: the drop button and the header come first.
    GuiObject* second = list->SelectByIndex(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_EQ(list->SelectedIndex(), 1);
    EXPECT_EQ(list->IndexOf(second), 3);
    EXPECT_EQ(list->IndexOf(dialog), GuiItemGroup::kNoIndex);
    EXPECT_EQ(list->SelectByIndex(GuiItemGroup::kClearIndex), nullptr);
    EXPECT_EQ(list->CurrentItem(), nullptr);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(list->SelectedIndex(), GuiItemGroup::kNoIndex);
    EXPECT_EQ(list->SelectByIndex(5), nullptr);

    list->SelectByIndex(0);
    EXPECT_EQ(list->RemoveAllItems(), 4);
    EXPECT_EQ(list->CurrentItem(), nullptr);
    EXPECT_EQ(list->Header()->Text(), nullptr);
    EXPECT_EQ(list->FirstChild()->NextSibling()->NextSibling(), nullptr);
    delete list;
}

TEST_F(ListTest, KeysMoveTheCurrentItemAndSignalEachChange) {
    struct Case {
        uint16_t style;
        std::vector<uint16_t> keys;
        uint16_t last;                 // the current item's id at the end
        std::vector<uint16_t> changes;
    };
    const char* texts[] = {"a", "b", "c", "d", "e", "f", "g", "h", nullptr};
    const Case cases[] = {
        // Down on the last item stays without wrapping, wraps with it.
        {GuiBorder::kThin, {kKeyDown, kKeyDown, kKeyDown}, 3, {2, 3}},
        {GuiBorder::kThin | GuiItemGroupStyle::kWrap, {kKeyDown, kKeyDown, kKeyDown}, 1, {2, 3, 1}},
        // Up from the first item stays.
        {GuiBorder::kThin, {606}, 1, {}},
    };
    for (const Case& c : cases) {
        dialog->received.clear();
        auto* list = new GuiItemList(GuiRect(10, 10, 89, 60), kListId, c.style);
        list->SetItems(texts + 5);  // "f", "g", "h"
        dialog->Add(list, false);
        GuiSetFocus(list);
        for (uint16_t key : c.keys) script.Key(key);
        script.Run(*pm);
        EXPECT_EQ(list->CurrentItem()->Id(), c.last);
        EXPECT_EQ(Changes(), c.changes);
        delete list;
    }

    // Paging: as many items as the accumulated heights (with the gaps) fit.
    auto* list = new GuiItemList(GuiRect(10, 10, 89, 60), kListId, GuiBorder::kThin);
    list->SetItems(texts);
    dialog->Add(list, false);
    const int itemHeight = list->SelectByIndex(0)->Frame().Height();
    const int perPage = list->Client().Height() / (itemHeight + list->Gap());
    GuiSetFocus(list);
    script.Key(605);
    script.Run(*pm);
    EXPECT_EQ(list->SelectedIndex(), perPage);
    // The new current item was scrolled into view.
    EXPECT_LE(list->CurrentItem()->Frame().bottom, list->Client().bottom);
    script.Key(605).Key(605).Key(604);
    script.Run(*pm);
    EXPECT_EQ(list->SelectedIndex(), 7 - perPage);
}

TEST_F(ListTest, ChoosingAnItemOfTheOpenBoxSignalsOnceAndShowsItInTheHeader) {
    const char* texts[] = {"Degree", "Radian", "Grad", nullptr};
    GuiListBox* box = MakeListBox(texts);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(box->Frame().Height(), GuiListBox::kHeaderHeight);
    EXPECT_STREQ(box->Header()->Text(), "Degree");
    GuiBitmapButton* drop = box->DropButton();
    script.Tap(CentreX(drop), CentreY(drop));
    script.Run(*pm);
    ASSERT_TRUE(box->IsOpen());
    EXPECT_EQ(pm->TopModal(), box);
    EXPECT_EQ(dialog->Parent(), pm);  // the drop button did not close the dialog

    GuiObject* grad = box->Find(3, true);
    ASSERT_TRUE(box->Visible().ContainsRect(grad->Frame()));
    dialog->received.clear();
    script.Tap(CentreX(grad), CentreY(grad));
    script.Run(*pm);
    EXPECT_EQ(Changes(), std::vector<uint16_t>{3});
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(box->GetSelectedIndex(), 3);
    EXPECT_STREQ(box->Header()->Text(), "Grad");
    EXPECT_EQ(pm->ModalCount(), 0);

    // Pressed again, the drop button opens and closes the list.
    script.Tap(CentreX(drop), CentreY(drop));
    script.Run(*pm);
    EXPECT_TRUE(box->IsOpen());
    script.Tap(CentreX(drop), CentreY(drop));
    script.Run(*pm);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(dialog->Parent(), pm);
    EXPECT_EQ(box->Frame().Height(), GuiListBox::kHeaderHeight);
}

TEST_F(ListTest, ATapOutsideTheOpenBoxClosesItAndReachesTheObjectUnderIt) {
    const char* texts[] = {"Degree", "Radian", nullptr};
    GuiListBox* box = MakeListBox(texts);
    auto* other = new Recorder<GuiTextButton>(GuiRect(110, 150, 149, 165), "Go", 3,
                                              GuiButtonStyle::kEnabled);
    dialog->Add(other, false);
    GuiBitmapButton* drop = box->DropButton();
    script.Tap(CentreX(drop), CentreY(drop));
    script.Run(*pm);
    ASSERT_TRUE(box->IsOpen());
    dialog->received.clear();
    script.Tap(CentreX(other), CentreY(other));
    script.Run(*pm);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(pm->ModalCount(), 0);
    EXPECT_EQ(other->Count(GuiMsg::kPenDown), 1);
    EXPECT_EQ(other->Count(GuiMsg::kPenUp), 1);
    EXPECT_EQ(dialog->Count(GuiSignalType(3, 8)), 1);
    EXPECT_TRUE(Changes().empty());
}

TEST_F(ListTest, AKeyMoveInTheOpenBoxChoosesAndCloses) {
    const char* texts[] = {"Degree", "Radian", "Grad", nullptr};
    GuiListBox* box = MakeListBox(texts);
    GuiBitmapButton* drop = box->DropButton();
    script.Tap(CentreX(drop), CentreY(drop));
    script.Run(*pm);
    ASSERT_TRUE(box->IsOpen());
    dialog->received.clear();
    script.Key(kKeyDown);
    script.Run(*pm);
    EXPECT_EQ(Changes(), std::vector<uint16_t>{2});
    EXPECT_FALSE(box->IsOpen());
    EXPECT_STREQ(box->Header()->Text(), "Radian");
}

TEST_F(ListTest, ASelectionInsideAModalDialogDoesNotEndItsRun) {
    const char* texts[] = {"Degree", "Radian", nullptr};
    auto* modal = new GuiWindow(GuiRect(10, 10, 149, 149), GuiBorder::kThin);
    auto* box = new GuiListBox(GuiRect(20, 30, 99, 80), kListId, GuiBorder::kThin);
    box->SetItems(texts);
    box->FitOpenHeight(false);
    modal->Add(box, false);
    auto* ok = new GuiTextButton(GuiRect(100, 120, 139, 135), "OK", GuiButtonId::kOk,
                                 GuiButtonStyle::kEnabled);
    modal->Add(ok, false);
    script.Then([box] { GuiSetFocus(box); }).Key(kKeyDown);
    script.Then([ok] {
        for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
            GuiMessage m;
            m.type = type;
            m.SetWord0(GuiPackPoint(int16_t(CentreX(ok)), int16_t(CentreY(ok))));
            GuiGetMessageQueue()->Push(m);
        }
    });
    EXPECT_EQ(script.RunModal(*modal), GuiButtonId::kOk);
    EXPECT_TRUE(script.UsedUp());
    GuiRunModalLoop(queue.get());
}

// ESC in a dialog whose list box has the focus: the box's drop button (which
// carries the Close id) is no cancel button, so a closed box lets ESC close
// the dialog; an open box folds first and the next ESC closes the dialog.
TEST_F(ListTest, EscFoldsAnOpenBoxFirstAndClosesTheDialogAroundAClosedOne) {
    const char* texts[] = {"Degree", "Radian", nullptr};
    for (const bool openFirst : {false, true}) {
        auto* modal = new GuiDecoratedWindow(GuiRect(10, 10, 149, 149), "Choose", nullptr,
                                             GuiBorder::kThin);
        auto* box = new GuiListBox(GuiRect(20, 30, 99, 80), kListId, GuiBorder::kThin);
        box->SetItems(texts);
        box->FitOpenHeight(false);
        modal->Add(box, false);
        script.Then([box] { GuiSetFocus(box); });
        if (openFirst) {
            script.Then([box] {
                const GuiObject* drop = box->DropButton();
                for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                    GuiMessage m;
                    m.type = type;
                    m.SetWord0(GuiPackPoint(int16_t(CentreX(drop)), int16_t(CentreY(drop))));
                    GuiGetMessageQueue()->Push(m);
                }
            });
            script.Then([box] { ASSERT_TRUE(box->IsOpen()); });
            script.Key(GuiDialogKeys::kEscCode).Ticks(2);
            script.Then([box] { EXPECT_FALSE(box->IsOpen()); });
        }
        // A press of the drop button would open the box and not end the run.
        script.Key(GuiDialogKeys::kEscCode).Ticks(2);
        EXPECT_EQ(script.RunModal(*modal), GuiButtonId::kClose) << openFirst;
        EXPECT_TRUE(script.UsedUp()) << openFirst;
        GuiRunModalLoop(queue.get());
    }
}

TEST_F(ListTest, OpenAndClosedListBoxesLookAsTheGoldens) {
    const char* texts[] = {"Degree", "Radian", "Grad", nullptr};
    GuiListBox* box = MakeListBox(texts);
    box->SelectByIndex(1);
    script.Run(*pm);
    EXPECT_STREQ(box->Header()->Text(), "Radian");
    // Every item fits the open box: no bar.
    EXPECT_EQ(box->VerticalBar(), nullptr);
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "list_box_closed"));
    GuiBitmapButton* drop = box->DropButton();
    script.Tap(CentreX(drop), CentreY(drop));
    script.Run(*pm);
    ASSERT_TRUE(box->IsOpen());
    EXPECT_EQ(box->VerticalBar(), nullptr);
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "list_box_open"));
}

}  // namespace
}  // namespace tl
