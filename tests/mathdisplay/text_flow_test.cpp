// The text-flow operations of runs and rows: line breaks, merging carriage
// returns, fonts over ranges.
#include <gtest/gtest.h>

#include "mathdisplay/mth_row_box.h"
#include "mth_fixture.h"

namespace tl::test {
namespace {

using MthTextFlow = MthFixture;

TEST_F(MthTextFlow, FindLineBreak) {
    struct Case {
        const char* text;
        int limit;
        int offset;  // -1: no position
        bool blank;
        std::uint32_t breakChar;
    };
    const Case cases[] = {
        // Between the widths of "ab" (12) and "ab c" (24): after the blank.
        {"ab cd", 12, 3, true, 32},
        {"ab cd", 23, 3, true, 32},
        // A carriage return breaks at once.
        {"a\rbc", 100, 2, true, 13},
        // A blank met when the line is already too wide clears the flag.
        {"abc d", 12, 4, false, 32},
        // Everything fits: the last break place still answers.
        {"ab cd", 100, 3, true, 32},
        {"abcd", 6, -1, false, 0},
    };
    for (const Case& c : cases) {
        RefHandle run = TextRun(c.text);
        bool blank = !c.blank;
        std::uint32_t breakChar = 99;
        const MthCursorPos at = MthBoxOf(run)->FindLineBreak(c.limit, blank, breakChar);
        if (c.offset < 0) {
            EXPECT_EQ(at.Box(), nullptr) << c.text;
        } else {
            EXPECT_EQ(at, MthCursorPos(run, c.offset)) << c.text << " " << c.limit;
        }
        EXPECT_EQ(blank, c.blank) << c.text << " " << c.limit;
        EXPECT_EQ(breakChar, c.breakChar) << c.text << " " << c.limit;
    }
    // Other kinds: no position, flag and character cleared.
    RefHandle box = Struct({TextRun("a b")});
    bool blank = true;
    std::uint32_t breakChar = 7;
    EXPECT_EQ(MthBoxOf(box)->FindLineBreak(1, blank, breakChar).Box(), nullptr);
    EXPECT_FALSE(blank);
    EXPECT_EQ(breakChar, 0u);
    // A row measures each child against what is left of the line.
    RefHandle row = MthJoinRow({TextRun("ab"), Struct({TextRun("")}), TextRun("c d")});
    MthBoxOf(row)->Layout(0);
    const MthCursorPos at = MthBoxOf(row)->FindLineBreak(30, blank, breakChar);
    EXPECT_EQ(at, MthCursorPos(static_cast<MthRowBox*>(MthBoxOf(row))->ChildAt(2), 2));
}

TEST_F(MthTextFlow, MergeLineBreaks) {
    struct Case {
        const char* text;
        int flags;
        int offset;
        const char* merged;
        int newOffset;
    };
    const Case cases[] = {
        {"\r\rab\rc\r", 3, 4, "ab c", 2},
        {"\r\rab\rc\r", 1, 1, "ab c ", 0},
        {"\rab\r\r", 2, 5, " ab", 3},
        {"ab", 3, 1, "ab", 1},
    };
    for (const Case& c : cases) {
        RefHandle run = TextRun(c.text);
        MthCursorPos pos(run, c.offset);
        EXPECT_EQ(MthBoxOf(MthBoxOf(run)->MergeLineBreaks(pos, c.flags)), MthBoxOf(run));
        EXPECT_EQ(TextOf(run), c.merged) << c.flags;
        EXPECT_EQ(pos.Offset(), c.newOffset) << c.flags;
        EXPECT_EQ(MthBoxOf(run)->Length(), MbString(c.merged).CharCount());
    }
    RefHandle hidden(MthTextBox::FromStringStyledFlags(MbString("ab\r"), 0, true));
    MthCursorPos pos(hidden, 3);
    MthBoxOf(hidden)->JoinLines(pos);
    EXPECT_EQ(TextOf(hidden), "ab");
    EXPECT_FALSE(AsRun(hidden)->HideLast());
    EXPECT_EQ(pos.Offset(), 2);
}

TEST_F(MthTextFlow, FontsOverRanges) {
    const GuiFont* alt = GuiGetFont(kMthAltFontId);
    RefHandle run = TextRun("abcd");
    MthRange range(run, 1, 3);
    const GuiFont* font = nullptr;
    EXPECT_TRUE(MthBoxOf(run)->FontInRange(range, font));
    EXPECT_EQ(font, &FakeFont());
    // Part of the run: split into a row, the range carried onto it.
    RefHandle row = MthBoxOf(run)->SetFontOverRange(&range, alt);
    auto* r = static_cast<MthRowBox*>(MthBoxOf(row));
    ASSERT_EQ(r->Kind(), MthKind::kRow);
    ASSERT_EQ(r->ChildCount(), 3);
    EXPECT_TRUE(MthAsText(r->ChildAt(1))->UsesAltFont());
    EXPECT_EQ(range, MthRange(r, 1, 3));
    EXPECT_TRUE(r->FontAtPosition(MthCursorPos(r, 2), font));
    EXPECT_EQ(font, alt);
    EXPECT_TRUE(r->IsPositionHere(MthCursorPos(r, 2)));
    EXPECT_TRUE(r->IsRangeHere(MthRange(r, 1, 3)));
    EXPECT_FALSE(r->IsRangeHere(MthRange(r, 0, 3)));
    // Back to the run font over the same range: the row merges into one run.
    r->SetFontOverRange(&range, &FakeFont());
    EXPECT_EQ(r->ChildCount(), 1);
    EXPECT_EQ(TextOf(row), "abcd");
    EXPECT_EQ(range.To() - range.From(), 2);
    EXPECT_EQ(TextOf(range.CopyContent()), "bc");
    // The whole run changes in place.
    RefHandle whole = TextRun("xy");
    EXPECT_EQ(MthBoxOf(MthBoxOf(whole)->SetFontOverRange(nullptr, alt)), MthBoxOf(whole));
    EXPECT_TRUE(AsRun(whole)->UsesAltFont());
}

TEST_F(MthTextFlow, InsertTextInFont) {
    const GuiFont* alt = GuiGetFont(kMthAltFontId);
    RefHandle run = TextRun("ab");
    MthCursorPos pos(run, 1);
    RefHandle row = MthBoxOf(run)->InsertTextInFont(pos, MbString("x"), alt);
    ASSERT_EQ(MthBoxOf(row)->Kind(), MthKind::kRow);
    EXPECT_EQ(static_cast<MthRowBox*>(MthBoxOf(row))->ChildCount(), 3);
    EXPECT_EQ(pos, MthCursorPos(MthBoxOf(row), 2));
    // A text that starts with a carriage return is typed in place.
    RefHandle plain = TextRun("ab");
    pos = MthCursorPos(plain, 1);
    EXPECT_EQ(MthBoxOf(MthBoxOf(plain)->InsertTextInFont(pos, MbString("\rx"), alt)), MthBoxOf(plain));
    EXPECT_EQ(TextOf(plain), "a\rxb");
}

TEST_F(MthTextFlow, NeutralAnswersAndRowQueries) {
    RefHandle box = Struct({TextRun("a\r")});
    MthBox* s = MthBoxOf(box);
    s->Layout(0);
    EXPECT_FALSE(s->IsPlainFlow());
    EXPECT_EQ(s->LastChar(), 0u);
    EXPECT_EQ(s->FlowWidth(), 15);
    const GuiFont* font = nullptr;
    EXPECT_FALSE(s->FontAtPosition(MthCursorPos(s, 0), font));
    MthCursorPos pos(s, 0);
    EXPECT_EQ(MthBoxOf(s->MergeLineBreaks(pos, 3)), s);

    RefHandle hidden(MthTextBox::FromStringStyledFlags(MbString("ab "), 0, true));
    MthBoxOf(hidden)->Layout(0);
    EXPECT_EQ(MthBoxOf(hidden)->FlowWidth(), 18);
    RefHandle row = MthJoinRow(TextRun("ab"), TextRun("c\r", 1));
    EXPECT_TRUE(MthBoxOf(row)->IsPlainFlow());
    EXPECT_EQ(MthBoxOf(row)->LastChar(), 13u);
}

TEST_F(MthTextFlow, PositionRightOf) {
    RefHandle row = MthJoinRow(TextRun("ab"), Struct({TextRun("x")}));
    MthBox* r = MthBoxOf(row);
    r->Layout(0);
    r->MoveTo({0, 0});
    MthBox* run = static_cast<MthRowBox*>(r)->ChildAt(0);
    // A position whose caret lies left of x steps right once.
    EXPECT_EQ(r->PositionRightOf({1, 4}, 0), MthCursorPos(run, 0));
    EXPECT_EQ(r->PositionRightOf({1, 4}, 5), MthCursorPos(run, 1));
    // At the structure's left edge the step enters it.
    const MthCursorPos entered = r->PositionRightOf({12, 4}, 13);
    EXPECT_EQ(TextOf(entered.BoxHandle()), "x");
    EXPECT_EQ(entered.Offset(), 0);
}

}  // namespace
}  // namespace tl::test
