#include "numbers/sh_complex_ops.h"

#include <algorithm>
#include <cstring>

#include "numbers/sh_arith.h"
#include "numbers/bcd_func_support.h"
#include "numbers/sh_convert.h"
#include "numbers/sh_real_ops.h"
#include "numbers/sh_round.h"
#include "numbers/sh_work.h"

namespace tl {

namespace {

// A part of an operand: its digits on the work frame and its exponent, the
// exponent of a zero taken as 0 (what the core's exponent query gives it).
struct Operand {
    ShNum value;
    int exp = 0;
};

bool ReadOperand(const BcdReal& x, bool zeroAllowed, Operand* out) {
    static constexpr BcdReal kZeroBytes{};
    if (std::memcmp(&x, &kZeroBytes, sizeof x) == 0) {
        *out = Operand{};
        return zeroAllowed;
    }
    if ((x.b[0] >> 4) != kBcdKindFinite || (x.b[0] & 0x0F) == 0 || x.exp == 0 || x.exp == 0x5000)
        return false;
    BcdWork w{};
    ShUnpack(&x, &w);
    ShNum n = ShLoad(w);
    // every digit decimal
    const ShMant m = n.mant;
    const ShMant aboveNine = ((m + sh_detail::kSixes) ^ m) ^ sh_detail::kSixes;
    if ((aboveNine & sh_detail::kNibbleCarries) != 0 || n.exp < kShExpMin || n.exp > kShExpMax)
        return false;
    out->exp = n.exp;
    n.exp = 0;  // scaled by 10^-exp
    out->value = n;
    return true;
}

// x 10^n on a stored value, with the range rules of the scaling entry.
bool Scaled(ShNum* n, int shift) {
    if (n->mant == 0) return true;
    shift = std::clamp(shift, -32768, 32767);
    if (shift >= 1999) return false;
    if (shift < -1998) {
        *n = ShNum{};
        return true;
    }
    const int exp = n->exp + static_cast<std::int16_t>(shift);
    if (exp > kShExpMax) return false;
    if (exp < kShExpMin) {
        *n = ShNum{};
        return true;
    }
    n->exp = exp;
    return true;
}

// A plain real's exponent and sign flag made positive, as the absolute value
// entry leaves it.
void ClearSign(BcdReal* x) {
    if (x->exp >= 0x5000) x->exp = static_cast<std::uint16_t>(x->exp - 0x5000);
}

// x 10^n on a finished real, with the range rules of the scaling entry; false
// when it overflows.
bool ScaledReal(BcdReal* x, int n) {
    BcdWork w{};
    ShUnpack(x, &w);
    ShNum v = ShLoad(w);
    if (v.mant == 0) return true;
    if (!Scaled(&v, n)) return false;
    if (v.mant == 0) {
        *x = BcdReal{};
        return true;
    }
    x->exp = ShEncodeExpWord(v.exp, v.neg);
    return true;
}

bool PlainPart(const BcdReal& x) {
    Operand o;
    return ReadOperand(x, false, &o);
}

// The same steps on binary mantissas: the 24 digits of a work value (the
// carry digit and digits 1 to 23) as one integer, digit 1 counting 10^22.
// Shifting by a digit is dividing (truncating) or multiplying by ten.
using U128 = unsigned __int128;

constexpr U128 Power(int n) {
    U128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}
constexpr U128 kDigit1 = Power(22);  // digit 1 of a normalised mantissa
constexpr U128 kCarryDigit = Power(23);
constexpr U128 kBeyond = Power(24);  // past the carry digit
constexpr std::uint64_t kE8 = 100000000;

struct BinNum {
    U128 mant = 0;  // zero: the value is zero
    int exp = kShZeroExp;
    bool neg = false;
};

struct BinOperand {
    BinNum value;  // scaled by 10^-exp
    int exp = 0;
    std::uint64_t digits = 0;  // digits 1 to 15 as an integer (0 for zero)
};

// ReadOperand on the binary form.
bool ReadBinOperand(const BcdReal& x, bool zeroAllowed, BinOperand* out) {
    static constexpr BcdReal kZeroBytes{};
    if (std::memcmp(&x, &kZeroBytes, sizeof x) == 0) {
        *out = BinOperand{};
        return zeroAllowed;
    }
    if ((x.b[0] >> 4) != kBcdKindFinite || (x.b[0] & 0x0F) == 0 || x.exp == 0 || x.exp == 0x5000)
        return false;
    const ShExpInfo e = ShDecodeExpWord(x.exp);
    const std::uint64_t top = sh_detail::LoadBig64(x.b) & 0x0FFFFFFFFFFFFFFFULL;
    const std::uint64_t aboveNine = ((top + 0x0666666666666666ULL) ^ top) ^ 0x0666666666666666ULL;
    if ((aboveNine & 0x1111111111111110ULL) != 0 || e.exp < kShExpMin || e.exp > kShExpMax)
        return false;
    out->exp = e.exp;
    out->digits = ShBcd16ToBinary(top);
    out->value = BinNum{static_cast<U128>(out->digits) * kE8, 0, e.neg};
    return true;
}

// Stored on the binary form: normalised, zero below the range; false when
// it overflows.
bool BinStored(BinNum* n) {
    if (n->mant == 0) {
        *n = BinNum{};
        return true;
    }
    while (n->mant >= kBeyond) [[unlikely]] {
        n->mant /= 10;
        ++n->exp;
    }
    if (n->mant >= kCarryDigit) {
        n->mant = ShDivSmall(n->mant, 10);
        ++n->exp;
    } else {
        while (n->mant < kDigit1) {
            n->mant *= 10;
            --n->exp;
        }
    }
    if (n->exp > kShExpMax) return false;
    if (n->exp < kShExpMin) *n = BinNum{};
    return true;
}

// Scaled on the binary form.
bool BinScaled(BinNum* n, int shift) {
    if (n->mant == 0) return true;
    shift = std::clamp(shift, -32768, 32767);
    if (shift >= 1999) return false;
    if (shift < -1998) {
        *n = BinNum{};
        return true;
    }
    const int exp = n->exp + static_cast<std::int16_t>(shift);
    if (exp > kShExpMax) return false;
    if (exp < kShExpMin) {
        *n = BinNum{};
        return true;
    }
    n->exp = exp;
    return true;
}

// ScaledProduct of two read operands' values (15 digits each, exponent 0):
// digits 1 to 23 of the product truncated, then normalised and scaled.
bool BinScaledProduct(const BinOperand& x, const BinOperand& y, int shift, BinNum* out) {
    const std::uint64_t a = x.digits, b = y.digits;
    if (a == 0 || b == 0) {
        *out = BinNum{};
        return true;
    }
    const std::uint64_t a1 = a / kE8, a0 = a % kE8, b1 = b / kE8, b0 = b % kE8;
    const std::uint64_t c2 = a1 * b1, c1 = a1 * b0 + a0 * b1, c0 = a0 * b0;
    // the product is t2 10^16 + d1 10^8 + d0, of 29 or 30 digits
    const std::uint64_t d0 = c0 % kE8, t1 = c1 + c0 / kE8;
    const std::uint64_t d1 = t1 % kE8, t2 = c2 + t1 / kE8;
    // 23 digits kept: a carry digit is shifted out at once
    if (t2 >= 10000000000000ULL) {
        out->mant = static_cast<U128>(t2) * 1000000000 + d1 * 10 + d0 / 10000000;
        out->exp = 1;
    } else {
        out->mant = static_cast<U128>(t2) * 10000000000ULL + d1 * 100 + d0 / 1000000;
        out->exp = 0;
    }
    out->neg = x.value.neg != y.value.neg;
    return BinScaled(out, shift);
}

// x / 10^n, truncated, for n up to 23.
U128 ShiftedRight(U128 x, int n) {
    if (n == 0) return x;
    if (n > 19) return ShDivSmall(ShDivSmall(x, 10000000000ULL), static_cast<std::uint64_t>(Power(n - 10)));
    return ShDivSmall(x, static_cast<std::uint64_t>(Power(n)));
}

// Added on the binary form: the larger operand the base, the other shifted
// right into the 24 digits, then stored.
bool BinAdded(BinNum* a, BinNum b, bool negate) {
    if (negate && b.mant != 0) b.neg = !b.neg;
    BinNum x = *a;
    if (b.exp > x.exp || (b.exp == x.exp && b.mant > x.mant)) std::swap(x, b);
    const int shift = x.exp - b.exp;
    if (shift < kShMantDigits - 1) {
        const U128 small = ShiftedRight(b.mant, shift);
        x.mant = x.neg == b.neg ? x.mant + small : x.mant - small;
    }
    *a = x;
    return BinStored(a);
}

// Divided on the binary form: 23 digits of the quotient, truncated.
bool BinDivided(BinNum* a, const BinNum& d) {
    if (d.mant == 0) return false;
    if (a->mant == 0) return true;
    *a = BinNum{ShMulDiv(a->mant, kDigit1, d.mant), a->exp - d.exp, a->neg != d.neg};
    return BinStored(a);
}

// Finished and narrowed: digits 1 to 15 rounded half up on digit 16.
void BinFinished(BinNum n, BcdReal* out) {
    if (!BinStored(&n)) return sh_real::WriteInfinity(n.neg, out);
    if (n.mant == 0) return sh_real::WriteZero(out);
    std::uint64_t rest = 0;
    std::uint64_t m = static_cast<std::uint64_t>(ShDivSmall(n.mant, kE8, &rest));
    m += rest >= kE8 / 2;
    if (m == 1000000000000000ULL) {
        if (n.exp == kShExpMax) return sh_real::WriteInfinity(n.neg, out);
        m = 100000000000000ULL;
        ++n.exp;
    }
    const auto hi = static_cast<std::uint32_t>(m / kE8);
    const auto lo = static_cast<std::uint32_t>(m % kE8);
    sh_real::WriteNumber((static_cast<std::uint64_t>(ShBinaryToBcd8(hi)) << 32) | ShBinaryToBcd8(lo),
                         n.exp, n.neg, out);
}

}  // namespace

bool ShComplexAbsPlain(BcdComplex* z) {
    Operand re, im;
    if (!ReadOperand(z->re, false, &re) || !ReadOperand(z->im, false, &im)) return false;
    // Scaled by the larger part's exponent, which for positive values is the
    // larger exponent.
    BcdReal a = z->re, b = z->im;
    ClearSign(&a);
    ClearSign(&b);
    const int h = std::max(re.exp, im.exp);
    if (!ScaledReal(&a, -h) || !ScaledReal(&b, -h)) return false;
    BcdReal a2 = a, b2 = b;
    ShRealMul(&a, &a2);
    ShRealMul(&b, &b2);
    ShRealAdd(&a, &b);
    // The square root entry, finished, on the binary digits.
    BinOperand sum;
    if (!ReadBinOperand(a, false, &sum)) return false;
    const bool odd = (sum.exp & 1) != 0;
    BinFinished(
        BinNum{ShSqrtTruncBinary(sum.value.mant, odd), (sum.exp - (odd ? 1 : 0)) / 2, false}, &a);
    if (!PlainPart(a) || !ScaledReal(&a, h)) return false;
    z->re = a;
    BcdMakeZero(z->im);
    return true;
}

bool ShComplexSqrtPlain(BcdComplex* z) {
    BinOperand re, im;
    if (!ReadBinOperand(z->re, false, &re) || !ReadBinOperand(z->im, false, &im)) return false;
    BcdComplex modulus = *z;
    BinOperand r;
    if (!ShComplexAbsPlain(&modulus) || !ReadBinOperand(modulus.re, false, &r)) return false;
    // Scaled near exponent 0 by an even power, so the root halves it exactly.
    const int u = std::max({re.exp, im.exp, r.exp}) / 2;
    auto widened = [](const BinOperand& o) {
        BinNum n = o.value;
        n.exp = o.exp;
        return n;
    };
    BinNum a = widened(re), b = widened(im), m = widened(r);
    if (!BinScaled(&a, -2 * u) || !BinScaled(&b, -2 * u) || !BinScaled(&m, -2 * u)) return false;
    const bool bUnscaled = b.mant == 0;
    if (bUnscaled) b = widened(im);
    const BinNum two{2 * kDigit1, 0, false};
    // Doubling multiplies the digits by a one-digit mantissa: nothing is cut.
    auto doubled = [](BinNum* n) {
        if (n->mant == 0) return true;
        n->mant *= 2;
        return BinStored(n);
    };
    auto root = [](BinNum* n) {
        if (n->mant == 0) return true;
        const bool odd = (n->exp & 1) != 0;
        *n = BinNum{ShSqrtTruncBinary(n->mant, odd), (n->exp - (odd ? 1 : 0)) / 2, false};
        return BinStored(n);
    };
    const bool rootDividesImag = !re.value.neg;
    BinNum outRe, outIm;
    if (rootDividesImag) {
        BinNum s = a;  // s = sqrt(2 (a + r))
        if (!BinAdded(&s, m, false) || !doubled(&s) || !root(&s)) return false;
        outRe = s;
        outIm = b;
        if (!BinDivided(&outRe, two) || !BinDivided(&outIm, s)) return false;
    } else {
        BinNum t = m;  // t = sqrt(2 (r - a))
        if (!BinAdded(&t, a, true) || !doubled(&t) || !root(&t)) return false;
        outRe = b;
        outRe.neg = false;
        outIm = t;
        if (!BinDivided(&outRe, t) || !BinDivided(&outIm, two)) return false;
        if (b.neg && outIm.mant != 0) outIm.neg = true;
    }
    BcdComplex result{};
    BinFinished(outRe, &result.re);
    BinFinished(outIm, &result.im);
    int reShift = u, imShift = u;
    if (bUnscaled) (rootDividesImag ? imShift : reShift) = -u;
    if (!ScaledReal(&result.re, reShift) || !ScaledReal(&result.im, imShift)) return false;
    *z = result;
    return true;
}

bool ShComplexDivPlain(BcdComplex* z, const BcdComplex& w) {
    BinOperand a, b, c, d;
    if (!ReadBinOperand(z->re, true, &a) || !ReadBinOperand(z->im, true, &b) ||
        !ReadBinOperand(w.re, false, &c) || !ReadBinOperand(w.im, false, &d))
        return false;
    const int ec = c.exp, ed = d.exp;
    const int m = std::max(ec, ed);

    BinNum den, t;
    if (!BinScaledProduct(c, c, 2 * (ec - m), &den) ||
        !BinScaledProduct(d, d, 2 * (ed - m), &t) || !BinAdded(&den, t, false))
        return false;

    // Each sum is formed again one scale up when it comes out zero.
    auto part = [&](const BinOperand& p, const BinOperand& q, const BinOperand& r,
                    const BinOperand& s, bool subtract, BinNum* out) {
        BinNum u;
        if (!BinScaledProduct(p, q, p.exp + q.exp - 2 * m, out) ||
            !BinScaledProduct(r, s, r.exp + s.exp - 2 * m, &u) ||
            !BinAdded(out, u, subtract))
            return false;
        if (out->mant != 0) return true;
        return BinScaledProduct(p, q, p.exp + q.exp - m, out) &&
               BinScaledProduct(r, s, r.exp + s.exp - m, &u) &&
               BinAdded(out, u, subtract) && BinScaled(out, -m);
    };
    BinNum re, im;
    if (!part(a, c, b, d, false, &re) || !part(b, c, a, d, true, &im)) return false;
    if (!BinDivided(&re, den) || !BinDivided(&im, den)) return false;
    BinFinished(re, &z->re);
    BinFinished(im, &z->im);
    return true;
}

}  // namespace tl
