// G-Solve searches over the default view: Root, Max and Intersect (with
// y = x) on five functions, each the first answer from the left edge, the
// step a user waits for (the budget is 200 ms a step). Reported per
// search (ms_per_search) and as a ratio to a plain double search of the
// same answers (vs_double: a scan by the same columns and 60 bisection
// steps on f, on a central-difference slope and on f - x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "../../host/paired_timing.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "graph_bench_handheld.h"
#include "numbers/bcd_real.h"

namespace {

using namespace tl;
using bench::BenchWindow;
using bench::Tokens;

struct Function {
    const char* typed;
    std::function<double(double)> f;
};

const Function kFunctions[] = {
    {"2-x^2", [](double x) { return 2 - x * x; }},
    {"x^3-3x", [](double x) { return x * x * x - 3 * x; }},
    {"sin(x)", [](double x) { return std::sin(x); }},
    {"cos(x)", [](double x) { return std::cos(x); }},
    {"x^4-5x^2+4", [](double x) { return x * x * x * x - 5 * x * x + 4; }},
};

// The first sign change of g from -7.7 by 0.1, bisected 60 times.
double FirstRoot(const std::function<double(double)>& g) {
    double a = -7.7, ga = g(a);
    for (int i = 1; i <= 154; ++i) {
        const double b = -7.7 + 0.1 * i, gb = g(b);
        if ((ga < 0) != (gb < 0)) {
            double lo = a, hi = b;
            for (int k = 0; k < 60; ++k) {
                const double m = (lo + hi) / 2;
                if ((g(m) < 0) == (ga < 0))
                    lo = m;
                else
                    hi = m;
            }
            return lo;
        }
        a = b;
        ga = gb;
    }
    return NAN;
}

void BM_GSolveVsDoubleSearch(benchmark::State& state) {
    bench::BenchHandheld handheld;
    BenchWindow window;
    auto view = std::make_unique<GraphSubView>(GuiRect(2, 30, 157, 206), true, &window);
    window.view = view.get();
    GraphController c(&window);
    if (c.PrepareView(c.View, false) != 0) {
        state.SkipWithError("the view does not prepare");
        return;
    }
    // The five functions and the line y = x, made once.
    for (const Function& f : kFunctions)
        c.AddItem(std::make_unique<GraphItem>(GrfGraphTypeToItemFlags(3123),
                                              Tokens(f.typed).c_str(), c.ItemCount + 1, 0));
    c.AddItem(std::make_unique<GraphItem>(GrfGraphTypeToItemFlags(3123), Tokens("x").c_str(),
                                          c.ItemCount + 1, 0));
    const int line = c.ItemCount - 1;
    int failed = 0, searches = 0;
    double sink = 0;
    double searchSeconds = 0;
    bench::MeasurePaired(
        state, "vs_double",
        [&] {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < line; ++i) {
                for (const int command : {3060, 3061, 3064}) {
                    GrfPlotSession& s = c.BeginSession(command);
                    s.Item1 = i;
                    s.Item2 = line;
                    s.ItemFlags = c.Items[i]->Flags;
                    BcdReal cursor = c.Solver().SearchBound(command, 608), last{};
                    BcdMakeError(3, last);
                    const int code =
                        command == 3061 ? c.Solver().ScanExtremum(command, 609, cursor, last)
                                        : c.Solver().SolveRootScan(609, BcdReal{}, cursor, last, command);
                    if (code != 0) failed = command;
                    ++searches;
                }
            }
            searchSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        },
        [&] {
            for (const Function& f : kFunctions) {
                sink += FirstRoot(f.f);
                sink += FirstRoot([&](double x) { return (f.f(x + 1e-8) - f.f(x - 1e-8)) / 2e-8; });
                sink += FirstRoot([&](double x) { return f.f(x) - x; });
            }
            benchmark::DoNotOptimize(sink);
        });
    if (searches > 0) state.counters["ms_per_search"] = 1000 * searchSeconds / searches;
    if (failed) state.SkipWithError(("a search fails: " + std::to_string(failed)).c_str());
}
BENCHMARK(BM_GSolveVsDoubleSearch)->Unit(benchmark::kMillisecond);

}  // namespace
