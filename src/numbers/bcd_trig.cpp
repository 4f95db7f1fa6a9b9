#include "numbers/bcd_trig.h"

#include "numbers/bcd_constants.h"
#include "numbers/bcd_func_support.h"
#include "numbers/bcd_outcome.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_slots.h"
#include "numbers/bcd_work.h"

namespace tl {

using namespace detail;

namespace {

using TrigSlot = void (*)(BcdWork*, int);

int Forward(BcdReal& x, int unit, TrigSlot slot) {
    if (int code = BcdSettleFinite(x, kBcdErrDomain); code >= 0) return code;
    // Past these bounds the reduction of the angle has no digits left.
    BcdReal bound{};
    switch (unit) {
        case kBcdDegrees:
            BcdMakeTrigLimitDegrees(bound);
            break;
        case kBcdRadians:
            BcdMakeTrigLimitRadians(bound);
            break;
        case kBcdGrads:
            BcdMakeTrigLimitGrads(bound);
            break;
        default:
            BcdSetUndefined(x);
            return 0;
    }
    if (BcdMagnitudeOrder(x, bound) != kBcdLess) return BcdMakeError(kBcdErrDomain, x);
    BcdWork w = BcdWiden(x);
    slot(&w, unit);
    BcdFinishInto(w, x);
    return 0;
}

// The inverse slots answer in grads.
void GradsToUnit(BcdWork& w, int unit) {
    BcdWork factor{};
    if (unit == kBcdDegrees)
        BcdWorkMakeNineTenths(factor);
    else if (unit == kBcdRadians)
        BcdWorkMakeRadiansPerGrad(factor);
    else
        return;
    BcdWorkMul(w, factor);
}

int Inverse(BcdReal& x, int unit, void (*slot)(BcdWork*)) {
    if (int code = BcdSettleFinite(x, kBcdErrNonReal); code >= 0) return code;
    if (BcdMagnitudeOrder(x, BcdSmall(1)) == kBcdGreater) return BcdMakeError(kBcdErrNonReal, x);
    BcdWork w = BcdWiden(x);
    slot(&w);
    GradsToUnit(w, unit);
    BcdFinishInto(w, x);
    return 0;
}

// A quarter turn in the unit: the 15-digit pi/2 in radians, 90 in degrees,
// 100 in grads and any other unit.
void QuarterTurn(int unit, bool negative, BcdReal& out) {
    if (unit == kBcdRadians) {
        BcdMakeHalfPi(out);
    } else if (unit == kBcdDegrees) {
        out = BcdSmall(9);
        BcdSlotScaleReal(&out, 1);
    } else {
        out = BcdSmall(1);
        BcdSlotScaleReal(&out, 2);
    }
    if (negative) BcdSlotNegateWord(&out.exp);
}

}  // namespace

int BcdSin(BcdReal& x, int unit) {
    return Forward(x, unit, BcdSlotSin);
}
int BcdCos(BcdReal& x, int unit) {
    return Forward(x, unit, BcdSlotCos);
}
int BcdTan(BcdReal& x, int unit) {
    return Forward(x, unit, BcdSlotTan);
}
int BcdAsin(BcdReal& x, int unit) {
    return Inverse(x, unit, BcdSlotAsin);
}
int BcdAcos(BcdReal& x, int unit) {
    return Inverse(x, unit, BcdSlotAcos);
}

int BcdAtan(BcdReal& x, int unit) {
    switch (int c = BcdSlotClassify(&x)) {
        case kBcdClassError:
            return BcdSlotErrorCode(&x);
        case kBcdClassFinite:
            break;
        case kBcdClassPosInf:
        case kBcdClassNegInf:
            QuarterTurn(unit, c == kBcdClassNegInf, x);
            return 0;
        default:
            BcdSetUndefined(x);
            return 0;
    }
    BcdWork w = BcdWiden(x);
    BcdSlotAtan(&w);
    GradsToUnit(w, unit);
    BcdFinishInto(w, x);
    return 0;
}

int BcdWorkAtanToUnit(BcdWork& w, int unit) {
    switch (int c = BcdSlotWorkClassify(&w)) {
        case kBcdClassError:
            return BcdSlotWorkErrorCode(&w);
        case kBcdClassFinite:
            BcdSlotAtan(&w);
            GradsToUnit(w, unit);
            return 0;
        case kBcdClassPosInf:
        case kBcdClassNegInf: {
            BcdReal q{};
            QuarterTurn(unit, c == kBcdClassNegInf, q);
            w = BcdWiden(q);
            return 0;
        }
        default:
            BcdSetUndefined(w);
            return 0;
    }
}

// --- unit conversion -----------------------------------------------------

namespace {

// x times num/den, both work values; the source unit keeps x.
int Convert(BcdReal& x, int unit, int from) {
    switch (BcdSlotClassify(&x)) {
        case kBcdClassError:
            return BcdSlotErrorCode(&x);
        case kBcdClassFinite:
            break;
        case kBcdClassPosInf:
        case kBcdClassNegInf:
            return 0;
        default:
            BcdSetUndefined(x);
            return 0;
    }
    if (unit == from) return 0;
    if (unit != kBcdDegrees && unit != kBcdRadians && unit != kBcdGrads) {
        BcdSetUndefined(x);
        return 0;
    }
    BcdWork num{}, den{};
    if (from == kBcdDegrees && unit == kBcdRadians) {
        BcdWorkMakePi(num);
        BcdWorkMake180(den);
    } else if (from == kBcdDegrees) {  // to grads
        BcdWorkFromSmallInt(10, num);
        BcdWorkFromSmallInt(9, den);
    } else if (unit == kBcdDegrees) {  // from radians
        BcdWorkMake180(num);
        BcdWorkMakePi(den);
    } else {  // radians to grads
        BcdWorkMake200(num);
        BcdWorkMakePi(den);
    }
    BcdSlotDiv(&num, &den);
    BcdWork w = BcdWiden(x);
    BcdSlotMul(&w, &num);
    BcdFinishInto(w, x);
    return 0;
}

}  // namespace

int BcdDegreesToUnit(BcdReal& x, int unit) {
    return Convert(x, unit, kBcdDegrees);
}
int BcdRadiansToUnit(BcdReal& x, int unit) {
    return Convert(x, unit, kBcdRadians);
}

// --- angle of a point ----------------------------------------------------

int BcdAngleOf(BcdReal& x, BcdReal& y, int unit) {
    int cx = BcdSlotClassify(&x);
    if (cx == kBcdClassError) return BcdSlotErrorCode(&x);
    int cy = BcdSlotClassify(&y);
    if (cy == kBcdClassError) {
        BcdCopy(y, x);
        return BcdSlotErrorCode(&x);
    }
    bool bothInfinite = cx != kBcdClassFinite && cy != kBcdClassFinite;
    if (!BcdIsNumberClass(cx) || !BcdIsNumberClass(cy) || bothInfinite) {
        BcdSetUndefined(x);
        return 0;
    }
    bool xZero = BcdIsZeroTest(x) == kBcdYes;
    bool yZero = BcdIsZeroTest(y) == kBcdYes;
    if (xZero && yZero) {
        BcdSetUndefined(x);
        return 0;
    }
    BcdReal half{};
    if (unit == kBcdDegrees) {
        BcdFromShort(180, half);
    } else if (unit == kBcdRadians) {
        BcdMakePi(half);
    } else {
        BcdFromShort(200, half);
    }
    if (yZero) {
        if (BcdSignFlags(x) == kBcdSignNegative)
            x = half;
        else
            BcdMakeZero(x);
        return 0;
    }
    BcdWork quarter = BcdWiden(half);
    BcdWork two = BcdWorkSmall(2);
    BcdWorkDiv(quarter, two);
    if (xZero) {
        BcdSignInt(y);
        BcdWork w = BcdWiden(y);
        BcdWorkMul(w, quarter);
        BcdFinishInto(w, x);
        return 0;
    }
    BcdWork r = BcdWiden(y);
    BcdWork wx = BcdWiden(x);
    BcdWorkDiv(r, wx);
    if (BcdSlotWorkClassify(&r) == kBcdClassUndefined) {
        BcdSignInt(x);
        BcdSignInt(y);
        BcdWork w = BcdWiden(x);
        BcdWorkMul(w, quarter);
        BcdWork wy = BcdWiden(y);
        BcdWorkMul(w, wy);
        BcdFinishInto(w, x);
        return 0;
    }
    BcdReal t{};
    // In radians a ratio of exactly +-1 takes the 15-digit quarter pi, so that
    // the diagonals agree with the 15-digit half and whole turns.
    int diagonal = 0;
    if (unit == kBcdRadians && BcdSlotWorkClassify(&r) == kBcdClassFinite) {
        BcdWork rc = r;
        BcdReal ratio{};
        BcdFinishInto(rc, ratio);
        BcdReal one = BcdSmall(1), minusOne = BcdNegSmall(1);
        if (BcdSlotEqualTest(&ratio, &one) == kBcdEqual)
            diagonal = 1;
        else if (BcdSlotEqualTest(&ratio, &minusOne) == kBcdEqual)
            diagonal = -1;
    }
    if (diagonal != 0) {
        BcdMakeQuarterPi(t);
        if (diagonal < 0) BcdSlotNegateWord(&t.exp);
    } else {
        BcdWorkAtanToUnit(r, unit);
        BcdFinishInto(r, t);
    }
    if (BcdSignFlags(x) == kBcdSignPositive) {
        x = t;
        return 0;
    }
    BcdSignInt(y);
    BcdMul(y, half);
    x = y;
    return BcdAdd(x, t);
}

}  // namespace tl
