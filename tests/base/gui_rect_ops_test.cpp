#include "base/gui_rect.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

TEST(GuiRect, CenterRoundsTheHalfWidthDown) {
    struct Case {
        GuiRect r;
        int x, y;
    } cases[] = {
        {{0, 0, 9, 9}, 5, 5},
        {{0, 0, 8, 8}, 4, 4},
        {{10, 20, 10, 20}, 10, 20},
        {{-5, -5, 4, 4}, 0, 0},
        // An inverted rectangle has a negative width: the shift stays arithmetic.
        {{10, 10, 5, 5}, 8, 8},
    };
    for (const Case& c : cases) {
        const uint32_t p = c.r.Center();
        EXPECT_EQ(GuiPackedX(p), c.x) << c.r.left << "," << c.r.right;
        EXPECT_EQ(GuiPackedY(p), c.y);
    }
}

TEST(GuiRect, PackedPointsKeepSignedHalves) {
    const uint32_t p = GuiPackPoint(-3, 200);
    EXPECT_EQ(p, 0x00C8FFFDu);
    EXPECT_EQ(GuiPackedX(p), -3);
    EXPECT_EQ(GuiPackedY(p), 200);
    EXPECT_TRUE(GuiRect(0, 0, 9, 9).Contains(GuiPackPoint(9, 0)));
    EXPECT_FALSE(GuiRect(0, 0, 9, 9).Contains(GuiPackPoint(10, 0)));
    EXPECT_FALSE(GuiRect(0, 0, 9, 9).Contains(GuiPackPoint(-1, 5)));
}

TEST(GuiRect, DeflatePastItsSizeCollapsesToOneColumnOrRow) {
    GuiRect r(10, 10, 13, 30);
    r.Deflate(3);
    EXPECT_EQ(r, GuiRect(13, 13, 13, 27));
    GuiRect one(0, 0, 0, 0);
    one.DeflateOne();
    EXPECT_EQ(one, GuiRect(1, 1, 1, 1));
    GuiRect grown(0, 0, 5, 5);
    EXPECT_EQ(grown.Inflate(2), GuiRect(-2, -2, 7, 7));
}

TEST(GuiRect, IntersectionIsNotNormalised) {
    const GuiRect a(0, 0, 10, 10), b(20, 5, 30, 8);
    const GuiRect i = GuiRect::Intersection(a, b);
    EXPECT_EQ(i, GuiRect(20, 5, 10, 8));
    EXPECT_TRUE(i.IsEmpty());
    EXPECT_EQ(a, GuiRect(0, 0, 10, 10));  // operands unchanged
    GuiRect u = a;
    EXPECT_EQ(u.UnionWith(b), GuiRect(0, 0, 30, 10));
}

TEST(GuiRect, OverlapsIncludesSharedEdges) {
    const GuiRect a(0, 0, 10, 10);
    EXPECT_TRUE(GuiRect::Overlaps(a, GuiRect(10, 10, 20, 20)));
    EXPECT_FALSE(GuiRect::Overlaps(a, GuiRect(11, 0, 20, 10)));
    EXPECT_FALSE(GuiRect::Overlaps(a, GuiRect(0, 11, 10, 20)));
    EXPECT_FALSE(GuiRect::Overlaps(a, GuiRect(-5, -5, -1, 10)));
    EXPECT_TRUE(a.ContainsRect(GuiRect(0, 0, 10, 10)));
    EXPECT_FALSE(a.ContainsRect(GuiRect(0, 0, 11, 10)));
}

TEST(GuiRect, ShiftWrapsAndShiftClampedLimitsOnlyOutwards) {
    GuiRect w(32760, 0, 32767, 0);
    w.Shift(10, 0);
    EXPECT_EQ(w, GuiRect(-32766, 0, -32759, 0));

    GuiRect c(-32760, -32760, 32760, 32760);
    c.ShiftClamped(-100, 100);
    EXPECT_EQ(c.left, -32768);
    EXPECT_EQ(c.right, 32660);
    EXPECT_EQ(c.top, -32660);
    EXPECT_EQ(c.bottom, 32767);
    // The inward direction is not limited: left moving right past 32767 wraps.
    GuiRect in(32760, 0, 32767, 0);
    in.ShiftClamped(10, 0);
    EXPECT_EQ(in.left, -32766);
    EXPECT_EQ(in.right, 32767);
}

TEST(GuiRect, CenterOnMovesOnlyTheChosenAxes) {
    GuiRect r(0, 0, 9, 9);
    r.CenterOn(GuiPackPoint(50, 60), 1);
    EXPECT_EQ(r, GuiRect(45, 0, 54, 9));
    r.CenterOn(GuiPackPoint(50, 60), 2);
    EXPECT_EQ(r, GuiRect(45, 55, 54, 64));
    EXPECT_EQ(r.MoveTo(1, 2), GuiRect(1, 2, 10, 11));
}

// Edges keep their end points in a fixed order, so an inverted rectangle gives
// inverted segments rather than normalised ones.
TEST(GuiRect, EdgesAreTheSidesWithFixedEndPoints) {
    struct Case {
        GuiRect rect;
        GuiSegment top, left, right, bottom;
    } cases[] = {
        {{10, 20, 30, 40}, {10, 20, 30, 20}, {10, 40, 10, 20}, {30, 40, 30, 20}, {10, 40, 30, 40}},
        {{5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}},
        {{-3, -7, 2, 1}, {-3, -7, 2, -7}, {-3, 1, -3, -7}, {2, 1, 2, -7}, {-3, 1, 2, 1}},
        {{9, 8, 1, 2}, {9, 8, 1, 8}, {9, 2, 9, 8}, {1, 2, 1, 8}, {9, 2, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << "," << c.rect.right
                                        << "," << c.rect.bottom);
        EXPECT_EQ(c.rect.TopEdge(), c.top);
        EXPECT_EQ(c.rect.LeftEdge(), c.left);
        EXPECT_EQ(c.rect.RightEdge(), c.right);
        EXPECT_EQ(c.rect.BottomEdge(), c.bottom);
    }
}

}  // namespace
}  // namespace tl
