// A line chart of 999 points in 8 series redrawn in full, as the chart
// window's graph view does after a change: extents and fit, lines,
// markers, axes and tick labels through the chart view, beside the same
// segments drawn straight onto the canvas from a table of their ends (the
// floor). vs_segments is the ratio; a full redraw is meant to fit one 55 ms
// tick in the release build. The pie, box plot and histogram of one series
// of 999 values are rows of the same table, each beside 998 segments of
// that series drawn straight.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/spreadsheet/chart/chart_adapters.h"
#include "apps/spreadsheet/chart/chart_line_views.h"
#include "apps/spreadsheet/chart/chart_shape_views.h"
#include "gui/gui_container.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"
#include "plot/views/plot_canvas.h"

namespace tl {
namespace {

constexpr int kPoints = 999;
constexpr int kSeries = 8;

class Table : public ChartData {
public:
    explicit Table(int series = kSeries) : series_(series) {
        for (int p = 0; p < kPoints; ++p)
            for (int s = 0; s < series_; ++s)
                v_.push_back(BcdValue::BcdValFromInt(((p * 37 + s * 101) % 200) - 50));
    }
    RefObject* Clone() const override { return new Table(*this); }
    BcdValue Value(int p, int s) const override { return v_[std::size_t(p * series_ + s)]; }
    int PointCount() const override { return kPoints; }
    int SeriesCount() const override { return series_; }

private:
    int series_;
    std::vector<BcdValue> v_;
};

// The chart kinds of one series: 11 pie, 13 box plot, 14 histogram.
ChartView* ShapeView(int kind, FigureList& figures) {
    const ChartDataRef one(new Table(1));
    switch (kind) {
        case 11:
            return new PieChartView(ChartDataRef(new PieData(one)), &figures);
        case 13:
            return new BoxPlotChartView(ChartDataRef(new BoxPlotData(one)), &figures);
        default:
            return new HistogramChartView(ChartDataRef(new HistogramData(one)), &figures);
    }
}

template <typename F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Scene {
    // A line chart of all series, or a chart kind of the first series.
    explicit Scene(int kind = 1) : screen(nullptr, GuiRect(0, 0, 159, 239)), root(GuiRect(0, 0, 159, 239), 0, 0) {
        HandheldResetAll();
        GuiSetScreen(&screen);
        root.AddStatus(GuiStatus::kShown | GuiStatus::kHasViewports);
        window = new GuiContainer(GuiRect(0, 120, 159, 225), 0);
        root.Add(window, false);
        const BcdValue ten = BcdValue::BcdValFromInt(10);
        canvas = std::make_unique<PlotCanvas>(
            window, ViewBox(BcdValNegate(ten), BcdValNegate(ten), ten, ten), 0);
        LineChartView line(ChartDataRef(new Table()), &figures);
        const int series = kind == 1 ? kSeries : 1;
        for (int s = 0; s < series; ++s)
            for (int p = 1; p < kPoints; ++p)
                segments.emplace_back(line.PointAt(p - 1, s), line.PointAt(p, s));
        if (kind == 1)
            view.reset(new LineChartView(ChartDataRef(new Table()), &figures));
        else
            view.reset(ShapeView(kind, figures));
        view->SetFlags(PlotFlag::kAxes | PlotFlag::kNumbers);
    }
    ~Scene() {
        view.reset();
        canvas.reset();
        HandheldResetAll();
    }

    void Redraw() {
        view->SetRangesFromView();
        screen.BeginDraw(window);
        view->Redraw(*canvas);
        view->DrawAxes(*canvas);
        screen.EndDraw();
    }
    void Segments() {
        screen.BeginDraw(window);
        screen.Invalidate(window->Client());
        for (const BcdSegment& s : segments) canvas->DrawSegment(s);
        screen.EndDraw();
    }

    GuiScreen screen;
    GuiObject root;
    GuiContainer* window = nullptr;
    std::unique_ptr<PlotCanvas> canvas;
    FigureList figures;
    std::unique_ptr<ChartView> view;
    std::vector<BcdSegment> segments;
};

void BM_ChartRedraw999(benchmark::State& state) {
    // The range argument is the chart kind: 1 the line chart of 8 series.
    Scene scene(static_cast<int>(state.range(0)));
    double chart = 0;
    double floor = 0;
    for (auto _ : state) {
        const double s = Seconds([&] { scene.Redraw(); });
        state.SetIterationTime(s);
        chart += s;
        floor += Seconds([&] { scene.Segments(); });
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["chart_ms"] = chart * 1000.0 / n;
    state.counters["segments_ms"] = floor * 1000.0 / n;
    state.counters["vs_segments"] = floor > 0 ? chart / floor : 0;
}
BENCHMARK(BM_ChartRedraw999)
    ->ArgName("kind")
    ->Arg(1)
    ->Arg(11)
    ->Arg(13)
    ->Arg(14)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace tl
