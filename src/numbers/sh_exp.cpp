// Powers of ten, e^x and general powers (slots 42 to 46) by pseudo-
// multiplication over the logarithm table.
#include <cstring>

#include "numbers/sh_transcendental.h"

namespace tl {

namespace {

constexpr int kPositions = 18;
constexpr int kLogTableLast = 30;
// Beyond this the result lies far outside the range of a real either way.
constexpr int kSaturateExp = 7;

ShWide One() {
    return ShWideFromInt(1);
}

// 10^f - 1 for 0 < f < 1: f is taken apart into table entries, largest
// first, and the product of the matching (1 + 10^-k) factors is built by
// shifted additions, kept as d = P - 1 so that small f keep their digits.
ShWide PseudoMultiply(const ShWide& f) {
    ShWide ln10 = ShWideLn10();
    if (f.exp < -kLogTableLast + kPositions - 1) {
        ShWide t = ShWideMul(f, ln10);
        ShWide t2 = ShWideMul(t, t);
        ShWide s = ShWideAdd(t, ShWideHalf(t2));
        return ShWideAdd(s, ShWideDiv(ShWideMul(t2, t), ShWideFromInt(6)));
    }
    int k0 = f.exp >= 0 ? 0 : -f.exp - 1;
    ShWide r = f;
    ShWide d;
    int last = k0 + kPositions;
    for (int k = k0; k <= last && k <= kLogTableLast; ++k) {
        const ShWide& entry = ShWideLogEntry(k);
        ShWide step = ShWidePow10(-k);
        while (ShWideCompare(r, entry) >= 0) {
            r = ShWideSub(r, entry);
            d = ShWideAdd(d, ShWideAdd(step, ShWideScale(d, -k)));
        }
    }
    // what is left of f, below 10^-18 of it, to second order
    ShWide t = ShWideMul(r, ln10);
    ShWide g = ShWideAdd(t, ShWideHalf(ShWideMul(t, t)));
    return ShWideAdd(d, ShWideMul(ShWideAdd(One(), d), g));
}

void WriteUndefined(BcdWork* w) {
    w->b[0] = static_cast<std::uint8_t>(kBcdKindUndefined << 4);
}

void WriteError(int code, BcdWork* w) {
    w->b[0] = static_cast<std::uint8_t>(kBcdKindError << 4);
    w->exp = static_cast<std::uint16_t>(code);
}

}  // namespace

ShWide ShWideTenTo(const ShWide& x) {
    if (ShWideIsZero(x)) return One();
    if (x.exp >= kSaturateExp) return x.neg ? ShWide{} : ShWidePow10(2 * 1000 * 1000);
    std::int64_t n = ShWideFloor(x);
    ShWide f = ShWideSub(x, ShWideFromInt(n));
    ShWide m = ShWideIsZero(f) ? One() : ShWideAdd(One(), PseudoMultiply(f));
    return ShWideScale(m, static_cast<int>(n));
}

ShWide ShWideTenToMinusOne(const ShWide& x) {
    if (ShWideIsZero(x)) return {};
    if (x.exp >= 0) return ShWideSub(ShWideTenTo(x), One());
    ShWide e = PseudoMultiply(ShWideAbs(x));
    if (!x.neg) return e;
    // 10^-a - 1 = -(10^a - 1) / 10^a
    return ShWideNeg(ShWideDiv(e, ShWideAdd(One(), e)));
}

ShWide ShWideExp(const ShWide& x) {
    return ShWideTenTo(ShWideMul(x, ShWideLog10E()));
}

ShWide ShWideExpMinusOne(const ShWide& x) {
    return ShWideTenToMinusOne(ShWideMul(x, ShWideLog10E()));
}

void ShPow10(BcdWork* x) {
    ShWideToWork(ShWideTenTo(ShWideFromWork(*x)), x);
}

void ShPow10MinusOne(BcdWork* x) {
    ShWideToWork(ShWideTenToMinusOne(ShWideFromWork(*x)), x);
}

void ShExp(BcdWork* x) {
    ShWide p = ShWideMul(ShWideFromWork(*x), ShWideLog10E());
    if (ShWideIsZero(p)) return ShWideToWork(One(), x);
    // a product beyond the range of a work value: e^(+inf) is a domain error
    if (p.exp > 999) {
        if (p.neg) return ShWideToWork(ShWide{}, x);
        std::memset(x, 0, sizeof *x);
        return WriteError(kBcdErrDomain, x);
    }
    ShWideToWork(ShWideTenTo(p), x);
}

namespace {

// x^y, or x^(1/y) for a root, as 10^(y log10 |x|). A negative base needs an
// integral y of fewer than 23 integer digits; an odd one makes the result
// negative.
void Power(BcdWork* x, const BcdWork* y, bool root) {
    ShWide a = ShWideFromWork(*x);
    ShWide b = ShWideFromWork(*y);
    bool negate = false;
    if (a.neg) {
        if (b.exp >= 22 || !ShWideIsInteger(b)) return WriteUndefined(x);
        int units = ShWideDigit(b, 0);
        negate = units % 2 == 1;
    }
    ShWide l = ShWideLog10(ShWideAbs(a));
    ShWide p = ShWideIsZero(l) ? ShWide{} : (root ? ShWideDiv(l, b) : ShWideMul(l, b));
    ShWide r;
    if (ShWideIsZero(p))
        r = One();
    else if (p.exp > 999)
        r = p.neg ? ShWide{} : ShWidePow10(2 * 1000 * 1000);
    else
        r = ShWideTenTo(p);
    if (negate) r = ShWideNeg(r);
    ShWideToWork(r, x);
}

}  // namespace

void ShPower(BcdWork* x, const BcdWork* y) {
    Power(x, y, false);
}

void ShRoot(BcdWork* x, const BcdWork* y) {
    Power(x, y, true);
}

}  // namespace tl
