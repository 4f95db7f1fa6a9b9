// Nine StatGraphs (a histogram and a broken line of 155 bars, a modified and
// a plain box plot, a normal density, a linear and a quadratic regression
// over 9999-element lists; a scatter and an xy line over 500 points, since
// a scatter's two lists are copied and moved whole and four lists of 9999
// reals do not fit the 512 KB main memory): their preparation (lists
// copied and checked, plot lists, formulas and the automatic view window)
// and one redraw of them all in the graph window at full height. The
// preparation's budget is 200 ms and a redraw's a 50 ms frame; each is
// reported beside a plain double loop doing the same arithmetic on the same
// values (vs_double).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "../../host/paired_timing.h"
#include "../graph/graph_bench_handheld.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_stat_data.h"
#include "apps/statistics/stat_graph_prepare.h"
#include "base/mcs_list.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "stats/stat_element.h"
#include "stats/stat_list_ref.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"

namespace {

using namespace tl;

constexpr int kElements = 9999;
constexpr int kBars = 155;
constexpr int kPoints = 500;

double XAt(int i) { return i % kBars; }
double YAt(int i) { return 0.5 * XAt(i) * XAt(i) - 3 * XAt(i) + (i % 7); }

void MakeList(const char* name, int n, double (*value)(int)) {
    StatVarName list("main", name);
    OsCreateList(list.folder, list.name, 12, n, 1);
    for (int i = 0; i < n; ++i) {
        char text[32];
        BcdReal r{};
        std::snprintf(text, sizeof text, "%g", value(i));
        BcdFromText(text, r);
        StatSetElementReal({"main", name}, i, r);
    }
}

void MakeData() {
    MakeList("x", kElements, XAt);
    MakeList("y", kElements, YAt);
    MakeList("sx", kPoints, XAt);
    MakeList("sy", kPoints, YAt);
    BcdReal zero{}, one{};
    BcdFromInt(0, zero);
    BcdFromInt(1, one);
    StatWriteResultVar(StatResultCode(StatResult::kHStart), zero);
    StatWriteResultVar(StatResultCode(StatResult::kHStep), one);
}

std::array<StatGraphSetting, 9> Settings() {
    // The figures that sort a copy of the data first, while memory is free.
    static constexpr int kTypes[9] = {kStatGraphNDist,   kStatGraphModBox, kStatGraphMedBox,
                                      kStatGraphHistogram, kStatGraphBroken, kStatGraphScatter,
                                      kStatGraphXyLine,  kStatGraphLinearR, kStatGraphQuadR};
    std::array<StatGraphSetting, 9> settings;
    for (int i = 0; i < 9; ++i) {
        StatGraphSetting& s = settings[std::size_t(i)];
        s.on = 1;
        s.type = kTypes[i];
        for (char* folder : {s.xFolder, s.yFolder}) std::snprintf(folder, 9, "main");
        const bool points = s.type == kStatGraphScatter || s.type == kStatGraphXyLine;
        std::snprintf(s.xName, 9, points ? "sx" : "x");
        std::snprintf(s.yName, 9, points ? "sy" : "y");
        s.freqName[0] = '\0';
    }
    return settings;
}

// The floor of the preparation: the same values as doubles, binned into
// the bars twice, sorted for the quartiles twice, their mean and deviation,
// and the sums of the linear and quadratic fits.
double PrepareFloor(const std::vector<double>& xs, const std::vector<double>& ys) {
    double sink = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int bar = 0; bar < kBars; ++bar) {
            double h = 0;
            for (double x : xs) h += (x >= bar && x < bar + 1) ? 1 : 0;
            sink += h;
        }
        std::vector<double> sorted = xs;
        std::sort(sorted.begin(), sorted.end());
        sink += sorted[sorted.size() / 4] + sorted[sorted.size() / 2];
    }
    double s[9] = {};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const double x = xs[i], y = ys[i];
        s[0] += x; s[1] += x * x; s[2] += x * x * x; s[3] += x * x * x * x;
        s[4] += y; s[5] += x * y; s[6] += x * x * y; s[7] += y * y; s[8] += x * y * y;
    }
    for (double v : s) sink += v;
    return sink;
}

void BM_PrepareStatGraphsVsDoubleLoop(benchmark::State& state) {
    bench::BenchHandheld handheld;
    MakeData();
    const auto settings = Settings();
    std::vector<double> xs, ys;
    for (int i = 0; i < kElements; ++i) {
        xs.push_back(XAt(i));
        ys.push_back(YAt(i));
    }
    double sink = 0;
    bool built = true;
    bench::MeasurePaired(
        state, "vs_double",
        [&] {
            auto records = StatNewPlotDataArray();
            StatPrepareGraphsFromSettings(settings.data(), *records, true, 9);
            for (int i = 1; i < 10; ++i) built = built && (*records)[std::size_t(i)]->on;
            // The density and the two regressions have their formulas.
            for (int i : {1, 8, 9}) built = built && !(*records)[std::size_t(i)]->formula.empty();
        },
        [&] {
            sink += PrepareFloor(xs, ys);
            benchmark::DoNotOptimize(sink);
        });
    if (!built) state.SkipWithError("a StatGraph was not built");
}
BENCHMARK(BM_PrepareStatGraphsVsDoubleLoop)->Unit(benchmark::kMillisecond);

void BM_RedrawStatGraphsVsDoubleLoop(benchmark::State& state) {
    bench::BenchHandheld handheld;
    MakeData();
    const auto settings = Settings();
    auto prepared = StatNewPlotDataArray();
    StatPrepareGraphsFromSettings(settings.data(), *prepared, true, 9);
    std::array<StatPlotData, 10> records{};
    for (int i = 0; i < 10; ++i) StatPlotRecordToGraph(*(*prepared)[std::size_t(i)], records[std::size_t(i)]);
    std::vector<double> xs, ys;
    for (const StatPlotData& r : records)
        for (std::size_t i = 0; i < r.X.size(); ++i) {
            char text[kBcdTextCapacity] = {};
            BcdToTextNormalZ(r.X[i], text);
            xs.push_back(std::atof(text));
            if (i < r.Y.size()) {
                BcdToTextNormalZ(r.Y[i], text);
                ys.push_back(std::atof(text));
            }
        }
    {
        bench::BenchWindow window;
        auto view = std::make_unique<GraphSubView>(GuiRect(2, 30, 157, 206), true, &window);
        window.view = view.get();
        GraphController c(&window);
        if (const int code = c.PrepareView(c.View, true)) {
            state.SkipWithError(("the view does not prepare: " + std::to_string(code)).c_str());
            return;
        }
        c.DrawFlags = GrfDrawFlag::kLayerOnly;
        int failed = 0;
        double sink = 0;
        bench::MeasurePaired(
            state, "vs_double",
            [&] {
                view->ClearLayers();
                std::array<StatPlotData, 10> copy;
                GrfCopyStatPlotSet(records, copy);
                if (const int code = c.DrawStatGraphs(3091, copy); code && !failed) failed = code;
            },
            [&] {
                // Every point mapped to a pixel, and the density and the two
                // curves evaluated at each of the 155 columns.
                for (std::size_t i = 0; i < xs.size(); ++i)
                    sink += (xs[i] + 15.4) * 0.6 + (i < ys.size() ? ys[i] * 0.01 : 0);
                for (int col = 0; col < kBars; ++col) {
                    const double x = -15.4 + col * 1.1;
                    sink += std::exp(-(x - 77) * (x - 77) / 4000) + 0.5 * x * x - 3 * x + 2 * x + 1;
                }
                benchmark::DoNotOptimize(sink);
            });
        if (failed) state.SkipWithError(("the redraw fails: " + std::to_string(failed)).c_str());
    }
}
BENCHMARK(BM_RedrawStatGraphsVsDoubleLoop)->Unit(benchmark::kMillisecond);

}  // namespace
