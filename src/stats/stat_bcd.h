// One-line number operations of the statistics code: each applies the number
// engine's operation in place to its first operand and then the number check
// (finite values and infinities pass, TRUE, FALSE and Undefined become
// Undefined), and returns the code the result carries (0 for a number).
#pragma once

#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_types.h"

namespace tl {

// The number check of a result: the fallback leaves its finite values as
// they are, which is answered here without the call.
inline int StatBcdCheck(BcdReal& a) {
    if (BcdInstalledOps() == nullptr && (a.b[0] >> 4) == kBcdKindFinite) return 0;
    return BcdCheck(a);
}

// The per-point operations of the fits, inline.
inline int StatBcdAdd(BcdReal& a, const BcdReal& b) {
    BcdAdd(a, b);
    return StatBcdCheck(a);
}
inline int StatBcdSub(BcdReal& a, const BcdReal& b) {
    BcdSub(a, b);
    return StatBcdCheck(a);
}
inline int StatBcdMul(BcdReal& a, const BcdReal& b) {
    BcdMul(a, b);
    return StatBcdCheck(a);
}
int StatBcdDiv(BcdReal& a, const BcdReal& b);
int StatBcdPower(BcdReal& a, const BcdReal& b);
int StatBcdLn(BcdReal& a);
int StatBcdExp(BcdReal& a);
// In the angle unit of set-up flag 2.
int StatBcdSin(BcdReal& a);
int StatBcdSqrt(BcdReal& a);

// The comparison of a and b (kBcdLess, kBcdEqual, kBcdGreater or
// kBcdNotComparable), leaving both as they were. Finite reals are ordered
// by their digits, without the back-end's conversions.
int StatBcdCompare(const BcdReal& a, const BcdReal& b);

// True when x lies between the two bounds, in either order, bounds included;
// values that do not compare give false.
bool StatBcdBetween(const BcdReal& first, const BcdReal& second, const BcdReal& x);

}  // namespace tl
