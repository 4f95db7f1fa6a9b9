// A graph's points: the application entry evaluating the stored function
// sin(x)+x^2 at 1,000 values, beside the fast numeric evaluator on the same
// tree and a plain double loop as the floor. A 160-point graph is 16% of
// one BM_EvalAtValueForApp iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/text/cas_eval_at.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/txt_eval_tree.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"

namespace {

using namespace tl;

constexpr int kPoints = 1000;
constexpr int kRadians = 1;
constexpr int kKindSin = 21;

struct Point {
    BcdReal x;
    double dx;
};

// x from -5 to 4.99 in steps of 0.01.
const std::vector<Point>& Points() {
    static const std::vector<Point> points = [] {
        std::vector<Point> p(kPoints);
        BcdReal hundred;
        BcdFromInt(100, hundred);
        for (int i = 0; i < kPoints; ++i) {
            BcdFromInt(i - 500, p[i].x);
            BcdDiv(p[i].x, hundred);
            p[i].dx = (i - 500) / 100.0;
        }
        return p;
    }();
    return points;
}

ExprNode* BuildTree() {
    return CasNewNode2(kExprPlus, CasNewNode1(kKindSin, CasNameX()),
                       CasNewNode2(kExprPower, CasNameX(), CasIntegerFromByte(2)));
}

void Reset() {
    HandheldResetAll();
    McsInit();
    HandheldRegisterAll();
    OsPokeSetupFlag(kFlagAngleUnit, kRadians);
}

void BM_EvalAtValueForApp(benchmark::State& state) {
    Reset();
    CasProgramTextSession().Acquire();
    ExprNode* tree = BuildTree();
    const std::size_t size = CasStoredSize(tree);
    auto* stored = static_cast<std::uint8_t*>(std::calloc(1, size));
    CasWriteStoredExpr(&tree, stored, size);
    const std::vector<Point>& points = Points();
    for (auto _ : state) {
        for (const Point& p : points) {
            BcdReal value = p.x;
            if (const int code = CasEvalAtValueForApp(stored, "x", &value, 0, 0)) {
                state.SkipWithError(("code " + std::to_string(code)).c_str());
                break;
            }
            benchmark::DoNotOptimize(value);
        }
    }
    std::free(stored);
    CasProgramTextSession().Release();
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_EvalAtValueTree(benchmark::State& state) {
    Reset();
    ExprNode* tree = BuildTree();
    const std::vector<Point>& points = Points();
    for (auto _ : state) {
        for (const Point& p : points) {
            BcdEvalClearVars();
            BcdEvalSetVar(0, "x", p.x);
            BcdEvalFreeVar(1);
            benchmark::DoNotOptimize(BcdEvalTree(tree));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_EvalAtValueDoubleLoop(benchmark::State& state) {
    const std::vector<Point>& points = Points();
    for (auto _ : state) {
        for (const Point& p : points) benchmark::DoNotOptimize(std::sin(p.dx) + std::pow(p.dx, 2));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

BENCHMARK(BM_EvalAtValueForApp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvalAtValueTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvalAtValueDoubleLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
