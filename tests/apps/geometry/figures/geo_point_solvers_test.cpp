#include "apps/geometry/figures/geo_point_solvers.h"
#include "apps/geometry/figures/geo_relation_solvers.h"
#include "apps/geometry/figures/geo_transform_figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
#include "numbers/bcd_fallback.h"
#include "numbers/os_real_bytes.h"
#include "conic_case_table.h"

namespace tl {
namespace {

BcdValue N(int n) {
    return BcdValue::BcdValFromInt(n);
}
BcdValue R(double v) {
    char text[40];
    // Plain decimals only: the reader takes no exponent.
    std::snprintf(text, sizeof text, "%.15f", std::fabs(v) < 1e-13 ? 0.0 : v);
    return BcdValue(OsRealFromText(text));
}
double D(const BcdValue& v) {
    return BcdFallbackRealToDouble(v.Real());
}

constexpr unsigned kAll = GeoLinkedConstruction::kP1 | GeoLinkedConstruction::kP2 |
                          GeoLinkedConstruction::kR1 | GeoLinkedConstruction::kR2;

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
    GeoPoint* Point(double x, double y) {
        GeoPoint* p = Add(new GeoPoint(R(x), R(y)));
        p->SetFlagsC(0);
        return p;
    }
    GeoCircle* Circle(double x, double y, double r) { return Add(new GeoCircle(R(x), R(y), R(r))); }
    GeoCircleByPoints* PointCircle(double x, double y, double r) {
        auto* c = Add(new GeoCircleByPoints);
        c->SetCircleValue(R(x), R(y), R(r));
        return c;
    }
    GeoLine* Line(double a, double b, double c) {
        GeoLine* line = Add(new GeoLine);
        line->SetLine(R(a), R(b), R(c));
        return line;
    }
};

::testing::AssertionResult At(const GeoFigure& f, double x, double y, double r = -1,
                              double tol = 1e-9) {
    BcdValue cx;
    BcdValue cy;
    BcdValue cr;
    f.GetCircle(cx, cy, cr);
    const bool ok = std::fabs(D(cx) - x) < tol && std::fabs(D(cy) - y) < tol &&
                    (r < 0 || std::fabs(D(cr) - r) < tol);
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << D(cx) << ", " << D(cy) << ") r " << D(cr)
                                         << ", expected (" << x << ", " << y << ") r " << r;
}

using Case = test::ConicCase;

std::vector<Case> CasesOf(const std::string& kind) {
    return test::ConicCasesOf(kind);
}

TEST(GeoCircleSolvers, ThreeDistancesMatchTheSympyTable) {
    const auto circumcircles = CasesOf("three_points");
    ASSERT_EQ(circumcircles.size(), 3u);
    for (const Case& c : circumcircles) {
        Sheet s;
        const auto& e = c.out[0];
        auto* target = s.PointCircle(e[0] + 0.5, e[1] - 0.25, e[2] + 0.5);
        GeoFigure* rel[3];
        for (int i = 0; i < 3; ++i)
            rel[i] = s.Relate(new GeoDependent27(s.Point(c.in[2 * i], c.in[2 * i + 1]), target));
        CircleFromThreeDistances solver(target, rel[0], rel[1], rel[2], 0, GeoFreedomMark::kClear);
        solver.Bind();
        EXPECT_EQ(solver.CanSolve(), 1);
        solver.Recompute();
        EXPECT_TRUE(GeoIsValid(target));
        EXPECT_TRUE(At(*target, e[0], e[1], e[2], 1e-10));
    }
    // Two points and a touching line: each of the two circles is kept by the
    // branch recorded next to it, after the target was moved off.
    const auto touching = CasesOf("points_line");
    ASSERT_EQ(touching.size(), 3u);
    int branches = 0;
    for (const Case& c : touching) {
        for (const auto& e : c.out) {
            SCOPED_TRACE(e[0]);
            Sheet s;
            auto* target = s.PointCircle(e[0] + 0.1, e[1] + 0.1, e[2] - 0.1);
            auto* r1 = s.Relate(new GeoDependent27(s.Point(c.in[0], c.in[1]), target));
            auto* r2 = s.Relate(new GeoDependent27(s.Point(c.in[2], c.in[3]), target));
            auto* r3 = s.Relate(new GeoDependent28(target, s.Line(c.in[4], c.in[5], c.in[6])));
            CircleFromThreeDistances solver(target, r1, r2, r3, 0, GeoFreedomMark::kClear);
            solver.Bind();
            branches += solver.ChooseBranch() == 1 ? 1 : 2;
            target->SetCircleValue(N(0), N(0), N(1));
            solver.Recompute();
            EXPECT_TRUE(At(*target, e[0], e[1], e[2], 1e-10 * std::max(1.0, std::fabs(e[2]))));
        }
    }
    // Both chooser values were needed.
    EXPECT_NE(branches % 3, 0);
}

TEST(GeoCircleSolvers, TwoDistancesGrowTheHeldRadiusOnlyAsFarAsNeeded) {
    Sheet s;
    // Points 10 apart with held radius 3: grown to 5 about the midpoint.
    auto* far = s.PointCircle(5, 1, 3);
    auto* a = s.Relate(new GeoDependent27(s.Point(0, 0), far));
    GeoPoint* bPoint = s.Point(10, 0);
    auto* b = s.Relate(new GeoDependent27(bPoint, far));
    CircleFromTwoDistances grow(far, a, b, nullptr, kAll, GeoFreedomMark::kClear);
    grow.Bind();
    grow.Recompute();
    EXPECT_TRUE(GeoIsValid(far));
    EXPECT_TRUE(At(*far, 5, 0, 5));
    // The second point comes within reach: back to the bound radius.
    bPoint->SetPoint(N(4), N(0));
    grow.Recompute();
    EXPECT_TRUE(At(*far, 2, std::sqrt(5.0), 3));

    // Points 4 apart: the loci meet, the radius stays and the centre keeps
    // the side it was bound on.
    for (int sign : {1, -1}) {
        Sheet t;
        auto* c = t.PointCircle(2, 2 * sign, 3);
        auto* p = t.Relate(new GeoDependent27(t.Point(0, 0), c));
        auto* q = t.Relate(new GeoDependent27(t.Point(4, 0), c));
        CircleFromTwoDistances keep(c, p, q, nullptr, kAll, GeoFreedomMark::kClear);
        keep.Bind();
        c->SetCentre(N(7), N(0));
        EXPECT_EQ(keep.CanSolve(), 1);
        keep.Recompute();
        EXPECT_TRUE(At(*c, 2, sign * std::sqrt(5.0), 3));
    }
}

TEST(GeoCircleSolvers, TwoDistancesOfAPointMatchTheSympyTable) {
    const auto cases = CasesOf("two_circles");
    ASSERT_EQ(cases.size(), 3u);
    for (const Case& c : cases) {
        ASSERT_EQ(c.out.size(), 2u);
        for (const auto& e : c.out) {
            Sheet s;
            GeoPoint* target = s.Point(e[0] + 0.2, e[1] - 0.2);
            auto* r1 = s.Relate(new GeoDependent27(target, s.Circle(c.in[0], c.in[1], c.in[2])));
            auto* r2 = s.Relate(new GeoDependent27(target, s.Circle(c.in[3], c.in[4], c.in[5])));
            PointFromTwoDistances solver(target, r1, r2, nullptr, kAll, GeoFreedomMark::kClear);
            solver.Bind();
            solver.Recompute();
            EXPECT_TRUE(At(*target, e[0], e[1], -1, 1e-10));
        }
    }
    // Circles that do not meet leave the point invalid where it was.
    Sheet s;
    GeoPoint* lost = s.Point(1, 1);
    auto* r1 = s.Relate(new GeoDependent27(lost, s.Circle(0, 0, 1)));
    auto* r2 = s.Relate(new GeoDependent27(lost, s.Circle(5, 0, 1)));
    PointFromTwoDistances solver(lost, r1, r2, nullptr, kAll, GeoFreedomMark::kClear);
    solver.Bind();
    EXPECT_EQ(solver.CanSolve(), 0);
    solver.Recompute();
    EXPECT_FALSE(GeoIsValid(lost));
    EXPECT_TRUE(At(*lost, 1, 1));
}

TEST(GeoCircleSolvers, TwoLinesPlaceThePointAndParallelsKeepIt) {
    Sheet s;
    GeoPoint* p = s.Point(1, 1);
    auto* r1 = s.Relate(new GeoDependent27(p, s.Line(1, 0, -2)));
    auto* r2 = s.Relate(new GeoDependent27(p, s.Line(0, 1, -3)));
    PointFromTwoDistances cross(p, r1, r2, nullptr, kAll, GeoFreedomMark::kClear);
    cross.Bind();
    cross.Recompute();
    EXPECT_TRUE(At(*p, 2, 3));

    GeoPoint* q = s.Point(1, 1);
    auto* r3 = s.Relate(new GeoDependent27(q, s.Line(0, 1, 0)));
    auto* r4 = s.Relate(new GeoDependent27(q, s.Line(0, 1, -3)));
    PointFromTwoDistances parallel(q, r3, r4, nullptr, kAll, GeoFreedomMark::kClear);
    parallel.Bind();
    EXPECT_EQ(parallel.CanSolve(), 1);
    parallel.Recompute();
    EXPECT_TRUE(GeoIsValid(q));
    EXPECT_TRUE(At(*q, 1, 1));
}

TEST(GeoCircleSolvers, APointAtADistanceTurnsWithItsLineOnlyAfterALargeTurn) {
    struct Turn {
        double degrees;
        double x;
        double y;
    };
    const double rad = std::acos(-1.0) / 180;
    // After a quarter turn to x = 0 the point (5, 1) goes round with the line
    // to (1, -5), already 1 from it; after 10 degrees it drops straight on.
    const double n10x = std::sin(10 * rad);
    const double n10y = std::cos(10 * rad);
    const double h = 5 * n10x + n10y - 1;
    for (const Turn& t : {Turn{90, 1, -5}, Turn{10, 5 - h * n10x, 1 - h * n10y}}) {
        SCOPED_TRACE(t.degrees);
        Sheet s;
        GeoLine* line = s.Line(0, 1, 0);
        GeoPoint* p = s.Point(5, 1);
        auto* held = s.Relate(new GeoDependent29(p, line, N(1)));
        PointAtDistance solver(p, held, nullptr, nullptr, GeoLinkedConstruction::kP1,
                               GeoFreedomMark::kPattern4);
        solver.Bind();
        solver.Recompute();
        EXPECT_TRUE(At(*p, 5, 1));
        line->SetLine(R(std::sin(t.degrees * rad)), R(std::cos(t.degrees * rad)), N(0));
        solver.Recompute();
        EXPECT_TRUE(At(*p, t.x, t.y, -1, 1e-8));
    }
    // From a centre: straight towards the point.
    Sheet s;
    GeoPoint* p = s.Point(3, 4);
    auto* held = s.Relate(new GeoDependent29(p, s.Point(0, 0), N(10)));
    PointAtDistance solver(p, held, nullptr, nullptr, GeoLinkedConstruction::kP1,
                           GeoFreedomMark::kPattern4);
    solver.Bind();
    solver.Recompute();
    EXPECT_TRUE(At(*p, 6, 8));
}

TEST(GeoCircleSolvers, CentreRelationsAndHeldRadii) {
    Sheet s;
    // Centred on (0, 0) and touching y = 5: radius 5.
    auto* c = s.PointCircle(1, 1, 1);
    GeoPoint* o = s.Point(0, 0);
    auto* centre = s.Relate(new GeoDependent37(o, c));
    auto* touch = s.Relate(new GeoDependent28(c, s.Line(0, 1, -5)));
    CircleOnCentreAtDistance onCentre(c, centre, touch, nullptr, 0, GeoFreedomMark::kClear);
    onCentre.Bind();
    onCentre.Recompute();
    EXPECT_TRUE(GeoIsValid(c));
    EXPECT_TRUE(At(*c, 0, 0, 5));

    // A centre relation to a line has no centre to take.
    auto* plain = s.Circle(2, 2, 1);
    auto* held = s.Relate(new GeoDependent36(plain, N(4)));
    auto* onPoint = s.Relate(new GeoDependent37(s.Point(-1, 7), plain));
    CentreCoincidenceWithRadius both(plain, onPoint, held, nullptr, 0, GeoFreedomMark::kClear);
    both.Bind();
    both.Recompute();
    EXPECT_TRUE(At(*plain, -1, 7, 4));
    auto* toLine = s.Relate(new GeoDependent37(s.Line(1, 0, 0), s.Circle(3, 3, 1)));
    CentreCoincidence none(toLine->ParentB(), toLine, nullptr, nullptr, 0, GeoFreedomMark::kClear);
    none.Bind();
    none.Recompute();
    EXPECT_FALSE(GeoIsValid(toLine->ParentB()));

    // A held radius below 0 leaves the circle invalid.
    auto* shrunk = s.Circle(0, 0, 2);
    auto* negative = s.Relate(new GeoDependent36(shrunk, N(-1)));
    CircleWithHeldRadius radius(shrunk, negative, nullptr, nullptr, 0, GeoFreedomMark::kPattern8);
    radius.Bind();
    radius.Recompute();
    EXPECT_FALSE(GeoIsValid(shrunk));
}

// --- arcs ------------------------------------------------------------------------

struct ArcSheet : Sheet {
    GeoArc* Arc(double cx, double cy, double sx, double sy, double ex, double ey) {
        auto* arc = Add(new GeoArc);
        const double r = std::hypot(sx - cx, sy - cy);
        arc->SetCircleValue(R(cx), R(cy), R(r));
        arc->SetFigure(1, Point(sx, sy));
        arc->SetArcFigure(0, Point(ex, ey));
        return arc;
    }
};

TEST(GeoArcMeasures, MatchTheSympyTable) {
    const auto cases = CasesOf("arc");
    ASSERT_EQ(cases.size(), 3u);
    for (const Case& c : cases) {
        ArcSheet s;
        GeoArc* arc = s.Arc(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4], c.in[5]);
        EXPECT_NEAR(D(arc->SweepAngle()), c.out[0][0], 1e-10);
        EXPECT_NEAR(D(arc->ArcLength()), c.out[0][1], 1e-10);
        EXPECT_NEAR(D(arc->SegmentArea()), c.out[0][2], 1e-10);
    }
}

TEST(GeoArcMeasures, QuarterArcSamplesAndAWrappedArc) {
    ArcSheet s;
    GeoArc* quarter = s.Arc(0, 0, 2, 0, 0, 2);
    EXPECT_EQ(quarter->SampleCount(false), 10);
    EXPECT_EQ(quarter->SampleCount(true), 181);

    // From 300 to 30 degrees: through 0, counter-clockwise.
    const double rad = std::acos(-1.0) / 180;
    GeoArc* wrapped = s.Arc(0, 0, std::cos(300 * rad), std::sin(300 * rad), std::cos(30 * rad),
                            std::sin(30 * rad));
    BcdValue from;
    BcdValue to;
    ASSERT_TRUE(wrapped->Angles(from, to));
    EXPECT_NEAR(D(from), -60 * rad, 1e-10);
    EXPECT_NEAR(D(to), 30 * rad, 1e-10);
    BcdPoint middle;
    wrapped->PointAtParameter(middle, R(0.5));
    EXPECT_NEAR(D(middle.x), std::cos(-15 * rad), 1e-10);
    EXPECT_NEAR(D(middle.y), std::sin(-15 * rad), 1e-10);
    // Half-way in arc terms is 345 degrees of the circle, and back.
    EXPECT_NEAR(D(wrapped->CircleParameter(R(0.5))), 345.0 / 360, 1e-10);
    EXPECT_NEAR(D(wrapped->ArcParameter(R(345.0 / 360))), 0.5, 1e-10);
    EXPECT_NEAR(D(wrapped->ArcParameter(R(15.0 / 360))), 5.0 / 6, 1e-10);
    BcdValue t;
    BcdPoint foot;
    wrapped->NearestPoint(foot, BcdPoint(R(3), N(0)), &t);
    EXPECT_NEAR(D(t), 2.0 / 3, 1e-10);

    // Start and end in one direction: the arc parameter is the start in turns.
    GeoArc* flat = s.Arc(0, 0, 0, 1, 0, 2);
    EXPECT_NEAR(D(flat->ArcParameter(R(0.7))), 0.25, 1e-10);
}

TEST(GeoArcMeasures, PolylineRunsFromStartToEndOrBack) {
    ArcSheet s;
    GeoArc* arc = s.Arc(1, 1, 3, 1, 1, 3);
    BcdPoint points[5];
    EXPECT_EQ(arc->Polyline(points, 1, false), 0);
    ASSERT_EQ(arc->Polyline(points, 5, false), 5);
    EXPECT_NEAR(D(points[0].x), 3, 1e-10);
    EXPECT_NEAR(D(points[4].x), 1, 1e-9);
    EXPECT_NEAR(D(points[4].y), 3, 1e-9);
    EXPECT_NEAR(D(points[2].x), 1 + std::sqrt(2.0), 1e-9);
    ASSERT_EQ(arc->Polyline(points, 5, true), 5);
    EXPECT_NEAR(D(points[4].x), 3, 1e-10);
    EXPECT_NEAR(D(points[0].y), 3, 1e-9);
    // The chord stands on the arc's own ends, made once.
    GeoFigure* chord = arc->Chord();
    ASSERT_NE(chord, nullptr);
    EXPECT_EQ(chord, arc->Chord());
    EXPECT_EQ(chord->TypeCode(), 10);

    // A negative radius leaves a circle invalid.
    GeoCircle* c = s.Circle(0, 0, 1);
    c->SetCircleValue(N(0), N(0), N(-1));
    EXPECT_FALSE(GeoIsValid(c));
}

}  // namespace
}  // namespace tl

#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "plot/geo_matrix3.h"

namespace tl {
namespace {

// Images of points are new points at the mapped positions; every figure
// handed in is kept.
class ImageSheet : public GeoSheetServices {
public:
    ~ImageSheet() override { kept.DetachAll(); }
    GeoFigure* ImageOf(GeoFigure* transform, GeoFigure* figure, GeoFigure* fixed) override {
        (void)fixed;
        GeoFigure* image = figure->MakeImage(transform);
        if (image != nullptr) kept.Append(image);
        return image;
    }
    GeoFigure* Add(GeoFigure* figure) override {
        kept.Append(figure);
        added.push_back(figure);
        return nullptr;
    }
    GeoFigure* FindEqual(const GeoFigure* figure) override {
        (void)figure;
        return nullptr;
    }
    void ReleaseLabel(const MbString& label) override { (void)label; }
    FigureList kept;
    std::vector<GeoFigure*> added;
};

TEST(GeoArcImages, AMirrorExchangesTheEndsAndAShearMakesNoArc) {
    ArcSheet s;
    GeoArc* arc = s.Arc(0, 0, 1, 0, 0, 1);
    arc->SetFigure(0, s.Point(0, 0));
    GeoTransformFigure mirror;
    mirror.SetCurrent(GeoMatrix3::NegateX());
    ImageSheet sheet;
    arc->MakeImageIn(sheet, &mirror, nullptr);
    ASSERT_EQ(sheet.added.size(), 1u);
    auto* image = dynamic_cast<GeoArc*>(sheet.added[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(At(*image->StartPoint(), 0, 1));
    EXPECT_TRUE(At(*image->EndPoint(), -1, 0));
    EXPECT_NEAR(D(image->SweepAngle()), std::acos(-1.0) / 2, 1e-10);

    // A turn keeps the order.
    GeoTransformFigure turn;
    turn.SetCurrent(GeoMatrix3::Rotation(R(std::acos(-1.0) / 2)));
    arc->MakeImageIn(sheet, &turn, nullptr);
    ASSERT_EQ(sheet.added.size(), 2u);
    image = dynamic_cast<GeoArc*>(sheet.added[1]);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(At(*image->StartPoint(), 0, 1));
    EXPECT_TRUE(At(*image->EndPoint(), -1, 0));

    // A stretch: no arc, and a circle becomes an ellipse.
    GeoTransformFigure stretch;
    stretch.SetCurrent(GeoMatrix3::Scaling(N(2), N(1)));
    arc->MakeImageIn(sheet, &stretch, nullptr);
    EXPECT_EQ(sheet.added.size(), 2u);
    GeoCircle* circle = s.Circle(1, 1, 1);
    std::unique_ptr<GeoFigure> ellipse(circle->MakeImage(&stretch));
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->TypeCode(), 2);
    std::unique_ptr<GeoFigure> round(circle->MakeImage(&turn));
    ASSERT_NE(round, nullptr);
    EXPECT_TRUE(At(*round, -1, 1, 1));

    // A circle on two points stands on their images; stretched, it is the
    // sheet's ellipse.
    GeoCircleByPoints* onPoints = s.PointCircle(2, 0, 1);
    onPoints->SetFigure(0, s.Point(2, 0));
    onPoints->SetFigure(1, s.Point(3, 0));
    onPoints->MakeImageIn(sheet, &turn, nullptr);
    ASSERT_EQ(sheet.added.size(), 3u);
    auto* turned = dynamic_cast<GeoCircleByPoints*>(sheet.added[2]);
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(At(*turned, 0, 2, 1));
    EXPECT_TRUE(At(*turned->Figure(1), 0, 3));
    const int kept = sheet.kept.Count();
    onPoints->MakeImageIn(sheet, &stretch, nullptr);
    EXPECT_EQ(sheet.added.size(), 3u);
    ASSERT_EQ(sheet.kept.Count(), kept + 1);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST(GeoPlacements, PartnerCurveHeldOffsetAndTransformCentre) {
    Sheet s;
    // Projected onto the circle (value 72), the curve parameter kept.
    GeoCircle* circle = s.Circle(0, 0, 2);
    GeoPoint* p = s.Point(3, 4);
    p->SetThirdReal(R(0.7));
    PointOnPartnerCurve onCurve(p, s.Relate(new GeoDependent49(p, circle, 72)), nullptr, nullptr,
                                GeoLinkedConstruction::kP1, GeoFreedomMark::kPattern4);
    onCurve.Bind();
    onCurve.Recompute();
    EXPECT_TRUE(At(*p, 1.2, 1.6));
    EXPECT_NEAR(D(p->GetThirdReal()), 0.7, 1e-12);

    // The held vector runs from the first parent to the second.
    GeoPoint* a = s.Point(1, 1);
    GeoPoint* b = s.Point(0, 0);
    auto* offset = s.Relate(new GeoDependent48(a, b, BcdPoint(R(2), R(3))));
    PointAtHeldOffset second(b, offset, nullptr, nullptr, GeoLinkedConstruction::kP1,
                             GeoFreedomMark::kKeep);
    second.Bind();
    second.Recompute();
    EXPECT_TRUE(At(*b, 3, 4));
    PointAtHeldOffset first(a, offset, nullptr, nullptr, GeoLinkedConstruction::kP1,
                            GeoFreedomMark::kKeep);
    first.Bind();
    b->SetPoint(R(5), R(5));
    first.Recompute();
    EXPECT_TRUE(At(*a, 3, 2));

    GeoRotation* rotation = s.Add(new GeoRotation);
    rotation->SetCentre(BcdPoint(R(-2), R(7)), R(1));
    GeoPoint* centre = s.Point(0, 0);
    PointAtTransformCentre atCentre(centre, s.Relate(new GeoDependent41(rotation, centre)), nullptr,
                                    nullptr, GeoLinkedConstruction::kP1, GeoFreedomMark::kKeep);
    atCentre.Bind();
    atCentre.Recompute();
    EXPECT_TRUE(At(*centre, -2, 7));
}

// A relation that holds a whole figure value, as the class-28 relations do.
class HeldValueRelation : public GeoDependentFigure {
public:
    HeldValueRelation(GeoFigure* a, GeoFigure* b, const GeoValue* held)
        : GeoDependentFigure(a, b), held_(held) {}
    int TypeCode() const override { return GeoType::kHeldLength; }
    int ShapeClass() const override { return 28; }
    bool HeldFigureValue(GeoValue& out) const override {
        if (held_ == nullptr) return false;
        out = *held_;
        return true;
    }

private:
    const GeoValue* held_;
};

TEST(GeoPlacements, FigureTakesTheRelationsHeldValueWithoutTouchingItsBits) {
    Sheet s;
    GeoPoint* source = s.Point(0, 0);
    GeoCircle* circle = s.Circle(1, 1, 1);
    GeoValue held;
    held.SetCircle(R(4), R(-2), R(2.5));
    auto* relation = s.Relate(new HeldValueRelation(source, circle, &held));
    circle->SetFlagsA(static_cast<std::uint16_t>(circle->FlagsA() & ~1u));
    const std::uint16_t flagsA = circle->FlagsA();
    const std::uint16_t flagsB = circle->FlagsB();

    FigureFromRelationValue copy(circle, relation, nullptr, nullptr, 0, GeoFreedomMark::kKeep);
    EXPECT_EQ(copy.InputsValid(), 1);
    copy.Bind();
    copy.Recompute();
    EXPECT_TRUE(At(*circle, 4, -2, 2.5));
    EXPECT_EQ(circle->FlagsA(), flagsA);
    EXPECT_EQ(circle->FlagsB(), flagsB);

    // The value is taken whole, kind included: the circle now holds a line.
    held.SetLine(R(0), R(1), R(-3));
    copy.Recompute();
    EXPECT_EQ(circle->Value().kind, kGeoValueLine);
    EXPECT_NEAR(D(circle->Value().c), -3, 1e-12);

    // A relation holding no value leaves the target as it was.
    GeoPoint* kept = s.Point(7, 8);
    auto* empty = s.Relate(new HeldValueRelation(source, kept, nullptr));
    FigureFromRelationValue none(kept, empty, nullptr, nullptr, 0, GeoFreedomMark::kKeep);
    none.Bind();
    none.Recompute();
    EXPECT_TRUE(At(*kept, 7, 8));
}

TEST(GeoPlacements, MeasuredDistanceBisectorAndTangent) {
    Sheet s;
    GeoPoint* a = s.Point(0, 0);
    GeoPoint* b = s.Point(3, 4);
    GeoPoint* c = s.Point(1, 2);
    GeoPoint* shown = s.Point(9, 9);
    auto* held = s.Relate(new GeoDependent29(a, b, N(1)));
    MeasuredDistancePoint measured(shown, a, b, c, held);
    measured.Recompute();
    EXPECT_NEAR(D(held->ExtraValue()), 5, 1e-12);
    EXPECT_TRUE(At(*shown, 1, 2));

    // The bisectors of y = 0 and x = 0: one of y = x and y = -x by the signs.
    GeoLine* bisector = s.Line(1, 0, 0);
    GeoLine* xAxis = s.Line(0, 1, 0);
    GeoLine* yAxis = s.Line(1, 0, 0);
    AngleBisectorLine plus(bisector, xAxis, yAxis, 1, 1);
    plus.Recompute();
    GeoLineEq l;
    bisector->GetLine(l);
    EXPECT_NEAR(std::fabs(D(l.a)), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(D(l.c), 0, 1e-12);
    const double first = D(l.a) * D(l.b);
    AngleBisectorLine minus(bisector, xAxis, yAxis, 1, -1);
    minus.Recompute();
    bisector->GetLine(l);
    EXPECT_LT(first * D(l.a) * D(l.b), 0);
    AngleBisectorLine parallel(bisector, xAxis, s.Line(0, 1, -3), 1, 1);
    parallel.Recompute();
    EXPECT_FALSE(GeoIsValid(bisector));

    // Tangents of a circle and of an ellipse at a point on them.
    GeoLine* tangent = s.Line(1, 0, 0);
    TangentLineAtPoint ofCircle(tangent, s.Circle(1, 1, 2), s.Point(1, 3));
    ofCircle.Recompute();
    tangent->GetLine(l);
    EXPECT_NEAR(std::fabs(D(l.b)), 1, 1e-12);
    EXPECT_NEAR(D(l.c) / D(l.b), -3, 1e-12);
    auto* e = s.Add(new GeoEllipse(GeoAffine::FromPoints(BcdPoint(N(0), N(0)), BcdPoint(N(2), N(0)),
                                                         BcdPoint(N(0), N(1)), kGeoConicEllipse)));
    TangentLineAtPoint ofEllipse(tangent, e, s.Point(2, 0));
    ofEllipse.Recompute();
    tangent->GetLine(l);
    EXPECT_NEAR(std::fabs(D(l.a)), 1, 1e-9);
    EXPECT_NEAR(D(l.c) / D(l.a), -2, 1e-9);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST(GeoArcMeasures, MadeOnItsPointsAndReadyOnlyWithThem) {
    Sheet s;
    GeoPoint* start = s.Point(4, 1);
    GeoPoint* end = s.Point(1, 4);
    GeoPoint* centre = s.Point(1, 1);
    auto* arc = s.Add(new GeoArc(start, end, centre));
    EXPECT_TRUE(At(*arc, 1, 1, 3));
    EXPECT_EQ(arc->StartPoint(), start);
    EXPECT_EQ(arc->Figure(0), centre);
    EXPECT_EQ(arc->IsDefined(), 1);
    GeoInvalidateFigure(end);
    EXPECT_EQ(arc->IsDefined(), 0);
    auto* circle = s.Add(new GeoCircleByPoints(centre, end));
    EXPECT_TRUE(At(*circle, 1, 1, 3));
}

}  // namespace
}  // namespace tl
