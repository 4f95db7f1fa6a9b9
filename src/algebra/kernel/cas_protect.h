// Hiding the parts of an expression that polynomial arithmetic must treat as
// opaque atoms inside hold nodes (kind 89), and taking the holds away again.
// An existing hold is wrapped once more, so that unprotecting, which removes
// one level, gives it back unchanged.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Decimals, complex numbers, holds and powers other than small non-negative
// integer powers held; sums and products argument by argument; a power of a
// positive base to n times something becomes hold(base^something)^n.
ExprNode* CasProtectForGcd(ExprNode* tree);
// As CasProtectForGcd, but a power to a rational n/d with n > d keeps its
// integer part in sight: x^(7/2) becomes hold(x^(1/2)) * x^3.
ExprNode* CasProtectNonPoly(ExprNode* tree);
// As CasProtectForGcd, but any integer power has its base treated and every other
// power is held.
ExprNode* CasProtectNonIntPowers(ExprNode* tree);
// Only decimals, complex numbers and holds; sums, products and both
// arguments of powers are entered.
ExprNode* CasProtectDecimals(ExprNode* tree);
// One hold level removed everywhere (the freed arguments marked touched).
ExprNode* CasUnprotect(ExprNode* tree);
// The same, then the touched parts evaluated again.
ExprNode* CasUnprotectEvaluate(ExprNode* tree);

}  // namespace tl
