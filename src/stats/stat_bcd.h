// One-line number operations of the statistics code: each applies the number
// engine's operation in place to its first operand and then the number check
// (finite values and infinities pass, TRUE, FALSE and Undefined become
// Undefined), and returns the code the result carries (0 for a number).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_fallback_doubles.h"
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
// a x b and a - b into a new value, as BcdMul and BcdSub give them.
inline BcdReal StatMulOf(BcdReal a, const BcdReal& b) {
    StatMulPlain(a, b);
    return a;
}
inline BcdReal StatSubOf(BcdReal a, const BcdReal& b) {
    StatSubPlain(a, b);
    return a;
}
inline void StatSquarePlain(BcdReal& a) {
    const BcdReal copy = a;
    if (BcdInstalledOps() == nullptr && BcdFallbackQuickMul(&a, &copy)) return;
    BcdSquare(a);
}

// One step of a chain on back-end 0's doubles (numbers/bcd_fallback_doubles.h):
// the double that the fallback's digits of r read back as, false where the
// result is not a finite number (the chain then takes the digits' route).
[[gnu::always_inline]] inline bool StatRound(double r, double* out) {
    return BcdFallbackRound(r, out) && std::isfinite(*out);
}

// Back-end 0's doubles for the first n values (n no more than their count):
// false, out unspecified, where back-end 0 is not current or a value is not
// a plain finite real.
bool StatReadDoubles(const std::vector<BcdReal>& values, std::size_t n, std::vector<double>& out);

// BcdFallbackStoreRounded (the bytes of a value a chain on back-end 0's
// doubles gave), quicker for the values whose digits the rounding finds
// by one scaling.
void StatStoreRounded(double v, BcdReal* out);

// The break polled `times` times, as a loop of the digits polls it once an
// element: 0, or the code of the first poll that answers one. Chains on
// doubles, which change nothing outside until they finish, poll this way
// after their loop.
int StatPollBreakTimes(std::size_t times);

// The points a loop on doubles takes at once: their chains, independent of
// each other, interleave.
template <std::size_t N>
using StatLanes = std::integral_constant<std::size_t, N>;

// block(StatLanes<4>{}, i) over points i to i + 3 from the first, then
// block(StatLanes<1>{}, i) on the last few, in the points' order, until a
// block answers false: true when every one answered true.
template <typename Block>
bool StatInBlocks(std::size_t count, Block block) {
    constexpr std::size_t kBlock = 4;
    bool settled = true;
    std::size_t i = 0;
    for (; i + kBlock <= count && settled; i += kBlock) settled = block(StatLanes<kBlock>{}, i);
    for (; i < count && settled; ++i) settled = block(StatLanes<1>{}, i);
    return settled;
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
// With the fallback current the sum is kept as the double its digits read
// as, and each add is one rounding of the doubles' sum. Where a step does
// not settle (a term or result that is not a finite number) the sum is
// written out and the plain operation runs on its bytes; a finite result
// is read back into the double.
class StatRoundedSum {
public:
    StatRoundedSum() = default;  // the number 0, all twelve bytes zero
    // StatBcdAdd(sum, x).
    inline void Add(const BcdReal& x);
    // t = a, StatBcdMul(t, b), then StatBcdAdd(sum, t).
    inline void AddProduct(const BcdReal& a, const BcdReal& b);
    // Back-end 0 only, with the sum on doubles (OnDoubles()): the add of a
    // term t that was read or rounded on doubles; false, changing nothing,
    // where the result does not settle (then Add the term's bytes).
    [[gnu::always_inline]] bool AddRounded(double t) {
        double s = 0;
        if (!StatRound(sum_ + t, &s)) return false;
        sum_ = s;
        return true;
    }
    // True while the sum is kept on doubles (back-end 0, a finite sum).
    bool OnDoubles() const { return onDoubles_ && BcdInstalledOps() == nullptr; }
    BcdReal Value() const;

private:
    // The sum's double while onDoubles_, else its bytes in real_.
    double sum_ = 0;
    bool onDoubles_ = true;
    BcdReal real_{};

    void AddPlain(const BcdReal& x);
};

inline void StatRoundedSum::Add(const BcdReal& x) {
    double t = 0;
    if (OnDoubles() && BcdFallbackReadDouble(x, &t) && AddRounded(t)) [[likely]]
        return;
    AddPlain(x);
}

inline void StatRoundedSum::AddProduct(const BcdReal& a, const BcdReal& b) {
    double x = 0, y = 0, p = 0;
    if (OnDoubles() && BcdFallbackReadDouble(a, &x) && BcdFallbackReadDouble(b, &y) &&
        StatRound(x * y, &p) && AddRounded(p)) [[likely]]
        return;
    BcdReal t = a;
    StatBcdMul(t, b);
    AddPlain(t);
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
