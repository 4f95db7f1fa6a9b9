// The calculus library's process-wide state in one record with one reset.
#pragma once

#include "algebra/calculus/cas_integrate_split.h"

namespace tl {

struct CasCalculusState {
    // The integration stages the library registers at start-up.
    CasIntegrationStages stages;
    // The class of names that rSolve's tree search asks about (its predicate
    // takes the node only).
    int rsolveClass = 0;
    // While dSolve works, the integrals and derivatives it asks for run at
    // call context 0.
    bool inDSolve = false;
};

CasCalculusState& CasCalculusGlobals();

}  // namespace tl
