// Cursor positions and ranges.
#include <gtest/gtest.h>

#include "mathdisplay/mth_cursor_pos.h"
#include "mth_fixture.h"

namespace tl::test {
namespace {

using MthCursorPosition = MthFixture;

TEST_F(MthCursorPosition, CollapsedRanges) {
    RefHandle ab = TextRun("ab");
    RefHandle empty = TextRun("");
    struct Case {
        MthRange range;
        bool collapsed;
    };
    const Case cases[] = {
        {MthRange(), true},
        {MthRange(ab, 1, 1), true},
        // Typing into an empty placeholder replaces it.
        {MthRange(empty, 0, 0), false},
        {MthRange(ab, 0, 2), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.range.IsCollapsed(), c.collapsed);
}

TEST_F(MthCursorPosition, RangesOrderTheirEnds) {
    RefHandle box = TextRun("abcde");
    const MthRange range(box, 4, 2);
    EXPECT_EQ(range.From(), 2);
    EXPECT_EQ(range.To(), 4);
    const MthRange at(MthCursorPos(box, 3));
    EXPECT_EQ(at.From(), 3);
    EXPECT_EQ(at.To(), 3);
    EXPECT_TRUE(MthRange(box, 1, 2) == MthRange(box, 2, 1));
}

TEST_F(MthCursorPosition, AdjustAfterRemoval) {
    RefHandle box = TextRun("abcdef");
    RefHandle other = TextRun("abcdef");
    const MthRange removed(box, 2, 4);
    struct Case {
        MthCursorPos pos;
        int offset;
    };
    const Case cases[] = {
        {MthCursorPos(box, 5), 3},
        {MthCursorPos(box, 4), 2},
        {MthCursorPos(box, 3), 3},
        {MthCursorPos(box, 1), 1},
        {MthCursorPos(other, 5), 5},
    };
    for (Case c : cases) {
        c.pos.AdjustAfterRemoval(removed);
        EXPECT_EQ(c.pos.Offset(), c.offset);
    }
    EXPECT_EQ(MthCursorPos(box, 5).Plus(-2), MthCursorPos(box, 3));
}

TEST_F(MthCursorPosition, GeometryWithAndWithoutABox) {
    EXPECT_EQ(MthCursorPos().GetCaret(), (GuiSegment{0, 0, 1, 0}));
    EXPECT_EQ(MthCursorPos().GetPoint(), (GuiPoint{0, 0}));
    EXPECT_EQ(MthRange().GetRect(), GuiRect());
    EXPECT_FALSE(MthRange().CopyContent().IsSet());
    EXPECT_FALSE(MthRange().ContainsPoint({0, 0}));

    RefHandle box = TextRun("abc");
    MthBoxOf(box)->Layout(0);
    MthBoxOf(box)->MoveTo({10, 5});
    EXPECT_EQ(MthCursorPos(box, 2).GetCaret(), (GuiSegment{22, 5, 22, 14}));
    EXPECT_EQ(MthCursorPos(box, 2).GetPoint(), (GuiPoint{22, 9}));
    const MthRange range(box, 1, 2);
    EXPECT_EQ(range.GetRect(), GuiRect(16, 5, 22, 14));
    bool last = false;
    EXPECT_EQ(range.GetLineRect(1, last), GuiRect());
    EXPECT_TRUE(last);
    EXPECT_TRUE(range.ContainsPoint({18, 6}));
    EXPECT_FALSE(range.ContainsPoint({24, 6}));
    EXPECT_EQ(TextOf(range.CopyContent()), "b");
}

}  // namespace
}  // namespace tl::test
