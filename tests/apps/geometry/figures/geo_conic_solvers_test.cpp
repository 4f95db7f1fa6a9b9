#include "apps/geometry/figures/geo_conic_solvers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
#include "numbers/bcd_fallback.h"
#include "numbers/os_real_bytes.h"

namespace tl {
namespace {

BcdValue R(double v) {
    char text[40];
    // Plain decimals only: the reader takes no exponent.
    std::snprintf(text, sizeof text, "%.15f", std::fabs(v) < 1e-13 ? 0.0 : v);
    return BcdValue(OsRealFromText(text));
}
double D(const BcdValue& v) {
    return BcdFallbackRealToDouble(v.Real());
}
BcdPoint P(double x, double y) {
    return BcdPoint(R(x), R(y));
}

struct Sheet {
    FigureList all;
    ~Sheet() { all.DetachAll(); }
    template <class F>
    F* Add(F* figure) {
        all.Append(figure);
        return figure;
    }
    template <class Rel>
    Rel* Relate(Rel* relation) {
        all.Append(relation);
        relation->OnAttach(0);
        return relation;
    }
    GeoPoint* Point(double x, double y) { return Add(new GeoPoint(R(x), R(y))); }
    GeoEllipse* Conic(const GeoAffine& frame) { return Add(new GeoEllipse(frame)); }
};

struct Xy {
    double x;
    double y;
};

Xy Of(const BcdPoint& p) {
    return {D(p.x), D(p.y)};
}

double Dist(Xy a, Xy b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Both foci in either order.
::testing::AssertionResult HasFoci(const GeoEllipse& e, Xy f1, Xy f2, double tol = 1e-8) {
    BcdPoint g0;
    BcdPoint g1;
    e.Frame().Foci(g0, g1);
    const Xy a = Of(g0);
    const Xy b = Of(g1);
    if ((Dist(a, f1) < tol && Dist(b, f2) < tol) || (Dist(a, f2) < tol && Dist(b, f1) < tol))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "foci (" << a.x << ", " << a.y << ") (" << b.x << ", " << b.y << ")";
}

// A point on the curve at each tenth of the parameter has the focal sum (or
// difference) that p has.
void ExpectFocalConstant(const GeoEllipse& e, Xy f1, Xy f2, Xy p, bool hyperbola) {
    const double want =
        hyperbola ? std::fabs(Dist(p, f1) - Dist(p, f2)) : Dist(p, f1) + Dist(p, f2);
    for (int i = 1; i < 10; ++i) {
        std::int32_t flag = 0;
        const double t = hyperbola ? 0.5 * i - 2.5 : 0.1 * i;
        const Xy q = Of(e.Frame().PointAt(R(t), flag));
        const double got =
            hyperbola ? std::fabs(Dist(q, f1) - Dist(q, f2)) : Dist(q, f1) + Dist(q, f2);
        EXPECT_NEAR(got, want, 1e-8) << "t " << t;
    }
}

template <class C>
void BindAndRun(C& solver) {
    solver.Bind();
    EXPECT_EQ(solver.CanSolve(), 1);
    solver.Recompute();
}

TEST(GeoConicSolvers, FociAndAPointMakeTheCurve) {
    for (int kind : {kGeoConicEllipse, kGeoConicHyperbola}) {
        SCOPED_TRACE(kind);
        Sheet s;
        GeoEllipse* e = s.Conic(GeoAffine::FromPoints(P(0, 0), P(1, 0), P(0, 1), kind));
        GeoPoint* p = s.Point(kind == 0 ? 1 : 3, 2);
        GeoPoint* f1 = s.Point(-2, 0.5);
        GeoPoint* f2 = s.Point(2, -0.5);
        ConicFromFociAndPoint solver(
            e, s.Relate(new GeoDependent49(p, e, 72)), s.Relate(new GeoDependent60(f1, e, 0)),
            s.Relate(new GeoDependent60(f2, e, 1)), 0, GeoFreedomMark::kClear);
        BindAndRun(solver);
        EXPECT_TRUE(HasFoci(*e, {-2, 0.5}, {2, -0.5}));
        ExpectFocalConstant(*e, {-2, 0.5}, {2, -0.5}, {kind == 0 ? 1.0 : 3.0, 2}, kind == 1);

        // The point moves: the foci stay.
        p->SetPoint(R(0.5), R(3));
        ConicThroughPoint through(e, s.Relate(new GeoDependent49(p, e, 72)), nullptr, nullptr, 0,
                                  GeoFreedomMark::kClear);
        BindAndRun(through);
        EXPECT_TRUE(HasFoci(*e, {-2, 0.5}, {2, -0.5}));
        ExpectFocalConstant(*e, {-2, 0.5}, {2, -0.5}, {0.5, 3}, kind == 1);
    }
}

TEST(GeoConicSolvers, OneFocusMovesTheOtherAndTheMinorAxisStay) {
    Sheet s;
    // Semi-axes 5 and 3: foci (-4, 0) and (4, 0).
    GeoEllipse* e = s.Conic(GeoAffine::FromPoints(P(0, 0), P(5, 0), P(0, 3), kGeoConicEllipse));
    GeoPoint* moved = s.Point(3, 1);
    ConicMoveFocus solver(e, s.Relate(new GeoDependent60(moved, e, 1)), nullptr, nullptr, 0,
                          GeoFreedomMark::kClear);
    BindAndRun(solver);
    EXPECT_TRUE(HasFoci(*e, {-4, 0}, {3, 1}));
    EXPECT_NEAR(D(e->Frame().MinorSemiAxis()), 3, 1e-9);

    // With a point on the curve the focus of the relation's index goes.
    GeoPoint* on = s.Point(0, 4);
    GeoPoint* f = s.Point(1, -1);
    ConicMoveFocusThroughPoint through(e, s.Relate(new GeoDependent49(on, e, 72)),
                                       s.Relate(new GeoDependent60(f, e, 0)), nullptr, 0,
                                       GeoFreedomMark::kClear);
    BcdPoint g0;
    BcdPoint g1;
    e->Frame().Foci(g0, g1);
    const Xy kept = Of(g1);
    BindAndRun(through);
    EXPECT_TRUE(HasFoci(*e, {1, -1}, kept));
    ExpectFocalConstant(*e, {1, -1}, kept, {0, 4}, false);

    // Both foci from their relations keep the minor semi-axis.
    GeoPoint* a = s.Point(-1, 2);
    GeoPoint* b = s.Point(5, 2);
    const double minor = D(e->Frame().MinorSemiAxis());
    ConicFromTwoFoci two(e, s.Relate(new GeoDependent60(a, e, 0)),
                         s.Relate(new GeoDependent60(b, e, 1)), nullptr, 0, GeoFreedomMark::kClear);
    BindAndRun(two);
    EXPECT_TRUE(HasFoci(*e, {-1, 2}, {5, 2}));
    EXPECT_NEAR(D(e->Frame().MinorSemiAxis()), minor, 1e-9);
}

TEST(GeoConicSolvers, AParabolaKeepsItsFocusWhenItsDirectrixMoves) {
    Sheet s;
    GeoEllipse* e = s.Conic(GeoAffine::Make(P(0, 1), GeoLineEq(R(0), R(1), R(1))));
    GeoLine* line = s.Add(new GeoLine);
    line->SetLine(R(0), R(1), R(3));
    ConicOnDirectrix solver(e, s.Relate(new GeoDependent62(line, e)), nullptr, nullptr, 0,
                            GeoFreedomMark::kPattern8);
    BindAndRun(solver);
    BcdPoint focus;
    GeoLineEq directrix;
    e->Frame().FocusAndDirectrix(focus, directrix);
    EXPECT_NEAR(Dist(Of(focus), {0, 1}), 0, 1e-9);
    // The vertex lies half-way between focus (0, 1) and directrix y = -3.
    EXPECT_NEAR(Dist(Of(e->Frame().centre), {0, -1}), 0, 1e-9);

    // A point on it: the directrix moves parallel until the point is as far
    // from it as from the focus.
    GeoPoint* p = s.Point(4, 1);
    ConicThroughPoint through(e, s.Relate(new GeoDependent49(p, e, 72)), nullptr, nullptr, 0,
                              GeoFreedomMark::kClear);
    BindAndRun(through);
    e->Frame().FocusAndDirectrix(focus, directrix);
    EXPECT_NEAR(Dist(Of(focus), {0, 1}), 0, 1e-9);
    EXPECT_NEAR(std::fabs(D(GeoLineValueAt(P(4, 1), directrix))), 4, 1e-9);
}

TEST(GeoConicSolvers, CentreAndAxisPointsPlaceTheFrame) {
    Sheet s;
    GeoEllipse* e = s.Conic(GeoAffine::FromPoints(P(-1, -1), P(0, -1), P(-1, 0), kGeoConicEllipse));
    // Two axis points with the centre towards (-1, -1): the unit circle.
    GeoPoint* p1 = s.Point(1, 0);
    GeoPoint* p2 = s.Point(0, 1);
    ConicFromAxisPoints axes(e, s.Relate(new GeoDependent39(p1, e)),
                             s.Relate(new GeoDependent39(p2, e)), nullptr, 0,
                             GeoFreedomMark::kClear);
    BindAndRun(axes);
    EXPECT_NEAR(Dist(Of(e->Frame().centre), {0, 0}), 0, 1e-9);
    EXPECT_NEAR(Dist(Of(e->Frame().axisPoint1), {1, 0}), 0, 1e-9);
    EXPECT_NEAR(Dist(Of(e->Frame().axisPoint2), {0, 1}), 0, 1e-9);

    // The centre moves: the conic is translated.
    GeoPoint* c = s.Point(3, 4);
    ConicAtCentre atCentre(e, s.Relate(new GeoDependent38(c, e)), nullptr, nullptr, 0,
                           GeoFreedomMark::kClear);
    BindAndRun(atCentre);
    EXPECT_NEAR(Dist(Of(e->Frame().axisPoint1), {4, 4}), 0, 1e-9);
    EXPECT_NEAR(Dist(Of(e->Frame().axisPoint2), {3, 5}), 0, 1e-9);

    // Centre and two axis points: exactly that frame.
    GeoPoint* a = s.Point(5, 4);
    GeoPoint* b = s.Point(3, 4.5);
    ConicFromCentreAndAxes all(e, s.Relate(new GeoDependent38(c, e)),
                               s.Relate(new GeoDependent39(a, e)),
                               s.Relate(new GeoDependent39(b, e)), 0, GeoFreedomMark::kClear);
    BindAndRun(all);
    EXPECT_TRUE(
        e->Frame().Equals(GeoAffine::FromPoints(P(3, 4), P(5, 4), P(3, 4.5), kGeoConicEllipse)));

    // Centre and one axis point: the other axis is turned a quarter and keeps
    // the length of the axis the point does not lie along (0.5 here).
    GeoPoint* q = s.Point(3, 7);
    ConicFromCentreAndAxisPoint one(e, s.Relate(new GeoDependent38(c, e)),
                                    s.Relate(new GeoDependent39(q, e)), nullptr, 0,
                                    GeoFreedomMark::kClear);
    BindAndRun(one);
    EXPECT_NEAR(Dist(Of(e->Frame().axisPoint1), {3, 7}), 0, 1e-9);
    EXPECT_NEAR(Dist(Of(e->Frame().axisPoint2), {1, 4}), 0, 1e-9);

    // An axis point dragged: the whole conic follows it.
    GeoPoint* end = s.Point(3, 8);
    ConicAtAxisPoint follow(e, s.Relate(new GeoDependent39(end, e)), nullptr, nullptr, 0,
                            GeoFreedomMark::kClear);
    BindAndRun(follow);
    EXPECT_NEAR(Dist(Of(e->Frame().centre), {3, 5}), 0, 1e-9);
}

}  // namespace
}  // namespace tl

#include "conic_case_table.h"

namespace tl {
namespace {

TEST(GeoConicSolvers, FociAndAPointMatchTheSympyTable) {
    const auto cases = test::ConicCasesOf("foci");
    ASSERT_EQ(cases.size(), 4u);
    for (const auto& c : cases) {
        const auto& v = c.in;
        const auto& e = c.out[0];
        SCOPED_TRACE(v[0]);
        Sheet s;
        GeoEllipse* conic = s.Conic(GeoAffine::FromPoints(P(0, 0), P(1, 0), P(0, 1), static_cast<int>(v[0])));
        GeoPoint* p = s.Point(v[5], v[6]);
        GeoPoint* f1 = s.Point(v[1], v[2]);
        GeoPoint* f2 = s.Point(v[3], v[4]);
        ConicFromFociAndPoint solver(conic, s.Relate(new GeoDependent49(p, conic, 72)),
                                     s.Relate(new GeoDependent60(f1, conic, 0)),
                                     s.Relate(new GeoDependent60(f2, conic, 1)), 0, GeoFreedomMark::kClear);
        BindAndRun(solver);
        const GeoAffine& frame = conic->Frame();
        EXPECT_NEAR(D(frame.centre.x), e[0], 1e-10);
        EXPECT_NEAR(D(frame.centre.y), e[1], 1e-10);
        EXPECT_NEAR(Dist(Of(frame.axisPoint1), Of(frame.centre)), e[2], 1e-10);
        EXPECT_NEAR(Dist(Of(frame.axisPoint2), Of(frame.centre)), e[3], 1e-10);
    }
}

}  // namespace
}  // namespace tl
