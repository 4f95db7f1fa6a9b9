#include "numbers/sh_work.h"

#include <cmath>

namespace tl {

namespace {

using U128 = unsigned __int128;

constexpr std::uint64_t kE8 = 100000000;

// Eight BCD digits to binary: pairs, then fours, then eights, one lane step each.
std::uint32_t Bcd8ToBinary(std::uint32_t x) {
    x -= ((x >> 4) & 0x0F0F0F0F) * 6;
    x -= ((x >> 8) & 0x00FF00FF) * 156;
    x -= ((x >> 16) & 0x0000FFFF) * 55536;
    return x;
}

// Largest r with r * r <= y, for y below 2^126.
std::uint64_t Isqrt128(U128 y) {
    if (y == 0) return 0;
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(y)));
    if (r == 0) r = 1;
    r = static_cast<std::uint64_t>((r + y / r) / 2);  // one Newton step from 53 bits
    while (static_cast<U128>(r) * r > y) --r;
    while (static_cast<U128>(r + 1) * (r + 1) <= y) ++r;
    return r;
}

// The four 64-bit limbs of x m, least significant first.
void Multiply128(U128 x, U128 m, std::uint64_t out[4]) {
    auto x0 = static_cast<std::uint64_t>(x), x1 = static_cast<std::uint64_t>(x >> 64);
    auto m0 = static_cast<std::uint64_t>(m), m1 = static_cast<std::uint64_t>(m >> 64);
    U128 p00 = static_cast<U128>(x0) * m0, p01 = static_cast<U128>(x0) * m1;
    U128 p10 = static_cast<U128>(x1) * m0, p11 = static_cast<U128>(x1) * m1;
    U128 mid = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
    out[0] = static_cast<std::uint64_t>(p00);
    out[1] = static_cast<std::uint64_t>(mid);
    U128 high = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
    out[2] = static_cast<std::uint64_t>(high);
    out[3] = static_cast<std::uint64_t>(high >> 64);
}

}  // namespace

// Long division in base 2^64 with a normalised two-limb divisor: each quotient
// limb is estimated from the top limbs, corrected against the second divisor
// limb, and settled by one multiply-and-subtract (adding back at most once).
U128 ShMulDiv(U128 x, U128 m, U128 d) {
    std::uint64_t u[4];
    Multiply128(x, m, u);
    if ((d >> 64) == 0) {  // one limb: limb by limb from the top
        auto d0 = static_cast<std::uint64_t>(d);
        std::uint64_t q[4], r = 0;
        for (int i = 3; i >= 0; --i) q[i] = sh_detail::Divide128By64(r, u[i], d0, &r);
        return (static_cast<U128>(q[1]) << 64) | q[0];
    }
    int s = std::countl_zero(static_cast<std::uint64_t>(d >> 64));
    U128 v = d << s;
    auto v1 = static_cast<std::uint64_t>(v >> 64), v0 = static_cast<std::uint64_t>(v);
    std::uint64_t un[5];
    un[4] = s ? u[3] >> (64 - s) : 0;
    for (int i = 3; i > 0; --i) un[i] = s ? (u[i] << s) | (u[i - 1] >> (64 - s)) : u[i];
    un[0] = u[0] << s;
    std::uint64_t q[2];
    for (int j = 1; j >= 0; --j) {
        U128 top = (static_cast<U128>(un[j + 2]) << 64) | un[j + 1];
        U128 qhat, rhat;
        if (un[j + 2] >= v1) {
            qhat = ~std::uint64_t{0};
            rhat = top - qhat * v1;
        } else {
            std::uint64_t r = 0;
            qhat = sh_detail::Divide128By64(un[j + 2], un[j + 1], v1, &r);
            rhat = r;
        }
        while ((rhat >> 64) == 0 && qhat * v0 > ((rhat << 64) | un[j])) {
            --qhat;
            rhat += v1;
        }
        // un[j..j+2] -= qhat v
        U128 p0 = qhat * v0, p1 = qhat * v1 + (p0 >> 64);
        U128 t = static_cast<U128>(un[j]) - static_cast<std::uint64_t>(p0);
        un[j] = static_cast<std::uint64_t>(t);
        std::uint64_t borrow = (t >> 64) ? 1 : 0;
        t = static_cast<U128>(un[j + 1]) - static_cast<std::uint64_t>(p1) - borrow;
        un[j + 1] = static_cast<std::uint64_t>(t);
        borrow = (t >> 64) ? 1 : 0;
        t = static_cast<U128>(un[j + 2]) - static_cast<std::uint64_t>(p1 >> 64) - borrow;
        un[j + 2] = static_cast<std::uint64_t>(t);
        if (t >> 64) {  // one too many: add the divisor back
            --qhat;
            U128 c = static_cast<U128>(un[j]) + v0;
            un[j] = static_cast<std::uint64_t>(c);
            c = static_cast<U128>(un[j + 1]) + v1 + static_cast<std::uint64_t>(c >> 64);
            un[j + 1] = static_cast<std::uint64_t>(c);
            un[j + 2] += static_cast<std::uint64_t>(c >> 64);
        }
        q[j] = static_cast<std::uint64_t>(qhat);
    }
    return (static_cast<U128>(q[1]) << 64) | q[0];
}

unsigned __int128 ShMantToBinary(ShMant m) {
    return static_cast<U128>(ShBcd16ToBinary(static_cast<std::uint64_t>(m >> 32))) * kE8 +
           Bcd8ToBinary(static_cast<std::uint32_t>(m));
}

ShMant ShMantFromBinary(unsigned __int128 v) {
    std::uint64_t lo = 0;
    auto hi = static_cast<std::uint64_t>(ShDivSmall(v, kE8, &lo));
    ShMant top = (static_cast<ShMant>(ShBinaryToBcd8(static_cast<std::uint32_t>(hi / kE8))) << 32) |
                 ShBinaryToBcd8(static_cast<std::uint32_t>(hi % kE8));
    return (top << 32) | ShBinaryToBcd8(static_cast<std::uint32_t>(lo));
}

ShMant ShMantMulTrunc(ShMant a, ShMant b) {
    if (static_cast<std::uint32_t>(a) == 0 && static_cast<std::uint32_t>(b) == 0)
        return ShMulTrunc15Lanes(ShBcd8x2ToBinary(static_cast<std::uint64_t>(a >> 32)),
                                 ShBcd8x2ToBinary(static_cast<std::uint64_t>(b >> 32)));
    // Limbs of 8 digits, least significant first: the words W2, W1, W0.
    std::uint64_t x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = Bcd8ToBinary(static_cast<std::uint32_t>(a >> (32 * i)));
        y[i] = Bcd8ToBinary(static_cast<std::uint32_t>(b >> (32 * i)));
    }
    std::uint64_t p[6] = {
        x[0] * y[0],
        x[0] * y[1] + x[1] * y[0],
        x[0] * y[2] + x[1] * y[1] + x[2] * y[0],
        x[1] * y[2] + x[2] * y[1],
        x[2] * y[2],
        0,
    };
    for (int i = 0; i < 5; ++i) {
        p[i + 1] += p[i] / kE8;
        p[i] %= kE8;
    }
    // The product has 46 digits with the units of digit 1 x digit 1 at 10^44;
    // dropping 22 digits keeps limbs 2 to 5 moved down by six digits.
    constexpr std::uint64_t kE6 = 1000000;
    auto w2 = static_cast<std::uint32_t>((p[3] % kE6) * 100 + p[2] / kE6);
    auto w1 = static_cast<std::uint32_t>((p[4] % kE6) * 100 + p[3] / kE6);
    auto w0 = static_cast<std::uint32_t>((p[5] % kE6) * 100 + p[4] / kE6);
    return ShMantFromWords(ShBinaryToBcd8(w0), ShBinaryToBcd8(w1), ShBinaryToBcd8(w2));
}

ShMant ShMantDivTrunc(ShMant a, ShMant b) {
    U128 y = ShMantToBinary(b);
    if (y == 0) return 0;
    constexpr U128 kE22 = static_cast<U128>(10000000000ULL) * 1000000000000ULL;
    return ShMantFromBinary(ShMulDiv(ShMantToBinary(a), kE22, y));  // floor(x 10^22 / y)
}

ShMant ShMantSqrtTrunc(ShMant a, bool oddExponent) {
    return ShMantFromBinary(ShSqrtTruncBinary(ShMantToBinary(a), oddExponent));
}

U128 ShSqrtTruncBinary(U128 x, bool oddExponent) {
    // floor(sqrt(A * 10^22)) (A * 10^23 for an odd exponent) where A is the 23-digit
    // integer of a: the root of a part that fits 128 bits, then j more digits.
    int j = oddExponent ? 5 : 4;
    U128 y = x * (oddExponent ? 10000000000000ULL : 100000000000000ULL);
    std::uint64_t r0 = Isqrt128(y);
    U128 rem = y - static_cast<U128>(r0) * r0;
    U128 scale = 1;
    for (int i = 0; i < j; ++i) scale *= 10;
    // Largest d below 10^j with 2 r0 10^j d + d^2 <= rem 10^2j.
    U128 target = rem * scale * scale;
    U128 twice = static_cast<U128>(r0) * 2 * scale;
    U128 d = target / twice;
    if (d >= scale) d = scale - 1;
    while (twice * d + d * d > target) --d;
    return static_cast<U128>(r0) * scale + d;
}

namespace {

using I128 = __int128;

constexpr U128 kE22 = static_cast<U128>(10000000000ULL) * 1000000000000ULL;
constexpr U128 kE24 = kE22 * 100;

// Estimates of values below 2^127 in size: the high word signed and the low
// word less its last bit, each by one signed conversion (no branch on the
// sign, no unsigned conversion sequence); within a few units in the last
// place, which the corrections that follow absorb.
double ToDouble(I128 v) {
    return static_cast<double>(static_cast<std::int64_t>(v >> 64)) * 0x1p64 +
           static_cast<double>(static_cast<std::int64_t>(static_cast<std::uint64_t>(v) >> 1)) * 2.0;
}

double ToDouble(U128 v) {
    return ToDouble(static_cast<I128>(v));
}

// floor(v) for |v| below 2^62, without a library call.
std::int64_t Floor(double v) {
    const auto t = static_cast<std::int64_t>(v);
    return t - (v < static_cast<double>(t) ? 1 : 0);
}

// A positive estimate below 2^86 as an integer, its low 24 bits dropped (the
// corrections that follow absorb them) so that one signed 64-bit conversion
// serves.
I128 Estimate(double v) {
    return static_cast<I128>(static_cast<std::int64_t>(v * 0x1p-24)) << 24;
}

}  // namespace

U128 ShDivTrunc23Binary(U128 a, U128 d) {
    return ShDivTrunc23Binary(a, ShDivisor23Of(d));
}

// One division: the scaled reciprocal is the reciprocal times 10^22, an
// estimate a rounding further off, which the corrections absorb.
ShDivisor23 ShDivisor23Of(U128 d) {
    const double inverse = 1 / ToDouble(d);
    return {d, inverse, 1e22 * inverse, 1e16 * inverse};
}

// The estimate is within about 2^10 of the quotient (below 2^60), so the
// remainder is below 2^91 in size, exact modulo 2^128; the second estimate,
// r / d within 2^-40, lands within one, which one step settles.
std::uint64_t ShDivTrunc17Binary(U128 a, const ShDivisor23& divisor) {
    const U128 d = divisor.d;
    auto q = static_cast<std::int64_t>(ToDouble(a) * divisor.scaled16);
    I128 r = static_cast<I128>(a * 10000000000000000ULL - static_cast<U128>(static_cast<I128>(q)) * d);
    const std::int64_t step = Floor(ToDouble(r) * divisor.inverse);
    q += step;
    r -= static_cast<I128>(step) * static_cast<I128>(d);
    q += (r >= static_cast<I128>(d) ? 1 : 0) - (r < 0 ? 1 : 0);
    return static_cast<std::uint64_t>(q);
}

// The estimate, from products with the reciprocals (each within a few units
// in the last place), is within 2^31 of the quotient, so the remainder it
// leaves is below 2^111 in size and exact in 128 bits modulo 2^128; a second
// estimate from it lands within one, which the last steps settle.
U128 ShDivTrunc23Binary(U128 a, const ShDivisor23& divisor) {
    const U128 d = divisor.d;
    if (a >= kE24 || d < kE22 || d >= kE24) return ShMulDiv(a, kE22, d);
    if (a == 0) return 0;
    I128 q = Estimate(ToDouble(a) * divisor.scaled);
    I128 r = static_cast<I128>(a * kE22 - static_cast<U128>(q) * d);
    const auto step = static_cast<I128>(Floor(ToDouble(r) * divisor.inverse));
    q += step;
    r -= step * static_cast<I128>(d);
    while (r < 0) {
        --q;
        r += static_cast<I128>(d);
    }
    while (r >= static_cast<I128>(d)) {
        ++q;
        r -= static_cast<I128>(d);
    }
    return static_cast<U128>(q);
}

// The estimate from the double root of mant 10^16 (10^17), both exact or
// within half a unit in the last place, is within 2 of the root; the square
// it leaves is exact modulo 2^64.
std::uint64_t ShSqrtDigits16(std::uint64_t mant, bool oddExponent) {
    const std::uint64_t scale = oddExponent ? 100000000000000000ULL : 10000000000000000ULL;
    const U128 y = static_cast<U128>(mant) * scale;
    auto r = static_cast<std::uint64_t>(
        std::sqrt(static_cast<double>(static_cast<std::int64_t>(mant)) * static_cast<double>(scale)));
    auto e = static_cast<std::int64_t>(static_cast<std::uint64_t>(y) - r * r);
    while (e < 0) {
        --r;
        e += static_cast<std::int64_t>(2 * r + 1);
    }
    while (e > static_cast<std::int64_t>(2 * r)) {
        e -= static_cast<std::int64_t>(2 * r + 1);
        ++r;
    }
    return r;
}

// The root y of x 10^22 (10^23) lies below 2^78; the estimate is within
// 2^28 of it, so y - r^2 is below 2^107 in size, exact modulo 2^128,
// and one Newton correction in doubles lands within one.
U128 ShSqrtTruncBinaryQuick(U128 x, bool oddExponent) {
    if (x < kE22 || x >= kE24) return ShSqrtTruncBinary(x, oddExponent);
    const U128 y = x * (oddExponent ? kE22 * 10 : kE22);
    I128 r = Estimate(std::sqrt(ToDouble(x) * (oddExponent ? 1e23 : 1e22)));
    I128 e = static_cast<I128>(y - static_cast<U128>(r) * static_cast<U128>(r));
    const auto step = static_cast<I128>(Floor(ToDouble(e) / (2.0 * ToDouble(r))));
    r += step;
    e = static_cast<I128>(y - static_cast<U128>(r) * static_cast<U128>(r));
    while (e < 0) {
        e += 2 * r - 1;
        --r;
    }
    while (e >= 2 * r + 1) {
        e -= 2 * r + 1;
        ++r;
    }
    return static_cast<U128>(r);
}

}  // namespace tl
