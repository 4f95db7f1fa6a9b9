// Hyperbolic entries (slots 53 to 62): sinh, cosh and tanh from e^x, the
// inverses from logarithms with a square root, and the short power series of
// the small-argument entries.
#include "numbers/sh_transcendental.h"

namespace tl {

namespace {

ShWide One() {
    return ShWideFromInt(1);
}
ShWide Two() {
    return ShWideFromInt(2);
}

ShWide WithSign(ShWide v, bool negative) {
    return negative ? ShWideNeg(v) : v;
}

// Beyond this tanh is 1 in every wide digit.
constexpr int kTanhSaturate = 45;

// x + c3 x^3 + c5 x^5, each term from x^2 by a multiplication and a division.
ShWide Odd5(const ShWide& x, int n3, int d3, int n5, int d5) {
    ShWide x2 = ShWideMul(x, x);
    ShWide x3 = ShWideMul(x, x2);
    ShWide x5 = ShWideMul(x3, x2);
    ShWide s = ShWideAdd(x, ShWideDiv(ShWideMul(x3, ShWideFromInt(n3)), ShWideFromInt(d3)));
    return ShWideAdd(s, ShWideDiv(ShWideMul(x5, ShWideFromInt(n5)), ShWideFromInt(d5)));
}

ShWide Load(const BcdWork* x) {
    return ShWideFromWork(*x);
}

}  // namespace

void ShSinh(BcdWork* x) {
    ShWide v = Load(x);
    ShWide a = ShWideAbs(v);
    ShWide s;
    if (a.exp < 0) {
        // (E + E / (1 + E)) / 2 with E = e^a - 1 keeps small arguments' digits
        ShWide e = ShWideExpMinusOne(a);
        s = ShWideHalf(ShWideAdd(e, ShWideDiv(e, ShWideAdd(One(), e))));
    } else {
        ShWide e = ShWideExp(a);
        s = ShWideHalf(ShWideSub(e, ShWideDiv(One(), e)));
    }
    ShWideToWork(WithSign(s, v.neg), x);
}

void ShCosh(BcdWork* x) {
    ShWide e = ShWideExp(ShWideAbs(Load(x)));
    ShWideToWork(ShWideHalf(ShWideAdd(e, ShWideDiv(One(), e))), x);
}

void ShTanh(BcdWork* x) {
    ShWide v = Load(x);
    ShWide a = ShWideAbs(v);
    ShWide t;
    if (ShWideCompare(a, ShWideFromInt(kTanhSaturate)) > 0) {
        t = One();
    } else {
        ShWide e2 = ShWideExpMinusOne(ShWideMul(a, Two()));
        t = ShWideDiv(e2, ShWideAdd(e2, Two()));
    }
    ShWideToWork(WithSign(t, v.neg), x);
}

void ShAsinh(BcdWork* x) {
    ShWide v = Load(x);
    ShWide a = ShWideAbs(v);
    ShWide a2 = ShWideMul(a, a);
    ShWide root = ShWideSqrt(ShWideAdd(a2, One()));
    ShWide s;
    if (a.exp < 0)
        s = ShWideLnOnePlus(ShWideAdd(a, ShWideDiv(a2, ShWideAdd(One(), root))));
    else
        s = ShWideLn(ShWideAdd(a, root));
    ShWideToWork(WithSign(s, v.neg), x);
}

void ShAcosh(BcdWork* x) {
    ShWide v = Load(x);
    ShWide d = ShWideSub(v, One());
    ShWide s;
    if (d.exp < 0)
        s = ShWideLnOnePlus(ShWideAdd(d, ShWideSqrt(ShWideMul(d, ShWideAdd(d, Two())))));
    else
        s = ShWideLn(ShWideAdd(v, ShWideSqrt(ShWideSub(ShWideMul(v, v), One()))));
    ShWideToWork(s, x);
}

void ShAtanh(BcdWork* x) {
    ShWide v = Load(x);
    ShWide a = ShWideAbs(v);
    ShWide rest = ShWideSub(One(), a);
    if (ShWideIsZero(rest) || rest.neg)
        return ShWideToWork(WithSign(ShWidePow10(2 * 1000 * 1000), v.neg), x);
    // ln((1 + a) / (1 - a)) / 2 = ln(1 + 2a / (1 - a)) / 2
    ShWide s = ShWideHalf(ShWideLnOnePlus(ShWideDiv(ShWideMul(a, Two()), rest)));
    ShWideToWork(WithSign(s, v.neg), x);
}

void ShSinhSmall(BcdWork* x) {
    ShWideToWork(Odd5(Load(x), 1, 6, 1, 120), x);
}
void ShTanhSmall(BcdWork* x) {
    ShWideToWork(Odd5(Load(x), -1, 3, 2, 15), x);
}
void ShAsinhSmall(BcdWork* x) {
    ShWideToWork(Odd5(Load(x), -1, 6, 3, 40), x);
}
void ShAtanhSmall(BcdWork* x) {
    ShWideToWork(Odd5(Load(x), 1, 3, 1, 5), x);
}

}  // namespace tl
