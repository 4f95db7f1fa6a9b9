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
// way. Most results settle on the doubles alone; one within 2^-7 of its
// 13th digit from a half, or far out in exponent, goes through the digits'
// own rounding. Only what has no digits is left to the caller: a real that
// is not a plain finite number does not read, and an infinite or undefined
// result does not round. The caller then takes the operation on the digits.
//
// Only for back-end 0: callers check BcdInstalledOps() == nullptr.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numbers/bcd_fallback.h"
#include "numbers/bcd_fallback_real.h"
#include "numbers/bcd_types.h"
#include "numbers/sh_work.h"

namespace tl {

// The double the fallback reads x as, when x is a plain finite real (digits
// 0 to 9 with a nonzero first one and an exponent within +-300, or all
// bytes zero); false otherwise.
inline bool BcdFallbackReadDouble(const BcdReal& x, double* out);
// The double that the fallback's 13 digits of r read back as; false for an
// infinite or undefined r. r is the result of one operation in doubles on
// values this file read or rounded.
inline bool BcdFallbackRound(double r, double* out);
// The 13 digits BcdFallbackRound gives a nonzero r, where the doubles alone
// settle them: n from 10^12 to 10^13 - 1 (held exactly) and the exponent e
// of the first one; false for zero, near a half and far out, where the
// caller takes BcdFallbackRound.
inline bool BcdFallbackRoundDigits(double r, double* n, int* e);
// The bytes of a value that BcdFallbackRound gave (or zero).
inline void BcdFallbackStoreRounded(double d, BcdReal* out);

// ---------------------------------------------------------------------------

namespace bcd_doubles {

// The doubles nearest 10^-40 to 10^40.
inline constexpr int kFirst = -40;
inline constexpr double kPow10[] = {
    1e-40, 1e-39, 1e-38, 1e-37, 1e-36, 1e-35, 1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29,
    1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17,
    1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,
    1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,
    1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,
    1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,  1e31,
    1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38,  1e39,  1e40};

// Powers of ten a double holds exactly, and those an x87 extended value
// holds exactly (5^27 < 2^64).
inline constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr long double kExactLong[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                             1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                             1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                             1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// For each binade of doubles with decimal exponents from -28 to 52: the
// exponent e its values have (or e + 1), the doubles nearest 10^(12-e) and
// 10^(11-e), which scale its values to 13 digits before the point. Outside
// those exponents the scalings are 0, which no value settles with.
struct Binade {
    double scale, scaleDown;
    int e;
};
inline constexpr int kFirstBinade = 1023 - 100;
inline constexpr auto kBinades = [] {
    std::array<Binade, 281> t{};
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        // |r| in [2^q, 2^(q+1)) has the decimal exponent floor(q log10 2) or one more.
        const int q = i + kFirstBinade - 1023;
        const int e = (q * 78913) >> 18;
        const int s = 12 - e;
        t[static_cast<std::size_t>(i)].e = e;
        if (s - 1 >= kFirst && s <= -kFirst)
            t[static_cast<std::size_t>(i)] = {kPow10[s - kFirst], kPow10[s - 1 - kFirst], e};
    }
    return t;
}();

// m x 10^k (|k| from 23 to 27) rounded once to the nearest double: the
// extended type rounds once to 64 bits; the conversion to a double then
// rounds as the exact value would, unless the extended result lies exactly
// half-way between two doubles, which declines. Out of line, so that the
// x87 code stays off the everyday path.
[[gnu::noinline]] inline bool ScaleFar(double m, int k, double* out) {
    if (k < -27 || k > 27) return false;
    const long double wide = k >= 0 ? static_cast<long double>(m) * kExactLong[k]
                                    : static_cast<long double>(m) / kExactLong[-k];
    std::uint64_t mantissa;
    std::memcpy(&mantissa, &wide, sizeof mantissa);
    if ((mantissa & 0x7FF) == 0x400) return false;
    *out = static_cast<double>(wide);
    return true;
}

// m x 10^k rounded once to the nearest double (m below 2^53, |k| <= 27):
// within +-22 one multiplication or division by an exact power.
[[gnu::always_inline]] inline bool Scale(double m, int k, double* out) {
    if (k >= -22 && k <= 22) [[likely]] {
        *out = k >= 0 ? m * kExact[k] : m / kExact[-k];
        return true;
    }
    return ScaleFar(m, k, out);
}

// What the operations store for a finite r, read back: the digits' own
// rounding (exact, ties to even) for the results the doubles leave.
[[gnu::noinline]] inline bool RoundThroughDigits(double r, double* out) {
    if (!std::isfinite(r)) return false;
    BcdReal digits{};
    BcdFallbackDoubleToReal(r, digits);
    *out = BcdFallbackRealToDouble(digits);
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
    if (bcd_doubles::Scale(v.neg ? -m : m, v.exp - 14 + zeros, out)) [[likely]]
        return true;
    *out = BcdFallbackRealToDouble(x);
    return true;
}

[[gnu::always_inline]] inline bool BcdFallbackRoundDigits(double r, double* n, int* exp) {
    namespace d = bcd_doubles;
    const auto bits = std::bit_cast<std::uint64_t>(r);
    const unsigned index = static_cast<unsigned>((bits >> 52) & 0x7FF) - d::kFirstBinade;
    if (index >= std::size(d::kBinades)) [[unlikely]]
        return false;
    // As in BcdFallbackRound, on |r|.
    const d::Binade& binade = d::kBinades[index];
    const double a = std::fabs(r);
    const double y0 = a * binade.scale, y1 = a * binade.scaleDown;
    const bool up = y0 >= static_cast<double>(bcd_quick::kHigh13);
    const double y = up ? y1 : y0;
    if (y < static_cast<double>(bcd_quick::kLow13 + 1) ||
        y >= static_cast<double>(bcd_quick::kHigh13 - 1)) [[unlikely]]
        return false;
    *n = (y + 0x1p52) - 0x1p52;
    *exp = binade.e + (up ? 1 : 0);
    return std::fabs(y - *n) < 0.5 - 0x1p-7;
}

[[gnu::always_inline]] inline bool BcdFallbackRound(double r, double* out) {
    namespace d = bcd_doubles;
    const auto bits = std::bit_cast<std::uint64_t>(r);
    const unsigned index = static_cast<unsigned>((bits >> 52) & 0x7FF) - d::kFirstBinade;
    if (index >= std::size(d::kBinades)) [[unlikely]] {
        if (r != 0) return d::RoundThroughDigits(r, out);
        // The digits of zero read back as plus zero.
        *out = 0;
        return true;
    }
    // One multiplication by the double nearest 10^s gives y within 2^-52
    // relative of the exact scaled value, below 2^44 within 2^-8: y rounds
    // as the exact value does unless it lies within 2^-7 of a half. Both
    // candidate scalings run side by side. The rest take the digits.
    const d::Binade& binade = d::kBinades[index];
    const double y0 = r * binade.scale, y1 = r * binade.scaleDown;
    const bool up = std::fabs(y0) >= static_cast<double>(bcd_quick::kHigh13);
    const double y = up ? y1 : y0;
    // Adding 1.5 x 2^52 rounds a y of either sign to the nearest integer.
    const double n = (y + 0x1.8p52) - 0x1.8p52;
    const double magnitude = std::fabs(y);
    if (magnitude < static_cast<double>(bcd_quick::kLow13 + 1) ||
        magnitude >= static_cast<double>(bcd_quick::kHigh13 - 1) ||
        std::fabs(y - n) >= 0.5 - 0x1p-7) [[unlikely]]
        return d::RoundThroughDigits(r, out);
    if (!d::Scale(n, binade.e + (up ? 1 : 0) - 12, out)) [[unlikely]]
        return d::RoundThroughDigits(r, out);
    return true;
}

inline void BcdFallbackStoreRounded(double v, BcdReal* out) {
    // v reads back from 13 digits, which the conversion to digits gives.
    BcdFallbackDoubleToReal(v, *out);
}

}  // namespace tl
