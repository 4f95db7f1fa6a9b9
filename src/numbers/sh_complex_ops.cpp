#include "numbers/sh_complex_ops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "numbers/sh_arith.h"
#include "numbers/bcd_func_support.h"
#include "numbers/sh_convert.h"
#include "numbers/sh_real_ops.h"
#include "numbers/sh_round.h"
#include "numbers/sh_work.h"

namespace tl {

namespace {

using U128 = unsigned __int128;

constexpr std::uint64_t kE8 = 100000000;

// A plain part: a finite value with a leading digit, decimal digits and an
// exponent within the range; zero is not.
bool PlainPart(const BcdReal& x) {
    if ((x.b[0] >> 4) != kBcdKindFinite || (x.b[0] & 0x0F) == 0 || x.exp == 0 || x.exp == 0x5000)
        return false;
    const ShExpInfo e = ShDecodeExpWord(x.exp);
    const std::uint64_t top = sh_detail::LoadBig64(x.b) & 0x0FFFFFFFFFFFFFFFULL;
    const std::uint64_t aboveNine = ((top + 0x0666666666666666ULL) ^ top) ^ 0x0666666666666666ULL;
    return (aboveNine & 0x1111111111111110ULL) == 0 && e.exp >= kShExpMin && e.exp <= kShExpMax;
}

void WriteHeld(const ShHeldPart& p, BcdReal* out) {
    if (p.mant == 0) return sh_real::WriteZero(out);
    const auto hi = static_cast<std::uint32_t>(p.mant / kE8);
    const auto lo = static_cast<std::uint32_t>(p.mant % kE8);
    sh_real::WriteNumber((static_cast<std::uint64_t>(ShBinaryToBcd8(hi)) << 32) | ShBinaryToBcd8(lo),
                         p.exp, p.neg, out);
}

// The same frame in two binary words, for the sums and products that need
// no wide division: hi holds the carry digit and digits 1 to 15, lo digits
// 16 to 23; digit 1 counts 10^exp. Zero is hi = lo = 0 with the exponent of
// zero.
struct Wide {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    int exp = kShZeroExp;
    bool neg = false;
};

constexpr std::uint64_t kE14 = 100000000000000ULL;
constexpr std::uint64_t kE15 = 1000000000000000ULL;
constexpr std::array<std::uint64_t, 16> kTens = [] {
    std::array<std::uint64_t, 16> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
}();

// floor(x / 10^s) for x below 2^54 and s up to 15 by a multiply: with 2^L
// the least power of two at or above 10^s and m = ceil(2^(54+L) / 10^s),
// x m / 2^(54+L) exceeds x / 10^s by less than 2^-L, too little to reach the
// next integer.
struct TenthPower {
    std::uint64_t multiplier;
    int shift;
};
constexpr std::array<TenthPower, 16> kTenthPowers = [] {
    std::array<TenthPower, 16> t{};
    for (std::size_t s = 0; s < t.size(); ++s) {
        int bits = 0;
        while ((std::uint64_t{1} << bits) < kTens[s]) ++bits;
        const U128 scale = U128{1} << (54 + bits);
        t[s] = TenthPower{static_cast<std::uint64_t>((scale + kTens[s] - 1) / kTens[s]), 54 + bits};
    }
    return t;
}();

[[gnu::always_inline]] inline std::uint64_t Tenths(std::uint64_t x, int s) {
    const TenthPower& r = kTenthPowers[static_cast<std::size_t>(s)];
    return static_cast<std::uint64_t>((static_cast<U128>(x) * r.multiplier) >> r.shift);
}

[[gnu::always_inline]] inline bool IsZero(const Wide& w) {
    return (w.hi | w.lo) == 0;
}

// The decimal digits of v (1 for 0).
[[gnu::always_inline]] inline int DigitCount(std::uint64_t v) {
    int n = 1;
    while (n < 16 && v >= kTens[static_cast<std::size_t>(n)]) ++n;
    return n;
}

// Stored: a carry digit shifted out (digit 23 lost), leading zeros shifted
// in from the right, then the range rules; false when it overflows.
[[gnu::always_inline]] inline bool WideStored(Wide* w) {
    if (IsZero(*w)) {
        *w = Wide{};
        return true;
    }
    if (w->hi >= kE15) {
        w->lo = (w->hi % 10) * (kE8 / 10) + w->lo / 10;
        w->hi /= 10;
        ++w->exp;
    } else if (w->hi < kE14) {
        const int k = w->hi != 0 ? 15 - DigitCount(w->hi) : 23 - DigitCount(w->lo);
        if (k <= 8) {
            const std::uint64_t moved = Tenths(w->lo, 8 - k);
            w->hi = w->hi * kTens[static_cast<std::size_t>(k)] + moved;
            w->lo = (w->lo - moved * kTens[static_cast<std::size_t>(8 - k)]) *
                    kTens[static_cast<std::size_t>(k)];
        } else {
            // with hi zero, k reaches 22: past the table, and nothing to move
            w->hi = (w->hi != 0 ? w->hi * kTens[static_cast<std::size_t>(k)] : 0) +
                    w->lo * kTens[static_cast<std::size_t>(k - 8)];
            w->lo = 0;
        }
        w->exp -= k;
    }
    if (w->exp > kShExpMax) return false;
    if (w->exp < kShExpMin) *w = Wide{};
    return true;
}

// Stored, then digits 1 to 15 rounded half up on digit 16; false where that
// gives an infinity.
[[gnu::always_inline]] inline bool WideHeld(Wide w, ShHeldPart* out) {
    if (!WideStored(&w)) return false;
    if (IsZero(w)) {
        *out = ShHeldPart{};
        return true;
    }
    std::uint64_t mant = w.hi + (w.lo >= kE8 / 2 ? 1 : 0);
    if (mant == kE15) {
        if (w.exp == kShExpMax) return false;
        mant = kE14;
        ++w.exp;
    }
    *out = ShHeldPart{mant, w.exp, w.neg};
    return true;
}

[[gnu::always_inline]] inline Wide WideOfPart(const ShHeldPart& p) {
    return p.mant == 0 ? Wide{} : Wide{p.mant, 0, p.exp, p.neg};
}

// x 10^shift with the range rules of the scaling entry.
bool WideScaled(Wide* w, int shift) {
    if (IsZero(*w)) return true;
    shift = std::clamp(shift, -32768, 32767);
    if (shift >= 1999) return false;
    const int exp = w->exp + static_cast<std::int16_t>(shift);
    if (shift < -1998 || exp < kShExpMin) {
        *w = Wide{};
        return true;
    }
    if (exp > kShExpMax) return false;
    w->exp = exp;
    return true;
}

// The sum on the frame, stored: the operand of larger magnitude the base,
// the other shifted right into the 24 digits (digits past digit 23 lost).
[[gnu::always_inline]] inline bool WideSum(Wide* sum, Wide b, bool subtract) {
    if (subtract && !IsZero(b)) b.neg = !b.neg;
    // Which is larger, and the signs, fall at random: chosen by selects.
    const Wide x = *sum;
    const bool swap =
        b.exp > x.exp || (b.exp == x.exp && (b.hi > x.hi || (b.hi == x.hi && b.lo > x.lo)));
    Wide a{swap ? b.hi : x.hi, swap ? b.lo : x.lo, swap ? b.exp : x.exp, swap ? b.neg : x.neg};
    b = Wide{swap ? x.hi : b.hi, swap ? x.lo : b.lo, swap ? x.exp : b.exp, swap ? x.neg : b.neg};
    const int shift = a.exp - b.exp;
    if (shift < kShMantDigits - 1) {
        std::uint64_t hi = 0, lo = 0;
        if (shift <= 8) {
            hi = Tenths(b.hi, shift);
            lo = (b.hi - hi * kTens[static_cast<std::size_t>(shift)]) *
                     kTens[static_cast<std::size_t>(8 - shift)] +
                 Tenths(b.lo, shift);
        } else {
            const std::uint64_t kept = Tenths(b.hi, shift - 8);
            hi = kept / kE8;
            lo = kept % kE8;
        }
        // a is the larger: taking away leaves no negative result.
        const bool take = a.neg != b.neg;
        const auto low = static_cast<std::int64_t>(a.lo) +
                         (take ? -static_cast<std::int64_t>(lo) : static_cast<std::int64_t>(lo));
        const std::int64_t carry = (low >= static_cast<std::int64_t>(kE8) ? 1 : 0) - (low < 0 ? 1 : 0);
        a.lo = static_cast<std::uint64_t>(low - carry * static_cast<std::int64_t>(kE8));
        a.hi = a.hi + (take ? -hi : hi) + static_cast<std::uint64_t>(carry);
    }
    *sum = a;
    return WideStored(sum);
}

// Digits 1 to 23 of the product of two 15-digit mantissas, truncated (a
// carry digit shifted out at once), digit 1 at 10^shift (10^(shift+1) with
// the carry digit), with the range rules; zero for a zero factor.
[[gnu::always_inline]] inline bool WideProduct(const ShHeldPart& x, const ShHeldPart& y, int shift, Wide* out) {
    if (x.mant == 0 || y.mant == 0) {
        *out = Wide{};
        return true;
    }
    const std::uint64_t a1 = x.mant / kE8, a0 = x.mant % kE8, b1 = y.mant / kE8,
                        b0 = y.mant % kE8;
    const std::uint64_t c2 = a1 * b1, c1 = a1 * b0 + a0 * b1, c0 = a0 * b0;
    // the product is t2 10^16 + d1 10^8 + d0, of 29 or 30 digits
    const std::uint64_t d0 = c0 % kE8, t1 = c1 + c0 / kE8;
    const std::uint64_t d1 = t1 % kE8, t2 = c2 + t1 / kE8;
    Wide p;
    if (t2 >= kE14 / 10) {
        p.hi = t2 * 10 + d1 / (kE8 / 10);
        p.lo = (d1 % (kE8 / 10)) * 10 + d0 / (kE8 / 10);
        p.exp = shift + 1;
    } else {
        p.hi = t2 * 100 + d1 / (kE8 / 100);
        p.lo = (d1 % (kE8 / 100)) * 100 + d0 / (kE8 / 100);
        p.exp = shift;
    }
    p.neg = x.neg != y.neg;
    if (p.exp > kShExpMax) return false;
    *out = p.exp < kShExpMin ? Wide{} : p;
    return true;
}

// The multiply entry on two parts, finished: a zero factor, or an exponent
// sum below the range, gives zero.
bool FinishedProduct(const ShHeldPart& x, const ShHeldPart& y, ShHeldPart* out) {
    const int exp = x.exp + y.exp;
    if (x.mant == 0 || y.mant == 0 || exp < kShExpMin) {
        *out = ShHeldPart{};
        return true;
    }
    Wide p;
    return exp <= kShExpMax && WideProduct(x, y, exp, &p) && WideHeld(p, out);
}

// A nonzero frame divisor taken once for the quotients that share it.
struct WideDivisor {
    ShDivisor23 digits;
    int exp;
    bool neg;
};

WideDivisor DivisorOf(const Wide& d) {
    return WideDivisor{ShDivisor23Of(static_cast<U128>(d.hi) * kE8 + d.lo), d.exp, d.neg};
}

// a / d on the frame by a divisor taken once: 23 digits of the quotient,
// truncated.
bool WideDividedBy(Wide* a, const WideDivisor& d) {
    if (IsZero(*a)) return true;
    const U128 q = ShDivTrunc23Binary(static_cast<U128>(a->hi) * kE8 + a->lo, d.digits);
    std::uint64_t rest = 0;
    const U128 high = ShDivSmall(q, kE8, &rest);
    *a = Wide{static_cast<std::uint64_t>(high), rest, a->exp - d.exp, a->neg != d.neg};
    return WideStored(a);
}

// WideDividedBy, then WideHeld: for stored operands
// the quotient frame lies in (10^21, 10^23), stored as it is or one digit
// up, so its first 17 digits settle the finished part.
bool HeldQuotientOf(const Wide& a, const WideDivisor& d, ShHeldPart* out) {
    if (IsZero(a)) {
        *out = ShHeldPart{};
        return true;
    }
    constexpr U128 kFrameLow = static_cast<U128>(kE15) * 10000000;
    constexpr U128 kFrameHigh = kFrameLow * 10;
    const U128 x = static_cast<U128>(a.hi) * kE8 + a.lo;
    if (x < kFrameLow || x >= kFrameHigh || d.digits.d < kFrameLow || d.digits.d >= kFrameHigh) {
        Wide q = a;
        return WideDividedBy(&q, d) && WideHeld(q, out);
    }
    const std::uint64_t t = ShDivTrunc17Binary(x, d.digits);
    int exp = a.exp - d.exp;
    std::uint64_t mant = 0;
    if (t >= kE15 * 10) {
        mant = t / 100 + (t / 10 % 10 >= 5 ? 1 : 0);
    } else {
        mant = t / 10 + (t % 10 >= 5 ? 1 : 0);
        --exp;
    }
    if (exp > kShExpMax) return false;
    if (exp < kShExpMin) {
        *out = ShHeldPart{};
        return true;
    }
    if (mant == kE15) {
        if (exp == kShExpMax) return false;
        mant = kE14;
        ++exp;
    }
    *out = ShHeldPart{mant, exp, a.neg != d.neg};
    return true;
}

// The divisor c + d i (c and d nonzero) of QuotientOfParts, with what its
// quotients share: the larger exponent m and the frame of (c^2 + d^2) /
// 10^(2m), nonzero.
struct PartsDivisor {
    ShHeldPart c, d;
    int m;
    WideDivisor den;
};

bool PartsDivisorOf(const ShHeldPart& c, const ShHeldPart& d, PartsDivisor* out) {
    const int m = std::max(c.exp, d.exp);
    Wide den, t;
    if (!WideProduct(c, c, 2 * (c.exp - m), &den) || !WideProduct(d, d, 2 * (d.exp - m), &t) ||
        !WideSum(&den, t, false) || IsZero(den))
        return false;
    *out = PartsDivisor{c, d, m, DivisorOf(den)};
    return true;
}

// (a + b i) / (c + d i), each part finished; false where a step leaves the
// range.
bool QuotientOver(const ShHeldPart& a, const ShHeldPart& b, const PartsDivisor& v,
                  ShHeldPart* re, ShHeldPart* im) {
    const ShHeldPart &c = v.c, &d = v.d;
    const int m = v.m;
    // Each sum is formed again one scale up when it comes out zero.
    auto part = [&](const ShHeldPart& p, const ShHeldPart& q, const ShHeldPart& r,
                    const ShHeldPart& s, bool subtract, ShHeldPart* out) {
        Wide sum, u;
        if (!WideProduct(p, q, p.exp + q.exp - 2 * m, &sum) ||
            !WideProduct(r, s, r.exp + s.exp - 2 * m, &u) || !WideSum(&sum, u, subtract))
            return false;
        if (IsZero(sum)) {
            if (!WideProduct(p, q, p.exp + q.exp - m, &sum) ||
                !WideProduct(r, s, r.exp + s.exp - m, &u) || !WideSum(&sum, u, subtract))
                return false;
            if (!IsZero(sum)) {
                sum.exp -= m;
                if (sum.exp > kShExpMax) return false;
                if (sum.exp < kShExpMin) sum = Wide{};
            }
        }
        return HeldQuotientOf(sum, v.den, out);
    };
    return part(a, c, b, d, false, re) && part(b, c, a, d, true, im);
}

// (a + b i) / (c + d i) for c and d nonzero, each part finished; false where
// a step leaves the range. Both parts divide by c^2 + d^2, taken once.
bool QuotientOfParts(const ShHeldPart& a, const ShHeldPart& b, const ShHeldPart& c,
                     const ShHeldPart& d, ShHeldPart* re, ShHeldPart* im) {
    PartsDivisor v;
    return PartsDivisorOf(c, d, &v) && QuotientOver(a, b, v, re, im);
}

// x 10^shift on a held part with the range rules of the scaling entry.
bool HeldScaled(ShHeldPart* p, int shift) {
    if (p->mant == 0) return true;
    const int exp = p->exp + shift;
    if (exp > kShExpMax) return false;
    if (exp < kShExpMin) *p = ShHeldPart{};
    else p->exp = exp;
    return true;
}

// The square root entry on a positive part, finished.
bool HeldRoot(const ShHeldPart& x, ShHeldPart* out) {
    const bool odd = (x.exp & 1) != 0;
    if (x.mant >= kE14 && x.mant < kE15) {
        // the root of the 23-digit frame lies in [10^22, 10^23): stored as
        // it is, and rounded on its digit 16
        const std::uint64_t t = ShSqrtDigits16(x.mant, odd);
        std::uint64_t mant = t / 10 + (t % 10 >= 5 ? 1 : 0);
        int exp = (x.exp - (odd ? 1 : 0)) / 2;
        if (mant == kE15) {
            mant = kE14;
            ++exp;
        }
        *out = ShHeldPart{mant, exp, false};
        return true;
    }
    const U128 digits = ShSqrtTruncBinaryQuick(static_cast<U128>(x.mant) * kE8, odd);
    std::uint64_t rest = 0;
    const auto high = static_cast<std::uint64_t>(ShDivSmall(digits, kE8, &rest));
    return WideHeld(Wide{high, rest, (x.exp - (odd ? 1 : 0)) / 2, false}, out);
}

// |z| for two nonzero parts: both scaled by the larger exponent, squared,
// added, the root taken and scaled back.
bool HeldModulusOfParts(const ShHeldComplex& z, ShHeldPart* out) {
    const int h = std::max(z.re.exp, z.im.exp);
    ShHeldPart a{z.re.mant, z.re.exp, false}, b{z.im.mant, z.im.exp, false};
    if (!HeldScaled(&a, -h) || !HeldScaled(&b, -h)) return false;
    ShHeldPart sa, sb, sum;
    if (!FinishedProduct(a, a, &sa) || !FinishedProduct(b, b, &sb)) return false;
    Wide s = WideOfPart(sa);
    if (!WideSum(&s, WideOfPart(sb), false) || !WideHeld(s, &sum) || sum.mant == 0) return false;
    return HeldRoot(sum, out) && out->mant != 0 && HeldScaled(out, h) && out->mant != 0;
}

// The principal square root of z with two nonzero parts, as the complex
// square root forms it on them.
bool HeldComplexRoot(const ShHeldComplex& z, ShHeldComplex* out) {
    ShHeldPart r;
    if (!HeldModulusOfParts(z, &r)) return false;
    // Scaled near exponent 0 by an even power, so the root halves it exactly.
    const int u = std::max({z.re.exp, z.im.exp, r.exp}) / 2;
    Wide a = WideOfPart(z.re), b = WideOfPart(z.im), m = WideOfPart(r);
    if (!WideScaled(&a, -2 * u) || !WideScaled(&b, -2 * u) || !WideScaled(&m, -2 * u))
        return false;
    const bool bUnscaled = IsZero(b);
    if (bUnscaled) b = WideOfPart(z.im);
    // Dividing by two keeps the exponent and halves the digits, truncated.
    auto halved = [](Wide* n) {
        n->lo = (n->hi % 2) * (kE8 / 2) + n->lo / 2;
        n->hi /= 2;
        return WideStored(n);
    };
    // Doubling multiplies the digits by a one-digit mantissa: nothing is cut.
    auto doubled = [](Wide* n) {
        n->lo *= 2;
        n->hi = n->hi * 2 + (n->lo >= kE8 ? 1 : 0);
        n->lo -= n->lo >= kE8 ? kE8 : 0;
        return WideStored(n);
    };
    auto root = [](Wide* n) {
        if (IsZero(*n)) return true;
        const bool odd = (n->exp & 1) != 0;
        const U128 digits = ShSqrtTruncBinaryQuick(static_cast<U128>(n->hi) * kE8 + n->lo, odd);
        std::uint64_t rest = 0;
        const auto high = static_cast<std::uint64_t>(ShDivSmall(digits, kE8, &rest));
        *n = Wide{high, rest, (n->exp - (odd ? 1 : 0)) / 2, false};
        return WideStored(n);
    };
    const bool rootDividesImag = !z.re.neg;
    ShHeldComplex result;
    if (rootDividesImag) {
        Wide s = a;  // s = sqrt(2 (a + r))
        if (!WideSum(&s, m, false) || !doubled(&s) || !root(&s) || IsZero(s)) return false;
        Wide half = s;
        if (!halved(&half) || !WideHeld(half, &result.re) ||
            !HeldQuotientOf(b, DivisorOf(s), &result.im))
            return false;
    } else {
        Wide t = m;  // t = sqrt(2 (r - a))
        if (!WideSum(&t, a, true) || !doubled(&t) || !root(&t) || IsZero(t)) return false;
        Wide size = b;
        size.neg = false;
        Wide half = t;
        if (!HeldQuotientOf(size, DivisorOf(t), &result.re) || !halved(&half)) return false;
        if (b.neg && !IsZero(half)) half.neg = true;
        if (!WideHeld(half, &result.im)) return false;
    }
    int reShift = u, imShift = u;
    if (bUnscaled) (rootDividesImag ? imShift : reShift) = -u;
    if (!HeldScaled(&result.re, reShift) || !HeldScaled(&result.im, imShift))
        return false;
    *out = result;
    return true;
}

// --- Laguerre's step on held values ---------------------------------------

// Exponents of the step's operands that keep every value it forms well
// inside the range.
constexpr int kStepExponentLimit = 300;

bool IsZero(const ShHeldComplex& z) {
    return z.re.mant == 0 && z.im.mant == 0;
}

bool Inside(const ShHeldComplex& z) {
    for (const ShHeldPart* p : {&z.re, &z.im})
        if (p->mant != 0 && (p->exp < -kStepExponentLimit || p->exp > kStepExponentLimit))
            return false;
    return true;
}

// The larger exponent of the nonzero parts (z not zero).
int Magnitude(const ShHeldComplex& z) {
    if (z.re.mant == 0) return z.im.exp;
    if (z.im.mant == 0) return z.re.exp;
    return std::max(z.re.exp, z.im.exp);
}

ShHeldPart SmallInt(int n) {
    const int digits = DigitCount(static_cast<std::uint64_t>(n));
    return ShHeldPart{static_cast<std::uint64_t>(n) * kTens[static_cast<std::size_t>(15 - digits)],
                      digits - 1, false};
}

// The complex multiply: with both imaginary parts zero the real parts alone
// (the imaginary part stays zero), else ac - bd and bc + ad, each finished.
bool HeldMul(const ShHeldComplex& z, const ShHeldComplex& w, ShHeldComplex* out) {
    if (z.im.mant == 0 && w.im.mant == 0) {
        out->im = ShHeldPart{};
        return FinishedProduct(z.re, w.re, &out->re);
    }
    auto product = [](const ShHeldPart& x, const ShHeldPart& y, Wide* p) {
        const int exp = x.exp + y.exp;
        if (x.mant == 0 || y.mant == 0 || exp < kShExpMin) {
            *p = Wide{};
            return true;
        }
        return exp <= kShExpMax && WideProduct(x, y, exp, p);
    };
    // A square's two cross products are the same product.
    Wide ac, bd, bc, ad;
    if (!product(z.re, w.re, &ac) || !product(z.im, w.im, &bd) || !product(z.im, w.re, &bc))
        return false;
    if (&z == &w) ad = bc;
    else if (!product(z.re, w.im, &ad)) return false;
    return WideSum(&ac, bd, true) && WideSum(&bc, ad, false) && WideHeld(ac, &out->re) &&
           WideHeld(bc, &out->im);
}

// x n as the real multiply forms it for a positive integer n: below 10^4
// the product has at most 19 digits, all of them kept on the 23-digit frame,
// so it is exact before rounding.
bool TimesSmall(const ShHeldPart& x, int n, ShHeldPart* out) {
    if (x.mant == 0) {
        *out = ShHeldPart{};
        return true;
    }
    if (n >= 10000) return FinishedProduct(x, SmallInt(n), out);
    const std::uint64_t p = x.mant * static_cast<std::uint64_t>(n);
    int k = 0;
    for (std::uint64_t limit = kE15; p >= limit; limit *= 10) ++k;
    // below 10^19: k is at most 4, each a division by a constant
    auto rounded = [p](std::uint64_t unit) { return p / unit + (p % unit >= unit / 2 ? 1 : 0); };
    std::uint64_t mant = p;
    switch (k) {
        case 0: break;
        case 1: mant = rounded(10); break;
        case 2: mant = rounded(100); break;
        case 3: mant = rounded(1000); break;
        default: mant = rounded(10000); break;
    }
    int exp = x.exp + k;
    if (mant == kE15) {
        mant = kE14;
        ++exp;
    }
    if (exp > kShExpMax) return false;
    *out = ShHeldPart{mant, exp, x.neg};
    return true;
}

// Both parts multiplied by the integer n.
bool HeldTimes(ShHeldComplex* z, int n) {
    return TimesSmall(z->re, n, &z->re) && TimesSmall(z->im, n, &z->im);
}

// a := a + c (a - c when subtract), part by part on the add entry's frame.
[[gnu::always_inline]] inline bool HeldSum(ShHeldComplex* a, const ShHeldComplex& c, bool subtract) {
    Wide re = WideOfPart(a->re), im = WideOfPart(a->im);
    return WideSum(&re, WideOfPart(c.re), subtract) && WideSum(&im, WideOfPart(c.im), subtract) &&
           WideHeld(re, &a->re) && WideHeld(im, &a->im);
}

// The flush of a sum against its term by the rule, as a Horner pass does it.
[[gnu::always_inline]] inline bool Flushed(ShHeldComplex* sum, const ShHeldComplex& term, const ShHeldFlushRule& rule) {
    if (IsZero(*sum) || IsZero(term)) return true;
    const int es = Magnitude(*sum), et = Magnitude(term);
    if (std::max(std::abs(es), std::abs(et)) <= rule.exponentLimit) {
        if (es >= et - rule.keepWithin) return true;
        if (es <= et - rule.zeroBeyond) {
            *sum = ShHeldComplex{};
            return true;
        }
    }
    return rule.undecided(sum, term);
}

[[gnu::always_inline]] inline bool SumFlushed(ShHeldComplex* a, const ShHeldComplex& c, bool subtract,
                const ShHeldFlushRule& rule) {
    return HeldSum(a, c, subtract) && Flushed(a, c, rule);
}

// The principal square root as the complex square root forms it; false for
// an imaginary value, which it forms another way.
bool HeldSqrt(ShHeldComplex* z) {
    if (z->im.mant == 0) {
        if (z->re.mant == 0) return true;
        ShHeldPart r;
        if (!HeldRoot(ShHeldPart{z->re.mant, z->re.exp, false}, &r)) return false;
        *z = z->re.neg ? ShHeldComplex{ShHeldPart{}, r} : ShHeldComplex{r, ShHeldPart{}};
        return true;
    }
    if (z->re.mant == 0) return false;
    return HeldComplexRoot(*z, z);
}

// x / y as the real divide forms it (y nonzero): the first 17 digits of the
// truncated quotient, finished.
bool RealQuotient(const ShHeldPart& x, const ShHeldPart& y, ShHeldPart* out) {
    if (x.mant == 0) {
        *out = ShHeldPart{};
        return true;
    }
    const auto q = static_cast<std::uint64_t>(
        ShDivSmall(static_cast<U128>(x.mant) * 10000000000000000ULL, y.mant));
    const bool carry = q >= 10000000000000000ULL;
    std::uint64_t mant = carry ? (q + 50) / 100 : (q + 5) / 10;
    int exp = x.exp - y.exp - 1 + (carry ? 1 : 0);
    if (mant == 1000000000000000ULL) {
        mant = 100000000000000ULL;
        ++exp;
    }
    if (exp < kShExpMin || exp > kShExpMax) return false;
    *out = ShHeldPart{mant, exp, x.neg != y.neg};
    return true;
}

// z := z / w as the complex divide forms it; false for a zero or imaginary w.
bool HeldQuotient(ShHeldComplex* z, const ShHeldComplex& w) {
    if (w.re.mant == 0) return false;
    if (w.im.mant == 0)
        return RealQuotient(z->re, w.re, &z->re) && RealQuotient(z->im, w.re, &z->im);
    ShHeldPart re, im;
    if (!QuotientOfParts(z->re, z->im, w.re, w.im, &re, &im)) return false;
    z->re = re;
    z->im = im;
    return true;
}

// z := z / w and y := y / w, each as HeldQuotient forms it, with what the
// two share taken once; false where either is false.
bool HeldQuotients(ShHeldComplex* z, ShHeldComplex* y, const ShHeldComplex& w) {
    if (w.re.mant == 0 || w.im.mant == 0) return HeldQuotient(z, w) && HeldQuotient(y, w);
    PartsDivisor v;
    ShHeldComplex zq, yq;
    if (!PartsDivisorOf(w.re, w.im, &v) || !QuotientOver(z->re, z->im, v, &zq.re, &zq.im) ||
        !QuotientOver(y->re, y->im, v, &yq.re, &yq.im))
        return false;
    *z = zq;
    *y = yq;
    return true;
}

// A part's value over 10^e (e at least its exponent), as a double.
double PartOver(const ShHeldPart& p, int e) {
    constexpr int kLowest = -330;
    static const std::array<double, 1 - kLowest> powers = [] {
        std::array<double, 1 - kLowest> t{};
        for (int k = kLowest; k <= 0; ++k)
            t[static_cast<std::size_t>(k - kLowest)] = std::pow(10.0, k);
        return t;
    }();
    const int k = p.exp - e - 14;
    if (p.mant == 0 || k < kLowest) return 0;
    const double v = static_cast<double>(p.mant) * powers[static_cast<std::size_t>(k - kLowest)];
    return p.neg ? -v : v;
}

// 1 when |x| > |y|, -1 when |x| < |y|, for certain on doubles (which hold the
// decimal values to about 1E-16); 0 when not shown.
int CertainOrder(const ShHeldComplex& x, const ShHeldComplex& y) {
    if (IsZero(x) || IsZero(y)) return IsZero(x) == IsZero(y) ? 0 : IsZero(x) ? -1 : 1;
    const int e = std::max(Magnitude(x), Magnitude(y));
    auto norm = [e](const ShHeldComplex& z) {
        const double re = PartOver(z.re, e), im = PartOver(z.im, e);
        return re * re + im * im;
    };
    const double nx = norm(x), ny = norm(y);
    constexpr double kSquaredGap = (1 + 1e-9) * (1 + 1e-9);
    if (nx > ny * kSquaredGap) return 1;
    if (ny > nx * kSquaredGap) return -1;
    return 0;
}

// |z| as the complex modulus forms it.
bool HeldModulus(const ShHeldComplex& z, ShHeldPart* out) {
    if (z.re.mant != 0 && z.im.mant != 0) return HeldModulusOfParts(z, out);
    const ShHeldPart& p = z.re.mant != 0 ? z.re : z.im;
    *out = ShHeldPart{p.mant, p.exp, false};
    return true;
}

// Order of |x| to |y| as the complex comparison of moduli gives it: 1, 0 or
// -1, or 2 where a modulus cannot be formed here.
int ModulusOrder(const ShHeldComplex& x, const ShHeldComplex& y) {
    if (!IsZero(x) && !IsZero(y)) {
        const int ex = Magnitude(x), ey = Magnitude(y);
        if (ex >= ey + 2) return 1;
        if (ey >= ex + 2) return -1;
    }
    if (const int order = CertainOrder(x, y)) return order;
    ShHeldPart mx, my;
    if (!HeldModulus(x, &mx) || !HeldModulus(y, &my)) return 2;
    if (mx.mant == 0 || my.mant == 0) return (mx.mant != 0) - (my.mant != 0);
    if (mx.exp != my.exp) return mx.exp > my.exp ? 1 : -1;
    return (mx.mant > my.mant) - (mx.mant < my.mant);
}

}  // namespace

bool ShComplexAbsPlain(BcdComplex* z) {
    ShHeldComplex held;
    ShHeldPart r;
    if (!PlainPart(z->re) || !PlainPart(z->im) || !ShHold(z->re, z->im, &held) ||
        !HeldModulusOfParts(held, &r))
        return false;
    WriteHeld(r, &z->re);
    BcdMakeZero(z->im);
    return true;
}

bool ShComplexSqrtPlain(BcdComplex* z) {
    ShHeldComplex held, root;
    if (!PlainPart(z->re) || !PlainPart(z->im) || !ShHold(z->re, z->im, &held) ||
        !HeldComplexRoot(held, &root))
        return false;
    ShRelease(root, &z->re, &z->im);
    return true;
}

bool ShComplexDivPlain(BcdComplex* z, const BcdComplex& w) {
    ShHeldComplex a, c;
    ShHeldPart re, im;
    if (!ShHold(z->re, z->im, &a) || !PlainPart(w.re) || !PlainPart(w.im) ||
        !ShHold(w.re, w.im, &c) || !QuotientOfParts(a.re, a.im, c.re, c.im, &re, &im))
        return false;
    WriteHeld(re, &z->re);
    WriteHeld(im, &z->im);
    return true;
}

bool ShHeldQuotientModulus(const ShHeldComplex& x, const ShHeldComplex& w, ShHeldPart* out) {
    ShHeldPart re, im;
    if (w.re.mant == 0 || w.im.mant == 0 ||
        !QuotientOfParts(x.re, x.im, w.re, w.im, &re, &im) || re.mant == 0 || im.mant == 0)
        return false;
    return HeldModulusOfParts(ShHeldComplex{re, im}, out);
}

bool ShLaguerreStep(const ShHeldComplex& b, const ShHeldComplex& d, const ShHeldComplex& f,
                    const ShHeldComplex& z, int m, const ShHeldFlushRule& rule, ShHeldComplex* dx,
                    ShHeldComplex* z1) {
    if (m < 2 || IsZero(b) || !Inside(b) || !Inside(d) || !Inside(f) || !Inside(z)) return false;
    const ShHeldPart degree = SmallInt(m);
    ShHeldComplex d2, fb;
    if (!HeldMul(d, d, &d2) || !HeldMul(f, b, &fb) || !HeldTimes(&fb, 2)) return false;
    ShHeldComplex h = d2;
    if (!SumFlushed(&h, fb, true, rule)) return false;
    ShHeldComplex s = h;
    if (!HeldTimes(&s, m) || !SumFlushed(&s, d2, true, rule)) return false;
    ShHeldComplex sq = s;
    if (!HeldTimes(&sq, m - 1) || !HeldSqrt(&sq)) return false;
    ShHeldComplex gp = d, gm = d;
    if (!SumFlushed(&gp, sq, false, rule) || !SumFlushed(&gm, sq, true, rule)) return false;
    if (IsZero(gp) && IsZero(gm)) return false;
    // Only the quotient of the larger modulus is used: where the numerators
    // settle which (three decades apart the moduli differ by a factor above
    // 70), the other is not formed.
    int larger = IsZero(gp) ? -1 : IsZero(gm) ? 1 : 0;
    if (larger == 0) {
        const int ep = Magnitude(gp), eq = Magnitude(gm);
        larger = ep >= eq + 3 ? 1 : eq >= ep + 3 ? -1 : CertainOrder(gp, gm);
    }
    ShHeldComplex g;
    if (larger != 0) {
        g = larger > 0 ? gp : gm;
        if (!HeldQuotient(&g, b)) return false;
    } else {
        if (!HeldQuotients(&gp, &gm, b)) return false;
        const int order = ModulusOrder(gp, gm);
        if (order == 2) return false;
        g = order < 0 ? gm : gp;
    }
    ShHeldComplex step{degree, ShHeldPart{}};
    if (IsZero(g) || !HeldQuotient(&step, g)) return false;
    ShHeldComplex next = z;
    if (!SumFlushed(&next, step, true, rule)) return false;
    *dx = step;
    *z1 = next;
    return true;
}

}  // namespace tl
