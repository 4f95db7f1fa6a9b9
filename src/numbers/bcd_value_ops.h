// The decimal operations written as expressions on copies, for code that
// combines many of them per step (the numeric solvers, the extremum search,
// the graph family's view and solve code).
#pragma once

#include <cstdint>

#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_types.h"

namespace tl::num {

inline BcdReal Int(int n) {
    BcdReal r{};
    BcdFromInt(n, r);
    return r;
}
inline BcdReal Zero() {
    BcdReal r{};
    BcdMakeZero(r);
    return r;
}
// 10^e.
inline BcdReal Pow10(int e) {
    BcdReal r = Int(1);
    BcdScalePow10(r, static_cast<std::int16_t>(e));
    return r;
}
// m * 10^e.
inline BcdReal Scaled(int m, int e) {
    BcdReal r = Int(m);
    BcdScalePow10(r, static_cast<std::int16_t>(e));
    return r;
}
inline BcdReal Add(BcdReal a, const BcdReal& b) {
    BcdAdd(a, b);
    return a;
}
inline BcdReal Sub(BcdReal a, const BcdReal& b) {
    BcdSub(a, b);
    return a;
}
inline BcdReal Mul(BcdReal a, const BcdReal& b) {
    BcdMul(a, b);
    return a;
}
inline BcdReal Div(BcdReal a, const BcdReal& b) {
    BcdDiv(a, b);
    return a;
}
inline BcdReal Abs(BcdReal a) {
    BcdAbs(a);
    return a;
}
inline BcdReal Neg(BcdReal a) {
    BcdNegate(a);
    return a;
}
inline bool Finite(const BcdReal& x) {
    return BcdClassify(x) == kBcdClassFinite;
}
inline bool IsError(const BcdReal& x) {
    return BcdClassify(x) == kBcdClassError;
}
inline bool IsBool(const BcdReal& x) {
    const int c = BcdClassify(x);
    return c == kBcdClassTrue || c == kBcdClassFalse;
}
inline bool IsInfinite(const BcdReal& x) {
    const int c = BcdClassify(x);
    return c == kBcdClassPosInf || c == kBcdClassNegInf;
}
inline bool IsZero(const BcdReal& x) {
    BcdReal t = x;
    return Finite(x) && BcdIsZeroTest(t) == kBcdYes;
}
// 1 equal, 2 less, 4 greater, 240 not comparable.
inline int Order(const BcdReal& a, const BcdReal& b) {
    BcdReal t = a;
    return BcdCompare(t, b);
}
inline bool Less(const BcdReal& a, const BcdReal& b) {
    return Order(a, b) == kBcdLess;
}
inline bool Equal(const BcdReal& a, const BcdReal& b) {
    return Order(a, b) == kBcdEqual;
}
inline bool Negative(const BcdReal& x) {
    BcdReal t = x;
    return BcdSignFlags(t) == kBcdSignNegative;
}
inline bool Positive(const BcdReal& x) {
    BcdReal t = x;
    return BcdSignFlags(t) == kBcdSignPositive;
}
// The decimal exponent; 0 for zero, 5000 for a value that is not finite.
inline int Exponent(const BcdReal& x) {
    return BcdGetExponent(x);
}
// x rounded to n significant digits (the engine's rounding keeps one digit
// fewer than it is told).
inline BcdReal RoundDigits(BcdReal x, int n) {
    BcdRoundSignificant(x, static_cast<std::uint16_t>(n + 1));
    return x;
}
inline BcdReal Min(const BcdReal& a, const BcdReal& b) {
    return Less(b, a) ? b : a;
}
// An integral value.
inline bool IsIntegral(const BcdReal& x) {
    return Finite(x) && BcdHasFraction(x) == 0;
}

}  // namespace tl::num
