// The distribution functions on the handheld arithmetic, one call per
// iteration over 9999 arguments (visited in a scattered order, so that a
// short run still samples the whole range), beside scipy's vectorised
// evaluation of the same 9999 arguments (scipy_reference.py). The counter
// "vs_scipy" is the time of one call divided by scipy's time per element.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "stats/stat_chi_poisson.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_dist_values.h"
#include "stats/stat_normal.h"
#include "stats/stat_t.h"

namespace tl {
namespace {

constexpr int kCount = 9999;
constexpr int kStride = 6007;  // coprime with kCount

BcdReal Real(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", v);
    return StatLit(text);
}

BcdReal Infinity() {
    BcdReal r{};
    BcdMakePosInf(r);
    return r;
}

// The arguments of each function; scipy_reference.py builds the same.
std::vector<BcdReal> Arguments(const std::string& name) {
    std::vector<BcdReal> out;
    for (int i = 0; i < kCount; ++i) {
        const double f = static_cast<double>(i) / (kCount - 1);
        double v = 0;
        if (name == "NormCD") v = 20.1 * f;
        if (name == "TCD") v = std::pow(10.0, -3 + 12 * f);
        if (name == "ChiCD") v = 430 * f;
        if (name.rfind("Inv", 0) == 0) v = std::pow(10.0, -90 + 90 * f) * 0.5;
        out.push_back(Real(v));
    }
    return out;
}

// Seconds per element of scipy's vectorised run, by function; empty when
// python3 with scipy is not there.
const std::map<std::string, double>& ScipyPerElement() {
    static const std::map<std::string, double> times = [] {
        std::map<std::string, double> t;
        FILE* pipe =
            popen("/usr/bin/python3 " TL_BENCH_STATS_DIR "/scipy_reference.py 2>/dev/null", "r");
        if (!pipe) return t;
        char name[32];
        double seconds = 0;
        while (std::fscanf(pipe, "%31s %lf", name, &seconds) == 2) t[name] = seconds / kCount;
        pclose(pipe);
        return t;
    }();
    return times;
}

void Run(benchmark::State& state, const std::string& name,
         const std::function<int(const BcdReal&, BcdReal&)>& call) {
    BcdSetBackend(kBcdBackendHandheld);
    const std::vector<BcdReal> args = Arguments(name);
    const double scipy = ScipyPerElement().count(name) ? ScipyPerElement().at(name) : 0;
    int k = 0;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        BcdReal out{};
        benchmark::DoNotOptimize(call(args[k], out));
        benchmark::DoNotOptimize(out);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        k = (k + kStride) % kCount;
    }
    const double perCall = total / static_cast<double>(state.iterations());
    state.counters["us_per_call"] = perCall * 1e6;
    if (scipy > 0) {
        state.counters["scipy_us"] = scipy * 1e6;
        state.counters["vs_scipy"] = perCall / scipy;
    } else {
        state.SetLabel("no scipy reference");
    }
}

void BM_NormCD(benchmark::State& state) {
    const BcdReal one = Real(1), zero{}, top = Infinity();
    Run(state, "NormCD",
        [&](const BcdReal& x, BcdReal& out) { return StatNormCDValue(x, top, one, zero, out); });
}

void BM_InvNormCD(benchmark::State& state) {
    const BcdReal one = Real(1), zero{};
    Run(state, "InvNormCD", [&](const BcdReal& area, BcdReal& out) {
        return StatInvNormCDValue(kStatTailRight, area, one, zero, out);
    });
}

void BM_TCD(benchmark::State& state) {
    const BcdReal df = Real(10), top = Infinity();
    Run(state, "TCD",
        [&](const BcdReal& x, BcdReal& out) { return StatTCDValue(x, top, df, out); });
}

void BM_InvTCD(benchmark::State& state) {
    const BcdReal df = Real(10);
    Run(state, "InvTCD",
        [&](const BcdReal& area, BcdReal& out) { return StatInvTCD(area, df, out); });
}

void BM_ChiCD(benchmark::State& state) {
    const BcdReal df = Real(10), top = Infinity();
    Run(state, "ChiCD",
        [&](const BcdReal& x, BcdReal& out) { return StatChiCDValue(x, top, df, out); });
}

void BM_InvChiCD(benchmark::State& state) {
    const BcdReal df = Real(10);
    Run(state, "InvChiCD",
        [&](const BcdReal& area, BcdReal& out) { return StatInvChiCD(area, df, out); });
}

BENCHMARK(BM_NormCD);
BENCHMARK(BM_InvNormCD);
BENCHMARK(BM_TCD);
BENCHMARK(BM_InvTCD);
BENCHMARK(BM_ChiCD);
BENCHMARK(BM_InvChiCD);

}  // namespace
}  // namespace tl
