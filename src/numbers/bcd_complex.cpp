#include "numbers/bcd_complex.h"

#include <algorithm>

#include "numbers/bcd_complex_mode.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_func_support.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_slots.h"
#include "numbers/bcd_trig.h"
#include "numbers/bcd_work.h"
#include "numbers/sh_real_ops.h"

namespace tl {

using namespace detail;

namespace {

bool IsError(const BcdReal& x) {
    return BcdSlotClassify(&x) == kBcdClassError;
}

bool IsNonNumber(const BcdReal& x) {
    return !BcdIsNumberClass(BcdSlotClassify(&x));
}

bool IsInfinite(const BcdReal& x) {
    int c = BcdSlotClassify(&x);
    return c == kBcdClassPosInf || c == kBcdClassNegInf;
}

// A finite zero (slot 21).
bool IsZeroPart(const BcdReal& x) {
    return BcdSlotZeroTest2(&x) == 1;
}

// Real value: neither part an error and a zero imaginary part.
bool IsRealValue(const BcdComplex& z) {
    return !IsError(z.re) && !IsError(z.im) && IsZeroPart(z.im);
}

// The real part carries the error of the imaginary part.
int MoveImagError(BcdComplex& z, int code) {
    BcdCopy(z.im, z.re);
    return code;
}

void SetUndefined(BcdComplex& z) {
    BcdSetUndefined(z.re);
    BcdMakeZero(z.im);
}

constexpr int kGoOn = -1;

// Opening of negation, square, exponential and logarithm: an error in either
// part ends up alone in the real part; a non-number makes z Undefined.
int CommonOpening(BcdComplex& z) {
    if (IsError(z.re)) {
        BcdMakeZero(z.im);
        return BcdSlotErrorCode(&z.re);
    }
    if (IsError(z.im)) {
        int code = MoveImagError(z, BcdSlotErrorCode(&z.im));
        BcdMakeZero(z.im);
        return code;
    }
    if (IsNonNumber(z.re) || IsNonNumber(z.im)) {
        SetUndefined(z);
        return 0;
    }
    return kGoOn;
}

// Opening of division (over z and w) and of the square root: errors in a
// first, then in the other parts; any non-number makes z Undefined.
int SettleParts(BcdComplex& z, const BcdReal* const* others, int count) {
    if (IsError(z.re)) return BcdSlotErrorCode(&z.re);
    for (int i = 0; i < count; ++i) {
        if (IsError(*others[i])) {
            BcdCopy(*others[i], z.re);
            return BcdSlotErrorCode(&z.re);
        }
    }
    bool nonNumber = IsNonNumber(z.re);
    for (int i = 0; i < count; ++i) nonNumber = nonNumber || IsNonNumber(*others[i]);
    if (nonNumber) {
        SetUndefined(z);
        return 0;
    }
    return kGoOn;
}

int FailWith(BcdComplex& z, int code) {
    BcdMakeZero(z.im);
    return BcdMakeError(code, z.re);
}

// x x 10^n on a work value, for exponent shifts that may exceed 16 bits.
void ScaleWork(BcdWork& w, int n) {
    n = std::clamp(n, -32768, 32767);
    BcdWorkScalePow10(w, static_cast<std::int16_t>(n));
}

void ScaleReal(BcdReal& x, int n) {
    n = std::clamp(n, -32768, 32767);
    BcdScalePow10(x, static_cast<std::int16_t>(n));
}

bool WorkIsZero(const BcdWork& w) {
    return BcdSlotWorkClassify(&w) == kBcdClassFinite && BcdSlotWorkSignFlags(&w) == kBcdSignZero;
}

bool WorkIsFinite(const BcdWork& w) {
    return BcdSlotWorkClassify(&w) == kBcdClassFinite;
}

}  // namespace

// --- the four operations -------------------------------------------------

int BcdComplexAdd(BcdComplex& z, const BcdComplex& w) {
    if (int code = BcdAdd(z.re, w.re); code != 0) return code;
    if (int code = BcdAdd(z.im, w.im); code != 0) return MoveImagError(z, code);
    return 0;
}

int BcdComplexSub(BcdComplex& z, const BcdComplex& w) {
    if (int code = BcdSub(z.re, w.re); code != 0) return code;
    if (int code = BcdSub(z.im, w.im); code != 0) return MoveImagError(z, code);
    return 0;
}

int BcdComplexMul(BcdComplex& z, const BcdComplex& w) {
    // Back-end 1's own steps on finite parts, without the slots in between.
    if (BcdInstalledOps() == &ShBackendTable && ShComplexMul(&z.re, &z.im, &w.re, &w.im)) [[likely]]
        return 0;
    if (IsRealValue(z) && IsRealValue(w)) return BcdMul(z.re, w.re);
    BcdWork a = BcdWiden(z.re), b = BcdWiden(z.im), c = BcdWiden(w.re), d = BcdWiden(w.im);
    BcdWork t1 = b, t2 = a, t3 = a, t4 = b;
    BcdWorkMul(t1, d);
    BcdWorkMul(t2, d);
    BcdWorkMul(t3, c);
    BcdWorkMul(t4, c);
    if (int code = BcdWorkSub(t3, t1); code != 0) {
        BcdSlotPack(&t3, &z.re);
        BcdSlotPack(&t4, &z.im);
        return code;
    }
    if (int code = BcdWorkAdd(t4, t2); code != 0) {
        BcdSlotPack(&t4, &z.re);
        return code;
    }
    BcdFinishInto(t3, z.re);
    BcdFinishInto(t4, z.im);
    return 0;
}

namespace {

// The quotient by scaled division: divide through by the larger of |c|, |d|.
int ScaledDivision(BcdComplex& z, const BcdComplex& w) {
    BcdReal absC = w.re, absD = w.im;
    BcdAbs(absC);
    BcdAbs(absD);
    bool dLarger = BcdCompare(absC, absD) == kBcdLess;
    BcdWork a = BcdWiden(z.re), b = BcdWiden(z.im), c = BcdWiden(w.re), d = BcdWiden(w.im);
    BcdWork r, p, q;
    if (dLarger) {
        r = c, p = b, q = a;
        BcdWorkDiv(r, d);
        BcdWorkDiv(p, d);
        BcdWorkDiv(q, d);
    } else {
        r = d, p = a, q = b;
        BcdWorkDiv(r, c);
        BcdWorkDiv(p, c);
        BcdWorkDiv(q, c);
    }
    BcdWork n = r;
    BcdWorkSquare(n);
    BcdWorkAdd(n, BcdWorkSmall(1));
    // real = r q / n + p / n
    BcdWork re = r;
    BcdWorkMul(re, q);
    BcdWorkDiv(re, n);
    BcdWork pn = p;
    BcdWorkDiv(pn, n);
    if (int code = BcdWorkAdd(re, pn); code != 0) {
        BcdSlotPack(&re, &z.re);
        return code;
    }
    // imaginary = q / n - r p / n
    BcdWork im = q;
    BcdWorkDiv(im, n);
    BcdWork rp = r;
    BcdWorkMul(rp, p);
    BcdWorkDiv(rp, n);
    if (int code = BcdWorkSub(im, rp); code != 0) {
        BcdSlotPack(&im, &z.re);
        return code;
    }
    if (dLarger) BcdSlotNegateWord(&im.exp);
    BcdFinishInto(re, z.re);
    BcdFinishInto(im, z.im);
    return 0;
}

// x' x 10^shift for the product of two scaled mantissas.
BcdWork ScaledProduct(const BcdWork& x, const BcdWork& y, int shift) {
    BcdWork p = x;
    BcdWorkMul(p, y);
    ScaleWork(p, shift);
    return p;
}

}  // namespace

int BcdComplexDiv(BcdComplex& z, const BcdComplex& w) {
    const BcdReal* others[] = {&z.im, &w.re, &w.im};
    if (int code = SettleParts(z, others, 3); code != kGoOn) return code;
    bool bZero = IsZeroPart(z.im), dZero = IsZeroPart(w.im);
    if (bZero && dZero) return BcdDiv(z.re, w.re);
    if (dZero) {
        if (int code = BcdDiv(z.re, w.re); code != 0) return code;
        if (int code = BcdDiv(z.im, w.re); code != 0) return MoveImagError(z, code);
        return 0;
    }
    if (IsZeroPart(w.re)) {
        // (a + bi) / di = b/d - (a/d) i
        if (int code = BcdDiv(z.im, w.im); code != 0) return MoveImagError(z, code);
        if (int code = BcdDiv(z.re, w.im); code != 0) return code;
        BcdNegate(z.re);
        std::swap(z.re, z.im);
        return 0;
    }
    if (IsInfinite(z.re) || IsInfinite(z.im) || IsInfinite(w.re) || IsInfinite(w.im))
        return FailWith(z, kBcdErrNotFinite);

    // Bring every mantissa into [1, 10) and carry the exponents separately, so
    // that the squares and products stay inside the exponent range.
    int ea = BcdGetExponent(z.re), eb = BcdGetExponent(z.im);
    int ec = BcdGetExponent(w.re), ed = BcdGetExponent(w.im);
    int m = std::max(ec, ed);
    BcdWork a = BcdWiden(z.re), b = BcdWiden(z.im), c = BcdWiden(w.re), d = BcdWiden(w.im);
    ScaleWork(a, -ea);
    ScaleWork(b, -eb);
    ScaleWork(c, -ec);
    ScaleWork(d, -ed);

    BcdWork den = ScaledProduct(c, c, 2 * (ec - m));
    BcdWorkAdd(den, ScaledProduct(d, d, 2 * (ed - m)));

    BcdWork re = ScaledProduct(a, c, ea + ec - 2 * m);
    BcdWorkAdd(re, ScaledProduct(b, d, eb + ed - 2 * m));
    if (WorkIsZero(re)) {
        re = ScaledProduct(a, c, ea + ec - m);
        BcdWorkAdd(re, ScaledProduct(b, d, eb + ed - m));
        ScaleWork(re, -m);
    }
    BcdWork im = ScaledProduct(b, c, eb + ec - 2 * m);
    BcdWorkSub(im, ScaledProduct(a, d, ea + ed - 2 * m));
    if (WorkIsZero(im)) {
        im = ScaledProduct(b, c, eb + ec - m);
        BcdWorkSub(im, ScaledProduct(a, d, ea + ed - m));
        ScaleWork(im, -m);
    }
    BcdWorkDiv(re, den);
    BcdWorkDiv(im, den);
    if (WorkIsFinite(re) && WorkIsFinite(im)) {
        BcdFinishInto(re, z.re);
        BcdFinishInto(im, z.im);
        return 0;
    }
    return ScaledDivision(z, w);
}

int BcdComplexNegate(BcdComplex& z) {
    if (int code = CommonOpening(z); code != kGoOn) return code;
    BcdNegate(z.re);
    if (int code = BcdNegate(z.im); code != 0) return MoveImagError(z, code);
    return 0;
}

int BcdComplexSquare(BcdComplex& z) {
    if (int code = CommonOpening(z); code != kGoOn) return code;
    if (IsZeroPart(z.im)) return BcdSquare(z.re);
    BcdComplex copy = z;
    return BcdComplexMul(z, copy);
}

// --- modulus and argument ------------------------------------------------

int BcdComplexAbs(BcdComplex& z) {
    bool reError = IsError(z.re), imError = IsError(z.im);
    if (!reError && !imError && IsZeroPart(z.im)) return BcdAbs(z.re);
    if (reError) return BcdSlotErrorCode(&z.re);
    if (imError) return MoveImagError(z, BcdSlotErrorCode(&z.im));
    if (IsNonNumber(z.re) || IsNonNumber(z.im)) {
        SetUndefined(z);
        return 0;
    }
    if (IsInfinite(z.re) || IsInfinite(z.im)) {
        BcdMakePosInf(z.re);
        BcdMakeZero(z.im);
        return 0;
    }
    if (IsZeroPart(z.re)) {
        z.re = z.im;
        BcdMakeZero(z.im);
        return BcdAbs(z.re);
    }
    // Scale by the larger part's exponent so the squares cannot overflow.
    BcdReal a = z.re, b = z.im;
    BcdAbs(a);
    BcdAbs(b);
    BcdReal larger = BcdOrderOf(a, b) == kBcdLess ? b : a;
    int h = BcdGetExponent(larger);
    ScaleReal(a, -h);
    ScaleReal(b, -h);
    BcdSquare(a);
    BcdSquare(b);
    BcdAdd(a, b);
    BcdMakeZero(z.im);
    BcdSqrt(a);
    z.re = a;
    return BcdScalePow10(z.re, static_cast<std::int16_t>(h));
}

int BcdComplexArg(BcdComplex& z, int unit) {
    int code = BcdAngleOf(z.re, z.im, unit);
    BcdMakeZero(z.im);
    return code;
}

// --- square root, exponential, logarithm ---------------------------------

int BcdComplexSqrt(BcdComplex& z, int realMode) {
    if (realMode == 1) {
        if (IsError(z.re)) return BcdSlotErrorCode(&z.re);
        if (IsError(z.im)) return MoveImagError(z, BcdSlotErrorCode(&z.im));
        if (!IsZeroPart(z.im)) return BcdMakeError(kBcdErrNonReal, z.re);
        return BcdSqrt(z.re);
    }
    const BcdReal* others[] = {&z.im};
    if (int code = SettleParts(z, others, 1); code != kGoOn) return code;
    if (IsZeroPart(z.im)) {
        if (BcdSignFlags(z.re) != kBcdSignNegative) return BcdSqrt(z.re);
        z.im = z.re;
        BcdMakeZero(z.re);
        BcdAbs(z.im);
        return BcdSqrt(z.im);
    }
    if (IsZeroPart(z.re)) {
        // sqrt(bi) = (1 + sign(b) i) sqrt(|b| / 2)
        BcdReal t = z.im;
        BcdAbs(t);
        if (t.exp <= 1) {
            // Halving the smallest magnitude would underflow: use sqrt(1/2).
            BcdSqrt(t);
            BcdReal halfRoot2{};
            BcdMakeHalf(halfRoot2);
            BcdSqrt(halfRoot2);
            BcdMul(t, halfRoot2);
        } else {
            BcdReal two = BcdSmall(2);
            BcdDiv(t, two);
            BcdSqrt(t);
        }
        BcdReal sign = z.im;
        BcdSignInt(sign);
        BcdComplex unit{BcdSmall(1), sign};
        BcdComplex factor{t, BcdReal{}};
        int code = BcdComplexMul(unit, factor);
        z = unit;
        return code;
    }
    BcdComplex modulus = z;
    BcdComplexAbs(modulus);
    if (IsInfinite(z.re) || IsInfinite(z.im) || IsInfinite(modulus.re))
        return FailWith(z, kBcdErrNotFinite);
    // Scale near exponent 0 by an even power so the root halves it exactly.
    int u = std::max({BcdGetExponent(z.re), BcdGetExponent(z.im), BcdGetExponent(modulus.re)}) / 2;
    BcdWork a = BcdWiden(z.re), b = BcdWiden(z.im), r = BcdWiden(modulus.re);
    ScaleWork(a, -2 * u);
    ScaleWork(b, -2 * u);
    ScaleWork(r, -2 * u);
    bool bUnscaled = WorkIsZero(b);
    if (bUnscaled) b = BcdWiden(z.im);
    BcdWork two = BcdWorkSmall(2);
    BcdWork re, im;
    bool rootDividesImag = BcdSignOf(z.re) > 0;
    if (rootDividesImag) {
        BcdWork s = a;  // s = sqrt(2 (a + r))
        BcdWorkAdd(s, r);
        BcdWorkMul(s, two);
        BcdWorkSqrt(s);
        re = s;
        BcdWorkDiv(re, two);
        im = b;
        BcdWorkDiv(im, s);
    } else {
        BcdWork t = r;  // t = sqrt(2 (r - a))
        BcdWorkSub(t, a);
        BcdWorkMul(t, two);
        BcdWorkSqrt(t);
        re = b;
        if (BcdSlotWorkSignFlags(&re) == kBcdSignNegative) BcdSlotNegateWord(&re.exp);
        BcdWorkDiv(re, t);
        im = t;
        BcdWorkDiv(im, two);
        if (BcdSlotWorkSignFlags(&b) == kBcdSignNegative) BcdSlotNegateWord(&im.exp);
    }
    BcdFinishInto(re, z.re);
    BcdFinishInto(im, z.im);
    int reShift = u, imShift = u;
    if (bUnscaled) (rootDividesImag ? imShift : reShift) = -u;
    int code = BcdScalePow10(z.re, static_cast<std::int16_t>(reShift));
    int imCode = BcdScalePow10(z.im, static_cast<std::int16_t>(imShift));
    if (code != 0) return code;
    if (imCode != 0) return MoveImagError(z, imCode);
    return 0;
}

int BcdComplexExp(BcdComplex& z, int complexFlag) {
    if (int code = CommonOpening(z); code != kGoOn) return code;
    if (IsZeroPart(z.im)) return BcdExp(z.re);
    if (complexFlag != 1) return FailWith(z, kBcdErrDomain);
    BcdReal e = z.re, c = z.im, s = z.im;
    BcdExp(e);
    BcdCos(c, kBcdRadians);
    BcdSin(s, kBcdRadians);
    z.re = e;
    if (int code = BcdMul(z.re, c); code != 0) return code;
    z.im = e;
    if (int code = BcdMul(z.im, s); code != 0) return MoveImagError(z, code);
    return 0;
}

int BcdComplexLn(BcdComplex& z, int complexFlag, int realMode) {
    if (int code = CommonOpening(z); code != kGoOn) return code;
    if (IsZeroPart(z.im)) {
        if (BcdSignFlags(z.re) != kBcdSignNegative) return BcdLn(z.re);
        if (realMode == 1) return BcdMakeError(kBcdErrNonReal, z.re);
    }
    if (complexFlag != 1) return FailWith(z, kBcdErrDomain);
    // ln|z| = ln M + ln(1 + (s/M)^2) / 2 with M the larger part, which keeps
    // the square of the larger part from overflowing.
    BcdComplex angle = z;
    BcdReal absA = z.re, absB = z.im;
    BcdAbs(absA);
    BcdAbs(absB);
    bool aLarger = BcdOrderOf(absA, absB) != kBcdLess;
    BcdReal big = aLarger ? absA : absB, small = aLarger ? absB : absA;
    BcdReal q = small;
    BcdDiv(q, big);
    BcdSquare(q);
    BcdReal l = big;
    int code = BcdLn(l);
    if (code == 0 && BcdSlotClassify(&q) == kBcdClassFinite && !IsZeroPart(q)) {
        code = BcdLn1p(q);
        if (code == 0) code = BcdDiv(q, BcdSmall(2));
        if (code == 0) code = BcdAdd(l, q);
    }
    z.re = l;
    BcdMakeZero(z.im);
    if (code != 0) return code;
    int argCode = BcdComplexArg(angle, kBcdRadians);
    z.im = angle.re;
    if (argCode != 0) return MoveImagError(z, argCode);
    // An angle that does not exist (both parts infinite) leaves no logarithm.
    if (IsNonNumber(z.im)) SetUndefined(z);
    return 0;
}

int BcdComplexSqrt(BcdComplex& z) {
    return BcdComplexSqrt(z, BcdComplexRealModeFlag());
}
int BcdComplexExp(BcdComplex& z) {
    return BcdComplexExp(z, BcdComplexAllowedFlag());
}
int BcdComplexLn(BcdComplex& z) {
    return BcdComplexLn(z, BcdComplexAllowedFlag(), BcdComplexRealModeFlag());
}

// --- tests ---------------------------------------------------------------

int BcdComplexIsReal(const BcdComplex& z) {
    if (IsError(z.re) || IsError(z.im)) return kBcdNotComparable;
    return BcdSlotZeroTest2(&z.im);
}

int BcdComplexIsZero(BcdComplex& z) {
    BcdReal parts[2] = {z.re, z.im};
    bool zero = true;
    for (BcdReal& part : parts) {
        int answer = BcdIsZeroTest(part);
        if (answer == kBcdNotComparable) {
            z.re = part;
            return BcdSlotErrorCode(&z.re);
        }
        zero = zero && answer == kBcdYes;
    }
    return zero ? kBcdYes : kBcdNo;
}

int BcdComplexCompareAbs(BcdComplex& z, const BcdComplex& w) {
    BcdComplex mz = z, mw = w;
    BcdComplexAbs(mz);
    BcdComplexAbs(mw);
    int order = BcdCompare(mz.re, mw.re);
    if (order == kBcdNotComparable) z = mz;
    return order;
}

}  // namespace tl
