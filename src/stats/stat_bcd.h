// One-line number operations of the statistics code: each applies the number
// engine's operation in place to its first operand and then the number check
// (finite values and infinities pass, TRUE, FALSE and Undefined become
// Undefined), and returns the code the result carries (0 for a number).
#pragma once

#include <cstdint>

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

// A running sum with the rounding add, byte for byte what the loop of
// per-point operations gives on the current back-end:
//
//     BcdReal sum{};                    StatRoundedSum sum;
//     for (...) {                       for (...)
//         BcdReal t = a[i];                 sum.AddProduct(a[i], b[i]);
//         StatBcdMul(t, b[i]);          BcdReal total = sum.Value();
//         StatBcdAdd(sum, t);
//     }
//
// With the fallback current the sum stays taken apart between additions
// (its digits as a binary integer, exponent and sign) and each product's
// digits come straight from the quick multiply, so neither is written as BCD
// and read back. Each step is the fallback's quick step on the same digits:
// where that declines (near a half of the 13th digit, a sum losing digits,
// values it treats apart) the plain operation runs on the bytes.
class StatRoundedSum {
public:
    StatRoundedSum() = default;  // the number 0, all twelve bytes zero
    // StatBcdAdd(sum, x).
    void Add(const BcdReal& x);
    // t = a, StatBcdMul(t, b), then StatBcdAdd(sum, t).
    void AddProduct(const BcdReal& a, const BcdReal& b);
    BcdReal Value() const;

private:
    // Taken apart (apart_): digits_ below 10^15 with a first digit, exp_
    // the exponent of that digit; real_ holds the same value while
    // realCurrent_.
    std::uint64_t digits_ = 0;
    int exp_ = 0;
    bool neg_ = false;
    bool apart_ = false;
    bool realCurrent_ = true;
    BcdReal real_{};

    bool AddApart(std::uint64_t digits, int exp, bool neg);
    void AddPlain(const BcdReal& x);
};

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
