// Quick forms the integral driver tries before the stage chain: a product of
// two factors where one is a constant multiple of the derivative of the
// other (or of the other's base), and, for definite integrals, the sifting
// property of a delta of a linear argument.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Replaces *node (an integral node) by its antiderivative, or by its value
// for a definite integral; false with *node untouched when no form applies.
bool CasIntegrateTwoFactorForms(ExprNode** node);
// The definite integral of g(x)*delta(x - c) with c in the closed range: the
// limit of g at c, half of it at a bound; null when the form does not
// apply. node borrowed.
ExprNode* CasIntegrateDeltaSifting(const ExprNode* node);
// lower <= c <= upper (either order of the bounds).
bool CasValueInClosedRange(const ExprNode* c, const ExprNode* lower, const ExprNode* upper);

}  // namespace tl
