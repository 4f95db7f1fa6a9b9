#include "base/gui_rect.h"

#include <gtest/gtest.h>

#include "base/gui_point.h"
#include "base/gui_rect_of.h"

namespace tl {
namespace {

GuiPoint Pt(std::uint32_t packed) {
    return GuiPoint::FromPacked(packed);
}

TEST(GuiPoint, ArithmeticSaturatesAt16Bits) {
    GuiPoint p{32000, -32000};
    p.OffsetSaturated(1000, -1000);
    EXPECT_EQ(p, (GuiPoint{32767, -32768}));
    p.OffsetPacked(GuiPackPoint(-5, 7));
    EXPECT_EQ(p, (GuiPoint{32762, -32761}));
    p.OffsetSaturated(INT32_MIN, INT32_MAX);
    EXPECT_EQ(p, (GuiPoint{-32768, 32767}));

    EXPECT_EQ((GuiPoint{-32768, 5}).Negated(), (GuiPoint{-32768, -5}));
    EXPECT_EQ((GuiPoint{30000, -30000}).Plus({10000, -10000}), (GuiPoint{32767, -32768}));
    EXPECT_EQ((GuiPoint{-30000, 30000}).Minus({10000, -10000}), (GuiPoint{-32768, 32767}));

    GuiPoint q;
    q.SetSaturated(70000, -70000);
    EXPECT_EQ(q, (GuiPoint{32767, -32768}));
    q.SetXSaturated(12);
    q.SetYSaturated(-40000);
    EXPECT_EQ(q, (GuiPoint{12, -32768}));
}

TEST(GuiPoint, PackedFormHoldsXLowYHigh) {
    std::uint32_t packed = GuiPackPoint(-2, 3);
    EXPECT_EQ(packed, 0x0003FFFEu);
    EXPECT_EQ(Pt(packed), (GuiPoint{-2, 3}));
    EXPECT_EQ((GuiPoint{-1, -32768}).Packed(), 0x8000FFFFu);
}

TEST(GuiPoint, MidPointRoundsTowardZero) {
    struct Case {
        std::int16_t a, b, mid;
    };
    for (auto c : {Case{-3, 0, -1}, Case{3, 0, 1}, Case{-32768, -32767, -32767},
                   Case{32767, 32767, 32767}}) {
        GuiPoint m = Pt(GuiMidPoint(GuiPackPoint(c.a, c.b), GuiPackPoint(c.b, c.a)));
        EXPECT_EQ(m.x, c.mid);
        EXPECT_EQ(m.y, c.mid);
    }
}

TEST(GuiRect, NormalizingAndSaturatedSetters) {
    GuiRect r;
    r.SetNormalized(GuiPackPoint(5, -1), GuiPackPoint(-3, 4));
    EXPECT_EQ(r, (GuiRect{-3, -1, 5, 4}));
    r.SetFromPoints(GuiPackPoint(5, -1), GuiPackPoint(-3, 4));
    EXPECT_EQ(r, (GuiRect{5, -1, -3, 4}));
    r.SetSaturated(40000, 5, -40000, -5);
    EXPECT_EQ(r, (GuiRect{-32768, -5, 32767, 5}));
    r.SetLeftSaturated(-99999);
    r.SetBottomSaturated(99999);
    EXPECT_EQ(r, (GuiRect{-32768, -5, 32767, 32767}));
    r.Clear();
    EXPECT_EQ(r, (GuiRect{}));
}

// Edges computed in int wrap into 16 bits rather than clamp.
TEST(GuiRect, RectOfIntEdgesWraps) {
    static_assert(GuiRectOf(1, 2, 158, 239) == GuiRect{1, 2, 158, 239});
    EXPECT_EQ(GuiRectOf(32768, -32769, 65536 + 5, -1), (GuiRect{-32768, 32767, 5, -1}));
}

// Growth saturates at 32767 only; going below -32768 wraps.
TEST(GuiRect, OneSidedLimits) {
    GuiRect r{-32765, 0, 32760, 0};
    r.InflateSaturated(10);
    EXPECT_EQ(r.left, 32761);
    EXPECT_EQ(r.right, 32767);
    EXPECT_EQ(r.top, -10);
    EXPECT_EQ(r.bottom, 10);

    GuiRect a{32760, -32760, 0, 0};
    a.AddLeft(10);
    a.AddTop(-10);
    EXPECT_EQ(a.left, 32767);
    EXPECT_EQ(a.top, 32766);

    GuiRect b{0, 0, 32760, -32760};
    b.AddRight(10);
    b.AddBottom(-10);
    EXPECT_EQ(b, (GuiRect{0, 0, 32767, 32766}));
    b.AddRight(-7);
    b.AddBottom(1);
    EXPECT_EQ(b, (GuiRect{0, 0, 32760, 32767}));

    GuiRegion g(0, 0, 0, 0);
    g.rect = GuiRect{-32760, 32760, 32760, -32760};
    GuiRectShiftSaturated(g, GuiPackPoint(-10, 10));
    EXPECT_EQ(g.rect, (GuiRect{-32768, -32766, 32750, -32750}));
    g.rect = GuiRect{0, 0, 32760, 32760};
    g.Offset(GuiPackPoint(10, -10));  // through the virtual operation
    EXPECT_EQ(g.rect, (GuiRect{10, -10, 32767, 32750}));
}

TEST(GuiRect, ContainsEveryEdgeAndCorner) {
    GuiRect r{-2, 1, 3, 4};
    for (int x = -3; x <= 4; ++x) {
        for (int y = 0; y <= 5; ++y) {
            bool inside = x >= -2 && x <= 3 && y >= 1 && y <= 4;
            EXPECT_EQ(r.ContainsPacked(
                          GuiPackPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y))),
                      inside ? 1 : 0)
                << x << "," << y;
        }
    }
    r.UnionWithRect({-5, 2, 1, 9});
    EXPECT_EQ(r, (GuiRect{-5, 1, 3, 9}));
}

TEST(GuiSegmentAndSpan, MinMaxUnionIntersect) {
    GuiSegment s;
    EXPECT_EQ(s.x1, 1);
    s.SetNormalized(5, -1, -3, 4);
    EXPECT_EQ(s.x0, -3);
    EXPECT_EQ(s.x1, 5);
    EXPECT_EQ(s.y0, -1);
    EXPECT_EQ(s.y1, 4);
    GuiSegment t{7, 2, -1, 9};
    EXPECT_EQ(GuiSegmentMinX(t), -1);
    EXPECT_EQ(GuiSegmentMaxX(t), 7);
    EXPECT_EQ(GuiSegmentMinY(t), 2);
    EXPECT_EQ(GuiSegmentMaxY(t), 9);

    EXPECT_EQ(GuiSpanIntersect({0, 5}, {7, 9}), (GuiSpan{7, 7}));
    EXPECT_EQ(GuiSpanIntersect({0, 5}, {3, 9}), (GuiSpan{3, 5}));
    EXPECT_EQ(GuiSpanUnion({0, 5}, {7, 9}), (GuiSpan{0, 9}));
}

TEST(GuiRegion, BaselineRegionNormalizesItsSource) {
    GuiRegion plain(8, 0, 2, 6);
    EXPECT_EQ(plain.rect, (GuiRect{2, 0, 8, 6}));
    EXPECT_EQ(plain.Baseline(), 0);
    GuiRegion src(0, 0, 0, 0);
    src.rect = GuiRect{9, 7, 1, 2};
    GuiBaselineRegion b(src, 0x12345);
    const GuiRegion& asBase = b;
    EXPECT_EQ(asBase.Baseline(), 0x2345);
    EXPECT_EQ(b.rect, (GuiRect{1, 2, 9, 7}));
}

TEST(GuiClipLine, ClipsInEdgeOrder) {
    GuiRegion box(0, 0, 8, 8);
    EXPECT_EQ(GuiOutcode(-1, 9, box), kGuiOutLeft | kGuiOutBelow);
    EXPECT_EQ(GuiOutcode(9, -1, box), kGuiOutRight | kGuiOutAbove);
    EXPECT_EQ(GuiOutcode(8, 0, box), 0);

    struct Case {
        GuiSegment seg;
        GuiPoint p0, p1;
        int visible;
    };
    const Case cases[] = {
        {{-10, 5, 10, 5}, {0, 5}, {8, 5}, 1}, {{-4, -4, 12, 12}, {0, 0}, {8, 8}, 1},
        {{3, -5, 3, 20}, {3, 0}, {3, 8}, 1},  {{1, 2, 3, 4}, {1, 2}, {3, 4}, 1},
        {{12, 4, 4, 4}, {8, 4}, {4, 4}, 1},  // the second point is clipped only when the first is
                                             // inside
    };
    for (const auto& c : cases) {
        GuiClipResult r = GuiClipLine(c.seg, box);
        EXPECT_EQ(r.visible, c.visible);
        EXPECT_EQ(Pt(r.p0), c.p0);
        EXPECT_EQ(Pt(r.p1), c.p1);
    }

    // Invisible at once: both ends left of the box.
    GuiClipResult left = GuiClipLine({-10, -10, -5, 20}, box);
    EXPECT_EQ(left.visible, 0);
    EXPECT_EQ(Pt(left.p0), (GuiPoint{-10, -10}));
    // Passing outside a corner: invisible once the moved end shares a bit.
    GuiClipResult corner = GuiClipLine({-5, 3, 3, -5}, box);
    EXPECT_EQ(corner.visible, 0);
    EXPECT_EQ(Pt(corner.p0), (GuiPoint{0, -2}));
}

// Differences across the whole 16-bit range overflow a 32-bit product.
TEST(GuiClipLine, FullRangeSegmentClipsExactly) {
    GuiRegion box(0, 0, 8, 8);
    GuiClipResult r = GuiClipLine({-32768, -32768, 32767, 32767}, box);
    EXPECT_EQ(r.visible, 1);
    EXPECT_EQ(Pt(r.p0), (GuiPoint{0, 0}));
    EXPECT_EQ(Pt(r.p1), (GuiPoint{8, 8}));
}

}  // namespace
}  // namespace tl
