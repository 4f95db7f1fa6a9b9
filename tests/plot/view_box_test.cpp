// View boxes: building, widening, containment, segment clipping and the
// visibility tests for infinite lines, segments, circles and conic frames.
#include <string>

#include "numeric_fixture.h"
#include "plot/geo_affine.h"
#include "plot/geo_clip.h"
#include "plot/view_box.h"

namespace tl {
namespace {

using test::D;
using test::Near;
using test::Num;
using test::Pt;

class ViewBoxTest : public test::PlotTest {};

// [x0, x1] x [y0, y1].
ViewBox Box(const char* x0, const char* x1, const char* y0, const char* y1) {
    return ViewBox(Num(x0), Num(y0), Num(x1), Num(y1));
}

std::string Sides(const ViewBox& b) {
    return D(b.xmin) + " " + D(b.xmax) + " " + D(b.ymin) + " " + D(b.ymax) + " " +
           std::to_string(b.valid);
}

TEST_F(ViewBoxTest, BuildersKeepTheBoxOrdered) {
    ViewBox box;
    EXPECT_EQ(box.valid, 0u);
    box.SetFromCorners(Pt("3", "1"), Pt("1", "5"));
    EXPECT_EQ(Sides(box), Sides(Box("1", "3", "1", "5")));
    EXPECT_EQ(box.valid, 1u);

    const ViewBox around = ViewBox::AroundCircle(Pt("1", "2"), Num("3"));
    EXPECT_EQ(Sides(around), Sides(Box("-2", "4", "-1", "5")));

    EXPECT_EQ(
        Sides(ViewBox::FromRanges(RealRange(Num("-1"), Num("2")), RealRange(Num("3"), Num("4")))),
        Sides(Box("-1", "2", "3", "4")));
    EXPECT_EQ(D(box.GetWidth()), D("2"));
    EXPECT_EQ(D(box.GetHeight()), D("4"));
    EXPECT_EQ(D(box.GetYRange().hi), D("5"));
}

TEST_F(ViewBoxTest, IncludeGrowsAValidBoxAndStartsAnEmptyOne) {
    ViewBox box;
    box.IncludePoint(Pt("2", "3"));
    EXPECT_EQ(Sides(box), Sides(Box("2", "2", "3", "3")));
    box.IncludePoint(Pt("-1", "4"));
    box.IncludePoint(Pt("0", "Undefined"));  // compares false: nothing widens
    EXPECT_EQ(Sides(box), Sides(Box("-1", "2", "3", "4")));

    ViewBox empty;
    box.IncludeBox(empty);
    EXPECT_EQ(Sides(box), Sides(Box("-1", "2", "3", "4")));
    empty.IncludeBox(box);
    EXPECT_EQ(Sides(empty), Sides(box));
    box.IncludeBox(Box("0", "5", "-2", "3.5"));
    EXPECT_EQ(Sides(box), Sides(Box("-1", "5", "-2", "4")));
}

TEST_F(ViewBoxTest, ContainsCountsTheEdgesAndNothingBeyond) {
    const ViewBox box = Box("0", "1", "0", "1");
    for (const BcdPoint& p : {Pt("0", "0.5"), Pt("1", "0.5"), Pt("0.5", "0"), Pt("0.5", "1"),
                              Pt("1", "1"), Pt("0.5", "0.5")})
        EXPECT_TRUE(box.ContainsPoint(p)) << D(p);
    for (const BcdPoint& p : {Pt("-1e-14", "0.5"), Pt("1.00000000000001", "0.5"), Pt("0.5", "2")})
        EXPECT_FALSE(box.ContainsPoint(p)) << D(p);
    // A coordinate that does not compare is beyond no edge.
    EXPECT_TRUE(box.ContainsPoint(Pt("Undefined", "0.5")));
}

TEST_F(ViewBoxTest, WidenIfFlatOpensOnlyATinySide) {
    ViewBox box = Box("2", "2", "-1", "1");
    box.WidenIfFlat();
    EXPECT_EQ(Sides(box), Sides(Box("2", "2.1", "-1", "1")));
    ViewBox point = Box("0", "5e-11", "7", "7");
    point.WidenIfFlat();
    EXPECT_EQ(Sides(point), Sides(Box("0", "0.1", "7", "7.1")));
}

TEST_F(ViewBoxTest, ClipSegmentCutsToTheBox) {
    const ViewBox box = Box("-10", "10", "-10", "10");
    const struct {
        BcdPoint a, b;
        int visible;
        BcdPoint wantA, wantB;
    } cases[] = {
        {Pt("-20", "0"), Pt("20", "0"), 1, Pt("-10", "0"), Pt("10", "0")},
        {Pt("-1", "2"), Pt("3", "4"), 1, Pt("-1", "2"), Pt("3", "4")},
        // Both beyond the right edge: refused at once, ends unchanged.
        {Pt("11", "0"), Pt("12", "30"), 0, Pt("11", "0"), Pt("12", "30")},
        // A vertical segment crossing the bottom keeps its x.
        {Pt("3", "-20"), Pt("3", "5"), 1, Pt("3", "-10"), Pt("3", "5")},
        // A nearly vertical segment starting just left of the box: its x
        // difference is below 1e-10, so the end moves onto the edge keeping y.
        {Pt("-10.00000000012", "-5"), Pt("-10.00000000005", "5"), 1, Pt("-10", "-5"),
         Pt("-10.00000000005", "5")},
        // Both ends left of the box, a vertical segment is refused unchanged.
        {Pt("-10.5", "-20"), Pt("-10.5", "20"), 0, Pt("-10.5", "-20"), Pt("-10.5", "20")},
        // Within 1e-10 outside an edge counts as inside.
        {Pt("-10.00000000005", "0"), Pt("0", "10.00000000005"), 1, Pt("-10.00000000005", "0"),
         Pt("0", "10.00000000005")},
        // A diagonal through two corners' neighbourhood.
        {Pt("-20", "-15"), Pt("20", "25"), 1, Pt("-10", "-5"), Pt("5", "10")},
        // Passing the corner outside: refused once both ends lie above, the
        // second moved onto the right edge.
        {Pt("5", "30"), Pt("30", "5"), 0, Pt("5", "30"), Pt("10", "25")},
    };
    for (const auto& c : cases) {
        const GeoClipResult r = GeoClipSegment(BcdSegment(c.a, c.b), box);
        EXPECT_EQ(r.visible, c.visible) << D(c.a) << " " << D(c.b);
        EXPECT_EQ(D(r.segment.start) + D(r.segment.end), D(c.wantA) + D(c.wantB))
            << D(c.a) << " " << D(c.b);
    }
}

TEST_F(ViewBoxTest, ClipSegmentWithANonFiniteCoordinateIsInvisibleAndUnchanged) {
    const ViewBox box = Box("-10", "10", "-10", "10");
    for (const char* bad : {"Undefined", "+inf", "-inf"}) {
        const BcdSegment s(Pt("0", "0"), Pt("5", bad));
        const GeoClipResult r = GeoClipSegment(s, box);
        EXPECT_EQ(r.visible, 0) << bad;
        EXPECT_EQ(D(r.segment.start) + D(r.segment.end), D(s.start) + D(s.end)) << bad;
    }
    EXPECT_EQ(GeoClipOutcode(Num("-11"), Num("11"), box), kGeoClipLeft | kGeoClipAbove);
    EXPECT_EQ(GeoClipOutcode(Num("11"), Num("-11"), box), kGeoClipRight | kGeoClipBelow);
}

TEST_F(ViewBoxTest, ClipInfiniteLineGivesItsPartInTheBox) {
    BcdPoint p1 = Pt("7", "7"), p2 = Pt("8", "8");
    // y = x in [-1, 2] x [-1, 1].
    ASSERT_TRUE(Box("-1", "2", "-1", "1").ClipInfiniteLine(Num("1"), Num("-1"), Num("0"), p1, p2));
    EXPECT_EQ(D(p1) + D(p2), D(Pt("-1", "-1")) + D(Pt("1", "1")));
    // A steep line runs from the top edge to the bottom edge.
    ASSERT_TRUE(Box("0", "4", "0", "2").ClipInfiniteLine(Num("2"), Num("-1"), Num("-2"), p1, p2));
    EXPECT_EQ(D(p1) + D(p2), D(Pt("2", "2")) + D(Pt("1", "0")));
    // x = 5 misses the unit box: the points stay.
    p1 = Pt("7", "7");
    EXPECT_FALSE(Box("0", "1", "0", "1").ClipInfiniteLine(Num("1"), Num("0"), Num("-5"), p1, p2));
    EXPECT_EQ(D(p1), D(Pt("7", "7")));
}

TEST_F(ViewBoxTest, OverlapsToleratesTouching) {
    const ViewBox unit = Box("0", "1", "0", "1");
    EXPECT_TRUE(unit.Overlaps(Box("1.00000000001", "2", "0", "1")));
    EXPECT_FALSE(unit.Overlaps(Box("1.001", "2", "0", "1")));
    EXPECT_FALSE(unit.Overlaps(Box("-2", "-0.5", "0", "1")));
    EXPECT_FALSE(unit.Overlaps(Box("0", "1", "1.5", "2")));
    EXPECT_FALSE(unit.Overlaps(Box("0", "1", "-2", "-0.1")));
    EXPECT_TRUE(unit.Overlaps(Box("0.2", "0.3", "-5", "5")));
}

TEST_F(ViewBoxTest, SegmentAndLineMayCross) {
    const ViewBox unit = Box("0", "1", "0", "1");
    const struct {
        BcdPoint a, b;
        bool want;
    } segments[] = {
        {Pt("-1", "0.5"), Pt("2", "0.5"), true},      // both ends out, crossing
        {Pt("-1", "2"), Pt("2", "2"), false},         // both above
        {Pt("-1", "-1"), Pt("-0.5", "3"), false},     // both left
        {Pt("0.5", "0.5"), Pt("9", "9"), true},       // one end inside
        {Pt("-0.5", "0.4"), Pt("0.5", "1.4"), true},  // cuts the top-left corner
        {Pt("-1", "1.5"), Pt("0.4", "3"), false},     // passes the corner outside
    };
    for (const auto& c : segments) {
        EXPECT_EQ(unit.SegmentMayCross(c.a, c.b), c.want) << D(c.a) << " " << D(c.b);
        EXPECT_EQ(unit.SegmentMayCrossPoints(c.b, c.a), c.want) << D(c.a) << " " << D(c.b);
    }
    EXPECT_TRUE(unit.LineMayCross(GeoLineEq(Num("1"), Num("1"), Num("-2"))));   // through (1, 1)
    EXPECT_FALSE(unit.LineMayCross(GeoLineEq(Num("0"), Num("1"), Num("-5"))));  // y = 5
    EXPECT_TRUE(unit.LineMayCross(GeoLineEq(Num("1"), Num("-1"), Num("0.5"))));
    EXPECT_FALSE(unit.LineMayCross(GeoLineEq(Num("1"), Num("1"), Num("-2.001"))));
}

TEST_F(ViewBoxTest, CircleMayCrossUnlessTheBoxMissesOrLiesInTheDisc) {
    const ViewBox unit = Box("0", "1", "0", "1");
    const struct {
        const char *cx, *cy, *r;
        bool want;
    } cases[] = {
        {"0.5", "0.5", "10", false},   // the box inside the disc
        {"0.5", "0.5", "0.2", true},   // the circle inside the box
        {"0.5", "-1", "1.05", true},   // no corner within the radius, the bottom edge is
        {"0.5", "-1", "0.95", false},  // short of the bottom edge
        {"2", "2", "1.5", true},       // one corner inside
        {"-3", "0.5", "10", false},    // every corner inside, centre outside
        {"0", "0", "1.2", true},       // centre on a corner, some corners beyond
    };
    for (const auto& c : cases)
        EXPECT_EQ(unit.CircleMayCross(GeoCircleEq(Num(c.cx), Num(c.cy), Num(c.r))), c.want)
            << c.cx << " " << c.cy << " " << c.r;
}

TEST_F(ViewBoxTest, EllipsesAndHyperbolasInTheBox) {
    const GeoAffine unit;
    // Inside the circle although a diameter reaches the box.
    EXPECT_FALSE(Box("-0.1", "0.1", "-0.1", "0.1").ConicMayCross(unit));
    EXPECT_TRUE(Box("0.5", "2", "-0.1", "0.1").ConicMayCross(unit));
    EXPECT_FALSE(Box("2", "3", "2", "3").ConicMayCross(unit));

    // The unit circle with turned axes, so no diameter reaches a box at the
    // top: every corner outside, and only the bottom edge meets the curve.
    const GeoAffine turned =
        GeoAffine::FromPoints(BcdPoint(), Pt("0.6", "0.8"), Pt("-0.8", "0.6"), kGeoConicEllipse);
    EXPECT_TRUE(Box("-0.2", "0.2", "0.99", "2").ConicMayCross(turned));
    EXPECT_FALSE(Box("-0.2", "0.2", "1.01", "2").ConicMayCross(turned));

    // x^2 - y^2 = 1: the box between the branches sees nothing, one across
    // the right branch does.
    const GeoAffine hyperbola =
        GeoAffine::FromPoints(BcdPoint(), Pt("1", "0"), Pt("0", "1"), kGeoConicHyperbola);
    EXPECT_FALSE(Box("-0.5", "0.5", "2", "3").ConicMayCross(hyperbola));
    EXPECT_TRUE(Box("1.2", "4", "-1", "1").ConicMayCross(hyperbola));
}

TEST_F(ViewBoxTest, AParabolaBetweenTwoCornersOfOneSideIsSeen) {
    // y = x^2: vertex (0, 0), focus (0, 1/4).
    const GeoAffine parabola =
        GeoAffine::FromPoints(BcdPoint(), Pt("0", "0.25"), BcdPoint(), kGeoConicParabola);
    // Every corner below the curve, which enters through the bottom edge and
    // leaves through the top one.
    EXPECT_TRUE(Box("-0.5", "0.5", "0.1", "0.2").ConicMayCross(parabola));
    EXPECT_TRUE(Box("-0.5", "0.5", "0.1", "0.2").ParabolaMayCross(parabola));
    // Corners on both sides.
    EXPECT_TRUE(Box("0", "2", "0", "1").ConicMayCross(parabola));
    // All corners outside and no edge met; all inside.
    EXPECT_FALSE(Box("2", "3", "0", "1").ConicMayCross(parabola));
    EXPECT_FALSE(Box("-0.1", "0.1", "1", "2").ConicMayCross(parabola));
}

TEST_F(ViewBoxTest, SegmentsMeetTheUnitCircle) {
    GeoConicMatrix circle;
    circle.SetUnitCircle();
    BcdPoint p1, p2;
    EXPECT_EQ(GeoSegmentMeetsConic(Pt("-2", "0"), Pt("2", "0"), circle, p1, p2), 2);
    EXPECT_TRUE(Near(p1.x + p2.x, BcdValue(), Num("1e-14")));
    ASSERT_EQ(GeoSegmentMeetsConic(Pt("0", "0"), Pt("2", "0"), circle, p1, p2), 1);
    EXPECT_TRUE(Near(p1.x, Num("1"), Num("1e-14")) && Near(p1.y, BcdValue(), Num("1e-14")))
        << D(p1);
    ASSERT_EQ(GeoSegmentMeetsConic(Pt("-2", "0"), Pt("0", "0"), circle, p1, p2), 1);
    EXPECT_TRUE(Near(p1.x, Num("-1"), Num("1e-14"))) << D(p1);
    EXPECT_EQ(GeoSegmentMeetsConic(Pt("-2", "5"), Pt("2", "5"), circle, p1, p2), 0);
    // The line meets the circle, the segment does not.
    EXPECT_EQ(GeoSegmentMeetsConic(Pt("2", "0"), Pt("3", "0"), circle, p1, p2), 0);
    // Touching at (0, 1).
    ASSERT_EQ(GeoSegmentMeetsConic(Pt("-1", "1"), Pt("1", "1"), circle, p1, p2), 1);
    EXPECT_TRUE(Near(p1.x, BcdValue(), Num("1e-14")) && Near(p1.y, Num("1"), Num("1e-14")));
    // A point segment takes the fallback normal: the line x = const.
    EXPECT_EQ(GeoSegmentMeetsConic(Pt("1", "0"), Pt("1", "0"), circle, p1, p2), 1);
}

}  // namespace
}  // namespace tl
