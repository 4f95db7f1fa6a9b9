// Which measurement the selection makes, and what the pen picks.
#include "apps/geometry/figures/geo_selection_measurer.h"

#include <functional>
#include <memory>

#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_region.h"
#include "measure_test_support.h"
#include "plot/view_box.h"

namespace tl::test {
namespace {

class SelectionMeasurerTest : public MeasureTest {
public:
    // The case table builds its figures through these.
    using MeasureTest::Circle;
    using MeasureTest::Ended;
    using MeasureTest::held_;
    using MeasureTest::Line;
    using MeasureTest::Point;

    static void Select(GeoFigure* f) { f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() | kGeoBSelected)); }
    GeoEllipseArc* FocalConic(int kind) {
        auto* c = new GeoEllipseArc;
        GeoAffine frame;
        frame.kind = kind;
        c->SetFrame(frame);
        held_.Append(c);
        return c;
    }
    std::unique_ptr<GeoMeasurement> Measure() {
        GeoSelectionMeasurer m(&held_, kGeoPickAll);
        return std::unique_ptr<GeoMeasurement>(m.GeoMakeMeasurementForSelection());
    }
    static ViewBox Box(double x0, double y0, double x1, double y1) { return {Num(x0), Num(y0), Num(x1), Num(y1)}; }
};

TEST_F(SelectionMeasurerTest, KindFollowsTheSelectedFiguresAndTheirOrder) {
    struct Case {
        const char* name;
        // Builds the figures, selects some, and answers the expected first operand.
        std::function<GeoFigure*(SelectionMeasurerTest&)> build;
        int kind;  // -1: no measurement
    };
    const Case cases[] = {
        {"circle then segment",
         [](SelectionMeasurerTest& t) {
             GeoFigure* c = t.Circle(0, 0, 1);
             GeoFigure* s = t.Ended(2, 0, 3, 0);
             Select(c), Select(s);
             return s;
         },
         14},
        {"segment then circle",
         [](SelectionMeasurerTest& t) {
             GeoFigure* s = t.Ended(2, 0, 3, 0);
             GeoFigure* c = t.Circle(0, 0, 1);
             Select(s), Select(c);
             return s;
         },
         14},
        {"two points in list order",
         [](SelectionMeasurerTest& t) {
             GeoFigure* p = t.Point(5, 5);
             GeoFigure* q = t.Point(1, 1);
             Select(q), Select(p);
             return p;
         },
         18},
        {"one segment",
         [](SelectionMeasurerTest& t) {
             GeoFigure* s = t.Ended(0, 0, 1, 0);
             t.Point(4, 4);
             Select(s);
             return s;
         },
         1},
        {"point and line: point first",
         [](SelectionMeasurerTest& t) {
             GeoFigure* l = t.Line(0, 0, 1, 0);
             GeoFigure* p = t.Point(0, 3);
             Select(l), Select(p);
             return p;
         },
         13},
        {"line and segment",
         [](SelectionMeasurerTest& t) {
             GeoFigure* s = t.Ended(0, 0, 1, 1);
             GeoFigure* l = t.Line(0, 0, 1, 0);
             Select(s), Select(l);
             return l;
         },
         16},
        {"two segments",
         [](SelectionMeasurerTest& t) {
             GeoFigure* s = t.Ended(0, 0, 1, 1);
             GeoFigure* u = t.Ended(0, 0, 1, 0);
             Select(s), Select(u);
             return s;
         },
         17},
        {"circle and focal ellipse",
         [](SelectionMeasurerTest& t) {
             GeoFigure* c = t.Circle(0, 0, 1);
             GeoFigure* e = t.FocalConic(kGeoConicEllipse);
             Select(e), Select(c);
             return c;
         },
         26},
        {"circle and focal hyperbola",
         [](SelectionMeasurerTest& t) {
             GeoFigure* c = t.Circle(0, 0, 1);
             Select(c), Select(t.FocalConic(kGeoConicHyperbola));
             return static_cast<GeoFigure*>(nullptr);
         },
         0},
        {"circle and focal parabola",
         [](SelectionMeasurerTest& t) {
             GeoFigure* c = t.Circle(0, 0, 1);
             Select(c), Select(t.FocalConic(kGeoConicParabola));
             return static_cast<GeoFigure*>(nullptr);
         },
         0},
        {"three segments closing a triangle",
         [](SelectionMeasurerTest& t) {
             GeoPoint* a = t.Point(0, 0);
             GeoPoint* b = t.Point(4, 0);
             GeoPoint* c = t.Point(0, 3);
             Select(t.Ended(a, b)), Select(t.Ended(b, c)), Select(t.Ended(c, a));
             return static_cast<GeoFigure*>(nullptr);
         },
         6},
        {"two measurement figures",
         [](SelectionMeasurerTest& t) {
             auto* m1 = new GeoMeasureFigure;
             auto* m2 = new GeoMeasureFigure;
             t.held_.Append(m1), t.held_.Append(m2);
             Select(m1), Select(m2);
             return static_cast<GeoFigure*>(nullptr);
         },
         0},
        {"one measurement figure",
         [](SelectionMeasurerTest& t) {
             auto* m1 = new GeoMeasureFigure;
             t.held_.Append(m1);
             Select(m1);
             return static_cast<GeoFigure*>(m1);
         },
         22},
        {"measurement figure and segment",
         [](SelectionMeasurerTest& t) {
             auto* m1 = new GeoMeasureFigure;
             t.held_.Append(m1);
             Select(m1), Select(t.Ended(0, 0, 1, 0));
             return static_cast<GeoFigure*>(nullptr);
         },
         -1},
        {"nothing selected, nothing shaded",
         [](SelectionMeasurerTest& t) {
             t.Ended(0, 0, 1, 0);
             return static_cast<GeoFigure*>(nullptr);
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        held_.DetachAll();
        held_.Clear();
        GeoFigure* expectedFirst = c.build(*this);
        std::unique_ptr<GeoMeasurement> m = Measure();
        if (c.kind < 0) {
            EXPECT_EQ(m, nullptr);
            continue;
        }
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Kind(), c.kind);
        EXPECT_EQ(m->UseCount(), 0);
        if (expectedFirst != nullptr) EXPECT_EQ(m->Operand(0), expectedFirst);
        if (c.kind == 6) EXPECT_EQ(static_cast<GeoMeasurePolygon*>(m.get())->StoredFlag(), 0);
    }
}

// A region as a selection holds it (the sheet's own regions answer no
// selection of their own).
class SelectableRegion : public GeoRegion {
public:
    int IsSelected() const override { return (FlagsB() & kGeoBSelected) != 0 ? 1 : 0; }
};

TEST_F(SelectionMeasurerTest, SelectedRegionAmongThreeIsMeasuredAsStored) {
    GeoPoint* a = Point(0, 0);
    GeoPoint* b = Point(4, 0);
    GeoPoint* c = Point(0, 3);
    Select(Ended(a, b)), Select(Ended(b, c));
    auto* region = new SelectableRegion;
    held_.Append(region);
    Select(region);
    std::unique_ptr<GeoMeasurement> m = Measure();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Kind(), 6);
    EXPECT_EQ(m->Operand(0), region);
    EXPECT_EQ(static_cast<GeoMeasurePolygon*>(m.get())->StoredFlag(), 1);

    // A second region takes the second place; two sides make no polygon, so
    // nothing is measured.
    auto* other = new SelectableRegion;
    held_.Append(other);
    Select(other);
    GeoSelectionMeasurer measurer(&held_, kGeoPickAll);
    GeoFigure* first = nullptr;
    GeoFigure* second = nullptr;
    EXPECT_EQ(measurer.CountSelected(first, second), 4);
    EXPECT_EQ(first, region);
    EXPECT_EQ(second, other);
    m = Measure();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Kind(), 0);
}

TEST_F(SelectionMeasurerTest, PickPairTakesAPointAtOnceAndPairsOtherwise) {
    GeoFigure* s = Ended(-2, 0, 2, 0);
    GeoFigure* p = Point(0.5, 0);
    GeoFigure* l = Line(0, -2, 0, 2);
    GeoSelectionMeasurer measurer(&held_, kGeoPickAll);
    GeoFigure* first = nullptr;
    GeoFigure* second = nullptr;
    // The segment is met first, the point under the pen still wins.
    EXPECT_EQ(measurer.PickPair(Box(0.4, -0.1, 0.6, 0.1), 0, first, second), kGeoPickPoint);
    EXPECT_EQ(first, p);
    EXPECT_EQ(second, nullptr);
    // Where the segment and the line cross: both are collected.
    EXPECT_EQ(measurer.PickPair(Box(-0.1, -0.1, 0.1, 0.1), 0, first, second), kGeoPickTwo);
    EXPECT_EQ(first, s);
    EXPECT_EQ(second, l);
    EXPECT_EQ(measurer.PickPair(Box(5, 5, 6, 6), 0, first, second), kGeoPickNone);
}

TEST_F(SelectionMeasurerTest, WithoutPairsASegmentReplacesOnlyByItsMidpoint) {
    GeoFigure* l = Line(0, -2, 0, 2);
    GeoFigure* s = Ended(-1, 0, 1, 0);
    Ended(-3, 0, 9, 0);
    GeoSelectionMeasurer measurer(&held_, kGeoPickAll & ~kGeoPickPairs);
    GeoFigure* first = nullptr;
    GeoFigure* second = nullptr;
    // The box holds the middle of s (0, 0) but not of the long one (3, 0).
    EXPECT_EQ(measurer.PickPair(Box(-0.1, -0.1, 0.1, 0.1), 0, first, second), kGeoPickOne);
    EXPECT_EQ(first, s);
    EXPECT_EQ(second, nullptr);
    // Away from every midpoint the line met first stays.
    EXPECT_EQ(measurer.PickPair(Box(-0.05, 0.4, 0.05, 0.6), 0, first, second), kGeoPickOne);
    EXPECT_EQ(first, l);
    EXPECT_EQ(measurer.PickAt(Box(-0.1, -0.1, 0.1, 0.1), 0), s);
}

TEST_F(SelectionMeasurerTest, AcceptsByTheKindsMask) {
    GeoFigure* p = Point(0, 0);
    GeoFigure* s = Ended(0, 0, 1, 0);
    GeoSelectionMeasurer pointsOnly(&held_, kGeoPickPoints);
    EXPECT_TRUE(pointsOnly.Accepts(p));
    EXPECT_FALSE(pointsOnly.Accepts(s));
    EXPECT_EQ(pointsOnly.PickAt(Box(0.4, -0.1, 0.6, 0.1), 0), nullptr);
    EXPECT_EQ(pointsOnly.PickAt(Box(-0.1, -0.1, 0.1, 0.1), 0), p);
}

TEST_F(SelectionMeasurerTest, CountedHandleLetsTheOldMeasurerGo) {
    GeoCountedRef ref;
    auto* one = new GeoSelectionMeasurer(&held_, kGeoPickAll);
    ref.Attach(one);
    EXPECT_EQ(one->UseCount(), 1);
    GeoCountedRef copy(ref);
    EXPECT_EQ(one->UseCount(), 2);
    // Assigning a new one lets the old count go (ASan would report a leak otherwise).
    ref.Assign(new GeoSelectionMeasurer(&held_, kGeoPickPoints));
    EXPECT_EQ(one->UseCount(), 1);
    copy.Release();
    EXPECT_FALSE(copy.IsSet());
    EXPECT_EQ(static_cast<GeoSelectionMeasurer*>(ref.Get())->KindsMask(), kGeoPickPoints);
}

}  // namespace
}  // namespace tl::test
