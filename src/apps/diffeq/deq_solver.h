// The numerical core of the DiffEq graph: the solver state of one solve, the
// evaluation of the system's right-hand sides, one embedded Runge-Kutta step
// of orders 5 and 4, and the controller that retries a step until its error
// estimate is small enough. Everything is decimal arithmetic.
//
// State arrays are indexed by variable number: index 0 is the independent
// variable (carried along, never integrated), 1 .. n-1 the dependent ones.
#pragma once

#include <cstdint>

#include "apps/diffeq/deq_equation_list.h"
#include "numbers/bcd_value.h"
#include "plot/real_array.h"
#include "plot/real_range.h"

namespace tl {

class PlotCanvas;

// Stop words besides the algebra's error codes.
inline constexpr std::int32_t kDeqStopBreak = 1;
inline constexpr std::int32_t kDeqStopNotReal = 14;
inline constexpr std::int32_t kDeqStopOverflow = 15;
// Rejections by the step itself or by the turn check allowed in one call.
inline constexpr int kDeqMaxAttempts = 15;

struct DeqSolver {
    DeqSolver();

    // Entry i: the right-hand side of the derivative of variable i + 1.
    DeqEquationList equations;
    // Entry i: the name of variable i as an expression; entry 0 is the
    // independent variable. Its count is n.
    DeqEquationList variables;
    std::int32_t independentIndex = 0;
    std::int32_t horizontalIndex = 0;
    std::int32_t verticalIndex = 1;
    // 0 both ways, 1 forward only, 2 backward only.
    std::int32_t direction = 0;
    std::int32_t stop = 0;
    RealRange horizontalRange;
    RealRange verticalRange;
    BcdValue tStart;
    BcdValue tEnd;
    BcdValue x;
    RealArray y;
    RealArray dydx;
    RealArray previousSlope;
    std::int32_t goodSteps = 0;
    std::int32_t reducedSteps = 0;
    std::int32_t reducedRun = 0;
    BcdValue tolerance;
    BcdValue firstStepHundredth;
    BcdValue maxStep;
    PlotCanvas* canvas = nullptr;

    // n: the number of variables.
    int Dimension() const { return variables.Count(); }
    // Appends an equation, and a variable by its name.
    void AddEquation(const ExprRef& rhs);
    void AddVariable(const MbString& name);
};

// Every equation at (x, state) into out[1 ..]; a failing equation sets stop
// and the others are still evaluated. Then the break poll, once: a break sets
// stop 1. Returns the poll's result.
int DeqEvaluateRhs(DeqSolver& s, BcdValue x, const RealArray& state, RealArray& out);
// One step of size h from (s.x, s.y) with s.dydx the derivatives there. 0 with
// yout, slope (the fifth-order weighted derivative) and yerr made; 1 when the
// step is rejected. Never writes x, y or dydx.
int DeqRungeKuttaStep(DeqSolver& s, BcdValue h, RealArray& yout, RealArray& slope, RealArray& yerr);
// 1 when some component's stage slopes change sign while one of them is
// decidedly steeper than 1 in magnitude.
int DeqCheckStageSlopes(const RealArray& low, const RealArray& high, std::int32_t n);
// 1 when some component's slope turned by more than 45 degrees.
int DeqCheckSlopeTurn(const RealArray& previous, const RealArray& current, std::int32_t n);
void DeqTrackMinMax(BcdValue& low, BcdValue& high, const BcdValue& v);
// One accepted step: 0 with hdid and hnext; 1 when it cannot be made (stop
// word, a step size that is not finite, 16 rejections); -1 on step-size
// underflow.
int DeqAdaptiveStep(DeqSolver& s, BcdValue htry, const RealArray& yscal, BcdValue& hdid,
                    BcdValue& hnext);

// Not a finite real.
bool DeqIsNonFinite(const BcdValue& v);
// The undefined value, which a field or a solution has where it cannot be computed.
BcdValue DeqUndefined();

}  // namespace tl
