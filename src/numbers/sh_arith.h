// The arithmetic entries of back-end 1 on work values: the four operations,
// square root, the exact add and subtract, and the two combinatorial products.
// Operands are finite (the core settles special values first); results may be
// an infinity (exponent above 999), zero (below -999) or Undefined (x / 0).
#pragma once

#include <utility>

#include "numbers/bcd_types.h"
#include "numbers/sh_work.h"

namespace tl {

// The sum of two taken-apart values as the add entries form it before storing
// (not normalised); exact applies the cancellation rule of ShAddExact: digits 1
// to 13 of the unnormalised sum zero (W0 zero and W1 below 0x100) give 0.
inline ShNum ShSum(ShNum a, ShNum b, bool exact) {
    // The operand of larger magnitude is the base; a zero (exponent -1000) never is.
    if (b.exp > a.exp || (b.exp == a.exp && b.mant > a.mant)) std::swap(a, b);
    int shift = a.exp - b.exp;
    if (shift >= kShMantDigits - 1) return a;
    ShMant small = b.mant >> (4 * shift);
    ShNum r = a;
    r.mant = a.neg == b.neg ? ShMantAdd(a.mant, small) : ShMantSub(a.mant, small);
    if (exact && (r.mant >> 40) == 0) r.mant = 0;
    return r;
}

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
