// The product handler on a product of 24 factors (8 integers and 16 powers
// of four names with integer exponents), which it folds, sorts and merges into
// one integer times one power of each name. Each iteration evaluates a fresh
// copy:
// BM_CasEvalTimes is copy, evaluation and free, BM_CopyAndFree the copy and
// free alone, and BM_PlainMerge the floor: the same factors as plain integers
// (coefficient, name, exponent) folded into one coefficient and four
// exponents by a loop.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_state.h"

namespace {

using tl::ExprNode;

constexpr int kFactors = 24;
constexpr std::array<const char*, 4> kNames = {"x", "y", "z", "w"};

struct Factor {
    int number;  // 0 for a power
    int name;
    int exponent;
};

constexpr Factor FactorAt(int i) {
    return i % 3 == 0 ? Factor{i / 3 + 2, 0, 0} : Factor{0, i % 4, i % 5 + 1};
}

ExprNode* BuildProduct() {
    ExprNode* product = tl::CasNewLeaf(tl::kExprTimes, 0);
    for (int i = 0; i < kFactors; ++i) {
        const Factor f = FactorAt(i);
        tl::CasAppendArg(product, f.number ? tl::CasInteger(f.number)
                                           : tl::CasNewPower(tl::CasNewName(kNames[f.name]),
                                                             tl::CasInteger(f.exponent)));
    }
    return product;
}

template <typename Work>
void Run(benchmark::State& state, Work work) {
    tl::CasResetKernelState();
    tl::CasMemoryReset();
    ExprNode* product = BuildProduct();
    for (auto _ : state) {
        ExprNode* result = work(tl::CasCopyTree(product));
        benchmark::DoNotOptimize(result);
        tl::CasFreeTree(result);
    }
    state.SetItemsProcessed(state.iterations() * kFactors);
    tl::CasFreeTree(product);
    tl::CasResetKernelState();
}

void BM_CasEvalTimes(benchmark::State& state) {
    Run(state, tl::CasEvalTimes);
}
void BM_CopyAndFree(benchmark::State& state) {
    Run(state, [](ExprNode* copy) { return copy; });
}

void BM_PlainMerge(benchmark::State& state) {
    std::array<Factor, kFactors> factors{};
    for (int i = 0; i < kFactors; ++i) factors[i] = FactorAt(i);
    benchmark::DoNotOptimize(factors.data());
    for (auto _ : state) {
        std::int64_t coefficient = 1;
        std::array<int, kNames.size()> exponents{};
        for (const Factor& f : factors) {
            if (f.number)
                coefficient *= f.number;
            else
                exponents[f.name] += f.exponent;
        }
        benchmark::DoNotOptimize(coefficient);
        benchmark::DoNotOptimize(exponents);
    }
    state.SetItemsProcessed(state.iterations() * kFactors);
}

BENCHMARK(BM_CasEvalTimes);
BENCHMARK(BM_CopyAndFree);
BENCHMARK(BM_PlainMerge);

}  // namespace
