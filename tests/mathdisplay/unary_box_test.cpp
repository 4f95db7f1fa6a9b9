// One-child boxes: margins and the least content size, the power's raise,
// the decorations in pixels, cursor movement, selection and editing.
#include <gtest/gtest.h>

#include "mathdisplay/mth_cursor_pos.h"
#include "mathdisplay/mth_row_box.h"
#include "mth_box_builders.h"
#include "support/pbm_golden.h"

namespace tl::test {
namespace {

using MthUnary = MthBoxFixture;

TEST_F(MthUnary, MarginsFrameTheChild) {
    // "ab" is 12 x 9; each box is its margins wider and higher, plus the two
    // free columns, and its child starts one column in plus the left margin.
    struct Case {
        RefHandle box;
        int left, right, top, bottom;
    };
    const Case cases[] = {
        {Make<MthSqrtBox>(TextRun("ab")), 7, 4, 3, 2},
        {Make<MthParenBox>(TextRun("ab")), 4, 4, 0, 0},
        {Make<MthAbsBox>(TextRun("ab")), 2, 2, 1, 1},
        {Make<MthBracketBox>(TextRun("ab")), 5, 5, 1, 1},
        {Make<MthBraceBox>(TextRun("ab")), 6, 6, 0, 0},
    };
    for (const Case& c : cases) {
        MthBox* box = Place(c.box, GuiPoint{10, 20});
        const MthBox* child = MthBoxOf(static_cast<MthUnaryBox*>(box)->Child());
        EXPECT_EQ(W(box), 12 + c.left + c.right + 2) << box->Kind();
        EXPECT_EQ(H(box), 9 + c.top + c.bottom) << box->Kind();
        EXPECT_EQ(child->Bounds().left, 10 + 1 + c.left) << box->Kind();
        EXPECT_EQ(child->Bounds().top, 20 + c.top) << box->Kind();
        EXPECT_EQ(box->Descent(), 1 + c.bottom) << box->Kind();
        EXPECT_EQ(box->Length(), 1);
    }
}

TEST_F(MthUnary, AnEmptyChildMeasuresAsTheLetterD) {
    // A compact empty run has no size of its own (height 1).
    const RefHandle sqrtHeld = Make<MthSqrtBox>(TextRun("", MthTextMode::kCompact));
    MthBox* sqrt = Place(sqrtHeld);
    EXPECT_EQ(H(sqrt), kCharH + 1 + 3 + 2);
    EXPECT_EQ(W(sqrt), 7 + 4 + 2);
}

TEST_F(MthUnary, PowerWithoutABaseRaisesNothingAndShowsTheMark) {
    const RefHandle alone = Make<MthPowerBox>(TextRun("2"));
    auto* power = static_cast<MthPowerBox*>(Place(alone));
    EXPECT_EQ(power->Raise(), 0);
    EXPECT_EQ(power->Descent(), 1);
    EXPECT_EQ(W(power), 6 + 6 + 2);
    EXPECT_EQ(H(power), 9 + 3 + 1);

    const RefHandle after = Make<MthPowerBox>(TextRun("2"));
    const RefHandle row = MthJoinRow(TextRun("x"), after);
    Place(row);
    auto* raised = static_cast<MthPowerBox*>(MthBoxOf(after));
    EXPECT_EQ(raised->Raise(), 8);  // the ascent of x
    EXPECT_EQ(raised->Descent(), 0);
    EXPECT_EQ(W(power) - W(raised), 6);
    // The exponent ends 6 pixels below the top of x.
    const MthBox* x = MthAsRow(MthBoxOf(row))->ChildAt(0);
    EXPECT_EQ(MthBoxOf(raised->Child())->Bounds().bottom, x->Bounds().top + 6);

    // The mark of the missing base is a placeholder frame left of the exponent.
    RecordingMathView view(40, 20);
    power->Draw(view, 0);
    EXPECT_EQ(view.Pixel(1, 8), 1);
    EXPECT_EQ(view.Pixel(1, 5), 0);
    raised->Draw(view, 0);
    EXPECT_EQ(view.texts.size(), 2u);
}

TEST_F(MthUnary, PowersAfterOneBaseAllUseItsAscent) {
    const RefHandle p1 = Make<MthPowerBox>(TextRun("2"));
    const RefHandle p2 = Make<MthPowerBox>(TextRun("3"));
    Place(MthJoinRow({TextRun("x"), p1, p2}));
    EXPECT_EQ(static_cast<MthPowerBox*>(MthBoxOf(p1))->Raise(), 8);
    EXPECT_EQ(static_cast<MthPowerBox*>(MthBoxOf(p2))->Raise(), 8);
    // A clone starts without a raise; laid out alone, a power has none.
    const RefHandle clone(MthBoxOf(p2)->Clone());
    EXPECT_EQ(static_cast<MthPowerBox*>(MthBoxOf(clone))->Raise(), 0);
    Place(p1);
    EXPECT_EQ(static_cast<MthPowerBox*>(MthBoxOf(p1))->Raise(), 0);
}

TEST_F(MthUnary, CursorStepsOverEntersAndLeaves) {
    const RefHandle inner = TextRun("ab");
    const RefHandle paren = Make<MthParenBox>(inner);
    MthBox* box = MthBoxOf(paren);
    MthCursorPos pos(paren, 0);
    EXPECT_EQ(box->MoveCursor(pos, MthDir::kRight, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(paren, 1));
    EXPECT_EQ(box->MoveCursor(pos, MthDir::kRight, false), MthMove::kAtEdge);
    EXPECT_EQ(box->MoveCursor(pos, MthDir::kLeft, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(inner, 2));
    pos = MthCursorPos(paren, 0);
    EXPECT_EQ(box->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(inner, 0));
    // At the child's edge the cursor leaves sideways; up and down go to the parent.
    EXPECT_EQ(box->MoveCursor(pos, MthDir::kUp, false), MthMove::kAtEdge);
    EXPECT_EQ(box->MoveCursor(pos, MthDir::kLeft, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(paren, 0));
    pos = MthCursorPos(inner, 2);
    EXPECT_EQ(box->MoveCursor(pos, MthDir::kRight, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(paren, 1));
}

TEST_F(MthUnary, PointsMapToTheBoxEdgesOrTheChild) {
    const RefHandle inner = TextRun("ab");
    const RefHandle paren = Make<MthParenBox>(inner);
    MthBox* box = Place(paren);  // bounds 0..22, child at 5..17
    EXPECT_EQ(box->PositionAt(GuiPoint{2, 4}), MthCursorPos(paren, 0));
    EXPECT_EQ(box->PositionAt(GuiPoint{20, 4}), MthCursorPos(paren, 1));
    EXPECT_EQ(box->PositionAt(GuiPoint{12, 4}), MthCursorPos(inner, 1));
}

TEST_F(MthUnary, SelectionFromOutsideTakesTheWholeBox) {
    const RefHandle inner = TextRun("cd");
    const RefHandle row = MthJoinRow(TextRun("ab"), Make<MthParenBox>(inner));
    MthBox* r = MthBoxOf(row);
    MthRange out;
    EXPECT_EQ(r->SpanRange(MthCursorPos(row, 1), MthCursorPos(inner, 1), out), MthSpan::kBoth);
    EXPECT_EQ(out, MthRange(row, 1, 3));
    EXPECT_EQ(r->SpanRange(MthCursorPos(inner, 2), MthCursorPos(row, 0), out), MthSpan::kBoth);
    EXPECT_EQ(out, MthRange(row, 0, 3));
    // Both ends inside stay inside.
    EXPECT_EQ(r->SpanRange(MthCursorPos(inner, 0), MthCursorPos(inner, 2), out), MthSpan::kBoth);
    EXPECT_EQ(out, MthRange(inner, 0, 2));
}

TEST_F(MthUnary, DeletingTheWholeBoxLeavesAnEmptyRunWithTheCursor) {
    const RefHandle sqrt = Make<MthSqrtBox>(TextRun("2"));
    MthCursorPos cursor;
    const RefHandle result = MthBoxOf(sqrt)->DeleteRange(MthRange(sqrt, 0, 1), cursor);
    ASSERT_EQ(MthBoxOf(result)->Kind(), MthKind::kText);
    EXPECT_EQ(MthBoxOf(result)->Length(), 0);
    EXPECT_EQ(cursor, MthCursorPos(result, 0));
    // Deleting inside leaves the box in place.
    const RefHandle inner = TextRun("123");
    const RefHandle abs = Make<MthAbsBox>(inner);
    EXPECT_EQ(MthBoxOf(MthBoxOf(abs)->DeleteRange(MthRange(inner, 0, 2), cursor)), MthBoxOf(abs));
    EXPECT_EQ(TextOf(abs), " abs(3)");
    EXPECT_EQ(cursor, MthCursorPos(inner, 0));
}

TEST_F(MthUnary, InsertingBesideTheBoxMakesARow) {
    const RefHandle paren = Make<MthParenBox>(TextRun("x"));
    MthCursorPos cursor(paren, 0);
    const RefHandle before = MthBoxOf(paren)->InsertText(cursor, MbString("ab"));
    EXPECT_EQ(TextOf(before), "ab(x)");
    EXPECT_EQ(cursor, MthCursorPos(before, 2));
    const RefHandle paren2 = Make<MthParenBox>(TextRun("x"));
    cursor = MthCursorPos(paren2, 1);
    const RefHandle after = MthBoxOf(paren2)->InsertText(cursor, MbString("ab"));
    EXPECT_EQ(TextOf(after), "(x)ab");
    EXPECT_EQ(cursor, MthCursorPos(after, 3));
    // A one-child box is never dissolved.
    int status = -1;
    MthCursorPos moved;
    const RefHandle inner = TextRun("");
    const RefHandle sqrt = Make<MthSqrtBox>(inner);
    EXPECT_EQ(MthBoxOf(MthBoxOf(sqrt)->RemoveEmptyAt(MthCursorPos(inner, 0), 2, moved, status)),
              MthBoxOf(sqrt));
    EXPECT_EQ(status, 1);
}

// A short and a tall brace: no tip pixel at 12 pixels or less.
TEST_F(MthUnary, BracesAreShortOrTall) {
    RecordingMathView view(40, 30);
    MthDrawBrace(view, GuiRect(1, 1, 7, 12), true);     // 12 high
    MthDrawBrace(view, GuiRect(20, 1, 26, 13), false);  // 13 high
    EXPECT_EQ(view.Pixel(1, 6), 0);
    EXPECT_EQ(view.Pixel(2, 6), 1);
    EXPECT_EQ(view.Pixel(26, 7), 1);
    EXPECT_TRUE(MatchesGolden(view.Raster(), "mth_braces"));
}

// Every decoration once: square root, parentheses, absolute value, brackets,
// braces and a power without a base, over empty and filled children.
TEST_F(MthUnary, DecorationsDraw) {
    const RefHandle row = MthJoinRow({
        Make<MthPowerBox>(TextRun("c")),
        Make<MthSqrtBox>(TextRun("ab")),
        Make<MthParenBox>(TextRun("")),
        Make<MthAbsBox>(TextRun("a")),
        Make<MthBracketBox>(TextRun("a")),
        Make<MthBraceBox>(Make<MthFractionBox>(TextRun("a"), TextRun("b"))),
    });
    MthBox* box = Place(row, GuiPoint{1, 1});
    RecordingMathView view(W(box) + 2, H(box) + 2);
    box->Draw(view, 0);
    EXPECT_TRUE(MatchesGolden(view.Raster(), "mth_one_child_boxes"));
}

}  // namespace
}  // namespace tl::test
