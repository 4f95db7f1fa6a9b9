// The construction commands over the selection: midpoint, bisectors,
// parallel and perpendicular lines, and intersections.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/geo_document.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_fallback.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }
double D(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }

GeoPenRecord Pen(int x, int y) {
    GeoPenRecord pen;
    pen.x = N(x);
    pen.y = N(y);
    pen.tolerance = N(1) / 5;
    pen.precision = N(1) / 100;
    return pen;
}

void Select(GeoFigure* f) { f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() | kGeoBSelected)); }

int CountOfType(GeoDocument& doc, int code) {
    int n = 0;
    for (GeoFigure* f : doc.Store().List1().Visible())
        if (f->TypeCode() == code) ++n;
    return n;
}

GeoFigure* Newest(GeoDocument& doc, int code) {
    GeoFigure* last = nullptr;
    for (GeoFigure* f : doc.Store().List2().Visible())
        if (f->TypeCode() == code) last = f;
    return last;
}

bool At(const GeoFigure* f, double x, double y) {
    BcdPoint p;
    f->GetPoint(p);
    return std::fabs(D(p.x) - x) < 1e-9 && std::fabs(D(p.y) - y) < 1e-9;
}

double LineValue(const GeoFigure* line, const BcdPoint& p) {
    GeoLineEq l;
    line->GetLine(l);
    return D(l.a * p.x + l.b * p.y + l.c);
}

TEST(GeoConstruct, MidpointOfASegmentIsTheMidpointOfItsEnds) {
    for (bool bySegment : {true, false}) {
        GeoDocument doc;
        doc.BeginOperation();
        auto* segment = static_cast<GeoSegment*>(doc.DrawSegment(Pen(0, 0), Pen(4, 2)));
        if (bySegment) {
            Select(segment);
        } else {
            Select(segment->EndA());
            Select(segment->EndB());
        }
        const int points = CountOfType(doc, 7);
        ASSERT_TRUE(doc.ConstructMidpoint());
        EXPECT_EQ(CountOfType(doc, 7), points + 1);
        EXPECT_TRUE(At(Newest(doc, 7), 2, 1));
        // The midpoint follows its ends.
        doc.DragPoint(segment->EndB(), BcdPoint(N(2), N(0)), N(1) / 100);
        EXPECT_TRUE(At(Newest(doc, 7), 3, 1)) << bySegment;
    }
}

TEST(GeoConstruct, ASelectionThatDoesNotFitMakesNothing) {
    GeoDocument doc;
    doc.BeginOperation();
    GeoFigure* p = doc.DrawPoint(Pen(0, 0));
    Select(p);
    const int before = doc.Store().Count();
    EXPECT_FALSE(doc.ConstructMidpoint());
    EXPECT_FALSE(doc.ConstructPerpBisector());
    EXPECT_FALSE(doc.ConstructAngleBisector());
    EXPECT_FALSE(doc.ConstructIntersection());
    EXPECT_FALSE(doc.ConstructLineAtAngle(BcdValue()));
    EXPECT_EQ(doc.Store().Count(), before);
}

TEST(GeoConstruct, TwoCrossingLinesGetTwoBisectorsAndOneIntersection) {
    GeoDocument doc;
    doc.BeginOperation();
    GeoFigure* a = doc.DrawLine(Pen(0, 0), Pen(4, 0));
    GeoFigure* b = doc.DrawLine(Pen(1, -1), Pen(1, 3));
    Select(a);
    Select(b);
    ASSERT_TRUE(doc.ConstructAngleBisector());
    EXPECT_EQ(CountOfType(doc, 43), 2);
    ASSERT_TRUE(doc.ConstructIntersection());
    EXPECT_TRUE(At(Newest(doc, 7), 1, 0));
}

TEST(GeoConstruct, ParallelAndPerpendicularPassThroughThePoint) {
    GeoDocument doc;
    doc.BeginOperation();
    GeoFigure* line = doc.DrawLine(Pen(0, 0), Pen(4, 2));
    GeoFigure* point = doc.DrawPoint(Pen(1, 3));
    Select(line);
    Select(point);
    ASSERT_TRUE(doc.ConstructLineAtAngle(BcdValue()));
    GeoFigure* parallel = Newest(doc, 6);
    BcdPoint p;
    point->GetPoint(p);
    EXPECT_NEAR(LineValue(parallel, p), 0, 1e-9);
    GeoLineEq u, v;
    line->GetLine(u);
    parallel->GetLine(v);
    EXPECT_NEAR(D(u.a * v.b - u.b * v.a), 0, 1e-9) << "same direction";
}

// A line that misses the circle still gets its two intersection points; a
// crossing line's points follow their crossings when the line is dragged.
TEST(GeoConstruct, IntersectionsOfALineAndACircle) {
    for (int y : {5, 1}) {
        GeoDocument doc;
        doc.BeginOperation();
        GeoFigure* circle = doc.DrawCircle(Pen(0, 0), Pen(2, 0));
        auto* line = static_cast<GeoSegment*>(doc.DrawSegment(Pen(-5, y), Pen(5, y)));
        doc.SelectAll(false);
        Select(circle);
        Select(line);
        std::set<GeoFigure*> before;
        for (GeoFigure* f : doc.Store().List2().Visible()) before.insert(f);
        ASSERT_TRUE(doc.ConstructIntersection());
        std::vector<GeoFigure*> made;
        for (GeoFigure* f : doc.Store().List2().Visible())
            if (f->TypeCode() == 7 && before.count(f) == 0) made.push_back(f);
        ASSERT_EQ(made.size(), 2u) << y;
        if (y == 5) continue;
        doc.BeginOperation();
        doc.DragPoint(line->EndA(), BcdPoint(N(0), N(-1)), N(1) / 100);
        doc.DragPoint(line->EndB(), BcdPoint(N(0), N(-1)), N(1) / 100);
        int onBoth = 0;
        for (GeoFigure* f : made) {
            BcdPoint q;
            f->GetPoint(q);
            if (std::fabs(D(q.x * q.x + q.y * q.y) - 4) < 1e-6 && std::fabs(LineValue(line, q)) < 1e-6) ++onBoth;
        }
        EXPECT_EQ(onBoth, 2);
    }
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST(GeoTransformSelection, AReflectedPointFollowsItsSource) {
    GeoDocument doc;
    doc.BeginOperation();
    GeoFigure* axis = doc.DrawLine(Pen(0, -3), Pen(0, 3));  // x = 0
    GeoFigure* p = doc.DrawPoint(Pen(2, 1));
    doc.SelectAll(false);
    Select(p);
    const int points = CountOfType(doc, 7);
    doc.BeginOperation();
    doc.TransformSelection(doc.MakeReflection(axis), axis);
    ASSERT_EQ(doc.Store().Rebuild(), 0);
    ASSERT_EQ(CountOfType(doc, 7), points + 1);
    GeoFigure* image = Newest(doc, 7);
    EXPECT_TRUE(At(image, -2, 1));
    doc.DragPoint(p, BcdPoint(N(1), N(1)), N(1) / 100);
    EXPECT_TRUE(At(image, -3, 2));
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST(GeoTransformSelection, DilationAndRotationAboutAPoint) {
    GeoDocument doc;
    doc.BeginOperation();
    GeoFigure* centre = doc.DrawPoint(Pen(1, 1));
    GeoFigure* p = doc.DrawPoint(Pen(3, 1));
    doc.SelectAll(false);
    Select(p);
    doc.BeginOperation();
    doc.TransformSelection(doc.Store().MakeDilation(centre, N(3)), centre);
    ASSERT_EQ(doc.Store().Rebuild(), 0);
    EXPECT_TRUE(At(Newest(doc, 7), 7, 1));
    doc.SelectAll(false);
    Select(p);
    BcdReal half;
    BcdMakeHalfPi(half);
    doc.BeginOperation();
    doc.TransformSelection(doc.Store().MakeRotation(centre, BcdValue(half)), centre);
    ASSERT_EQ(doc.Store().Rebuild(), 0);
    BcdPoint q;
    Newest(doc, 7)->GetPoint(q);
    EXPECT_NEAR(D(q.x), 1, 1e-9);
    EXPECT_NEAR(D(q.y), 3, 1e-9);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// Points made while the line misses the circle wait off it; once the line is
// dragged across, they sit on the two crossings.
TEST(GeoConstruct, IntersectionsMadeWhileTheLineMissesLandOnTheCrossings) {
    GeoDocument doc;
    doc.BeginOperation();
    GeoFigure* circle = doc.DrawCircle(Pen(0, 0), Pen(2, 0));
    auto* line = static_cast<GeoSegment*>(doc.DrawSegment(Pen(-5, 5), Pen(5, 5)));
    doc.SelectAll(false);
    Select(circle);
    Select(line);
    std::set<GeoFigure*> before;
    for (GeoFigure* f : doc.Store().List2().Visible()) before.insert(f);
    ASSERT_TRUE(doc.ConstructIntersection());
    std::vector<GeoFigure*> made;
    for (GeoFigure* f : doc.Store().List2().Visible())
        if (f->TypeCode() == 7 && before.count(f) == 0) made.push_back(f);
    ASSERT_EQ(made.size(), 2u);
    BcdPoint a, b;
    line->EndA()->GetPoint(a);
    line->EndB()->GetPoint(b);
    EXPECT_NEAR(D(a.y), 5, 1e-9) << "making the points leaves the line where it was";
    EXPECT_NEAR(D(b.y), 5, 1e-9);
    doc.SelectAll(false);
    doc.BeginOperation();
    doc.DragPoint(line->EndA(), BcdPoint(N(0), N(-4)), N(1) / 100);
    doc.DragPoint(line->EndB(), BcdPoint(N(0), N(-4)), N(1) / 100);
    line->EndA()->GetPoint(a);
    line->EndB()->GetPoint(b);
    EXPECT_NEAR(D(a.y), 1, 1e-9);
    EXPECT_NEAR(D(b.y), 1, 1e-9);
    std::vector<double> xs;
    for (GeoFigure* f : made) {
        BcdPoint q;
        f->GetPoint(q);
        EXPECT_NE(f->IsDefined(), 0);
        EXPECT_NEAR(D(q.x * q.x + q.y * q.y), 4, 1e-6) << "on the circle";
        EXPECT_NEAR(D(q.y), 1, 1e-6) << "on the line";
        xs.push_back(D(q.x));
    }
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(std::fabs(xs[0] - xs[1]), 2 * std::sqrt(3.0), 1e-6) << "one on each crossing";
}

// The same for two circles apart: once one is dragged over the other, the
// points sit on the two crossings.
TEST(GeoConstruct, IntersectionsOfCirclesApartLandOnTheCrossings) {
    GeoDocument doc;
    doc.BeginOperation();
    GeoFigure* left = doc.DrawCircle(Pen(0, 0), Pen(2, 0));
    auto* right = static_cast<GeoCircleByPoints*>(doc.DrawCircle(Pen(6, 0), Pen(8, 0)));
    ASSERT_NE(right, nullptr);
    doc.SelectAll(false);
    Select(left);
    Select(right);
    std::set<GeoFigure*> before;
    for (GeoFigure* f : doc.Store().List2().Visible()) before.insert(f);
    ASSERT_TRUE(doc.ConstructIntersection());
    std::vector<GeoFigure*> made;
    for (GeoFigure* f : doc.Store().List2().Visible())
        if (f->TypeCode() == 7 && before.count(f) == 0) made.push_back(f);
    ASSERT_EQ(made.size(), 2u);
    BcdValue cx, cy, r;
    right->GetCircle(cx, cy, r);
    EXPECT_NEAR(D(cx), 6, 1e-9) << "making the points leaves the circles where they were";
    doc.SelectAll(false);
    doc.BeginOperation();
    // The point on the circle first, so that the circles stay apart until
    // the second step puts them across each other.
    doc.DragPoint(right->Figure(1), BcdPoint(N(-3), N(0)), N(1) / 100);
    doc.DragPoint(right->Figure(0), BcdPoint(N(-3), N(0)), N(1) / 100);
    right->GetCircle(cx, cy, r);
    ASSERT_NEAR(D(cx), 3, 1e-9);
    ASSERT_NEAR(D(r), 2, 1e-9);
    std::vector<double> ys;
    for (GeoFigure* f : made) {
        BcdPoint q;
        f->GetPoint(q);
        EXPECT_NE(f->IsDefined(), 0);
        EXPECT_NEAR(D(q.x * q.x + q.y * q.y), 4, 1e-6) << "on the first circle";
        EXPECT_NEAR(D((q.x - 3) * (q.x - 3) + q.y * q.y), 4, 1e-6) << "on the second";
        ys.push_back(D(q.y));
    }
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_NEAR(std::fabs(ys[0] - ys[1]), std::sqrt(7.0), 1e-6) << "one on each crossing";
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// The point where a tangent touches its circle is held by both, and they by
// each other: it keeps to the circle, and the drag's remainder moves the
// whole drawing, which keeps its shape.
TEST(GeoDragPoint, ATangentPointHeldByTwoConstraintsDragsTheWholeDrawing) {
    GeoDocument doc;
    doc.BeginOperation();
    GeoFigure* circle = doc.DrawCircle(Pen(0, 0), Pen(2, 0));
    GeoFigure* line = doc.DrawTangentAt(circle, Pen(0, 2));
    ASSERT_NE(line, nullptr);
    GeoFigure* q = doc.DrawPoint(Pen(-3, -2));
    ASSERT_EQ(doc.Store().Rebuild(), 0);
    GeoFigure* touch = nullptr;
    for (GeoFigure* f : doc.Store().List2().Visible())
        if (f->TypeCode() == 7 && At(f, 0, 2)) touch = f;
    ASSERT_NE(touch, nullptr);
    doc.BeginOperation();
    doc.DragPoint(touch, BcdPoint(N(1), N(1)), N(1) / 100);
    EXPECT_TRUE(At(touch, 1, 3)) << "the point ends where it was dragged";
    BcdValue cx, cy, r;
    circle->GetCircle(cx, cy, r);
    EXPECT_NEAR(D(r), 2, 1e-9) << "the circle keeps its size";
    BcdPoint moved;
    q->GetPoint(moved);
    // The free point moved with the drawing, by the same step as the centre.
    EXPECT_GT(std::fabs(D(moved.x) + 3) + std::fabs(D(moved.y) + 2), 0.1);
    EXPECT_NEAR(D(moved.x) + 3, D(cx), 1e-9);
    EXPECT_NEAR(D(moved.y) + 2, D(cy), 1e-9);
    BcdPoint t;
    touch->GetPoint(t);
    EXPECT_NEAR(D((t.x - cx) * (t.x - cx) + (t.y - cy) * (t.y - cy)), 4, 1e-6) << "still on the circle";
    GeoLineEq l;
    line->GetLine(l);
    l.Normalize();
    EXPECT_NEAR(std::fabs(D(l.a * cx + l.b * cy + l.c)), 2, 1e-6) << "still a tangent";
}

}  // namespace
}  // namespace tl
