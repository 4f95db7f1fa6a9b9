// The integral command on the fixed integrands of
// tests/data/integral_bench_cases.txt (made by
// tools/gen_integral_bench_cases.py), one benchmark per integrand
// (BM_Integrate/<n>, n counting from 0), parsed once outside the timing. In
// the optimised build giac's integrate runs on the same integrands in the
// same run (BM_GiacIntegrate/<n>); sympy's integrate is timed on them by
// tools/bench_sympy_integrate.py with the same numbers. The ratio per case
// is this program's time over the reference's.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../bench_reference_missing.h"
#include "../solve/bench_kernel.h"

#ifdef TL_BENCH_GIAC
#include <giac/config.h>
#include <giac/giac.h>
#endif

namespace {

using namespace tl;

struct Integrand {
    std::string typed;   // the handheld's text
    std::string common;  // the same in the syntax other systems read
};

std::vector<Integrand> Integrands() {
    std::ifstream in(TL_BENCH_DATA_DIR "/integral_bench_cases.txt");
    std::vector<Integrand> out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("B|", 0) != 0) continue;
        const std::size_t bar = line.find('|', 2);
        out.push_back({line.substr(2, bar - 2), line.substr(bar + 1)});
    }
    return out;
}

void BM_Integrate(benchmark::State& state, std::string text) {
    bench::TimeEvaluation(state, text);
}

#ifdef TL_BENCH_GIAC
void BM_GiacIntegrate(benchmark::State& state, std::string text) {
    giac::context ctx;
    const giac::gen input(text, &ctx);
    const giac::gen x("x", &ctx);
    for (auto _ : state) {
        giac::gen result = giac::integrate_gen(input, x, &ctx);
        benchmark::DoNotOptimize(result);
    }
}
#else
void BM_GiacIntegrate(benchmark::State& state, std::string) {
    bench::ReferenceMissing(state, "giac (Debian's libgiac-dev)");
}
#endif

const bool kRegistered = [] {
    const std::vector<Integrand> integrands = Integrands();
    for (std::size_t i = 0; i < integrands.size(); ++i) {
        benchmark::RegisterBenchmark(("BM_Integrate/" + std::to_string(i)).c_str(), BM_Integrate,
                                     bench::NotationBytes("{EE53}(" + integrands[i].typed + ",x)"))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_GiacIntegrate/" + std::to_string(i)).c_str(),
                                     BM_GiacIntegrate, integrands[i].common)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
