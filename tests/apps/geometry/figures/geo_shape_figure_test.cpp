#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_figure_kinds.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "numbers/bcd_fallback.h"
#include "plot/view_box.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

// Reals as short decimal texts, through doubles (exact for these values).
std::string Text(const BcdValue& v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.12g", BcdFallbackRealToDouble(v.Real()) + 0.0);
    return buffer;
}
std::string Text(const BcdPoint& p) { return "(" + Text(p.x) + ", " + Text(p.y) + ")"; }

TEST(GeoLine, NewLineIsTheXAxisAndDirectionFollowsTheNormal) {
    GeoLine line;
    GeoLineEq eq;
    line.GetLine(eq);
    EXPECT_EQ(Text(eq.Normal()), "(0, 1)");
    EXPECT_EQ(Text(eq.c), "0");
    EXPECT_EQ(line.ValueKind(), kGeoValueLine);
    BcdPoint d;
    line.GetDirection(d);
    EXPECT_EQ(Text(d), "(1, 0)");

    line.SetLine(N(3), N(4), N(7));
    line.GetDirection(d);
    EXPECT_EQ(Text(d), "(4, -3)");
    EXPECT_EQ(Text(line.PreviousValue().b), "1");
    EXPECT_EQ(Text(line.AnchorPoint()), "(-0.84, -1.12)");
}

TEST(GeoShapeFigure, SwapStateTwiceRestoresValueFlagsAndLabel) {
    GeoPoint p(N(1), N(2));
    GeoTrimName(p, MbString("A"));
    p.SaveState();
    p.SetPoint(N(5), N(6));
    p.SetFlagsB(p.FlagsB() | kGeoBSelected);
    GeoTrimName(p, MbString("B"));

    EXPECT_EQ(p.SwapState(), 0);
    BcdPoint at;
    p.GetPoint(at);
    EXPECT_EQ(Text(at), "(1, 2)");
    EXPECT_STREQ(p.LabelText(), "A");
    EXPECT_EQ(p.IsSelected(), 0);
    EXPECT_EQ(p.BaseFlags() & 2, 2);

    p.SwapState();
    p.GetPoint(at);
    EXPECT_EQ(Text(at), "(5, 6)");
    EXPECT_STREQ(p.LabelText(), "B");
    EXPECT_EQ(p.IsSelected(), 1);
}

TEST(GeoShapeFigure, NegativeRadiusLeavesTheCentreAndMakesTheFigureUndefined) {
    GeoCircle c(N(3), N(4), N(2));
    c.SetRadius(N(0));
    EXPECT_EQ(c.IsDefined(), 1);
    c.SetRadius(N(-1));
    EXPECT_EQ(c.IsDefined(), 0);
    EXPECT_EQ(c.FlagsA() & kGeoAValueSet, 0);
    EXPECT_EQ(Text(c.GetCentre()), "(3, 4)");
    EXPECT_EQ(Text(c.PreviousValue().c), "0");
    // A valid value makes it defined again.
    c.SetCentre(N(3), N(4));
    EXPECT_EQ(c.IsDefined(), 1);
}

TEST(GeoShapeFigure, NamesAndSnapTextsJoinMessagesAndLabels) {
    auto* a = new GeoPoint(N(0), N(0));
    auto* b = new GeoPoint(N(1), N(1));
    GeoTrimName(*a, MbString("A"));
    GeoTrimName(*b, MbString("B"));
    GeoSegment segment;
    segment.SetEnds(a, b);
    GeoRay ray;
    GeoVector vector;
    GeoLine line;
    GeoCircle circle;
    for (GeoFigure* f : {static_cast<GeoFigure*>(&ray), static_cast<GeoFigure*>(&vector)}) {
        GeoTrimName(*f, MbString("v"));
    }
    struct Case {
        GeoFigure* figure;
        const char* name;
        const char* snap;
    };
    const Case cases[] = {
        {&line, "Line", "Snap to Line"},       {&circle, "Circle", "Snap to Circle"},
        {a, "Point A", "Snap toA"},            {&segment, "AB", "Snap toAB"},
        {&ray, "Ray v", "Snap to Linev"},      {&vector, "Vector v", "Snap to Vectorv"},
    };
    for (const Case& c : cases) {
        MbString name;
        MbString snap;
        c.figure->GetName(name);
        c.figure->GetSnapText(snap);
        EXPECT_STREQ(name.Text(), c.name);
        EXPECT_STREQ(snap.Text(), c.snap);
    }
}

TEST(GeoSegment, IsDefinedOnlyWithBothEndsDefinedAndUsesThem) {
    auto* a = new GeoPoint(N(0), N(0));
    auto* b = new GeoPoint(N(2), N(0));
    GeoPoint other;
    GeoSegment s;
    EXPECT_EQ(s.IsDefined(), 0);
    s.SetEnds(a, b);
    EXPECT_EQ(s.IsDefined(), 1);
    EXPECT_TRUE(s.UsesPoint(a));
    EXPECT_FALSE(s.UsesPoint(&other));
    b->SetRadius(N(-1));  // any setter given a bad value
    EXPECT_EQ(s.IsDefined(), 0);
    EXPECT_EQ(Text(s.GetEndPoints().end), "(2, 0)");
}

TEST(GeoSegment, UndoAlsoSwapsItsWord) {
    GeoVector v;
    v.SetWord(5);
    v.SaveState();
    v.SetWord(9);
    v.SwapState();
    EXPECT_EQ(v.Word(), 5);
    v.SwapState();
    EXPECT_EQ(v.Word(), 9);
}

TEST(GeoPoint, IntersectsViewOnlyWhenDefinedVisibleAndInside) {
    const ViewBox box(N(-5), N(-5), N(5), N(5));
    GeoPoint inside(N(5), N(0));
    GeoPoint outside(N(6), N(0));
    EXPECT_EQ(inside.IntersectsView(box, 0), 1);
    EXPECT_EQ(outside.IntersectsView(box, 0), 0);
    inside.SetFlagsB(inside.FlagsB() & ~kGeoBVisible);
    EXPECT_EQ(inside.IntersectsView(box, 0), 0);
    BcdValue inf;
    inf.BcdValSetKind(2);
    GeoPoint far(inf, N(0));
    EXPECT_EQ(far.IntersectsView(box, 0), 0);

    GeoLine line;  // the x-axis
    EXPECT_EQ(line.IntersectsView(box, 0), 1);
    line.SetLine(N(0), N(1), N(-6));
    EXPECT_EQ(line.IntersectsView(box, 0), 0);
    ViewBox unused;
    EXPECT_FALSE(line.GetBoundingBox(unused, 0));
}

TEST(GeoShapeFigure, ImagesOfLinesAndPointsMapTheirValueThroughTheTransformation) {
    GeoTransformFigure shift;
    shift.SetCurrent(GeoMatrix3::Translation(BcdPoint(N(3), N(4))));
    GeoPoint p(N(1), N(2));
    std::unique_ptr<GeoFigure> image(p.MakeImage(&shift));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->TypeCode(), 7);
    BcdPoint at;
    image->GetPoint(at);
    EXPECT_EQ(Text(at), "(4, 6)");

    GeoLine line;  // y = 0
    std::unique_ptr<GeoFigure> lineImage(line.MakeImage(&shift));
    ASSERT_NE(lineImage, nullptr);
    GeoLineEq eq;
    lineImage->GetLine(eq);
    EXPECT_EQ(Text(BcdValDiv(eq.c, eq.b)), "-4");  // y = 4
    EXPECT_EQ(p.MakeImage(&line), nullptr);
}

TEST(GeoSegment, CopyPassStandsTheCloneOnTheCopiesOfItsEnds) {
    auto* a = new GeoPoint(N(0), N(0));
    auto* b = new GeoPoint(N(2), N(0));
    GeoSegment s;
    s.SetEnds(a, b);
    FigureList list;
    auto* copy = static_cast<GeoSegment*>(s.CopyInto(list));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->EndA(), a->CopyMemo());
    EXPECT_EQ(copy->EndB(), b->CopyMemo());
    EXPECT_EQ(copy->IsDefined(), 1);
    EXPECT_EQ(list.Count(), 3);
}

TEST(GeoShapeFigure, CopyPassCopiesOnceAndThePointKeepsItsLabel) {
    FigureList list;
    GeoPoint p(N(1), N(2));
    GeoTrimName(p, MbString("Q"));
    p.SetFlagsB(p.FlagsB() | kGeoBSelected);
    GeoLine line;
    GeoTrimName(line, MbString("g"));

    GeoFigure* copy = p.CopyInto(list);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(p.CopyInto(list), copy);
    EXPECT_TRUE(copy->SameValueAs(&p));
    EXPECT_STREQ(copy->LabelText(), "Q");
    EXPECT_EQ(copy->FlagsB(), p.FlagsB());
    GeoFigure* lineCopy = line.CopyInto(list);
    EXPECT_STREQ(lineCopy->LabelText(), "");
    EXPECT_EQ(list.Count(), 2);
    p.ClearCopy();
    EXPECT_EQ(p.CopyMemo(), nullptr);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// A dependent of a chosen attachment class on two parents, with weight w.
class ClassLink : public GeoDependentFigure {
public:
    ClassLink(int shapeClass, int weight, GeoFigure* a, GeoFigure* b) : GeoDependentFigure(a, b), class_(shapeClass) {
        SetWeight(weight);
    }
    int ShapeClass() const override { return class_; }

private:
    int class_;
};

struct AttachCase {
    const char* what;
    std::vector<int> classes;  // with weights making the sum below
    std::vector<int> weights;
    bool point;                // the point-and-circle builder, else the line's
    bool fixed;
    bool sameOtherParent;
    bool expect;
};

TEST(GeoShapeFigure, AttachmentBuildersChooseByWeightSumAndLinkedClasses) {
    const AttachCase cases[] = {
        {"line, weight 1, class 23", {23}, {1}, false, false, false, true},
        {"line, weight 1, class 20", {20}, {1}, false, false, false, false},
        {"line, weight 3", {21, 21}, {1, 2}, false, false, false, false},
        {"point, weight 1, class 31", {31}, {1}, true, false, false, true},
        {"point, weight 1, class 22", {22}, {1}, true, false, false, false},
        {"point, weight 3, 18 and 21", {18, 21}, {1, 2}, true, false, false, true},
        {"point, weight 3, 18 and 21 on one other parent", {18, 21}, {1, 2}, true, false, true, false},
        {"point, weight 3, 18 and 27", {18, 27}, {2, 1}, true, false, false, true},
        {"point, weight 3, 21 21 27", {21, 21, 27}, {1, 1, 1}, true, false, false, true},
        {"point, weight 3, 21 21 only", {21, 21}, {1, 2}, true, false, false, false},
        {"point, weight 3, 28 alone", {28}, {3}, true, false, false, true},
        {"point, weight 3, 28 and more", {28, 30}, {2, 1}, true, false, false, false},
        {"fixed point, weight 3, 18 and 27", {18, 27}, {1, 0}, true, true, false, false},
        {"point, weight 4", {21, 21}, {2, 2}, true, false, false, false},
    };
    for (const AttachCase& c : cases) {
        SCOPED_TRACE(c.what);
        GeoPoint point;
        GeoLine line;
        GeoShapeFigure& figure = c.point ? static_cast<GeoShapeFigure&>(point) : line;
        figure.SetFlagsB(figure.FlagsB() & ~kGeoBNoAttachment);
        // The sums of the table are the dependents' alone.
        figure.SetFlagsC(figure.FlagsC() & ~(kGeoCFixed | kGeoCFixed2));
        if (c.fixed) figure.SetFlagsC(figure.FlagsC() | kGeoCFixed);  // adds 2 to the sum
        GeoPoint others[3];
        for (std::size_t i = 0; i < c.classes.size(); ++i) {
            GeoFigure* other = c.sameOtherParent ? &others[0] : &others[i];
            figure.AddDependent(new ClassLink(c.classes[i], c.weights[i], &figure, other));
        }
        figure.RecountWeight();
        GeoFigure* out = &figure;
        EXPECT_EQ(figure.MakeAttachment(&out, false), c.expect);
        EXPECT_EQ(out, nullptr);
    }
}

TEST(GeoShapeFigure, APointThatBuildsNoAttachmentRefusesAtWeight3) {
    GeoPoint point;  // flags B bit 6 set, as a new point has it
    GeoPoint other;
    point.AddDependent(new ClassLink(28, 3, &point, &other));
    point.RecountWeight();
    EXPECT_FALSE(point.MakeAttachment(nullptr, false));
}

}  // namespace
}  // namespace tl
