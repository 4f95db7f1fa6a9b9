// Steps shared by the elementary functions and the complex operations: one
// slot on a widened copy, finishing and narrowing, magnitude tests and small
// constants. Internal to the number engine.
#pragma once

#include "numbers/bcd_real.h"
#include "numbers/bcd_slots.h"
#include "numbers/bcd_types.h"
#include "numbers/bcd_work.h"

namespace tl::detail {

// Finish a computed work value to 15 digits and narrow it.
inline void BcdFinishInto(BcdWork& w, BcdReal& out) {
    BcdSlotFinish(&w);
    BcdSlotPack(&w, &out);
}

inline BcdWork BcdWiden(const BcdReal& x) {
    BcdWork w{};
    BcdSlotUnpack(&x, &w);
    return w;
}

// Widen x, run one slot on it, finish and narrow back into x.
template <typename Slot>
void BcdThroughSlot(BcdReal& x, Slot slot) {
    BcdWork w = BcdWiden(x);
    slot(&w);
    BcdFinishInto(w, x);
}

inline BcdReal BcdSmall(int n) {
    BcdReal r{};
    BcdFromSmallInt(n, r);
    return r;
}

inline BcdReal BcdNegSmall(int n) {
    BcdReal r = BcdSmall(n);
    BcdSlotNegateWord(&r.exp);
    return r;
}

inline BcdWork BcdWorkSmall(int n) {
    BcdWork w{};
    BcdWorkFromSmallInt(n, w);
    return w;
}

// Order of two finite values (slot 16) without touching either.
inline int BcdOrderOf(const BcdReal& a, const BcdReal& b) {
    BcdReal copy = a;
    return BcdSlotCompare(&copy, &b);
}

// Order of |x| against a positive bound: the copy's exponent word loses its
// sign through slot 12.
inline int BcdMagnitudeOrder(const BcdReal& x, const BcdReal& bound) {
    BcdReal m = x;
    BcdSlotAbsWord(&m.exp);
    return BcdSlotCompare(&m, &bound);
}

// Sign of a finite value from slot 17 (or 18) as -1, 0 or 1.
inline int BcdSignOf(const BcdReal& x) {
    int f = BcdSlotSignFlags(&x);
    return f == kBcdSignNegative ? -1 : f == kBcdSignPositive ? 1 : 0;
}
inline int BcdWorkSignOf(const BcdWork& w) {
    int f = BcdSlotWorkSignFlags(&w);
    return f == kBcdSignNegative ? -1 : f == kBcdSignPositive ? 1 : 0;
}

inline bool BcdIsNumberClass(int cls) {
    return cls == kBcdClassFinite || cls == kBcdClassPosInf || cls == kBcdClassNegInf;
}

}  // namespace tl::detail
