// factor over the polynomials of tests/data/factor_bench_cases.txt (made by
// tools/gen_factor_bench_cases.py), one benchmark per polynomial
// (BM_Factor/<n>, n counting from 0): the factoring driver on the evaluated
// input, parsed once outside the timing. Beside it, when the build found the
// library, the same polynomials through giac's factor in the same run
// (BM_GiacFactor/<n>); sympy's factor_list is timed on them by
// tools/bench_sympy_factor.py with the same numbers.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/solve/cas_factor_driver.h"
#include "../../bench_reference_missing.h"
#include "bench_kernel.h"

#ifdef TL_BENCH_GIAC
#include <giac/config.h>
#include <giac/giac.h>
#endif

namespace {

using namespace tl;

std::vector<std::string> Inputs() {
    std::ifstream in(TL_BENCH_DATA_DIR "/factor_bench_cases.txt");
    std::vector<std::string> inputs;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) inputs.push_back(line);
    return inputs;
}


ExprNode* EvaluatedInput(const std::string& text) {
    ExprNode* tree = bench::ParseTyped(text);
    if (!tree) return nullptr;
    ExprNode* value = nullptr;
    if (CasWithErrorLevel([&] { value = CasEvaluate(tree); }) != 0) return nullptr;
    return value;
}

void BM_Factor(benchmark::State& state) {
    const std::vector<std::string> inputs = Inputs();
    const std::string& text = inputs.at(static_cast<std::size_t>(state.range(0)));
    bench::StartKernel();
    ExprNode* input = EvaluatedInput(text);
    if (!input) {
        state.SkipWithError("input not parsed");
        return;
    }
    for (auto _ : state) {
        ExprNode* result = nullptr;
        const int code = CasWithErrorLevel([&] { result = CasFactorExpr(CasCopyTree(input)); });
        if (code != 0) {
            state.SkipWithError("factoring raised an error");
            CasMemoryReset();
            return;
        }
        benchmark::DoNotOptimize(result);
        CasFreeTree(result);
    }
    CasFreeTree(input);
}
BENCHMARK(BM_Factor)->DenseRange(0, 39)->Unit(benchmark::kMillisecond);

#ifdef TL_BENCH_GIAC
void BM_GiacFactor(benchmark::State& state) {
    const std::vector<std::string> inputs = Inputs();
    giac::context ctx;
    const giac::gen input(inputs.at(static_cast<std::size_t>(state.range(0))), &ctx);
    for (auto _ : state) {
        giac::gen result = giac::_factor(input, &ctx);
        benchmark::DoNotOptimize(result);
    }
}
#else
void BM_GiacFactor(benchmark::State& state) {
    bench::ReferenceMissing(state, "giac (Debian's libgiac-dev)");
}
#endif
BENCHMARK(BM_GiacFactor)->DenseRange(0, 39)->Unit(benchmark::kMillisecond);

}  // namespace
