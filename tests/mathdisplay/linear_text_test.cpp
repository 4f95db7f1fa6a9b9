// Linear text of the boxes: the texts by kind, the selection context, value
// runs and the mapping of a text offset back to a place in the tree.
#include <gtest/gtest.h>

#include <cstring>

#include "mathdisplay/mth_cursor_pos.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_writer.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mth_box_builders.h"
#include "numbers/bcd_text.h"

namespace tl::test {
namespace {

using MthLinear = MthBoxFixture;

std::string Linear(const RefHandle& box) {
    return MthBoxOf(box)->GetLinearText(nullptr).Text();
}

TEST_F(MthLinear, TextsByKind) {
    struct Case {
        RefHandle box;
        const char* text;
    };
    const Case cases[] = {
        {Make<MthFractionBox>(TextRun("1"), TextRun("x")), "((1)/(x))"},
        {Make<MthSqrtBox>(TextRun("2")), "\xEE\x50(2)"},
        {Make<MthParenBox>(TextRun("a+b")), "(a+b)"},
        {Make<MthAbsBox>(TextRun("x")), " abs(x)"},
        {Make<MthPowerBox>(TextRun("2")), "^(2)"},
        {Make<MthBracketBox>(TextRun("1,2")), "[1,2]"},
        {Make<MthBraceBox>(TextRun("1,2")), "{1,2}"},
        {Make<MthRootBox>(TextRun("x"), TextRun("")), "((x)^(1/2))"},
        {Make<MthRootBox>(TextRun("x"), TextRun("3")), "((x)^(1/(3)))"},
        {Make<MthDerivBox>(TextRun("f"), TextRun("x")), " diff(f,x)"},
        {Make<MthDerivBox>(TextRun("f"), TextRun("")), " diff(f)"},
        {Make<MthDerivBox>(TextRun(""), TextRun("")), " diff()"},
        {Make<MthLogBaseBox>(TextRun("8"), TextRun("2")), " log(2,8)"},
        {Make<MthSimulEqBox>(TextRun("x+y=1"), TextRun("x,y")), "solve({x+y=1},{x,y})"},
        {MthJoinRow({TextRun("2"), Make<MthPowerBox>(TextRun("n")), TextRun("+1")}), "2^(n)+1"},
        {Make<MthFractionBox>(Make<MthSqrtBox>(TextRun("x")),
                              MthJoinRow(TextRun("y"), Make<MthPowerBox>(TextRun("2")))),
         "((\xEE\x50(x))/(y^(2)))"},
    };
    for (const Case& c : cases) EXPECT_EQ(Linear(c.box), c.text);
}

TEST_F(MthLinear, SelectionContext) {
    const RefHandle run = TextRun("abcd");
    MthRange range(run, 1, 3);
    EXPECT_STREQ(MthBoxOf(run)->GetLinearText(&range).Text(), "aselect(bc)d");
    // A selection deeper down passes through the structure unchanged.
    const RefHandle sqrt = Make<MthSqrtBox>(run);
    EXPECT_STREQ(MthBoxOf(sqrt)->GetLinearText(&range).Text(), "\xEE\x50(aselect(bc)d)");
    const RefHandle frac = Make<MthFractionBox>(TextRun("1"), run);
    EXPECT_STREQ(MthBoxOf(frac)->GetLinearText(&range).Text(), "((1)/(aselect(bc)d))");
    // A whole structure selected in a row.
    const RefHandle row = MthJoinRow({TextRun("x"), Make<MthParenBox>(TextRun("y")), TextRun("z")});
    MthRange whole(row, 1, 2);
    EXPECT_STREQ(MthBoxOf(row)->GetLinearText(&whole).Text(), "xselect((y))z");
}

TEST_F(MthLinear, EmptyTreeAndZero) {
    const RefHandle empty = TextRun("");
    EXPECT_STREQ(MthBoxOf(empty)->GetLinearText(nullptr).Text(), "");
    EXPECT_STREQ(MthBoxOf(empty)->GetLinearTextOrZero().Text(), "0");
    EXPECT_STREQ(MthBoxOf(TextRun("7"))->GetLinearTextOrZero().Text(), "7");
}

TEST_F(MthLinear, OffsetsMapBackToPlaces) {
    const RefHandle num = TextRun("12");
    const RefHandle den = TextRun("3");
    const RefHandle frac = Make<MthFractionBox>(num, den);
    MthBox* f = MthBoxOf(frac);
    ASSERT_EQ(Linear(frac), "((12)/(3))");
    struct Case {
        int offset;
        const MthBox* box;
        int at;
    };
    const Case cases[] = {
        {0, f, 0},  // the prefix stands for the fraction itself
        {1, f, 0},
        {2, MthBoxOf(num), 0},  // the numerator's characters
        {3, MthBoxOf(num), 1},
        {4, MthBoxOf(num), 2},  // ")/" stands for the numerator's end
        {5, MthBoxOf(num), 2},
        {6, MthBoxOf(den), 0},  // "(" before the denominator
        {7, MthBoxOf(den), 0},
        {8, MthBoxOf(den), 1},  // "))"
        {10, f, 1},             // beyond the text: the end of the box
        {500, f, 1},
    };
    for (const Case& c : cases) {
        const MthCursorPos pos = f->PositionFromTextOffset(c.offset, false);
        EXPECT_EQ(pos.Box(), c.box) << c.offset;
        EXPECT_EQ(pos.Offset(), c.at) << c.offset;
    }
}

TEST_F(MthLinear, OffsetsInBytesCountTwoByteCharactersTwice) {
    // EE50 "(" 2 ")": the run's "2" is character 2 but byte 3.
    const RefHandle two = TextRun("a2");
    const RefHandle sqrt = Make<MthSqrtBox>(two);
    MthBox* s = MthBoxOf(sqrt);
    EXPECT_EQ(s->PositionFromTextOffset(3, false), MthCursorPos(two, 1));
    EXPECT_EQ(s->PositionFromTextOffset(4, true), MthCursorPos(two, 1));
    EXPECT_EQ(s->PositionFromTextOffset(2, true), MthCursorPos(s, 0));
    EXPECT_EQ(s->PositionFromTextOffset(5, true), MthCursorPos(two, 2));
}

TEST_F(MthLinear, UnwriteTakesBackTextAndFoundPlaces) {
    const RefHandle run = TextRun("abc");
    MthPlainTextWriter plain;
    plain.WriteContent(MthCursorPos(run, 0), MbString("ab\xEE\x50"));
    plain.Unwrite(MbString("\xEC\x01"));
    EXPECT_STREQ(plain.Text().Text(), "ab");
    plain.Unwrite(MbString("abcdef"));
    EXPECT_STREQ(plain.Text().Text(), "");

    MthPositionWriter writer(2, false);
    writer.WriteSyntax(MthCursorPos(run, 0), MbString("("));
    writer.WriteContent(MthCursorPos(run, 0), MbString("abc"));
    ASSERT_EQ(writer.found, MthCursorPos(run, 1));
    writer.Unwrite(MbString("bc"));
    EXPECT_EQ(writer.count, 2);
    EXPECT_EQ(writer.found.Box(), nullptr);
    writer.WriteSyntax(MthCursorPos(run, 3), MbString(",+1"));
    EXPECT_EQ(writer.found, MthCursorPos(run, 3));
}

TEST_F(MthLinear, ValueRunsWriteTheirValue) {
    BcdReal value{};
    BcdFromText("2.5", value);
    const RefHandle run(MthValueTextBox::FromTextAndValue(MbString("2.500"), value));
    EXPECT_EQ(Linear(run), "2.5");
    // The whole run copies with its value; a part as plain text.
    EXPECT_EQ(MthBoxOf(MthBoxOf(run)->CopyRange(0, 5))->Kind(), MthKind::kValueText);
    EXPECT_EQ(MthBoxOf(MthBoxOf(run)->CopyRange(1, 3))->Kind(), MthKind::kText);

    BcdReal special = value;
    special.b[0] = 0x20;
    const RefHandle other(MthValueTextBox::FromTextAndValue(MbString("undef"), special));
    EXPECT_EQ(Linear(other), "undef");
    const RefHandle copy = MthBoxOf(other)->CopyRange(0, 5);
    EXPECT_EQ(MthBoxOf(copy)->Kind(), MthKind::kText);
    EXPECT_STREQ(AsRun(copy)->Text().Text(), "undef");
}

TEST_F(MthLinear, ValueRunsReformatFromTheirValue) {
    BcdReal value{};
    BcdFromText("0.125", value);
    MthValueTextBox* run = MthValueTextBox::FromTextAndValue(MbString("old"), value);
    const RefHandle held(run);
    EXPECT_TRUE(run->Reformat());
    EXPECT_STREQ(run->Text().Text(), "0.125");
    EXPECT_EQ(run->Length(), 5);
    EXPECT_FALSE(run->Reformat());
    const RefHandle made(MthValueTextBox::FromReal(value));
    EXPECT_STREQ(AsRun(made)->Text().Text(), "0.125");
}

}  // namespace
}  // namespace tl::test
