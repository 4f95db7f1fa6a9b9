#include "algebra/calculus/cas_calculus_state.h"

#include "algebra/calculus/cas_calculus_register.h"

namespace tl {

CasCalculusState& CasCalculusGlobals() {
    static CasCalculusState state;
    return state;
}

void CasCalculusResetState() {
    CasCalculusGlobals() = CasCalculusState{};
}

}  // namespace tl
