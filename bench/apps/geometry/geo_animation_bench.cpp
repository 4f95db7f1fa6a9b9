// One step of a Geometry animation on a 200-figure sheet (100 named points,
// 60 segments and 40 circles through them) to which a point driven round a
// circle, a segment from it and a trace of it are added: the parameter moved
// (Tick, with the trace's point appended), the sheet rebuilt and every
// construction run, and the figure plot redrawn into the 160 x 240 frame
// buffer. The floor is the same rebuild of the same sheet with no animation
// step and no redraw; vs_recompute is the ratio measured in the same run. A
// step comes every 9 ticks of 55 ms and must fit in one tick: ms_per_step and
// within_tick say whether it does. The second benchmark is the table
// command's run: the selected segment's length measured at each of 100 steps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "../../host/paired_timing.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_figure_plot.h"
#include "apps/geometry/figures/geo_measurement.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_selection_measurer.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_value_table.h"
#include "apps/geometry/geo_value_table_window.h"
#include "gui/gui_container.h"
#include "gui/gui_object.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "numbers/bcd_backend.h"
#include "plot/views/plot_canvas.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

struct AnimatedSheet {
    AnimatedSheet() : screen(nullptr, GuiRect(0, 0, 159, 239)), root(GuiRect(0, 0, 159, 239), 0, 0) {
        GuiSetScreen(&screen);
        root.AddStatus(GuiStatus::kShown | GuiStatus::kHasViewports);
        view = new GuiContainer(GuiRect(0, 31, 159, 226), 0);
        root.Add(view, false);
        doc.BeginOperation();
        GeoFigure* grid[10][10] = {};
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j) grid[i][j] = doc.NewLabelledPoint(N(2 * i - 9), N(2 * j - 9), 1, true);
        int segments = 0, circles = 0;
        for (int j = 0; j < 10 && segments < 60; ++j)
            for (int i = 0; i + 1 < 10 && segments < 60; ++i, ++segments)
                doc.Store().Add(doc.NewSegment(grid[i][j], grid[i + 1][j]));
        for (int j = 0; j < 10 && circles < 40; j += 2)
            for (int i = 0; i + 1 < 10 && circles < 40; i += 1, ++circles)
                doc.Store().Add(doc.NewCircle(grid[i][j], grid[i][j + 1]));
        // The driven point goes round the circle about the middle point.
        GeoFigure* track = doc.NewCircle(grid[4][4], grid[5][4]);
        doc.Store().Add(track);
        driven = doc.NewLabelledPoint(N(1), N(-1), 1, true);
        auto* relation = static_cast<GeoDependent53*>(doc.NewCurveParameter(driven, track));
        if (doc.Store().Add(relation) != nullptr) {
            delete relation;
            failed = true;
            return;
        }
        doc.Animation().AddAnimated(relation);
        segment = doc.NewSegment(driven, grid[0][0]);
        doc.Store().Add(segment);
        doc.Animation().AddTrace(driven, &doc.Store());
        doc.Animation().SetSteps(GeoAnimation::kMaxSteps);
        doc.Animation().SetPlayMode(1);
        doc.Store().MarkChanged();
        if (doc.Store().Rebuild() != 0) failed = true;
        doc.Animation().Start(doc.Store());
        doc.Store().MarkChanged();
        if (doc.Store().Rebuild() != 0) failed = true;
        plot = std::make_unique<GeoFigurePlot>(&doc.Store().List1());
        plot->SetFlags(PlotFlag::kAxes);
        canvas = std::make_unique<PlotCanvas>(view, ViewBox(N(-10), N(-10), N(10), N(10)), 1);
    }
    ~AnimatedSheet() {
        canvas.reset();
        GuiSetScreen(nullptr);
    }
    // What the window does at a timer message.
    void Step() {
        if (!doc.Animation().Tick()) doc.Animation().Start(doc.Store());
        if (doc.Store().Rebuild() != 0) failed = true;
        screen.BeginDraw(view);
        plot->Redraw(*canvas);
        plot->DrawAxes(*canvas);
        screen.EndDraw();
    }
    void Recompute() {
        if (doc.Store().Rebuild() != 0) failed = true;
    }

    GuiScreen screen;
    GuiObject root;
    GuiContainer* view = nullptr;
    GeoDocument doc;
    GeoFigure* driven = nullptr;
    GeoFigure* segment = nullptr;
    std::unique_ptr<GeoFigurePlot> plot;
    std::unique_ptr<PlotCanvas> canvas;
    bool failed = false;
};

void BM_GeoAnimationStep(benchmark::State& state) {
    BcdBackendScope handheld;
    AnimatedSheet sheet;
    if (sheet.failed) {
        state.SkipWithError("the sheet could not be animated");
        return;
    }
    double seconds = 0;
    int steps = 0;
    bench::MeasurePaired(
        state, "vs_recompute",
        [&] {
            const auto start = std::chrono::steady_clock::now();
            sheet.Step();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++steps;
        },
        [&] { sheet.Recompute(); });
    const double ms = steps > 0 ? 1000 * seconds / steps : 0;
    state.counters["ms_per_step"] = ms;
    state.counters["within_tick"] = ms < 55 ? 1 : 0;
    if (sheet.failed) state.SkipWithError("a rebuild failed");
}
BENCHMARK(BM_GeoAnimationStep)->Unit(benchmark::kMillisecond);

// The table command's run over 100 steps, beside 100 plain rebuilds.
void BM_GeoAnimationTableRun(benchmark::State& state) {
    BcdBackendScope handheld;
    AnimatedSheet sheet;
    if (sheet.failed) {
        state.SkipWithError("the sheet could not be animated");
        return;
    }
    sheet.doc.Store().List1().MarkAll(false);
    sheet.segment->SetFlagsB(static_cast<std::uint16_t>(sheet.segment->FlagsB() | kGeoBSelected));
    GeoSelectionMeasurer measurer(&sheet.doc.Store().List1(), kGeoPickAll);
    PlotObjectRef measurement;
    if (GeoMeasurement* made = measurer.GeoMakeMeasurementForSelection()) measurement.Attach(made);
    if (measurement.Get() == nullptr) {
        state.SkipWithError("the segment gave no measurement");
        return;
    }
    std::int32_t rows = 0;
    bench::MeasurePaired(
        state, "vs_recompute",
        [&] {
            GeoValueTable table;
            GeoFillTableColumns(sheet.doc, *measurement.Get(), table);
            rows = table.MaxRows();
        },
        [&] {
            for (int k = 0; k < GeoAnimation::kMaxSteps; ++k) sheet.Recompute();
        });
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GeoAnimationTableRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
