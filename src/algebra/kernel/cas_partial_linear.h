// Partial fractions over linear factors with small integer coefficients,
// worked out in machine-word rationals: each coefficient of c_j/B^j comes
// from the Taylor expansion of the rest of the fraction at the root of B,
// in place of the extended gcds and pseudo-divisions of the general split.
#pragma once

#include <vector>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The proper fraction r/(c * F) with F the product of the factors (each a
// sum of degree 1 in v, or such a sum to a positive integer power) and c a
// number, as the terms a/B^j, each a number times a power of a factor; the
// zero ones left out. All arguments borrowed. False, with *terms untouched,
// when r is not a polynomial in v with rational coefficients or a number
// outgrows a machine word.
bool CasLinearPartialTerms(const ExprNode* r, const ExprNode* c, const ExprNode* factors,
                           const ExprNode* v, std::vector<ExprNode*>* terms);

}  // namespace tl
