// The math editor under a fake owner window on the headless host:
// the pen: tapping, dragging a selection and scrolling while dragging.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "gui/gui_caret.h"
#include "gui/gui_container.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_services.h"
#include "mathdisplay/mth_text_box.h"
#include "mth_fixture.h"

namespace tl {
namespace {

using test::MthEditorTest;
using test::Owner;
using test::TestStructBox;
using test::Text;
using test::TextRun;

GuiEvent Pen(uint32_t type, int x, int y) {
    GuiEvent event;
    event.type = type;
    event.point = GuiPoint{int16_t(x), int16_t(y)}.Packed();
    return event;
}

TEST_F(MthEditorTest, PenTapPlacesAndDragSelects) {
    MthEditor* e = Focused("abcdef", 0);
    const int y = e->Root()->Bounds().top + 3;
    e->OnPenDown(Pen(GuiEventType::kPenDown, test::kCharW * 1 + 2, y));
    const int start = e->Cursor().Offset();
    EXPECT_GT(start, 0);
    EXPECT_FALSE(e->SelectionShown());
    e->OnPenMove(Pen(GuiEventType::kPenMove, test::kCharW * 4 + 2, y));
    e->OnPenUp(Pen(GuiEventType::kPenUp, test::kCharW * 4 + 2, y));
    ASSERT_TRUE(e->SelectionShown());
    EXPECT_EQ(e->Selection().From(), start);
    EXPECT_GT(e->Selection().To(), start + 2);
    EXPECT_FALSE(e->Pen().HoldsPen());
    // The next event makes the selection tool current.
    GuiToolRef tool;
    e->GetTool(tool);
    EXPECT_EQ(tool->Kind(), MthSelectTool::kKind);
}

TEST_F(MthEditorTest, CursorFromPointTellsTheWindowUnderTheApplication) {
    MthEditor* e = Focused("abcdef", 0);
    e->Pen().SetCursorFromPoint(
        GuiPoint{int16_t(test::kCharW * 3 + 2), int16_t(e->Root()->Bounds().top + 3)});
    EXPECT_GT(e->Cursor().Offset(), 0);
    EXPECT_TRUE(e->CaretShown());
    const GuiTimer* timer = GuiGetMessageQueue()->Timers();
    while (timer != nullptr && !(timer->owner == owner && timer->id == 1011)) timer = timer->next;
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->ticksLeft, 9);
    EXPECT_EQ(timer->period, 4);
}

TEST_F(MthEditorTest, DragPastTheOwnersLeftEdgeScrolls) {
    auto* narrow = Make<Owner>(pm, GuiRect(20, 0, 79, 239), uint16_t(0));
    auto* e =
        Make<MthEditor>(narrow, GuiRect(-40, 20, 149, 59), false, uint16_t(9), false, 0, -1, -1);
    GuiMessage focus;
    focus.type = GuiMsg::kGainFocus;
    focus.target = e;
    e->Message(focus);
    ASSERT_TRUE(e->SetText(MbString("abcdefghijklmnopqrstuvwxyz"), false));
    const int y = 3;
    // Down inside the owner's visible part, then out past its left edge.
    e->OnPenDown(Pen(GuiEventType::kPenDown, 80 - e->Client().left, y));
    ASSERT_TRUE(e->Pen().HoldsPen());
    GuiGetMessageQueue()->PurgeTarget(narrow);
    e->OnPenMove(Pen(GuiEventType::kPenMove, 10 - e->Client().left, y));
    const GuiTimer* timer = GuiGetMessageQueue()->Timers();
    while (timer != nullptr && !(timer->owner == e && timer->id == MthEditor::kScrollTimer))
        timer = timer->next;
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->ticksLeft, 9);
    EXPECT_EQ(timer->period, 9);
    auto queuedFor = [&] {
        std::vector<uint16_t> out;
        for (const GuiMessage* m = GuiGetMessageQueue()->Head(); m; m = m->link)
            if (m->target == narrow) out.push_back(m->type);
        return out;
    };
    EXPECT_EQ(queuedFor(), (std::vector<uint16_t>{MthEditorMsg::kScrollLeft}));
    EXPECT_TRUE(e->Flags1() & MthEditorFlag1::kScrollLeft);

    // A tick moves the selection toward the hidden part.
    GuiMessage tick;
    tick.type = GuiMsg::kTimer;
    tick.data = MthEditor::kScrollTimer;
    tick.target = e;
    EXPECT_EQ(e->Message(tick), 1);
    EXPECT_TRUE(e->SelectionShown());
    // 40 pixels left of the owner's edge, left of where the pen went down.
    EXPECT_LT(e->Anchor().Offset(), e->Cursor().Offset());

    e->OnPenMove(Pen(GuiEventType::kPenMove, 50 - e->Client().left, y));
    const std::vector<uint16_t> after = queuedFor();
    EXPECT_NE(std::find(after.begin(), after.end(), MthEditorMsg::kScrollStopped), after.end());
    EXPECT_FALSE(e->Flags1() & (MthEditorFlag1::kScrollLeft | MthEditorFlag1::kScrollRight));
    timer = GuiGetMessageQueue()->Timers();
    while (timer != nullptr && !(timer->owner == e && timer->id == MthEditor::kScrollTimer))
        timer = timer->next;
    EXPECT_EQ(timer, nullptr);
    e->OnPenUp(Pen(GuiEventType::kPenUp, 50 - e->Client().left, y));
}

}  // namespace
}  // namespace tl
