// A wider decimal float for the inner loops of the transcendental entries.
//
// The handheld routines keep 23 digits and lose a few of them to the shifted
// additions of pseudo-division and to the divisions that follow. The entries
// here compute their inner steps with 36 digits instead and cut the result to
// the 23-digit work form once, so that finishing it to 15 digits gives the
// correctly rounded value except at results whose digits 16 onwards sit within
// the last working digits of a half.
//
// Value = d1.d2...d36 x 10^exp with d1 nonzero, or zero (no digits, exp 0,
// not negative). Every operation truncates its result to 36 digits. The
// exponent is a plain int: intermediate values may leave the range of a real,
// and only the final store applies it.
//
// The digits are packed decimal, like the work form's, so that aligning,
// adding and truncating are shifts, whole-word decimal additions and masks;
// multiplying and dividing go through binary.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"
#include "numbers/sh_constants_table.h"

namespace tl {

using ShU128 = unsigned __int128;

inline constexpr int kShWideDigits = 36;

// 48 packed decimal digits, nibble 47 the most significant: high holds
// nibbles 47 to 32, middle 31 to 16, low 15 to 0. A value keeps d1 to d36 in
// nibbles 46 to 11; nibble 47 takes the carry of a sum and nibbles 10 and 9
// its guard digits.
struct ShWideDigits {
    std::uint64_t high = 0, middle = 0, low = 0;

    explicit operator bool() const { return (high | middle | low) != 0; }
};

struct ShWide {
    ShWideDigits man;
    int exp = 0;
    bool neg = false;
};

// Conversions. ShWideFromWork reads a finite work value (any kind nibble is
// ignored); ShWideToWork cuts to 23 digits (truncating) and writes zero below
// the exponent range and an infinity of the sign above it.
ShWide ShWideFromWork(const BcdWork& w);
void ShWideToWork(const ShWide& v, BcdWork* out);
ShWide ShWideFromInt(std::int64_t n);
ShWide ShWideFromConstant(const ShWideConstant& c);
// Entry k of a wide table, scaled by 10^-k: 10^-k x 0.<hi><lo>; the two
// tables' entries are also kept ready.
ShWide ShWideFromEntry(const ShWideEntry& e, int k);
const ShWide& ShWideLogEntry(int k);   // kShLogWide
const ShWide& ShWideAtanEntry(int k);  // kShAtanWide
ShWide ShWidePow10(int n);             // exactly 10^n

// The digit of |v| that counts 10^weight (0 when v has none there).
int ShWideDigit(const ShWide& v, int weight);

inline bool ShWideIsZero(const ShWide& v) {
    return !v.man;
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
