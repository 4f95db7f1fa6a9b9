// The handlers of the algebra functions gcd (59) and lcm (167).
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// gcd(a, b): a matrix argument gives 43; decimals are made exact and the
// non-polynomial parts held while the gcd is taken; a numeric result is made
// non-negative.
ExprNode* CasFnGcd(ExprNode* node);
// lcm(a, b) = a * b / gcd(a, b), with Undefined for infinite, error and
// undefined arguments and 0 for a zero argument.
ExprNode* CasFnLcm(ExprNode* node);

}  // namespace tl
