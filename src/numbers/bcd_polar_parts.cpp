#include "numbers/bcd_polar_parts.h"

#include "numbers/bcd_constants.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_slots.h"
#include "numbers/bcd_work.h"

namespace tl::detail {

namespace {

bool NotANumber(const BcdReal& x) {
    return (x.b[0] >> 4) >= kBcdKindUndefined;
}

bool IsZero(const BcdReal& x) {
    BcdReal c = x;
    return BcdSignFlags(c) == kBcdSignZero;
}

BcdWork HalfTurn(int unit) {
    BcdWork h;
    if (unit == kBcdDegrees) {
        BcdWorkMake180(h);
    } else if (unit == kBcdRadians) {
        BcdReal pi;
        BcdMakePi(pi);
        BcdSlotUnpack(&pi, &h);
    } else {
        BcdWorkMake200(h);
    }
    return h;
}

// Arctangent of w in the unit (the slot answers in grads).
void WorkAtanToUnit(BcdWork& w, int unit) {
    const int cls = BcdSlotWorkClassify(&w);
    if (cls == kBcdClassPosInf || cls == kBcdClassNegInf) {
        BcdWork q = HalfTurn(unit);
        BcdWork two;
        BcdWorkFromSmallInt(2, two);
        BcdWorkDiv(q, two);
        if (cls == kBcdClassNegInf) BcdSlotNegateWord(&q.exp);
        w = q;
        return;
    }
    BcdSlotAtan(&w);
    BcdWork factor;
    if (unit == kBcdDegrees)
        BcdWorkMakeNineTenths(factor);
    else if (unit == kBcdRadians)
        BcdWorkMakeRadiansPerGrad(factor);
    else
        return;
    BcdWorkMul(w, factor);
}

}  // namespace

BcdReal BcdPolarModulus(const BcdComplex& z) {
    BcdReal a = z.re;
    BcdReal b = z.im;
    const int ca = BcdClassify(a);
    const int cb = BcdClassify(b);
    if (ca == kBcdClassError) return a;
    if (cb == kBcdClassError) return b;
    if (NotANumber(a) || NotANumber(b)) {
        BcdSetUndefined(a);
        return a;
    }
    if (ca != kBcdClassFinite || cb != kBcdClassFinite) {
        BcdMakePosInf(a);
        return a;
    }
    if (IsZero(b)) return BcdAbs(a), a;
    if (IsZero(a)) return BcdAbs(b), b;
    BcdAbs(a);
    BcdAbs(b);
    BcdReal larger = a;
    if (BcdCompare(larger, b) == kBcdLess) larger = b;
    const auto h = static_cast<std::int16_t>(BcdGetExponent(larger));
    BcdScalePow10(a, static_cast<std::int16_t>(-h));
    BcdScalePow10(b, static_cast<std::int16_t>(-h));
    BcdMul(a, BcdReal(a));
    BcdMul(b, BcdReal(b));
    if (BcdAdd(a, b) != 0 || BcdClassify(a) != kBcdClassFinite) return a;
    BcdWork w;
    BcdSlotUnpack(&a, &w);
    BcdSlotSqrt(&w);
    BcdSlotFinish(&w);
    BcdSlotPack(&w, &a);
    BcdScalePow10(a, h);
    return a;
}

// The half turn in the unit: 180 degrees, pi radians, 200 grads.

BcdReal BcdPolarAngle(const BcdComplex& z, int unit) {
    BcdReal x = z.re;
    BcdReal y = z.im;
    BcdReal out;
    const int cx = BcdClassify(x);
    const int cy = BcdClassify(y);
    if (cx == kBcdClassError) return x;
    if (cy == kBcdClassError) return y;
    const bool xInf = cx == kBcdClassPosInf || cx == kBcdClassNegInf;
    const bool yInf = cy == kBcdClassPosInf || cy == kBcdClassNegInf;
    if (NotANumber(x) || NotANumber(y) || (xInf && yInf) || (IsZero(x) && IsZero(y))) {
        BcdSetUndefined(out);
        return out;
    }
    BcdWork half = HalfTurn(unit);
    if (IsZero(y)) {
        if (BcdSignFlags(x) == kBcdSignPositive)
            BcdMakeZero(out);
        else
            BcdSlotPack(&half, &out);
        return out;
    }
    BcdWork quarter = half;
    BcdWork two;
    BcdWorkFromSmallInt(2, two);
    BcdWorkDiv(quarter, two);
    BcdReal ySign = y;
    BcdSignInt(ySign);
    if (IsZero(x)) {
        BcdWork s;
        BcdSlotUnpack(&ySign, &s);
        BcdWorkMul(s, quarter);
        BcdSlotFinish(&s);
        BcdSlotPack(&s, &out);
        return out;
    }
    BcdWork r;
    BcdWork wx;
    BcdSlotUnpack(&y, &r);
    BcdSlotUnpack(&x, &wx);
    BcdWorkDiv(r, wx);
    WorkAtanToUnit(r, unit);
    BcdSlotFinish(&r);
    BcdSlotPack(&r, &out);
    if (BcdSignFlags(x) == kBcdSignNegative) {
        BcdReal h;
        BcdSlotPack(&half, &h);
        BcdMul(ySign, h);
        BcdAdd(ySign, out);
        return ySign;
    }
    return out;
}

}  // namespace tl::detail
