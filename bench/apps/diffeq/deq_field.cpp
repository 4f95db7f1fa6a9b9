// The phase-plane field of x' = y, y' = -x on a 40 x 40 grid: 3200
// evaluations through the solver's right-hand-side evaluation, which a user
// waits for after every change of the equations or the view (budget 0.5 s).
// Reported per field (ms_per_field) and as a ratio to the same 3200
// evaluations through the fast tree evaluator with the variables in its slots
// (vs_fast_eval).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "../../host/paired_timing.h"
#include "../graph/graph_bench_handheld.h"
#include "algebra/text/expr_ref.h"
#include "algebra/text/txt_eval_tree.h"
#include "apps/diffeq/deq_document.h"
#include "gui/gui_container.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "plot/views/plot_canvas.h"

namespace {

using namespace tl;

constexpr int kGrid = 40;

struct Scene {
    Scene() : screen(nullptr, GuiRect(0, 0, 159, 239)), root(GuiRect(0, 0, 159, 239), 0, 0) {
        GuiSetScreen(&screen);
        root.AddStatus(GuiStatus::kShown | GuiStatus::kHasViewports);
        window = new GuiContainer(GuiRect(0, 40, 159, 199), 0);
        root.Add(window, false);
        const BcdValue ten = BcdValue::BcdValFromInt(10);
        canvas = std::make_unique<PlotCanvas>(
            window, ViewBox(BcdValNegate(ten), BcdValNegate(ten), ten, ten), 0);
        doc.SetEquationType(2);
        doc.SetEquation(0, ExprRef::ExprRefFromString(bench::Tokens("y").c_str(), 0));
        doc.SetEquation(1, ExprRef::ExprRefFromString(bench::Tokens("-x").c_str(), 0));
        doc.SetFieldColumns(kGrid);
        doc.SetFieldRows(kGrid);
        first = ExprRef::ExprRefFromString(bench::Tokens("y").c_str(), 0);
        second = ExprRef::ExprRefFromString(bench::Tokens("-x").c_str(), 0);
    }
    ~Scene() {
        doc.AttachCanvas(nullptr);
        canvas.reset();
    }

    // The field computed anew.
    bool Field() {
        doc.Changed(true);
        return doc.ComputeField(*canvas) && doc.StopCode() == 0;
    }

    // The same samples through the fast evaluator.
    void FastField() {
        BcdEvalClearVars();
        for (int c = 0; c < kGrid; ++c) {
            for (int r = 0; r < kGrid; ++r) {
                const BcdPoint p = doc.FieldSampleAt(c, r);
                BcdEvalSetVar(0, "x", p.x.Real());
                BcdEvalSetVar(1, "y", p.y.Real());
                sink = BcdEvalTree(first.GetTree());
                sink = BcdEvalTree(second.GetTree());
            }
        }
    }

    GuiScreen screen;
    GuiObject root;
    GuiContainer* window = nullptr;
    std::unique_ptr<PlotCanvas> canvas;
    DeqDocument doc;
    ExprRef first;
    ExprRef second;
    BcdReal sink{};
};

void BM_DeqPhaseFieldVsFastEval(benchmark::State& state) {
    bench::BenchHandheld handheld;
    {
        Scene scene;
        if (!scene.Field()) {
            state.SkipWithError(("the field does not compute: " + std::to_string(scene.doc.StopCode())).c_str());
            return;
        }
        long fields = 0;
        const auto start = std::chrono::steady_clock::now();
        bench::MeasurePaired(
            state, "vs_fast_eval", [&] { scene.Field(), ++fields; }, [&] { scene.FastField(); });
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["evaluations"] = 2.0 * kGrid * kGrid;
        state.counters["ms_per_field"] = 1e3 * seconds / double(fields > 0 ? fields : 1);
        benchmark::DoNotOptimize(scene.sink);
    }
}
BENCHMARK(BM_DeqPhaseFieldVsFastEval)->Unit(benchmark::kMillisecond);

}  // namespace
