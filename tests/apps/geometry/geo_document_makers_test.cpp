// The document's figure making from pen positions: points picked or made and
// held on what lies under the pen, grid snapping, the two-point commands and
// their names, the tangent at a circle, and the fit of the figure plot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_figure_plot.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_tools.h"
#include "numbers/bcd_fallback.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }
BcdValue Tenths(int n) { return N(n) / 10; }

double D(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }

GeoPenRecord Pen(const BcdValue& x, const BcdValue& y) {
    GeoPenRecord pen;
    pen.x = x;
    pen.y = y;
    pen.tolerance = Tenths(2);
    pen.precision = N(1) / 100;
    return pen;
}
GeoPenRecord Pen(int x, int y) { return Pen(N(x), N(y)); }

int CountOfType(GeoDocument& doc, int code) {
    int n = 0;
    for (GeoFigure* f : doc.Store().List1().Visible())
        if (f->TypeCode() == code) ++n;
    return n;
}

// The relations of the point, by type code, and the figures they hold it on.
std::vector<std::pair<int, GeoFigure*>> HeldOn(GeoFigure* point) {
    std::vector<std::pair<int, GeoFigure*>> out;
    for (int i = 0; GeoFigure* d = point->DependentFrom(i);)
        if (auto* r = dynamic_cast<GeoDependentFigure*>(d); r && r->ParentA() == point)
            out.emplace_back(d->TypeCode(), r->ParentB());
    return out;
}

class GeoMakersTest : public ::testing::Test {
protected:
    GeoDocument doc;
};

TEST_F(GeoMakersTest, ASecondTapOnTheFirstPointMakesNoSegment) {
    doc.BeginOperation();
    GeoFigure* made = doc.DrawSegment(Pen(1, 1), Pen(1, 1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeCode(), 7);
    EXPECT_EQ(CountOfType(doc, 7), 1);
    EXPECT_EQ(CountOfType(doc, 10), 0);
    // A tap within the pick square of a point reuses it.
    GeoFigure* segment = doc.DrawSegment(Pen(N(1) + N(1) / 10, N(1)), Pen(4, 1));
    ASSERT_EQ(segment->TypeCode(), 10);
    EXPECT_EQ(static_cast<GeoSegment*>(segment)->EndA(), made);
}

TEST_F(GeoMakersTest, NamesGoToPointsAndVectorsByTheirOwnKinds) {
    doc.BeginOperation();
    GeoFigure* first = doc.DrawVector(Pen(0, 0), Pen(2, 0));
    GeoFigure* second = doc.DrawVector(Pen(0, 3), Pen(2, 3));
    EXPECT_STREQ(first->LabelText(), "r");
    EXPECT_STREQ(second->LabelText(), "s");
    EXPECT_STREQ(static_cast<GeoVector*>(first)->EndA()->LabelText(), "A");
    EXPECT_STREQ(static_cast<GeoVector*>(second)->EndB()->LabelText(), "D");
}

TEST_F(GeoMakersTest, SnappingRoundsToTheGridOrToTheRoundestValueNearby) {
    doc.SetIntegerGrid(true);
    const BcdPoint grid = doc.SnapToGrid(Tenths(24), Tenths(-16), Tenths(1));
    EXPECT_EQ(D(grid.x), 2);
    EXPECT_EQ(D(grid.y), -2);
    // A tolerance past the spacing takes the roundest value of the interval.
    const BcdPoint coarse = doc.SnapToGrid(Tenths(24), Tenths(-16), N(2));
    EXPECT_EQ(D(coarse.x), 2.5);
    EXPECT_EQ(D(coarse.y), 0);
    doc.SetIntegerGrid(false);
    const BcdPoint fine = doc.SnapToGrid(Tenths(24), Tenths(-16), N(1) / 100);
    EXPECT_EQ(D(fine.x), 2.4);
    EXPECT_EQ(D(fine.y), -1.6);
    // The pen's new point takes the snapped position.
    doc.SetIntegerGrid(true);
    GeoPenRecord pen = Pen(Tenths(24), Tenths(-16));
    pen.precision = Tenths(1);
    bool created = false;
    GeoFigure* p = doc.PointAtPen(pen, created);
    EXPECT_TRUE(created);
    BcdPoint at;
    p->GetPoint(at);
    EXPECT_EQ(D(at.x), 2);
    EXPECT_EQ(D(at.y), -2);
}

// A pen on a crossing makes one point held on both figures; a pen on one
// figure holds the point on it, by a type-49 relation for a conic.
TEST_F(GeoMakersTest, APointAtThePenIsHeldOnWhatLiesUnderIt) {
    doc.BeginOperation();
    GeoFigure* line = doc.DrawLine(Pen(-5, 0), Pen(5, 0));
    GeoFigure* circle = doc.DrawCircle(Pen(0, 3), Pen(0, 8));
    ASSERT_EQ(line->TypeCode(), 6);
    ASSERT_EQ(circle->TypeCode(), 5);
    const int points = CountOfType(doc, 7);
    // The circle of radius 5 about (0, 3) meets the x axis at (4, 0).
    bool created = false;
    GeoFigure* cross = doc.PointAtPen(Pen(N(4), N(1) / 10), created);
    EXPECT_TRUE(created);
    EXPECT_EQ(CountOfType(doc, 7), points + 1);
    const auto held = HeldOn(cross);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].first, 27);
    EXPECT_EQ(held[1].first, 27);
    EXPECT_TRUE((held[0].second == line && held[1].second == circle) ||
                (held[0].second == circle && held[1].second == line));
    doc.Store().Rebuild();
    BcdPoint at;
    cross->GetPoint(at);
    EXPECT_NEAR(D(at.x), 4, 1e-6);
    EXPECT_NEAR(D(at.y), 0, 1e-6);

    GeoFigure* ellipse = doc.DrawAxisEllipse(Pen(20, 0), Pen(24, 0), Pen(20, 2));
    ASSERT_EQ(ellipse->TypeCode(), 3);
    // Half way round from the axis points: (20 + 4 cos 45, 2 sin 45).
    GeoFigure* onEllipse = doc.PointAtPen(Pen(N(2283) / 100, N(141) / 100), created);
    const auto heldOnEllipse = HeldOn(onEllipse);
    ASSERT_TRUE(created);
    ASSERT_EQ(heldOnEllipse.size(), 1u);
    EXPECT_EQ(heldOnEllipse[0].first, 49);
    EXPECT_EQ(heldOnEllipse[0].second, ellipse);
}

// Conics and function graphs hold a point by a type-49 relation, the
// straight and round figures by a type-27 one.
TEST_F(GeoMakersTest, HoldingAPointPicksTheRelationByTheFiguresKind) {
    doc.BeginOperation();
    GeoFigure* line = doc.DrawLine(Pen(0, 0), Pen(1, 0));
    GeoFigure* circle = doc.DrawCircle(Pen(0, 5), Pen(1, 5));
    GeoFigure* ellipse = doc.DrawAxisEllipse(Pen(0, 9), Pen(3, 9), Pen(0, 10));
    // A function graph by its type code alone: its curve needs the algebra.
    struct Graph : GeoFigure {
        int TypeCode() const override { return 17; }
    };
    auto* graph = new Graph;
    doc.Store().Add(graph);
    const struct {
        GeoFigure* figure;
        int relation;
    } cases[] = {{line, 27}, {circle, 27}, {ellipse, 49}, {graph, 49}};
    for (const auto& c : cases) {
        GeoFigure* point = doc.NewLabelledPoint(N(7), N(7), 1, true);
        doc.HoldOn(point, c.figure);
        const auto held = HeldOn(point);
        ASSERT_EQ(held.size(), 1u) << c.figure->TypeCode();
        EXPECT_EQ(held[0].first, c.relation) << c.figure->TypeCode();
        EXPECT_EQ(held[0].second, c.figure);
    }
}

TEST_F(GeoMakersTest, TheEllipsesThirdPositionAlwaysGetsAPointOfItsOwn) {
    doc.BeginOperation();
    bool created = false;
    GeoFigure* existing = doc.PointAtPen(Pen(0, 2), created);
    GeoFigure* ellipse = doc.DrawAxisEllipse(Pen(0, 0), Pen(4, 0), Pen(0, 2));
    ASSERT_EQ(ellipse->TypeCode(), 3);
    auto* e = static_cast<GeoEllipseByPoints*>(ellipse);
    EXPECT_NE(e->Figure(2), existing);
    EXPECT_EQ(CountOfType(doc, 7), 4);
    // Coinciding first positions make nothing.
    EXPECT_EQ(doc.DrawAxisEllipse(Pen(9, 9), Pen(9, 9), Pen(9, 12))->TypeCode(), 7);
    EXPECT_EQ(CountOfType(doc, 3), 1);
}

TEST_F(GeoMakersTest, ATangentAtACircleIsUndoneAsOneStep) {
    doc.BeginOperation();
    GeoFigure* circle = doc.DrawCircle(Pen(0, 0), Pen(5, 0));
    const int before = doc.Store().Count();
    GeoFigure* tangent = doc.DrawTangentAt(circle, Pen(0, 5));
    ASSERT_NE(tangent, nullptr);
    EXPECT_EQ(tangent->TypeCode(), 6);
    // The new point, its line, and the relations point-circle, point-line
    // and line-circle.
    EXPECT_EQ(doc.Store().Count(), before + 5);
    GeoLineEq eq;
    tangent->GetLine(eq);
    EXPECT_NEAR(std::abs(D(eq.b)), 1, 1e-9) << "the tangent at the top is horizontal";
    doc.Store().Undo();
    EXPECT_EQ(doc.Store().Count(), before);
}

TEST(GeoFigurePlotTest, FitsTheRangesToTheFigures) {
    struct Case {
        const char* what;
        int x0, y0, x1, y1;  // a segment's ends; a point when both are equal
        double xlo, xhi, ylo, yhi;
    } cases[] = {
        {"a point", 3, 4, 3, 4, -2, 8, 3.9, 4.1},
        {"a vertical segment", 1, 0, 1, 100, 0, 2, 0, 100},
        {"a segment past the limit", 0, 0, 1000000000, 1, 0, 100000, 0, 1},
    };
    for (const Case& c : cases) {
        GeoDocument doc;
        doc.BeginOperation();
        if (c.x0 == c.x1 && c.y0 == c.y1) {
            bool created = false;
            doc.PointAtPen(Pen(c.x0, c.y0), created);
        } else {
            doc.DrawSegment(Pen(c.x0, c.y0), Pen(c.x1, c.y1));
        }
        GeoFigurePlot plot(&doc.Store().List1());
        RealRange x, y;
        plot.FitRanges(x, y);
        EXPECT_NEAR(D(x.lo), c.xlo, 1e-9) << c.what;
        EXPECT_NEAR(D(x.hi), c.xhi, 1e-9) << c.what;
        EXPECT_NEAR(D(y.lo), c.ylo, 1e-9) << c.what;
        EXPECT_NEAR(D(y.hi), c.yhi, 1e-9) << c.what;
    }
    // Nothing, or only figures deleted but kept for undo: [-10, 10] twice.
    GeoDocument doc;
    doc.BeginOperation();
    GeoFigure* p = doc.DrawPoint(Pen(30, 40));
    GeoFigurePlot plot(&doc.Store().List1());
    doc.BeginOperation();
    doc.Store().DeleteFigure(p);
    RealRange x, y;
    plot.FitRanges(x, y);
    EXPECT_EQ(D(x.lo), -10);
    EXPECT_EQ(D(x.hi), 10);
    EXPECT_EQ(D(y.lo), -10);
    EXPECT_EQ(D(y.hi), 10);
}

TEST(GeoToolsTest, TheCircleFeedbackRadiusRoundsTheDragUp) {
    const int cases[][3] = {{0, 0, 2}, {1, 0, 2}, {3, 4, 5}, {1, 2, 3}, {-6, 8, 10}, {2, 2, 3}};
    for (const auto& c : cases) EXPECT_EQ(GeoFeedbackRadius(c[0], c[1]), c[2]) << c[0] << "," << c[1];
}

}  // namespace
}  // namespace tl
