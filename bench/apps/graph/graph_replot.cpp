// A full replot of the graph window at full height: y = sin(x) and y = x^2
// column by column and the polar r = sin(3 theta) over 0..2pi in steps of
// pi/60, drawn into the layers. Reported as the time per replot (the budget
// is 100 ms, one redraw the user waits for) and as a ratio to a plain
// double loop evaluating the same points (vs_double).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../host/paired_timing.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "graph_bench_handheld.h"

namespace {

using namespace tl;
using bench::BenchWindow;
using bench::Tokens;

void BM_ReplotVsDoubleLoop(benchmark::State& state) {
    bench::BenchHandheld handheld;
    {
        BenchWindow window;
        auto view = std::make_unique<GraphSubView>(GuiRect(2, 30, 157, 206), true, &window);
        window.view = view.get();
        GraphController c(&window);
        if (const int code = c.PrepareView(c.View, true)) {
            state.SkipWithError(("the view does not prepare: " + std::to_string(code)).c_str());
            return;
        }
        c.Format = GrfFormat::kConnect;
        c.DrawFlags = GrfDrawFlag::kLayerOnly;
        GraphItem sine(GrfGraphTypeToItemFlags(3123), Tokens("sin(x)").c_str(), 1, 0);
        GraphItem square(GrfGraphTypeToItemFlags(3123), Tokens("x^2").c_str(), 2, 0);
        GraphItem rose(GrfGraphTypeToItemFlags(3125), Tokens("sin(3*\xED\x6E)").c_str(), 3, 0);
        double sink = 0;
        int failed = 0;
        bench::MeasurePaired(
            state, "vs_double",
            [&] {
                view->ClearLayers();
                for (const int code : {c.Sweeps().PlotFunctionOfX(sine, 0), c.Sweeps().PlotFunctionOfX(square, 0),
                                       c.Sweeps().PlotParametric(rose, 0)})
                    if (code != 0 && failed == 0) failed = code;
            },
            [&] {
                // The same points: 155 columns of x from -7.7 by 0.1, and
                // 121 angles.
                for (int i = 0; i < 155; ++i) {
                    const double x = -7.7 + 0.1 * i;
                    sink += std::sin(x) + x * x;
                }
                for (int i = 0; i <= 120; ++i) {
                    const double t = i * (M_PI / 60);
                    const double r = std::sin(3 * t);
                    sink += r * std::cos(t) + r * std::sin(t);
                }
                benchmark::DoNotOptimize(sink);
            });
        // Errors are reported once the timing has ended.
        if (failed)
            state.SkipWithError(("a plot fails: " + std::to_string(failed)).c_str());
    }
}
BENCHMARK(BM_ReplotVsDoubleLoop)->Unit(benchmark::kMillisecond);

}  // namespace
