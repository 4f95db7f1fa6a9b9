// Closed forms of known infinite series: zeta values at even integers and
// their odd and alternating relatives, the exponential and logarithmic
// series, two arctangent-type series and two Bell-number series, matched
// addend by addend.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The sum of term over var from lower to infinity. *code 0 and null when the
// term is not recognised (term, var and lower stay the caller's, who passed
// copies: they are freed either way). At the top level a sum is matched
// addend by addend and the unrecognised addends come back in *rest (null
// when everything was recognised).
ExprNode* CasSigmaCore(ExprNode* term, ExprNode* var, ExprNode* lower, std::int32_t* code,
                       ExprNode** rest, int topLevel);
// An exact term as numerator over denominator; the term consumed.
void CasSplitTermFraction(ExprNode* term, ExprNode** num, ExprNode** den);
// The leading number of an exponent is negative.
bool CasLeadingSignNegative(const ExprNode* expr);
// |B_n|, the Bernoulli number, evaluated.
ExprNode* CasBernoulliAbs(int n);

}  // namespace tl
