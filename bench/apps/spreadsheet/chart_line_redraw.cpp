// A line chart of 999 points in 8 series redrawn in full, as the chart
// window's graph view does after a change: extents and fit, lines,
// markers, axes and tick labels through the chart view, beside the same
// segments drawn straight onto the canvas from a table of their ends (the
// floor). vs_segments is the ratio; a full redraw is meant to fit one 55 ms
// tick in the release build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/spreadsheet/chart/chart_line_views.h"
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
    Table() {
        for (int p = 0; p < kPoints; ++p)
            for (int s = 0; s < kSeries; ++s)
                v_.push_back(BcdValue::BcdValFromInt(((p * 37 + s * 101) % 200) - 50));
    }
    RefObject* Clone() const override { return new Table(*this); }
    BcdValue Value(int p, int s) const override { return v_[std::size_t(p * kSeries + s)]; }
    int PointCount() const override { return kPoints; }
    int SeriesCount() const override { return kSeries; }

private:
    std::vector<BcdValue> v_;
};

template <typename F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Scene {
    Scene() : screen(nullptr, GuiRect(0, 0, 159, 239)), root(GuiRect(0, 0, 159, 239), 0, 0) {
        HandheldResetAll();
        GuiSetScreen(&screen);
        root.AddStatus(GuiStatus::kShown | GuiStatus::kHasViewports);
        window = new GuiContainer(GuiRect(0, 120, 159, 225), 0);
        root.Add(window, false);
        const BcdValue ten = BcdValue::BcdValFromInt(10);
        canvas = std::make_unique<PlotCanvas>(
            window, ViewBox(BcdValNegate(ten), BcdValNegate(ten), ten, ten), 0);
        view = std::make_unique<LineChartView>(ChartDataRef(new Table()), &figures);
        view->SetFlags(PlotFlag::kAxes | PlotFlag::kNumbers);
        for (int s = 0; s < kSeries; ++s)
            for (int p = 1; p < kPoints; ++p)
                segments.emplace_back(view->PointAt(p - 1, s), view->PointAt(p, s));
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
    std::unique_ptr<LineChartView> view;
    std::vector<BcdSegment> segments;
};

void BM_ChartLineRedraw999x8(benchmark::State& state) {
    Scene scene;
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
BENCHMARK(BM_ChartLineRedraw999x8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tl
