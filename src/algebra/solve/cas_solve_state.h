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
};

CasSolveState& CasSolveGlobals();
// The defaults of every entry.
void CasResetSolveState();

}  // namespace tl
