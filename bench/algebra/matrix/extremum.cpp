// fMin's two paths beside references timed in the same run
// (extremum_reference.py, run once).
//
// BM_ExtremumSearch: the numeric search on x^4 - 3x^3 + 2 over
// [-1000, 1000] at precision 9: two windows near zero and the whole grid
// (about 3,500 points) with 12 levels of refinement each. The grid never
// holds more than 1,000 points a pass (a hundredth of the width is its
// step). Target: under 5 s; `ratio_to_scipy` is our time over a grid of the
// same size plus scipy's bounded minimiser.
// BM_ExtremumExact: fMin of x^6 - 3x^4 + x^2 - x through the exact analysis
// (the derivative's numeric roots and the ends). Target: no slower than
// sympy's minimum; `ratio_to_sympy` is our time over sympy's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/matrix/cas_extremum_numeric.h"
#include "bench_reference.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"

namespace {

using namespace tl;

const std::map<std::string, double>& ReferenceSeconds() {
    static const std::map<std::string, double> times = bench::ReferenceTimes("extremum_reference.py");
    return times;
}

std::vector<std::uint8_t> Stored(const char* typed) {
    return bench::StoredTyped(typed);
}

void Ratio(benchmark::State& state, const char* name, const char* counter, double seconds) {
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["s_per_run"] = perRun;
    const auto& reference = ReferenceSeconds();
    if (auto it = reference.find(name); it != reference.end() && it->second > 0)
        state.counters[counter] = perRun / it->second;
}

void BM_ExtremumSearch(benchmark::State& state) {
    bench::StartKernel();
    const std::vector<std::uint8_t> f = Stored("x^4-3*x^3+2"), x = Stored("x");
    const BcdReal lo = OsRealFromText("-1000"), hi = OsRealFromText("1000");
    const BcdReal n = OsRealFromText("9");
    double seconds = 0;
    int code = 0;
    BcdReal point{}, value{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        code = CasNumExtremumSearch(0, f.data(), x.data(), lo, hi, n, 1, 1, &point, &value);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["code"] = code;
    Ratio(state, "search", "ratio_to_scipy", seconds);
}

void BM_ExtremumExact(benchmark::State& state) {
    bench::StartKernel();
    double seconds = 0;
    CasWithErrorLevel([&] {
        ExprNode* input = bench::ParseTyped("fMin(x^6-3*x^4+x^2-x,x)");
        if (!input) {
            state.SkipWithError("the input does not parse");
            return;
        }
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            ExprNode* result = CasEvaluate(CasCopyTree(input));
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            benchmark::DoNotOptimize(result);
            CasFreeTree(result);
        }
        CasFreeTree(input);
    });
    Ratio(state, "exact", "ratio_to_sympy", seconds);
}

BENCHMARK(BM_ExtremumSearch)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtremumExact)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
