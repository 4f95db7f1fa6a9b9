// Back-end 0's arithmetic on the doubles it reads, for chains of operations.
//
// The fallback reads each operand as the double nearest its digits, computes
// in doubles and stores the 13 digits of the result (rounded to nearest,
// ties to even). The next operation reads those digits back as the double
// nearest them. A chain of operations can therefore keep its values as those
// doubles and never write the digits in between:
//
//     BcdReal t = a;                      double x, y, t;
//     BcdMul(t, b);                       BcdFallbackReadDouble(a, &x);
//     BcdAdd(t, c);                       BcdFallbackReadDouble(b, &y);
//                                         BcdFallbackRound(x * y, &t);
//                                         BcdFallbackRound(t + z, &t);
//                                         BcdFallbackStoreRounded(t, &out);
//
// give the same bytes. The same holds for the functions whose fallback slot
// is one call of the C library on the double (exp and ln of a positive x,
// sin and cos in radians), once the argument's special cases are out of the
// way. Each step answers false where it cannot settle the result on the spot
// (a result within 2^-6 of its 13th digit from a half, zero digits it
// cannot read, infinities, exponents far out); the caller then takes the
// operation on the digits, whose result reads back as usual.
//
// Only for back-end 0: callers check BcdInstalledOps() == nullptr.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numbers/bcd_fallback_real.h"
#include "numbers/bcd_types.h"
#include "numbers/sh_work.h"

namespace tl {

// The double the fallback reads x as, when x is a plain finite real (digits
// 0 to 9 with a nonzero first one, or all bytes zero) whose power of ten
// lies within +-27 of its digits less their trailing zeros; false otherwise.
inline bool BcdFallbackReadDouble(const BcdReal& x, double* out);
// The double that the fallback's 13 digits of r read back as; false where
// that is not settled here (see above). r is the result of one operation
// in doubles on values this file read or rounded.
inline bool BcdFallbackRound(double r, double* out);
// BcdFallbackRound's digits of a nonzero r: n from 10^12 to 10^13 - 1 (held
// exactly) and the exponent e of the first one; false for zero and wherever
// BcdFallbackRound declines for want of digits (its result may still decline
// for a far exponent).
inline bool BcdFallbackRoundDigits(double r, double* n, int* e);
// The bytes of a value that BcdFallbackRound gave (or zero).
inline void BcdFallbackStoreRounded(double d, BcdReal* out);

// ---------------------------------------------------------------------------

namespace bcd_doubles {

// The doubles nearest 10^-40 to 10^40.
inline constexpr int kFirst = -40;
inline constexpr double kPow10[] = {
    1e-40, 1e-39, 1e-38, 1e-37, 1e-36, 1e-35, 1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28,
    1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15,
    1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,
    1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,
    1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,
    1e25,  1e26,  1e27,  1e28,  1e29,  1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,
    1e38,  1e39,  1e40};

// Powers of ten a double holds exactly, and those an x87 extended value
// holds exactly (5^27 < 2^64).
inline constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr long double kExactLong[] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// m x 10^k rounded once to the nearest double (m below 2^53, |k| <= 27):
// one multiplication or division by an exact power. Beyond 10^22 the
// extended type rounds once to 64 bits; the conversion to a double then
// rounds as the exact value would, unless the extended result lies exactly
// half-way between two doubles, which declines.
[[gnu::always_inline]] inline bool Scale(double m, int k, double* out) {
    if (k >= -22 && k <= 22) [[likely]] {
        *out = k >= 0 ? m * kExact[k] : m / kExact[-k];
        return true;
    }
    if (k < -27 || k > 27) return false;
    const long double wide = k >= 0 ? static_cast<long double>(m) * kExactLong[k]
                                    : static_cast<long double>(m) / kExactLong[-k];
    std::uint64_t mantissa;
    std::memcpy(&mantissa, &wide, sizeof mantissa);
    if ((mantissa & 0x7FF) == 0x400) return false;
    *out = static_cast<double>(wide);
    return true;
}

}  // namespace bcd_doubles

inline bool BcdFallbackReadDouble(const BcdReal& x, double* out) {
    const bcd_quick::Operand v = bcd_quick::Read(x);
    if (!bcd_quick::Plain(v, v)) [[unlikely]] {
        // Zero: every byte clear.
        static constexpr BcdReal kZero{};
        if (std::memcmp(&x, &kZero, sizeof x) != 0) return false;
        *out = 0;
        return true;
    }
    // Trailing zeros dropped, as the fallback's reading drops them.
    const int zeros = std::countr_zero(v.top) / 4;
    const double m =
        static_cast<double>(static_cast<std::int64_t>(ShBcd16ToBinary(v.top >> (4 * zeros))));
    return bcd_doubles::Scale(v.neg ? -m : m, v.exp - 14 + zeros, out);
}

[[gnu::always_inline]] inline bool BcdFallbackRoundDigits(double r, double* n, int* exp) {
    namespace d = bcd_doubles;
    const auto bits = std::bit_cast<std::uint64_t>(r);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF) [[unlikely]]
        return false;
    // |r| lies in [2^(b-1023), 2^(b-1022)): its decimal exponent is this
    // floor of (b - 1023) log10 2 or one more.
    int e = ((biased - 1023) * 78913) >> 18;
    const int s = 12 - e;
    if (s - 1 < d::kFirst || s > -d::kFirst) [[unlikely]]
        return false;
    // One multiplication by the double nearest 10^s gives y within 2^-52
    // relative of the exact scaled value, below 2^44 within 2^-8: y rounds
    // as the exact value does unless it lies within 2^-6 of a half.
    const double a = std::fabs(r);
    const double y0 = a * d::kPow10[s - d::kFirst], y1 = a * d::kPow10[s - 1 - d::kFirst];
    const bool up = y0 >= static_cast<double>(bcd_quick::kHigh13);
    const double y = up ? y1 : y0;
    e += up ? 1 : 0;
    if (y < static_cast<double>(bcd_quick::kLow13 + 1) ||
        y >= static_cast<double>(bcd_quick::kHigh13 - 1)) [[unlikely]]
        return false;
    const double t = y + 0x1p52;
    *n = t - 0x1p52;
    *exp = e;
    return std::fabs(y - *n) < 0.5 - 0x1p-6;
}

[[gnu::always_inline]] inline bool BcdFallbackRound(double r, double* out) {
    double n;
    int e;
    if (BcdFallbackRoundDigits(r, &n, &e)) [[likely]]
        return bcd_doubles::Scale(std::signbit(r) ? -n : n, e - 12, out);
    if (r != 0) return false;
    // The digits of zero read back as plus zero.
    *out = 0;
    return true;
}

inline void BcdFallbackStoreRounded(double v, BcdReal* out) {
    namespace d = bcd_doubles;
    if (v == 0) {
        std::memset(out, 0, sizeof *out);
        return;
    }
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    int e = ((biased - 1023) * 78913) >> 18;
    const int s = 12 - e;
    const double a = std::fabs(v);
    const double y0 = a * d::kPow10[s - d::kFirst], y1 = a * d::kPow10[s - 1 - d::kFirst];
    const bool up = y0 >= static_cast<double>(bcd_quick::kHigh13);
    const double y = up ? y1 : y0;
    e += up ? 1 : 0;
    // v is the double nearest 13 digits: y lies within 2^-8 of them.
    const auto n = static_cast<std::uint64_t>(y + 0.5);
    bcd_quick::Write(n, false, e, std::signbit(v), out);
}

}  // namespace tl
