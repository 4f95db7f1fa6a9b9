// The figures drawn on the 160 x 240 screen: a line, a segment, a ray, a
// vector, a circle, an ellipse and an arc with their labels and the 7 x 7 selection
// marks, against a PBM golden; a sheet of lines and points with their names
// and handles; and the mark of a point on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "apps/geometry/figures/geo_equal_length.h"
#include "apps/geometry/figures/geo_figure_kinds.h"
#include "apps/geometry/figures/geo_linked_figures.h"
#include "apps/geometry/figures/geo_region.h"
#include "gui/gui_container.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_registration.h"
#include "numbers/bcd_text.h"
#include "plot/views/plot_canvas.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }
BcdValue Half(int n) { return BcdValDivByInt(N(n), 2); }

class FigureScreen : public GuiLoopFixture {
protected:
    FigureScreen() {
        BcdRegisterServices();
        BcdSetBackend(kBcdBackendHandheld);
        // The whole screen, [-10, 10] across and the height that follows.
        target = Make<GuiContainer>(pm, GuiRect(0, 0, 159, 239), std::uint16_t(0));
        canvas = std::make_unique<PlotCanvas>(target, ViewBox(N(-10), N(-15), N(10), N(15)), 1);
    }

    GeoPoint* NewPoint(int x2, int y2, const char* label) {
        auto* p = new GeoPoint(Half(x2), Half(y2));
        GeoTrimName(*p, MbString(label));
        return p;
    }
    static void Labelled(GeoFigure& f, const char* label) {
        GeoTrimName(f, MbString(label));
        f.SetFlagsB(f.FlagsB() | kGeoBLabelShown | kGeoBSelected);
    }
    void DrawAll(const std::vector<GeoFigure*>& figures) {
        BeginWholeScreen();
        for (GeoFigure* f : figures) {
            f->Draw(*canvas);
            f->DrawSelection(*canvas);
        }
        screen->EndDraw();
    }
    // The screen keeps what was drawn before; a white box clears it.
    void ClearScreen() {
        BeginWholeScreen();
        screen->DrawRectangle(target, GuiRect(0, 0, 159, 239), GuiPen{0, 0, GuiPen::kFilled}, 1, kGuiModeCopy);
        screen->EndDraw();
    }
    int Black(int x, int y) const { return test::PbmFromRaster(Raster()).Pixel(x, y); }

    GuiContainer* target = nullptr;
    std::unique_ptr<PlotCanvas> canvas;
};

TEST_F(FigureScreen, FiguresWithLabelsAndMarksMatchTheGolden) {
    GeoLine line;
    line.SetLine(N(-1), N(1), N(-3));  // y = x + 3
    Labelled(line, "g");

    GeoSegment segment;
    segment.SetEnds(NewPoint(-16, 20, "A"), NewPoint(-4, 24, "B"));
    segment.SetLine(N(-1), N(3), N(-34));
    Labelled(segment, "s");

    GeoRay ray;
    ray.SetEnds(NewPoint(-16, 8, "C"), NewPoint(-10, 8, "D"));
    ray.SetLine(N(0), N(1), N(-4));  // y = 4, pointing right
    Labelled(ray, "r");

    GeoVector vector;
    vector.SetEnds(NewPoint(8, 20, "E"), NewPoint(16, 26, "F"));
    vector.SetLine(N(-3), N(4), N(-28));
    Labelled(vector, "v");

    GeoCircle circle(N(-5), N(-6), N(3));
    Labelled(circle, "c");

    GeoEllipse ellipse(GeoAffine::FromPoints(BcdPoint(N(5), N(-6)), BcdPoint(N(9), N(-6)),
                                             BcdPoint(N(5), N(-4)), kGeoConicEllipse));
    Labelled(ellipse, "e");

    // Three quarters of a turn, counter-clockwise from (3, -11) round the
    // top to (0, -14).
    GeoArc arc;
    arc.SetCentre(N(0), N(-11));
    arc.SetRadius(N(3));
    arc.SetFigure(0, NewPoint(0, -22, "O"));
    arc.SetFigure(1, NewPoint(6, -22, "P"));
    arc.SetArcFigure(0, NewPoint(0, -28, "Q"));
    Labelled(arc, "a");

    DrawAll({&line, &segment, &ray, &vector, &circle, &ellipse, &arc});
    EXPECT_TRUE(test::MatchesGolden(Raster(), "figures", "geometry"));
}

TEST_F(FigureScreen, OpenFramesDrawTheirCurveAcrossTheView) {
    // y = x^2 - 10, the hyperbola x^2 - y^2 = 1 and the pair y = -+x.
    GeoEllipse parabola(GeoAffine::FromPoints(BcdPoint(N(0), N(-10)), BcdPoint(N(0), BcdValDivByInt(N(-39), 4)),
                                              BcdPoint(), kGeoConicParabola));
    GeoEllipse hyperbola(GeoAffine::FromPoints(BcdPoint(), BcdPoint(N(1), N(0)), BcdPoint(N(0), N(1)),
                                               kGeoConicHyperbola));
    GeoEllipse pair(GeoAffine::FromPoints(BcdPoint(), BcdPoint(N(1), N(1)), BcdPoint(N(1), N(-1)),
                                          kGeoConicLinePair));
    auto nearBlack = [&](double x, double y) {
        char text[32];
        std::snprintf(text, sizeof text, "%.15g", x);
        BcdReal rx{};
        BcdFromText(text, rx);
        std::snprintf(text, sizeof text, "%.15g", y);
        BcdReal ry{};
        BcdFromText(text, ry);
        const GuiPoint c = canvas->WorldToPixel(BcdPoint(BcdValue(rx), BcdValue(ry)));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Black(c.x + dx, c.y + dy)) return true;
        return false;
    };
    struct Row {
        GeoEllipse* figure;
        std::vector<std::pair<double, double>> on;
        std::pair<double, double> off;
    };
    const double cosh2 = std::cosh(2.0);
    const double sinh2 = std::sinh(2.0);
    const Row rows[] = {
        {&parabola, {{-4, 6}, {0, -10}, {3, -1}}, {0, 0}},
        {&hyperbola, {{cosh2, sinh2}, {cosh2, -sinh2}, {-cosh2, sinh2}, {-1, 0}}, {0, 0}},
        {&pair, {{8, 8}, {-9, 9}, {5, -5}}, {0, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.figure->Frame().kind);
        ClearScreen();
        BeginWholeScreen();
        row.figure->Draw(*canvas);
        screen->EndDraw();
        for (const auto& [x, y] : row.on) EXPECT_TRUE(nearBlack(x, y)) << x << " " << y;
        EXPECT_FALSE(nearBlack(row.off.first, row.off.second));
    }
}

TEST_F(FigureScreen, ACirclesPenWidensItsRingOnlyWhileItIsDrawnAndAnUndefinedCircleIsNotDrawn) {
    auto blackAfter = [&](GeoCircle& circle) {
        ClearScreen();
        BeginWholeScreen();
        circle.Draw(*canvas);
        screen->EndDraw();
        const test::PbmImage image = test::PbmFromRaster(Raster());
        int black = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 160; ++x) black += image.Pixel(x, y) ? 1 : 0;
        return black;
    };
    GeoCircle circle(N(0), N(0), N(4));
    const int thin = blackAfter(circle);
    EXPECT_GT(thin, 0);
    circle.SetFlagsB(static_cast<std::uint16_t>(circle.FlagsB() | (3 << kGeoBPenShift)));
    EXPECT_GT(blackAfter(circle), 2 * thin);
    EXPECT_EQ(target->LineWidth(), 1);

    circle.SetRadius(N(-1));
    EXPECT_EQ(blackAfter(circle), 0);
}

TEST_F(FigureScreen, ASelectedPointsMarkIsASevenPixelSquareAndOnlyInsideTheView) {
    GeoPoint inside(N(0), N(0));
    inside.SetFlagsB(inside.FlagsB() | kGeoBSelected);
    BeginWholeScreen();
    inside.DrawSelection(*canvas);
    screen->EndDraw();
    const GuiPoint c = canvas->WorldToPixel(BcdPoint());
    int black = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 160; ++x) {
            if (!Black(x, y)) continue;
            ++black;
            EXPECT_LE(std::abs(x - c.x), 3);
            EXPECT_LE(std::abs(y - c.y), 3);
        }
    }
    // The outline of a 7 x 7 square.
    EXPECT_EQ(black, 24);
    EXPECT_TRUE(Black(c.x - 3, c.y - 3));
    EXPECT_TRUE(Black(c.x + 3, c.y + 3));

    GeoPoint outside(N(40), N(0));
    outside.SetFlagsB(outside.FlagsB() | kGeoBSelected);
    BeginWholeScreen();
    outside.DrawSelection(*canvas);
    screen->EndDraw();
    int after = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 160; ++x) after += Black(x, y);
    }
    EXPECT_EQ(after, black);
}

TEST_F(FigureScreen, SheetOfLinesAndPointsWithNamesAndHandlesMatchesTheGolden) {
    GeoLine horizontal;
    horizontal.SetLine(N(0), N(1), N(5));  // y = -5
    Labelled(horizontal, "h");
    GeoLine vertical;
    vertical.SetLine(N(1), N(0), N(-6));  // x = 6
    GeoTrimName(vertical, MbString("k"));
    vertical.SetFlagsB(vertical.FlagsB() | kGeoBLabelShown);
    GeoLine falling;
    falling.SetLine(N(1), N(1), N(-2));  // y = 2 - x, drawn three pixels wide
    Labelled(falling, "f");
    falling.SetFlagsB(static_cast<std::uint16_t>((falling.FlagsB() & ~kGeoBPenMask) | (3 << kGeoBPenShift)));
    GeoLine away;
    away.SetLine(N(0), N(1), N(-40));  // outside the view: no name, no handles
    Labelled(away, "w");

    std::unique_ptr<GeoPoint> a(NewPoint(-12, 4, "A"));
    a->SetFlagsB(a->FlagsB() | kGeoBSelected);
    std::unique_ptr<GeoPoint> b(NewPoint(8, -20, "B"));
    std::unique_ptr<GeoPoint> big(NewPoint(-12, -16, "C"));
    big->SetFlagsB(static_cast<std::uint16_t>((big->FlagsB() & ~kGeoBPenMask) | (3 << kGeoBPenShift)));
    std::unique_ptr<GeoPoint> hidden(NewPoint(0, 0, "H"));
    hidden->SetFlagsB(hidden->FlagsB() & ~kGeoBVisible);
    BcdValue undefined;
    undefined.BcdValSetKind(1);
    GeoPoint nowhere(undefined, N(1));
    GeoTrimName(nowhere, MbString("U"));

    DrawAll({&horizontal, &vertical, &falling, &away, a.get(), b.get(), big.get(), hidden.get(), &nowhere});
    EXPECT_TRUE(test::MatchesGolden(Raster(), "lines_points", "geometry"));
}

TEST_F(FigureScreen, HiddenPointsAndPointsWithAnUndefinedCoordinateDrawNothing) {
    std::unique_ptr<GeoPoint> hidden(NewPoint(0, 0, "H"));
    hidden->SetFlagsB(hidden->FlagsB() & ~kGeoBVisible);
    hidden->SetFlagsB(hidden->FlagsB() | kGeoBSelected);
    BcdValue undefined;
    undefined.BcdValSetKind(1);
    GeoPoint nowhere(N(1), undefined);
    GeoTrimName(nowhere, MbString("U"));
    DrawAll({hidden.get(), &nowhere});
    int black = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 160; ++x) black += Black(x, y);
    }
    EXPECT_EQ(black, 0);
    const ViewBox everything(N(-100), N(-100), N(100), N(100));
    EXPECT_EQ(hidden->IntersectsView(everything, 0), 0);
    EXPECT_EQ(nowhere.IntersectsView(everything, 0), 0);
}

TEST_F(FigureScreen, EqualLengthTicksStandAcrossTheMiddleOfBothSegments) {
    // 8 pixels a unit: a segment along y = 0 from -4 to 4, and one along
    // x = 0 from y = 4 to 8.
    auto* a = NewPoint(-8, 0, "A");
    auto* b = NewPoint(8, 0, "B");
    auto* c = NewPoint(0, 8, "C");
    auto* d = NewPoint(0, 16, "D");
    OsRefHandle held[4] = {OsRefHandle(a), OsRefHandle(b), OsRefHandle(c), OsRefHandle(d)};
    auto* across = new GeoSegment;
    across->SetEnds(a, b);
    across->SetLine(N(0), N(1), N(0));
    auto* up = new GeoSegment;
    up->SetEnds(c, d);
    up->SetLine(N(1), N(0), N(0));
    OsRefHandle segments[2] = {OsRefHandle(across), OsRefHandle(up)};
    across->SetMarkGroup(3);
    up->SetMarkGroup(3);
    GeoEqualLength mark(across, up);
    auto ticksOf = [&] {
        ClearScreen();
        DrawAll({&mark});
        // Columns 3 pixels above the horizontal segment (row 120 is y = 0).
        std::vector<int> columns;
        for (int x = 60; x < 100; ++x)
            if (Black(x, 117) != 0) columns.push_back(x);
        return columns;
    };
    const std::vector<int> three = ticksOf();
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[1] - three[0], 2);
    EXPECT_EQ(three[2] - three[1], 2);
    // The middle one on the midpoint, six pixels across the segment.
    EXPECT_EQ(three[1], 79);
    EXPECT_EQ(Black(79, 116) + Black(79, 122), 2);
    EXPECT_EQ(Black(79, 115) + Black(79, 123), 0);
    // The vertical segment has its own three across it, about y = 6.
    std::vector<int> rows;
    for (int y = 60; y < 100; ++y)
        if (Black(82, y) != 0) rows.push_back(y);
    EXPECT_EQ(rows, (std::vector<int>{70, 72, 74}));
    // A segment hidden hides the ticks on both.
    up->SetFlagsB(up->FlagsB() & ~kGeoBVisible);
    EXPECT_TRUE(ticksOf().empty());
    mark.DetachLinks();
}

TEST_F(FigureScreen, ShadedRegionsAndTicksMatchTheGolden) {
    std::vector<OsRefHandle> held;
    auto keep = [&](GeoFigure* f) {
        held.emplace_back(f);
        return f;
    };
    // A square above, its bottom side an arc bulging down out of it.
    GeoPoint* sq[4];
    const int corners[4][2] = {{-8, 4}, {-2, 4}, {-2, 10}, {-8, 10}};
    for (int i = 0; i < 4; ++i) sq[i] = static_cast<GeoPoint*>(keep(NewPoint(2 * corners[i][0], 2 * corners[i][1], "")));
    auto* arc = static_cast<GeoArc*>(keep(new GeoArc));
    arc->SetCentre(N(-5), N(8));
    arc->SetRadius(BcdValSqrt(N(25)));
    arc->SetFigure(1, sq[0]);
    arc->SetArcFigure(0, sq[1]);
    GeoRegion square;
    for (GeoPoint* p : sq) square.Vertices().Append(p);
    square.Arcs().Append(arc);

    // A hexagon on the vertices of a regular polygon's frame.
    auto* centre = static_cast<GeoPoint*>(keep(NewPoint(10, -4, "")));
    auto* first = static_cast<GeoPoint*>(keep(NewPoint(18, -4, "")));
    GeoRegularPolygon frame(centre, first, 6);
    GeoRegion hexagon;
    for (int k = 0; k < 6; ++k) {
        const BcdPoint v = frame.Vertex(k);
        hexagon.Vertices().Append(keep(new GeoPoint(v.x, v.y)));
    }

    // Two segments marked equal, two ticks each.
    GeoPoint* ends[3] = {static_cast<GeoPoint*>(keep(NewPoint(-16, -16, ""))),
                         static_cast<GeoPoint*>(keep(NewPoint(-4, -16, ""))),
                         static_cast<GeoPoint*>(keep(NewPoint(-16, -4, "")))};
    auto* base = static_cast<GeoSegment*>(keep(new GeoSegment));
    base->SetEnds(ends[0], ends[1]);
    base->SetLine(N(0), N(1), N(8));
    auto* side = static_cast<GeoSegment*>(keep(new GeoSegment));
    side->SetEnds(ends[0], ends[2]);
    side->SetLine(N(1), N(0), N(8));
    base->SetMarkGroup(2);
    side->SetMarkGroup(2);
    GeoEqualLengthAtPoint mark(base, side, ends[0]);

    DrawAll({&square, &hexagon, base, side, &mark});
    EXPECT_TRUE(test::MatchesGolden(Raster(), "regions_and_ticks", "geometry"));
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// Flat conics of the point-built classes draw as what is left of them.
class FlatConicScreen : public FigureScreen {
protected:
    test::PbmImage Drawn(GeoFigure& f) {
        ClearScreen();
        DrawAll({&f});
        return test::PbmFromRaster(Raster());
    }
    test::PbmImage SegmentImage(const BcdPoint& a, const BcdPoint& b) {
        ClearScreen();
        BeginWholeScreen();
        canvas->DrawSegment(BcdSegment(a, b));
        screen->EndDraw();
        return test::PbmFromRaster(Raster());
    }
    test::PbmImage Blank() {
        ClearScreen();
        return test::PbmFromRaster(Raster());
    }
    static void Shown(GeoFigure& f) { f.SetFlagsB(f.FlagsB() | kGeoBDefined | kGeoBVisible); }
};

TEST_F(FlatConicScreen, AxisEllipseOnItsCentreDrawsTheOtherAxis) {
    GeoEllipseByPoints flat;
    flat.SetFrame(GeoAffine::FromPoints(BcdPoint(N(1), N(2)), BcdPoint(N(1), N(2)), BcdPoint(N(4), N(6)),
                                        kGeoConicEllipse));
    flat.SetFigure(0, NewPoint(2, 4, "C"));
    flat.SetFigure(1, NewPoint(2, 4, "A"));
    flat.SetFigure(2, NewPoint(8, 12, "B"));
    Shown(flat);
    GeoTrimName(flat, MbString("e"));
    flat.SetFlagsB(flat.FlagsB() | kGeoBLabelShown);
    const test::PbmImage got = Drawn(flat);
    EXPECT_NE(got, Blank());
    EXPECT_EQ(got, SegmentImage(BcdPoint(N(4), N(6)), BcdPoint(N(-2), N(-2))));
}

TEST_F(FlatConicScreen, FocalConicsThroughTheFocalLine) {
    // An ellipse whose point lies between its foci: the segment joining them.
    GeoEllipseArc ellipse;
    ellipse.SetFigure(0, NewPoint(-6, 0, "F"));
    ellipse.SetFigure(1, NewPoint(8, 0, "G"));
    ellipse.SetFigure(2, NewPoint(2, 0, "P"));
    ellipse.SetMode(0);
    Shown(ellipse);
    const test::PbmImage segment = Drawn(ellipse);
    EXPECT_NE(segment, Blank());
    EXPECT_EQ(segment, SegmentImage(BcdPoint(N(-3), N(0)), BcdPoint(N(4), N(0))));

    // A hyperbola whose point lies on the focal line outside the foci: nothing.
    GeoEllipseArc hyperbola;
    hyperbola.SetFrame(GeoAffine::FromPoints(BcdPoint(), BcdPoint(N(1), N(0)), BcdPoint(N(0), N(1)),
                                             kGeoConicHyperbola));
    hyperbola.SetFigure(0, NewPoint(-6, 0, "F"));
    hyperbola.SetFigure(1, NewPoint(8, 0, "G"));
    hyperbola.SetFigure(2, NewPoint(14, 0, "P"));
    hyperbola.SetMode(1);
    Shown(hyperbola);
    EXPECT_EQ(Drawn(hyperbola), Blank());
    // Moved off the line, it draws its curve.
    hyperbola.SetFigure(2, NewPoint(14, 4, "P"));
    EXPECT_NE(Drawn(hyperbola), Blank());
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST_F(FigureScreen, CirclesOnPointsAndOpenConicsWithLabelsAndMarksMatchTheGolden) {
    // A circle about C through P, in the upper half.
    GeoCircleByPoints onPoints;
    onPoints.SetFigure(0, NewPoint(-10, 16, "C"));
    onPoints.SetFigure(1, NewPoint(-4, 16, "P"));
    onPoints.SetCircleValue(N(-5), N(8), N(3));
    Labelled(onPoints, "k");

    // The hyperbola x^2 / 4 - (y - 8)^2 = 1 about (5, 8).
    GeoEllipse hyperbola(GeoAffine::FromPoints(BcdPoint(N(5), N(8)), BcdPoint(N(7), N(8)),
                                               BcdPoint(N(5), N(9)), kGeoConicHyperbola));
    Labelled(hyperbola, "h");

    // The parabola with vertex (0, -12) opening upwards, focus (0, -11).
    GeoEllipse parabola(GeoAffine::Make(BcdPoint(N(0), N(-11)), GeoLineEq(N(0), N(1), N(13))));
    Labelled(parabola, "p");

    DrawAll({&onPoints, &hyperbola, &parabola});
    EXPECT_TRUE(test::MatchesGolden(Raster(), "conics", "geometry"));
}

}  // namespace
}  // namespace tl
