#include "algebra/solve/cas_solve_register.h"

#include "algebra/kernel/cas_services.h"
#include "algebra/solve/cas_collect_logs.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_mod_numeric.h"
#include "algebra/solve/cas_modular.h"
#include "algebra/solve/cas_non_real_check.h"
#include "algebra/solve/cas_tree_utils.h"

namespace tl {

void CasSolveRegister() {
    CasSetSolveServices({
        .sign = CasSign,
        .compare = CasCompare,
        .compareNumeric = CasCompareNumeric,
        .compareWithOne = CasCompareWithOne,
        .compareWithOneApprox = CasCompareWithOneApprox,
        .nonRealCheck = CasNonRealCheck,
        .isNonNegative = CasIsNonNegative,
        .sameMagnitude = CasSameMagnitude,
        .hasSpecialFn = CasHasSpecialFn,
        .collectLnTerms = CasCollectLnTerms,
        .collectLogTerms = CasCollectLogTerms,
        .swapRelationSides = CasSwapRelationSides,
        .reduceModP = CasReduceModP,
        .exprMod = CasExprMod,
        .nodeToInt16Overflow = CasNodeToInt16Overflow,
        .nodeToInt16Domain = CasNodeToInt16Domain,
        .equationToDiff = CasEquationToDiff,
    });
}

}  // namespace tl
