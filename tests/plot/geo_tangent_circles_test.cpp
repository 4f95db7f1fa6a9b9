// Circles from tangency conditions against tools/gen_geo_quadric_cases.py:
// incircles and excircles by their closed forms, and the Apollonius cases
// (three circles, two circles and a line, a circle and two lines) by sympy's
// solutions of the tangency equations; the chooser, the failures and the
// side tests.
#include <string>
#include <vector>

#include "numeric_fixture.h"
#include "plot/geo_solver.h"
#include "plot/geo_tangent_circles.h"

namespace tl {
namespace {

using test::D;
using test::Near;
using test::Num;
using test::Pt;
using test::TableValue;

class GeoTangentCirclesTest : public test::PlotTest {};

using Words = std::vector<std::string>;

BcdValue V(const Words& w, std::size_t i) {
    return TableValue(w[i]);
}

GeoTangencyCircle CircleAt(const Words& w, std::size_t i) {
    GeoTangencyCircle c;
    c.centre = BcdPoint(V(w, i), V(w, i + 1));
    c.radius = V(w, i + 2);
    c.sign = std::stoi(w[i + 3].substr(0, w[i + 3].find('.')));
    return c;
}

GeoTangencyLine LineAt(const Words& w, std::size_t i) {
    GeoTangencyLine l;
    l.line = GeoLineEq(V(w, i), V(w, i + 1), V(w, i + 2));
    l.side = std::stoi(w[i + 3].substr(0, w[i + 3].find('.')));
    return l;
}

bool SameCircle(const GeoCircleEq& c, const BcdValue& x, const BcdValue& y, const BcdValue& r) {
    const BcdValue tol = Num("1e-9");
    return Near(c.cx, x, tol) && Near(c.cy, y, tol) && Near(c.r, r, tol);
}

TEST_F(GeoTangentCirclesTest, ThreeSidesGiveTheIncircleAndExcirclesOfTheClosedForms) {
    int cases = 0;
    for (const Words& w : test::ReadTable("geo_quadric_cases.txt")) {
        if (w[0] != "three_lines") continue;
        ++cases;
        std::uint32_t status = 7;
        const GeoCircleEq c =
            GeoCircleFromThreeLines(LineAt(w, 1), LineAt(w, 5), LineAt(w, 9), status);
        EXPECT_EQ(status, 0u);
        EXPECT_TRUE(SameCircle(c, V(w, 13), V(w, 14), V(w, 15)))
            << "case " << cases << ": " << D(c.Centre()) << " r " << D(c.r);
    }
    EXPECT_EQ(cases, 24);
}

TEST_F(GeoTangentCirclesTest, TheRightTriangleHasItsIncircleAtOneOne) {
    // Sides of (0, 0), (4, 0), (0, 3) with unit normals into the triangle.
    GeoTangencyLine bottom, left, slant;
    bottom.line = GeoLineEq(Num("0"), Num("1"), Num("0"));
    left.line = GeoLineEq(Num("1"), Num("0"), Num("0"));
    slant.line = GeoLineEq(Num("-0.6"), Num("-0.8"), Num("2.4"));
    std::uint32_t status = 7;
    const GeoCircleEq in = GeoCircleFromThreeLines(bottom, left, slant, status);
    EXPECT_EQ(status, 0u);
    EXPECT_TRUE(SameCircle(in, Num("1"), Num("1"), Num("1")));
    // Across the hypotenuse: the excircle of radius area/(s - 5) = 6.
    slant.side = -1;
    EXPECT_TRUE(SameCircle(GeoCircleFromThreeLines(bottom, left, slant, status), Num("6"), Num("6"),
                           Num("6")));
    // Parallel sides: singular, the solver's values come back anyway.
    GeoTangencyLine top = bottom;
    top.line.c = Num("-2");
    GeoCircleFromThreeLines(bottom, top, bottom, status);
    EXPECT_EQ(status, 1u);
    // The solve runs in the geometry mode and leaves the caller's mode alone.
    GeoSolverModeScope strict(kGeoSolverStrict);
    GeoCircleFromThreeLines(bottom, left, slant, status);
    EXPECT_EQ(GeoSolverMode(), kGeoSolverStrict);
}

// Every found circle is one of sympy's solutions with a positive radius, and
// the two choosers reach both when there are two.
void CheckApollonius(const Words& w, std::size_t countAt, const GeoCircleEq& plus,
                     std::uint32_t plusStatus, const GeoCircleEq& minus,
                     std::uint32_t minusStatus) {
    std::vector<std::size_t> positive;
    const int count = std::stoi(w[countAt]);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = countAt + 1 + 3 * static_cast<std::size_t>(i);
        if (V(w, at + 2) > BcdValue()) positive.push_back(at);
    }
    const auto matches = [&w, &positive](const GeoCircleEq& c) {
        for (std::size_t at : positive)
            if (SameCircle(c, V(w, at), V(w, at + 1), V(w, at + 2))) return true;
        return false;
    };
    if (positive.empty()) {
        EXPECT_EQ(plusStatus, 1u);
        EXPECT_EQ(minusStatus, 1u);
        EXPECT_EQ(D(plus.r), D("1"));
        return;
    }
    ASSERT_EQ(plusStatus, 0u);
    ASSERT_EQ(minusStatus, 0u);
    EXPECT_TRUE(matches(plus)) << D(plus.Centre()) << " r " << D(plus.r);
    EXPECT_TRUE(matches(minus)) << D(minus.Centre()) << " r " << D(minus.r);
    if (positive.size() == 2) EXPECT_FALSE(SameCircle(plus, minus.cx, minus.cy, minus.r));
}

TEST_F(GeoTangentCirclesTest, ApolloniusCasesMatchSympy) {
    int seen[3] = {};
    for (const Words& w : test::ReadTable("geo_quadric_cases.txt")) {
        std::uint32_t s1 = 7, s2 = 7;
        GeoCircleEq plus, minus;
        if (w[0] == "ccc") {
            ++seen[0];
            const auto c1 = CircleAt(w, 1), c2 = CircleAt(w, 5), c3 = CircleAt(w, 9);
            plus = GeoTangentCircleCCC(c1, c2, c3, 1, s1);
            minus = GeoTangentCircleCCC(c1, c2, c3, -1, s2);
        } else if (w[0] == "ccl") {
            ++seen[1];
            const auto c1 = CircleAt(w, 1), c2 = CircleAt(w, 5);
            const auto l = LineAt(w, 9);
            plus = GeoTangentCircleCCL(c1, c2, l, 1, s1);
            minus = GeoTangentCircleCCL(c1, c2, l, -1, s2);
        } else if (w[0] == "cll") {
            ++seen[2];
            const auto c = CircleAt(w, 1);
            const auto l1 = LineAt(w, 5), l2 = LineAt(w, 9);
            plus = GeoTangentCircleCLL(c, l1, l2, 1, s1);
            minus = GeoTangentCircleCLL(c, l1, l2, -1, s2);
        } else {
            continue;
        }
        SCOPED_TRACE(w[0] + " " + w[1] + " " + w[2] + " ...");
        CheckApollonius(w, 13, plus, s1, minus, s2);
    }
    EXPECT_EQ(seen[0], 12);
    EXPECT_EQ(seen[1], 12);
    EXPECT_EQ(seen[2], 12);
}

TEST_F(GeoTangentCirclesTest, CollinearCentresStillSolve) {
    // The first table case: centres (0, 0), (4, 0), (8, 0); the solutions
    // (4, -+7/6) of radius 19/6 mirror each other in the line of centres.
    GeoTangencyCircle c1{Pt("0", "0"), Num("1"), 1}, c2{Pt("4", "0"), Num("2"), -1},
        c3{Pt("8", "0"), Num("1"), 1};
    std::uint32_t status = 7;
    const GeoCircleEq up = GeoTangentCircleCCC(c1, c2, c3, 1, status);
    EXPECT_EQ(status, 0u);
    const GeoCircleEq down = GeoTangentCircleCCC(c1, c2, c3, -1, status);
    EXPECT_EQ(status, 0u);
    EXPECT_TRUE(Near(up.cx, Num("4"), Num("1e-12")));
    EXPECT_TRUE(Near(BcdValAbs(up.cy), Num("7") / Num("6"), Num("1e-12")));
    EXPECT_TRUE(Near(up.cy + down.cy, BcdValue(), Num("1e-12")));
    EXPECT_TRUE(Near(up.r, Num("19") / Num("6"), Num("1e-12")));
    // The tie test falls back to the side of the fourth centre.
    const GeoCircleEq p1(Num("0"), Num("0"), Num("1")), p2(Num("4"), Num("0"), Num("2")),
        p3(Num("8"), Num("0"), Num("1"));
    EXPECT_EQ(GeoRadicalCircleTest(p1, p2, p3, GeoCircleEq(Num("4"), Num("1"), Num("3"))), 1);
    EXPECT_EQ(GeoRadicalCircleTest(p1, p2, p3, GeoCircleEq(Num("4"), Num("-1"), Num("3"))), -1);
    // The first two centres equal: the third one gives the direction.
    EXPECT_EQ(GeoRadicalCircleTest(p1, p1, p3, GeoCircleEq(Num("4"), Num("1"), Num("3"))), 1);
}

TEST_F(GeoTangentCirclesTest, TheRadicalCircleSeparatesInsideFromOutside) {
    // Three point circles on the unit circle: the circle through them.
    const GeoCircleEq a(Num("1"), Num("0"), Num("0")), b(Num("0"), Num("1"), Num("0")),
        c(Num("-1"), Num("0"), Num("0"));
    EXPECT_EQ(GeoRadicalCircleTest(a, b, c, GeoCircleEq(Num("2"), Num("2"), Num("0"))), 1);
    EXPECT_EQ(GeoRadicalCircleTest(a, b, c, GeoCircleEq(Num("0.5"), Num("0"), Num("9"))), -1);
    // Radii shrink the orthogonal circle: about the origin, R^2 = 1 - 0.36.
    const GeoCircleEq ra(Num("1"), Num("0"), Num("0.6")), rb(Num("0"), Num("1"), Num("0.6")),
        rc(Num("-1"), Num("0"), Num("0.6"));
    EXPECT_EQ(GeoRadicalCircleTest(ra, rb, rc, GeoCircleEq(Num("0.7"), Num("0.7"), Num("0"))), 1);
    EXPECT_EQ(GeoRadicalCircleTest(ra, rb, rc, GeoCircleEq(Num("0.5"), Num("0.5"), Num("0"))), -1);
}

TEST_F(GeoTangentCirclesTest, RadiusZeroIsAcceptedOnlyAlone) {
    const auto line = [](const char* a, const char* b, const char* c, std::int32_t useR) {
        GeoTangencyLine l;
        l.line = GeoLineEq(Num(a), Num(b), Num(c));
        l.useR = useR;
        return l;
    };
    // Touching the unit circle from outside with the centre on y = 0 and
    // touching x = 1 from the left: x = 1 - r and |x| = r + 1 leave the
    // single solution r = 0 at (1, 0).
    const GeoTangencyCircle unit{Pt("0", "0"), Num("1"), 1};
    std::uint32_t status = 7;
    const GeoCircleEq single =
        GeoTangentCircleCLL(unit, line("-1", "0", "1", 1), line("0", "1", "0", 0), 1, status);
    EXPECT_EQ(status, 0u);
    EXPECT_TRUE(SameCircle(single, Num("1"), Num("0"), Num("0")));

    // x = -3 - r and y = -4 - r touching the circle of radius 5 about the
    // origin from outside: r^2 + 4r = 0, the roots 0 and -4, neither positive.
    const GeoTangencyCircle five{Pt("0", "0"), Num("5"), 1};
    const GeoCircleEq none =
        GeoTangentCircleCLL(five, line("-1", "0", "-3", 1), line("0", "-1", "-4", 1), 1, status);
    EXPECT_EQ(status, 1u);
    EXPECT_EQ(D(none.r), D("1"));
    // x = 3 - r and y = 4 - r from inside (sign -1): r^2 - 4r = 0, so r = 4.
    const GeoTangencyCircle inside{Pt("0", "0"), Num("5"), -1};
    for (std::int32_t chooser : {1, -1}) {
        const GeoCircleEq four = GeoTangentCircleCLL(inside, line("-1", "0", "3", 1),
                                                     line("0", "-1", "4", 1), chooser, status);
        EXPECT_EQ(status, 0u);
        EXPECT_TRUE(SameCircle(four, Num("-1"), Num("0"), Num("4")));
    }
}

TEST_F(GeoTangentCirclesTest, NoSolutionGivesTheDefaultCircle) {
    // Concentric circles of radii 1 and 3 touched externally by the same
    // circle, and a third far away: no circle touches all three.
    GeoTangencyCircle c1{Pt("0", "0"), Num("1"), 1}, c2{Pt("0", "0"), Num("3"), 1},
        c3{Pt("10", "0"), Num("1"), 1};
    std::uint32_t status = 7;
    const GeoCircleEq none = GeoTangentCircleCCC(c1, c2, c3, 1, status);
    EXPECT_EQ(status, 1u);
    EXPECT_EQ(D(none.Centre()), D(Pt("0", "0")));
    EXPECT_EQ(D(none.r), D("1"));
}

}  // namespace
}  // namespace tl
