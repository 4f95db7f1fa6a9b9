#include "numbers/sh_arith.h"

#include "numbers/sh_query.h"
#include "numbers/sh_round.h"
#include "numbers/sh_work.h"

namespace tl {

namespace {

void AddNum(BcdWork* x, ShNum a, ShNum b, bool exact) {
    ShStore(ShSum(a, b, exact), x);
}

// The sign flip of the subtrahend stays visible to the caller, as in the
// handheld routine; the minuend is read first so that x - x is still 0.
void SubWork(BcdWork* x, BcdWork* y, bool exact) {
    ShNum a = ShLoad(*x);
    ShNegateWord(&y->exp);
    AddNum(x, a, ShLoad(*y), exact);
}

BcdWork Small(int n) {
    BcdWork w{};
    ShStore(ShNum{ShMantDigitValue(1, n < 0 ? -n : n), 0, n < 0}, &w);
    return w;
}

void AddSmall(BcdWork* w, int n) {
    BcdWork t = Small(n);
    ShAdd(w, &t);
}

bool IsWhole(const BcdWork& w) {
    BcdWork t = w;
    ShIntPart(&t);
    ShNum a = ShLoad(w), b = ShLoad(t);
    return a.mant == b.mant && a.exp == b.exp && a.neg == b.neg;
}

bool Less(const BcdWork& a, BcdWork b) {
    BcdWork d = a;
    ShSub(&d, &b);
    return ShLoad(d).neg;
}

bool Finite(const BcdWork& w) {
    return (w.b[0] >> 4) == kBcdKindFinite;
}

bool CountInRange(const BcdWork& x, const BcdWork& y) {
    return IsWhole(x) && IsWhole(y) && !Less(y, Small(1)) && !Less(x, y);
}

}  // namespace

void ShAdd(BcdWork* x, const BcdWork* y) {
    AddNum(x, ShLoad(*x), ShLoad(*y), false);
}
void ShAddExact(BcdWork* x, const BcdWork* y) {
    AddNum(x, ShLoad(*x), ShLoad(*y), true);
}
void ShSub(BcdWork* x, BcdWork* y) {
    SubWork(x, y, false);
}
void ShSubExact(BcdWork* x, BcdWork* y) {
    SubWork(x, y, true);
}

void ShMul(BcdWork* x, const BcdWork* y) {
    ShNum a = ShLoad(*x), b = ShLoad(*y);
    bool neg = a.neg != b.neg;
    if (a.mant == 0 || b.mant == 0) {
        ShWriteZero(x);
        return;
    }
    ShAlign(&a);
    ShAlign(&b);
    // The exponent sum is checked before the digits: 10^500 x 10^500 overflows
    // even though 1 x 1 would not carry.
    int exp = a.exp + b.exp;
    if (exp > kShExpMax) return ShWriteInfinity(neg, x);
    if (exp < kShExpMin) return ShWriteZero(x);
    ShStore(ShNum{ShMantMulTrunc(a.mant, b.mant), exp, neg}, x);
}

void ShDiv(BcdWork* x, const BcdWork* y) {
    ShNum a = ShLoad(*x), b = ShLoad(*y);
    if (b.mant == 0) return ShWriteUndefined(x);
    if (a.mant == 0) return ShWriteZero(x);
    ShAlign(&a);
    ShAlign(&b);
    ShStore(ShNum{ShMantDivTrunc(a.mant, b.mant), a.exp - b.exp, a.neg != b.neg}, x);
}

void ShSqrt(BcdWork* x) {
    ShNum a = ShLoad(*x);
    if (a.mant == 0) return ShWriteZero(x);
    ShAlign(&a);
    bool odd = (a.exp & 1) != 0;
    ShStore(ShNum{ShMantSqrtTrunc(a.mant, odd), (a.exp - (odd ? 1 : 0)) / 2, false}, x);
}

void ShFallingProduct(BcdWork* x, BcdWork* y) {
    BcdWork* counter = y;
    if (!CountInRange(*x, *y)) return ShWriteUndefined(x);
    // Each factor is at least 1 and the product at least i! after i steps, so an
    // overflow ends a long count early.
    BcdWork factor = *x;
    AddSmall(counter, -1);
    while (counter->exp != 0 && Finite(*x)) {
        AddSmall(&factor, -1);
        ShMul(x, &factor);
        AddSmall(counter, -1);
    }
}

void ShBinomial(BcdWork* x, BcdWork* y) {
    BcdWork* counter = y;
    if (!CountInRange(*x, *y)) return ShWriteUndefined(x);
    // x over y is x over (x - y): the smaller count keeps the loop short, since
    // each step then at least doubles the result until it overflows.
    BcdWork rest = *x;
    BcdWork t = *y;
    ShSub(&rest, &t);
    if (Less(rest, *counter)) std::swap(rest, *counter);
    // x over k is the product of (rest + i) / i for i = 1 to k; every partial
    // product is itself a binomial coefficient, so the division is exact while
    // the digits last.
    BcdWork result = Small(1);
    BcdWork i = Small(1);
    while (counter->exp != 0 && Finite(result)) {
        BcdWork term = rest;
        ShAdd(&term, &i);
        ShMul(&result, &term);
        if (!Finite(result)) break;  // the divide would read the infinity as a number
        ShDiv(&result, &i);
        AddSmall(&i, 1);
        AddSmall(counter, -1);
    }
    *x = result;
}

}  // namespace tl
