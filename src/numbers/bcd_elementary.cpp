#include "numbers/bcd_elementary.h"

#include "numbers/bcd_backend.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_func_support.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_slots.h"
#include "numbers/bcd_work.h"

namespace tl {

using namespace detail;

namespace {

// What a function gives for an infinite argument.
enum class AtInf { Same, PosInf, NegInf, Zero, One, MinusOne, NonReal, Domain };

int Give(AtInf what, BcdReal& x) {
    switch (what) {
        case AtInf::Same:
            return 0;
        case AtInf::PosInf:
            BcdMakePosInf(x);
            return 0;
        case AtInf::NegInf:
            BcdMakeNegInf(x);
            return 0;
        case AtInf::Zero:
            BcdMakeZero(x);
            return 0;
        case AtInf::One:
            x = BcdSmall(1);
            return 0;
        case AtInf::MinusOne:
            x = BcdNegSmall(1);
            return 0;
        case AtInf::NonReal:
            return BcdMakeError(kBcdErrNonReal, x);
        case AtInf::Domain:
            return BcdMakeError(kBcdErrDomain, x);
    }
    return 0;
}

constexpr int kCompute = -1;

// Errors, non-numbers and infinities of a one-value function. Returns the code
// to return, or kCompute when x is finite.
int Settle(BcdReal& x, AtInf atPosInf, AtInf atNegInf) {
    switch (BcdSlotClassify(&x)) {
        case kBcdClassError:
            return BcdSlotErrorCode(&x);
        case kBcdClassFinite:
            return kCompute;
        case kBcdClassPosInf:
            return Give(atPosInf, x);
        case kBcdClassNegInf:
            return Give(atNegInf, x);
        default:
            BcdSetUndefined(x);
            return 0;
    }
}

bool IsZero(const BcdReal& x) {
    return BcdSlotZeroTest(&x) == kBcdYes;
}

// |x| > 1e-7 picks the general slot, otherwise the small-argument one (the
// bound itself counts as small).
bool AboveSmallLimit(const BcdReal& x) {
    BcdReal limit{};
    BcdMakeSmallArgLimit(limit);
    return BcdMagnitudeOrder(x, limit) == kBcdGreater;
}

bool AtOrAboveHugeLimit(const BcdReal& x) {
    BcdReal limit{};
    BcdMakeHugeArgLimit(limit);
    return BcdMagnitudeOrder(x, limit) != kBcdLess;
}

// ln and log10: negative 17, zero minus infinity.
int Logarithm(BcdReal& x, void (*slot)(BcdWork*)) {
    if (int code = Settle(x, AtInf::Same, AtInf::NonReal); code != kCompute) return code;
    int sign = BcdSignOf(x);
    if (sign < 0) return BcdMakeError(kBcdErrNonReal, x);
    if (sign == 0) {
        BcdMakeNegInf(x);
        return 0;
    }
    BcdThroughSlot(x, slot);
    return 0;
}

// ln(1 + x) and log10(1 + x): defined from x = -1 on.
int LogarithmOnePlus(BcdReal& x, void (*slot)(BcdWork*)) {
    if (int code = Settle(x, AtInf::Same, AtInf::NonReal); code != kCompute) return code;
    if (BcdOrderOf(x, BcdNegSmall(1)) == kBcdLess) return BcdMakeError(kBcdErrNonReal, x);
    BcdThroughSlot(x, slot);
    return 0;
}

}  // namespace

int BcdSqrt(BcdReal& x) {
    // Back-end 0 roots most reals from their digits, as its table would.
    if (BcdInstalledOps() == nullptr && BcdFallbackQuickSqrt(&x)) [[likely]]
        return 0;
    if (int code = Settle(x, AtInf::Same, AtInf::NonReal); code != kCompute) return code;
    if (BcdSignOf(x) < 0) return BcdMakeError(kBcdErrNonReal, x);
    BcdThroughSlot(x, BcdSlotSqrt);
    return 0;
}

int BcdExp(BcdReal& x) {
    if (int code = Settle(x, AtInf::Same, AtInf::Zero); code != kCompute) return code;
    BcdThroughSlot(x, BcdSlotExp);
    return 0;
}

int BcdPow10(BcdReal& x) {
    if (int code = Settle(x, AtInf::Same, AtInf::Zero); code != kCompute) return code;
    BcdThroughSlot(x, BcdSlotPow10);
    return 0;
}

int BcdPow10Minus1(BcdReal& x) {
    if (int code = Settle(x, AtInf::Same, AtInf::MinusOne); code != kCompute) return code;
    if (IsZero(x)) return 0;
    BcdThroughSlot(x, BcdSlotPow10MinusOne);
    return 0;
}

int BcdLn(BcdReal& x) {
    return Logarithm(x, BcdSlotLn);
}
int BcdLog10(BcdReal& x) {
    return Logarithm(x, BcdSlotLog10);
}
int BcdLn1p(BcdReal& x) {
    return LogarithmOnePlus(x, BcdSlotLnOnePlus);
}
int BcdLog10p1(BcdReal& x) {
    return LogarithmOnePlus(x, BcdSlotLog10OnePlus);
}

int BcdSquare(BcdReal& x) {
    if (int code = Settle(x, AtInf::PosInf, AtInf::PosInf); code != kCompute) return code;
    BcdReal copy = x;
    return BcdMul(x, copy);
}

int BcdReciprocal(BcdReal& x) {
    if (int code = Settle(x, AtInf::Zero, AtInf::Zero); code != kCompute) return code;
    BcdReal one = BcdSmall(1);
    int code = BcdDiv(one, x);
    x = one;
    return code;
}

int BcdSinh(BcdReal& x) {
    if (int code = Settle(x, AtInf::Same, AtInf::Same); code != kCompute) return code;
    BcdThroughSlot(x, AboveSmallLimit(x) ? BcdSlotSinh : BcdSlotSinhSmall);
    return 0;
}

int BcdCosh(BcdReal& x) {
    if (int code = Settle(x, AtInf::PosInf, AtInf::PosInf); code != kCompute) return code;
    BcdThroughSlot(x, BcdSlotCosh);
    return 0;
}

int BcdTanh(BcdReal& x) {
    if (int code = Settle(x, AtInf::One, AtInf::MinusOne); code != kCompute) return code;
    BcdThroughSlot(x, AboveSmallLimit(x) ? BcdSlotTanh : BcdSlotTanhSmall);
    return 0;
}

int BcdAsinh(BcdReal& x) {
    if (int code = Settle(x, AtInf::Same, AtInf::Same); code != kCompute) return code;
    if (AtOrAboveHugeLimit(x)) return BcdMakeError(kBcdErrDomain, x);
    BcdThroughSlot(x, AboveSmallLimit(x) ? BcdSlotAsinh : BcdSlotAsinhSmall);
    return 0;
}

int BcdAcosh(BcdReal& x) {
    if (int code = Settle(x, AtInf::Same, AtInf::NonReal); code != kCompute) return code;
    BcdReal huge{};
    BcdMakeHugeArgLimit(huge);
    if (BcdOrderOf(x, huge) != kBcdLess) return BcdMakeError(kBcdErrDomain, x);
    if (BcdOrderOf(x, BcdSmall(1)) == kBcdLess) return BcdMakeError(kBcdErrNonReal, x);
    BcdThroughSlot(x, BcdSlotAcosh);
    return 0;
}

int BcdAtanh(BcdReal& x) {
    if (int code = Settle(x, AtInf::NonReal, AtInf::NonReal); code != kCompute) return code;
    BcdReal one = BcdSmall(1);
    int order = BcdMagnitudeOrder(x, one);
    if (order == kBcdGreater) return BcdMakeError(kBcdErrNonReal, x);
    if (order == kBcdEqual) {
        if (BcdSignOf(x) < 0)
            BcdMakeNegInf(x);
        else
            BcdMakePosInf(x);
        return 0;
    }
    BcdThroughSlot(x, AboveSmallLimit(x) ? BcdSlotAtanh : BcdSlotAtanhSmall);
    return 0;
}

// --- power ---------------------------------------------------------------

namespace {

// a^b for a finite a and an infinite b.
void FiniteToInfinity(BcdReal& a, bool plus) {
    int to1 = BcdOrderOf(a, BcdSmall(1));
    int toMinus1 = BcdOrderOf(a, BcdNegSmall(1));
    if (to1 == kBcdEqual) {
        a = BcdSmall(1);
    } else if (to1 == kBcdGreater) {
        if (plus)
            BcdMakePosInf(a);
        else
            BcdMakeZero(a);
    } else if (plus) {
        // -1 < a < 1 vanishes; a <= -1 oscillates.
        if (toMinus1 == kBcdGreater)
            BcdMakeZero(a);
        else
            BcdSetUndefined(a);
    } else if (BcdSignOf(a) > 0) {
        BcdMakePosInf(a);  // 0 < a < 1
    } else if (toMinus1 == kBcdLess) {
        BcdMakeZero(a);
    } else {
        BcdSetUndefined(a);  // -1 <= a <= 0
    }
}

int FinitePower(BcdReal& a, const BcdReal& b) {
    int sa = BcdSignOf(a), sb = BcdSignOf(b);
    if (sa == 0) {
        if (sb <= 0) BcdSetUndefined(a);
        return 0;
    }
    if (sb == 0) {
        a = BcdSmall(1);
        return 0;
    }
    if (sa < 0 && BcdHasFraction(b)) return BcdMakeError(kBcdErrDomain, a);
    BcdWork wa = BcdWiden(a), wb = BcdWiden(b);
    BcdSlotPow(&wa, &wb);
    BcdFinishInto(wa, a);
    return 0;
}

}  // namespace

int BcdPower(BcdReal& a, const BcdReal& b) {
    int ca = BcdSlotClassify(&a);
    if (ca == kBcdClassError) return BcdSlotErrorCode(&a);
    int cb = BcdSlotClassify(&b);
    if (cb == kBcdClassError) {
        BcdCopy(b, a);
        return BcdSlotErrorCode(&a);
    }
    if (!BcdIsNumberClass(ca) || !BcdIsNumberClass(cb)) {
        BcdSetUndefined(a);
        return 0;
    }
    if (ca == kBcdClassFinite) {
        if (cb == kBcdClassFinite) return FinitePower(a, b);
        FiniteToInfinity(a, cb == kBcdClassPosInf);
        return 0;
    }
    bool aPlus = ca == kBcdClassPosInf;
    if (cb != kBcdClassFinite) {
        // inf^inf = inf; anything infinite to minus infinity vanishes;
        // (-inf)^(+inf) has no sign.
        if (cb == kBcdClassNegInf)
            BcdMakeZero(a);
        else if (aPlus)
            BcdMakePosInf(a);
        else
            BcdSetUndefined(a);
        return 0;
    }
    int sb = BcdSignOf(b);
    if (sb == 0) {
        a = BcdSmall(1);
        return 0;
    }
    if (sb < 0) {
        BcdMakeZero(a);
        return 0;
    }
    if (aPlus) {
        BcdMakePosInf(a);
        return 0;
    }
    // (-inf)^b takes the sign of (-1)^b, which exists only for an integer b.
    BcdReal sign = BcdNegSmall(1);
    if (int code = FinitePower(sign, b); code != 0) {
        BcdCopy(sign, a);
        return code;
    }
    switch (BcdSlotClassify(&sign)) {
        case kBcdClassFinite:
            break;
        case kBcdClassError:
            BcdCopy(sign, a);
            return BcdSlotErrorCode(&a);
        default:
            BcdSetUndefined(a);
            return 0;
    }
    int s = BcdSignOf(sign);
    if (s < 0)
        BcdMakeNegInf(a);
    else if (s > 0)
        BcdMakePosInf(a);
    else
        BcdMakeZero(a);
    return 0;
}

// --- remainder -----------------------------------------------------------

int BcdRemainder(BcdReal& a, const BcdReal& b) {
    int ca = BcdSlotClassify(&a);
    if (ca == kBcdClassError) return BcdSlotErrorCode(&a);
    int cb = BcdSlotClassify(&b);
    if (cb == kBcdClassError) {
        BcdCopy(b, a);
        return BcdSlotErrorCode(&a);
    }
    if (ca != kBcdClassFinite || cb != kBcdClassFinite || IsZero(b)) {
        BcdSetUndefined(a);
        return 0;
    }
    if (IsZero(a)) return 0;
    if (BcdHasFraction(a) || BcdHasFraction(b)) return BcdMakeError(kBcdErrDomain, a);
    // Beyond 23 digits the quotient's integer part is no longer exact.
    BcdReal limit = BcdSmall(1);
    BcdScalePow10(limit, 23);
    if (BcdMagnitudeOrder(a, limit) != kBcdLess || BcdMagnitudeOrder(b, limit) != kBcdLess)
        return BcdMakeError(kBcdErrDomain, a);
    BcdWork wa = BcdWiden(a), wb = BcdWiden(b);
    BcdWork q = wa;
    BcdWorkDiv(q, wb);
    if (BcdSlotWorkClassify(&q) != kBcdClassFinite) {
        BcdSlotPack(&q, &a);
        return BcdSlotWorkErrorCode(&q);
    }
    BcdSlotIntPart(&q);
    BcdWorkMul(q, wb);
    BcdWorkSub(wa, q);
    BcdFinishInto(wa, a);
    return 0;
}

}  // namespace tl
