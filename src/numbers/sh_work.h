// Working numbers of the handheld's own arithmetic routines (back-end 1).
//
// The routines treat a BcdWork as three big-endian 32-bit words W0 W1 W2 and an
// exponent word. W0 holds the kind nibble and digits 1 to 7, W1 digits 8 to 15,
// W2 digits 16 to 23; digit 1 is the units digit and the kind nibble doubles as a
// carry digit while computing. Here the three words are one 96-bit packed-BCD
// integer (ShMant): 24 nibbles, nibble 23 the carry digit, nibble 22 digit 1,
// nibble 0 digit 23. Shifting by n digits is shifting by 4n bits, and integer
// order is magnitude order, so the digit loops of the routines (shifted
// additions, repeated subtraction, digit counting) map onto plain operators.
//
// A value taken apart is a ShNum: mantissa, decimal exponent of digit 1 and
// sign. ShLoad and ShStore move between BcdWork and ShNum; ShStore normalises
// and applies the range rules (exponent above 999 gives an infinity, below -999
// gives zero), so a computation can build any ShNum and store it.
//
// What the transcendental entries need is here: mantissa add and subtract,
// shifts, digit access, truncating multiply, divide and square root, rounding at
// a digit, plus the conversions to and from binary for anything else.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numbers/bcd_types.h"

namespace tl {

using ShMant = unsigned __int128;

inline constexpr int kShMantDigits = 24;  // carry digit and digits 1 to 23
inline constexpr int kShExpMax = 999;
inline constexpr int kShExpMin = -999;
inline constexpr int kShZeroExp = -1000;  // what exponent word 0 decodes to

// The mantissa whose words are w0 (carry and digits 1-7), w1 and w2, written the
// way the routines' constants are: ShMantFromWords(0x01000000, 0, 0) is 1.
constexpr ShMant ShMantFromWords(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2) {
    return (static_cast<ShMant>(w0) << 64) | (static_cast<ShMant>(w1) << 32) | w2;
}
inline constexpr ShMant kShMantMask = ShMantFromWords(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
inline constexpr ShMant kShMantOne = ShMantFromWords(0x01000000, 0, 0);  // digit 1 = 1

// Nibble index of digit k (0 for the carry digit, 1 to 23 for the digits).
constexpr int ShDigitNibble(int k) {
    return 23 - k;
}

// Digit k of m, and m with digit k replaced.
inline int ShMantDigit(ShMant m, int k);
inline ShMant ShMantSetDigit(ShMant m, int k, int d);
// d (0 to 9) at digit k, as a mantissa of its own.
inline ShMant ShMantDigitValue(int k, int d);

// Decimal sum of two mantissas; a carry out of nibble 23 lands in nibble 24, so
// callers that may overflow the carry digit check the result against kShMantMask.
inline ShMant ShMantAdd(ShMant a, ShMant b);
// Decimal difference a - b; requires a >= b.
inline ShMant ShMantSub(ShMant a, ShMant b);
// Shifts by n digits (n < 0 shifts the other way); digits leaving the 24 are lost.
inline ShMant ShMantShr(ShMant m, int n);
inline ShMant ShMantShl(ShMant m, int n);
// Number of zero nibbles above the first nonzero one, counted from the carry
// digit (24 for zero). A normalised mantissa has exactly 1.
inline int ShMantLeadingZeros(ShMant m);
// Clears every digit after digit k (k = 0 keeps only the carry digit).
inline ShMant ShMantKeepDigits(ShMant m, int k);

// Unsigned 128-bit division, which the compiler leaves to a slow general
// routine: x / d for a divisor below 2^64 (the remainder through rem), and
// floor(x m / d) for a quotient below 2^128.
inline unsigned __int128 ShDivSmall(unsigned __int128 x, std::uint64_t d,
                                    std::uint64_t* rem = nullptr);
unsigned __int128 ShMulDiv(unsigned __int128 x, unsigned __int128 m, unsigned __int128 d);
// floor(a 10^22 / d), as ShMulDiv(a, 10^22, d) gives it, for the values of
// two 24-digit frames: from a double estimate and exact integer corrections
// when a is below 10^24 and d lies in [10^22, 10^24), by ShMulDiv otherwise.
unsigned __int128 ShDivTrunc23Binary(unsigned __int128 a, unsigned __int128 d);
// A divisor of ShDivTrunc23Binary taken once for the quotients that share it:
// the same quotients, each estimate from one reciprocal made here in place
// of two double divisions.
struct ShDivisor23 {
    unsigned __int128 d;
    double inverse;   // 1 / d
    double scaled;    // 10^22 / d
    double scaled16;  // 10^16 / d
};
ShDivisor23 ShDivisor23Of(unsigned __int128 d);
unsigned __int128 ShDivTrunc23Binary(unsigned __int128 a, const ShDivisor23& d);
// floor(a 10^16 / d), the first digits of the same quotient (floor of it over
// 10^6), for a below 10^24 and d in [10^22, 10^24): what a quotient rounded
// to 15 digits on its digit 16 reads of it, with smaller corrections.
std::uint64_t ShDivTrunc17Binary(unsigned __int128 a, const ShDivisor23& d);

// Binary value of the 24 digits, and back (v below 10^24).
unsigned __int128 ShMantToBinary(ShMant m);
ShMant ShMantFromBinary(unsigned __int128 v);
// Sixteen BCD digits to binary, and a binary value below 10^8 to eight BCD
// digits. Every nibble counts with its decimal weight, even one above 9.
inline std::uint64_t ShBcd16ToBinary(std::uint64_t x);
// The same for two lanes of eight digits at once, each to a 32-bit lane.
inline std::uint64_t ShBcd8x2ToBinary(std::uint64_t x);
inline std::uint32_t ShBinaryToBcd8(std::uint32_t v);

// Digits 1 to 23 of a x b truncated (the low 22 digits of the product dropped);
// both without a carry digit. The result may carry into nibble 23.
ShMant ShMantMulTrunc(ShMant a, ShMant b);
// The same for two 15-digit mantissas given as the binary lanes of their digits
// 1 to 16 (ShBcd8x2ToBinary of the upper 16 nibbles).
inline ShMant ShMulTrunc15Lanes(std::uint64_t x, std::uint64_t y);
// Digits 1 to 23 of a / b truncated, digit 1 being the units of the quotient of
// the two mantissas read as d1.d2...; needs a < 10 b (both aligned).
ShMant ShMantDivTrunc(ShMant a, ShMant b);
// The 23 digits of the square root of the mantissa (times 10 when oddExponent),
// truncated; a must be aligned (digit 1 nonzero, no carry).
ShMant ShMantSqrtTrunc(ShMant a, bool oddExponent);
// The same on the binary value of the 24 digits, giving the binary value.
unsigned __int128 ShSqrtTruncBinary(unsigned __int128 x, bool oddExponent);
// The same from a double estimate of the root and exact integer corrections,
// with no wide division, for x in [10^22, 10^24) (ShSqrtTruncBinary otherwise).
unsigned __int128 ShSqrtTruncBinaryQuick(unsigned __int128 x, bool oddExponent);
// floor(sqrt(mant 10^16)) (mant 10^17 when oddExponent) for mant below 10^15:
// the first 16 digits of ShSqrtTruncBinary(mant 10^8, oddExponent), which is
// all a 15-digit root rounded on digit 16 reads.
std::uint64_t ShSqrtDigits16(std::uint64_t mant, bool oddExponent);

// Exponent word <-> exponent and sign. Words 0 and 0x5000 are zero; decoding any
// other word reads its four nibbles as decimal digits.
struct ShExpInfo {
    int exp;
    bool neg;
    bool zero;
};
inline ShExpInfo ShDecodeExpWord(std::uint16_t word);
inline std::uint16_t ShEncodeExpWord(int exp, bool neg);  // exp within -999 to 999, else 0

struct ShNum {
    ShMant mant = 0;       // zero mantissa: the value is zero
    int exp = kShZeroExp;  // decimal exponent of digit 1
    bool neg = false;
};

enum class ShRange { kInRange, kOverflow, kUnderflow };

// A finite work value taken apart (the kind nibble is not read: callers pass
// numbers). A zero value gives mant 0 and exp kShZeroExp.
inline ShNum ShLoad(const BcdWork& w);
// Normalises n in place: a carry digit moves the mantissa one digit right, leading
// zeros move it left; reports the exponent range. A zero mantissa is in range.
inline ShRange ShNormalise(ShNum* n);
// Shifts leading zeros out without range rules (operands of multiply and divide).
inline void ShAlign(ShNum* n);
// Normalises and writes n: zero, an infinity of n's sign, or the number.
inline void ShStore(ShNum n, BcdWork* out);

// Special work values as the routines write them: every other byte cleared.
inline void ShWriteZero(BcdWork* w);
inline void ShWriteInfinity(bool neg, BcdWork* w);
// Undefined writes byte 0 only.
inline void ShWriteUndefined(BcdWork* w);

// ---------------------------------------------------------------------------
// Hot helpers, inline: every entry loads, stores and adds mantissas.

namespace sh_detail {
inline constexpr ShMant kSixes = ShMantFromWords(0x66666666, 0x66666666, 0x66666666);
// The lowest bit of nibbles 1 to 24: where a carry into each nibble shows.
inline constexpr ShMant kNibbleCarries = ShMantFromWords(0x11111111, 0x11111111, 0x11111111) << 4;

// Exponent words of the positive values 10^-999 to 10^999.
inline constexpr std::array<std::uint16_t, 1999> kExpWords = [] {
    std::array<std::uint16_t, 1999> words{};
    for (int i = 0; i < 1999; ++i) {
        int v = i + 1;
        words[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(
            ((v / 1000) << 12) | ((v / 100 % 10) << 8) | ((v / 10 % 10) << 4) | (v % 10));
    }
    return words;
}();

// (hi 2^64 + lo) / d and its remainder, for hi < d.
inline std::uint64_t Divide128By64(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                   std::uint64_t* rem) {
#if defined(__x86_64__)
    std::uint64_t q, r;
    __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d) : "cc");
    *rem = r;
    return q;
#else
    unsigned __int128 n = (static_cast<unsigned __int128>(hi) << 64) | lo;
    *rem = static_cast<std::uint64_t>(n % d);
    return static_cast<std::uint64_t>(n / d);
#endif
}

inline std::uint64_t LoadBig64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v;
}
inline std::uint32_t LoadBig32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
    return v;
}
inline void StoreBig64(std::uint8_t* p, std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    std::memcpy(p, &v, 8);
}
inline void StoreBig32(std::uint8_t* p, std::uint32_t v) {
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}
}  // namespace sh_detail

inline unsigned __int128 ShDivSmall(unsigned __int128 x, std::uint64_t d, std::uint64_t* rem) {
    auto hi = static_cast<std::uint64_t>(x >> 64), lo = static_cast<std::uint64_t>(x);
    std::uint64_t r = 0, qHigh = 0;
    if (hi >= d) {
        qHigh = hi / d;
        hi %= d;
    }
    std::uint64_t qLow = sh_detail::Divide128By64(hi, lo, d, &r);
    if (rem) *rem = r;
    return (static_cast<unsigned __int128>(qHigh) << 64) | qLow;
}

inline std::uint64_t ShBcd8x2ToBinary(std::uint64_t x) {
    x -= ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) * 6;
    x -= ((x >> 8) & 0x00FF00FF00FF00FFULL) * 156;
    x -= ((x >> 16) & 0x0000FFFF0000FFFFULL) * 55536;
    return x;
}

inline std::uint64_t ShBcd16ToBinary(std::uint64_t x) {
    x = ShBcd8x2ToBinary(x);
    return x - (x >> 32) * (0x100000000ULL - 100000000ULL);
}

// The halves of four digits sit in 32-bit lanes, and BCD(g) = g + 6 (g/10 +
// 16 g/100 + 256 g/1000) for each, the three quotients taken in both lanes at once.
inline std::uint32_t ShBinaryToBcd8(std::uint32_t v) {
    std::uint64_t hi = v / 10000;
    std::uint64_t x = (hi << 32) | (v - static_cast<std::uint32_t>(hi) * 10000);
    std::uint64_t q1 = ((x * 3277) >> 15) & 0x000003FF000003FFULL;  // lane / 10
    std::uint64_t q2 = ((x * 5243) >> 19) & 0x0000007F0000007FULL;  // lane / 100
    std::uint64_t q3 = ((x * 8389) >> 23) & 0x0000000F0000000FULL;  // lane / 1000
    x += 6 * (q1 + (q2 << 4) + (q3 << 8));
    return static_cast<std::uint32_t>((x >> 16) | x);
}

// The 15-digit integers multiply to at most 30 digits, and dropping 22 digits
// of the full product drops 6 of these.
inline ShMant ShMulTrunc15Lanes(std::uint64_t x, std::uint64_t y) {
    constexpr std::uint64_t kE8 = 100000000;
    std::uint64_t a1 = x >> 32, a0 = x & 0xFFFFFFFF, b1 = y >> 32, b0 = y & 0xFFFFFFFF;
    std::uint64_t c0 = a0 * b0, c1 = a0 * b1 + a1 * b0, c2 = a1 * b1;
    // The product in base 10^8, d3 d2 d1 d0: every column split at once, then
    // two short carries.
    std::uint64_t c0h = c0 / kE8, c1h = c1 / kE8, c2h = c2 / kE8;
    std::uint64_t t1 = c0h + (c1 - c1h * kE8);  // below 2 x 10^8
    bool k1 = t1 >= kE8;
    std::uint64_t t2 = c1h + (c2 - c2h * kE8) + k1;  // below 2 x 10^8
    bool k2 = t2 >= kE8;
    auto d1 = static_cast<std::uint32_t>(k1 ? t1 - kE8 : t1);
    auto d2 = static_cast<std::uint32_t>(k2 ? t2 - kE8 : t2);
    auto d3 = static_cast<std::uint32_t>(c2h + k2);
    auto q = static_cast<std::uint32_t>(c0 / 1000000 - c0h * 100);  // top two digits of d0
    return (static_cast<ShMant>(ShBinaryToBcd8(d3)) << 72) |
           (static_cast<ShMant>(ShBinaryToBcd8(d2)) << 40) |
           (static_cast<ShMant>(ShBinaryToBcd8(d1)) << 8) | (q + q / 10 * 6);
}

inline int ShMantDigit(ShMant m, int k) {
    if (k < 0 || k > 23) return 0;
    return static_cast<int>((m >> (4 * ShDigitNibble(k))) & 0xF);
}

inline ShMant ShMantSetDigit(ShMant m, int k, int d) {
    if (k < 0 || k > 23) return m;
    int shift = 4 * ShDigitNibble(k);
    return (m & ~(static_cast<ShMant>(0xF) << shift)) | (static_cast<ShMant>(d & 0xF) << shift);
}

inline ShMant ShMantDigitValue(int k, int d) {
    return ShMantSetDigit(0, k, d);
}

inline ShMant ShMantAdd(ShMant a, ShMant b) {
    ShMant t1 = a + sh_detail::kSixes;
    ShMant t2 = t1 + b;
    ShMant noCarry = ~(t1 ^ b ^ t2) & sh_detail::kNibbleCarries;
    return t2 - ((noCarry >> 2) | (noCarry >> 3));
}

inline ShMant ShMantSub(ShMant a, ShMant b) {
    ShMant r = a - b;
    ShMant borrow = (a ^ b ^ r) & sh_detail::kNibbleCarries;
    return r - ((borrow >> 2) | (borrow >> 3));
}

inline ShMant ShMantShr(ShMant m, int n) {
    if (n < 0) return ShMantShl(m, -n);
    if (n >= 32) return 0;
    return m >> (4 * n);
}

inline ShMant ShMantShl(ShMant m, int n) {
    if (n < 0) return ShMantShr(m, -n);
    if (n >= kShMantDigits) return 0;
    return (m << (4 * n)) & kShMantMask;
}

inline int ShMantLeadingZeros(ShMant m) {
    // Nibbles 8 to 23 are rarely all zero; below them only digits 16 to 23 remain.
    auto top = static_cast<std::uint64_t>((m & kShMantMask) >> 32);
    if (top != 0) [[likely]]
        return std::countl_zero(top) / 4;
    auto low = static_cast<std::uint32_t>(m);
    return low == 0 ? kShMantDigits : 16 + std::countl_zero(low) / 4;
}

inline ShMant ShMantKeepDigits(ShMant m, int k) {
    if (k < 0) return 0;
    if (k >= 23) return m;
    return m & ~((static_cast<ShMant>(1) << (4 * ShDigitNibble(k))) - 1);
}

inline ShExpInfo ShDecodeExpWord(std::uint16_t word) {
    if (word == 0 || word == 0x5000) return {kShZeroExp, false, true};
    // Nibble pairs to bytes of 10 a + b, then the two bytes to 100 h + l: the same
    // as weighting the four nibbles, for any word.
    unsigned t = word - ((word >> 4) & 0x0F0Fu) * 6;
    int v = static_cast<int>((t >> 8) * 100 + (t & 0xFF));
    bool neg = v > 5000;
    return {v - (neg ? 6000 : 1000), neg, false};
}

inline std::uint16_t ShEncodeExpWord(int exp, bool neg) {
    if (exp < kShExpMin || exp > kShExpMax) return 0;
    std::uint16_t word = sh_detail::kExpWords[static_cast<std::size_t>(exp + 999)];
    return neg ? static_cast<std::uint16_t>(word + 0x5000) : word;
}

inline ShNum ShLoad(const BcdWork& w) {
    ShExpInfo e = ShDecodeExpWord(w.exp);
    if (e.zero) return {};
    // the kind nibble is masked off
    ShMant m = (static_cast<ShMant>(sh_detail::LoadBig64(w.b) & 0x0FFFFFFFFFFFFFFFULL) << 32) |
               sh_detail::LoadBig32(w.b + 8);
    return {m, e.exp, e.neg};
}

inline ShRange ShNormalise(ShNum* n) {
    while (n->mant > kShMantMask) [[unlikely]] {  // only after sums of values that carried already
            n->mant >>= 4;
            ++n->exp;
        }
    // Results are mostly normalised already or one carry digit off.
    int lz = ShMantLeadingZeros(n->mant);
    if (lz == 1) [[likely]] {
    } else if (lz == 0) {
        n->mant >>= 4;
        ++n->exp;
    } else if (lz == kShMantDigits) {
        *n = ShNum{};
        return ShRange::kInRange;
    } else {
        n->mant <<= 4 * (lz - 1);
        n->exp -= lz - 1;
    }
    if (n->exp > kShExpMax) [[unlikely]]
        return ShRange::kOverflow;
    if (n->exp < kShExpMin) [[unlikely]]
        return ShRange::kUnderflow;
    return ShRange::kInRange;
}

inline void ShAlign(ShNum* n) {
    int lz = ShMantLeadingZeros(n->mant);
    if (lz > 1 && lz < kShMantDigits) {
        n->mant = ShMantShl(n->mant, lz - 1);
        n->exp -= lz - 1;
    }
}

inline void ShWriteZero(BcdWork* w) {
    std::memset(w, 0, sizeof *w);
}

inline void ShWriteInfinity(bool neg, BcdWork* w) {
    std::memset(w, 0, sizeof *w);
    w->b[0] = kBcdKindInfinity << 4;
    w->exp = neg ? kBcdExpNegInf : kBcdExpPosInf;
}

inline void ShWriteUndefined(BcdWork* w) {
    w->b[0] = kBcdKindUndefined << 4;
}

inline void ShStore(ShNum n, BcdWork* out) {
    switch (ShNormalise(&n)) {
        case ShRange::kOverflow:
            return ShWriteInfinity(n.neg, out);
        case ShRange::kUnderflow:
            return ShWriteZero(out);
        case ShRange::kInRange:
            break;
    }
    if (n.mant == 0) return ShWriteZero(out);
    sh_detail::StoreBig64(out->b, static_cast<std::uint64_t>(n.mant >> 32));
    sh_detail::StoreBig32(out->b + 8, static_cast<std::uint32_t>(n.mant));
    out->exp = ShEncodeExpWord(n.exp, n.neg);
}

}  // namespace tl
