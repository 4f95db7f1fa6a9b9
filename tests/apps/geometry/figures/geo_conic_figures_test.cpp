#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
#include "figure_test_support.h"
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

TEST(GeoConicMeasures, AreaAndPerimeterMatchTheScipyTable) {
    std::ifstream file(std::string(TL_TEST_DATA_DIR) + "/apps/geometry/conic_measure_cases.txt");
    std::string row;
    int cases = 0;
    while (std::getline(file, row)) {
        if (row.empty() || row[0] == '#') continue;
        std::istringstream words(row);
        double v[6];
        std::string arrow;
        double area = 0;
        double perimeter = 0;
        for (double& x : v) words >> x;
        words >> arrow >> area >> perimeter;
        SCOPED_TRACE(row);
        const GeoEllipse e(
            GeoAffine::FromPoints(P(v[0], v[1]), P(v[2], v[3]), P(v[4], v[5]), kGeoConicEllipse));
        BcdValue got;
        ASSERT_TRUE(e.Area(got));
        EXPECT_NEAR(D(got), area, 1e-10);
        ASSERT_TRUE(e.Perimeter(got));
        EXPECT_NEAR(D(got), perimeter, 1e-10);
        ++cases;
    }
    EXPECT_EQ(cases, 6);
}

TEST(GeoConicMeasures, CirclesTurnedByOddAnglesKeepTheirPerimeter) {
    // Axis points at odd angles: their squares and products round, and the
    // difference of the semi-axes may come out just below 0.
    for (double r : {3.0, 7.3, 0.37}) {
        for (int k = 1; k < 13; ++k) {
            const double t = 2 * std::acos(-1.0) * k / 13;
            const GeoEllipse e(GeoAffine::FromPoints(P(1, 2), P(1 + r * std::cos(t), 2 + r * std::sin(t)),
                                                     P(1 - r * std::sin(t), 2 + r * std::cos(t)),
                                                     kGeoConicEllipse));
            BcdValue got;
            ASSERT_TRUE(e.Perimeter(got));
            EXPECT_NEAR(D(got), 2 * std::acos(-1.0) * r, 1e-8) << r << " " << k;
        }
    }
}

TEST(GeoConicMeasures, OnlyAnEllipseHasThem) {
    for (int kind : {kGeoConicHyperbola, kGeoConicParabola}) {
        const GeoEllipse e(GeoAffine::FromPoints(P(0, 0), P(2, 0), P(0, 1), kind));
        BcdValue got = R(5);
        EXPECT_FALSE(e.Area(got));
        EXPECT_EQ(D(got), 0);
        EXPECT_FALSE(e.Perimeter(got));
    }
    // The semi-axes: the larger first, as the axis points give them.
    const GeoEllipse e(GeoAffine::FromPoints(P(1, 1), P(2, 1), P(1, 4), kGeoConicEllipse));
    BcdValue major;
    BcdValue minor;
    e.SemiAxes(major, minor);
    EXPECT_NEAR(D(major), 3, 1e-12);
    EXPECT_NEAR(D(minor), 1, 1e-12);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST(GeoConicData, CirclesMatchFramesWithinAThousandth) {
    GeoCircle circle(R(3), R(3), R(2));
    const GeoEllipse near(GeoAffine::FromPoints(P(3, 3), P(5, 3), P(3, 5.0005), kGeoConicEllipse));
    const GeoEllipse far(GeoAffine::FromPoints(P(3, 3), P(5, 3), P(3, 5.01), kGeoConicEllipse));
    EXPECT_TRUE(near.SameValueAs(&circle));
    EXPECT_FALSE(far.SameValueAs(&circle));
    GeoPoint point(R(3), R(3));
    EXPECT_FALSE(near.SameValueAs(&point));
}

TEST(GeoConicData, AnAxisEllipseMovesItsPointsOntoTheFrameItTakes) {
    FigureList all;
    auto* e = new GeoEllipseByPoints;
    e->SetFrame(GeoAffine::FromPoints(P(0, 0), P(2, 0), P(0, 1), kGeoConicEllipse));
    all.Append(e);
    GeoPoint* points[3] = {new GeoPoint(R(0), R(0)), new GeoPoint(R(2), R(0)),
                           new GeoPoint(R(0), R(1))};
    GeoDependentFigure* links[3] = {new GeoDependent38(points[0], e),
                                    new GeoDependent39(points[1], e),
                                    new GeoDependent39(points[2], e)};
    for (int i = 0; i < 3; ++i) {
        all.Append(points[i]);
        all.Append(links[i]);
        links[i]->OnAttach(0);
        e->SetFigure(i, points[i]);
        e->SetFigure(5 + i, links[i]);
    }
    GeoCircle circle(R(3), R(3), R(2));
    e->CopyValueFrom(&circle);
    EXPECT_TRUE(e->SameValueAs(&circle));
    // Each axis point keeps its own axis, on the end it stood nearer.
    const double want[3][2] = {{3, 3}, {1, 3}, {3, 1}};
    for (int i = 0; i < 3; ++i) {
        BcdPoint p;
        points[i]->GetPoint(p);
        EXPECT_NEAR(D(p.x), want[i][0], 1e-12) << i;
        EXPECT_NEAR(D(p.y), want[i][1], 1e-12) << i;
    }
    all.DetachAll();
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST(GeoConicRecord, StreamsBeforeFormatThreeReadEveryConicAsAnEllipse) {
    GeoEllipse hyperbola(GeoAffine::FromPoints(P(1, 1), P(2, 1), P(1, 3), kGeoConicHyperbola));
    const std::vector<std::uint8_t> bytes = test::RecordOf(hyperbola);
    for (int version : {2, 3}) {
        GeoEllipse read;
        ASSERT_EQ(test::ReadRecord(read, bytes, version), 0);
        EXPECT_EQ(read.Frame().kind, version == 2 ? kGeoConicEllipse : kGeoConicHyperbola);
        EXPECT_NEAR(D(read.Frame().axisPoint2.y), 3, 1e-12);
    }
}

}  // namespace
}  // namespace tl

#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "plot/geo_matrix3.h"

namespace tl {
namespace {

class KeepingSheet : public GeoSheetServices {
public:
    ~KeepingSheet() override { kept.DetachAll(); }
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

TEST(GeoConicImages, ConicsOnPointsStandOnTheirImages) {
    GeoTransformFigure shift;
    shift.SetCurrent(GeoMatrix3::Translation(P(1, 2)));
    KeepingSheet sheet;
    FigureList own;
    auto point = [&](double x, double y) {
        auto* p = new GeoPoint(R(x), R(y));
        own.Append(p);
        return p;
    };
    GeoEllipse plain(GeoAffine::FromPoints(P(0, 0), P(2, 0), P(0, 1), kGeoConicHyperbola));
    plain.MakeImageIn(sheet, &shift, nullptr);
    auto* axes = new GeoEllipseByPoints(point(0, 0), point(2, 0), point(0, 1));
    own.Append(axes);
    axes->MakeImageIn(sheet, &shift, nullptr);
    auto* focal = new GeoEllipseArc(point(-4, 0), point(4, 0), point(0, 3), 0);
    own.Append(focal);
    focal->MakeImageIn(sheet, &shift, nullptr);
    ASSERT_EQ(sheet.kept.Count(), 1 + 4 + 4);
    ASSERT_EQ(sheet.added.size(), 2u);
    const auto* plainImage = dynamic_cast<const GeoEllipse*>(sheet.kept.At(0));
    ASSERT_NE(plainImage, nullptr);
    EXPECT_EQ(plainImage->Frame().kind, kGeoConicHyperbola);
    EXPECT_NEAR(D(plainImage->Frame().axisPoint1.x), 3, 1e-12);
    const auto* axesImage = dynamic_cast<const GeoEllipseByPoints*>(sheet.added[0]);
    ASSERT_NE(axesImage, nullptr);
    EXPECT_NEAR(D(axesImage->Frame().centre.y), 2, 1e-12);
    const auto* focalImage = dynamic_cast<const GeoEllipseArc*>(sheet.added[1]);
    ASSERT_NE(focalImage, nullptr);
    BcdPoint f1;
    BcdPoint f2;
    focalImage->Frame().Foci(f1, f2);
    EXPECT_NEAR(D(f1.y), 2, 1e-9);
    EXPECT_NEAR(std::fabs(D(f1.x) - 1), 4, 1e-9);
    own.DetachAll();
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST(GeoFiguresOnPoints, CopiesStandOnTheCopiesOfTheirPoints) {
    FigureList own;
    auto point = [&](double x, double y) {
        auto* p = new GeoPoint(R(x), R(y));
        own.Append(p);
        return p;
    };
    GeoPoint* c = point(0, 0);
    GeoPoint* s = point(2, 0);
    GeoPoint* e = point(0, 2);
    auto* circle = new GeoCircleByPoints;
    circle->SetFigure(0, c);
    circle->SetFigure(1, s);
    auto* arc = new GeoArc;
    arc->SetFigure(0, c);
    arc->SetFigure(1, s);
    arc->SetArcFigure(0, e);
    auto* axes = new GeoEllipseByPoints(c, s, e);
    auto* focal = new GeoEllipseArc(c, s, e, 1);
    for (GeoFigure* f : {static_cast<GeoFigure*>(circle), static_cast<GeoFigure*>(arc),
                         static_cast<GeoFigure*>(axes), static_cast<GeoFigure*>(focal)})
        own.Append(f);
    FigureList copies;
    auto* circleCopy = dynamic_cast<GeoCircleByPoints*>(circle->CopyInto(copies));
    auto* arcCopy = dynamic_cast<GeoArc*>(arc->CopyInto(copies));
    auto* axesCopy = dynamic_cast<GeoEllipseByPoints*>(axes->CopyInto(copies));
    auto* focalCopy = dynamic_cast<GeoEllipseArc*>(focal->CopyInto(copies));
    ASSERT_NE(circleCopy, nullptr);
    ASSERT_NE(arcCopy, nullptr);
    ASSERT_NE(axesCopy, nullptr);
    ASSERT_NE(focalCopy, nullptr);
    // Three points copied once each, then the four figures.
    EXPECT_EQ(copies.Count(), 7);
    ASSERT_NE(c->CopyMemo(), nullptr);
    EXPECT_EQ(circleCopy->Figure(0), c->CopyMemo());
    EXPECT_EQ(circleCopy->Figure(1), s->CopyMemo());
    EXPECT_EQ(arcCopy->Figure(0), c->CopyMemo());
    EXPECT_EQ(arcCopy->StartPoint(), s->CopyMemo());
    EXPECT_EQ(arcCopy->EndPoint(), e->CopyMemo());
    EXPECT_EQ(axesCopy->Figure(2), e->CopyMemo());
    EXPECT_EQ(focalCopy->Mode(), 1);
    EXPECT_EQ(focalCopy->Frame().kind, kGeoConicHyperbola);
    // Memoised: asked again, the same copy.
    EXPECT_EQ(arc->CopyInto(copies), arcCopy);
    // The axis ellipse forgets its own copy and its points'; the arc's
    // stays.
    axes->ClearCopy();
    for (GeoFigure* f : {static_cast<GeoFigure*>(axes), static_cast<GeoFigure*>(c), static_cast<GeoFigure*>(s),
                         static_cast<GeoFigure*>(e)})
        EXPECT_EQ(f->CopyMemo(), nullptr);
    EXPECT_EQ(arc->CopyMemo(), arcCopy);
    copies.DetachAll();
    own.DetachAll();
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

bool HasBit(const GeoFigure* f, std::uint16_t bit) { return (f->FlagsA() & bit) != 0; }

TEST(GeoFiguresOnPoints, GoWithTheirPointsAndAskForThemWhenDeleted) {
    FigureList own;
    auto point = [&](double x, double y) {
        auto* p = new GeoPoint(R(x), R(y));
        own.Append(p);
        return p;
    };
    auto clearAll = [&] {
        for (GeoFigure* f : own.Raw())
            f->SetFlagsA(static_cast<std::uint16_t>(f->FlagsA() & ~(kGeoADeleteMark | kGeoADeleteRequest)));
    };
    GeoPoint* c = point(0, 0);
    GeoPoint* s = point(2, 0);
    GeoPoint* e = point(0, 2);
    auto* circle = new GeoCircleByPoints(c, s);
    auto* arc = new GeoArc(s, e, c);
    auto* axes = new GeoEllipseByPoints(c, s, e);
    auto* focal = new GeoEllipseArc(c, s, e, 0);
    auto* segA = new GeoSegment;
    auto* segB = new GeoSegment;
    auto* link = new GeoDependent38(c, axes);
    auto* endLink = new GeoDependent27(e, arc);
    for (GeoFigure* f : std::initializer_list<GeoFigure*>{circle, arc, axes, focal, segA, segB, link, endLink})
        own.Append(f);
    axes->SetFigure(3, segA);
    axes->SetFigure(4, segB);
    axes->SetFigure(5, link);
    arc->SetArcFigure(1, endLink);
    struct Case {
        GeoFigure* figure;
        std::vector<GeoFigure*> points;
    };
    const std::vector<Case> cases = {
        {circle, {c, s}}, {arc, {c, s, e}}, {axes, {c, s, e}}, {focal, {c, s, e}}};
    for (const Case& k : cases) {
        for (GeoFigure* gone : k.points) {
            SCOPED_TRACE(k.figure->TypeCode());
            clearAll();
            gone->SetFlagsA(static_cast<std::uint16_t>(gone->FlagsA() | kGeoADeleteMark));
            k.figure->InheritDeletion();
            EXPECT_TRUE(HasBit(k.figure, kGeoADeleteMark));
            k.figure->PassDeletedMark();
            for (GeoFigure* p : k.points) EXPECT_TRUE(HasBit(p, kGeoADeleteRequest));
            // The axis ellipse takes its hidden axis segments along.
            if (k.figure == axes) EXPECT_TRUE(HasBit(segA, kGeoADeleteMark) && HasBit(segB, kGeoADeleteMark));
        }
    }
    // It asks for its relations too.
    clearAll();
    s->SetFlagsA(static_cast<std::uint16_t>(s->FlagsA() | kGeoADeleteMark));
    axes->InheritDeletion();
    axes->PassDeletedMark();
    EXPECT_TRUE(HasBit(link, kGeoADeleteRequest));
    // A circle on the centre and the start is not deleted by the end point.
    clearAll();
    e->SetFlagsA(static_cast<std::uint16_t>(e->FlagsA() | kGeoADeleteMark));
    circle->InheritDeletion();
    EXPECT_FALSE(HasBit(circle, kGeoADeleteMark));
    // Kept figures withdraw the requests on their points, not on others.
    for (const Case& k : cases) {
        clearAll();
        for (GeoFigure* p : {static_cast<GeoFigure*>(c), static_cast<GeoFigure*>(s), static_cast<GeoFigure*>(e)})
            p->SetFlagsA(static_cast<std::uint16_t>(p->FlagsA() | kGeoADeleteRequest));
        k.figure->InheritDeletion();
        ASSERT_FALSE(HasBit(k.figure, kGeoADeleteMark));
        k.figure->CancelParentDeletion();
        for (GeoFigure* p : k.points) EXPECT_FALSE(HasBit(p, kGeoADeleteRequest)) << k.figure->TypeCode();
        if (k.figure == circle) EXPECT_TRUE(HasBit(e, kGeoADeleteRequest));
    }
    clearAll();
    endLink->SetFlagsA(static_cast<std::uint16_t>(endLink->FlagsA() | kGeoADeleteRequest));
    arc->ClearPointRequests();
    EXPECT_FALSE(HasBit(endLink, kGeoADeleteRequest));
    own.DetachAll();
}

TEST(GeoFiguresOnPoints, AParabolaDoesNotAskForAPointRelation) {
    FigureList own;
    auto* focus = new GeoPoint(R(0), R(1));
    auto* line = new GeoLine;
    auto* other = new GeoDependent27(focus, line);
    own.Append(focus);
    own.Append(line);
    own.Append(other);
    auto* parabola = new GeoEllipseArc(line, focus);
    own.Append(parabola);
    parabola->SetSixth(other);
    focus->SetFlagsA(static_cast<std::uint16_t>(focus->FlagsA() | kGeoADeleteMark));
    parabola->InheritDeletion();
    parabola->PassDeletedMark();
    EXPECT_TRUE(HasBit(line, kGeoADeleteRequest));
    EXPECT_FALSE(HasBit(other, kGeoADeleteRequest));
    own.DetachAll();
}

}  // namespace
}  // namespace tl
