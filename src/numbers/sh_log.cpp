// Logarithms (slots 38 to 41) by pseudo-division over the logarithm table.
#include "numbers/sh_transcendental.h"

namespace tl {

namespace {

// Positions of the table used from the first one that fits the argument; the
// remainder left after them is below 10^-18 of the argument and is taken to
// first order.
constexpr int kPositions = 18;
constexpr int kLogTableLast = 30;

// log10(1 + y) for tiny |y|: log10 e (y - y^2/2 + y^3/3).
ShWide SeriesLog10OnePlus(const ShWide& y) {
    ShWide y2 = ShWideMul(y, y);
    ShWide s = ShWideSub(y, ShWideHalf(y2));
    s = ShWideAdd(s, ShWideDiv(ShWideMul(y2, y), ShWideFromInt(3)));
    return ShWideMul(s, ShWideLog10E());
}

// log10(1 + y) for 0 < y < 9. The running product P = 1 + d is kept as d so
// that small arguments keep all their digits: each step multiplies P by
// (1 + 10^-k) while it stays at or below 1 + y and adds table entry k.
ShWide PseudoDivide(const ShWide& y) {
    int k0 = y.exp >= 0 ? 0 : -y.exp - 1;
    ShWide d;    // P - 1
    ShWide sum;  // log10 P
    int last = k0 + kPositions;
    for (int k = k0; k <= last && k <= kLogTableLast; ++k) {
        ShWide step = ShWidePow10(-k);
        const ShWide& entry = ShWideLogEntry(k);
        for (;;) {
            ShWide next = ShWideAdd(d, ShWideAdd(step, ShWideScale(d, -k)));
            if (ShWideCompare(next, y) > 0) break;
            d = next;
            sum = ShWideAdd(sum, entry);
        }
    }
    // 1 + y = P (1 + delta), delta = (y - d) / (1 + d)
    ShWide delta = ShWideDiv(ShWideSub(y, d), ShWideAdd(ShWideFromInt(1), d));
    return ShWideAdd(sum, ShWideMul(delta, ShWideLog10E()));
}

// Below this the series is exact to the working digits and the table would
// run out of positions.
bool Tiny(const ShWide& y) {
    return y.exp < -kLogTableLast + kPositions - 1;
}

}  // namespace

ShWide ShWideLog10OnePlus(const ShWide& y) {
    if (ShWideIsZero(y)) return {};
    if (Tiny(y)) return SeriesLog10OnePlus(y);
    ShWide one = ShWideFromInt(1);
    if (y.neg) {
        // 1 + y = 1 / (1 + u) with u = -y / (1 + y) > 0
        ShWide p = ShWideAdd(one, y);
        if (p.exp < -1 ||
            (p.exp == -1 &&
             ShWideCompare(p, ShWideFromConstant({500000000000000000ULL, 0, -1})) < 0))
            return ShWideLog10(p);  // no cancellation below 0.5
        return ShWideNeg(ShWideLog10OnePlus(ShWideDiv(ShWideNeg(y), p)));
    }
    if (y.exp >= 0) return ShWideLog10(ShWideAdd(one, y));
    return PseudoDivide(y);
}

ShWide ShWideLog10(const ShWide& x) {
    // x = m 10^e with 1 <= m < 10
    ShWide one = ShWideFromInt(1);
    ShWide m = x;
    m.neg = false;
    int e = m.exp;
    m.exp = 0;
    if (e == -1 && ShWideDigit(m, 0) >= 5) {
        // 0.5 <= x < 1: log10 x = -log10(1 + (1 - x) / x), free of cancellation
        ShWide ax = ShWideScale(m, -1);
        return ShWideNeg(ShWideLog10OnePlus(ShWideDiv(ShWideSub(one, ax), ax)));
    }
    ShWide frac = ShWideIsZero(ShWideSub(m, one)) ? ShWide{} : PseudoDivide(ShWideSub(m, one));
    return ShWideAdd(ShWideFromInt(e), frac);
}

ShWide ShWideLn(const ShWide& x) {
    return ShWideMul(ShWideLog10(x), ShWideLn10());
}

ShWide ShWideLnOnePlus(const ShWide& y) {
    return ShWideMul(ShWideLog10OnePlus(y), ShWideLn10());
}

namespace {

// 1 + x = 0: the logarithm of zero.
bool MinusOne(const ShWide& x) {
    return x.neg && ShWideCompare(x, ShWideFromInt(-1)) == 0;
}

void StoreMinusInfinity(BcdWork* x) {
    ShWide v = ShWidePow10(1000);
    v.neg = true;
    ShWideToWork(v, x);
}

}  // namespace

void ShLog10(BcdWork* x) {
    ShWide v = ShWideFromWork(*x);
    if (ShWideIsZero(v)) return StoreMinusInfinity(x);
    ShWideToWork(ShWideLog10(v), x);
}

void ShLn(BcdWork* x) {
    ShWide v = ShWideFromWork(*x);
    if (ShWideIsZero(v)) return StoreMinusInfinity(x);
    ShWideToWork(ShWideLn(v), x);
}

void ShLog10OnePlus(BcdWork* x) {
    ShWide v = ShWideFromWork(*x);
    if (MinusOne(v)) return StoreMinusInfinity(x);
    ShWideToWork(ShWideLog10OnePlus(v), x);
}

void ShLnOnePlus(BcdWork* x) {
    ShWide v = ShWideFromWork(*x);
    if (MinusOne(v)) return StoreMinusInfinity(x);
    ShWideToWork(ShWideLnOnePlus(v), x);
}

}  // namespace tl
