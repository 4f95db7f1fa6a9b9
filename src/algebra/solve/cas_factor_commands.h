// The factor and factorOut commands, the rFactor handler, the driver that
// factors numerator and denominator apart, and integers written as held
// products of prime powers.
#pragma once

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

// Handlers (the node taken over). factor runs its driver with the factor
// mode word at 1 (left as it stands when an error unwinds).
ExprNode* CasFnFactor(ExprNode* node);
ExprNode* CasFnFactorFull(ExprNode* node, int full);
ExprNode* CasFnFactorOut(ExprNode* node);
// Over the reals: the driver in factor mode 2 with the leading coefficients
// pulled out in front. Its splitting by radicals comes with the numeric and
// radical factoring, which registers it.
ExprNode* CasFnRFactor(ExprNode* node);

// x over one denominator, numerator and denominator factored apart; an
// integer denominator of an expression holding a name is kept as it is.
ExprNode* CasFactorDriver(ExprNode* x, int full);
// One numerator or denominator that is not an integer.
ExprNode* CasFactorPart(ExprNode* x);
// A list of {prime, exponent} pairs (consumed) as a held product.
ExprNode* CasIntFactorsToProduct(ExprNode* pairs);
ExprNode* CasIntFactorPairToNode(ExprNode* pair);
// c (sum / c) for the leading coefficient c of each sum in the one
// variable of x.
ExprNode* CasPullLeadCoefficients(ExprNode* x);

}  // namespace tl
