// Trace stepping and one Modify step on y = x^2 - 2 in the full-height
// graph window. A trace step (key 609, then 608 back) evaluates the point
// and writes the two read-outs; a Modify step (key 609 on the whole
// formula text) steps it through the algebra, puts the saved picture back
// and plots the changed graph. Each is reported beside a plain double loop
// doing the same points (vs_double); the frame budget is 100 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../../host/paired_timing.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "graph_bench_handheld.h"
#include "gui/gui_formula_line.h"

namespace {

using namespace tl;
using bench::Tokens;

// The stand-in window with read-out boxes and a formula line.
class ReadoutWindow : public bench::BenchWindow {
public:
    ReadoutWindow()
        : line(GuiRect(0, 0, 150, 15), "", 2600, 0x2102, 255) {
        for (auto& box : boxes) box = std::make_unique<GrfValueLabel>(GuiRect(0, 0, 70, 7), "", 2500, 0xA040);
    }
    GrfValueLabel* GraphReadout(int box) override {
        return box >= 1 && box <= 4 ? boxes[box - 1].get() : nullptr;
    }
    GuiFormulaLine* GraphFormulaLine() override { return &line; }
    std::unique_ptr<GrfValueLabel> boxes[4];
    GuiFormulaLine line;
};

struct Scene {
    bench::BenchHandheld handheld;
    ReadoutWindow window;
    std::unique_ptr<GraphSubView> view;
    std::unique_ptr<GraphController> c;
    int code = 0;

    Scene() {
        view = std::make_unique<GraphSubView>(GuiRect(2, 30, 157, 206), true, &window);
        window.view = view.get();
        c = std::make_unique<GraphController>(&window);
        c->AddItem(std::make_unique<GraphItem>(GrfGraphTypeToItemFlags(3123),
                                               Tokens("x^2-2").c_str(), 1, 0));
        c->DrawFlags = GrfDrawFlag::kLayerOnly;
        code = c->PlotAll(true);
    }
};

void BM_TraceStepVsDouble(benchmark::State& state) {
    Scene s;
    if (s.code == 0) s.code = s.c->Tracer().StartTrace(GrfCommand::kTrace, 0);
    if (s.code != 0) {
        state.SkipWithError(("the trace does not start: " + std::to_string(s.code)).c_str());
        return;
    }
    s.c->Format = std::uint16_t(s.c->Format | GrfFormat::kCoordinates);
    double sink = 0;
    int failed = 0;
    bench::MeasurePaired(
        state, "vs_double",
        [&] {
            for (const int key : {609, 608})
                if (const int r = s.c->Tracer().TraceKey(key); r != 0 && !failed) failed = r;
        },
        [&] {
            for (const double x : {0.1, 0.0}) sink += x * x - 2;
            benchmark::DoNotOptimize(sink);
        });
    if (failed) state.SkipWithError(("a trace step fails: " + std::to_string(failed)).c_str());
}
BENCHMARK(BM_TraceStepVsDouble)->Unit(benchmark::kMicrosecond);

void BM_ModifyStepVsDouble(benchmark::State& state) {
    Scene s;
    GrfWriteCodeNumber(0xE428, GrfRealInt(1));  // the Modify step
    if (s.code == 0) s.code = s.c->Modifier().ModifyStart();
    if (s.code != 0) {
        state.SkipWithError(("Modify does not start: " + std::to_string(s.code)).c_str());
        return;
    }
    double sink = 0;
    int failed = 0;
    bench::MeasurePaired(
        state, "vs_double",
        [&] {
            // Back and forth keeps the formula from growing.
            s.window.line.SetText("2");
            if (const int r = s.c->Modifier().ModifyKey(609); r != 0 && !failed) failed = r;
        },
        [&] {
            for (int i = 0; i < 155; ++i) {
                const double x = -7.7 + 0.1 * i;
                sink += 3 + 0 * x;
            }
            benchmark::DoNotOptimize(sink);
        });
    if (failed) state.SkipWithError(("a Modify step fails: " + std::to_string(failed)).c_str());
}
BENCHMARK(BM_ModifyStepVsDouble)->Unit(benchmark::kMillisecond);

}  // namespace
