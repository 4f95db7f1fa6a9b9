#include "algebra/solve/cas_solve_register.h"

#include "algebra/kernel/cas_services.h"
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_int16.h"

namespace tl {

void CasSolveRegister() {
    CasSetSolveServices({
        .nodeToInt16Domain = CasNodeToInt16Domain,
        .equationToDiff = CasEquationToDiff,
    });
}

}  // namespace tl
