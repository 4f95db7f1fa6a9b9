// A chart of a full column (999 values) redraws with its summaries:
// BoxSummary::Build (its bubble sort on decimal reals) beside std::sort of
// the same values as doubles, and HistogramData (bin layout and counting)
// beside a plain counting loop over the doubles. The vs_* counters are the
// ratios measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/spreadsheet/chart/box_summary.h"
#include "apps/spreadsheet/chart/chart_adapters.h"
#include "base/mcs_store.h"
#include "handheld/handheld.h"

namespace tl {
namespace {

constexpr int kValues = 999;

class Column : public ChartData {
public:
    explicit Column(std::vector<BcdValue> v) : v_(std::move(v)) {}
    RefObject* Clone() const override { return new Column(*this); }
    BcdValue Value(int p, int) const override { return v_[static_cast<std::size_t>(p)]; }
    int PointCount() const override { return static_cast<int>(v_.size()); }
    int SeriesCount() const override { return 1; }

private:
    std::vector<BcdValue> v_;
};

struct Values {
    Values() {
        HandheldResetAll();
        HandheldRegisterAll();
        McsInit();
        CasTextBufferOpen();
        std::vector<BcdValue> v;
        // A scrambled order (a multiplicative walk) of tenths in 0..99.9.
        for (int i = 1; i <= kValues; ++i) {
            const int k = (i * 7919) % 1000;
            v.push_back(BcdValDivByInt(BcdValue::BcdValFromInt(k), 10));
            doubles.push_back(k / 10.0);
        }
        data = ChartDataRef(new Column(std::move(v)));
    }
    ~Values() {
        data.Release();
        CasTextBufferClose();
        HandheldResetAll();
    }
    ChartDataRef data;
    std::vector<double> doubles;
};

template <typename F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ChartBoxSummary999(benchmark::State& state) {
    Values values;
    double box = 0;
    double floor = 0;
    for (auto _ : state) {
        const double s = Seconds([&] {
            BoxSummary summary;
            summary.Build(*values.data.Data(), 0);
            benchmark::DoNotOptimize(summary.median);
        });
        state.SetIterationTime(s);
        box += s;
        floor += Seconds([&] {
            std::vector<double> copy = values.doubles;
            std::sort(copy.begin(), copy.end());
            benchmark::DoNotOptimize(copy.data());
        });
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["box_ms"] = box * 1000.0 / n;
    state.counters["std_sort_ms"] = floor * 1000.0 / n;
    state.counters["vs_std_sort"] = floor > 0 ? box / floor : 0;
}
BENCHMARK(BM_ChartBoxSummary999)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ChartHistogram999(benchmark::State& state) {
    Values values;
    double hist = 0;
    double floor = 0;
    for (auto _ : state) {
        const double s = Seconds([&] {
            ChartDataRef h(new HistogramData(values.data));
            benchmark::DoNotOptimize(h->PointCount());
        });
        state.SetIterationTime(s);
        hist += s;
        floor += Seconds([&] {
            const auto [lo, hi] = std::minmax_element(values.doubles.begin(), values.doubles.end());
            const double width = std::pow(10.0, std::floor(std::log10(*hi - *lo)));
            std::vector<int> counts(static_cast<std::size_t>((*hi - *lo) / width) + 2, 0);
            for (double v : values.doubles) ++counts[static_cast<std::size_t>((v - *lo) / width)];
            benchmark::DoNotOptimize(counts.data());
        });
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["histogram_ms"] = hist * 1000.0 / n;
    state.counters["count_loop_ms"] = floor * 1000.0 / n;
    state.counters["vs_count_loop"] = floor > 0 ? hist / floor : 0;
}
BENCHMARK(BM_ChartHistogram999)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tl
