// The equation library's process-wide state in one record: the calculus
// services it calls forward into, and the simplifier's trigonometric
// re-evaluation flag. Registration (CasSolveRegister) starts it afresh.
#pragma once

#include "algebra/solve/cas_calculus_hooks.h"

namespace tl {

struct CasSolveState {
    CasCalculusHooks calculus;
    // Set when the simplifier's top-down trigonometric pass evaluated a
    // trigonometric or hyperbolic node, so that the tree is evaluated afresh.
    bool trigReevaluate = false;
    // The variable factoring in several variables lifts in, while a caller
    // asks for factors in that variable (null: the factoring's own choice).
    const ExprNode* factorMainVar = nullptr;
    // Evaluations of the equation in the last interval search (for timing).
    int numSolveEvaluations = 0;
};

CasSolveState& CasSolveGlobals();
// The defaults of every entry.
void CasResetSolveState();

}  // namespace tl
