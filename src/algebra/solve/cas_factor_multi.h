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

}  // namespace tl
