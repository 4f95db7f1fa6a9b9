// The remainder of numeric constants, with the sign of the modulus: the
// core of mod, of the integer-part functions and of the exponent split of
// the polynomial code.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// a - m * floor(a / m), so 0 <= r < m for m > 0 and m < r <= 0 for m < 0.
// Integers and rationals exactly; numeric sums, products and powers too;
// when the quotient is not exact its floor comes from its approximation and
// the difference is formed exactly, so exact inputs stay exact. A zero a or
// m gives a; an error argument is given back; a non-constant argument gives
// the error node 201; a quotient that cannot be made an integer raises 15.
// Both are taken over.
ExprNode* CasModNumeric(ExprNode* a, ExprNode* m);
// The same remainder under the name the polynomial code calls it by.
ExprNode* CasExprMod(ExprNode* a, ExprNode* m);

}  // namespace tl
