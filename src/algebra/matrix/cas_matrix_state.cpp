#include "algebra/matrix/cas_matrix_state.h"

#include "algebra/matrix/cas_matrix_register.h"

namespace tl {

CasMatrixState& CasMatrixGlobals() {
    static CasMatrixState state;
    return state;
}

void CasMatrixResetState() {
    CasMatrixGlobals() = CasMatrixState{};
}

}  // namespace tl
