// Line constructions and circle intersections against the sympy table of
// tools/gen_geo_circle_cases.py, and the cases a table cannot pick out:
// touching circles and lines, the parallel rule, bisectors, side tests and
// common tangents checked against their closed forms.
#include <string>

#include "numeric_fixture.h"
#include "plot/geo_circle_intersect.h"
#include "plot/geo_line_constructions.h"
#include "plot/plot_constants.h"

namespace tl {
namespace {

using test::D;
using test::Near;
using test::Num;
using test::Pt;

class GeoConstructionsTest : public test::PlotTest {};

::testing::AssertionResult NearPoint(const BcdPoint& got, const BcdPoint& want,
                                     const char* tolerance = "1e-12") {
    if (Near(got.x, want.x, Num(tolerance)) && Near(got.y, want.y, Num(tolerance)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << D(got) << " is not " << D(want);
}

GeoLineEq Line(const std::string& a, const std::string& b, const std::string& c) {
    return GeoLineEq(Num(a), Num(b), Num(c));
}

TEST_F(GeoConstructionsTest, MatchTheSympyTable) {
    int cases = 0;
    for (const auto& w : test::ReadTable("geo_circle_cases.txt")) {
        SCOPED_TRACE("case " + std::to_string(cases) + " " + w[0]);
        const auto pt = [&w](std::size_t i) { return Pt(w[i], w[i + 1]); };
        if (w[0] == "circles" || w[0] == "circle_line") {
            const int want = std::stoi(w[7]);
            for (int k : {1, -1}) {
                std::int32_t status = 5;
                const BcdPoint got = w[0] == "circles"
                                         ? GeoIntersectCircles(pt(1), Num(w[3]), pt(4), Num(w[6]),
                                                               k, status, Pt("0", "0"))
                                         : GeoIntersectCircleLine(
                                               pt(1), Num(w[3]), Line(w[4], w[5], w[6]), k, status);
                EXPECT_EQ(status, want) << "k " << k;
                if (want == kGeoCircleFound)
                    EXPECT_TRUE(NearPoint(got, pt(k == 1 ? 8 : 10), "1e-11")) << "k " << k;
            }
        } else if (w[0] == "lines") {
            std::uint32_t status = 9;
            const BcdPoint got = GeoIntersectLines(Line(w[1], w[2], w[3]), Line(w[4], w[5], w[6]),
                                                   status, BcdPoint());
            EXPECT_EQ(status, kGeoLinesMeet);
            EXPECT_TRUE(NearPoint(got, pt(7), "1e-11"));
        } else {
            const GeoLineEq line = Line(w[3], w[4], w[5]);
            const BcdPoint got =
                w[0] == "foot" ? GeoFootOfPerpendicular(pt(1), line) : GeoReflectPoint(pt(1), line);
            EXPECT_TRUE(NearPoint(got, pt(6), "1e-11"));
        }
        ++cases;
    }
    EXPECT_EQ(cases, 54);
}

TEST_F(GeoConstructionsTest, TwoCirclesWorkedThrough) {
    std::int32_t status = 5;
    EXPECT_TRUE(NearPoint(
        GeoIntersectCircles(Pt("0", "0"), Num("5"), Pt("8", "0"), Num("5"), 1, status, BcdPoint()),
        Pt("4", "3")));
    EXPECT_EQ(status, kGeoCircleFound);
    EXPECT_TRUE(NearPoint(
        GeoIntersectCircles(Pt("0", "0"), Num("5"), Pt("8", "0"), Num("5"), -1, status, BcdPoint()),
        Pt("4", "-3")));

    // Touching from outside: C1 + r1 u whatever k; from inside with r1 < r2
    // the point lies behind C1.
    for (int k : {1, -1}) {
        EXPECT_EQ(D(GeoIntersectCircles(Pt("0", "0"), Num("2"), Pt("3", "4"), Num("3"), k, status,
                                        BcdPoint())),
                  D(Pt("1.2", "1.6")));
        EXPECT_EQ(status, kGeoCircleFound);
    }
    EXPECT_EQ(D(GeoIntersectCircles(Pt("1", "1"), Num("2"), Pt("4", "5"), Num("7"), 1, status,
                                    BcdPoint())),
              D(Pt("-0.2", "-0.6")));
    EXPECT_EQ(status, kGeoCircleFound);

    // Apart: (0, 0) and no point.
    EXPECT_EQ(D(GeoIntersectCircles(Pt("0", "0"), Num("1"), Pt("5", "0"), Num("1"), 1, status,
                                    BcdPoint())),
              D(Pt("0", "0")));
    EXPECT_EQ(status, kGeoCircleNone);

    // Concentric: the point of the first towards the reference, found only
    // for the same circle.
    EXPECT_TRUE(NearPoint(GeoIntersectCircles(Pt("1", "1"), Num("2"), Pt("1", "1"), Num("2"), 1,
                                              status, Pt("1", "9")),
                          Pt("1", "3")));
    EXPECT_EQ(status, kGeoCircleFound);
    GeoIntersectCircles(Pt("1", "1"), Num("2"), Pt("1", "1"), Num("3"), 1, status, Pt("1", "9"));
    EXPECT_EQ(status, kGeoCircleNone);
}

TEST_F(GeoConstructionsTest, CircleAndLineWorkedThrough) {
    std::int32_t status = 5;
    const GeoLineEq yIsTwo = Line("0", "1", "-2");
    // At distance r within 1e-10: the foot, found.
    for (const char* r : {"2", "2.00000000005", "1.99999999995"}) {
        EXPECT_EQ(D(GeoIntersectCircleLine(Pt("3", "0"), Num(r), yIsTwo, 1, status)),
                  D(Pt("3", "2")))
            << r;
        EXPECT_EQ(status, kGeoCircleFound) << r;
    }
    // Direction of y = 2 is (-1, 0): k = 1 goes left.
    EXPECT_TRUE(NearPoint(GeoIntersectCircleLine(Pt("3", "0"), Num("2.5"), yIsTwo, 1, status),
                          Pt("1.5", "2")));
    EXPECT_TRUE(NearPoint(GeoIntersectCircleLine(Pt("3", "0"), Num("2.5"), yIsTwo, -1, status),
                          Pt("4.5", "2")));
    EXPECT_EQ(D(GeoIntersectCircleLine(Pt("3", "0"), Num("1"), yIsTwo, 1, status)),
              D(Pt("3", "2")));
    EXPECT_EQ(status, kGeoCircleNone);
    // y = 2 shifted back by 0.5 meets the circle of radius 2.5 at x = 3 -+ 2.
    EXPECT_TRUE(NearPoint(
        GeoIntersectCircleShiftedLine(Pt("3", "0"), Num("2.5"), yIsTwo, Num("-0.5"), 1, status),
        Pt("1", "1.5")));
}

TEST_F(GeoConstructionsTest, CommonTangentsTouchBothCircles) {
    struct Case {
        const char *x1, *y1, *r1, *x2, *y2, *r2;
    };
    const GeoLineEq fallback = Line("0", "1", "7");
    for (const Case& c :
         {Case{"0", "0", "1", "5", "0", "2"}, Case{"0", "0", "1", "5", "0", "-2"},
          Case{"-1", "2", "3", "4", "-2", "1.5"}, Case{"1", "1", "-2", "6", "4", "-1"}}) {
        const BcdPoint c1 = Pt(c.x1, c.y1), c2 = Pt(c.x2, c.y2);
        GeoLineEq both[2];
        for (int which : {1, 0}) {
            std::int32_t status = 5;
            const GeoLineEq t =
                GeoCommonTangent(c1, Num(c.r1), c2, Num(c.r2), which, status, fallback);
            ASSERT_EQ(status, kGeoTangentFound);
            // A unit normal whose value is r1 at C1 and r2 at C2.
            EXPECT_TRUE(Near(BcdDot(t.Normal(), t.Normal()), Num("1"), Num("1e-13")));
            EXPECT_TRUE(Near(GeoLineValueAt(c1, t), Num(c.r1), Num("1e-12")));
            EXPECT_TRUE(Near(GeoLineValueAt(c2, t), Num(c.r2), Num("1e-12")));
            both[which] = t;
        }
        EXPECT_FALSE(Near(both[0].a, both[1].a, Num("1e-6")) &&
                     Near(both[0].b, both[1].b, Num("1e-6")))
            << "the two tangents of a pair differ";
    }

    std::int32_t status = 5;
    // One circle inside the other: no tangent, the fallback line.
    GeoLineEq t =
        GeoCommonTangent(Pt("0", "0"), Num("5"), Pt("1", "0"), Num("1"), 1, status, fallback);
    EXPECT_EQ(status, kGeoTangentNone);
    EXPECT_EQ(D(t.c), D("7"));
    // Two points: the line through them.
    t = GeoCommonTangent(Pt("1", "1"), Num("0"), Pt("4", "5"), Num("0"), 1, status, fallback);
    EXPECT_EQ(status, kGeoTangentFound);
    EXPECT_TRUE(Near(GeoLineValueAt(Pt("1", "1"), t), Num("0"), Num("1e-13")));
    EXPECT_TRUE(Near(GeoLineValueAt(Pt("4", "5"), t), Num("0"), Num("1e-13")));
    // A point and a circle: through that point exactly.
    for (int which : {1, 0}) {
        t = GeoCommonTangent(Pt("0", "0"), Num("1"), Pt("3", "1"), Num("0"), which, status,
                             fallback);
        EXPECT_EQ(status, kGeoTangentFound);
        EXPECT_EQ(D(GeoLineValueAt(Pt("3", "1"), t)), D("0"));
        EXPECT_TRUE(Near(GeoLineValueAt(Pt("0", "0"), t), Num("1"), Num("1e-12")));
    }
    // Concentric: equal circles take the fallback's normal, others fail.
    t = GeoCommonTangent(Pt("2", "1"), Num("3"), Pt("2", "1"), Num("3"), 1, status, fallback);
    EXPECT_EQ(status, kGeoTangentFound);
    EXPECT_EQ(D(t.a), D("0"));
    EXPECT_EQ(D(t.b), D("1"));
    EXPECT_EQ(D(GeoLineValueAt(Pt("2", "1"), t)), D("3"));
    GeoCommonTangent(Pt("2", "1"), Num("3"), Pt("2", "1"), Num("2"), 1, status, fallback);
    EXPECT_EQ(status, kGeoTangentNone);
}

TEST_F(GeoConstructionsTest, LinesThroughPointsAndBisectors) {
    const BcdPoint n0 = Pt("0", "1");
    // Along (3, 4) from (1, 1): normal (-0.8, 0.6).
    GeoLineEq line = GeoLineThroughPoints(Pt("1", "1"), Pt("4", "5"), n0);
    EXPECT_EQ(D(line.Normal()), D(Pt("-0.8", "0.6")));
    EXPECT_EQ(D(GeoLineValueAt(Pt("4", "5"), line)), D("0"));
    line = GeoLineThroughPoints(Pt("1", "1"), Pt("1.00000000001", "1"), n0);
    EXPECT_EQ(D(line.Normal()), D(n0));
    EXPECT_EQ(D(line.c), D("-1"));
    line = GeoLineThroughPointsOriented(Pt("1", "1"), Pt("4", "5"), -1, n0);
    EXPECT_EQ(D(line.Normal()), D(Pt("0.8", "-0.6")));
    EXPECT_EQ(D(GeoLineValueAt(Pt("1", "1"), line)), D("0"));

    line = GeoPerpendicularBisectorOf(Pt("0", "0"), Pt("4", "0"), n0);
    EXPECT_EQ(D(line.Normal()), D(Pt("1", "0")));
    EXPECT_EQ(D(line.c), D("-2"));
    line = GeoPerpendicularBisectorOf(Pt("2", "3"), Pt("2", "3"), n0);
    EXPECT_EQ(D(line.Normal()), D(n0));
    EXPECT_EQ(D(line.c), D("-3"));

    line = GeoLineRotatedThrough(Pt("1", "0"), PlotVal(kPlotPi) / 2, Pt("0", "2"));
    EXPECT_TRUE(Near(line.a, Num("0"), Num("1e-14")) && Near(line.b, Num("1"), Num("1e-14")));
    EXPECT_TRUE(Near(line.c, Num("-2"), Num("1e-14")));
    EXPECT_TRUE(
        Near(GeoLineRotatedShifted(Pt("1", "0"), PlotVal(kPlotPi) / 2, Pt("0", "2"), Num("5")).c,
             Num("3"), Num("1e-14")));
    EXPECT_EQ(D(GeoLineShift(Line("0", "1", "-2"), Num("1")).c), D("-3"));
    line = GeoLineAlongShifted(Pt("2", "0"), Pt("0", "3"), Num("1"));
    EXPECT_EQ(D(line.Normal()), D(Pt("0", "1")));
    EXPECT_EQ(D(line.c), D("-2"));
    line = GeoLineNormalThroughShifted(Pt("1", "2"), Num("4"), Pt("0.6", "0.8"));
    EXPECT_EQ(D(line.c), D("1.8"));
    EXPECT_EQ(D(GeoFootOnShiftedLine(Line("0", "1", "-2"), Num("1"), Pt("5", "0"))),
              D(Pt("5", "3")));
    EXPECT_EQ(D(GeoPointTowards(Pt("1", "1"), Num("10"), Pt("4", "5"))), D(Pt("7", "9")));
    std::uint32_t status = 9;
    EXPECT_EQ(D(GeoIntersectShiftedLines(Line("1", "0", "0"), Num("1"), Line("0", "1", "0"),
                                         Num("2"), status, BcdPoint())),
              D(Pt("1", "2")));
    EXPECT_EQ(status, kGeoLinesMeet);

    std::uint8_t straight = 9;
    EXPECT_TRUE(NearPoint(GeoUnitBisector(Pt("1", "0"), Pt("0", "1"), straight),
                          Pt("0.7071067811865475", "0.7071067811865475"), "1e-14"));
    EXPECT_EQ(straight, 0);
    EXPECT_EQ(D(GeoUnitBisector(Pt("1", "0"), Pt("-1", "0"), straight)), D(Pt("0", "1")));
    EXPECT_EQ(straight, 1);
    EXPECT_EQ(D(GeoUnitBisector(Pt("0", "0"), Pt("0", "0"), straight)), D(Pt("0", "0")));
    EXPECT_EQ(straight, 0);

    // The bisectors of x = 0 and y = 0 through the origin.
    line = GeoAngleBisectorLine(Line("1", "0", "0"), 1, Line("0", "1", "0"), 1, straight);
    EXPECT_EQ(D(GeoLineValueAt(Pt("1", "-1"), line)), D("0"));
    line = GeoAngleBisectorLine(Line("1", "0", "0"), -1, Line("0", "1", "0"), 1, straight);
    EXPECT_EQ(D(GeoLineValueAt(Pt("1", "1"), line)), D("0"));
    EXPECT_EQ(straight, 0);
    // The same line twice, opposite normals: the perpendicular, straight.
    line = GeoAngleBisectorLine(Line("1", "0", "-2"), 1, Line("-1", "0", "2"), 1, straight);
    EXPECT_EQ(straight, 1);
    EXPECT_EQ(D(line.Normal()), D(Pt("0", "1")));
}

TEST_F(GeoConstructionsTest, ParallelRuleAndSideTests) {
    std::uint32_t status = 9;
    // |det| between 1e-10 and 1e-6 counts as parallel: the foot of the
    // reference on line1; distinct constants give status 1.
    const GeoLineEq xIsOne = Line("1", "0", "-1");
    BcdPoint p = GeoIntersectLines(xIsOne, Line("1", "1e-8", "-3"), status, Pt("5", "5"));
    EXPECT_EQ(status, kGeoLinesParallel);
    EXPECT_EQ(D(p), D(Pt("1", "5")));
    GeoIntersectLines(xIsOne, Line("1", "1e-7", "-1"), status, Pt("5", "5"));
    EXPECT_EQ(status, kGeoLinesMeet);
    GeoIntersectLines(xIsOne, Line("-1", "1e-7", "1"), status, Pt("5", "5"));
    EXPECT_EQ(status, kGeoLinesMeet);
    // Just above the rule the lines meet far away.
    p = GeoIntersectLines(xIsOne, Line("1", "2e-6", "-3"), status, Pt("5", "5"));
    EXPECT_EQ(status, kGeoLinesMeet);
    EXPECT_TRUE(Near(p.y, Num("1e6"), Num("1e-6")));

    // On the line counts as +1.
    EXPECT_EQ(GeoSideOfLine(Pt("0", "0"), Pt("2", "0"), Pt("5", "0")), 1);
    EXPECT_EQ(GeoSideOfLine(Pt("0", "0"), Pt("2", "0"), Pt("1", "1")), 1);
    EXPECT_EQ(GeoSideOfLine(Pt("0", "0"), Pt("2", "0"), Pt("1", "-1")), -1);

    // Lines meeting at (0, 0): is P on the same side of P0 as the meeting point?
    const GeoLineEq xAxis = Line("0", "1", "0"), yAxis = Line("1", "0", "0");
    EXPECT_EQ(GeoSideAlongLines(Pt("2", "0"), xAxis, yAxis, Pt("1", "0")), 1);
    EXPECT_EQ(GeoSideAlongLines(Pt("2", "0"), xAxis, yAxis, Pt("3", "0")), -1);
    // Distinct parallels: the side across line1's normal.
    const GeoLineEq yIsOne = Line("0", "1", "-1");
    EXPECT_EQ(GeoSideAlongLines(Pt("0", "0"), xAxis, yIsOne, Pt("-1", "0")), 1);
    EXPECT_EQ(GeoSideAlongLines(Pt("0", "0"), xAxis, yIsOne, Pt("1", "0")), -1);
}

}  // namespace
}  // namespace tl
