// A wider decimal float for the inner loops of the transcendental entries.
//
// The handheld routines keep 23 digits and lose a few of them to the shifted
// additions of pseudo-division and to the divisions that follow. The entries
// here compute their inner steps with 36 digits instead and cut the result to
// the 23-digit work form once, so that finishing it to 15 digits gives the
// correctly rounded value except at results whose digits 16 onwards sit within
// the last working digits of a half.
//
// Value = man x 10^(exp - 35) with 10^35 <= man < 10^36, or zero (man 0). The
// exponent is a plain int: intermediate values may leave the range of a real,
// and only the final store applies it.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"
#include "numbers/sh_constants_table.h"

namespace tl {

using ShU128 = unsigned __int128;

inline constexpr int kShWideDigits = 36;

struct ShWide {
    ShU128 man = 0;
    int exp = 0;
    bool neg = false;
};

ShU128 ShPow10(int n);  // 0 <= n <= 38

// Conversions. ShWideFromWork reads a finite work value (any kind nibble is
// ignored); ShWideToWork cuts to 23 digits (truncating) and writes zero below
// the exponent range and an infinity of the sign above it.
ShWide ShWideFromWork(const BcdWork& w);
void ShWideToWork(const ShWide& v, BcdWork* out);
ShWide ShWideFromInt(std::int64_t n);
ShWide ShWideFromConstant(const ShWideConstant& c);
// Entry k of a wide table, scaled by 10^-k: 10^-k x 0.<hi><lo>.
ShWide ShWideFromEntry(const ShWideEntry& e, int k);
ShWide ShWidePow10(int n);  // exactly 10^n

inline bool ShWideIsZero(const ShWide& v) {
    return v.man == 0;
}
inline ShWide ShWideNeg(ShWide v) {
    if (v.man) v.neg = !v.neg;
    return v;
}
inline ShWide ShWideAbs(ShWide v) {
    v.neg = false;
    return v;
}
inline ShWide ShWideScale(ShWide v, int n) {  // v x 10^n
    if (v.man) v.exp += n;
    return v;
}

ShWide ShWideAdd(const ShWide& a, const ShWide& b);
ShWide ShWideSub(const ShWide& a, const ShWide& b);
ShWide ShWideMul(const ShWide& a, const ShWide& b);  // truncated to 36 digits
ShWide ShWideDiv(const ShWide& a, const ShWide& b);  // b nonzero; truncated
ShWide ShWideSqrt(const ShWide& a);                  // |a|
ShWide ShWideHalf(const ShWide& a);

// -1, 0 or 1 as a < b, a == b, a > b.
int ShWideCompare(const ShWide& a, const ShWide& b);
int ShWideCompareAbs(const ShWide& a, const ShWide& b);

// floor(v) as an integer; v must lie within +-2^62.
std::int64_t ShWideFloor(const ShWide& v);
// True when v has no digits after the units position.
bool ShWideIsInteger(const ShWide& v);

}  // namespace tl
