// The numeric integral at its two caps, beside mpmath's quad on the same
// integrand (quad_reference.py, run once).
//
// BM_NumIntegrate/step_cap: sin(x^3) on [0, 300], which needs more than the
// 3500 steps; BM_NumIntegrate/depth_cap: (|x - 0.3| + 1E-30)^(-1/2) on
// [0, 1], whose panels keep their error down to depth 41. Both end with
// code 29. The target: a cap is reached in under 5 s. `ratio_to_mpmath` is
// our time over quad's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "algebra/kernel/cas_node.h"
#include "algebra/matrix/cas_num_integrate.h"
#include "bench_reference.h"
#include "bench_sanitized.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"

namespace {

using namespace tl;

const std::map<std::string, double>& ReferenceSeconds() {
    static const std::map<std::string, double> times = bench::ReferenceTimes("quad_reference.py");
    return times;
}

std::vector<std::uint8_t> Stored(const char* typed) {
    return bench::StoredTyped(typed);
}

void Run(benchmark::State& state, const char* name, const char* integrand, const char* upper) {
    bench::StartKernel();
    const std::vector<std::uint8_t> f = Stored(integrand), x = Stored("x");
    const BcdReal lo = OsRealFromText("0"), hi = OsRealFromText(upper);
    double seconds = 0;
    int code = 0;
    for (auto _ : state) {
        BcdReal tol = OsRealFromText("0.0000000001");
        BcdComplex out{};
        const auto start = std::chrono::steady_clock::now();
        code = CasNumIntegrate(f.data(), x.data(), &lo, &hi, &tol, 1, 1, &out, 0);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["s_per_run"] = perRun;
    state.counters["code"] = code;
    const auto& reference = ReferenceSeconds();
    if (auto it = reference.find(name); it != reference.end() && it->second > 0)
        state.counters["ratio_to_mpmath"] = perRun / it->second;
}

#ifndef TL_BENCH_SANITIZED
void BM_NumIntegrateStepCap(benchmark::State& state) {
    Run(state, "step_cap", "sin(x^3)", "300");
}
#endif

void BM_NumIntegrateDepthCap(benchmark::State& state) {
    Run(state, "depth_cap", "(abs(x-0.3)+10^(-30))^(-1/2)", "1");
}

#ifndef TL_BENCH_SANITIZED
// Under the sanitizers the step cap takes half a minute: only the depth cap
// proves there that the benchmark runs.
BENCHMARK(BM_NumIntegrateStepCap)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_NumIntegrateDepthCap)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
