// One-line number operations of the statistics code: each applies the number
// engine's operation in place to its first operand and then the number check
// (finite values and infinities pass, TRUE, FALSE and Undefined become
// Undefined), and returns the code the result carries (0 for a number).
#pragma once

#include "numbers/bcd_backend.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_fallback_real.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_types.h"

namespace tl {

// The number check of a result: the fallback leaves its finite values as
// they are, which is answered here without the call.
inline int StatBcdCheck(BcdReal& a) {
    if (BcdInstalledOps() == nullptr && (a.b[0] >> 4) == kBcdKindFinite) return 0;
    return BcdCheck(a);
}

// BcdClassify(x) == kBcdClassFinite; the fallback classifies by the kind
// nibble, answered here without the call.
inline bool StatIsFiniteReal(const BcdReal& x) {
    if (BcdInstalledOps() == nullptr) return (x.b[0] >> 4) == kBcdKindFinite;
    return BcdClassify(x) == kBcdClassFinite;
}

// The per-point operations of the fits, inline. With the fallback current,
// the quick step that its add, subtract and multiply take first runs here;
// where it declines (a stays as it was) the whole operation runs. A quick
// result is a finite real, which the number check leaves alone.
inline int StatBcdAdd(BcdReal& a, const BcdReal& b) {
    if (BcdInstalledOps() == nullptr && BcdFallbackQuickAdd(&a, &b)) return 0;
    BcdAdd(a, b);
    return StatBcdCheck(a);
}
inline int StatBcdSub(BcdReal& a, const BcdReal& b) {
    if (BcdInstalledOps() == nullptr && BcdFallbackQuickSub(&a, &b)) return 0;
    BcdSub(a, b);
    return StatBcdCheck(a);
}
inline int StatBcdMul(BcdReal& a, const BcdReal& b) {
    if (BcdInstalledOps() == nullptr && BcdFallbackQuickMul(&a, &b)) return 0;
    BcdMul(a, b);
    return StatBcdCheck(a);
}
// BcdMul and BcdSquare themselves (no number check), the same way.
inline void StatMulPlain(BcdReal& a, const BcdReal& b) {
    if (BcdInstalledOps() == nullptr && BcdFallbackQuickMul(&a, &b)) return;
    BcdMul(a, b);
}
inline void StatSubPlain(BcdReal& a, const BcdReal& b) {
    if (BcdInstalledOps() == nullptr && BcdFallbackQuickSub(&a, &b)) return;
    BcdSub(a, b);
}
inline void StatSquarePlain(BcdReal& a) {
    const BcdReal copy = a;
    if (BcdInstalledOps() == nullptr && BcdFallbackQuickMul(&a, &copy)) return;
    BcdSquare(a);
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
