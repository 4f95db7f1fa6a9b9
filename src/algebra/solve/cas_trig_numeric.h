// Decimal values of the trigonometric and hyperbolic functions and their
// inverses, for real and complex decimal arguments. Angles are radians: the
// angle unit is applied around evaluation, not here.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// 1 for a real leaf, or a complex number with a real-leaf part.
int CasIsDecimalArg(const ExprNode* x);
// The value of the function of kind `kind` (21 to 32) at the decimal x (read
// only): a real or complex number node, or an error node (17 for a non-real
// value of a real argument in real mode, 201 for Undefined). Null when x is
// not a decimal argument.
ExprNode* CasTrigNumeric(int kind, const ExprNode* x);

}  // namespace tl
