#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/geometry/figures/geo_angle.h"
#include "apps/geometry/figures/geo_figure_kinds.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "base/base_state.h"
#include "base/mcs_state.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "numbers/bcd_registration.h"
#include "numbers/bcd_value_hooks.h"
#include "figure_test_support.h"
#include "numbers/bcd_fallback.h"
#include "plot/view_box.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

std::string Text(const BcdValue& v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.12g", BcdFallbackRealToDouble(v.Real()) + 0.0);
    return buffer;
}

std::string Text(const BcdPoint& p) { return "(" + Text(p.x) + ", " + Text(p.y) + ")"; }

std::string ValueText(const GeoValue& v) {
    return std::to_string(v.kind) + ":" + Text(v.a) + "," + Text(v.b) + "," + Text(v.c);
}

TEST(GeoPoint, NewPointsShowTheirNameWithMarkStyleOneAndCountTwoFreedoms) {
    for (const GeoPoint& p : {GeoPoint(), GeoPoint(BcdPoint(N(1), N(2)))}) {
        EXPECT_EQ((p.FlagsB() & kGeoBPenMask) >> kGeoBPenShift, 1);
        EXPECT_NE(p.FlagsB() & kGeoBLabelShown, 0);
        EXPECT_EQ(p.FlagsC() & (kGeoCFixed | kGeoCFixed2), kGeoCFixed2);
        EXPECT_EQ(p.CountWeight(), 2);
        EXPECT_EQ(p.ValueKind(), kGeoValuePoint);
    }
}

TEST(GeoPoint, NameAndSnapTextJoinTheirMessagesWithTheLabel) {
    GeoPoint p;
    GeoTrimName(p, MbString("A"));
    MbString name;
    MbString snap;
    p.GetName(name);
    p.GetSnapText(snap);
    EXPECT_STREQ(name.Text(), "Point A");
    EXPECT_STREQ(snap.Text(), "Snap toA");
}

TEST(GeoPoint, BoxAndParameterAnswerThePosition) {
    const GeoPoint p(N(3), N(-2));
    ViewBox box;
    ASSERT_TRUE(p.GetBoundingBox(box, 0));
    EXPECT_EQ(Text(box.xmin) + Text(box.xmax) + Text(box.ymin) + Text(box.ymax), "33-2-2");
    BcdPoint at;
    p.PointAtParameter(at, N(9));
    EXPECT_EQ(Text(at), "(3, -2)");
    BcdValue r = N(5);
    p.GetRadius(r);
    EXPECT_EQ(Text(r), "0");
}

TEST(GeoValueFigure, ReadingLeavesThePreviousValueEqualToTheValue) {
    GeoPoint written(N(4), N(5));
    GeoPoint read;
    read.SetPoint(N(7), N(7));  // previous (0, 0), value (7, 7)
    ASSERT_EQ(test::ReadRecord(read, test::RecordOf(written)), 0);
    EXPECT_EQ(ValueText(read.Value()), "7:4,5,0");
    EXPECT_EQ(ValueText(read.PreviousValue()), ValueText(read.Value()));
}

TEST(GeoValueFigure, TransformIntoTakesTheInverseWhenAskedAndSignsNormalisedLinesByTheMode) {
    const GeoMatrix3 shift = GeoMatrix3::Translation(BcdPoint(N(3), N(4)));
    GeoPoint p(N(1), N(2));
    GeoPoint target(N(9), N(9));
    target.SetFlagsA(0);
    target.SetFlagsB(0);
    p.MapInto(&target, shift, false, 0);
    EXPECT_EQ(ValueText(target.Value()), "7:4,6,0");
    EXPECT_EQ(ValueText(target.PreviousValue()), "7:9,9,0");
    EXPECT_NE(target.FlagsA() & kGeoAValueSet, 0);
    EXPECT_NE(target.FlagsB() & kGeoBDefined, 0);
    p.MapInto(&target, shift, true, 0);
    EXPECT_EQ(ValueText(target.Value()), "7:-2,-2,0");
    EXPECT_EQ(ValueText(p.Value()), "7:1,2,0");

    GeoLine line;
    line.SetLine(N(0), N(2), N(-2));  // y = 1, normal not unit
    GeoLine image;
    // Every mode normalises a line image; -1 turns it over, the rest keep it.
    line.MapInto(&image, shift, false, 1);
    EXPECT_EQ(ValueText(image.Value()), "6:0,1,-5");  // y = 5
    line.MapInto(&image, shift, false, 0);
    EXPECT_EQ(ValueText(image.Value()), "6:0,1,-5");
    line.MapInto(&image, shift, false, -1);
    EXPECT_EQ(ValueText(image.Value()), "6:0,-1,5");
    // Only lines take the mode: a point's image is its mapped position.
    GeoPoint q(N(3), N(4));
    q.MapInto(&image, GeoMatrix3::Identity(), false, -1);
    EXPECT_EQ(ValueText(image.Value()), "7:3,4,0");
}

TEST(GeoValueFigure, CircleSetterAndMoveBy) {
    GeoCircle c;
    c.SetCircleValue(N(1), N(2), N(-1));
    EXPECT_EQ(c.FlagsA() & kGeoAValueSet, 0);
    EXPECT_EQ(c.IsDefined(), 0);
    c.SetCircleValue(N(1), N(2), N(0));
    EXPECT_EQ(c.IsDefined(), 1);
    EXPECT_EQ(ValueText(c.PreviousValue()), "5:1,2,-1");
    GeoPoint p(N(1), N(1));
    const GeoValue before = p.PreviousValue();
    EXPECT_EQ(p.MoveBy(N(2), N(-3)), 2);
    EXPECT_EQ(ValueText(p.Value()), "7:3,-2,0");
    EXPECT_EQ(ValueText(p.PreviousValue()), ValueText(before));
}

TEST(GeoLine, LabelAnchorFollowsTheChordsDirection) {
    EXPECT_EQ(GeoLineLabelAnchor(BcdPoint(N(1), N(1))), 4);
    EXPECT_EQ(GeoLineLabelAnchor(BcdPoint(N(-1), N(-2))), 4);
    EXPECT_EQ(GeoLineLabelAnchor(BcdPoint(N(1), N(-1))), 5);
    EXPECT_EQ(GeoLineLabelAnchor(BcdPoint(N(1), N(0))), 5);  // horizontal
    EXPECT_EQ(GeoLineLabelAnchor(BcdPoint(N(0), N(3))), 5);  // vertical
}

// Two points held on figures through relations of type 27.
struct Held {
    std::vector<OsRefHandle> links;
    void On(GeoFigure& point, GeoFigure& figure) {
        links.emplace_back(new GeoDependent27(&point, &figure));
        static_cast<GeoDependentFigure*>(links.back().Get())->OnAttach(0);
    }
    ~Held() {
        for (OsRefHandle& h : links) static_cast<GeoFigure*>(h.Get())->DetachLinks();
    }
};

TEST(GeoPoint, FigureThroughFindsTheSegmentHoldingBothOrNothingForFreePoints) {
    GeoPoint p(N(0), N(0));
    GeoPoint q(N(2), N(0));
    GeoPoint free1;
    GeoPoint free2;
    GeoLine line;
    GeoSegment segment;
    Held held;
    held.On(p, line);  // q is not on the line
    held.On(p, segment);
    held.On(q, segment);
    EXPECT_EQ(p.FigureThrough(&q), &segment);
    EXPECT_EQ(q.FigureThrough(&p), &segment);
    EXPECT_EQ(free1.FigureThrough(&free2), nullptr);
    EXPECT_EQ(p.FigureThrough(&free1), nullptr);
}

TEST(GeoValueFigure, CommonPointIsAPointHeldOnBothFigures) {
    GeoLine line;
    GeoLine other;
    GeoLine third;
    GeoPoint onLine;
    GeoPoint onBoth;
    Held held;
    held.On(onLine, line);
    held.On(onBoth, line);
    held.On(onBoth, other);
    EXPECT_EQ(line.FindCommonPoint(&other), &onBoth);
    EXPECT_EQ(other.FindCommonPoint(&line), &onBoth);
    EXPECT_EQ(line.FindCommonPoint(&third), nullptr);
}

TEST(GeoPoint, FigureThroughFindsAnArcByItsEnds) {
    OsRefHandle startHeld(new GeoPoint(N(1), N(0)));
    OsRefHandle endHeld(new GeoPoint(N(0), N(1)));
    auto* start = static_cast<GeoPoint*>(startHeld.Get());
    auto* end = static_cast<GeoPoint*>(endHeld.Get());
    GeoArc arc;
    arc.SetFigure(1, start);
    arc.SetArcFigure(0, end);
    Held held;
    held.On(*start, arc);
    held.On(*end, arc);
    EXPECT_EQ(start->FigureThrough(end), &arc);
    EXPECT_EQ(end->FigureThrough(start), &arc);
}

// A point bound to a midpoint figure (type 44) on three points.
struct Midpoint {
    OsRefHandle figure;
    Held held;
    Midpoint(GeoFigure* a, GeoFigure* b, GeoFigure* m) : figure(new GeoMidpointRelation(a, b, m)) {
        held.links.emplace_back(new GeoDependent46(m, static_cast<GeoFigure*>(figure.Get())));
        static_cast<GeoDependentFigure*>(held.links.back().Get())->OnAttach(0);
    }
};

TEST(GeoPoint, FigureThroughGoesOnFromTheEndsOfAMidpoint) {
    std::vector<OsRefHandle> points;
    for (int x : {0, 4, 2}) points.emplace_back(new GeoPoint(N(x), N(0)));
    auto* a = static_cast<GeoPoint*>(points[0].Get());
    auto* b = static_cast<GeoPoint*>(points[1].Get());
    auto* m = static_cast<GeoPoint*>(points[2].Get());
    GeoPoint other;
    GeoSegment ab;
    Held held;
    held.On(*a, ab);
    held.On(*b, ab);
    Midpoint mid(a, b, m);
    // From the midpoint the search goes on between the midpoint's ends.
    EXPECT_EQ(m->FigureThrough(&other), &ab);
    EXPECT_EQ(a->FigureThrough(b), &ab);
    EXPECT_EQ(b->FigureThrough(&other), nullptr);
}

TEST(GeoPoint, FigureThroughEndsAChainOfMidpointsThatComesBack) {
    std::vector<OsRefHandle> points;
    for (int x : {0, 1}) points.emplace_back(new GeoPoint(N(x), N(0)));
    auto* p = static_cast<GeoPoint*>(points[0].Get());
    auto* q = static_cast<GeoPoint*>(points[1].Get());
    // Its first point and its midpoint are P itself: every restart is the same.
    Midpoint loop(p, q, p);
    EXPECT_EQ(p->FigureThrough(q), nullptr);
}

// The sheet as a figure sees it, recording what it is asked.
class RecordingSheet : public GeoSheetServices {
public:
    GeoFigure* ImageOf(GeoFigure* transform, GeoFigure* figure, GeoFigure* fixed) override {
        asked.push_back({transform, figure, fixed});
        return nullptr;
    }
    GeoFigure* Add(GeoFigure* figure) override { return figure; }
    GeoFigure* FindEqual(const GeoFigure* figure) override {
        (void)figure;
        return nullptr;
    }
    void ReleaseLabel(const MbString& label) override { (void)label; }
    std::vector<std::vector<GeoFigure*>> asked;
};

TEST(GeoValueFigure, LinesAndPointsAskTheSheetForTheirImage) {
    RecordingSheet sheet;
    GeoTransformFigure t;
    GeoPoint p;
    GeoLine line;
    p.MakeImageIn(sheet, &t, &p);
    line.MakeImageIn(sheet, &t, nullptr);
    ASSERT_EQ(sheet.asked.size(), 2U);
    EXPECT_EQ(sheet.asked[0], (std::vector<GeoFigure*>{&t, &p, &p}));
    EXPECT_EQ(sheet.asked[1], (std::vector<GeoFigure*>{&t, &line, nullptr}));
    // A segment's image is a plain line.
    GeoSegment segment;
    std::unique_ptr<GeoFigure> image(segment.MakeImage(&t));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->TypeCode(), 6);
}

BcdReal IntegerText(const MbString& text) {
    return BcdValue::BcdValFromInt(static_cast<std::int32_t>(std::atol(text.Text()))).Real();
}

TEST(GeoAngle, SettingConvertsDegreesAndGradsAndKeepsRadians) {
    // The setting lives in the main-memory block.
    McsResetState();
    ASSERT_EQ(McsInit(), 0);
    struct Row {
        int field;  // the measure-angle field of flags 38 and 39
        int in;
        const char* radians;
    };
    for (const Row& row : {Row{1, 2, "2"}, Row{2, 180, "3.14159265359"}, Row{3, 200, "3.14159265359"}}) {
        OsSetFlags3839Field(1, row.field);
        EXPECT_EQ(Text(GeoAngleSettingToRadians(N(row.in))), row.radians) << row.field;
        EXPECT_EQ(Text(GeoConvertAngleFromRadians(GeoAngleSettingToRadians(N(row.in)))), std::to_string(row.in));
    }
    // The range of a point on a curve of type 19 is entered and shown in the
    // setting, and kept in radians.
    BcdRegisterServices();
    BcdSetValueHooks(BcdValueHooks{&IntegerText});
    OsSetFlags3839Field(1, 2);
    GeoPoint p;
    test::PlainFigure polar(19);
    GeoDependent53 onPolar(&p, &polar, N(0), N(0), N(1));
    EXPECT_EQ(onPolar.SetRange(MbString("90"), MbString("180")), 1);
    EXPECT_EQ(Text(onPolar.End()), "3.14159265359");
    EXPECT_STREQ(onPolar.StartText().Text(), "90");
    EXPECT_STREQ(onPolar.EndText().Text(), "180");
    test::PlainFigure plainCurve(2);
    GeoDependent53 onEllipse(&p, &plainCurve, N(0), N(0), N(1));
    EXPECT_EQ(onEllipse.SetRange(MbString("90"), MbString("180")), 1);
    EXPECT_EQ(Text(onEllipse.End()), "180");
    BcdResetValueHooks();
    BaseResetAll();
}

}  // namespace
}  // namespace tl
