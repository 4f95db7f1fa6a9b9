// Whether a conic frame's curve can be seen in a view box, and the points a
// segment shares with a conic.
#include "numeric_fixture.h"
#include "plot/geo_affine.h"
#include "plot/view_box.h"

namespace tl {
namespace {

using test::D;
using test::Near;
using test::Num;
using test::Pt;

class ViewBoxConicTest : public test::PlotTest {};

// [x0, x1] x [y0, y1].
ViewBox Box(const char* x0, const char* x1, const char* y0, const char* y1) {
    return ViewBox(Num(x0), Num(y0), Num(x1), Num(y1));
}

TEST_F(ViewBoxConicTest, EllipsesAndHyperbolasInTheBox) {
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

TEST_F(ViewBoxConicTest, AParabolaBetweenTwoCornersOfOneSideIsSeen) {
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

TEST_F(ViewBoxConicTest, SegmentsMeetTheUnitCircle) {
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
