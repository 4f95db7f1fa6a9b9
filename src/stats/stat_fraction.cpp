#include "stats/stat_fraction.h"

#include <cstdlib>
#include <numeric>

#include "numbers/bcd_fraction.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

using Wide = __int128;

constexpr std::int64_t kPartLimit = 100'000'000'000'000;  // 10^14

int DigitAt(const BcdReal& x, int k) {
    return k == 0 ? x.b[0] & 0x0F : (k % 2 ? x.b[(k + 1) / 2] >> 4 : x.b[k / 2] & 0x0F);
}

bool DigitsZero(const BcdReal& x) {
    for (int k = 0; k < kBcdDigits; ++k)
        if (DigitAt(x, k) != 0) return false;
    return true;
}

bool IsFinite(const BcdReal& x) {
    return (x.b[0] >> 4) == kBcdKindFinite;
}

// The integer a finite real holds, when it has no fractional digits and lies
// below 10^15 in magnitude. The parts of an exact fraction always do, and
// whole parts of that size multiply exactly in 128 bits, so the exact
// arithmetic never rounds.
bool ToInteger(const BcdReal& x, std::int64_t& out) {
    if (!IsFinite(x)) return false;
    if (x.exp == 0 || DigitsZero(x)) {
        out = 0;
        return true;
    }
    const int e = BcdDecodeExpWord(x.exp);
    if (e < 0 || e >= kBcdDigits) return false;
    std::int64_t v = 0;
    for (int k = 0; k < kBcdDigits; ++k) {
        const int d = DigitAt(x, k);
        if (k <= e)
            v = v * 10 + d;
        else if (d != 0)
            return false;
    }
    out = BcdExpWordIsNegative(x.exp) ? -v : v;
    return true;
}

// An integer below 10^15 in magnitude as a real.
BcdReal FromInteger(std::int64_t v) {
    BcdReal r{};
    if (v == 0) return r;
    const bool negative = v < 0;
    std::uint64_t m = negative ? static_cast<std::uint64_t>(-v) : static_cast<std::uint64_t>(v);
    int digits[kBcdDigits] = {};
    int count = 0;
    for (std::uint64_t t = m; t; t /= 10) ++count;
    for (int k = count - 1; k >= 0; --k, m /= 10) digits[k] = static_cast<int>(m % 10);
    for (int k = 0; k < count; ++k) {
        const auto d = static_cast<std::uint8_t>(digits[k]);
        if (k == 0)
            r.b[0] = d;
        else if (k % 2)
            r.b[(k + 1) / 2] = static_cast<std::uint8_t>(r.b[(k + 1) / 2] | d << 4);
        else
            r.b[k / 2] = static_cast<std::uint8_t>(r.b[k / 2] | d);
    }
    r.exp = BcdEncodeExpWord(negative, count - 1);
    return r;
}

void SetDecimal(StatFraction& f, const BcdReal& value) {
    f.num = value;
    f.num.b[kStatFracFlagByte] = 1;
    f.den = FromInteger(1);
}

// The plain value of the numerator, flag byte cleared.
BcdReal NumValue(const StatFraction& f) {
    BcdReal r = f.num;
    r.b[kStatFracFlagByte] = 0;
    return r;
}

// The parts of an exact fraction.
bool Parts(const StatFraction& f, std::int64_t& n, std::int64_t& d) {
    return !StatFracIsDecimal(f) && ToInteger(NumValue(f), n) && ToInteger(f.den, d) && d > 0;
}

// n / d in normal form when both stay within the limit; false otherwise.
bool MakeExact(Wide n, Wide d, StatFraction& out) {
    if (d == 0) return false;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    if (n >= kPartLimit || n <= -kPartLimit || d >= kPartLimit) return false;
    if (n == 0) {
        out = StatFracZero();
        return true;
    }
    const std::int64_t g = std::gcd(static_cast<std::int64_t>(n), static_cast<std::int64_t>(d));
    out.num = FromInteger(static_cast<std::int64_t>(n / g));
    out.den = FromInteger(static_cast<std::int64_t>(d / g));
    return true;
}

enum class Op { kAdd, kSub, kMul, kDiv };

// The decimal result of an operation with a decimal operand, or of exact
// operands whose result outgrew the limit.
int Decimal(StatFraction& a, const StatFraction& b, Op op) {
    BcdReal x{}, y{};
    StatFracToReal(a, x);
    StatFracToReal(b, y);
    switch (op) {
        case Op::kAdd:
            BcdAdd(x, y);
            break;
        case Op::kSub:
            BcdSub(x, y);
            break;
        case Op::kMul:
            BcdMul(x, y);
            break;
        case Op::kDiv:
            BcdDiv(x, y);
            break;
    }
    SetDecimal(a, x);
    return BcdGetErrorCode(x);
}

int Apply(StatFraction& a, const StatFraction& b, Op op) {
    std::int64_t an = 0, ad = 0, bn = 0, bd = 0;
    if (!Parts(a, an, ad) || !Parts(b, bn, bd)) return Decimal(a, b, op);
    Wide n = 0, d = 0;
    switch (op) {
        case Op::kAdd:
        case Op::kSub: {
            // Terms past the limit would make a rounded numerator look exact
            // after they cancel: such a sum is decimal.
            const Wide p = Wide{an} * bd, q = Wide{bn} * ad;
            d = Wide{ad} * bd;
            if (p >= kPartLimit || p <= -kPartLimit || q >= kPartLimit || q <= -kPartLimit)
                return Decimal(a, b, op);
            n = op == Op::kAdd ? p + q : p - q;
            break;
        }
        case Op::kMul:
            n = Wide{an} * bn;
            d = Wide{ad} * bd;
            break;
        case Op::kDiv:
            if (bn == 0) return Decimal(a, b, op);
            n = Wide{an} * bd;
            d = Wide{ad} * bn;
            break;
    }
    StatFraction out{};
    if (!MakeExact(n, d, out)) return Decimal(a, b, op);
    a = out;
    return 0;
}

}  // namespace

bool StatFracIsDecimal(const StatFraction& f) {
    return f.num.b[kStatFracFlagByte] != 0;
}

void StatFracSetDecimalFlag(StatFraction& f, bool decimal) {
    f.num.b[kStatFracFlagByte] = decimal ? 1 : 0;
}

StatFraction StatFracZero() {
    return {BcdReal{}, FromInteger(1)};
}

int StatFracFromReal(const BcdReal& x, StatFraction& out) {
    SetDecimal(out, x);
    out.num.b[kStatFracFlagByte] = 1;
    if (!IsFinite(x)) return kBcdErrNoFraction;
    const int e = BcdGetExponent(x);
    if (e < -kStatFracMaxExponent || e > kStatFracMaxExponent - 1) return kBcdErrNoFraction;
    std::int64_t whole = 0;
    if (ToInteger(x, whole)) {
        out.num = FromInteger(whole);
        return 0;
    }
    BcdReal intPart = x, fnum{}, fden{};
    if (BcdToFraction15(intPart, fnum, fden) != 0) {
        SetDecimal(out, x);
        return kBcdErrNoFraction;
    }
    std::int64_t i = 0, n = 0, d = 0;
    if (!ToInteger(intPart, i) || !ToInteger(fnum, n) || !ToInteger(fden, d) || d <= 0)
        return kBcdErrNoFraction;
    StatFraction exact{};
    if (!MakeExact(Wide{i} * d + n, d, exact)) return kBcdErrNoFraction;
    out = exact;
    return 0;
}

int StatFracMakeExact(StatFraction& f) {
    if (!StatFracIsDecimal(f)) return 0;
    return StatFracFromReal(NumValue(f), f);
}

int StatFracToReal(const StatFraction& f, BcdReal& out) {
    out = NumValue(f);
    if (StatFracIsDecimal(f)) return BcdGetErrorCode(out);
    BcdDiv(out, f.den);
    return BcdGetErrorCode(out);
}

int StatFracNormalize(StatFraction& f) {
    if (StatFracIsDecimal(f)) return kBcdErrNoFraction;
    const BcdReal num = NumValue(f);
    if (IsFinite(num) && DigitsZero(num)) {
        f = StatFracZero();
        return 0;
    }
    if (IsFinite(f.den) && DigitsZero(f.den)) {
        BcdReal undefined{};
        BcdSetUndefined(undefined);
        SetDecimal(f, undefined);
        return 0;
    }
    std::int64_t n = 0, d = 0;
    if (BcdGetExponent(num) > kStatFracMaxExponent ||
        BcdGetExponent(f.den) > kStatFracMaxExponent || !ToInteger(num, n) ||
        !ToInteger(f.den, d) || !MakeExact(n, d, f)) {
        BcdReal q = num;
        BcdDiv(q, f.den);
        SetDecimal(f, q);
        return BcdGetErrorCode(q);
    }
    return 0;
}

int StatFracGcd(BcdReal& a, const BcdReal& b) {
    std::int64_t x = 0, y = 0;
    if (!ToInteger(a, x) || !ToInteger(b, y) || x <= 0 || y <= 0)
        return BcdMakeError(kBcdErrDomain, a);
    a = FromInteger(std::gcd(x, y));
    return 0;
}

int StatFracAdd(StatFraction& a, const StatFraction& b) {
    return Apply(a, b, Op::kAdd);
}

int StatFracSub(StatFraction& a, const StatFraction& b) {
    return Apply(a, b, Op::kSub);
}

int StatFracMul(StatFraction& a, const StatFraction& b) {
    return Apply(a, b, Op::kMul);
}

int StatFracDiv(StatFraction& a, const StatFraction& b) {
    return Apply(a, b, Op::kDiv);
}

int StatFracIsZero(const StatFraction& f) {
    const BcdReal num = NumValue(f);
    if (!IsFinite(num)) return kBcdNotComparable;
    return DigitsZero(num) ? kBcdYes : kBcdNo;
}

int StatFracNegate(StatFraction& f) {
    const bool decimal = StatFracIsDecimal(f);
    BcdReal num = NumValue(f);
    BcdNegate(num);
    f.num = num;
    StatFracSetDecimalFlag(f, decimal);
    return BcdGetErrorCode(num);
}

// ---- complex fractions ----

int StatCFracFromComplex(const BcdComplex& z, StatComplexFraction& out) {
    StatFracFromReal(z.re, out.re);
    StatFracFromReal(z.im, out.im);
    return 0;
}

int StatCFracToComplex(const StatComplexFraction& f, BcdComplex& out) {
    const int re = StatFracToReal(f.re, out.re);
    const int im = StatFracToReal(f.im, out.im);
    return re ? re : im;
}

int StatCFracMakeExact(StatComplexFraction& f) {
    StatFracMakeExact(f.re);
    StatFracMakeExact(f.im);
    return 0;
}

int StatCFracSub(StatComplexFraction& a, const StatComplexFraction& b) {
    const int re = StatFracSub(a.re, b.re);
    const int im = StatFracSub(a.im, b.im);
    return re ? re : im;
}

namespace {

// An error of the imaginary part travels in the real part.
int MoveImaginaryError(StatComplexFraction& f, int reCode, int imCode) {
    if (reCode) return reCode;
    if (imCode) {
        f.re = f.im;
        return imCode;
    }
    return 0;
}

bool IsZeroPart(const StatFraction& f) {
    return StatFracIsZero(f) == kBcdYes;
}

}  // namespace

int StatCFracMul(StatComplexFraction& a, const StatComplexFraction& b) {
    if (IsZeroPart(a.im) && IsZeroPart(b.im)) return StatFracMul(a.re, b.re);
    StatFraction ac = a.re, bd = a.im, ad = a.re, bc = a.im;
    int codes = StatFracMul(ac, b.re) | StatFracMul(bd, b.im);
    codes |= StatFracMul(ad, b.im) | StatFracMul(bc, b.re);
    const int re = StatFracSub(ac, bd);
    const int im = StatFracAdd(ad, bc);
    a.re = ac;
    a.im = ad;
    const int code = MoveImaginaryError(a, re, im);
    return code ? code : (codes ? BcdGetErrorCode(NumValue(a.re)) : 0);
}

int StatCFracDiv(StatComplexFraction& a, const StatComplexFraction& b) {
    if (IsZeroPart(b.im)) {
        const int re = StatFracDiv(a.re, b.re);
        const int im = StatFracDiv(a.im, b.re);
        return MoveImaginaryError(a, re, im);
    }
    if (IsZeroPart(b.re)) {
        // (x + y i) / (d i) = y/d - (x/d) i
        StatFraction re = a.im, im = a.re;
        const int rc = StatFracDiv(re, b.im);
        int ic = StatFracDiv(im, b.im);
        if (!ic) ic = StatFracNegate(im);
        a.re = re;
        a.im = im;
        return MoveImaginaryError(a, rc, ic);
    }
    std::int64_t cn = 0, cd = 0, dn = 0, dd = 0, xn = 0, xd = 0, yn = 0, yd = 0;
    if (Parts(a.re, xn, xd) && Parts(a.im, yn, yd) && Parts(b.re, cn, cd) && Parts(b.im, dn, dd)) {
        // Scaling both by the lcm of the divisor's denominators makes the
        // divisor's parts integers, which keeps the exact terms small.
        const Wide lcm = Wide{cd} / std::gcd(cd, dd) * dd;
        StatFraction scale{};
        if (MakeExact(lcm, 1, scale)) {
            StatComplexFraction x = a, y = b;
            StatFracMul(x.re, scale);
            StatFracMul(x.im, scale);
            StatFracMul(y.re, scale);
            StatFracMul(y.im, scale);
            StatFraction ac = x.re, bd = x.im, bc = x.im, ad = x.re, cc = y.re, dd2 = y.im;
            StatFracMul(ac, y.re);
            StatFracMul(bd, y.im);
            StatFracMul(bc, y.re);
            StatFracMul(ad, y.im);
            StatFracMul(cc, y.re);
            StatFracMul(dd2, y.im);
            StatFracAdd(ac, bd);
            StatFracSub(bc, ad);
            StatFracAdd(cc, dd2);
            StatFracDiv(ac, cc);
            StatFracDiv(bc, cc);
            BcdReal re{}, im{};
            StatFracToReal(ac, re);
            StatFracToReal(bc, im);
            if (BcdClassify(re) == kBcdClassFinite && BcdClassify(im) == kBcdClassFinite) {
                a.re = ac;
                a.im = bc;
                return 0;
            }
        }
    }
    BcdComplex z{}, w{};
    StatCFracToComplex(a, z);
    StatCFracToComplex(b, w);
    const int code = BcdComplexDiv(z, w);
    SetDecimal(a.re, z.re);
    SetDecimal(a.im, z.im);
    return code ? code : BcdGetErrorCode(z.re);
}

int StatCFracAbs(const StatComplexFraction& f, StatFraction& out) {
    if (IsZeroPart(f.im) || IsZeroPart(f.re)) {
        out = IsZeroPart(f.im) ? f.re : f.im;
        if (StatFracIsDecimal(out)) {
            BcdReal v = NumValue(out);
            BcdAbs(v);
            SetDecimal(out, v);
            return BcdGetErrorCode(v);
        }
        std::int64_t n = 0, d = 0;
        if (Parts(out, n, d) && n < 0) out.num = FromInteger(-n);
        return 0;
    }
    BcdComplex z{};
    StatCFracToComplex(f, z);
    const int code = BcdComplexAbs(z);
    SetDecimal(out, z.re);
    return code ? code : BcdGetErrorCode(z.re);
}

int StatCFracIsZero(const StatComplexFraction& f) {
    return IsZeroPart(f.re) && IsZeroPart(f.im) ? kBcdYes : kBcdNo;
}

int StatCFracNegate(StatComplexFraction& f) {
    const int re = StatFracNegate(f.re);
    const int im = StatFracNegate(f.im);
    return re ? re : im;
}

}  // namespace tl
