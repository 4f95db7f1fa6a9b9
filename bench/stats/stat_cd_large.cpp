// One call each of FCD, InvFCD, BinomialCD and HypergeoCD at the large end of
// what they accept (the degrees of freedom up to the FCD limit, an area of
// 1E-90, 9999 trials, a population of 9999 summed over its whole support),
// on both arithmetic back-ends, beside scipy's scalar call on the same
// arguments. scipy_reference.py is run once with every case on its command
// line; the counter x_scipy is the wall time of one call over scipy's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_sanitized.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_real.h"
#include "stats/stat_binomial.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_f.h"
#include "stats/stat_geo_hypergeo.h"

namespace tl {
namespace {

// The sanitizer build only proves that the benchmark runs: smaller
// populations keep that quick.
#ifdef TL_BENCH_SANITIZED
constexpr const char* kTrials = "999";
constexpr const char* kTrialsHalf = "499";
constexpr const char* kPopulation = "999";
constexpr const char* kPopulationHalf = "500";
#else
constexpr const char* kTrials = "9999";
constexpr const char* kTrialsHalf = "4999";
constexpr const char* kPopulation = "9999";
constexpr const char* kPopulationHalf = "5000";
#endif

// A case: our function, then the arguments in our order, which the
// reference maps onto scipy's.
struct Case {
    std::string function;
    std::vector<std::string> args;
};

// HypergeoCD sums min(n, M) + 1 terms, each O(min(n, N - n)) logarithms on
// a naive route: n = M = N / 2 is its worst case, and the upper bound is the
// top of the support.
const std::map<std::string, Case>& Cases() {
    static const std::map<std::string, Case> cases = {
        {"FCD_df10_15", {"FCD", {"2.5", "10", "15"}}},
        {"FCD_df2E6", {"FCD", {"1.001", "2E6", "2E6"}}},
        {"InvFCD_df10_15", {"InvFCD", {"1E-90", "10", "15"}}},
        {"InvFCD_df2E6", {"InvFCD", {"1E-90", "2E6", "2E6"}}},
        {"BinomialCD", {"BinomialCD", {kTrialsHalf, kTrials, "0.5"}}},
        {"HypergeoCD",
         {"HypergeoCD", {kPopulationHalf, kPopulationHalf, kPopulationHalf, kPopulation}}},
    };
    return cases;
}

// scipy's seconds per call by case; empty without python3 and scipy.
const std::map<std::string, double>& Reference() {
    static const std::map<std::string, double> times = [] {
        std::map<std::string, double> out;
        std::string command = "/usr/bin/python3 " TL_BENCH_STATS_DIR "/scipy_reference.py calls";
        for (const auto& [name, c] : Cases()) {
            command += ' ' + name + '=' + c.function;
            for (const std::string& a : c.args) command += ',' + a;
        }
        command += " 2>/dev/null";
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char name[40];
            double seconds = 0;
            while (std::fscanf(pipe, "%39s %lf", name, &seconds) == 2) out[name] = seconds;
            pclose(pipe);
        }
        return out;
    }();
    return times;
}

int Call(const Case& c, BcdReal& out) {
    std::vector<BcdReal> a;
    for (const std::string& text : c.args) a.push_back(StatLit(text.c_str()));
    if (c.function == "FCD") return StatFCDValue(BcdReal{}, a[0], a[1], a[2], out);
    if (c.function == "InvFCD") return StatInvFCD(a[0], a[1], a[2], out);
    if (c.function == "BinomialCD") return StatBinomialCD(nullptr, a[0], a[1], a[2], out);
    return StatHypergeoCD(nullptr, a[0], a[1], a[2], a[3], out);
}

void Run(benchmark::State& state, const std::string& name) {
    BcdSetBackend(static_cast<int>(state.range(0)));
    const Case& c = Cases().at(name);
    double seconds = 0;
    BcdReal out{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int code = Call(c, out);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != 0) {
            state.SkipWithError(("status " + std::to_string(code)).c_str());
            break;
        }
        benchmark::DoNotOptimize(out);
    }
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", BcdFallbackRealToDouble(out));
    state.SetLabel(text);
    const auto found = Reference().find(name);
    if (found == Reference().end() || found->second <= 0 || state.iterations() == 0) return;
    state.counters["scipy_us"] = found->second * 1e6;
    state.counters["x_scipy"] = seconds / static_cast<double>(state.iterations()) / found->second;
}

void BM_FCD_df10_15(benchmark::State& s) {
    Run(s, "FCD_df10_15");
}
void BM_FCD_df2E6(benchmark::State& s) {
    Run(s, "FCD_df2E6");
}
void BM_InvFCD_df10_15(benchmark::State& s) {
    Run(s, "InvFCD_df10_15");
}
void BM_InvFCD_df2E6(benchmark::State& s) {
    Run(s, "InvFCD_df2E6");
}
void BM_BinomialCD(benchmark::State& s) {
    Run(s, "BinomialCD");
}
void BM_HypergeoCD(benchmark::State& s) {
    Run(s, "HypergeoCD");
}

// Argument: the back-end (0 fallback, 1 handheld).
BENCHMARK(BM_FCD_df10_15)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FCD_df2E6)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvFCD_df10_15)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvFCD_df2E6)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinomialCD)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HypergeoCD)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
