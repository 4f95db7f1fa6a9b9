// Axes, ticks, grid lines, grid dots and tick labels against exact pixel
// sets, on a 101 x 101 target (5 pixels a unit on [-10, 10]).
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "plot/views/plot_axes.h"
#include "plot/views/plot_canvas.h"
#include "plot_screen_fixture.h"

namespace tl {
namespace {

using test::D;
using test::Num;
using test::PixelList;

// Records the labels it is asked for, and draws them as the base does.
class LabelLogPlot : public test::HalfLinePlot {
public:
    void DrawYValueLabel(PlotCanvas& canvas, const BcdPoint& p) override {
        labels.push_back("y " + D(p.y) + " at " + D(p.x));
        PlotAxes::DrawYValueLabel(canvas, p);
    }
    void DrawXValueLabel(PlotCanvas& canvas, const BcdPoint& p) override {
        labels.push_back("x " + D(p.x) + " at " + D(p.y));
        PlotAxes::DrawXValueLabel(canvas, p);
    }
    std::vector<std::string> labels;
};

// A canvas that records its batch hook.
class HookLogCanvas : public PlotCanvas {
public:
    using PlotCanvas::PlotCanvas;
    void BatchHook(int phase) override { phases.push_back(phase); }
    std::vector<int> phases;
};

// Every pixel of the inclusive rectangles, row by row.
PixelList Blocks(const std::vector<GuiRect>& rects) {
    std::set<std::pair<int, int>> yx;
    for (const GuiRect& r : rects)
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) yx.emplace(y, x);
    PixelList out;
    for (const auto& [y, x] : yx) out.emplace_back(x, y);
    return out;
}

std::string Label(const char* axis, const char* value, const char* at) {
    return std::string(axis) + " " + D(value) + " at " + D(at);
}

class PlotAxesGridTest : public test::PlotScreenTest {
protected:
    PlotAxesGridTest() {
        target = MakeHost(GuiRect(0, 0, 100, 100));
        canvas = std::make_unique<HookLogCanvas>(target, Box("-10", "10", "-10", "10"), 0);
    }
    static ViewBox Box(const char* x0, const char* x1, const char* y0, const char* y1) {
        return ViewBox(Num(x0), Num(y0), Num(x1), Num(y1));
    }
    // Draws with the plot's flags on a clean screen.
    template <typename Draw>
    PixelList Drawn(Draw draw) {
        DrawOnScreen([&] { screen->HorizontalLineRaw(0, 159, 0, 0, 240, kGuiModeCopy); });
        DrawOnScreen(draw);
        return test::SetPixels(Raster());
    }

    test::PlotHostWindow* target = nullptr;
    std::unique_ptr<HookLogCanvas> canvas;
    LabelLogPlot plot;
};

TEST_F(PlotAxesGridTest, TheDefaultWindowHasTicksAtFiveEachWayAndNoneAtTheEdge) {
    // Three pixels left of the y axis (column 50) and below the x axis (row 50).
    const PixelList ticks =
        Blocks({{47, 25, 50, 25}, {47, 75, 50, 75}, {25, 50, 25, 53}, {75, 50, 75, 53}});
    EXPECT_EQ(Drawn([&] { plot.DrawAxisTicks(*canvas); }), ticks);
    EXPECT_TRUE(plot.labels.empty());

    // The axes themselves span the target.
    PixelList axes = Blocks({{0, 50, 100, 50},
                             {50, 0, 50, 100},
                             {47, 25, 50, 25},
                             {47, 75, 50, 75},
                             {25, 50, 25, 53},
                             {75, 50, 75, 53}});
    EXPECT_EQ(Drawn([&] { plot.DrawAxesLines(*canvas); }), axes);

    // With numbers: the outermost tick of each side is labelled.
    plot.SetFlags(PlotFlag::kAxes | PlotFlag::kNumbers);
    const PixelList withLabels = Drawn([&] { plot.DrawAxisTicks(*canvas); });
    EXPECT_EQ(plot.labels,
              (std::vector<std::string>{Label("y", "5", "-0.6"), Label("y", "-5", "-0.6"),
                                        Label("x", "5", "-0.6"), Label("x", "-5", "-0.6")}));
    // Each label's text lies in its rectangle; nothing else is drawn.
    std::vector<GuiRect> rects = {
        canvas->TextRect(BcdPoint(Num("-0.6"), Num("5")), MbString::FromBcd(Num("5").Real()), 3, 1),
        canvas->TextRect(BcdPoint(Num("5"), Num("-0.6")), MbString::FromBcd(Num("5").Real()), 2,
                         1)};
    int inLabels = 0;
    for (const auto& [x, y] : withLabels) {
        if (std::find(ticks.begin(), ticks.end(), std::make_pair(x, y)) != ticks.end()) continue;
        ++inLabels;
        EXPECT_TRUE(x < 47 || y > 53) << x << "," << y;
    }
    EXPECT_GT(inLabels, 0);
    for (const GuiRect& r : rects) {
        int in = 0;
        for (const auto& [x, y] : withLabels) in += r.ContainsXY(x, y) ? 1 : 0;
        EXPECT_GT(in, 0);
    }
}

TEST_F(PlotAxesGridTest, AWindowWithoutTheOriginTicksFromTheFirstMultipleOfTheSpacing) {
    plot.SetFlags(PlotFlag::kAxes | PlotFlag::kNumbers);
    canvas->SetViewBox(Box("-10", "10", "2", "12"), 0);  // 10 pixels a unit in y
    // y ticks at 5 and 10 (rows 70 and 20); the x axis lies below the window.
    const PixelList set = Drawn([&] { plot.DrawAxisTicks(*canvas); });
    const PixelList ticks = Blocks({{47, 20, 50, 20}, {47, 70, 50, 70}});
    for (const auto& p : ticks) EXPECT_NE(std::find(set.begin(), set.end(), p), set.end());
    EXPECT_EQ(plot.labels,
              (std::vector<std::string>{Label("y", "5", "-0.6"), Label("y", "10", "-0.6"),
                                        Label("x", "5", "-0.3"), Label("x", "-5", "-0.3")}));

    // [0, 10]: the first multiple is 0, so no first label; ticks at 0 and 5.
    plot.labels.clear();
    plot.SetFlags(PlotFlag::kAxes);
    canvas->SetViewBox(Box("-10", "10", "0", "10"), 0);
    // The x axis's ticks reach up to its edge at y = 0, the bottom row.
    EXPECT_EQ(
        Drawn([&] { plot.DrawAxisTicks(*canvas); }),
        Blocks({{47, 100, 50, 100}, {47, 50, 50, 50}, {25, 100, 25, 100}, {75, 100, 75, 100}}));
    plot.SetFlags(PlotFlag::kAxes | PlotFlag::kNumbers);
    Drawn([&] { plot.DrawAxisTicks(*canvas); });
    ASSERT_FALSE(plot.labels.empty());
    EXPECT_EQ(plot.labels.front(), Label("y", "5", "-0.6"));
    EXPECT_EQ(std::count_if(plot.labels.begin(), plot.labels.end(),
                            [](const std::string& l) { return l[0] == 'y'; }),
              1);
}

TEST_F(PlotAxesGridTest, GridLinesGoThroughEveryTickButNotThroughZeroOrTheEdges) {
    EXPECT_EQ(Drawn([&] { plot.DrawGridLines(*canvas); }),
              Blocks({{0, 25, 100, 25}, {0, 75, 100, 75}, {25, 0, 25, 100}, {75, 0, 75, 100}}));
    EXPECT_TRUE(plot.labels.empty());
    plot.SetFlags(PlotFlag::kNumbers);
    Drawn([&] { plot.DrawGridLines(*canvas); });
    EXPECT_EQ(plot.labels,
              (std::vector<std::string>{Label("y", "5", "-10"), Label("y", "-5", "-10"),
                                        Label("x", "5", "-10"), Label("x", "-5", "-10")}));

    // A window away from zero starts at the multiple below its edge.
    plot.labels.clear();
    canvas->SetViewBox(Box("12", "32", "-10", "10"), 0);
    Drawn([&] { plot.DrawGridLines(*canvas); });
    EXPECT_EQ(plot.labels,
              (std::vector<std::string>{Label("y", "5", "12"), Label("y", "-5", "12"),
                                        Label("x", "10", "-10"), Label("x", "15", "-10"),
                                        Label("x", "20", "-10"), Label("x", "25", "-10"),
                                        Label("x", "30", "-10")}));
}

TEST_F(PlotAxesGridTest, GridDotsAppearOnlyOnNarrowWindowsAndGrowBelowEightUnits) {
    struct Case {
        const char* half;  // the window is [-half, half] in x, [-4.5, 4.5] in y
        int pixels;
    };
    const Case cases[] = {
        {"12.45", 25 * 9},    // width 24.9: single pixels
        {"12.5", 0},          // width 25: nothing
        {"3.95", 7 * 9 * 5},  // width 7.9: discs of five pixels
    };
    for (const Case& k : cases) {
        canvas->SetViewBox(Box((std::string("-") + k.half).c_str(), k.half, "-4.5", "4.5"), 0);
        EXPECT_EQ(static_cast<int>(Drawn([&] { plot.DrawGridDots(*canvas); }).size()), k.pixels)
            << k.half;
    }
    // A disc of size 1 around the origin's pixel.
    EXPECT_EQ(Drawn([&] { canvas->DrawPoint(BcdPoint(), 1); }),
              Blocks({{50, 49, 50, 51}, {49, 50, 51, 50}}));
}

TEST_F(PlotAxesGridTest, DrawAxesFollowsTheFlagsBetweenTheBatchHooks) {
    plot.SetFlags(0);
    EXPECT_TRUE(Drawn([&] { plot.DrawAxes(*canvas); }).empty());
    EXPECT_EQ(canvas->phases, (std::vector<int>{0, 1}));

    plot.SetFlags(PlotFlag::kAxes);
    const PixelList axes = Drawn([&] { plot.DrawAxesLines(*canvas); });
    EXPECT_EQ(Drawn([&] { plot.DrawAxes(*canvas); }), axes);

    plot.SetFlags(PlotFlag::kAxes | PlotFlag::kGridLines | PlotFlag::kGridDots);
    canvas->SetViewBox(Box("-6", "6", "-6", "6"), 0);
    const PixelList all = Drawn([&] { plot.DrawAxes(*canvas); });
    PixelList parts = Drawn([&] {
        plot.DrawGridLines(*canvas);
        plot.DrawAxesLines(*canvas);
        plot.DrawGridDots(*canvas);
    });
    EXPECT_EQ(all, parts);
    EXPECT_GT(all.size(), Drawn([&] { plot.DrawAxesLines(*canvas); }).size());
}

TEST_F(PlotAxesGridTest, LabelsAreTheDisplayTextLeftOfOrBelowTheirPoint) {
    const BcdPoint p(Num("-2"), Num("4"));
    EXPECT_EQ(Drawn([&] { plot.PlotAxes::DrawYValueLabel(*canvas, p); }),
              Drawn([&] { canvas->DrawText(p, MbString::FromBcd(p.y.Real()), 3, 1); }));
    EXPECT_EQ(Drawn([&] { plot.PlotAxes::DrawXValueLabel(*canvas, p); }),
              Drawn([&] { canvas->DrawText(p, MbString::FromBcd(p.x.Real()), 2, 1); }));
    EXPECT_FALSE(Drawn([&] { plot.PlotAxes::DrawXValueLabel(*canvas, p); }).empty());
}

TEST_F(PlotAxesGridTest, SpacingsFarBelowAPixelStopAfterABoundedRun) {
    // Spacings of 5e-5 left over from a tiny window under a canvas showing
    // +-1e5: billions of ticks, lines and dot rows without a bound.
    plot.SetXRange(RealRange(Num("-1e-4"), Num("1e-4")));
    plot.SetYRange(RealRange(Num("-1e-4"), Num("1e-4")));
    plot.SetFlags(PlotFlag::kAxes | PlotFlag::kGridLines | PlotFlag::kNumbers);
    canvas->SetViewBox(Box("-1e5", "1e5", "-1e5", "1e5"), 0);
    const PixelList set = Drawn([&] { plot.DrawAxes(*canvas); });
    EXPECT_FALSE(set.empty());
    EXPECT_LE(plot.labels.size(), 4u + 4u * 1024u);

    plot.SetFlags(PlotFlag::kGridDots);
    canvas->SetViewBox(Box("-1", "1", "-1e6", "1e6"), 0);
    EXPECT_FALSE(Drawn([&] { plot.DrawAxes(*canvas); }).empty());
}

}  // namespace
}  // namespace tl
