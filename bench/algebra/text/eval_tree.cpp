// The fast numeric evaluator on sin(x)·cos(y) + x^2/y at 10,000 points,
// beside the same number-engine operations called directly in the same order
// and a plain double loop as the floor. BM_EvalTree / BM_DirectCalls is the
// cost of the walk (break polls, slot lookups, the dispatch by kind).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/text/txt_eval_tree.h"
#include "algebra/text/txt_state.h"
#include "base/setup_flags.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_trig.h"

namespace {

using namespace tl;

constexpr int kPoints = 10000;
constexpr int kRadians = 1;

struct Point {
    BcdReal x, y;
    double dx, dy;
};

// x from 0.001 to 10, y from 1.0005 to 6: away from the division's pole.
const std::vector<Point>& Points() {
    static const std::vector<Point> points = [] {
        std::vector<Point> p(kPoints);
        BcdReal thousand, twoThousand;
        BcdFromInt(1000, thousand);
        BcdFromInt(2000, twoThousand);
        for (int i = 0; i < kPoints; ++i) {
            BcdFromInt(i + 1, p[i].x);
            BcdDiv(p[i].x, thousand);
            BcdFromInt(2001 + i, p[i].y);
            BcdDiv(p[i].y, twoThousand);
            p[i].dx = (i + 1) / 1000.0;
            p[i].dy = (2001 + i) / 2000.0;
        }
        return p;
    }();
    return points;
}

ExprNode* BuildTree() {
    ExprNode* product = CasNewNode2(kExprTimes, CasNewNode1(21, CasNameX()), CasNewNode1(22, CasNameY()));
    ExprNode* quotient =
        CasNewNode2(122, CasNewNode2(kExprPower, CasNameX(), CasIntegerFromByte(2)), CasNameY());
    return CasNewNode2(kExprPlus, product, quotient);
}

void BM_EvalTree(benchmark::State& state) {
    CasResetKernelState();
    TxtResetState();
    ExprNode* tree = BuildTree();
    const std::vector<Point>& points = Points();
    OsPokeSetupFlag(kFlagAngleUnit, kRadians);
    for (auto _ : state) {
        for (const Point& p : points) {
            BcdEvalClearVars();
            BcdEvalSetVar(0, "x", p.x);
            BcdEvalSetVar(1, "y", p.y);
            BcdEvalFreeVar(2);
            benchmark::DoNotOptimize(BcdEvalTree(tree));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_DirectCalls(benchmark::State& state) {
    const std::vector<Point>& points = Points();
    OsPokeSetupFlag(kFlagAngleUnit, kRadians);
    BcdReal two;
    BcdFromInt(2, two);
    for (auto _ : state) {
        for (const Point& p : points) {
            BcdReal s = p.x, c = p.y, q = p.x;
            BcdSin(s, OsGetSetupFlag(kFlagAngleUnit));
            BcdCos(c, OsGetSetupFlag(kFlagAngleUnit));
            BcdMul(s, c);
            BcdPower(q, two);
            BcdDiv(q, p.y);
            BcdAdd(s, q);
            benchmark::DoNotOptimize(s);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_DoubleLoop(benchmark::State& state) {
    const std::vector<Point>& points = Points();
    for (auto _ : state) {
        for (const Point& p : points)
            benchmark::DoNotOptimize(std::sin(p.dx) * std::cos(p.dy) + std::pow(p.dx, 2) / p.dy);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

BENCHMARK(BM_EvalTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
