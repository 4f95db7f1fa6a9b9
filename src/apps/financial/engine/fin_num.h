// Value-style arithmetic on decimal reals for the formulas of the financial
// calculations, so that a balance reads as its formula. Each operator is one
// engine operation on the current back-end; errors travel inside the values.
#pragma once

#include "apps/financial/engine/fin_number.h"

namespace tl::fin {

struct Num {
    BcdReal v{};
};

inline Num Of(const BcdReal& r) {
    Num x;
    FinCopy(x.v, r);
    return x;
}
inline Num Int(int n) {
    Num x;
    FinFromInt(n, x.v);
    return x;
}
inline Num operator+(Num a, const Num& b) {
    FinAdd(a.v, b.v);
    return a;
}
inline Num operator-(Num a, const Num& b) {
    FinSub(a.v, b.v);
    return a;
}
inline Num operator*(Num a, const Num& b) {
    FinMul(a.v, b.v);
    return a;
}
inline Num operator/(Num a, const Num& b) {
    FinDiv(a.v, b.v);
    return a;
}
inline Num operator-(Num a) {
    FinNegate(a.v);
    return a;
}
inline Num Abs(Num a) {
    FinAbs(a.v);
    return a;
}
inline int Sign(const Num& a) {
    return FinSign(a.v);
}
inline bool IsZero(const Num& a) {
    return FinSign(a.v) == kFinSignZero;
}
inline bool IsFinite(const Num& a) {
    return FinClassify(a.v) == kBcdClassFinite;
}
// (1 + i)^e and (1 + i)^e - 1.
inline Num Growth(const Num& i, const Num& e) {
    Num out;
    FinGrowth(i.v, e.v, out.v);
    return out;
}
inline Num GrowthMinus1(const Num& i, const Num& e) {
    Num out;
    FinGrowthMinus1(i.v, e.v, out.v);
    return out;
}

}  // namespace tl::fin
