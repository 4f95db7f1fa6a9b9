// The evaluator and dispatcher on a tree of 1,201 nodes (a list of 300
// sin(x + 1)), beside a plain recursive walk that calls the same handlers
// through the same table and does nothing else: BM_CasEvaluate against
// BM_PlainWalk is the cost of the evaluator's own steps per node (break poll,
// hooks, marks, the error rule, the hold rules). BM_CasEvaluateFinished is an
// evaluated tree, which costs one flag test.
#include <benchmark/benchmark.h>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace {

using tl::ExprNode;

constexpr int kTerms = 300;

// Handlers that leave their node as it is, so the same tree is evaluated
// again in every iteration.
ExprNode* Keep(ExprNode* node) {
    benchmark::DoNotOptimize(node);
    return node;
}

ExprNode* BuildTree() {
    ExprNode* list = tl::CasNewLeaf(tl::kExprList, 0);
    for (int i = 0; i < kTerms; ++i) {
        ExprNode* sum = tl::CasNewNode2(tl::kExprPlus, tl::CasNameX(), tl::CasIntegerFromByte(1));
        tl::CasAppendArg(list, tl::CasNewNode1(21, sum));
    }
    return list;
}

ExprNode* PlainWalk(ExprNode* node) {
    if (tl::CasHasArgs(node)) {
        node->args.first = PlainWalk(node->args.first);
        for (tl::ArgCell* c = node->args.rest; c; c = c->next) c->node = PlainWalk(c->node);
    }
    if (node->flags & tl::kExprFlagEvaluated) return node;
    const tl::CasHandler handler = tl::CasKindHandler(node->kind);
    return handler ? handler(node) : node;
}

template <typename Walk>
void Run(benchmark::State& state, Walk walk, bool finished) {
    tl::CasResetKernelState();
    tl::CasMemoryReset();
    for (int kind : {13, 21}) tl::CasSetKindHandler(kind, Keep);
    ExprNode* tree = BuildTree();
    if (finished) tree->flags |= tl::kExprFlagEvaluated;
    for (auto _ : state) {
        tree = walk(tree);
        benchmark::DoNotOptimize(tree);
    }
    state.SetItemsProcessed(state.iterations() * tl::CasTreeSize(tree));
    tl::CasResetKernelState();
}

void BM_CasEvaluate(benchmark::State& state) {
    Run(state, tl::CasEvaluate, false);
}
void BM_PlainWalk(benchmark::State& state) {
    Run(state, PlainWalk, false);
}
void BM_CasEvaluateFinished(benchmark::State& state) {
    Run(state, tl::CasEvaluate, true);
}

BENCHMARK(BM_CasEvaluate);
BENCHMARK(BM_PlainWalk);
BENCHMARK(BM_CasEvaluateFinished);

}  // namespace
