// Sorting 1,000 numeric terms, half of them numbers and half numeric trees
// (c·sqrt(k) + m), with the comparisons that need their values:
// BM_CanonicalSort sorts by the canonical order in its value mode (3), which
// asks the sign service whenever a number meets a tree; BM_CompareSort sorts
// by the comparison service itself; BM_PlainSort is the floor, the same sort
// over the terms' decimal values taken once beforehand, with the sign of a
// decimal difference as the comparator. All three use the same merge sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_canonical_order.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_heap.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_solve_register.h"
#include "numbers/bcd_real.h"

namespace {

using tl::ExprNode;

constexpr int kTerms = 1000;
constexpr std::uint32_t kHeapUnits = 32;  // room for the terms and their copies

ExprNode* Term(int i) {
    const auto small = [](int v) { return tl::CasInteger(static_cast<std::int16_t>(v)); };
    const auto fraction = [&](int n, int d) {
        return tl::CasNumberMul(small(n), tl::CasNumberReciprocal(small(d)));
    };
    if (i % 2 == 0) return fraction(i * 37 % 201 - 100, i % 7 + 1);
    ExprNode* root = tl::CasNewPower(small(i % 97 + 2), tl::CasHalf());
    ExprNode* scaled = tl::CasNewNode2(tl::kExprTimes, fraction(i % 11 - 5, 3), root);
    return tl::CasEvaluate(
        tl::CasNewNode2(tl::kExprPlus, scaled, small(i % 41 - 20)));
}

// A stable bottom-up merge sort: a goes first when before(a, b).
template <typename T, typename Before>
void MergeSort(std::vector<T>& items, Before before) {
    std::vector<T> merged(items.size());
    for (std::size_t width = 1; width < items.size(); width *= 2) {
        for (std::size_t lo = 0; lo < items.size(); lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, items.size());
            const std::size_t hi = std::min(lo + 2 * width, items.size());
            std::size_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) merged[out++] = before(items[b], items[a]) ? items[b++] : items[a++];
            while (a < mid) merged[out++] = items[a++];
            while (b < hi) merged[out++] = items[b++];
        }
        items.swap(merged);
    }
}

struct Terms {
    Terms() {
        tl::CasResetKernelState();
        tl::CasSetHeapSize(kHeapUnits);
        tl::CasSolveRegister();
        for (int i = 0; i < kTerms; ++i) trees.push_back(Term(i));
    }
    ~Terms() {
        for (ExprNode* t : trees) tl::CasFreeTree(t);
        tl::CasResetKernelState();
    }
    std::vector<ExprNode*> trees;
};

// numberOrder: the canonical order's number-order mode during the sort.
template <typename Before>
void SortTrees(benchmark::State& state, Before before, int numberOrder = 0) {
    Terms terms;
    tl::CasNumberOrderScope scope(numberOrder);
    for (auto _ : state) {
        std::vector<ExprNode*> items = terms.trees;
        MergeSort(items, before);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * kTerms);
}

void BM_CanonicalSort(benchmark::State& state) {
    SortTrees(
        state, [](const ExprNode* a, const ExprNode* b) { return tl::CasCanonicalCompare(a, b) > 0; },
        3);
}

void BM_CompareSort(benchmark::State& state) {
    SortTrees(state, [](const ExprNode* a, const ExprNode* b) {
        return tl::CasCompare(a, b) == tl::kCasOrderLess;
    });
}

void BM_PlainSort(benchmark::State& state) {
    std::vector<tl::BcdReal> values;
    {
        Terms terms;
        for (const ExprNode* t : terms.trees) {
            ExprNode* value = tl::CasApproximate(tl::CasCopyTree(t));
            values.push_back(value->real);
            tl::CasFreeTree(value);
        }
    }
    for (auto _ : state) {
        std::vector<tl::BcdReal> items = values;
        MergeSort(items, [](const tl::BcdReal& a, const tl::BcdReal& b) {
            tl::BcdReal difference = a;
            tl::BcdSub(difference, b);
            return tl::BcdSignFlags(difference) == tl::kBcdSignNegative;
        });
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * kTerms);
}

BENCHMARK(BM_CanonicalSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSort)->Unit(benchmark::kMillisecond);

}  // namespace
