// The controller's pixel drawing on the sub-view's layers: the pixel
// primitive, lines of the ten styles against a textbook Bresenham, the
// joining of plot points at the border, inequality shading strokes, marks,
// boxes and the cursor cross.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "apps/graph/shared/controller/grf_item.h"
#include "graph_layer_fixture.h"
#include "gui/gui_raster.h"

namespace tl {
namespace {

class GraphPixelsTest : public GraphLayerFixture {
protected:
    void SetUp() override { Build(true); }

    // The points a textbook Bresenham visits after the start.
    static std::vector<std::pair<int, int>> Bresenham(int x0, int y0, int x1, int y1) {
        std::vector<std::pair<int, int>> out;
        const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        const bool steep = dy > dx;
        const int a = steep ? dy : dx, b = steep ? dx : dy;
        int d = 2 * b - a;
        int x = x0, y = y0;
        for (int i = 0; i < a; ++i) {
            if (d > 0) {
                if (steep)
                    x += sx;
                else
                    y += sy;
                d -= 2 * a;
            }
            d += 2 * b;
            if (steep)
                y += sy;
            else
                x += sx;
            out.push_back({x, y});
        }
        return out;
    }
};

TEST_F(GraphPixelsTest, PlotPixelKeepsToThePlotAreaAndTheChosenLayerAndShowsThePixel) {
    GraphController& c = *controller;
    c.PlotPixel(0, 5);
    c.PlotPixel(156, 5);
    c.PlotPixel(10, 177);
    EXPECT_TRUE(Graph().empty());
    c.PlotPixel(1, 0);
    EXPECT_EQ(window.view->GraphLayer()->data[0], 0x40);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 3, 30), 1);
    // The overlay, and the screen showing the OR of both layers.
    c.LayerSelect = 1;
    c.PlotPixel(1, 0);
    c.PenColour = 0;
    c.PlotPixel(1, 0);
    EXPECT_TRUE(Overlay().empty());
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 3, 30), 1);
    c.LayerSelect = 0;
    c.PlotPixel(1, 0);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 3, 30), 0);
    // Drawing to the layer only leaves the screen alone.
    c.PenColour = 1;
    c.DrawFlags = GrfDrawFlag::kLayerOnly;
    c.PlotPixel(40, 20);
    EXPECT_EQ(Graph(), (Pixels{{40, 20}}));
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 42, 50), 0);
}

TEST_F(GraphPixelsTest, HalfScreenWindowsShowLayerRowsFiftyHigher) {
    window.view = nullptr;
    Build(false);
    controller->PlotPixel(20, 60);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 22, 50), 1);
}

TEST_F(GraphPixelsTest, LinesOfTheSteadyStylesFollowTheBresenhamPath) {
    // What each style draws around a reached point.
    auto expand = [](int style, int x, int y, Pixels& out) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = x + dx, py = y + dy;
                bool on = false;
                switch (style) {
                    case 1:
                        on = dx <= 0 && dy <= 0;
                        break;
                    case 4:
                        on = (px + py) % 2 != 0;
                        break;
                    case 6:
                        on = dx == 0 && dy == 0 && py % 2 != 0;
                        break;
                    case 7:
                        on = dx == 0 && dy == 0 && px % 2 != 0;
                        break;
                    case 8:
                        on = true;
                        break;
                    default:
                        on = dx == 0 && dy == 0;
                        break;
                }
                if (on) out.insert({px, py});
            }
    };
    const int lines[][4] = {{10, 10, 60, 30}, {60, 30, 10, 10}, {20, 100, 25, 40},
                            {5, 5, 45, 45},   {100, 5, 40, 7},  {70, 170, 71, 120}};
    for (int style : {0, 1, 4, 6, 7, 8, 12}) {
        for (const auto& l : lines) {
            Clear();
            controller->StylePhase = 0;
            controller->DrawLine(l[0], l[1], l[2], l[3], style);
            Pixels want;
            for (const auto& [x, y] : Bresenham(l[0], l[1], l[2], l[3])) expand(style, x, y, want);
            EXPECT_EQ(Graph(), want) << "style " << style << " from " << l[0] << "," << l[1];
        }
    }
    // Style 9 and a line to its own start draw nothing.
    Clear();
    controller->DrawLine(10, 10, 50, 50, 9);
    controller->DrawLine(10, 10, 10, 10, 1);
    controller->DrawLineFrom(30, 30, 40, 40, 9);
    EXPECT_EQ(Graph(), (Pixels{{30, 30}}));
}

TEST_F(GraphPixelsTest, BrokenStylesCountTheirPhaseAcrossLinesAndHatchWhileShading) {
    GraphController& c = *controller;
    // Style 2 over 9 steps from phase 0: blocks at steps 1, 4 and 7.
    c.DrawLine(10, 10, 19, 10, 2);
    EXPECT_EQ(c.StylePhase, 9);
    Pixels want;
    for (int x : {11, 14, 17})
        for (int y : {9, 10})
            for (int dx : {-1, 0}) want.insert({x + dx, y});
    EXPECT_EQ(Graph(), want);
    // The phase carries over: the next line goes on with the rhythm.
    Clear();
    c.DrawLine(30, 20, 33, 20, 5);  // phases 9, 10, 11: steps 1 and 3
    EXPECT_EQ(Graph(), (Pixels{{31, 20}, {33, 20}}));
    EXPECT_EQ(c.StylePhase, 12);
    // Style 3: the eight neighbours on odd phases.
    Clear();
    c.StylePhase = 1;
    c.DrawLine(50, 50, 51, 50, 3);
    EXPECT_EQ(Graph().size(), 8u);
    EXPECT_EQ(Graph().count({51, 50}), 0u);
    // While shading, the broken styles only draw where column + row is a
    // multiple of 4.
    Clear();
    c.ShadeState = 1;
    c.StylePhase = 1;
    c.DrawLine(60, 60, 60, 70, 5);  // odd phases at rows 61, 63, ..., 69
    Pixels hatch;
    for (int y = 61; y <= 69; y += 2)
        if ((60 + y) % 4 == 0) hatch.insert({60, y});
    EXPECT_EQ(Graph(), hatch);
}

TEST_F(GraphPixelsTest, JoiningPlotPointsAtTheBorderOfThePlotArea) {
    GraphController& c = *controller;
    auto join = [&](GrfPlotPoint prev, GrfPlotPoint cur, bool ofY = false) {
        Clear();
        c.PointBuf[0] = cur;
        c.PointBuf[3] = prev;
        c.ShadeState = 2;
        if (ofY)
            c.ConnectToPreviousX(3, 0);
        else
            c.ConnectToPrevious(3, 0);
        EXPECT_EQ(c.ShadeState, 2);
        return Graph();
    };
    auto column = [](int x, int y0, int y1) {
        Pixels p;
        for (int y = y0; y <= y1; ++y) p.insert({x, y});
        return p;
    };
    auto row = [](int y, int x0, int x1) {
        Pixels p;
        for (int x = x0; x <= x1; ++x) p.insert({x, y});
        return p;
    };
    // Inside from above: a stroke from the top row down to the point.
    EXPECT_EQ(join({20, 0, GrfOutCode::kAbove, 0}, {21, 40, 0, 0}), column(21, 0, 40));
    EXPECT_EQ(join({20, 0, GrfOutCode::kBelow, 0}, {21, 140, 0, 0}), column(21, 140, 176));
    EXPECT_EQ(join({20, 0, GrfOutCode::kYNotNumber, 0}, {21, 40, 0, 0}), (Pixels{{21, 40}}));
    // Leaving the area: from the previous point up or down its column.
    EXPECT_EQ(join({20, 30, 0, 0}, {21, 0, GrfOutCode::kAbove, 0}), column(20, 0, 29));
    EXPECT_EQ(join({20, 170, 0, 0}, {21, 0, GrfOutCode::kBelow, 0}), column(20, 171, 176));
    // Both outside, or a point that is not a number: nothing.
    EXPECT_TRUE(join({20, 0, GrfOutCode::kAbove, 0}, {21, 0, GrfOutCode::kBelow, 0}).empty());
    EXPECT_TRUE(join({20, 30, 0, 0}, {21, 0, GrfOutCode::kYNotNumber, 0}).empty());
    // Inside to inside: the line without its start.
    EXPECT_EQ(join({20, 30, 0, 0}, {22, 30, 0, 0}), (Pixels{{21, 30}, {22, 30}}));
    // Functions of y: the same along rows.
    EXPECT_EQ(join({0, 50, GrfOutCode::kLeft, 0}, {30, 51, 0, 0}, true), row(51, 1, 30));
    EXPECT_EQ(join({0, 50, GrfOutCode::kRight, 0}, {130, 51, 0, 0}, true), row(51, 130, 155));
    EXPECT_EQ(join({30, 50, 0, 0}, {0, 51, GrfOutCode::kRight, 0}, true), row(50, 31, 155));
}

TEST_F(GraphPixelsTest, InequalityStrokesShadeAndIntersectionsClearInTheOverlay) {
    GraphController& c = *controller;
    GraphItem greater;
    greater.Flags = GrfGraphTypeToItemFlags(3127);
    GraphItem less;
    less.Flags = GrfGraphTypeToItemFlags(3129);
    auto column = [](int x, int y0, int y1) {
        Pixels p;
        for (int y = y0; y <= y1; ++y) p.insert({x, y});
        return p;
    };
    c.PenColour = 1;
    c.LayerSelect = 0;
    c.ShadeState = 1;
    c.ShadeColumn(10, 50, 0, greater);
    c.ShadeColumn(11, 0, GrfOutCode::kBelow, greater);
    c.ShadeColumn(12, 0, GrfOutCode::kAbove, greater);  // nothing above the curve to shade
    c.ShadeColumn(13, 120, 0, less);
    Pixels want = column(10, 0, 50);
    want.merge(column(11, 0, 176));
    want.merge(column(13, 120, 176));
    EXPECT_EQ(Overlay(), want);
    EXPECT_TRUE(Graph().empty());
    EXPECT_EQ(c.PenColour, 1);
    EXPECT_EQ(c.LayerSelect, 0);

    // The second inequality of an intersection, a ">" one whose curve lies
    // above the area, clears the whole column; inside, below its curve.
    c.ShadeState = 2;
    c.ShadeColumn(11, 0, GrfOutCode::kAbove, greater);
    c.ShadeColumn(10, 30, 0, greater);
    c.ShadeColumn(13, 150, 0, less);
    want = column(10, 0, 29);
    want.merge(column(13, 151, 176));
    EXPECT_EQ(Overlay(), want);

    // Along rows for functions of y.
    Clear();
    GraphItem right;
    right.Flags = GrfGraphTypeToItemFlags(3128);
    c.ShadeState = 1;
    c.ShadeRow(100, 40, 0, right);
    c.ShadeRow(0, 41, GrfOutCode::kLeft, right);
    Pixels rows;
    for (int x = 100; x <= 155; ++x) rows.insert({x, 40});
    for (int x = 1; x <= 155; ++x) rows.insert({x, 41});
    EXPECT_EQ(Overlay(), rows);
    c.ShadeState = 2;
    c.ShadeRow(0, 41, GrfOutCode::kXNotNumber, right);
    c.ShadeRow(120, 40, 0, right);
    rows.clear();
    for (int x = 121; x <= 155; ++x) rows.insert({x, 40});
    EXPECT_EQ(Overlay(), rows);
}

TEST_F(GraphPixelsTest, MarksBoxesAndTheCursorCross) {
    GraphController& c = *controller;
    c.DrawMark(20, 20, 2);
    EXPECT_EQ(Graph(), (Pixels{{18, 18},
                               {22, 18},
                               {19, 19},
                               {21, 19},
                               {20, 20},
                               {19, 21},
                               {21, 21},
                               {18, 22},
                               {22, 22}}));
    Clear();
    c.DrawMark(20, 20, 5);
    EXPECT_EQ(
        Graph(),
        (Pixels{{19, 19}, {20, 19}, {21, 19}, {19, 20}, {21, 20}, {19, 21}, {20, 21}, {21, 21}}));
    Clear();
    c.DrawMark(20, 20, 4);
    EXPECT_EQ(Graph(), (Pixels{{20, 20}}));
    Clear();
    c.DrawBox(30, 30, 27, 32, false);
    EXPECT_EQ(Graph(), (Pixels{{27, 30},
                               {28, 30},
                               {29, 30},
                               {30, 30},
                               {27, 31},
                               {30, 31},
                               {27, 32},
                               {28, 32},
                               {29, 32},
                               {30, 32}}));
    Clear();
    c.DrawBox(30, 30, 28, 31, true);
    EXPECT_EQ(Graph().size(), 6u);

    // The cross goes on the screen only, over the layers redrawn.
    Clear();
    c.PlotPixel(50, 50);  // under the cross's cleared centre
    c.DrawCursorCross(50, 50);
    EXPECT_TRUE(Graph() == (Pixels{{50, 50}}));
    auto at = [&](int x, int y) { return GuiRasterGetPixel(Raster(), 2 + x, 30 + y); };
    EXPECT_EQ(at(50, 50), 0);
    EXPECT_EQ(at(47, 49), 1);
    EXPECT_EQ(at(48, 49), 1);
    EXPECT_EQ(at(49, 49), 0);
    EXPECT_EQ(at(49, 47), 1);
    EXPECT_EQ(at(49, 53), 1);
    c.DrawCursorCross(90, 90);
    EXPECT_EQ(at(47, 49), 0);
    EXPECT_EQ(at(50, 50), 1);
}

TEST_F(GraphPixelsTest, PixelAndPointTestsReadBothLayers) {
    GraphController& c = Prepared(0);
    c.PlotPixel(1, 0);
    c.LayerSelect = 1;
    c.PlotPixel(78, 88);  // the origin, in the overlay
    c.LayerSelect = 0;
    struct Case {
        int column, row, want;
    } const cases[] = {
        {1, 1, 1},   {1, 2, 0},   {78, 89, 1},   {2, 1, 0},
        {1, 0, -2},  {0, 1, -2},  {156, 1, -2},  {1, 178, -2},
    };
    for (const Case& k : cases)
        EXPECT_EQ(GrfGraphPixelTest(&c, k.column, k.row), k.want) << k.column << "," << k.row;
    EXPECT_EQ(GrfGraphPixelTest(nullptr, 1, 1), -1);

    EXPECT_EQ(GrfGraphPointTest(&c, Real("0"), Real("0")), 1);
    EXPECT_EQ(GrfGraphPointTest(&c, Real("0.1"), Real("0")), 0);
    EXPECT_EQ(GrfGraphPointTest(&c, Real("7.8"), Real("0")), -2);
    EXPECT_EQ(GrfGraphPointTest(&c, Real("0"), Real("-9")), -2);
    EXPECT_EQ(GrfGraphPointTest(nullptr, Real("0"), Real("0")), -1);
}

}  // namespace
}  // namespace tl
