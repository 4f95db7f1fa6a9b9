#include "apps/geometry/figures/geo_curve_point_solvers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
#include "numbers/bcd_fallback.h"
#include "numbers/os_real_bytes.h"
#include "plot/geo_affine.h"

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

// The graph y = x^2 over [lo, hi].
class Parabola : public GeoFigure, public GeoParametricCurve {
public:
    Parabola(double lo, double hi) : lo_(lo), hi_(hi) {}
    int TypeCode() const override { return 17; }
    BcdPoint CurvePoint(const BcdValue& t) const override { return BcdPoint(t, BcdValMul(t, t)); }
    void CurveRange(BcdValue& start, BcdValue& end) const override {
        start = R(lo_);
        end = R(hi_);
    }
    void ParameterBounds(BcdValue& start, BcdValue& end) const override { CurveRange(start, end); }

private:
    double lo_;
    double hi_;
};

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
    GeoPoint* Point(double x, double y, double t = 0) {
        GeoPoint* p = Add(new GeoPoint(R(x), R(y)));
        p->SetFlagsC(0);
        p->SetThirdReal(R(t));
        return p;
    }
    GeoLine* Line(double a, double b, double c) {
        GeoLine* line = Add(new GeoLine);
        line->SetLine(R(a), R(b), R(c));
        return line;
    }
    GeoEllipse* Conic(BcdPoint o, BcdPoint a1, BcdPoint a2, int kind = kGeoConicEllipse) {
        return Add(new GeoEllipse(GeoAffine::FromPoints(o, a1, a2, kind)));
    }
};

::testing::AssertionResult At(const GeoFigure& f, double x, double y, double tol = 1e-9) {
    BcdPoint p;
    f.GetPoint(p);
    if (std::fabs(D(p.x) - x) < tol && std::fabs(D(p.y) - y) < tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << D(p.x) << ", " << D(p.y) << "), expected (" << x << ", " << y << ")";
}

struct LineAndCurve {
    Sheet s;
    GeoPoint* point;
    GeoLine* line;
    PointOnLineAndCurve solver;
    LineAndCurve(double a, double b, double c, double x, double t, double lo = -10, double hi = 10)
        : point(s.Point(x, x * x, t)),
          line(s.Line(a, b, c)),
          solver(point, s.Relate(new GeoDependent27(point, line)),
                 s.Relate(new GeoDependent49(point, s.Add(new Parabola(lo, hi)), 0)), nullptr,
                 GeoLinkedConstruction::kP2, GeoFreedomMark::kPattern4) {
        solver.Bind();
    }
};

TEST(GeoPointOnLineAndCurve, AVerticalLineNeedsNoSearch) {
    LineAndCurve f(1, 0, -2, 0, 7);
    f.solver.Recompute();
    EXPECT_TRUE(At(*f.point, 2, 4));
    EXPECT_EQ(f.solver.LastEvaluations(), 1);
    EXPECT_DOUBLE_EQ(D(f.point->GetThirdReal()), 7);
}

TEST(GeoPointOnLineAndCurve, KeepsTheNearerCrossingAndRecovers) {
    for (double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        LineAndCurve f(0, 1, -4, 1.99 * side, 1.99 * side);
        f.solver.Recompute();
        ASSERT_TRUE(GeoIsValid(f.point));
        EXPECT_TRUE(At(*f.point, 2 * side, 4, 1e-5));
        EXPECT_NEAR(D(f.point->GetThirdReal()), 2 * side, 1e-5);
        // Dragged up, the point follows its own crossing.
        f.line->SetLine(R(0), R(1), R(-4.41));
        f.solver.Recompute();
        EXPECT_TRUE(At(*f.point, 2.1 * side, 4.41, 1e-5));
        // Below the vertex there is nothing to meet; back up, found again.
        f.line->SetLine(R(0), R(1), R(1));
        f.solver.Recompute();
        EXPECT_FALSE(GeoIsValid(f.point));
        EXPECT_TRUE(At(*f.point, 2.1 * side, 4.41, 1e-5));
        f.line->SetLine(R(0), R(1), R(-4));
        f.solver.Recompute();
        EXPECT_TRUE(GeoIsValid(f.point));
        EXPECT_TRUE(At(*f.point, 2 * side, 4, 1e-5));
    }
}

TEST(GeoPointOnLineAndCurve, AnEmptyRangeIsNotSearched) {
    LineAndCurve f(0, 1, -4, 2, 2, 3, 3);
    f.solver.Recompute();
    EXPECT_FALSE(GeoIsValid(f.point));
    EXPECT_EQ(f.solver.LastEvaluations(), 0);
}

TEST(GeoPointOnLineAndConic, KeepsItsSideAndTakesATouchingPoint) {
    Sheet s;
    GeoEllipse* e = s.Conic(P(0, 0), P(2, 0), P(0, 1));
    for (double side : {1.0, -1.0}) {
        GeoPoint* p = s.Point(1.8 * side, 0.1);
        GeoLine* line = s.Line(0, 1, 0);
        PointOnLineAndConic solver(p, s.Relate(new GeoDependent27(p, line)),
                                   s.Relate(new GeoDependent49(p, e, 0)), nullptr,
                                   GeoLinkedConstruction::kP2, GeoFreedomMark::kPattern4);
        solver.Bind();
        solver.Recompute();
        EXPECT_TRUE(At(*p, 2 * side, 0));
        line->SetLine(R(0), R(1), R(-0.5));
        solver.Recompute();
        EXPECT_TRUE(At(*p, std::sqrt(3.0) * side, 0.5));
        // Touching at the top: that point, whatever the side word.
        line->SetLine(R(0), R(1), R(-1));
        solver.Recompute();
        EXPECT_TRUE(GeoIsValid(p));
        EXPECT_TRUE(At(*p, 0, 1, 1e-6));
        line->SetLine(R(0), R(1), R(-2));
        solver.Recompute();
        EXPECT_FALSE(GeoIsValid(p));
    }
}

TEST(GeoPointOnConicFrame, CentreAndAxisEndsFollowTheFrame) {
    Sheet s;
    GeoEllipse* e = s.Conic(P(0, 0), P(2, 0), P(0, 1));
    GeoPoint* centre = s.Point(0.3, 0.3);
    GeoPoint* end = s.Point(-1.9, 0.2);
    PointOnConicFrame onCentre(centre, s.Relate(new GeoDependent38(centre, e)), nullptr, nullptr,
                               GeoLinkedConstruction::kP1, GeoFreedomMark::kClear);
    PointOnConicFrame onAxis(end, s.Relate(new GeoDependent39(end, e)), nullptr, nullptr,
                             GeoLinkedConstruction::kP1, GeoFreedomMark::kClear);
    onCentre.Bind();
    onAxis.Bind();
    EXPECT_EQ(onCentre.AxisIndex(), 0);
    EXPECT_EQ(onAxis.AxisIndex(), 1);
    onCentre.Recompute();
    onAxis.Recompute();
    EXPECT_TRUE(At(*centre, 0, 0));
    EXPECT_TRUE(At(*end, -2, 0));
    e->SetFrame(GeoAffine::FromPoints(P(1, 1), P(1, 4), P(0, 1), kGeoConicEllipse));
    onCentre.Recompute();
    onAxis.Recompute();
    EXPECT_TRUE(At(*centre, 1, 1));
    EXPECT_TRUE(At(*end, 1, -2));
}

TEST(GeoPointAtConicFocus, BothFociAndTheParabolasOne) {
    Sheet s;
    GeoEllipse* e = s.Conic(P(0, 0), P(5, 0), P(0, 3));
    double xs[2];
    for (int i = 0; i < 2; ++i) {
        GeoPoint* p = s.Point(0, 0);
        PointAtConicFocus solver(p, s.Relate(new GeoDependent60(p, e, i)), nullptr, nullptr,
                                 GeoLinkedConstruction::kP1, GeoFreedomMark::kClear);
        solver.Bind();
        solver.Recompute();
        BcdPoint at;
        p->GetPoint(at);
        xs[i] = D(at.x);
        EXPECT_NEAR(std::fabs(xs[i]), 4, 1e-9);
        EXPECT_NEAR(D(at.y), 0, 1e-9);
    }
    EXPECT_NEAR(xs[0] + xs[1], 0, 1e-9);

    GeoEllipse* parabola = s.Add(new GeoEllipse(
        GeoAffine::ParabolaFromFocusDirectrix(P(0, 1), GeoLineEq(R(0), R(1), R(1)))));
    for (int index : {0, 7}) {
        GeoPoint* p = s.Point(5, 5);
        PointAtConicFocus solver(p, s.Relate(new GeoDependent60(p, parabola, index)), nullptr,
                                 nullptr, GeoLinkedConstruction::kP1, GeoFreedomMark::kClear);
        solver.Bind();
        solver.Recompute();
        EXPECT_TRUE(At(*p, 0, 1));
    }
}

TEST(GeoPointAtCurveParameter, TakesTheInitialParameter) {
    Sheet s;
    GeoCircle* c = s.Add(new GeoCircle(R(1), R(1), R(2)));
    GeoPoint* p = s.Point(0, 0);
    // The relation takes the parameter the point has when made: 5/8 of a turn.
    auto* held = s.Relate(new GeoDependent53(p, c, R(0), R(0), R(1)));
    PointAtCurveParameter solver(p, held, nullptr, nullptr, GeoLinkedConstruction::kP1,
                                 GeoFreedomMark::kPattern4);
    solver.Bind();
    c->SetCircleValue(R(5), R(5), R(1));
    solver.Recompute();
    EXPECT_TRUE(At(*p, 5 - std::sqrt(0.5), 5 - std::sqrt(0.5)));
}

}  // namespace
}  // namespace tl

#include "conic_case_table.h"

namespace tl {
namespace {

TEST(GeoPointOnLineAndConic, MatchesTheSympyTable) {
    const auto cases = test::ConicCasesOf("line_conic");
    ASSERT_EQ(cases.size(), 4u);
    for (const auto& c : cases) {
        ASSERT_EQ(c.out.size(), 2u);
        for (const auto& e : c.out) {
            SCOPED_TRACE(e[0]);
            Sheet s;
            const auto& v = c.in;
            GeoEllipse* conic = s.Conic(P(v[1], v[2]), P(v[1] + v[3], v[2] + v[4]),
                                        P(v[1] + v[5], v[2] + v[6]), static_cast<int>(v[0]));
            // Bound beside its crossing, the point keeps to it.
            GeoPoint* p = s.Point(e[0] - 0.01 * v[8], e[1] + 0.01 * v[7]);
            GeoLine* line = s.Line(v[7], v[8], v[9]);
            PointOnLineAndConic solver(p, s.Relate(new GeoDependent27(p, line)),
                                       s.Relate(new GeoDependent49(p, conic, 0)), nullptr,
                                       GeoLinkedConstruction::kP2, GeoFreedomMark::kPattern4);
            solver.Bind();
            p->SetPoint(R(0), R(0));
            solver.Recompute();
            EXPECT_TRUE(At(*p, e[0], e[1], 1e-10 * std::max(1.0, std::fabs(e[0]))));
        }
    }
}

}  // namespace
}  // namespace tl
