// The by-value interface's functions of one value: roots, logarithms,
// trigonometric and hyperbolic functions, integer parts, display rounding,
// the guarded functions and angle units.
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_reciprocal_safe.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_trig.h"
#include "numbers/bcd_value.h"
#include "numbers/bcd_value_support.h"

namespace tl {

using namespace detail;

namespace {

using Unary = int (*)(BcdReal&);
using UnaryInUnit = int (*)(BcdReal&, int);

BcdValue With(BcdValue a, Unary op) {
    op(a.Real());
    return a;
}
BcdValue With(BcdValue a, UnaryInUnit op, int unit) {
    op(a.Real(), unit);
    return a;
}
BcdValue FiniteOnly(BcdValue a, Unary op) {
    return BcdValFinite(a) ? With(a, op) : a;
}
// The unit-1 function of a finite a; an infinity gives Undefined.
BcdValue InRadians(BcdValue a, UnaryInUnit op) {
    if (BcdValInfinite(a)) a.BcdValSetKind(kBcdClassUndefined);
    return BcdValFinite(a) ? With(a, op, kBcdRadians) : a;
}

BcdValue Undefined() {
    BcdValue u;
    u.BcdValSetKind(kBcdClassUndefined);
    return u;
}

bool Below(const BcdValue& a, const BcdValue& bound) {
    return BcdIsLess(a, bound);
}
bool Above(const BcdValue& a, const BcdValue& bound) {
    return BcdIsGreater(a, bound);
}

// An inverse cosine or sine whose argument may stray past +-1 by rounding:
// within 1e-10 of 1 it gives `atOne`, within 1e-10 of -1 `atMinusOne`,
// further out Undefined; an infinity is Undefined and other kinds pass.
BcdValue TolerantInverse(BcdValue a, UnaryInUnit op, const BcdValue& atOne,
                         const BcdValue& atMinusOne) {
    if (BcdValInfinite(a)) return Undefined();
    if (!BcdValFinite(a)) return a;
    const BcdValue one(kBcdValOne), tiny(kBcdValTiny);
    if (Above(a, one - tiny)) return Below(a, one + tiny) ? atOne : Undefined();
    if (Below(a, tiny - one)) return Above(a, -one - tiny) ? atMinusOne : Undefined();
    return With(a, op, kBcdRadians);
}

// a x factor / divisor, multiplying first.
BcdValue Scaled(const BcdValue& a, const BcdReal& factor, const BcdReal& divisor) {
    return BcdValDiv(BcdValMul(a, BcdValue(factor)), BcdValue(divisor));
}

BcdValue IntPart(BcdValue a) {
    return With(a, BcdIntPart);
}
BcdValue FracPart(BcdValue a) {
    return With(a, BcdFracPart);
}
int SignFlags(BcdValue a) {
    return BcdSignFlags(a.Real());
}

// a plus or minus the rounded fraction f (already made positive).
BcdValue JoinFraction(const BcdValue& a, const BcdValue& f, bool negative) {
    return negative && !BcdValIsZero(f) ? a - f : a + f;
}

}  // namespace

BcdValue BcdValNegate(BcdValue a) {
    return With(a, BcdNegate);
}
BcdValue BcdValAbs(BcdValue a) {
    return With(a, BcdAbs);
}
BcdValue BcdValSqrt(BcdValue a) {
    return With(a, BcdSqrt);
}
BcdValue BcdValSquare(BcdValue a) {
    return With(a, BcdSquare);
}
BcdValue BcdValInverse(BcdValue a) {
    return With(a, BcdReciprocal);
}
BcdValue BcdValReciprocal(BcdValue a) {
    BcdReciprocalSafe(a.Real());
    return a;
}
BcdValue BcdValLn(BcdValue a) {
    return With(a, BcdLn);
}
BcdValue BcdValLog10(BcdValue a) {
    return With(a, BcdLog10);
}
BcdValue BcdValExp(BcdValue a) {
    return With(a, BcdExp);
}
BcdValue BcdValExpFinite(BcdValue a) {
    return FiniteOnly(a, BcdExp);
}

BcdValue BcdValSin(BcdValue a) {
    return With(a, BcdSin, kBcdRadians);
}
BcdValue BcdValCos(BcdValue a) {
    return With(a, BcdCos, kBcdRadians);
}
BcdValue BcdValTan(BcdValue a) {
    return With(a, BcdTan, kBcdRadians);
}
BcdValue BcdValAsin(BcdValue a) {
    return With(a, BcdAsin, kBcdRadians);
}
BcdValue BcdValAcos(BcdValue a) {
    return With(a, BcdAcos, kBcdRadians);
}
BcdValue BcdValAtan(BcdValue a) {
    return With(a, BcdAtan, kBcdRadians);
}
BcdValue BcdValSinDeg(BcdValue a) {
    return With(a, BcdSin, kBcdDegrees);
}
BcdValue BcdValCosDeg(BcdValue a) {
    return With(a, BcdCos, kBcdDegrees);
}
BcdValue BcdValTanDeg(BcdValue a) {
    return With(a, BcdTan, kBcdDegrees);
}
BcdValue BcdValAsinDeg(BcdValue a) {
    return With(a, BcdAsin, kBcdDegrees);
}
BcdValue BcdValAcosDeg(BcdValue a) {
    return With(a, BcdAcos, kBcdDegrees);
}
BcdValue BcdValAtanDeg(BcdValue a) {
    return With(a, BcdAtan, kBcdDegrees);
}
BcdValue BcdValSinRad(BcdValue a) {
    return InRadians(a, BcdSin);
}
BcdValue BcdValCosRad(BcdValue a) {
    return InRadians(a, BcdCos);
}
BcdValue BcdValTanRad(BcdValue a) {
    return InRadians(a, BcdTan);
}

BcdValue BcdValSinhRaw(BcdValue a) {
    return With(a, BcdSinh);
}
BcdValue BcdValCoshRaw(BcdValue a) {
    return With(a, BcdCosh);
}
BcdValue BcdValTanhRaw(BcdValue a) {
    return With(a, BcdTanh);
}
BcdValue BcdValAsinhRaw(BcdValue a) {
    return With(a, BcdAsinh);
}
BcdValue BcdValAcoshRaw(BcdValue a) {
    return With(a, BcdAcosh);
}
BcdValue BcdValAtanhRaw(BcdValue a) {
    return With(a, BcdAtanh);
}

BcdValue BcdValSinh(BcdValue a) {
    return FiniteOnly(a, BcdSinh);
}
BcdValue BcdValCosh(BcdValue a) {
    return FiniteOnly(a, BcdCosh);
}
BcdValue BcdValAsinh(BcdValue a) {
    return FiniteOnly(a, BcdAsinh);
}
BcdValue BcdValAcosh(BcdValue a) {
    return FiniteOnly(a, BcdAcosh);
}

BcdValue BcdValCeil(BcdValue a) {
    return BcdValFinite(a) ? BcdCeil(a) : a;
}
BcdValue BcdValFloor(BcdValue a) {
    return BcdValFinite(a) ? BcdFloor(a) : a;
}

BcdValue BcdFloor(BcdValue a) {
    const bool stepDown = SignFlags(a) == kBcdSignNegative && !BcdValIsZero(FracPart(a));
    a = IntPart(a);
    return stepDown ? a - BcdValue(kBcdValOne) : a;
}

BcdValue BcdCeil(BcdValue a) {
    const bool stepUp = SignFlags(a) == kBcdSignPositive && !BcdValIsZero(FracPart(a));
    a = IntPart(a);
    return stepUp ? a + BcdValue(kBcdValOne) : a;
}

BcdValue BcdValRoundDigits(BcdValue a, int n) {
    if (!BcdValFinite(a)) return a;
    BcdValue f = FracPart(a);
    a = IntPart(a);
    const int fracSign = SignFlags(f);
    if (fracSign == kBcdSignZero) return a;
    const bool negative = fracSign == kBcdSignNegative;
    if (negative) f = BcdValAbs(f);
    // k: the digits left for the fraction.
    int k = n - BcdGetExponent(a.Real());
    if (k > 0 && !BcdValIsZero(a)) {
        k += BcdGetExponent(f.Real());
        if (k < 0) return a;  // the fraction is dropped
    }
    if (k <= 0) {
        // Only whether the fraction reaches one half counts.
        BcdRoundSignificant(f.Real(), 1);
        return JoinFraction(a, IntPart(f), negative);
    }
    BcdRoundSignificant(f.Real(), static_cast<std::uint16_t>(k + 1));
    return JoinFraction(a, f, negative);
}

void BcdValRoundDigitsInPlace(BcdValue& p, int n) {
    if (BcdValFinite(p)) p = BcdValRoundDigits(p, n);
}

void BcdValRoundSignificantInPlace(BcdValue& p, int n) {
    if (BcdValFinite(p)) BcdRoundSignificant(p.Real(), static_cast<std::uint16_t>(n));
}

BcdValue BcdValLnSafe(BcdValue a) {
    if (!BcdValFinite(a)) return a;
    if (BcdValTiny(a)) {
        BcdValue v;
        v.BcdValSetKind(kBcdClassNegInf);
        return v;
    }
    if (a.BcdValIsNegative()) return Undefined();
    return BcdValLn(a);
}

BcdValue BcdValSqrtSafe(BcdValue a) {
    if (!BcdValFinite(a)) return a;
    if (Below(BcdValAbs(a), BcdValue(kBcdValChop))) return BcdValue();
    if (a.BcdValIsNegative()) return Undefined();
    return BcdValSqrt(a);
}

BcdValue BcdValAcosSafe(BcdValue a) {
    return TolerantInverse(a, BcdAcos, BcdValue(), BcdValue(kBcdValPi));
}

BcdValue BcdValAsinSafe(BcdValue a) {
    const BcdValue halfPi(kBcdValHalfPi);
    return TolerantInverse(a, BcdAsin, halfPi, BcdValNegate(halfPi));
}

BcdValue BcdValAtanRad(BcdValue a) {
    if (BcdValInfinite(a)) {
        const BcdValue halfPi(kBcdValHalfPi);
        return a.BcdValIsNegative() ? BcdValNegate(halfPi) : halfPi;
    }
    return BcdValFinite(a) ? With(a, BcdAtan, kBcdRadians) : a;
}

BcdValue BcdValAngleOf(BcdValue a, const BcdValue& p) {
    BcdReal y = p.Real();
    BcdAngleOf(a.Real(), y, kBcdRadians);
    return a;
}

BcdValue BcdValAngleDeg(BcdValue a, BcdValue b) {
    BcdAngleOf(b.Real(), a.Real(), kBcdDegrees);
    return b;
}

BcdValue BcdValDegreesToRadians(BcdValue a) {
    return Scaled(a, kBcdValPi, kBcdVal180);
}
BcdValue BcdValRadiansToDegrees(BcdValue a) {
    return Scaled(a, kBcdVal180, kBcdValPi);
}
BcdValue BcdValGradsToRadians(BcdValue a) {
    return Scaled(a, kBcdValPi, kBcdVal200);
}
BcdValue BcdValRadiansToGrads(BcdValue a) {
    return Scaled(a, kBcdVal200, kBcdValPi);
}

}  // namespace tl
