// The bookkeeping the integration stages share: sums of found parts, and
// the answer of a stage that found nothing.
#pragma once

#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_sum.h"

namespace tl {

// Adds term to *sum (both evaluated, both taken over); integer zeros are
// dropped.
inline void CasAccumulateTerm(ExprNode** sum, ExprNode* term) {
    if (CasIsIntegerZeroLeaf(term)) {
        CasFreeTree(term);
    } else if (CasIsIntegerZeroLeaf(*sum)) {
        CasFreeTree(*sum);
        *sum = term;
    } else {
        *sum = CasAdd(*sum, term);
    }
}

// Nothing found: the whole integrand t is the rest, the result 0.
inline ExprNode* CasStageNothing(ExprNode* t, ExprNode** rest) {
    *rest = t;
    return CasZero();
}

}  // namespace tl
