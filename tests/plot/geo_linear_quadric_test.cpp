// The linear-quadric solver and the line-conic intersections built on it:
// the numpy and sympy cases of tools/gen_geo_quadric_cases.py, the steps'
// pivot and free-column rules, the degenerate retries and the singular paths.
#include <string>
#include <vector>

#include "numeric_fixture.h"
#include "plot/geo_conic_intersect.h"
#include "plot/geo_linear_quadric.h"

namespace tl {
namespace {

using test::D;
using test::Near;
using test::Num;
using test::Pt;
using test::TableValue;

class GeoLinearQuadricTest : public test::PlotTest {};

BcdValue V(const std::vector<std::string>& w, std::size_t i) {
    return TableValue(w[i]);
}

::testing::AssertionResult SamePoint(const BcdPoint& got, const BcdValue& x, const BcdValue& y) {
    if (Near(got.x, x, Num("1e-10")) && Near(got.y, y, Num("1e-10")))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << D(got) << " is not (" << D(x) << ", " << D(y) << ")";
}

TEST_F(GeoLinearQuadricTest, RootsMatchNumpy) {
    int cases = 0;
    for (const auto& w : test::ReadTable("geo_quadric_cases.txt")) {
        if (w[0] != "roots") continue;
        ++cases;
        SCOPED_TRACE(w[1] + " " + w[2] + " " + w[3]);
        BcdValue t1 = Num("99"), t2 = Num("99");
        std::uint32_t degenerate = 7;
        const int count = GeoQuadraticRoots(V(w, 1), V(w, 2), V(w, 3), t1, t2, degenerate);
        EXPECT_EQ(count, std::stoi(w[4]));
        EXPECT_EQ(degenerate, 0u);
        if (count >= 1) EXPECT_TRUE(Near(t1, V(w, 5), Num("1e-12")));
        if (count == 2) EXPECT_TRUE(Near(t2, V(w, 6), Num("1e-12")));
        if (count == 0) EXPECT_EQ(D(t1), D("99"));
    }
    EXPECT_EQ(cases, 24);
}

TEST_F(GeoLinearQuadricTest, RootsNearADoubleRootAndWithoutAQuadratic) {
    // t^2 + 2t + c: the discriminant 4 - 4c within 1e-6*|b| = 2e-6 of zero
    // gives the one root -1, on either side of zero.
    for (const char* c : {"1.0000001", "0.9999999", "1"}) {
        BcdValue t1, t2 = Num("99");
        std::uint32_t degenerate = 7;
        EXPECT_EQ(GeoQuadraticRoots(Num("1"), Num("2"), Num(c), t1, t2, degenerate), 1) << c;
        EXPECT_EQ(D(t1), D("-1"));
        EXPECT_EQ(D(t2), D("99"));  // untouched
    }
    BcdValue t1, t2;
    std::uint32_t degenerate = 7;
    EXPECT_EQ(GeoQuadraticRoots(Num("1"), Num("2"), Num("0.99999"), t1, t2, degenerate), 2);
    // Linear: both roots the same.
    EXPECT_EQ(GeoQuadraticRoots(Num("1e-11"), Num("2"), Num("-3"), t1, t2, degenerate), 1);
    EXPECT_EQ(D(t1), D("1.5"));
    EXPECT_EQ(D(t2), D("1.5"));
    EXPECT_EQ(degenerate, 0u);
    // Constant: degenerate, so the driver re-parameterises.
    EXPECT_EQ(GeoQuadraticRoots(Num("1e-11"), Num("-1e-11"), Num("5"), t1, t2, degenerate), 0);
    EXPECT_EQ(degenerate, 1u);
    EXPECT_EQ(D(t1), D("0"));
    EXPECT_EQ(D(t2), D("0"));
}

TEST_F(GeoLinearQuadricTest, ThePivotSearchNeverLooksLeftOfTheDiagonal) {
    GeoRow a[3] = {};
    a[1][1] = Num("0");
    a[1][2] = Num("1");
    a[1][3] = Num("0");
    a[2][1] = Num("9");  // left of row 2's diagonal: not a candidate
    a[2][2] = Num("-2");
    a[2][3] = Num("2");  // equal to the first maximum: the first wins
    int row = -1, col = -1;
    std::uint32_t singular = 0;
    GeoRowsFindPivot(3, a, 1, 2, row, col, singular);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(singular, 0u);

    GeoRow tiny[3] = {};
    tiny[1][1] = Num("1e-11");
    tiny[2][1] = Num("5");
    GeoRowsFindPivot(3, tiny, 1, 2, row, col, singular);
    EXPECT_EQ(singular, 1u);
}

TEST_F(GeoLinearQuadricTest, TheFreeColumnIsTheSmallerCoefficientsHigherOnATie) {
    struct Case {
        const char *c1, *c2;
        int column;
    } cases[] = {{"3", "-1", 2}, {"1", "5", 1}, {"-2", "2", 2}, {"0", "0", 2}};
    for (const Case& c : cases) {
        GeoRow a[2] = {};
        a[1][1] = Num(c.c1);
        a[1][2] = Num(c.c2);
        EXPECT_EQ(GeoRowsPickFreeColumn(2, a, 1, 1), c.column) << c.c1 << " " << c.c2;
    }
    // Three columns: the smallest first, then the larger of the two left.
    GeoRow a[2] = {};
    a[1][1] = Num("3");
    a[1][2] = Num("5");
    a[1][3] = Num("1");
    EXPECT_EQ(GeoRowsPickFreeColumn(3, a, 1, 1), 3);
    EXPECT_EQ(GeoRowsPickFreeColumn(2, a, 1, 2), 2);
}

TEST_F(GeoLinearQuadricTest, OneEquationAndOneFixedUnknownPermuteAsRecorded) {
    // x1 + 5*x2 + 3*x3 = 0 on x1^2 + x2^2 - x3^2 = 0, x held at v = 1 in the
    // unknown of the smallest coefficient (x1, moved to position 3); the
    // larger of the other two (x2) is the parameter; x3 is solved for.
    GeoRow a[2] = {};
    a[1][1] = Num("1");
    a[1][2] = Num("5");
    a[1][3] = Num("3");
    GeoUnknowns b = {}, x = {}, y = {};
    GeoUnknowns v = {BcdValue(), Num("1"), Num("2"), Num("3"), BcdValue()};
    GeoQuadricRow m[7] = {};
    m[1][1] = m[2][2] = Num("1");
    m[3][3] = Num("-1");
    std::uint32_t singular = 7;
    const int count = GeoSolveLinearQuadric(3, a, b, x, y, singular, m, 1, v);
    EXPECT_EQ(singular, 0u);
    // The permuted row, fixed values and quadric stay as the exchange left them.
    EXPECT_EQ(D(a[1][1]), D("3"));
    EXPECT_EQ(D(a[1][2]), D("5"));
    EXPECT_EQ(D(a[1][3]), D("1"));
    EXPECT_EQ(D(v[1]), D("3"));
    EXPECT_EQ(D(v[3]), D("1"));
    EXPECT_EQ(D(m[1][1]), D("-1"));
    EXPECT_EQ(D(m[3][3]), D("1"));
    // With x1 = 1: 3*x3 = -1 - 5*x2 and 1 + x2^2 = x3^2, so along the
    // parameter x2 the quadric is (-16*x2^2 - 10*x2 + 8)/9, whose root
    // (-b + root D)/2a comes first.
    ASSERT_EQ(count, 2);
    for (const BcdValue* s : {x, y}) {
        EXPECT_EQ(D(s[1]), D("1"));
        EXPECT_TRUE(Near(s[1] + s[2] * 5 + s[3] * 3, BcdValue(), Num("1e-13")));
        EXPECT_TRUE(Near(s[1] * s[1] + s[2] * s[2] - s[3] * s[3], BcdValue(), Num("1e-12")));
    }
    EXPECT_TRUE(
        Near(x[2], BcdValNegate(Num("10") + BcdValSqrtSafe(Num("612"))) / 32, Num("1e-13")));
}

TEST_F(GeoLinearQuadricTest, ADegenerateFirstChoiceIsReparameterised) {
    // x1 + 0.5*x2 + 0*x3 = 0 with one unknown held at 1. The first choice
    // holds x3 (the smallest coefficient) and takes x1 (the larger of the
    // others) as parameter t, so x2 = -2t.
    const auto solve = [](GeoQuadricRow* m, GeoUnknowns& x, GeoUnknowns& y,
                          std::uint32_t& singular) {
        GeoRow a[2] = {};
        a[1][1] = Num("1");
        a[1][2] = Num("0.5");
        GeoUnknowns b = {};
        GeoUnknowns v = {BcdValue(), Num("1"), Num("1"), Num("1"), BcdValue()};
        return GeoSolveLinearQuadric(3, a, b, x, y, singular, m, 1, v);
    };
    // x1*x3 = 0 is t along that line: one root, no retry.
    GeoQuadricRow linear[7] = {};
    linear[1][3] = linear[3][1] = Num("0.5");
    GeoUnknowns x = {}, y = {};
    std::uint32_t singular = 7;
    ASSERT_EQ(solve(linear, x, y, singular), 1);
    EXPECT_EQ(singular, 0u);
    EXPECT_EQ(D(x[1]), D("0"));
    EXPECT_EQ(D(x[2]), D("0"));
    EXPECT_EQ(D(x[3]), D("1"));

    // x3^2 - 4 = 0 is the constant -3 there. The retry exchanges the
    // parameter with the held unknown: x1 held at 1, x3 = t, x2 = -2, and
    // t^2 - 4 has the roots +-2.
    GeoQuadricRow constant[7] = {};
    constant[3][3] = Num("1");
    constant[4][4] = Num("-4");
    ASSERT_EQ(solve(constant, x, y, singular), 2);
    EXPECT_EQ(singular, 0u);
    for (const BcdValue* s : {x, y}) {
        EXPECT_EQ(D(s[1]), D("1"));
        EXPECT_EQ(D(s[2]), D("-2"));
    }
    EXPECT_TRUE(Near(BcdValAbs(x[3]), Num("2"), Num("1e-13")));
    EXPECT_TRUE(Near(x[3] + y[3], BcdValue(), Num("1e-13")));
}

TEST_F(GeoLinearQuadricTest, TwoEquationsStayConsistentThroughEveryRetry) {
    // x1 - 3*x2 + x3 = -1 and -3*x1 + 3*x2 = 1 meet in a line on which the
    // quadric (x1 - 3*x2 + x3)^2 - 1 vanishes: every choice of parameter is
    // degenerate. The retries exchange unknowns in the eliminated rows; those
    // must still describe the same line, so the point that the completion
    // computes lies on it.
    GeoRow a[3] = {};
    const int rows[2][3] = {{1, -3, 1}, {-3, 3, 0}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) a[i + 1][j + 1] = BcdValue::BcdValFromInt(rows[i][j]);
    GeoUnknowns b = {BcdValue(), Num("-1"), Num("1"), BcdValue(), BcdValue()};
    GeoUnknowns x = {}, y = {}, v = {};
    GeoQuadricRow m[7] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i + 1][j + 1] = BcdValue::BcdValFromInt(rows[0][i] * rows[0][j]);
    m[4][4] = Num("-1");
    std::uint32_t singular = 7;
    EXPECT_EQ(GeoSolveLinearQuadric(3, a, b, x, y, singular, m, 0, v), 0);
    EXPECT_EQ(singular, 0u);
    EXPECT_TRUE(Near(x[1] - x[2] * 3 + x[3], Num("-1"), Num("1e-12")));
    EXPECT_TRUE(Near(x[2] * 3 - x[1] * 3, Num("1"), Num("1e-12")));
}

TEST_F(GeoLinearQuadricTest, SphereAndConeQuadricsAboutACentre) {
    // Two planes x3 = 0 and x2 = 0 leave the x1 axis; the circle about (3, 0)
    // of radius 2 in the first two unknowns meets it at 5 and 1.
    GeoRow a[3] = {};
    a[1][3] = Num("1");
    a[2][2] = Num("1");
    GeoUnknowns b = {}, x = {}, y = {};
    GeoUnknowns c = {BcdValue(), Num("3"), Num("0"), Num("7"), BcdValue()};
    std::uint32_t singular = 7;
    ASSERT_EQ(GeoSolveWithSphere(3, a, b, x, y, singular, 0, 2, c, Num("2")), 2);
    const BcdValue lo = x[1] < y[1] ? x[1] : y[1], hi = x[1] < y[1] ? y[1] : x[1];
    EXPECT_TRUE(Near(lo, Num("1"), Num("1e-13")));
    EXPECT_TRUE(Near(hi, Num("5"), Num("1e-13")));

    // The cone (x1 - 0)^2 - (x2 - 1)^2 = 0 on x2 = 4 (one plane, n = 2): x1 = +-3.
    GeoRow cone[2] = {};
    cone[1][2] = Num("1");
    GeoUnknowns bc = {BcdValue(), Num("4"), BcdValue(), BcdValue(), BcdValue()};
    GeoUnknowns xc = {}, yc = {};
    GeoUnknowns apex = {BcdValue(), Num("0"), Num("1"), BcdValue(), BcdValue()};
    ASSERT_EQ(GeoSolveWithCone(2, cone, bc, xc, yc, singular, 0, 2, apex, BcdValue()), 2);
    EXPECT_TRUE(Near(BcdValAbs(xc[1]), Num("3"), Num("1e-13")));
    EXPECT_TRUE(Near(xc[1] + yc[1], BcdValue(), Num("1e-13")));
    EXPECT_EQ(D(xc[2]), D("4"));
}

TEST_F(GeoLinearQuadricTest, LinesMeetConicsAsSympySays) {
    int cases = 0;
    for (const auto& w : test::ReadTable("geo_quadric_cases.txt")) {
        if (w[0] != "line_conic") continue;
        ++cases;
        const GeoConicMatrix q(V(w, 4), V(w, 5), V(w, 6), V(w, 7), V(w, 8), V(w, 9));
        BcdPoint p1 = Pt("99", "99"), p2 = Pt("99", "99");
        std::uint32_t singular = 7;
        const int count = q.IntersectLine(V(w, 1), V(w, 2), V(w, 3), p1, p2, singular);
        const int want = std::stoi(w[10]);
        SCOPED_TRACE("case " + std::to_string(cases));
        EXPECT_EQ(singular, 0u);
        ASSERT_EQ(count, want);
        if (want == 1) EXPECT_TRUE(SamePoint(p1, V(w, 11), V(w, 12)));
        if (want == 2) {
            const bool inOrder =
                SamePoint(p1, V(w, 11), V(w, 12)) && SamePoint(p2, V(w, 13), V(w, 14));
            const bool swapped =
                SamePoint(p1, V(w, 13), V(w, 14)) && SamePoint(p2, V(w, 11), V(w, 12));
            EXPECT_TRUE(inOrder || swapped) << D(p1) << " " << D(p2);
        }
        if (want == 0) EXPECT_EQ(D(p1), D(Pt("99", "99")));
    }
    EXPECT_EQ(cases, 24);
}

TEST_F(GeoLinearQuadricTest, TheUnitCircleMeetsLinesTwiceOnceOrNotAtAll) {
    GeoConicMatrix circle;
    circle.SetUnitCircle();
    BcdPoint p1, p2;
    std::uint32_t singular = 7;
    ASSERT_EQ(GeoConicLineIntersect(circle, Num("0"), Num("1"), Num("0"), p1, p2, singular), 2);
    EXPECT_TRUE(SamePoint(BcdPoint(BcdValAbs(p1.x), p1.y), Num("1"), Num("0")));
    EXPECT_TRUE(Near(p1.x + p2.x, BcdValue(), Num("1e-14")));
    // Tangent.
    ASSERT_EQ(GeoConicLineIntersect(circle, Num("1"), Num("0"), Num("-1"), p1, p2, singular), 1);
    EXPECT_TRUE(SamePoint(p1, Num("1"), Num("0")));
    EXPECT_EQ(singular, 0u);
    // Missing: nothing written.
    p1 = p2 = Pt("7", "7");
    EXPECT_EQ(GeoConicLineIntersect(circle, Num("1"), Num("0"), Num("-2"), p1, p2, singular), 0);
    EXPECT_EQ(singular, 0u);
    EXPECT_EQ(D(p1), D(Pt("7", "7")));
    // No line at all: singular, nothing copied.
    EXPECT_EQ(GeoConicLineIntersect(circle, Num("0"), Num("0"), Num("1"), p1, p2, singular), 0);
    EXPECT_EQ(singular, 1u);
    EXPECT_EQ(D(p1), D(Pt("7", "7")));
    EXPECT_EQ(D(p2), D(Pt("7", "7")));
}

TEST_F(GeoLinearQuadricTest, HomogeneousAndPlanePairIntersections) {
    GeoConicMatrix circle;
    circle.SetUnitCircle();
    // X + Y - W = 0 (x + y = 1) meets the unit circle at (1, 0) and (0, 1),
    // as triples scaled by whichever unknown the solver held at 1.
    GeoLineEq p1, p2;
    std::uint32_t singular = 7;
    ASSERT_EQ(circle.IntersectLineHomogeneous(Num("1"), Num("2"), Num("-1.5"), p1, p2, singular),
              2);
    EXPECT_EQ(singular, 0u);
    for (const GeoLineEq& p : {p1, p2}) {
        ASSERT_FALSE(PlotIsTiny(p.c));
        const BcdPoint q(p.a / p.c, p.b / p.c);
        EXPECT_TRUE(Near(q.x + q.y * 2, Num("1.5"), Num("1e-12"))) << D(q);
        EXPECT_TRUE(Near(q.x * q.x + q.y * q.y, Num("1"), Num("1e-12"))) << D(q);
    }

    // The x axis Y = 0, and the line at infinity W = 0 against the hyperbola
    // x^2 - y^2 = 1, which it meets in the asymptotes' directions (1, +-1, 0).
    ASSERT_EQ(circle.IntersectLineHomogeneous(Num("0"), Num("1"), Num("0"), p1, p2, singular), 2);
    EXPECT_EQ(singular, 0u);
    EXPECT_TRUE(Near(p1.a + p2.a, BcdValue(), Num("1e-13")));
    EXPECT_TRUE(Near(BcdValAbs(p1.a), BcdValAbs(p1.c), Num("1e-13")));
    EXPECT_EQ(D(p1.b), D("0"));
    const GeoConicMatrix hyperbola(Num("1"), Num("-1"), BcdValue(), BcdValue(), BcdValue(),
                                   Num("-1"));
    ASSERT_EQ(hyperbola.IntersectLineHomogeneous(Num("0"), Num("0"), Num("1"), p1, p2, singular),
              2);
    EXPECT_EQ(singular, 0u);
    for (const GeoLineEq& p : {p1, p2}) {
        EXPECT_EQ(D(p.c), D("0"));
        EXPECT_TRUE(Near(BcdValAbs(p.a), BcdValAbs(p.b), Num("1e-13")));
        EXPECT_FALSE(PlotIsTiny(p.a));
    }
    EXPECT_EQ(circle.IntersectLineHomogeneous(Num("0"), Num("0"), Num("1"), p1, p2, singular), 0);
    EXPECT_EQ(singular, 0u);

    // The planes W = 1 and X = 0.6 give (0.6, +-0.8, 1).
    ASSERT_EQ(circle.IntersectPlanePair(Num("0"), Num("0"), Num("1"), Num("1"), Num("1"), Num("0"),
                                        Num("0"), Num("0.6"), p1, p2, singular),
              2);
    EXPECT_EQ(singular, 0u);
    EXPECT_TRUE(Near(p1.a, Num("0.6"), Num("1e-13")));
    EXPECT_TRUE(Near(BcdValAbs(p1.b), Num("0.8"), Num("1e-13")));
    EXPECT_TRUE(Near(p1.b + p2.b, BcdValue(), Num("1e-13")));
    EXPECT_TRUE(Near(p2.c, Num("1"), Num("1e-13")));
}

TEST_F(GeoLinearQuadricTest, TangencyConesGiveTheTwoKindsOfContact) {
    // Centres on y = 0 (x2 = 0) with radius 1 (x3 = 1), touching the circle
    // about the origin of radius 3: internally |1 - 3| = 2 for Q = +1,
    // externally |1 + 3| = 4 for Q = -1.
    const GeoEquation3 onAxis{Num("0"), Num("1"), Num("0"), Num("0")};
    const GeoEquation3 radiusOne{Num("0"), Num("0"), Num("1"), Num("1")};
    struct Case {
        std::int32_t q;
        const char* distance;
    } cases[] = {{1, "2"}, {-1, "4"}};
    for (const Case& c : cases) {
        GeoTriple s1, s2;
        std::uint32_t singular = 7;
        ASSERT_EQ(GeoSolveTangencyCone(onAxis, radiusOne, BcdPoint(), Num("3"), BcdValue(), c.q, s1,
                                       s2, singular),
                  2);
        EXPECT_EQ(singular, 0u);
        EXPECT_TRUE(Near(BcdValAbs(s1.x1), Num(c.distance), Num("1e-13"))) << c.q;
        EXPECT_TRUE(Near(s1.x1 + s2.x1, BcdValue(), Num("1e-13")));
        EXPECT_EQ(D(s1.x3), D("1"));
    }
    // Q = 0: the centre distance root(s^2 + cr^2) = 5 for s = 3, cr = 4.
    GeoTriple s1, s2;
    std::uint32_t singular = 7;
    ASSERT_EQ(GeoSolveTangencyCone(onAxis, radiusOne, BcdPoint(), Num("4"), Num("3"), 0, s1, s2,
                                   singular),
              2);
    EXPECT_TRUE(Near(BcdValAbs(s1.x1), Num("5"), Num("1e-13")));
}

}  // namespace
}  // namespace tl
