// Redrawing a Geometry function figure, y = x^3/20 - x on [-10, 10], across
// the 160 pixel columns of the screen: from its sample cache (the canvas's
// scales and origin unchanged, as on every redraw of a sheet that did not
// zoom) beside sampling the curve afresh through the algebra (as after a zoom
// or a change of the expression). Reported: the cached redraw's time as a
// ratio to the fresh one (cached_vs_sampled), its time in ms (a redraw is
// meant to fit a 16 ms frame in the release build) and the points cached.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "../../host/paired_timing.h"
#include "algebra/kernel/cas_memory.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "gui/gui_container.h"
#include "gui/gui_object.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"
#include "plot/views/plot_canvas.h"

namespace tl {
namespace {

struct Sheet {
    Sheet() : screen(nullptr, GuiRect(0, 0, 159, 239)), root(GuiRect(0, 0, 159, 239), 0, 0) {
        HandheldResetAll();
        McsInit();
        CasMemoryReset();
        CasTextBufferOpen();
        HandheldRegisterAll();
        OsDefaultSetupFlags();
        GuiSetScreen(&screen);
        root.AddStatus(GuiStatus::kShown | GuiStatus::kHasViewports);
        window = new GuiContainer(GuiRect(0, 0, 159, 239), 0);
        root.Add(window, false);
        const BcdValue ten = BcdValue::BcdValFromInt(10);
        canvas = std::make_unique<PlotCanvas>(
            window, ViewBox(BcdValNegate(ten), BcdValNegate(ten), ten, ten), 1);
        figure = std::make_unique<GeoFunctionFigure>(MbString("x^3/20-x"));
    }
    ~Sheet() {
        figure.reset();
        canvas.reset();
        CasTextBufferClose();
        HandheldResetAll();
    }
    // In one drawing sequence over the whole window, so every pixel is drawn.
    void Draw() {
        screen.BeginDraw(window);
        screen.Invalidate(window->Client());
        figure->Draw(*canvas);
        screen.EndDraw();
    }

    GuiScreen screen;
    GuiObject root;
    GuiContainer* window = nullptr;
    std::unique_ptr<PlotCanvas> canvas;
    std::unique_ptr<GeoFunctionFigure> figure;
};

void BM_GeoFunctionRedrawFromCache(benchmark::State& state) {
    Sheet sheet;
    sheet.Draw();
    double cachedSeconds = 0;
    long cachedRuns = 0;
    bench::MeasurePaired(
        state, "cached_vs_sampled",
        [&] {
            const auto start = std::chrono::steady_clock::now();
            sheet.Draw();
            cachedSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++cachedRuns;
        },
        [&] {
            sheet.figure->InvalidateCurveCache();
            sheet.Draw();
        });
    // The last fresh drawing left the cache for the next cached one.
    state.counters["cached_ms"] = cachedRuns > 0 ? 1000 * cachedSeconds / double(cachedRuns) : 0;
    state.counters["cached_points"] = double(sheet.figure->SampleCache().PointCount());
}
BENCHMARK(BM_GeoFunctionRedrawFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
