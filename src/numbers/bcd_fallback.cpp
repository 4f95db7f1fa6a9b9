#include "numbers/bcd_fallback.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "numbers/bcd_real.h"
#include "numbers/bcd_work.h"

namespace tl {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kGradToRad = kPi / 200.0;
constexpr double kRadToGrad = 200.0 / kPi;
constexpr double kLn10 = 2.30258509299404568402;

int Kind(const std::uint8_t* b) {
    return b[0] >> 4;
}

int Digit(const std::uint8_t* b, int i) {
    if (i == 0) return b[0] & 0x0F;
    return (i % 2 == 1) ? b[(i + 1) / 2] >> 4 : b[i / 2] & 0x0F;
}

template <typename V>
int ToText(const V& v, int ndigits, char* buffer, std::size_t size) {
    if (v.exp == 0) return std::snprintf(buffer, size, "0");
    char digits[kBcdWorkDigits + 1];
    for (int i = 0; i < ndigits; ++i) digits[i] = static_cast<char>('0' + Digit(v.b, i));
    digits[ndigits] = '\0';
    const char* sign = BcdExpWordIsNegative(v.exp) ? "-" : "";
    int e = BcdDecodeExpWord(v.exp);
    if (e == 0) return std::snprintf(buffer, size, "%s%c.%s", sign, digits[0], digits + 1);
    return std::snprintf(buffer, size, "%s%c.%sE%d", sign, digits[0], digits + 1, e);
}

template <typename V>
void FromDigits(const char* digits, int point, bool negative, V& out, int capacity) {
    std::memset(&out, 0, sizeof out);
    if (digits[0] == '0' || digits[0] == '\0') return;
    out.exp = BcdEncodeExpWord(negative, point - 1);
    for (int i = 0; i < capacity && digits[i] >= '0' && digits[i] <= '9'; ++i) {
        auto d = static_cast<std::uint8_t>(digits[i] - '0');
        if (i == 0)
            out.b[0] = d;
        else if (i % 2 == 1)
            out.b[(i + 1) / 2] = static_cast<std::uint8_t>(d << 4);
        else
            out.b[i / 2] |= d;
    }
}

// The digit form of a finite double: 13 significant digits, the position of
// the decimal point and the sign.
struct DigitForm {
    char digits[kBcdFallbackDigits + 1];
    int point;
    bool negative;
};

// to_chars with a precision gives printf's "%.12e" digits, exactly rounded,
// without the format parsing and locale look-ups of the printf family.
DigitForm ToDigitForm(double d) {
    char text[kBcdFallbackBufferSize];
    auto end = std::to_chars(text, text + sizeof text - 1, d, std::chars_format::scientific,
                             kBcdFallbackDigits - 1)
                   .ptr;
    *end = '\0';
    DigitForm f{};
    const char* p = text;
    f.negative = *p == '-';
    if (f.negative) ++p;
    int n = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && n < kBcdFallbackDigits) f.digits[n++] = *p;
    f.digits[n] = '\0';
    f.point = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    return f;
}

// Infinities and NaN have no digit form.
template <typename V>
bool StoreSpecial(double d, V& out) {
    if (std::isnan(d)) {
        out.b[0] = kBcdKindUndefined << 4;
        return true;
    }
    if (!std::isinf(d)) return false;
    out.b[0] = kBcdKindInfinity << 4;
    out.exp = d > 0 ? kBcdExpPosInf : kBcdExpNegInf;
    return true;
}

// from_chars reads as strtod does in the "C" locale (strtod itself would
// follow a host locale whose decimal mark is not "."), except that it leaves
// a value out of the double range to its caller: beyond it is an infinity,
// below it zero, as strtod gives. `overflow` says which side of 1 it lies.
double ToDouble(const char* text, int length, bool overflow) {
    double d = 0;
    if (std::from_chars(text, text + length, d).ec != std::errc::result_out_of_range) return d;
    d = overflow ? std::numeric_limits<double>::infinity() : 0.0;
    return text[0] == '-' ? -d : d;
}

// Powers of ten that a double holds exactly.
constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPow10 = 22;
constexpr std::uint64_t kMaxExactInteger = std::uint64_t{1} << 53;

// The double nearest the stored digits, as reading ToText's form gives. When
// the digits make an integer a double holds exactly and the power of ten is
// exact too, one multiplication or division rounds the exact value once,
// as the text reader does; other values take the text path.
template <typename V>
double ValueToDouble(const V& v, int ndigits) {
    if (v.exp == 0) return 0.0;
    int last = -1;
    bool digitsOnly = true;  // a nibble above 9 ends the text reader early
    for (int i = 0; i < ndigits; ++i) {
        int d = Digit(v.b, i);
        if (d > 9) digitsOnly = false;
        if (d != 0) last = i;
    }
    bool negative = BcdExpWordIsNegative(v.exp);
    if (digitsOnly && last < 0) return negative ? -0.0 : 0.0;
    if (digitsOnly && last < 16) {
        std::uint64_t m = 0;
        for (int i = 0; i <= last; ++i) m = m * 10 + static_cast<std::uint64_t>(Digit(v.b, i));
        int k = BcdDecodeExpWord(v.exp) - last;
        if (m <= kMaxExactInteger && k >= -kMaxExactPow10 && k <= kMaxExactPow10) {
            // The sign goes on before the one rounding step.
            double x = negative ? -static_cast<double>(m) : static_cast<double>(m);
            return k >= 0 ? x * kExactPow10[k] : x / kExactPow10[-k];
        }
    }
    char text[kBcdFallbackBufferSize];
    int length = ToText(v, ndigits, text, sizeof text);
    return ToDouble(text, length, BcdDecodeExpWord(v.exp) > 0);
}

double X(const BcdWork* w) {
    return BcdFallbackWorkToDouble(*w);
}
double X(const BcdReal* x) {
    return BcdFallbackRealToDouble(*x);
}
void Store(BcdWork* w, double d) {
    BcdFallbackDoubleToWork(d, *w);
}
void Undefined(BcdWork* w) {
    BcdSetUndefined(*w);
}
bool Inf(double d) {
    return BcdFallbackIsInfinite(d);
}

template <typename V>
int ClassOf(const V& v) {
    switch (Kind(v.b)) {
        case kBcdKindFinite:
            return kBcdClassFinite;
        case kBcdKindInfinity:
            return BcdExpWordIsNegative(v.exp) ? kBcdClassNegInf : kBcdClassPosInf;
        case kBcdKindUndefined:
            return kBcdClassUndefined;
        case kBcdKindTrue:
            return kBcdClassTrue;
        case kBcdKindFalse:
            return kBcdClassFalse;
        default:
            return kBcdClassError;
    }
}

template <typename V>
int ErrorCodeOf(const V& v) {
    return Kind(v.b) == kBcdKindError ? (v.exp & 0xFF) : 0;
}

template <typename V>
int SignFlagsOf(const V& v) {
    if (Kind(v.b) == kBcdKindInfinity)
        return BcdExpWordIsNegative(v.exp) ? kBcdSignNegative : kBcdSignPositive;
    double x = X(&v);
    return x > 0 ? kBcdSignPositive : x == 0 ? kBcdSignZero : kBcdSignNegative;
}

// Every value of the argument's range converts, the most negative included.
void IntegerToReal(std::int64_t n, BcdReal& out) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits - 1, n < 0 ? -n : n).ptr;
    *end = '\0';
    FromDigits(digits, static_cast<int>(end - digits), n < 0, out, kBcdDigits);
}

// The smallest integer not below x, written only when it fits the result type.
template <typename T>
void ToInteger(const BcdReal* x, T* out) {
    double c = std::ceil(X(x));
    if (c >= static_cast<double>(std::numeric_limits<T>::min()) &&
        c <= static_cast<double>(std::numeric_limits<T>::max()))
        *out = static_cast<T>(c);
}

// Slots 25 and 26: q x s where q is the integer part of (x + bump x s) / s,
// s the power of ten of the last digit kept.
void RoundAtDigit(BcdWork* w, int n, double bump) {
    double x = X(w);
    if (Inf(x) || x == 0) return Undefined(w);
    double l = std::log10(std::fabs(x));
    double i = std::trunc(l);
    double k = l > 0 ? i - n + 2 : i - n + 1;
    double s = std::pow(10.0, k);
    if (Inf(k) || Inf(s)) return Undefined(w);
    double t = x > 0 ? x + bump * s : x - bump * s;
    if (Inf(t)) return;
    Store(w, t / s);
    Store(w, std::trunc(X(w)) * s);
}

template <typename V>
int Scale(V* v, int n, void (*store)(double, V&), int (*error)(int, V&)) {
    double x = X(v);
    double p = std::pow(10.0, static_cast<std::int16_t>(n));
    double r = x * p;
    if (Inf(x) || Inf(p) || Inf(r)) return error(kBcdErrDoubleRange, *v);
    store(r, *v);
    return 0;
}

int MakeRealError(int code, BcdReal& x) {
    return BcdMakeError(code, x);
}
int MakeWorkError(int code, BcdWork& w) {
    return BcdWorkMakeError(code, w);
}

void Trig(BcdWork* w, int unit, double (*f)(double)) {
    double x = X(w);
    if (Inf(x)) {
        BcdWorkMakeError(kBcdErrDomain, *w);
        return;
    }
    double angle = unit == kBcdDegrees ? x * kDegToRad : unit == kBcdRadians ? x : x * kGradToRad;
    Store(w, f(angle));
}

// Growth functions: a finite x computes, plus infinity stays, minus infinity
// gives `atMinusInf` (NaN meaning Undefined).
void Growth(BcdWork* w, double (*f)(double), double atMinusInf) {
    double x = X(w);
    if (!Inf(x)) return Store(w, f(x));
    if (x > 0) return Store(w, x);
    if (std::isnan(atMinusInf)) return Undefined(w);
    Store(w, atMinusInf);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// --- conversions ---------------------------------------------------------

int BcdFallbackRealToText(const BcdReal& x, char* buffer, std::size_t size) {
    return ToText(x, kBcdDigits, buffer, size);
}

int BcdFallbackWorkToText(const BcdWork& w, char* buffer, std::size_t size) {
    return ToText(w, kBcdWorkDigits, buffer, size);
}

void BcdFallbackTextToReal(const char* digits, int point, bool negative, BcdReal& out) {
    FromDigits(digits, point, negative, out, kBcdDigits);
}

void BcdFallbackTextToWork(const char* digits, int point, bool negative, BcdWork& out) {
    FromDigits(digits, point, negative, out, kBcdWorkDigits);
}

void BcdFallbackDoubleToReal(double d, BcdReal& out) {
    if (StoreSpecial(d, out)) return;
    DigitForm f = ToDigitForm(d);
    BcdFallbackTextToReal(f.digits, f.point, f.negative, out);
}

void BcdFallbackDoubleToWorkDigits(double d, BcdWork& out) {
    if (StoreSpecial(d, out)) return;
    DigitForm f = ToDigitForm(d);
    BcdFallbackTextToWork(f.digits, f.point, f.negative, out);
}

void BcdFallbackDoubleToWork(double d, BcdWork& out) {
    if (d == std::numeric_limits<double>::infinity()) return BcdWorkMakePosInf(out);
    if (d == -std::numeric_limits<double>::infinity()) return BcdWorkMakeNegInf(out);
    BcdFallbackDoubleToWorkDigits(d, out);
}

double BcdFallbackRealToDouble(const BcdReal& x) {
    return ValueToDouble(x, kBcdDigits);
}

double BcdFallbackWorkToDouble(const BcdWork& w) {
    return ValueToDouble(w, kBcdWorkDigits);
}

bool BcdFallbackIsInfinite(double d) {
    return std::isinf(d);
}

int BcdFallbackSign(double d) {
    return d > 0 ? 1 : d < 0 ? -1 : 0;
}

// --- bodies ----------------------------------------------------------------

void BcdFallbackUnpack(const BcdReal* x, BcdWork* out) {
    std::memcpy(out->b, x->b, 8);
    std::memset(out->b + 8, 0, 4);
    out->exp = x->exp;
}

void BcdFallbackPack(const BcdWork* w, BcdReal* out) {
    std::memmove(out->b, w->b, 8);
    out->b[8] = out->b[9] = 0;
    out->exp = w->exp;
}

void BcdFallbackTidy(BcdReal*) {}
int BcdFallbackErrorCode(const BcdReal* x) {
    return ErrorCodeOf(*x);
}
int BcdFallbackWorkErrorCode(const BcdWork* w) {
    return ErrorCodeOf(*w);
}
int BcdFallbackClassify(const BcdReal* x) {
    return ClassOf(*x);
}
int BcdFallbackWorkClassify(const BcdWork* w) {
    return ClassOf(*w);
}

void BcdFallbackAdd(BcdWork* a, const BcdWork* b) {
    double x = X(a), y = X(b);
    if (!Inf(x) && !Inf(y)) return Store(a, x + y);
    if (Inf(x) && Inf(y))
        return BcdFallbackSign(x) != BcdFallbackSign(y) ? Undefined(a) : Store(a, x);
    Store(a, Inf(x) ? x : y);
}

void BcdFallbackSub(BcdWork* a, BcdWork* b) {
    double x = X(a), y = X(b);
    if (!Inf(x) && !Inf(y)) return Store(a, x - y);
    if (Inf(x) && Inf(y))
        return BcdFallbackSign(x) == BcdFallbackSign(y) ? Undefined(a) : Store(a, x);
    Store(a, Inf(x) ? x : -y);
}

void BcdFallbackMul(BcdWork* a, const BcdWork* b) {
    double x = X(a), y = X(b);
    if (!Inf(x) && !Inf(y)) return Store(a, x * y);
    int s = BcdFallbackSign(x) * BcdFallbackSign(y);
    if (s == 0) return Undefined(a);
    Store(a, s * std::numeric_limits<double>::infinity());
}

void BcdFallbackDiv(BcdWork* a, const BcdWork* b) {
    double x = X(a), y = X(b);
    if (y == 0) return Undefined(a);
    if (!Inf(x) && !Inf(y)) return Store(a, x / y);
    if (!Inf(x)) return Store(a, 0.0);
    if (!Inf(y)) return Store(a, x * BcdFallbackSign(y));
    Undefined(a);
}

void BcdFallbackSqrt(BcdWork* w) {
    Store(w, std::pow(X(w), 0.5));
}

void BcdFallbackAbsWord(std::uint16_t* word) {
    if (*word > kBcdExpNegative) *word = static_cast<std::uint16_t>(*word - kBcdExpNegative);
}

void BcdFallbackSignInt(BcdReal* x) {
    std::uint16_t word = x->exp;
    if (word == 0) return BcdMakeZero(*x);
    BcdFromSmallInt(1, *x);
    if (word > kBcdExpNegative) BcdFallbackNegateWord(&x->exp);
}

void BcdFallbackIntPart(BcdWork* w) {
    double x = X(w);
    Inf(x) ? Undefined(w) : Store(w, std::trunc(x));
}

void BcdFallbackFracPart(BcdWork* w) {
    double x = X(w);
    Inf(x) ? Undefined(w) : Store(w, x - std::trunc(x));
}

int BcdFallbackCompare(BcdReal* a, const BcdReal* b) {
    double x = X(a), y = X(b);
    if (Inf(x) && Inf(y) && BcdFallbackSign(x) == BcdFallbackSign(y)) {
        BcdSetUndefined(*a);
        return kBcdNotComparable;
    }
    return x > y ? kBcdGreater : x < y ? kBcdLess : kBcdEqual;
}

int BcdFallbackSignFlags(const BcdReal* x) {
    return SignFlagsOf(*x);
}
int BcdFallbackWorkSignFlags(const BcdWork* w) {
    return SignFlagsOf(*w);
}

int BcdFallbackEqualTest(BcdReal* a, const BcdReal* b) {
    double x = X(a), y = X(b);
    if (Inf(x) && Inf(y) && BcdFallbackSign(x) == BcdFallbackSign(y)) {
        BcdSetUndefined(*a);
        return kBcdNotComparable;
    }
    return x == y ? kBcdEqual : kBcdDifferent;
}

int BcdFallbackZeroTest(const BcdReal* x) {
    return X(x) == 0 ? kBcdYes : kBcdNo;
}

int BcdFallbackZeroTest2(const BcdReal* x) {
    return Kind(x->b) == kBcdKindFinite && x->exp == 0 ? 1 : 2;
}

void BcdFallbackNegateWord(std::uint16_t* word) {
    if (*word > kBcdExpNegative)
        *word = static_cast<std::uint16_t>(*word - kBcdExpNegative);
    else if (*word != 0)
        *word = static_cast<std::uint16_t>(*word + kBcdExpNegative);
}

void BcdFallbackFloor(BcdWork* w) {
    double x = X(w);
    Inf(x) ? Undefined(w) : Store(w, std::floor(x));
}

void BcdFallbackRoundInt(BcdWork* w) {
    double x = X(w);
    Inf(x) ? Undefined(w) : Store(w, std::round(x));
}

void BcdFallbackRoundDigits(BcdWork* w, int n) {
    RoundAtDigit(w, n, 0.5);
}
void BcdFallbackRoundUpDigits(BcdWork* w, int n) {
    RoundAtDigit(w, n, 0.9);
}
void BcdFallbackFinish(BcdWork*) {}
int BcdFallbackExponentOfWord(const std::uint16_t* word) {
    return BcdDecodeExpWord(*word);
}
void BcdFallbackExponentAsNumber(BcdReal*) {}

int BcdFallbackScaleReal(BcdReal* x, int n) {
    return Scale(x, n, BcdFallbackDoubleToReal, MakeRealError);
}
int BcdFallbackScaleWork(BcdWork* w, int n) {
    return Scale(w, n, BcdFallbackDoubleToWorkDigits, MakeWorkError);
}

void BcdFallbackFromShort(int n, BcdReal* out) {
    IntegerToReal(static_cast<std::int16_t>(n), *out);
}
void BcdFallbackToShort(const BcdReal* x, std::int16_t* out) {
    ToInteger(x, out);
}
void BcdFallbackFromInt(std::int32_t n, BcdReal* out) {
    IntegerToReal(n, *out);
}
void BcdFallbackToInt(const BcdReal* x, std::int32_t* out) {
    ToInteger(x, out);
}

void BcdFallbackFallingProduct(BcdWork*, BcdWork*) {}
void BcdFallbackBinomial(BcdWork*, BcdWork*) {}

void BcdFallbackLog10(BcdWork* w) {
    Growth(
        w, [](double x) { return std::log10(x); }, kNaN);
}
void BcdFallbackLn(BcdWork* w) {
    Growth(
        w, [](double x) { return std::log(x); }, kNaN);
}
void BcdFallbackLog10OnePlus(BcdWork* w) {
    Growth(
        w, [](double x) { return std::log1p(x) / kLn10; }, kNaN);
}
void BcdFallbackLnOnePlus(BcdWork* w) {
    Growth(
        w, [](double x) { return std::log1p(x); }, kNaN);
}
void BcdFallbackPow10(BcdWork* w) {
    Growth(
        w, [](double x) { return std::pow(10.0, x); }, 0.0);
}
void BcdFallbackPow10MinusOne(BcdWork* w) {
    Growth(
        w, [](double x) { return std::expm1(x * kLn10); }, -1.0);
}
void BcdFallbackExp(BcdWork* w) {
    Growth(
        w, [](double x) { return std::exp(x); }, 0.0);
}

void BcdFallbackPow(BcdWork* a, const BcdWork* b) {
    double x = X(a), y = X(b);
    if (x == 0 && y <= 0) return Undefined(a);
    if (y == 0) return Store(a, 1.0);
    bool yInteger = !Inf(y) && std::trunc(y) == y;
    if (x < 0 && !Inf(y) && !yInteger) {
        BcdWorkMakeError(kBcdErrDomain, *a);
        return;
    }
    if (!Inf(x) && !Inf(y)) return Store(a, std::pow(x, y));
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (Inf(y) && y < 0) {
        if (x == 1) return Store(a, 1.0);
        if (x > 0 && x < 1) return Store(a, inf);
        if (x >= -1 && x <= 0) return Undefined(a);
        return Store(a, 0.0);
    }
    if (Inf(y)) {
        if (x == 1) return Store(a, 1.0);
        if (x > 1) return Store(a, inf);
        if (x > -1 && x < 1) return Store(a, 0.0);
        return Undefined(a);
    }
    if (x > 0) return Store(a, y > 0 ? inf : 0.0);
    // x is minus infinity, y finite and nonzero
    // (a non-integral y was refused above, as for every negative x)
    if (y < 0) return Store(a, 0.0);
    Store(a, std::fmod(y, 2.0) != 0 ? -inf : inf);
}

void BcdFallbackRoot(BcdWork*, const BcdWork*) {}

void BcdFallbackSin(BcdWork* w, int unit) {
    Trig(w, unit, [](double r) { return std::sin(r); });
}
void BcdFallbackCos(BcdWork* w, int unit) {
    Trig(w, unit, [](double r) { return std::cos(r); });
}
void BcdFallbackTan(BcdWork* w, int unit) {
    Trig(w, unit, [](double r) { return std::tan(r); });
}
void BcdFallbackAsin(BcdWork* w) {
    Store(w, std::asin(X(w)) * kRadToGrad);
}
void BcdFallbackAcos(BcdWork* w) {
    Store(w, std::acos(X(w)) * kRadToGrad);
}

void BcdFallbackAtan(BcdWork* w) {
    double x = X(w);
    if (Inf(x)) return Store(w, x > 0 ? 100.0 : -100.0);
    Store(w, std::atan(x) * kRadToGrad);
}

void BcdFallbackSinh(BcdWork* w) {
    double x = X(w);
    Store(w, Inf(x) ? x : std::sinh(x));
}

void BcdFallbackCosh(BcdWork* w) {
    double x = X(w);
    Store(w, Inf(x) ? std::numeric_limits<double>::infinity() : std::cosh(x));
}

void BcdFallbackTanh(BcdWork* w) {
    double x = X(w);
    Store(w, Inf(x) ? BcdFallbackSign(x) : std::tanh(x));
}

void BcdFallbackAsinh(BcdWork* w) {
    double x = X(w);
    if (Inf(x)) return Store(w, x);
    double sq = x * x;
    if (Inf(sq)) return Store(w, BcdFallbackSign(x) * std::numeric_limits<double>::infinity());
    double g = std::pow(sq + 1, 0.5);
    if (Inf(g)) return Undefined(w);
    Store(w, x >= 0 ? std::log(x + g) : -std::log(g - x));
}

void BcdFallbackAcosh(BcdWork* w) {
    double x = X(w);
    if (Inf(x)) return x > 0 ? Store(w, x) : Undefined(w);
    double sq = x * x;
    if (Inf(sq)) return Store(w, std::numeric_limits<double>::infinity());
    double g = std::pow(sq - 1, 0.5);
    if (Inf(g)) return Undefined(w);
    Store(w, std::log(g + x));
}

void BcdFallbackAtanh(BcdWork* w) {
    double x = X(w);
    Store(w, std::log(2 * x / (1 - x) + 1) / 2);
}

void BcdFallbackSinhSmall(BcdWork* w) {
    BcdFallbackSinh(w);
}
void BcdFallbackTanhSmall(BcdWork* w) {
    BcdFallbackTanh(w);
}
void BcdFallbackAsinhSmall(BcdWork* w) {
    BcdFallbackAsinh(w);
}
void BcdFallbackAtanhSmall(BcdWork* w) {
    BcdFallbackAtanh(w);
}
int BcdFallbackBinaryToBcd(int) {
    return 0;
}
int BcdFallbackBcdToBinary(int) {
    return 0;
}

// Reached only when the handheld routines' table could not be installed.
void BcdFallbackAddExact(BcdWork* a, const BcdWork* b) {
    BcdFallbackAdd(a, b);
}
void BcdFallbackSubExact(BcdWork* a, BcdWork* b) {
    BcdFallbackSub(a, b);
}

// clang-format off
const BcdOps BcdFallbackOps = {
    BcdFallbackUnpack, BcdFallbackPack, BcdFallbackTidy, BcdFallbackErrorCode,
    BcdFallbackWorkErrorCode, BcdFallbackClassify, BcdFallbackWorkClassify,
    BcdFallbackAdd, BcdFallbackSub, BcdFallbackMul, BcdFallbackDiv, BcdFallbackSqrt,
    BcdFallbackAbsWord, BcdFallbackSignInt, BcdFallbackIntPart, BcdFallbackFracPart,
    BcdFallbackCompare, BcdFallbackSignFlags, BcdFallbackWorkSignFlags,
    BcdFallbackEqualTest, BcdFallbackZeroTest, BcdFallbackZeroTest2,
    BcdFallbackNegateWord, BcdFallbackFloor, BcdFallbackRoundInt,
    BcdFallbackRoundDigits, BcdFallbackRoundUpDigits, BcdFallbackFinish,
    BcdFallbackExponentOfWord, BcdFallbackExponentAsNumber, BcdFallbackScaleReal,
    BcdFallbackScaleWork, BcdFallbackFromShort, BcdFallbackToShort,
    BcdFallbackFromInt, BcdFallbackToInt, BcdFallbackFallingProduct,
    BcdFallbackBinomial, BcdFallbackLog10, BcdFallbackLn, BcdFallbackLog10OnePlus,
    BcdFallbackLnOnePlus, BcdFallbackPow10, BcdFallbackPow10MinusOne,
    BcdFallbackExp, BcdFallbackPow, BcdFallbackRoot, BcdFallbackSin,
    BcdFallbackCos, BcdFallbackTan, BcdFallbackAsin, BcdFallbackAcos,
    BcdFallbackAtan, BcdFallbackSinh, BcdFallbackCosh, BcdFallbackTanh,
    BcdFallbackAsinh, BcdFallbackAcosh, BcdFallbackAtanh, BcdFallbackSinhSmall,
    BcdFallbackTanhSmall, BcdFallbackAsinhSmall, BcdFallbackAtanhSmall,
    BcdFallbackBinaryToBcd, BcdFallbackBcdToBinary, BcdFallbackAddExact,
    BcdFallbackSubExact,
};
// clang-format on

}  // namespace tl
