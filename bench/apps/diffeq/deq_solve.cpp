// One solution curve of y' = x - y through (0, 1), traced both ways across a
// canvas 159 pixels wide over [-10, 10] x [-10, 10]: what a user waits for per
// initial condition (the budget is 0.1 s a curve). Reported per curve
// (ms_per_curve), per step (us_per_step: compare it with
// tools/bench_deq_scipy.py, which times scipy's RK45 over the same span with
// the same tolerance, first step and step limit, so about the same steps) and
// as a ratio to a plain double implementation of the same tableau and
// controller over the same range with the same step limits (vs_double).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../host/paired_timing.h"
#include "../graph/graph_bench_handheld.h"
#include "algebra/text/expr_ref.h"
#include "apps/diffeq/deq_trace.h"
#include "gui/gui_container.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "plot/views/plot_canvas.h"

namespace {

using namespace tl;

// The double floor: the same tableau and error control, y' = x - y.
struct PlainTrace {
    static double F(double x, double y) { return x - y; }

    // Both ways from (0, 1) over [-10, 10] with the tracer's derived sizes;
    // the number of accepted steps.
    long Run(int w, double tolerance) {
        long steps = 0;
        const double range = 20, h0 = range / (2 * 9 * w), maxStep = 5 * range / (9 * w);
        for (const double end : {-10.0, 10.0}) {
            double x = 0, y = 1, h = end < 0 ? -h0 : h0;
            for (int n = 0; n < 9 * w / 2 && x != end; ++n) {
                if ((x + h - end) * (h > 0 ? 1 : -1) > 0) h = end - x;
                const double yscal = std::fabs(y) + std::fabs(F(x, y) * h) + 1e-30;
                for (;;) {
                    const double k1 = F(x, y);
                    const double k2 = F(x + 0.2 * h, y + 0.2 * h * k1);
                    const double k3 = F(x + 0.3 * h, y + h * (0.075 * k1 + 0.225 * k2));
                    const double k4 = F(x + 0.6 * h, y + h * (0.3 * k1 - 0.9 * k2 + 1.2 * k3));
                    const double k5 = F(x + h, y + h * (-11.0 / 54 * k1 + 2.5 * k2 - 70.0 / 27 * k3 +
                                                        35.0 / 27 * k4));
                    const double k6 =
                        F(x + 0.875 * h, y + h * (1631.0 / 55296 * k1 + 175.0 / 512 * k2 +
                                                  575.0 / 13824 * k3 + 44275.0 / 110592 * k4 +
                                                  253.0 / 4096 * k5));
                    const double slope = 37.0 / 378 * k1 + 250.0 / 621 * k3 + 125.0 / 594 * k4 +
                                         512.0 / 1771 * k6;
                    const double err = h * (-277.0 / 64512 * k1 + 6925.0 / 370944 * k3 -
                                            6925.0 / 202752 * k4 - 277.0 / 14336 * k5 +
                                            277.0 / 7084 * k6);
                    const double errmax = std::fabs(err / yscal) / tolerance;
                    if (errmax <= 1) {
                        y += h * slope;
                        x += h;
                        h = errmax > 1.89e-4 ? 0.9 * h * std::pow(errmax, -0.2) : 5 * h;
                        if (std::fabs(h) > maxStep) h = h > 0 ? maxStep : -maxStep;
                        break;
                    }
                    const double shrunk = 0.9 * h * std::pow(errmax, -0.25);
                    h = h > 0 ? std::max(shrunk, 0.1 * h) : std::min(shrunk, 0.1 * h);
                }
                ++steps;
            }
            sink += y;
        }
        return steps;
    }
    double sink = 0;
};

struct Scene {
    Scene() : screen(nullptr, GuiRect(0, 0, 159, 239)), root(GuiRect(0, 0, 159, 239), 0, 0) {
        GuiSetScreen(&screen);
        root.AddStatus(GuiStatus::kShown | GuiStatus::kHasViewports);
        window = new GuiContainer(GuiRect(0, 40, 159, 199), 0);
        root.Add(window, false);
        const BcdValue ten = BcdValue::BcdValFromInt(10);
        canvas = std::make_unique<PlotCanvas>(
            window, ViewBox(BcdValNegate(ten), BcdValNegate(ten), ten, ten), 0);
    }
    ~Scene() { canvas.reset(); }

    // One curve; the steps it took.
    long Solve() {
        DeqSolver s;
        s.AddVariable(MbString("x"));
        s.AddVariable(MbString("y"));
        s.AddEquation(ExprRef::ExprRefFromString(bench::Tokens("x-y").c_str(), 0));
        const BcdValue ten = BcdValue::BcdValFromInt(10);
        s.horizontalRange = RealRange(BcdValNegate(ten), ten);
        s.verticalRange = s.horizontalRange;
        s.tStart = BcdValNegate(ten);
        s.tEnd = ten;
        s.horizontalIndex = 0;
        s.verticalIndex = 1;
        RealArray values;
        values.Resize(2);
        values.Set(0, BcdValue::BcdValFromInt(0));
        values.Set(1, BcdValue::BcdValFromInt(1));
        DeqCurvePoints curve;
        code = DeqSolveCurve(s, *canvas, values, curve);
        points = curve.Count();
        tolerance = std::strtod(s.tolerance.BcdToMbString().Text(), nullptr);
        return s.goodSteps + s.reducedSteps;
    }

    GuiScreen screen;
    GuiObject root;
    GuiContainer* window = nullptr;
    std::unique_ptr<PlotCanvas> canvas;
    int code = 0;
    int points = 0;
    double tolerance = 0.0178;
};

void BM_DeqSolveCurveVsDouble(benchmark::State& state) {
    bench::BenchHandheld handheld;
    {
        Scene scene;
        long steps = scene.Solve();
        if (scene.code != 0 || steps == 0) {
            state.SkipWithError(("the curve does not trace: " + std::to_string(scene.code)).c_str());
            return;
        }
        PlainTrace plain;
        long plainSteps = 0;
        const auto start = std::chrono::steady_clock::now();
        long curves = 0;
        bench::MeasurePaired(
            state, "vs_double", [&] { steps = scene.Solve(), ++curves; },
            [&] { plainSteps = plain.Run(159, scene.tolerance); });
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["steps"] = double(steps);
        state.counters["double_steps"] = double(plainSteps);
        state.counters["points"] = scene.points;
        state.counters["ms_per_curve"] = 1e3 * seconds / double(std::max(curves, 1L));
        state.counters["us_per_step"] = 1e6 * seconds / double(std::max(curves * steps, 1L));
        benchmark::DoNotOptimize(plain.sink);
    }
}
BENCHMARK(BM_DeqSolveCurveVsDouble)->Unit(benchmark::kMillisecond);

}  // namespace
