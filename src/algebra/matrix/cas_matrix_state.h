// The matrix library's process-wide state in one record with one reset.
#pragma once

#include "algebra/matrix/stat_random.h"

namespace tl {

struct CasMatrixState {
    // The random-number generator's name sequence and clock.
    StatRandomState random;
};

CasMatrixState& CasMatrixGlobals();

}  // namespace tl
