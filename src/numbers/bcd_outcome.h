// What a two-operand operation gives when an operand is not finite. Shared by
// the real and work forms, which differ only in the slots they call.
#pragma once

#include "numbers/bcd_types.h"

namespace tl::detail {

enum class BcdOutcome { Compute, PosInf, NegInf, Undefined, Zero };

// The first step of a one-operand operation that needs a finite value: an
// error returns its code, an infinity becomes error `infinityError`, and
// Undefined, TRUE and FALSE become Undefined (0). Returns -1 when the value is
// finite and the caller goes on.
int BcdSettleFinite(BcdReal& x, int infinityError);
int BcdSettleFinite(BcdWork& w, int infinityError);

// Undefined, TRUE or FALSE (errors are settled before these tables).
inline bool BcdIsNonNumber(int cls) {
    return cls != kBcdClassFinite && cls != kBcdClassPosInf && cls != kBcdClassNegInf;
}

inline BcdOutcome BcdInfOfSign(int sign) {
    return sign > 0 ? BcdOutcome::PosInf : sign < 0 ? BcdOutcome::NegInf : BcdOutcome::Undefined;
}

inline BcdOutcome BcdAddOutcome(int ca, int cb) {
    if (BcdIsNonNumber(ca) || BcdIsNonNumber(cb)) return BcdOutcome::Undefined;
    if (ca == kBcdClassFinite && cb == kBcdClassFinite) return BcdOutcome::Compute;
    int inf = ca == kBcdClassFinite ? cb : ca;
    if (ca != kBcdClassFinite && cb != kBcdClassFinite && ca != cb) return BcdOutcome::Undefined;
    return inf == kBcdClassPosInf ? BcdOutcome::PosInf : BcdOutcome::NegInf;
}

// a - b is a + (-b) for the special values.
inline BcdOutcome BcdSubOutcome(int ca, int cb) {
    if (cb == kBcdClassPosInf)
        cb = kBcdClassNegInf;
    else if (cb == kBcdClassNegInf)
        cb = kBcdClassPosInf;
    return BcdAddOutcome(ca, cb);
}

// Signs are -1, 0 or 1; a zero against an infinity is Undefined.
inline BcdOutcome BcdMulOutcome(int ca, int cb, int sa, int sb) {
    if (BcdIsNonNumber(ca) || BcdIsNonNumber(cb)) return BcdOutcome::Undefined;
    if (ca == kBcdClassFinite && cb == kBcdClassFinite) return BcdOutcome::Compute;
    return BcdInfOfSign(sa * sb);
}

inline BcdOutcome BcdDivOutcome(int ca, int cb, int sa, int sb) {
    if (BcdIsNonNumber(ca) || BcdIsNonNumber(cb)) return BcdOutcome::Undefined;
    if (ca == kBcdClassFinite)
        return cb == kBcdClassFinite ? BcdOutcome::Compute : BcdOutcome::Zero;
    if (cb != kBcdClassFinite) return BcdOutcome::Undefined;
    return BcdInfOfSign(sa * sb);
}

// Sign flags (1 zero, 2 negative, 4 positive) as -1, 0 or 1.
inline int BcdSignOfFlags(int flags) {
    return flags == kBcdSignNegative ? -1 : flags == kBcdSignPositive ? 1 : 0;
}

}  // namespace tl::detail
