// A full redraw of the DiffEq graph's plot view as a user sees it after
// every moved initial condition: the frame, the axes, the cached 12 x 12
// slope field of y' = x - y and three stored solution curves (budget: one
// 16 ms frame). Reported per redraw (ms_per_redraw) and as a ratio to the
// screen's plain fill of the same area (vs_plain_fill), the floor of any
// redraw.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "../../host/paired_timing.h"
#include "../graph/graph_bench_handheld.h"
#include "algebra/text/expr_ref.h"
#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_plot_view.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace {

using namespace tl;

struct Scene {
    Scene() : screen(nullptr, GuiRect(0, 0, 159, 239)), root(GuiRect(0, 0, 159, 239), 0, 0) {
        GuiSetScreen(&screen);
        root.AddStatus(GuiStatus::kShown | GuiStatus::kHasViewports);
        doc.SetEquationType(1);
        doc.SetEquation(0, ExprRef::ExprRefFromString(bench::Tokens("x-y").c_str(), 0));
        doc.SelectEquation(0, true);
        view = new DeqPlotView(GuiRect(0, 40, 159, 199), &doc);
        root.Add(view, false);
        for (const int y : {-4, 0, 4})
            doc.AddInitialCondition(BcdValue::BcdValFromInt(-6), BcdValue::BcdValFromInt(y));
        // The first pass computes the field and traces the curves.
        view->InvalidateAndRedraw();
    }
    ~Scene() {
        root.Remove(view, false);
        delete view;
    }

    void Redraw() {
        view->Invalidate();
        view->Draw();
    }

    void PlainFill() {
        screen.BeginDraw(view);
        view->DrawSelf(screen);
        screen.EndDraw();
    }

    bool Cached() { return doc.FieldCacheValid(*view->Canvas()) && doc.AnySolutionData(); }

    GuiScreen screen;
    GuiObject root;
    DeqDocument doc;
    DeqPlotView* view = nullptr;
};

void BM_DeqRedrawVsPlainFill(benchmark::State& state) {
    bench::BenchHandheld handheld;
    {
        Scene scene;
        if (!scene.Cached()) {
            state.SkipWithError("the field or the curves are not cached after the first pass");
            return;
        }
        long redraws = 0;
        const auto start = std::chrono::steady_clock::now();
        bench::MeasurePaired(
            state, "vs_plain_fill", [&] { scene.Redraw(), ++redraws; }, [&] { scene.PlainFill(); });
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["ms_per_redraw"] = 1e3 * seconds / double(redraws > 0 ? redraws : 1);
        if (!scene.Cached()) state.SkipWithError("a redraw dropped the cached field or curves");
    }
}
BENCHMARK(BM_DeqRedrawVsPlainFill)->Unit(benchmark::kMillisecond);

}  // namespace
