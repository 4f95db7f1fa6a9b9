// Trigonometric entries (slots 47 to 52).
//
// The argument is reduced the handheld's way, step for step on work values:
// taken to grads with the 23-digit factors, rounded to 12 digits for the
// quarter count, the quarter turn taken back into the argument's unit and
// finished to 15 digits, then subtracted by the exact subtraction, whose
// cancellation rule is what makes sin(3.14159265358979 rad) exactly 0 and
// tan 90 degrees Undefined. Only the function of the reduced angle is
// computed in wide digits, by rotating a vector over the arctangent table.
#include <cstring>

#include "numbers/sh_arith.h"
#include "numbers/sh_round.h"
#include "numbers/sh_transcendental.h"

namespace tl {

namespace {

constexpr int kPositions = 18;
constexpr int kAtanTableLast = 30;
// Below this exponent the series are exact to the wide digits.
constexpr int kTinyExp = -kAtanTableLast + kPositions - 1;

ShWide One() {
    return ShWideFromInt(1);
}

// A vector whose direction is rho quarter turns (0 <= rho <= about 0.5):
// the count of each table entry in rho rotates it by atan(10^-k) that many
// times through shifted additions.
void Rotate(const ShWide& rho, ShWide* xOut, ShWide* yOut) {
    ShWide x = One();
    ShWide y;
    if (ShWideIsZero(rho)) {
        *xOut = x;
        *yOut = y;
        return;
    }
    ShWide halfPi = ShWideHalfPi();
    if (rho.exp < kTinyExp) {
        // tan s = s + s^3/3 + 2 s^5/15
        ShWide s = ShWideMul(rho, halfPi);
        ShWide s2 = ShWideMul(s, s);
        ShWide s3 = ShWideMul(s2, s);
        ShWide t = ShWideAdd(s, ShWideDiv(s3, ShWideFromInt(3)));
        t = ShWideAdd(t,
                      ShWideDiv(ShWideMul(ShWideMul(s3, s2), ShWideFromInt(2)), ShWideFromInt(15)));
        *xOut = x;
        *yOut = t;
        return;
    }
    ShWide r = rho;
    int k0 = rho.exp >= 0 ? 0 : -rho.exp - 1;
    for (int k = k0; k <= k0 + kPositions && k <= kAtanTableLast; ++k) {
        const ShWide& entry = ShWideAtanEntry(k);
        while (ShWideCompare(r, entry) >= 0) {
            r = ShWideSub(r, entry);
            ShWide nx = ShWideSub(x, ShWideScale(y, -k));
            y = ShWideAdd(y, ShWideScale(x, -k));
            x = nx;
        }
    }
    // the angle left, below 10^-18 of rho, as a last small rotation
    ShWide t = ShWideMul(r, halfPi);
    ShWide nx = ShWideSub(x, ShWideMul(y, t));
    y = ShWideAdd(y, ShWideMul(x, t));
    *xOut = nx;
    *yOut = y;
}

enum class Fn { kSin, kCos, kTan };

bool IsNegative(const BcdWork& w) {
    return w.exp > kBcdExpNegative;
}

void ClearSign(BcdWork* w) {
    if (w->exp > kBcdExpNegative) w->exp = static_cast<std::uint16_t>(w->exp - kBcdExpNegative);
}

const BcdWork& ToGrads(int unit) {
    return unit == kBcdDegrees   ? kShWorkGradsPerDegree
           : unit == kBcdRadians ? kShWorkGradsPerRadian
                                 : kShWorkOne;
}

const BcdWork& FromGrads(int unit) {
    return unit == kBcdDegrees   ? kShWorkDegreesPerGrad
           : unit == kBcdRadians ? kShWorkRadiansPerGrad15
                                 : kShWorkOne;
}

BcdWork Hundred() {
    BcdWork h{};
    h.b[0] = 0x01;
    h.exp = 0x1002;
    return h;
}

// Decimal exponent of a nonzero work value.
int Exponent(const BcdWork& w) {
    int v = ((w.exp >> 12) & 15) * 1000 + ((w.exp >> 8) & 15) * 100 + ((w.exp >> 4) & 15) * 10 +
            (w.exp & 15);
    return v > 5000 ? v - 6000 : v - 1000;
}

// q mod 4 from q's last two digits; 0 once q has 24 digits or more.
int QuarterMod4(const BcdWork& q) {
    ShWide v = ShWideFromWork(q);
    if (ShWideIsZero(v) || v.exp >= 24) return 0;
    int lastTwo = 10 * ShWideDigit(v, 1) + ShWideDigit(v, 0);
    return lastTwo % 4;
}

void StoreSigned(ShWide v, bool negate, BcdWork* out) {
    if (negate) v = ShWideNeg(v);
    ShWideToWork(v, out);
}

void Trig(BcdWork* x, int unit, Fn fn) {
    bool negative = IsNegative(*x) && fn != Fn::kCos;
    BcdWork ax = *x;
    ClearSign(&ax);

    // angle in grads
    BcdWork g = ax;
    if (unit == kBcdDegrees || unit == kBcdRadians) ShMul(&g, &ToGrads(unit));

    // tiny sines: one multiplication
    if (fn == Fn::kSin && (g.exp == 0 || Exponent(g) <= -8)) {
        BcdWork s = ax;
        if (unit == kBcdDegrees)
            ShMul(&s, &kShWorkRadiansPerDegree15);
        else if (unit != kBcdRadians)
            ShMul(&s, &kShWorkRadiansPerGrad15);
        if (negative && s.exp != 0) s.exp = static_cast<std::uint16_t>(s.exp + kBcdExpNegative);
        *x = s;
        return;
    }

    // quarter count
    BcdWork q = g;
    ShRoundDigits(&q, 13);
    BcdWork hundred = Hundred();
    ShDiv(&q, &hundred);
    ShRoundInt(&q);
    int quarter = QuarterMod4(q);

    // reduced angle, exactly
    BcdWork back = q;
    hundred = Hundred();
    ShMul(&back, &hundred);
    if (unit == kBcdDegrees || unit == kBcdRadians) ShMul(&back, &FromGrads(unit));
    ShFinish(&back);
    BcdWork r = ax;
    ShSubExact(&r, &back);
    bool rNegative = IsNegative(r);
    ClearSign(&r);

    if (r.exp == 0) {
        int v = 0;
        switch (fn) {
            case Fn::kSin:
                v = (quarter == 1) ? 1 : (quarter == 3) ? -1 : 0;
                break;
            case Fn::kCos:
                v = (quarter == 0) ? 1 : (quarter == 2) ? -1 : 0;
                break;
            case Fn::kTan:
                if (quarter % 2) {
                    std::memset(x, 0, sizeof *x);
                    x->b[0] = static_cast<std::uint8_t>(kBcdKindUndefined << 4);
                    return;
                }
                break;
        }
        return StoreSigned(ShWideFromInt(v), negative, x);
    }

    if (unit == kBcdDegrees || unit == kBcdRadians) ShMul(&r, &ToGrads(unit));
    ShWide rho = ShWideScale(ShWideFromWork(r), -2);
    ShWide vx, vy;
    Rotate(rho, &vx, &vy);

    // with r's sign, the angle is quarter + (-)rho quarter turns
    ShWide result;
    if (fn == Fn::kTan) {
        bool odd = quarter % 2 == 1;
        result = odd ? ShWideNeg(ShWideDiv(vx, vy)) : ShWideDiv(vy, vx);
        if (rNegative) result = ShWideNeg(result);
    } else {
        ShWide len = ShWideSqrt(ShWideAdd(ShWideMul(vx, vx), ShWideMul(vy, vy)));
        ShWide sinR = ShWideDiv(vy, len);
        ShWide cosR = ShWideDiv(vx, len);
        if (rNegative) sinR = ShWideNeg(sinR);
        int phase = fn == Fn::kSin ? quarter : (quarter + 1) % 4;  // cos a = sin(a + quarter)
        switch (phase) {
            case 0:
                result = sinR;
                break;
            case 1:
                result = cosR;
                break;
            case 2:
                result = ShWideNeg(sinR);
                break;
            default:
                result = ShWideNeg(cosR);
                break;
        }
    }
    StoreSigned(result, negative, x);
}

}  // namespace

void ShSin(BcdWork* x, int unit) {
    Trig(x, unit, Fn::kSin);
}
void ShCos(BcdWork* x, int unit) {
    Trig(x, unit, Fn::kCos);
}
void ShTan(BcdWork* x, int unit) {
    Trig(x, unit, Fn::kTan);
}

ShWide ShWideAtanQuarters(const ShWide& t) {
    if (ShWideIsZero(t)) return {};
    if (t.neg) return ShWideNeg(ShWideAtanQuarters(ShWideAbs(t)));
    if (ShWideCompare(t, One()) > 0)
        return ShWideSub(One(), ShWideAtanQuarters(ShWideDiv(One(), t)));
    ShWide twoOverPi = ShWideTwoOverPi();
    if (t.exp < kTinyExp) {
        ShWide t2 = ShWideMul(t, t);
        ShWide t3 = ShWideMul(t2, t);
        ShWide s = ShWideSub(t, ShWideDiv(t3, ShWideFromInt(3)));
        s = ShWideAdd(s, ShWideDiv(ShWideMul(t3, t2), ShWideFromInt(5)));
        return ShWideMul(s, twoOverPi);
    }
    // pseudo-division: turn the vector (1, t) back onto the axis entry by entry
    ShWide x = One();
    ShWide y = t;
    ShWide sum;
    int k0 = t.exp >= 0 ? 0 : -t.exp - 1;
    for (int k = k0; k <= k0 + kPositions && k <= kAtanTableLast; ++k) {
        const ShWide& entry = ShWideAtanEntry(k);
        while (ShWideCompare(y, ShWideScale(x, -k)) >= 0) {
            ShWide nx = ShWideAdd(x, ShWideScale(y, -k));
            y = ShWideSub(y, ShWideScale(x, -k));
            x = nx;
            sum = ShWideAdd(sum, entry);
        }
    }
    return ShWideAdd(sum, ShWideMul(ShWideDiv(y, x), twoOverPi));
}

namespace {

ShWide Grads(const ShWide& quarters) {
    return ShWideMul(quarters, ShWideFromInt(100));
}

// 1 - x^2 as (1 - x)(1 + x), exact for work digits
ShWide OneMinusSquare(const ShWide& a) {
    return ShWideMul(ShWideSub(One(), a), ShWideAdd(One(), a));
}

ShWide AsinGrads(const ShWide& v) {
    ShWide a = ShWideAbs(v);
    ShWide q = ShWideCompare(a, One()) >= 0
                   ? One()
                   : ShWideAtanQuarters(ShWideDiv(a, ShWideSqrt(OneMinusSquare(a))));
    ShWide g = Grads(q);
    return v.neg ? ShWideNeg(g) : g;
}

}  // namespace

void ShAsin(BcdWork* x) {
    ShWideToWork(AsinGrads(ShWideFromWork(*x)), x);
}

void ShAcos(BcdWork* x) {
    ShWide v = ShWideFromWork(*x);
    ShWide result;
    if (!v.neg && ShWideCompare(v, ShWideFromConstant({500000000000000000ULL, 0, -1})) > 0) {
        // near 1 the difference 100 - asin would cancel: arctan(sqrt(1 - x^2) / x)
        result = ShWideCompare(v, One()) >= 0
                     ? ShWide{}
                     : Grads(ShWideAtanQuarters(ShWideDiv(ShWideSqrt(OneMinusSquare(v)), v)));
    } else {
        result = ShWideSub(ShWideFromInt(100), AsinGrads(v));
    }
    ShWideToWork(result, x);
}

void ShAtan(BcdWork* x) {
    ShWideToWork(Grads(ShWideAtanQuarters(ShWideFromWork(*x))), x);
}

}  // namespace tl
