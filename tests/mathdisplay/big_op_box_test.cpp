// Sum, product, integral and limit: stored order, cursor moves between the
// fields, where big operators land when inserted, layout and drawing.
#include <gtest/gtest.h>

#include "base/data_in_stream.h"
#include "mathdisplay/mth_big_op_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_stored.h"
#include "mth_box_builders.h"
#include "support/pbm_golden.h"
#include "support/stream_test_support.h"

namespace tl::test {
namespace {

using MthBigOp = MthBoxFixture;

std::string Linear(const RefHandle& box) {
    return MthBoxOf(box)->GetLinearText(nullptr).Text();
}

// operand, variable, lower, upper
RefHandle Sum(const char* op, const char* var, const char* lo, const char* up) {
    return RefHandle(new MthFourArgBox(TextRun(op), TextRun(var), TextRun(lo), TextRun(up)));
}

MthFourArgBox* AsSum(const RefHandle& h) {
    return static_cast<MthFourArgBox*>(MthBoxOf(h));
}

TEST_F(MthBigOp, StoredOrderAndTexts) {
    const RefHandle sum = Sum("k", "k", "1", "n");
    const auto bytes = WriteTwoPass([&](DataOutStream& out) { MthBoxOf(sum)->Write(out); }).bytes;
    // Kind 9, then operand, lower, upper, variable as runs of one character.
    ASSERT_EQ(bytes.size(), 1u + 4 * 8);
    EXPECT_EQ(bytes[0], MthKind::kSum);
    std::string order;
    for (std::size_t i = 1; i + 7 < bytes.size(); ++i)
        if (bytes[i] == 2 && bytes[i + 6] == 1) order += static_cast<char>(bytes[i + 7]);
    EXPECT_EQ(order, "k1nk");
    DataInStream in;
    ReaderOver(in, bytes);
    const RefHandle back = MthReadBox(in);
    ASSERT_TRUE(back.IsSet());
    EXPECT_EQ(Linear(back), "\xEE\x51(k,k,1,n)");
    EXPECT_EQ(TextOf(AsSum(back)->ChildAt(MthFourArgBox::kLower)), "1");
    EXPECT_EQ(TextOf(AsSum(back)->ChildAt(MthFourArgBox::kVariable)), "k");

    struct Case {
        RefHandle box;
        const char* text;
    };
    const Case cases[] = {
        {RefHandle(new MthProductBox(TextRun("k"), TextRun("k"), TextRun("1"), TextRun("n"))),
         "\xEE\x52(k,k,1,n)"},
        {RefHandle(new MthIntegralBox(TextRun("x"), TextRun(""), TextRun(""), TextRun("x"))),
         "\xEE\x53(x,x)"},
        {RefHandle(new MthIntegralBox(TextRun("x"), TextRun(""), TextRun(""), TextRun(""))),
         "\xEE\x53(x)"},
        {RefHandle(new MthIntegralBox(TextRun("x"), TextRun("0"), TextRun("1"), TextRun("x"))),
         "\xEE\x53(x,x,0,1)"},
        {RefHandle(new MthLimitBox(TextRun("f"), TextRun("x"), TextRun("0+"))), " lim(f,x,0,+1)"},
        {RefHandle(new MthLimitBox(TextRun("f"), TextRun("x"), TextRun("0-"))), " lim(f,x,0,-1)"},
        {RefHandle(new MthLimitBox(TextRun("f"), TextRun("x"), TextRun("0"))), " lim(f,x,0)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Linear(c.box), c.text);
        // Each reads back as it was written.
        const auto stored =
            WriteTwoPass([&](DataOutStream& out) { MthBoxOf(c.box)->Write(out); }).bytes;
        DataInStream again;
        ReaderOver(again, stored);
        const RefHandle read = MthReadBox(again);
        ASSERT_TRUE(read.IsSet()) << c.text;
        EXPECT_EQ(Linear(read), c.text);
    }
}

TEST_F(MthBigOp, SumCursorMovesBetweenFields) {
    const RefHandle sum = Sum("a", "k", "1", "n");
    MthFourArgBox* s = AsSum(sum);
    Place(sum);
    MthBox* variable = s->ChildBox(MthFourArgBox::kVariable);
    MthBox* lower = s->ChildBox(MthFourArgBox::kLower);
    MthCursorPos pos(s, 0);
    ASSERT_EQ(s->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(variable, 0));
    pos = MthCursorPos(variable, 1);
    ASSERT_EQ(s->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(lower, 0));
    pos = MthCursorPos(lower, 1);
    ASSERT_EQ(s->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos.Box(), s->ChildBox(MthFourArgBox::kOperand));
    pos = MthCursorPos(s->ChildBox(MthFourArgBox::kOperand), 1);
    ASSERT_EQ(s->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(s, 1));
    // From the right into the operand's end; up from the lower bound to the upper.
    ASSERT_EQ(s->MoveCursor(pos, MthDir::kLeft, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(s->ChildBox(MthFourArgBox::kOperand), 1));
    pos = MthCursorPos(lower, 0);
    ASSERT_EQ(s->MoveCursor(pos, MthDir::kUp, true), MthMove::kMoved);
    EXPECT_EQ(pos.Box(), s->ChildBox(MthFourArgBox::kUpper));
}

TEST_F(MthBigOp, BigOperatorsNeverGoIntoBoundsOrVariables) {
    // A sum in the lower bound of a sum lands at the start of the operand.
    const RefHandle outer = Sum("a", "k", "1", "n");
    MthCursorPos cursor(AsSum(outer)->ChildBox(MthFourArgBox::kLower), 1);
    RefHandle result = MthBoxOf(outer)->InsertBox(cursor, Sum("", "", "", ""));
    EXPECT_EQ(Linear(result), "\xEE\x51(\xEE\x51(,,,)a,k,1,n)");
    // A sum in the variable of a limit lands at the start of the expression.
    const RefHandle limit(new MthLimitBox(TextRun("f"), TextRun("x"), TextRun("0")));
    MthCursorPos inVariable(
        static_cast<MthLimitBox*>(MthBoxOf(limit))->ChildBox(MthLimitBox::kVariable), 0);
    result = MthBoxOf(limit)->InsertBox(inVariable, Sum("", "", "", ""));
    EXPECT_EQ(Linear(result), " lim(\xEE\x51(,,,)f,x,0)");
    // Text goes where the cursor is.
    const RefHandle plain = Sum("a", "k", "1", "n");
    MthCursorPos inLower(AsSum(plain)->ChildBox(MthFourArgBox::kLower), 1);
    EXPECT_EQ(Linear(MthBoxOf(plain)->InsertText(inLower, MbString("0"))), "\xEE\x51(a,k,10,n)");
}

TEST_F(MthBigOp, TallOperandMovesTheSignDown) {
    // Short operand: it moves down onto the sign's bottom edge.
    const RefHandle low = Sum("a", "k", "1", "n");
    Place(low);
    MthFourArgBox* s = AsSum(low);
    const int hu = H(s->ChildBox(MthFourArgBox::kUpper));
    const MthBox* shown = s->Operand();
    EXPECT_EQ(shown->Bounds().bottom - shown->Descent(), hu + 12);
    EXPECT_EQ(s->SignOrigin().y, hu);
    // Tall operand: the sign and the bounds move down by the difference.
    const RefHandle tall(new MthFourArgBox(
        Make<MthFractionBox>(Make<MthFractionBox>(TextRun("a"), TextRun("b")), TextRun("c")),
        TextRun("k"), TextRun("1"), TextRun("n")));
    Place(tall);
    MthFourArgBox* t = AsSum(tall);
    const MthBox* tallShown = t->Operand();
    const int ascent = H(tallShown) - tallShown->Descent();
    ASSERT_GT(ascent, hu + 12);
    EXPECT_EQ(tallShown->Bounds().top, 0);
    EXPECT_EQ(t->SignOrigin().y, hu + ascent - (hu + 12));
    EXPECT_EQ(t->SignOrigin().y + 12, ascent);
}

TEST_F(MthBigOp, CutAndDrawFromAnOffset) {
    const RefHandle sum = Sum("a", "k", "1", "n");
    const RefHandle cut = MthBoxOf(sum)->CutRange(0, 1);
    EXPECT_EQ(MthBoxOf(cut)->Kind(), MthKind::kText);
    EXPECT_EQ(MthBoxOf(cut)->Length(), 0);
    Place(sum, GuiPoint{1, 1});
    RecordingMathView view(60, 60);
    MthBoxOf(sum)->Draw(view, 1);
    EXPECT_TRUE(view.texts.empty());
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(view.Pixel(x, y), 0);
}

TEST_F(MthBigOp, IntegralEntersTheWiderBound) {
    const RefHandle integral(
        new MthIntegralBox(TextRun("x"), TextRun("abc"), TextRun("1"), TextRun("x")));
    auto* in = static_cast<MthIntegralBox*>(Place(integral));
    MthCursorPos pos(in, 0);
    ASSERT_EQ(in->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(in->ChildBox(MthFourArgBox::kLower), 0));
    const RefHandle other(
        new MthIntegralBox(TextRun("x"), TextRun(""), TextRun("10"), TextRun("x")));
    auto* o = static_cast<MthIntegralBox*>(Place(other));
    pos = MthCursorPos(o, 0);
    ASSERT_EQ(o->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(o->ChildBox(MthFourArgBox::kUpper), 0));
    // Right from the end of the variable leaves the integral.
    pos = MthCursorPos(o->ChildBox(MthFourArgBox::kVariable), 1);
    ASSERT_EQ(o->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(o, 1));
}

TEST_F(MthBigOp, LimitCursorAndLayout) {
    const RefHandle limit(new MthLimitBox(TextRun("f"), TextRun("x"), TextRun("0")));
    auto* l = static_cast<MthLimitBox*>(Place(limit));
    MthBox* variable = l->ChildBox(MthLimitBox::kVariable);
    MthBox* approach = l->ChildBox(MthLimitBox::kApproach);
    MthCursorPos pos(variable, 1);
    ASSERT_EQ(l->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(approach, 0));
    pos = MthCursorPos(approach, 1);
    ASSERT_EQ(l->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(l->ChildBox(MthLimitBox::kExpression), 0));
    ASSERT_EQ(l->MoveCursor(pos, MthDir::kLeft, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(approach, 1));
    // The approach stands an arrow's length (3w/2) right of the variable.
    EXPECT_EQ(approach->Bounds().left - variable->Bounds().right, 3 * kCharW / 2);
    // A tall expression moves "lim" down; its baseline stays 1 above the bottom of "lim".
    const RefHandle tall(new MthLimitBox(Make<MthFractionBox>(TextRun("a"), TextRun("b")),
                                         TextRun("x"), TextRun("0")));
    auto* t = static_cast<MthLimitBox*>(Place(tall));
    const MthBox* shown = t->Operand();
    EXPECT_EQ(shown->Bounds().top, 0);
    EXPECT_EQ(shown->Bounds().bottom - shown->Descent(), t->LimOrigin().y + kCharH - 1);
}

TEST_F(MthBigOp, SignsAndArrowDraw) {
    const RefHandle row = MthJoinRow({
        Sum("a", "k", "1", "n"),
        RefHandle(new MthProductBox(TextRun("a"), TextRun("k"), TextRun("1"), TextRun("n"))),
        RefHandle(new MthIntegralBox(TextRun("x"), TextRun("0"), TextRun("1"), TextRun("x"))),
        RefHandle(new MthLimitBox(TextRun("f"), TextRun("x"), TextRun("0"))),
    });
    MthBox* box = Place(row, GuiPoint{1, 1});
    RecordingMathView view(W(box) + 2, H(box) + 2);
    box->Draw(view, 0);
    EXPECT_TRUE(MatchesGolden(view.Raster(), "mth_big_operators"));
}

}  // namespace
}  // namespace tl::test
