// Value-style arithmetic on decimal reals for the formulas of the financial
// calculations, so that a balance reads as its formula: the number engine's
// value type, each operator one engine operation on the current back-end;
// errors travel inside the values.
#pragma once

#include "apps/financial/engine/fin_number.h"
#include "numbers/bcd_value.h"

namespace tl::fin {

using Num = BcdValue;

inline Num Of(const BcdReal& r) {
    Num x;
    FinCopy(x.Real(), r);
    return x;
}
inline Num Int(int n) {
    Num x;
    FinFromInt(n, x.Real());
    return x;
}
inline Num Abs(const Num& a) {
    return BcdValAbs(a);
}
inline int Sign(const Num& a) {
    return FinSign(a.Real());
}
inline bool IsZero(const Num& a) {
    return FinSign(a.Real()) == kFinSignZero;
}
inline bool IsFinite(const Num& a) {
    return FinClassify(a.Real()) == kBcdClassFinite;
}
// (1 + i)^e and (1 + i)^e - 1.
inline Num Growth(const Num& i, const Num& e) {
    Num out;
    FinGrowth(i.Real(), e.Real(), out.Real());
    return out;
}
inline Num GrowthMinus1(const Num& i, const Num& e) {
    Num out;
    FinGrowthMinus1(i.Real(), e.Real(), out.Real());
    return out;
}

}  // namespace tl::fin
