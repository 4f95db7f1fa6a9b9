// The taylor command: the Taylor polynomial of an expression about a point,
// from the series expansion or, failing that, by repeated differentiation.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Orders from this one on leave the command unevaluated (except for Laurent
// polynomials, which are cut without expanding anything).
inline constexpr int kTaylorMaxOrder = 256;

// Handler of kind 37 "taylor": taylor(expression, variable, order, point).
ExprNode* CasFnTaylor(ExprNode* node);

}  // namespace tl
