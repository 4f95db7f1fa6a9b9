// Tracing one solution curve: step sizes and limits derived from the canvas
// the curve is drawn on, passes forward, backward or both ways from the
// initial point, each step drawn as a clipped segment while it is computed,
// and the points that moved the curve on screen kept.
#pragma once

#include <cstdint>

#include "apps/diffeq/deq_curve_points.h"
#include "apps/diffeq/deq_solver.h"
#include "numbers/bcd_value.h"
#include "plot/real_array.h"

namespace tl {

class PlotCanvas;

// Steps without a new pixel before the suggested step is boosted, and the most
// boosts in one pass; the longest run of reduced steps.
inline constexpr int kDeqIdleSteps = 30;
inline constexpr int kDeqMaxBoosts = 100;
inline constexpr int kDeqMaxReducedRun = 15;

struct DeqPassRequest {
    const BcdValue* start = nullptr;  // n values, indexed like the solver's y
    BcdValue x1;                      // where the pass starts
    BcdValue x2;                      // where it ends
    BcdValue h1;                      // first step; only its magnitude counts
    DeqCurvePoints* curve = nullptr;
    std::int32_t maxPoints = 0;
    std::int32_t maxSteps = 0;
};

// 0 for the codes at which a curve simply ends (16 also makes scratch
// Undefined), 1 for any other.
int DeqMapStopCode(std::int32_t code, BcdReal& scratch);

// One pass from x1 to x2: 0 when it reached x2; 1 or -1 from a failed step;
// -1 when a limit ended it.
int DeqTracePass(DeqSolver& s, const DeqPassRequest& request);

// Traces the solution through the initial condition `values` on the canvas
// into curve; the stop code left after mapping (0 when the curve ended
// normally).
int DeqSolveCurve(DeqSolver& s, PlotCanvas& canvas, const RealArray& values, DeqCurvePoints& curve);

}  // namespace tl
