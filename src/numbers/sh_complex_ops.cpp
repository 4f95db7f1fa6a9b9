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

// A computed value as storing it and loading it again gives it: normalised,
// zero below the range; false when it overflows.
bool Stored(ShNum* n) {
    switch (ShNormalise(n)) {
        case ShRange::kOverflow:
            return false;
        case ShRange::kUnderflow:
            *n = ShNum{};
            return true;
        case ShRange::kInRange:
            break;
    }
    if (n->mant == 0) *n = ShNum{};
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

// The multiply entry, then scaling by 10^shift.
bool ScaledProduct(const ShNum& x, const ShNum& y, int shift, ShNum* out) {
    if (x.mant == 0 || y.mant == 0) {
        *out = ShNum{};
        return true;
    }
    ShNum a = x, b = y;
    ShAlign(&a);
    ShAlign(&b);
    const int exp = a.exp + b.exp;
    if (exp > kShExpMax) return false;
    if (exp < kShExpMin) {
        *out = ShNum{};
    } else {
        *out = ShNum{ShMantMulTrunc(a.mant, b.mant), exp, a.neg != b.neg};
        if (!Stored(out)) return false;
    }
    return Scaled(out, shift);
}

// The add entry (the subtract entry on the negated operand).
bool Added(ShNum* a, ShNum b, bool negate) {
    if (negate && b.mant != 0) b.neg = !b.neg;
    *a = ShSum(*a, b, false);
    return Stored(a);
}

// The divide entry on a non-zero divisor.
bool Divided(ShNum* a, const ShNum& d) {
    if (d.mant == 0) return false;
    if (a->mant == 0) return true;
    ShNum x = *a, y = d;
    ShAlign(&x);
    ShAlign(&y);
    *a = ShNum{ShMantDivTrunc(x.mant, y.mant), x.exp - y.exp, x.neg != y.neg};
    return Stored(a);
}

// Finishing and narrowing of a stored value.
void Finished(const ShNum& n, BcdReal* out) {
    BcdWork w{};
    ShStore(n, &w);
    ShFinish(&w);
    ShPack(&w, out);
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
    if (!PlainPart(a)) return false;
    BcdWork w{};
    ShUnpack(&a, &w);
    ShSqrt(&w);
    ShFinish(&w);
    ShPack(&w, &a);
    if (!PlainPart(a) || !ScaledReal(&a, h)) return false;
    z->re = a;
    BcdMakeZero(z->im);
    return true;
}

bool ShComplexSqrtPlain(BcdComplex* z) {
    Operand re, im;
    if (!ReadOperand(z->re, false, &re) || !ReadOperand(z->im, false, &im)) return false;
    BcdComplex modulus = *z;
    Operand r;
    if (!ShComplexAbsPlain(&modulus) || !ReadOperand(modulus.re, false, &r)) return false;
    // Scaled near exponent 0 by an even power, so the root halves it exactly.
    const int u = std::max({re.exp, im.exp, r.exp}) / 2;
    auto widened = [](const Operand& o) {
        ShNum n = o.value;
        n.exp = o.exp;
        return n;
    };
    ShNum a = widened(re), b = widened(im), m = widened(r);
    if (!Scaled(&a, -2 * u) || !Scaled(&b, -2 * u) || !Scaled(&m, -2 * u)) return false;
    const bool bUnscaled = b.mant == 0;
    if (bUnscaled) b = widened(im);
    static const ShNum kTwo = [] {
        BcdWork two = detail::BcdWorkSmall(2);
        return ShLoad(two);
    }();
    auto root = [](ShNum* n) {
        if (n->mant == 0) return true;
        ShAlign(n);
        const bool odd = (n->exp & 1) != 0;
        *n = ShNum{ShMantSqrtTrunc(n->mant, odd), (n->exp - (odd ? 1 : 0)) / 2, false};
        return Stored(n);
    };
    const bool rootDividesImag = !re.value.neg;
    ShNum outRe, outIm;
    if (rootDividesImag) {
        ShNum s = a;  // s = sqrt(2 (a + r))
        if (!Added(&s, m, false) || !ScaledProduct(s, kTwo, 0, &s) || !root(&s)) return false;
        outRe = s;
        outIm = b;
        if (!Divided(&outRe, kTwo) || !Divided(&outIm, s)) return false;
    } else {
        ShNum t = m;  // t = sqrt(2 (r - a))
        if (!Added(&t, a, true) || !ScaledProduct(t, kTwo, 0, &t) || !root(&t)) return false;
        outRe = b;
        outRe.neg = false;
        outIm = t;
        if (!Divided(&outRe, t) || !Divided(&outIm, kTwo)) return false;
        if (b.neg && outIm.mant != 0) outIm.neg = true;
    }
    BcdComplex result{};
    Finished(outRe, &result.re);
    Finished(outIm, &result.im);
    int reShift = u, imShift = u;
    if (bUnscaled) (rootDividesImag ? imShift : reShift) = -u;
    if (!ScaledReal(&result.re, reShift) || !ScaledReal(&result.im, imShift)) return false;
    *z = result;
    return true;
}

bool ShComplexDivPlain(BcdComplex* z, const BcdComplex& w) {
    Operand a, b, c, d;
    if (!ReadOperand(z->re, true, &a) || !ReadOperand(z->im, true, &b) ||
        !ReadOperand(w.re, false, &c) || !ReadOperand(w.im, false, &d))
        return false;
    const int ec = c.exp, ed = d.exp;
    const int m = std::max(ec, ed);

    ShNum den, t;
    if (!ScaledProduct(c.value, c.value, 2 * (ec - m), &den) ||
        !ScaledProduct(d.value, d.value, 2 * (ed - m), &t) || !Added(&den, t, false))
        return false;

    // Each sum is formed again one scale up when it comes out zero.
    auto part = [&](const Operand& p, const Operand& q, const Operand& r, const Operand& s,
                    bool subtract, ShNum* out) {
        ShNum u;
        if (!ScaledProduct(p.value, q.value, p.exp + q.exp - 2 * m, out) ||
            !ScaledProduct(r.value, s.value, r.exp + s.exp - 2 * m, &u) ||
            !Added(out, u, subtract))
            return false;
        if (out->mant != 0) return true;
        return ScaledProduct(p.value, q.value, p.exp + q.exp - m, out) &&
               ScaledProduct(r.value, s.value, r.exp + s.exp - m, &u) &&
               Added(out, u, subtract) && Scaled(out, -m);
    };
    ShNum re, im;
    if (!part(a, c, b, d, false, &re) || !part(b, c, a, d, true, &im)) return false;
    if (!Divided(&re, den) || !Divided(&im, den)) return false;
    Finished(re, &z->re);
    Finished(im, &z->im);
    return true;
}

}  // namespace tl
