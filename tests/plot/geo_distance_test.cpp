// Distances and incidence tests between points, segments, lines and circles.
#include <cstdint>
#include <string>

#include "plot/geo_distance.h"
#include "plot/line_constructions.h"
#include "plot_fixture.h"

namespace tl {
namespace {

using test::D;
using test::Num;
using test::Pt;

class GeoDistanceTest : public test::PlotTest {};

GeoLineEq Line(const char* a, const char* b, const char* c) {
    return GeoLineEq(Num(a), Num(b), Num(c));
}

TEST_F(GeoDistanceTest, SegmentsMeetTellsCrossingsFromEndsOnTheFirst) {
    const struct {
        BcdPoint a, b, c, d;
        int want;
    } cases[] = {
        {Pt("0", "0"), Pt("2", "2"), Pt("0", "2"), Pt("2", "0"), kGeoSegmentsCross},
        {Pt("0", "0"), Pt("2", "0"), Pt("1", "0"), Pt("1", "5"), kGeoSegmentsEndOnFirst},
        // The order matters: the crossing point is no end of the second.
        {Pt("1", "0"), Pt("1", "5"), Pt("0", "0"), Pt("2", "0"), kGeoSegmentsCross},
        // Collinear and overlapping: the second within the first, then around it.
        {Pt("0", "0"), Pt("4", "0"), Pt("1", "0"), Pt("2", "0"), kGeoSegmentsEndOnFirst},
        {Pt("1", "0"), Pt("2", "0"), Pt("0", "0"), Pt("4", "0"), kGeoSegmentsCross},
        {Pt("0", "0"), Pt("4", "0"), Pt("0", "1"), Pt("4", "1"), kGeoSegmentsApart},
        {Pt("0", "0"), Pt("4", "0"), Pt("5", "0"), Pt("6", "0"), kGeoSegmentsApart},
        // Lines that cross beyond the segments.
        {Pt("0", "0"), Pt("1", "1"), Pt("3", "0"), Pt("2", "1"), kGeoSegmentsApart},
        {Pt("0", "0"), Pt("2", "2"), Pt("2", "2"), Pt("3", "0"), kGeoSegmentsEndOnFirst},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeoSegmentsMeet(c.a, c.b, c.c, c.d), c.want)
            << D(c.a) << D(c.b) << " " << D(c.c) << D(c.d);
}

TEST_F(GeoDistanceTest, CircleGapsApartInsideAndCrossing) {
    EXPECT_EQ(D(GeoCirclesGap(Pt("0", "0"), Num("3"), Pt("10", "0"), Num("4"))), D("3"));
    EXPECT_EQ(D(GeoCirclesGap(Pt("0", "0"), Num("5"), Pt("1", "0"), Num("1"))), D("3"));
    EXPECT_EQ(D(GeoCirclesGap(Pt("1", "0"), Num("1"), Pt("0", "0"), Num("5"))), D("3"));
    EXPECT_EQ(D(GeoCirclesGap(Pt("0", "0"), Num("3"), Pt("5", "0"), Num("4"))), D("-2"));
    EXPECT_EQ(D(GeoCirclesGap(Pt("0", "0"), Num("3"), Pt("7", "0"), Num("4"))), "0");

    EXPECT_EQ(D(GeoLineCircleGap(Line("1", "0", "-5"), Pt("0", "0"), Num("1"))), D("4"));
    EXPECT_EQ(D(GeoLineCircleGap(Line("0", "1", "0"), Pt("0", "0.5"), Num("1"))), D("-0.5"));
    EXPECT_EQ(D(GeoPointCircleDistance(Pt("0", "0.5"), Pt("0", "0"), Num("2"))), D("1.5"));
    EXPECT_EQ(D(GeoPointDistance(Pt("1", "1"), Pt("4", "5"))), D("5"));
}

TEST_F(GeoDistanceTest, SegmentDistanceClampsToTheEnds) {
    EXPECT_EQ(D(GeoSegmentDistance(Pt("0", "1"), Pt("-1", "0"), Pt("1", "0"))), D("1"));
    EXPECT_EQ(D(GeoSegmentDistance(Pt("3", "4"), Pt("0", "0"), Pt("0", "0"))), D("5"));
    EXPECT_EQ(D(GeoSegmentDistance(Pt("2", "1"), Pt("-1", "0"), Pt("1", "0"))),
              D("1.41421356237310"));
}

TEST_F(GeoDistanceTest, ParallelLinesDistanceIsSignedAndZeroForLinesThatMeet) {
    EXPECT_EQ(D(GeoParallelLinesDistance(Line("1", "0", "-1"), Line("1", "0", "-3"))), D("-2"));
    EXPECT_EQ(D(GeoParallelLinesDistance(Line("1", "0", "-1"), Line("-1", "0", "3"))), D("2"));
    EXPECT_EQ(D(GeoParallelLinesDistance(Line("1", "0", "-1"), Line("0", "1", "-3"))), "0");
    EXPECT_EQ(D(GeoParallelLinesDistance(Line("1", "0", "-1"), Line("-1", "0", "1"))), "0");

    std::uint32_t status = 9;
    const BcdPoint meet =
        GeoIntersectLines(Line("1", "0", "-1"), Line("0", "1", "-2"), status, BcdPoint());
    EXPECT_EQ(status, kGeoLinesMeet);
    EXPECT_EQ(D(meet), D(Pt("1", "2")));
    // A determinant between 1e-10 and 1e-6 counts as parallel: the foot of the
    // reference point on the first line comes back.
    const BcdPoint foot =
        GeoIntersectLines(Line("1", "0", "-1"), Line("1", "1e-7", "-3"), status, Pt("5", "5"));
    EXPECT_EQ(status, kGeoLinesParallel);
    EXPECT_EQ(D(foot), D(Pt("1", "5")));
}

TEST_F(GeoDistanceTest, IncidenceTests) {
    EXPECT_TRUE(GeoPointOnSegment(Pt("1", "0"), Pt("0", "0"), Pt("2", "0")));
    EXPECT_FALSE(GeoPointOnSegment(Pt("1", "0.0001"), Pt("0", "0"), Pt("2", "0")));
    EXPECT_FALSE(GeoPointOnSegment(Pt("3", "0"), Pt("0", "0"), Pt("2", "0")));

    const GeoLineEq directrix = Line("0", "1", "1");  // y = -1
    EXPECT_TRUE(GeoInsideParabola(Pt("0", "5"), Pt("0", "1"), directrix));
    EXPECT_FALSE(GeoInsideParabola(Pt("5", "0"), Pt("0", "1"), directrix));
    EXPECT_FALSE(GeoInsideParabola(Pt("2", "1"), Pt("0", "1"), directrix));  // on the curve

    EXPECT_EQ(D(GeoAngleAtVertex(Pt("1", "0"), Pt("0", "0"), Pt("0", "1"))), D("1.57079632679490"));
    EXPECT_EQ(D(GeoAngleAtVertex(Pt("0", "0"), Pt("0", "0"), Pt("0", "1"))), "0");
    EXPECT_EQ(D(GeoAngleAtVertex(Pt("1", "0"), Pt("0", "0"), Pt("-3", "0"))),
              D("3.14159265358979"));
    EXPECT_EQ(D(GeoAngleAtVertex(Pt("2", "0"), Pt("0", "0"), Pt("5", "0"))), "0");
    // Short arms whose lengths multiply to less than 1e-10 still give the angle.
    EXPECT_EQ(D(GeoAngleAtVertex(Pt("1e-6", "0"), Pt("0", "0"), Pt("0", "-1e-6"))),
              D("1.57079632679490"));
}

TEST_F(GeoDistanceTest, LineAngleRunsFromTheFirstDirectionToTheSecond) {
    // A line runs along its normal turned back a quarter: y = 0 along (-1, 0)
    // for the normal (0, -1), x = 0 along (0, -1) for the normal (1, 0);
    // turning either line over adds a half turn.
    auto angle = [](const GeoLineEq& a, const GeoLineEq& b) { return std::stod(D(GeoLineAngle(a, b))); };
    const double pi = 3.14159265358979;
    EXPECT_NEAR(angle(Line("0", "-1", "0"), Line("1", "0", "0")), pi / 2, 1e-13);
    EXPECT_NEAR(angle(Line("1", "0", "0"), Line("0", "-1", "0")), 3 * pi / 2, 1e-13);
    EXPECT_NEAR(angle(Line("0", "1", "0"), Line("1", "0", "0")), 3 * pi / 2, 1e-13);
    EXPECT_NEAR(angle(Line("0", "-1", "0"), Line("0", "1", "3")), pi, 1e-13);
    EXPECT_EQ(D(GeoLineAngle(Line("0", "-1", "0"), Line("0", "-2", "7"))), "0");
    EXPECT_NEAR(angle(Line("0", "-1", "0"), Line("-1", "1", "0")), 5 * pi / 4, 1e-13);
}

}  // namespace
}  // namespace tl
