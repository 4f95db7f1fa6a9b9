// Factoring a primitive square-free polynomial with integer coefficients in
// two or more variables: an image in one main variable at a point of small
// positive integers for the others, factored over the integers, its factors
// given their true leading coefficients and lifted back variable by
// variable modulo a prime power.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The factored sum; the sum whole when no factorisation is found. Both
// consumed (vars a list of the variables).
ExprNode* CasFactorMultivariate(ExprNode* sum, ExprNode* vars);

// The square-free decomposition in every variable of a polynomial with
// integer coefficients in two or more variables (read), through its
// Kronecker image in one variable: true with *out the product of powers of
// square-free parts (null when f is square-free already); false when it
// cannot be had that way (the caller's own route then serves).
bool CasMultiSquareFree(const ExprNode* f, ExprNode** out);

}  // namespace tl
