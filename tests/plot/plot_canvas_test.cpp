// The plot canvas: world to pixel and back on exact and square boxes, the
// 16-bit saturation, resizing, the anchors of texts, and what each drawing
// operation puts on the screen.
#include <string>
#include <vector>

#include "gui/gui_container.h"
#include "gui/gui_raster.h"
#include "plot/plot_constants.h"
#include "plot/views/plot_canvas.h"
#include "plot_screen_fixture.h"

namespace tl {
namespace {

using test::D;
using test::Num;
using test::PixelList;
using test::Pt;

ViewBox Box(const char* x0, const char* x1, const char* y0, const char* y1) {
    return ViewBox(Num(x0), Num(y0), Num(x1), Num(y1));
}

std::string Sides(const ViewBox& b) {
    return D(b.xmin) + " " + D(b.xmax) + " " + D(b.ymin) + " " + D(b.ymax);
}

std::string Px(GuiPoint p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

class PlotCanvasTest : public test::PlotScreenTest {
protected:
    // A canvas over a target whose client rectangle is the frame given.
    PlotCanvas& CanvasOn(const GuiRect& frame, const ViewBox& box, int square) {
        target = MakeHost(frame);
        canvas = std::make_unique<PlotCanvas>(target, box, square);
        return *canvas;
    }
    PlotCanvas& Standard() {
        return CanvasOn(GuiRect(0, 0, 100, 100), Box("-10", "10", "-10", "10"), 0);
    }

    test::PlotHostWindow* target = nullptr;
    std::unique_ptr<PlotCanvas> canvas;
};

TEST_F(PlotCanvasTest, AnExactBoxMapsItsCornersToTheTargetsCornersWithTheBias) {
    PlotCanvas& c = Standard();
    EXPECT_EQ(D(c.XScale()), D("5"));
    EXPECT_EQ(D(c.YScale()), D("5"));
    EXPECT_EQ(Sides(c.GetViewBox()), Sides(Box("-10", "10", "-10", "10")));
    EXPECT_EQ(D(c.GetYUnitsPerPixel()), D("0.2"));

    struct Case {
        const char* x;
        const char* y;
        const char* pixel;
    };
    const Case cases[] = {
        {"-10", "10", "(0,0)"},
        {"10", "-10", "(100,100)"},
        {"0", "0", "(50,50)"},
        {"0.1", "0", "(50,50)"},  // 50.5 + 0.409... truncates to 50
        {"0.2", "0", "(51,50)"},
        {"0.12", "0", "(51,50)"},  // 50.6 reaches 51 by the bias
        {"0.02", "-0.1", "(50,50)"},
        {"-0.1", "0.1", "(49,49)"},
        {"1e6", "-1e6", "(32767,32767)"},
        {"-1e6", "1e6", "(-32768,-32768)"},
        {"+inf", "Undefined", "(32767,32767)"},
        {"-inf", "0", "(-32768,50)"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Px(c.WorldToPixel(Pt(k.x, k.y))), k.pixel) << k.x << ", " << k.y;
    // Without the bias: 50.5 truncates to 50 on both axes.
    EXPECT_EQ(Px(c.WorldToPixelUnbiased(Pt("0.1", "-0.1"))), "(50,50)");

    EXPECT_EQ(D(c.PixelToWorld(GuiPoint{50, 50})), D(Pt("0", "0")));
    EXPECT_EQ(D(c.PixelToWorld(GuiPoint{0, 100})), D(Pt("-10", "-10")));
    EXPECT_EQ(D(c.PixelRealsToWorld(Pt("52.5", "45"))), D(Pt("0.5", "1")));
    EXPECT_EQ(Sides(c.PixelRectToBox(GuiRect(25, 25, 75, 75))), Sides(Box("-5", "5", "-5", "5")));
    EXPECT_EQ(c.BoxToPixelRect(Box("-5", "5", "-5", "5")), GuiRect(25, 25, 75, 75));
    EXPECT_EQ(Sides(c.PixelBoxToWorld(Box("25", "75", "75", "25"))),
              Sides(Box("-5", "5", "-5", "5")));
    const GuiSegment s = c.SegmentToPixels(BcdSegment(Pt("-10", "0"), Pt("0", "-10")));
    EXPECT_EQ(s, (GuiSegment{0, 50, 50, 100}));
    EXPECT_EQ(D(c.PixelsToSegment(s).end), D(Pt("0", "-10")));
}

TEST_F(PlotCanvasTest, ASquareBoxTakesItsScaleFromTheWidthAndIsOnlyMovedWhenTheSizeStays) {
    PlotCanvas& c = CanvasOn(GuiRect(0, 0, 200, 100), Box("-10", "10", "-10", "10"), 1);
    EXPECT_EQ(D(c.XScale()), D("10"));
    EXPECT_EQ(D(c.YScale()), D("10"));
    EXPECT_EQ(Sides(c.GetViewBox()), Sides(Box("-10", "10", "-5", "5")));

    // The same size again, moved: the scales stay and the corner follows.
    c.SetViewBoxSquare(Box("-9", "11", "-4", "6"));
    EXPECT_EQ(Sides(c.GetViewBox()), Sides(Box("-9", "11", "-4", "6")));
    EXPECT_EQ(Px(c.WorldToPixel(Pt("-9", "6"))), "(0,0)");

    // Exact on the same target: each axis by itself.
    c.SetViewBox(Box("-10", "10", "-10", "10"), 0);
    EXPECT_EQ(D(c.XScale()), D("10"));
    EXPECT_EQ(D(c.YScale()), D("5"));
    // Refit applies the canvas's own box again, here in square mode.
    c.Refit(1);
    EXPECT_EQ(Sides(c.GetViewBox()), Sides(Box("-10", "10", "-5", "5")));
}

TEST_F(PlotCanvasTest, ResizeKeepCentreKeepsTheShownCentreAndTheScales) {
    PlotCanvas& c = Standard();
    target->Resize(GuiRect(0, 0, 60, 100));
    c.ResizeKeepCentre(target->Client());
    EXPECT_EQ(Sides(c.GetViewBox()), Sides(Box("-6", "6", "-10", "10")));
    EXPECT_EQ(D(c.XScale()), D("5"));
    EXPECT_EQ(D(c.YScale()), D("5"));
}

TEST_F(PlotCanvasTest, AnchorsPlaceTextsAroundTheirPixel) {
    PlotCanvas& c = Standard();
    const MbString text("12");
    int w = 0, h = 0;
    GuiMeasureText(text, &w, &h, nullptr);
    ASSERT_GT(w, 0);
    const int x = 50, y = 50, d = 2;  // the pixel of (0, 0)
    struct Case {
        int anchor;
        GuiRect rect;
    };
    auto R = [](int l, int t, int r, int b) {
        return GuiRect(int16_t(l), int16_t(t), int16_t(r), int16_t(b));
    };
    const Case cases[] = {
        {0, R(x - w / 2, y - d - h, x - w / 2 + w, y - d)},
        {1, R(x + d, y - h / 2, x + d + w, y - h / 2 + h)},
        {2, R(x - w / 2, y + d, x - w / 2 + w, y + d + h)},
        {3, R(x - d - w, y - h / 2, x - d, y - h / 2 + h)},
        {4, R(x - d - w, y - d - h, x - d, y - d)},
        {5, R(x + d, y - d - h, x + d + w, y - d)},
        {6, R(x - d - w, y + d, x - d, y + d + h)},
        {7, R(x + d, y + d, x + d + w, y + d + h)},
        {9, R(0, 0, 0, 0)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.TextRect(Pt("0", "0"), text, k.anchor, d), k.rect) << "anchor " << k.anchor;

    // Inward: toward the middle; outward: away from it.
    EXPECT_EQ(c.InwardAnchor(Pt("-8", "-8")), PlotAnchor::kUpRight);
    EXPECT_EQ(c.InwardAnchor(Pt("8", "8")), PlotAnchor::kDownLeft);
    EXPECT_EQ(c.InwardAnchor(Pt("0", "-8")), PlotAnchor::kAbove);
    EXPECT_EQ(c.TextRect(Pt("0", "8"), text, 8, d), c.TextRect(Pt("0", "8"), text, 2, d));
    EXPECT_EQ(c.OutwardAnchor(Pt("-8", "-8")), PlotAnchor::kDownLeft);
    EXPECT_EQ(c.OutwardAnchor(Pt("8", "8")), PlotAnchor::kUpRight);
    EXPECT_EQ(c.OutwardAnchor(Pt("0", "0")), PlotAnchor::kUpRight);
}

TEST_F(PlotCanvasTest, AnchorFromAngleCountsEighthsOfATurn) {
    const BcdValue pi = PlotVal(kPlotPi);
    const BcdValue hundredth = Num("0.01");
    struct Case {
        BcdValue theta;
        int anchor;
    };
    const Case cases[] = {
        {Num("0"), 1},
        {pi / 4 + hundredth, 5},
        {pi / 2 + hundredth, 0},
        {pi * 3 / 4 + hundredth, 4},
        {pi, 3},
        {pi * 5 / 4 + hundredth, 6},
        {pi * 3 / 2 + hundredth, 2},
        {pi * 7 / 4 + hundredth, 7},
        {pi * 2 + hundredth, 1},  // past a whole turn: reduced modulo 8
    };
    for (const Case& k : cases)
        EXPECT_EQ(PlotCanvas::AnchorFromAngle(k.theta), k.anchor) << D(k.theta);
}

TEST_F(PlotCanvasTest, APointOfSizeZeroIsOnePixelAlsoOnTheEdgeAndNothingOutside) {
    PlotCanvas& c = Standard();
    DrawOnScreen([&] { c.DrawPoint(Pt("0", "0"), 0); });
    EXPECT_EQ(test::SetPixels(Raster()), (PixelList{{50, 50}}));
    DrawOnScreen([&] {
        c.DrawPoint(Pt("10", "-10"), 0);
        c.DrawPoint(Pt("10.5", "0"), 0);
        c.DrawPoint(Pt("0", "Undefined"), 3);
        c.DrawRing(Pt("0", "11"), 3);
    });
    EXPECT_EQ(test::SetPixels(Raster()), (PixelList{{50, 50}, {100, 100}}));
}

TEST_F(PlotCanvasTest, BiggerPointsAreDiscsAndRingsAreOnePixelWide) {
    PlotCanvas& c = Standard();
    DrawOnScreen([&] { c.DrawPoint(Pt("0", "0"), 2); });
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 50, 50), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 52, 50), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 53, 50), 0);
    DrawOnScreen([&] { c.DrawRing(Pt("-6", "0"), 3); });
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 20, 50), 0);  // the centre stays paper
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 23, 50), 1);
}

TEST_F(PlotCanvasTest, SegmentsAreClippedToTheBoxRaysStopAtItsEdgeAndLinesCrossIt) {
    PlotCanvas& c = Standard();
    DrawOnScreen([&] {
        c.DrawSegment(BcdSegment(Pt("-30", "2"), Pt("30", "2")));    // row 40, clipped
        c.DrawSegment(BcdSegment(Pt("-30", "20"), Pt("30", "20")));  // above the box
    });
    EXPECT_EQ(test::RowRuns(Raster(), 40), (std::vector<std::pair<int, int>>{{0, 100}}));
    EXPECT_EQ(test::CountSet(Raster()), 101);

    // The ray of y = -4 (0x + 1y + 4 = 0) from x = 2 runs toward (b, -a) = (1, 0).
    DrawOnScreen([&] { c.DrawRay(Pt("2", "-4"), Num("0"), Num("1"), Num("4")); });
    EXPECT_EQ(test::RowRuns(Raster(), 70), (std::vector<std::pair<int, int>>{{60, 100}}));
    // Pointing away from the box: nothing.
    DrawOnScreen([&] { c.DrawRay(Pt("12", "-2"), Num("0"), Num("1"), Num("2")); });
    EXPECT_TRUE(test::RowRuns(Raster(), 60).empty());
    // A steep ray, x = 3 (1x + 0y - 3 = 0), runs down to ymin from y = 0.
    DrawOnScreen([&] { c.DrawRay(Pt("3", "0"), Num("1"), Num("0"), Num("-3")); });
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 65, 100), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 65, 49), 0);

    // The infinite line x - y = 0 crosses the box corner to corner.
    DrawOnScreen([&] { c.DrawInfiniteLine(Num("1"), Num("-1"), Num("0")); });
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 0, 100), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 100, 0), 1);
}

TEST_F(PlotCanvasTest, DrawSegmentNowDrawsInAPassOfItsOwnAndGivesBackTheClippedEnds) {
    PlotCanvas& c = Standard();
    BcdSegment s(Pt("-20", "0"), Pt("0", "0"));
    EXPECT_EQ(c.DrawSegmentNow(s), 1);
    EXPECT_EQ(D(s.start), D(Pt("-10", "0")));
    EXPECT_EQ(test::RowRuns(Raster(), 50), (std::vector<std::pair<int, int>>{{0, 50}}));
    BcdSegment dot(Pt("1", "1"), Pt("1.05", "1"));  // both ends on one pixel
    EXPECT_EQ(c.DrawSegmentNow(dot), 0);
    BcdSegment away(Pt("20", "20"), Pt("30", "20"));
    EXPECT_EQ(c.DrawSegmentNow(away), 0);
    EXPECT_EQ(test::CountSet(Raster()), 52);
}

TEST_F(PlotCanvasTest, MarksAreSquareOutlinesDrawnAtOnceOrInTheirOwnPass) {
    PlotCanvas& c = Standard();
    c.DrawMarkAt(Pt("0", "0"), 0, 2);  // outside any pass: a pass of its own
    DrawOnScreen([&] {
        c.DrawMarkAt(Pt("-6", "6"), 1, 1);
        c.DrawMarkAt(Pt("11", "0"), 1, 1);  // outside the box
    });
    EXPECT_EQ(test::CountSet(Raster()), 16 + 8);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 48, 48), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 50, 50), 0);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 19, 19), 1);
}

TEST_F(PlotCanvasTest, CirclesTakeTheirRadiusFromXAndAFilledOneCarriesACross) {
    PlotCanvas& c = Standard();
    DrawOnScreen([&] { c.DrawCircle(Pt("0", "0"), Num("0.9"), 0); });  // ceiling of 4.5: 5
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 55, 50), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 56, 50), 0);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 50, 50), 0);

    DrawOnScreen([&] { c.DrawCircle(Pt("-6", "0"), Num("1"), 1); });
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 20, 50), 1);  // the centre, crossed twice
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 22, 50), 0);  // an arm of the cross
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 23, 50), 1);  // the disc beyond it

    // An arc from 0 to pi goes to the screen as 0 to 179 degrees, drawn on one
    // side of the centre's row only.
    DrawOnScreen([&] { c.DrawArc(Pt("6", "-6"), Num("1"), Num("0"), PlotVal(kPlotPi)); });
    int above = 0, below = 0;
    for (const auto& [px, py] : test::SetPixels(Raster())) {
        if (px < 75 || py < 70) continue;
        if (py < 80) ++above;
        if (py > 80) ++below;
    }
    EXPECT_GT(above + below, 0);
    EXPECT_TRUE(above == 0 || below == 0);
}

TEST_F(PlotCanvasTest, PolygonsFillFromFourPointsAndShowTheirEdgesBelow) {
    PlotCanvas& c = Standard();
    const BcdPoint square[] = {Pt("-2", "-2"), Pt("2", "-2"), Pt("2", "2"), Pt("-2", "2")};
    DrawOnScreen([&] { c.FillPolygon(square); });
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 50, 50), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 45, 55), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 38, 50), 0);

    const BcdPoint two[] = {Pt("-8", "8"), Pt("-2", "8")};  // closed to three: a line
    DrawOnScreen([&] { c.FillPolygon(two); });
    EXPECT_EQ(test::RowRuns(Raster(), 10), (std::vector<std::pair<int, int>>{{10, 40}}));
}

TEST_F(PlotCanvasTest, TextsAreDrawnOnlyWhenTheirRectangleMeetsTheTarget) {
    PlotCanvas& c = Standard();
    const MbString text("5");
    bool inside = false, far = true, unknown = true;
    DrawOnScreen([&] {
        inside = c.DrawText(Pt("0", "0"), text, PlotAnchor::kBelow, 1);
        far = c.DrawText(Pt("0", "40"), text, PlotAnchor::kAbove, 1);
        unknown = c.DrawText(Pt("0", "5"), text, 9, 1);
    });
    EXPECT_TRUE(inside);
    EXPECT_FALSE(far);
    EXPECT_FALSE(unknown);
    // Everything drawn lies in the text's rectangle below (0, 0).
    const GuiRect r = c.TextRect(Pt("0", "0"), text, PlotAnchor::kBelow, 1);
    const PixelList set = test::SetPixels(Raster());
    ASSERT_FALSE(set.empty());
    for (const auto& [x, y] : set) EXPECT_TRUE(r.ContainsXY(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace tl
