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
// nibbles 46 to 11 (so a nonzero value has a nonzero high word); nibble 47
// takes the carry of a sum and nibbles 10 and 9 its guard digits.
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
// The wide constants of the routines, ready.
const ShWide& ShWideLog10E();
const ShWide& ShWideLn10();
const ShWide& ShWideHalfPi();
const ShWide& ShWideTwoOverPi();

// The digit of |v| that counts 10^weight (0 when v has none there).
int ShWideDigit(const ShWide& v, int weight);

inline bool ShWideIsZero(const ShWide& v) {
    return !v.man.high;
}
inline ShWide ShWideNeg(ShWide v) {
    if (v.man.high) v.neg = !v.neg;
    return v;
}
inline ShWide ShWideAbs(ShWide v) {
    v.neg = false;
    return v;
}
inline ShWide ShWideScale(ShWide v, int n) {  // v x 10^n
    if (v.man.high) v.exp += n;
    return v;
}

inline ShWide ShWideAdd(const ShWide& a, const ShWide& b);
inline ShWide ShWideSub(const ShWide& a, const ShWide& b);
ShWide ShWideMul(const ShWide& a, const ShWide& b);  // truncated to 36 digits
ShWide ShWideDiv(const ShWide& a, const ShWide& b);  // b nonzero; truncated
ShWide ShWideSqrt(const ShWide& a);                  // |a|
ShWide ShWideHalf(const ShWide& a);

// -1, 0 or 1 as a < b, a == b, a > b.
inline int ShWideCompare(const ShWide& a, const ShWide& b);
inline int ShWideCompareAbs(const ShWide& a, const ShWide& b);

// floor(v) as an integer; v must lie within +-2^62.
std::int64_t ShWideFloor(const ShWide& v);
// True when v has no digits after the units position.
bool ShWideIsInteger(const ShWide& v);

// ---------------------------------------------------------------------------
// Adding and comparing, inline: the inner loops of the entries consist of them.

namespace sh_wide_detail {

inline constexpr int kFirstNibble = 46;                                       // d1
inline constexpr std::uint64_t kDigitsLow = ~((std::uint64_t{1} << 44) - 1);  // nibbles 15 to 11
inline constexpr std::uint64_t kSumLow = ~((std::uint64_t{1} << 36) - 1);     // and the guards
inline constexpr std::uint64_t kSixes = 0x6666666666666666ULL;
inline constexpr std::uint64_t kSixesHigh = 0x0666666666666666ULL;  // none in nibble 47
inline constexpr std::uint64_t kCarries = 0x1111111111111110ULL;    // carries into nibbles 1 to 15
inline constexpr std::uint64_t kSixTop = 0x6000000000000000ULL;

// Shifts by a number of nibbles (0 to 47), digits leaving the 48 lost.
inline ShWideDigits ShiftRight(ShWideDigits m, int nibbles) {
    if (nibbles >= 16) {
        m.low = nibbles >= 32 ? m.high : m.middle;
        m.middle = nibbles >= 32 ? 0 : m.high;
        m.high = 0;
        nibbles &= 15;
    }
    if (nibbles) {
        int bits = 4 * nibbles;
        m.low = (m.low >> bits) | (m.middle << (64 - bits));
        m.middle = (m.middle >> bits) | (m.high << (64 - bits));
        m.high >>= bits;
    }
    return m;
}

// One word of a decimal sum: a + b + carry with 6 added to every digit; the
// digits that did not carry out get their 6 back. Nibble 15 carries out when
// the word does.
inline std::uint64_t AddWord(std::uint64_t a, std::uint64_t b, std::uint64_t sixes, bool* carry) {
    std::uint64_t t1 = a + sixes, t2;
    bool c1 = __builtin_add_overflow(t1, b, &t2);
    bool c2 = __builtin_add_overflow(t2, static_cast<std::uint64_t>(*carry), &t2);
    std::uint64_t noCarry = ~(t1 ^ b ^ t2) & kCarries;
    *carry = c1 || c2;
    // 6 off each digit that did not carry: noCarry holds a bit above each
    return t2 - (noCarry >> 3) * 3 - (*carry || sixes != kSixes ? 0 : kSixTop);
}

inline std::uint64_t SubWord(std::uint64_t a, std::uint64_t b, bool* borrow) {
    std::uint64_t r;
    bool b1 = __builtin_sub_overflow(a, b, &r);
    bool b2 = __builtin_sub_overflow(r, static_cast<std::uint64_t>(*borrow), &r);
    std::uint64_t borrows = (a ^ b ^ r) & kCarries;
    *borrow = b1 || b2;
    return r - (borrows >> 3) * 3 - (*borrow ? kSixTop : 0);
}

// Decimal a + b, the sum below 10^48, and a - b for a >= b.
inline ShWideDigits DecimalAdd(const ShWideDigits& a, const ShWideDigits& b) {
    bool carry = false;
    ShWideDigits r;
    r.low = AddWord(a.low, b.low, kSixes, &carry);
    r.middle = AddWord(a.middle, b.middle, kSixes, &carry);
    r.high = AddWord(a.high, b.high, kSixesHigh, &carry);
    return r;
}

inline ShWideDigits DecimalSub(const ShWideDigits& a, const ShWideDigits& b) {
    bool borrow = false;
    ShWideDigits r;
    r.low = SubWord(a.low, b.low, &borrow);
    r.middle = SubWord(a.middle, b.middle, &borrow);
    r.high = SubWord(a.high, b.high, &borrow);
    return r;
}

// A difference whose first digit fell below d1, moved up (or zero).
ShWide NormalisedAfterCancelling(ShWideDigits m, int firstNibbleExp, bool neg);

// A sum or difference with its first digit moved to d1 and cut to 36 digits;
// the exponent follows d1.
inline ShWide Normalised(ShWideDigits m, int firstNibbleExp, bool neg) {
    ShWide r;
    r.neg = neg;
    r.exp = firstNibbleExp;
    if (m.high >> 60) {  // a carry digit: one nibble right
        m.low = (m.low >> 4) | (m.middle << 60);
        m.middle = (m.middle >> 4) | (m.high << 60);
        m.high >>= 4;
        ++r.exp;
    } else if (!(m.high >> 56)) [[unlikely]] {
        return NormalisedAfterCancelling(m, firstNibbleExp, neg);
    }
    m.low &= kDigitsLow;
    r.man = m;
    return r;
}

}  // namespace sh_wide_detail

[[gnu::always_inline]] inline int ShWideCompareAbs(const ShWide& a, const ShWide& b) {
    if (!a.man.high || !b.man.high) return (a.man.high ? 1 : 0) - (b.man.high ? 1 : 0);
    if (a.exp != b.exp) return a.exp < b.exp ? -1 : 1;
    if (a.man.high != b.man.high) return a.man.high < b.man.high ? -1 : 1;
    if (a.man.middle != b.man.middle) return a.man.middle < b.man.middle ? -1 : 1;
    if (a.man.low != b.man.low) return a.man.low < b.man.low ? -1 : 1;
    return 0;
}

[[gnu::always_inline]] inline int ShWideCompare(const ShWide& a, const ShWide& b) {
    bool an = a.man.high && a.neg;
    bool bn = b.man.high && b.neg;
    if (an != bn) return an ? -1 : 1;
    int c = ShWideCompareAbs(a, b);
    return an ? -c : c;
}

[[gnu::always_inline]] inline ShWide ShWideAdd(const ShWide& a, const ShWide& b) {
    using namespace sh_wide_detail;
    // a nonzero value has its first digit in the high word
    if (!b.man.high) return a;
    if (!a.man.high) return b;
    int d = a.exp - b.exp;
    bool aBig = d > 0 || (d == 0 && ShWideCompareAbs(a, b) >= 0);
    const ShWide& big = aBig ? a : b;
    const ShWide& small = aBig ? b : a;
    d = aBig ? d : -d;
    if (d > 37) return big;
    // two guard digits below the 36 keep the aligned operand's digits
    ShWideDigits aligned = ShiftRight(small.man, d);
    aligned.low &= kSumLow;
    ShWideDigits sum =
        big.neg == small.neg ? DecimalAdd(big.man, aligned) : DecimalSub(big.man, aligned);
    return Normalised(sum, big.exp, big.neg);
}

[[gnu::always_inline]] inline ShWide ShWideSub(const ShWide& a, const ShWide& b) {
    return ShWideAdd(a, ShWideNeg(b));
}

}  // namespace tl
