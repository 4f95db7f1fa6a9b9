// The math editor's clipboard and drag and drop: two editors under one fake
// owner window, the clipboard held by the presentation manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/os_clip_data.h"
#include "editor_fixture.h"
#include "gui/gui_presentation_manager.h"
#include "mathdisplay/mth_big_op_box.h"
#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_unary_box.h"
#include "mathdisplay/os_clip_expr.h"

namespace tl {
namespace {

using test::Text;
using test::TextRun;

class MthEditorClipTest : public test::MthEditorTest {
protected:
    uint16_t Send(MthEditor* e, uint16_t type, GuiPoint screen = {}) {
        GuiMessage m;
        m.type = type;
        m.target = e;
        m.SetWord0(screen.Packed());
        return e->Message(m);
    }
    // The screen point of an editor point.
    static GuiPoint Screen(const MthEditor* e, GuiPoint p) {
        return GuiPoint{GuiClamp16(p.x + e->Client().left), GuiClamp16(p.y + e->Client().top)};
    }
    static GuiPoint Middle(const GuiRect& r) {
        return GuiPoint{GuiClamp16((r.left + r.right) / 2), GuiClamp16((r.top + r.bottom) / 2)};
    }
    // An editor that never had the focus: it holds the drop tool.
    MthEditor* Unfocused(const char* text) {
        MthEditor* e = NewEditor();
        e->SetText(MbString(text), false);
        return e;
    }
    OsClipData* Clip() { return pm->GetClipboard(); }
};

TEST_F(MthEditorClipTest, CutThenPasteInAnotherEditorGivesTheSameTree) {
    MthEditor* a = Focused("", 0);
    a->SetExpression(
        MthJoinRow(TextRun("1+"), RefHandle(new MthFractionBox(TextRun("a"), TextRun("b")))),
        false);
    const std::string original = Text(*a);
    a->Caret().SelectAll();
    Send(a, GuiMsg::kCut);
    EXPECT_EQ(Text(*a), "");
    ASSERT_NE(Clip(), nullptr);
    EXPECT_TRUE(Clip()->IsKind(OsClipKind::kExpr));

    MthEditor* b = Focused("", 0);
    EXPECT_EQ(Send(b, GuiMsg::kPaste), 1);
    EXPECT_EQ(Text(*b), original);
    // The clip object keeps its own tree: a second paste gives it again.
    EXPECT_EQ(Send(b, 16584), 1);
    EXPECT_EQ(Text(*b), original + original);
    // Copy leaves the content; cut needs a selection.
    b->Caret().SelectAll();
    Send(b, GuiMsg::kCopy);
    EXPECT_EQ(Text(*b), original + original);
    MthEditor* c = Focused("xy", 1);
    Send(c, GuiMsg::kCut);
    EXPECT_EQ(Text(*c), "xy");
    // The keypad's clear key empties the line.
    Send(c, GuiMsg::kKeypadCommand);
    EXPECT_EQ(Text(*c), "");
}

TEST_F(MthEditorClipTest, ATextClipPastesAsARunInTheFontAtTheCursor) {
    // A text row (wrap mode) keeps its fonts.
    MthEditor* e = Focused("xy", 0, 1);
    e->Caret().SelectAll();
    e->Fonts().ToggleSecondFont();
    e->Caret().SetCursor(MthCursorPos(e->GetContent(), 1));
    pm->SetClipboard(std::make_unique<OsClipText>("hi"), false);
    EXPECT_EQ(Send(e, GuiMsg::kPaste), 1);
    EXPECT_EQ(std::string(e->Root()->GetLinearTextPlain().Text()).find("xhiy") != std::string::npos,
              true);
    const GuiFont* font = nullptr;
    ASSERT_TRUE(e->Root()->FontAtPosition(e->Cursor(), font));
    EXPECT_EQ(font, GuiGetFont(kMthAltFontId));
    // Nothing on the clipboard: the message goes on to the default handling.
    pm->SetClipboard(nullptr, false);
    const std::string before = Text(*e);
    Send(e, GuiMsg::kPaste);
    EXPECT_EQ(Text(*e), before);
}

TEST_F(MthEditorClipTest, ARefusedPasteLeavesTheEditorAndTheClipboardAsTheyWere) {
    MthEditor* e = NewEditor(15360, 5);
    GuiMessage focus;
    focus.type = GuiMsg::kGainFocus;
    e->Message(focus);
    e->SetText(MbString("abc"), false);
    e->Caret().SetCursor(MthCursorPos(e->GetContent(), 3));
    ASSERT_FALSE(e->History().Snapshot().IsValid());
    pm->SetClipboard(std::make_unique<OsClipExpr>(TextRun("xyz")), false);
    OsClipData* clip = Clip();
    EXPECT_FALSE(e->Clipboard().Paste());
    EXPECT_EQ(Text(*e), "abc");
    // The undo state is as it was too.
    EXPECT_FALSE(e->History().Snapshot().IsValid());
    EXPECT_EQ(Clip(), clip);
    MbString held;
    clip->GetText(held);
    EXPECT_EQ(std::string(held.Text()), "xyz");
    // A tree that fails the check is refused before anything changes.
    pm->SetClipboard(std::make_unique<OsClipExpr>(
                         RefHandle(new test::TestStructBox({TextRun("q")}, MthKind::kBase))),
                     false);
    EXPECT_FALSE(e->Clipboard().Paste());
    EXPECT_EQ(Text(*e), "abc");
    EXPECT_FALSE(e->History().Snapshot().IsValid());
    // Within the limits it goes in.
    pm->SetClipboard(std::make_unique<OsClipExpr>(TextRun("de")), false);
    EXPECT_TRUE(e->Clipboard().Paste());
    EXPECT_EQ(Text(*e), "abcde");
}

TEST_F(MthEditorClipTest, DraggingTheSelectionDropsACopyInAnotherEditor) {
    MthEditor* a = Focused("abc", 1);
    a->Caret().SetAnchor(MthCursorPos(a->GetContent(), 3));
    ASSERT_TRUE(a->SelectionShown());
    Send(a, GuiMsg::kPenDown, Screen(a, Middle(a->Selection().GetRect())));
    EXPECT_FALSE(a->CaretShown());

    MthEditor* b = Unfocused("xy");
    const GuiPoint end = Screen(b, GuiPoint{GuiClamp16(b->Root()->Bounds().right + 2),
                                            GuiClamp16(b->Root()->Bounds().top + 2)});
    Send(b, GuiMsg::kPointerEnter, end);
    EXPECT_TRUE(b->Pen().HoldsPen());
    Send(b, GuiMsg::kPenUp, end);
    EXPECT_EQ(Text(*b), "xybc");
    EXPECT_EQ(Text(*a), "abc");
    b->History().Undo();
    EXPECT_EQ(Text(*b), "xy");
}

TEST_F(MthEditorClipTest, DraggingInsideOneEditorCopiesOrPlacesTheCursor) {
    MthEditor* a = Focused("abc", 0);
    a->Caret().SetAnchor(MthCursorPos(a->GetContent(), 2));
    const GuiPoint inside = Screen(a, Middle(a->Selection().GetRect()));
    Send(a, GuiMsg::kPenDown, inside);
    // Released inside the selection: no drop, the cursor goes under the pen.
    Send(a, GuiMsg::kPenUp, inside);
    EXPECT_EQ(Text(*a), "abc");
    EXPECT_FALSE(a->SelectionShown());
    EXPECT_TRUE(a->CaretShown());

    a->Caret().SetCursor(MthCursorPos(a->GetContent(), 0));
    a->Caret().SetAnchor(MthCursorPos(a->GetContent(), 2));
    Send(a, GuiMsg::kPenDown, Screen(a, Middle(a->Selection().GetRect())));
    const GuiPoint end = Screen(a, GuiPoint{GuiClamp16(a->Root()->Bounds().right + 2),
                                            GuiClamp16(a->Root()->Bounds().top + 2)});
    Send(a, GuiMsg::kPenMove, end);
    Send(a, GuiMsg::kPenUp, end);
    EXPECT_EQ(Text(*a), "abcab");
}

TEST_F(MthEditorClipTest, ADropThatCannotGoInChangesNothing) {
    // A sum whose operand holds a matrix, dragged onto a cell of a matrix.
    MthEditor* a = Focused("", 0);
    a->SetExpression(
        RefHandle(new MthFourArgBox(RefHandle(new MthBracketBox(RefHandle(new MthGridBox(1, 2)))),
                                    TextRun("k"), TextRun("1"), TextRun("n"))),
        false);
    a->Caret().SelectAll();
    Send(a, GuiMsg::kPenDown, Screen(a, Middle(a->Selection().GetRect())));

    MthEditor* b = Unfocused("");
    b->SetExpression(RefHandle(new MthBracketBox(RefHandle(new MthGridBox(2, 2)))), false);
    const std::string before = Text(*b);
    MthGridBox* grid = b->Root()->AsGrid();
    ASSERT_NE(grid, nullptr);
    const GuiPoint cell = Screen(b, Middle(grid->CellAt(0, 0)->Bounds()));
    Send(b, GuiMsg::kPointerEnter, cell);
    Send(b, GuiMsg::kPenUp, cell);
    EXPECT_EQ(Text(*b), before);
    EXPECT_FALSE(b->History().Snapshot().IsValid());
}

TEST_F(MthEditorClipTest, ClipObjectsAsTreesForMathAndForPlainTextRows) {
    MthEditor* e = Focused("", 0, 1);
    RefHandle out;
    EXPECT_FALSE(e->ConvertClipboard(nullptr, out));
    const OsClipExpr fraction(RefHandle(new MthFractionBox(TextRun("a"), TextRun("b"))));
    ASSERT_TRUE(e->ConvertClipboard(&fraction, out));
    EXPECT_EQ(MthBoxOf(out)->Kind(), MthKind::kFraction);
    // A plain text row takes only rows and runs as trees, else the text.
    ASSERT_TRUE(e->Clipboard().ConvertClipboardPlain(&fraction, out));
    EXPECT_EQ(MthBoxOf(out)->Kind(), MthKind::kText);
    MbString linear;
    fraction.GetText(linear);
    EXPECT_EQ(std::string(MthBoxOf(out)->GetLinearTextPlain().Text()), linear.Text());
    const OsClipExpr lines(MthJoinRow(TextRun("x\r"), TextRun("y")));
    ASSERT_TRUE(e->Clipboard().ConvertClipboardPlain(&lines, out));
    // The text-flow reset turns the line break into a blank.
    EXPECT_EQ(std::string(MthBoxOf(out)->GetLinearTextPlain().Text()), "x y");
    // An entry line (wrap mode, style bit 8) refuses content with line breaks.
    e->SetStyle(uint16_t(e->GetStyle() | 256));
    const OsClipExpr endsInBreak(TextRun("x\r"));
    ASSERT_TRUE(endsInBreak.IsKind(OsClipKind::kExprWithLineBreak));
    EXPECT_FALSE(e->ConvertClipboard(&endsInBreak, out));
    const OsClipText text("p\rq");
    EXPECT_FALSE(e->ConvertClipboard(&text, out));
    const OsClipText plain("pq");
    ASSERT_TRUE(e->ConvertClipboard(&plain, out));
    EXPECT_EQ(std::string(MthBoxOf(out)->GetLinearTextPlain().Text()), "pq");
}

TEST_F(MthEditorClipTest, ADragLeavingAnEditorHandsThePenOn) {
    MthEditor* e = Focused("abc", 1);
    Send(e, GuiMsg::kPenDown, Screen(e, GuiPoint{2, 2}));
    owner->direct.clear();
    while (GuiGetMessageQueue()->Head() != nullptr) {
        GuiMessage m;
        GuiGetMessageQueue()->Pop(m);
    }
    Send(e, GuiMsg::kPointerLeave, Screen(e, GuiPoint{300, 2}));
    EXPECT_EQ(Queued(), (std::vector<uint16_t>{MthEditorMsg::kPenPassedOn}));
    // An unfocused editor that was offered nothing lets the drag pass.
    MthEditor* other = Unfocused("q");
    GuiSetPointerOwner(nullptr);
    Send(other, GuiMsg::kPointerEnter, Screen(other, GuiPoint{2, 2}));
    EXPECT_FALSE(other->Pen().HoldsPen());
}

}  // namespace
}  // namespace tl
