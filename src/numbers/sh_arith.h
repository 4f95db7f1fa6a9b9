// The arithmetic entries of back-end 1 on work values: the four operations,
// square root, the exact add and subtract, and the two combinatorial products.
// Operands are finite (the core settles special values first); results may be
// an infinity (exponent above 999), zero (below -999) or Undefined (x / 0).
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

void ShAdd(BcdWork* x, const BcdWork* y);  // x = x + y
// x = x - y. Like the handheld routine, this flips y's sign and leaves it flipped
// (a caller's y is never a const object; one routine relies on the flip).
void ShSub(BcdWork* x, BcdWork* y);
void ShMul(BcdWork* x, const BcdWork* y);  // 23 digits, truncated
void ShDiv(BcdWork* x, const BcdWork* y);  // 23 digits, truncated; y zero: Undefined
void ShSqrt(BcdWork* x);                   // 23 digits, truncated; the sign is ignored
// As ShAdd and ShSub, except that a result whose digits 1 to 13 cancel is 0.
void ShAddExact(BcdWork* x, const BcdWork* y);
void ShSubExact(BcdWork* x, BcdWork* y);
// For whole numbers 1 <= y <= x: x (x-1) ... (x-y+1), and x over y. y is used as
// the counter and ends at 0. Outside that range x becomes Undefined.
void ShFallingProduct(BcdWork* x, BcdWork* y);
void ShBinomial(BcdWork* x, BcdWork* y);

}  // namespace tl
