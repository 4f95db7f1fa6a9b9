// The numeric polynomial roots and solve for one equation.
//
// BM_PolyRoots/<degree>: the numeric solve of a polynomial with integer
// coefficients (degrees 5 to 30; coefficients from a fixed formula), its
// work lists in main memory included. Beside it, when the build found the
// library, giac's proot on the same coefficients in the same run
// (BM_GiacRoots/<degree>); each BM_PolyRoots row also times proot right
// after its own runs (as many runs, within about the same time) and carries
// both medians and their ratio, and BM_PolyRootsMedianRatio shows the median
// of those ratios over the degrees. BM_Solve/<n>: solve on the equations of
// tests/data/solve_bench_cases.txt, parsed once outside the timing; sympy's
// solve is timed on them by tools/bench_sympy_solve.py with the same numbers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/solve/cas_solve_poly.h"
#include "../../bench_reference_missing.h"
#include "bench_kernel.h"

#ifdef TL_BENCH_GIAC
#include <giac/config.h>
#include <giac/giac.h>
#endif

namespace {

using namespace tl;

// Coefficients from the leading one down: 1, then values in -20..20.
std::vector<int> Coefficients(int degree) {
    std::vector<int> c{1};
    for (int k = 1; k <= degree; ++k) c.push_back((k * 7919 + 13) % 41 - 20);
    if (c.back() == 0) c.back() = 7;
    return c;
}

void StartKernel() {
    bench::StartKernel();
    CasSetComplexCalc(1);
}

ExprNode* Polynomial(const std::vector<int>& c, const ExprNode* x) {
    ExprNode* p = CasZero();
    const int n = static_cast<int>(c.size()) - 1;
    for (int k = 0; k <= n; ++k)
        p = CasAdd(p, CasMul(CasInteger(static_cast<std::int16_t>(c[k])),
                             CasPow(CasCopyTree(x), CasInteger(static_cast<std::int16_t>(n - k)))));
    return p;
}

using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Ratio (ours over giac's) by degree. The library calls a benchmark with trial
// iteration counts before the measured one; each call replaces its degree's
// ratio, so the median reads the measured runs only.
std::map<int, double>& RootRatios() {
    static std::map<int, double> ratios;
    return ratios;
}

#ifdef TL_BENCH_GIAC
std::string GiacCoefficients(const std::vector<int>& c) {
    std::string text = "[";
    for (std::size_t k = 0; k < c.size(); ++k) text += (k ? "," : "") + std::to_string(c[k]);
    return text + "]";
}

// giac's median over as many runs as ours had, within about the time ours
// took (at least three runs).
double GiacRootsMedianMillis(const std::vector<int>& c, std::size_t runs, double budgetMillis) {
    giac::context ctx;
    const giac::gen input(GiacCoefficients(c), &ctx);
    std::vector<double> times;
    double spent = 0;
    for (std::size_t i = 0; i < runs && (i < 3 || spent < budgetMillis); ++i) {
        const Clock::time_point start = Clock::now();
        giac::gen result = giac::_proot(input, &ctx);
        benchmark::DoNotOptimize(result);
        const double t = Millis(Clock::now() - start);
        spent += t;
        times.push_back(t);
    }
    return bench::Median(times);
}
#endif

void BM_PolyRoots(benchmark::State& state) {
    const int degree = static_cast<int>(state.range(0));
    StartKernel();
    ExprNode* x = CasNewName("x");
    const std::vector<int> coefficients = Coefficients(degree);
    ExprNode* p = Polynomial(coefficients, x);
    std::vector<double> times;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        ExprNode* roots = nullptr;
        const int code =
            CasWithErrorLevel([&] { roots = CasSolvePolyNumeric(CasCopyTree(p), x, degree, 0); });
        if (code != 0 || !roots || roots->kind != kExprList) {
            state.SkipWithError("the numeric solve failed");
            CasMemoryReset();
            return;
        }
        benchmark::DoNotOptimize(roots);
        CasFreeTree(roots);
        times.push_back(Millis(Clock::now() - start));
    }
    CasFreeTree(p);
    CasFreeTree(x);
    const double ours = bench::Median(times);
    state.counters["median_ms"] = ours;
#ifdef TL_BENCH_GIAC
    double spent = 0;
    for (double t : times) spent += t;
    const double peer = GiacRootsMedianMillis(coefficients, times.size(), spent);
    state.counters["peer_ms"] = peer;
    if (peer > 0) {
        state.counters["ratio"] = ours / peer;
        RootRatios()[degree] = ours / peer;
    }
#endif
}
BENCHMARK(BM_PolyRoots)->DenseRange(5, 30, 5)->Unit(benchmark::kMillisecond);

#ifdef TL_BENCH_GIAC
void BM_GiacRoots(benchmark::State& state) {
    giac::context ctx;
    const giac::gen input(GiacCoefficients(Coefficients(static_cast<int>(state.range(0)))), &ctx);
    for (auto _ : state) {
        giac::gen result = giac::_proot(input, &ctx);
        benchmark::DoNotOptimize(result);
    }
}
#else
void BM_GiacRoots(benchmark::State& state) {
    bench::ReferenceMissing(state, "giac (Debian's libgiac-dev)");
}
#endif
BENCHMARK(BM_GiacRoots)->DenseRange(5, 30, 5)->Unit(benchmark::kMillisecond);

void BM_PolyRootsMedianRatio(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(RootRatios().size());
    std::vector<double> ratios;
    for (const auto& [degree, ratio] : RootRatios()) ratios.push_back(ratio);
    state.counters["median_ratio"] = bench::Median(ratios);
    state.counters["degrees"] = static_cast<double>(ratios.size());
}
BENCHMARK(BM_PolyRootsMedianRatio)->Iterations(1);

std::vector<std::string> Equations() {
    std::ifstream in(TL_BENCH_DATA_DIR "/solve_bench_cases.txt");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

void BM_Solve(benchmark::State& state) {
    const std::string text =
        "solve(" + Equations().at(static_cast<std::size_t>(state.range(0))) + ",x)";
    StartKernel();
    ExprNode* tree = bench::ParseTyped(text);
    if (!tree) {
        state.SkipWithError("input not parsed");
        return;
    }
    for (auto _ : state) {
        ExprNode* result = nullptr;
        if (CasWithErrorLevel([&] { result = CasEvaluate(CasCopyTree(tree)); }) != 0) {
            state.SkipWithError("solve raised an error");
            CasMemoryReset();
            return;
        }
        benchmark::DoNotOptimize(result);
        CasFreeTree(result);
    }
    CasFreeTree(tree);
}
BENCHMARK(BM_Solve)->DenseRange(0, 29)->Unit(benchmark::kMillisecond);

}  // namespace
