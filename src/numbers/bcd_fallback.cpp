#include "numbers/bcd_fallback.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>

#include "numbers/bcd_fallback_real.h"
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
[[gnu::noinline]] DigitForm ToDigitForm(double d) {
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

using Wide = unsigned __int128;

// 5^k for k up to 55, the largest power of five below 2^128.
constexpr int kMaxPow5 = 55;
constexpr auto kPow5 = [] {
    std::array<Wide, kMaxPow5 + 1> t{};
    t[0] = 1;
    for (int k = 1; k <= kMaxPow5; ++k) t[k] = t[k - 1] * 5;
    return t;
}();

constexpr std::uint64_t kLow13 = 1'000'000'000'000;  // 10^12
constexpr std::uint64_t kHigh13 = 10 * kLow13;       // 10^13

// q rounded to the nearest integer, ties to even, given the remainder `rem`
// of a division by `den` (or of a shift, den = 2^shift).
std::uint64_t RoundHalfEven(Wide q, Wide rem, Wide den) {
    Wide twice = rem << 1;
    if (twice > den || (twice == den && (q & 1) != 0)) ++q;
    return static_cast<std::uint64_t>(q);
}

// |d| x 10^s with d = m x 2^q (m < 2^53), split into its integer part and the
// rounding to the nearest integer; false where the exact value does not fit
// 128-bit arithmetic.
[[gnu::noinline]] bool ScaledParts(std::uint64_t m, int q, int s, std::uint64_t& floorPart, std::uint64_t& rounded) {
    Wide num, den;
    if (s >= 0) {
        // m 5^s 2^(q+s): m 5^s stays below 2^128 for s up to 32.
        if (s > 32) return false;
        num = m * kPow5[s];
        int shift = q + s;
        if (shift >= 0) {
            if (shift > 60) return false;
            num <<= shift;
            if (num >> 64) return false;
            floorPart = rounded = static_cast<std::uint64_t>(num);
            return true;
        }
        if (-shift >= 127) return false;
        den = Wide{1} << -shift;
        Wide whole = num >> -shift;
        if (whole >> 64) return false;
        floorPart = static_cast<std::uint64_t>(whole);
        rounded = RoundHalfEven(whole, num & (den - 1), den);
        return true;
    }
    // m 2^(q-t) / 5^t with t = -s.
    int t = -s;
    if (t > kMaxPow5) return false;
    int shift = q - t;
    if (shift >= 0) {
        if (shift > 74) return false;
        num = Wide{m} << shift;
        den = kPow5[t];
    } else {
        if (-shift > 127 || (kPow5[t] >> (127 + shift)) != 0) return false;
        num = m;
        den = kPow5[t] << -shift;
    }
    Wide whole = num / den;
    if (whole >> 64) return false;
    floorPart = static_cast<std::uint64_t>(whole);
    rounded = RoundHalfEven(whole, num - whole * den, den);
    return true;
}

// The doubles nearest 10^-22 to 10^51.
constexpr int kFirstPow10 = -22;
constexpr double kPow10[] = {
    1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10,
    1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6,
    1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21,
    1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36,
    1e37, 1e38, 1e39, 1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50, 1e51};

bool ExactDigits(std::uint64_t m, int q, std::uint64_t& n, int& e);

// ExactDigits on copies: the caller's n and e, whose addresses would otherwise
// escape, stay in registers on the direct path.
inline bool ExactDigitsCopied(std::uint64_t m, int q, std::uint64_t& n, int& e) {
    std::uint64_t n2 = 0;
    int e2 = e;
    const bool ok = ExactDigits(m, q, n2, e2);
    n = n2;
    e = e2;
    return ok;
}

// d's 13 significant digits, exactly rounded with ties to even as the text
// form gives them, as an integer n in [10^12, 10^13) and the decimal exponent
// of its first digit. Works on integers alone; false where d lies outside
// about 1e-20 to 1e49 or is subnormal, which take the text form.
[[gnu::always_inline]] inline bool DirectDigits(double d, std::uint64_t& n, int& e) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF) return false;
    std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    int q = biased - 1075;
    // |d| lies in [2^(q+52), 2^(q+53)): its decimal exponent is this floor of
    // (q + 52) log10 2 or one more.
    e = ((q + 52) * 78913) >> 18;
    int s = 12 - e;
    if (s > -22 && s <= 22) [[likely]] {
        // One multiplication by the nearest double to 10^s (exact for s >= 0)
        // gives y within 2^-52 relative of the exact scaled value, below 2^44
        // within 2^-8; y rounds as the exact value does unless it lies that
        // near a half. Both candidate exponents are scaled at once: which one
        // holds the digits is a coin toss on varied data, and a branch on it
        // before the multiplication is mispredicted as often.
        const double a = std::fabs(d);
        const double y0 = a * kPow10[s - kFirstPow10], y1 = a * kPow10[s - 1 - kFirstPow10];
        const bool up = y0 >= static_cast<double>(kHigh13);
        const double y = up ? y1 : y0;
        e += up ? 1 : 0;
        if (y >= static_cast<double>(kLow13 + 1) && y < static_cast<double>(kHigh13 - 1)) {
            // Adding 2^52 rounds y to the nearest integer (the default rounding,
            // which nothing here changes) and leaves it in the low bits.
            const double t = y + 0x1p52;
            if (std::fabs(y - (t - 0x1p52)) < 0.5 - 0x1p-7) {
                n = std::bit_cast<std::uint64_t>(t) - std::bit_cast<std::uint64_t>(0x1p52);
                return true;
            }
        }
        return ExactDigitsCopied(m, q, n, e);
    }
    // The nearest double to 10^(e+1) settles most of the rest; a value between
    // it and the exact power is caught by the range checks of ExactDigits.
    if (e + 1 >= kFirstPow10 && e + 1 < kFirstPow10 + static_cast<int>(std::size(kPow10)))
        e += std::fabs(d) >= kPow10[e + 1 - kFirstPow10] ? 1 : 0;
    return ExactDigitsCopied(m, q, n, e);
}

// DirectDigits in integers alone, for the values the double arithmetic leaves.
[[gnu::noinline]] bool ExactDigits(std::uint64_t m, int q, std::uint64_t& n, int& e) {
    std::uint64_t whole, rounded;
    if (!ScaledParts(m, q, 12 - e, whole, rounded)) return false;
    if (whole >= kHigh13) {
        ++e;
        if (!ScaledParts(m, q, 12 - e, whole, rounded)) return false;
    }
    if (whole < kLow13 || whole >= kHigh13) return false;
    if (rounded == kHigh13) {
        rounded = kLow13;
        ++e;
    }
    n = rounded;
    return true;
}

// d's 13 digits as DirectDigits gives them, where the doubles next to d
// (closer than 2^-52 relative) have the same 13 digits; false otherwise and
// outside the range of one scaling.
bool SettledDigits(double d, std::uint64_t& n, int& e) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF) return false;
    e = ((biased - 1075 + 52) * 78913) >> 18;
    const int s = 12 - e;
    if (s <= -21 || s > 22) return false;
    const double a = std::fabs(d);
    const double y0 = a * kPow10[s - kFirstPow10], y1 = a * kPow10[s - 1 - kFirstPow10];
    const bool up = y0 >= static_cast<double>(kHigh13);
    const double y = up ? y1 : y0;
    e += up ? 1 : 0;
    if (y < static_cast<double>(kLow13 + 1) || y >= static_cast<double>(kHigh13 - 1)) return false;
    // y is within 2^-8 of the exact scaled d, and a neighbour's scaled value
    // within another 2^-8 (both below 2^44): all round alike away from a half.
    const double t = y + 0x1p52;
    if (std::fabs(y - (t - 0x1p52)) >= 0.5 - 0x1p-6) return false;
    n = std::bit_cast<std::uint64_t>(t) - std::bit_cast<std::uint64_t>(0x1p52);
    return true;
}

// The first eight bytes of the digits as one word, first byte on top.
std::uint64_t LoadBigEndian(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
}

// BcdEncodeExpWord for exponents of magnitude below 1000, by table.
std::uint16_t ExpWord(bool negative, int e) {
    int base = negative ? 0x6000 : 0x1000;
    if (e >= 0) return static_cast<std::uint16_t>(base + bcd_quick::kBcd3[e]);
    return static_cast<std::uint16_t>(base - 0x1000 + bcd_quick::kBcd3[1000 + e]);
}

// The text route of the double conversions: the digit form read back as
// text. Each value type takes its own digit count.
template <typename V>
[[gnu::noinline]] void StoreDigitsAsText(double d, V& out) {
    DigitForm f = ToDigitForm(d);
    if constexpr (std::is_same_v<V, BcdReal>) {
        BcdFallbackTextToReal(f.digits, f.point, f.negative, out);
    } else {
        BcdFallbackTextToWork(f.digits, f.point, f.negative, out);
    }
}

template <typename V>
void StoreInteger(std::uint64_t n, int e, bool negative, V& out);

// Stores d's 13 digits, as reading the text form back would.
template <typename V>
void StoreDigits(double d, V& out) {
    std::uint64_t n;
    int e;
    if (d == 0) {
        std::memset(&out, 0, sizeof out);
        return;
    }
    if (!DirectDigits(d, n, e)) return StoreDigitsAsText(d, out);
    StoreInteger(n, e, std::signbit(d), out);
}

// Stores n in [10^12, 10^13) as the digits of a value whose first digit has
// the decimal exponent e.
template <typename V>
void StoreInteger(std::uint64_t n, int e, bool negative, V& out) {
    std::memset(&out, 0, sizeof out);
    out.exp = ExpWord(negative, e);
    // Assembled in a register and stored at once, so that the next 8-byte
    // read of the digits is forwarded.
    sh_detail::StoreBig64(out.b, bcd_quick::Bcd13(n) << 8);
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

int BitLength(Wide p) {
    auto high = static_cast<std::uint64_t>(p >> 64);
    if (high != 0) return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(p));
}

// 2^n for a normal exponent n, exactly.
double PowerOfTwo(int n) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
}

// p x 2^scale rounded once to the nearest double, ties to even; `sticky`
// says that nonzero bits below p were cut off. The result must be normal.
double RoundToDouble(Wide p, bool sticky, int scale) {
    int drop = BitLength(p) - 53;
    if (drop <= 0) return static_cast<double>(static_cast<std::uint64_t>(p)) * PowerOfTwo(scale);
    auto mant = static_cast<std::uint64_t>(p >> drop);
    Wide rest = p & ((Wide{1} << drop) - 1);
    Wide half = Wide{1} << (drop - 1);
    if (rest > half || (rest == half && (sticky || (mant & 1) != 0))) ++mant;
    // mant may have become 2^53: still exact as a double.
    return static_cast<double>(mant) * PowerOfTwo(drop + scale);
}

// m x 10^k (m > 0) correctly rounded, in integers: m 5^k 2^k, or for k < 0 a
// quotient by 5^-k carried to at least 55 bits with the remainder as the
// sticky bit. False where the exact value does not fit 128-bit arithmetic.
[[gnu::noinline]] bool ScaledToDouble(std::uint64_t m, int k, double& out) {
    if (k >= 0) {
        if (k > 27) return false;  // 5^27 < 2^64, so m 5^k < 2^128
        out = RoundToDouble(m * kPow5[k], false, k);
        return true;
    }
    int j = -k;
    if (j > 31) return false;  // the quotient keeps 55 bits up to 5^31
    int shift = 127 - (64 - std::countl_zero(m));
    Wide num = Wide{m} << shift;
    Wide q = num / kPow5[j];
    out = RoundToDouble(q, num - q * kPow5[j] != 0, -shift - j);
    return true;
}

// The double nearest the stored digits, as reading ToText's form gives. When
// the digits make an integer a double holds exactly and the power of ten is
// exact too, one multiplication or division rounds the exact value once,
// as the text reader does; near that range integer arithmetic rounds the
// exact value once; other values take the text path.
// BcdDecodeExpWord, here where the compiler can inline it.
int DecodeExp(std::uint16_t word) {
    int v = ((word >> 12) & 15) * 1000 + ((word >> 8) & 15) * 100 + ((word >> 4) & 15) * 10 +
            (word & 15);
    return v <= 5000 ? v - 1000 : v - 6000;
}

// Sixteen BCD nibbles to the integer they spell, eight pairs at a time.
std::uint64_t BcdWordToInteger(std::uint64_t x) {
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0F) * 10 + (x & 0x0F0F0F0F0F0F0F0F);
    x = ((x >> 8) & 0x00FF00FF00FF00FF) * 100 + (x & 0x00FF00FF00FF00FF);
    x = ((x >> 16) & 0x0000FFFF0000FFFF) * 10000 + (x & 0x0000FFFF0000FFFF);
    return (x >> 32) * 100000000 + (x & 0xFFFFFFFF);
}

// m x 10^k with the sign, rounded once; false where it takes the text path.
bool DigitsToDouble(std::uint64_t m, int k, bool negative, double& out) {
    if (m <= kMaxExactInteger && k >= -kMaxExactPow10 && k <= kMaxExactPow10) {
        // The sign goes on before the one rounding step.
        double x = negative ? -static_cast<double>(m) : static_cast<double>(m);
        out = k >= 0 ? x * kExactPow10[k] : x / kExactPow10[-k];
        return true;
    }
    if (!ScaledToDouble(m, k, out)) return false;
    if (negative) out = -out;
    return true;
}

// Digits past the fifteenth or nibbles above 9: digit by digit, then text.
template <typename V>
[[gnu::noinline]] double ValueToDoubleSlow(const V& v, int ndigits) {
    int last = -1;
    bool digitsOnly = true;  // a nibble above 9 ends the text reader early
    std::uint64_t m = 0, upToLast = 0;  // the digits read, and those up to the last nonzero one
    auto take = [&](int i, int d) {
        if (d > 9) digitsOnly = false;
        if (i < 19) m = m * 10 + static_cast<std::uint64_t>(d);
        if (d != 0) {
            last = i;
            upToLast = m;
        }
    };
    take(0, v.b[0] & 0x0F);
    for (int i = 1; i < ndigits; i += 2) {
        std::uint8_t pair = v.b[(i + 1) / 2];
        take(i, pair >> 4);
        if (i + 1 < ndigits) take(i + 1, pair & 0x0F);
    }
    bool negative = BcdExpWordIsNegative(v.exp);
    if (digitsOnly && last < 0) return negative ? -0.0 : 0.0;
    if (digitsOnly && last < 19) {
        double x;
        if (DigitsToDouble(upToLast, BcdDecodeExpWord(v.exp) - last, negative, x)) return x;
    }
    char text[kBcdFallbackBufferSize];
    int length = ToText(v, ndigits, text, sizeof text);
    return ToDouble(text, length, BcdDecodeExpWord(v.exp) > 0);
}

template <typename V>
double ValueToDouble(const V& v, int ndigits) {
    if (v.exp == 0) return 0.0;
    // The common case, all digits past the fifteenth zero, read as one word.
    std::uint64_t word = LoadBigEndian(v.b) & 0x0FFFFFFFFFFFFFFF;
    std::uint8_t tail = 0;
    for (int i = 8; i <= ndigits / 2; ++i) tail |= v.b[i];
    constexpr std::uint64_t kLowNibbles = 0x0F0F0F0F0F0F0F0F, kSix = 0x0606060606060606;
    bool aboveNine = (((word & kLowNibbles) + kSix) | (((word >> 4) & kLowNibbles) + kSix)) &
                     0x1010101010101010;
    if (tail == 0 && !aboveNine) {
        if (word == 0) return BcdExpWordIsNegative(v.exp) ? -0.0 : 0.0;
        int zeros = std::countr_zero(word) / 4;  // trailing zero digits
        double x;
        if (DigitsToDouble(BcdWordToInteger(word >> (4 * zeros)),
                           DecodeExp(v.exp) - (14 - zeros), BcdExpWordIsNegative(v.exp), x))
            return x;
    }
    return ValueToDoubleSlow(v, ndigits);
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
    BcdFallbackTextToReal(digits, static_cast<int>(end - digits), n < 0, out);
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
    StoreDigits(d, out);
}

void BcdFallbackDoubleToWorkDigits(double d, BcdWork& out) {
    if (StoreSpecial(d, out)) return;
    StoreDigits(d, out);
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
    bcd_quick::StoreTail(w->exp, out);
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

// Unpack, the body and pack in one call, the compiler seeing through all three.
// Both operands finite as doubles (and a divisor not 0): the body's own
// first case, read straight from the reals (their unpacked forms read the
// same) and stored as the body stores; anything else goes through the body.
namespace {

// The 15 digits of a finite real led by a nonzero digit, as an integer in
// [10^14, 10^15); false for zero, unnormalised digits or nibbles above 9.
template <typename V>
bool FullMantissa(const V& x, std::uint64_t& m) {
    const std::uint64_t word = LoadBigEndian(x.b) & 0x0FFFFFFFFFFFFFFF;
    constexpr std::uint64_t kLowNibbles = 0x0F0F0F0F0F0F0F0F, kSix = 0x0606060606060606;
    const bool aboveNine = (((word & kLowNibbles) + kSix) | (((word >> 4) & kLowNibbles) + kSix)) &
                           0x1010101010101010;
    if (aboveNine || (word >> 56) == 0) return false;
    m = BcdWordToInteger(word);
    return true;
}

// The root of a value with at most 15 digits as the double path stores it,
// from the root of its digits scaled to [10^24, 10^26): that lies within
// 2^-53 relative of the exact root, pow(x, 0.5) on the double read within
// 1.6 x 2^-53, so both within 0.003 of the 13th digit; where the scaled root
// lies 1/64 of that digit or more from a half, both round alike. The root's
// 13 digits n (10^12 to 10^13 - 1) and its first digit's exponent e from the
// first eight bytes and the exponent word of x.
template <typename V>
bool RootDigits(const V& x, std::uint64_t& n, int& e) {
    std::uint64_t m;
    if (x.exp == 0 || BcdExpWordIsNegative(x.exp) || !FullMantissa(x, m)) return false;
    const int ea = DecodeExp(x.exp);
    if (ea < -300 || ea > 300) return false;  // beyond it the double read is an infinity or 0
    const int p = ea - 14;                    // x = m 10^p
    const int odd = p & 1;
    const double y = std::sqrt(static_cast<double>(m) * kExactPow10[10 + odd]);
    const double t = y + 0x1p52;
    if (!(std::fabs(y - (t - 0x1p52)) < 0.5 - 0x1p-6)) return false;
    n = std::bit_cast<std::uint64_t>(t) - std::bit_cast<std::uint64_t>(0x1p52);
    e = 12 + (p - 10 - odd) / 2;
    if (n == kHigh13) {
        n = kLow13;
        ++e;
    }
    return true;
}

bool ExactRoot(BcdWork& w) {
    std::uint64_t n;
    int e;
    if ((w.b[8] | w.b[9] | w.b[10] | w.b[11]) != 0 || !RootDigits(w, n, e)) return false;
    StoreInteger(n, e, false, w);
    return true;
}

}  // namespace

template <typename Finite, typename Body>
[[gnu::always_inline]] inline void RealStep(BcdReal* a, const BcdReal* b, Finite finite,
                                            Body body, bool divides = false) {
    const double x = BcdFallbackRealToDouble(*a), y = BcdFallbackRealToDouble(*b);
    const bool finiteOperands = !Inf(x) && !Inf(y) && !(divides && y == 0);
    if (finiteOperands) [[likely]] {
        // A finite result's digits go straight into the real: its unpacked,
        // stored and packed form holds the same bytes.
        const double r = finite(x, y);
        if (std::isfinite(r)) [[likely]] {
            if (r == 0) {
                std::memset(a, 0, sizeof *a);
                return;
            }
            StoreDigits(r, *a);
            return;
        }
    }
    // An infinite result keeps the digit bytes it is stored over.
    BcdWork wa;
    BcdFallbackUnpack(a, &wa);
    if (finiteOperands) {
        Store(&wa, finite(x, y));
    } else {
        BcdWork wb;
        BcdFallbackUnpack(b, &wb);
        body(&wa, &wb);
    }
    BcdFallbackFinish(&wa);
    BcdFallbackPack(&wa, a);
}

void BcdFallbackRealAddThroughDoubles(BcdReal* a, const BcdReal* b) {
    RealStep(
        a, b, [](double x, double y) { return x + y; },
        [](BcdWork* x, BcdWork* y) { BcdFallbackAdd(x, y); });
}
void BcdFallbackRealSubThroughDoubles(BcdReal* a, const BcdReal* b) {
    RealStep(
        a, b, [](double x, double y) { return x - y; },
        [](BcdWork* x, BcdWork* y) { BcdFallbackSub(x, y); });
}
void BcdFallbackRealMulThroughDoubles(BcdReal* a, const BcdReal* b) {
    RealStep(
        a, b, [](double x, double y) { return x * y; },
        [](BcdWork* x, BcdWork* y) { BcdFallbackMul(x, y); });
}
void BcdFallbackRealDivThroughDoubles(BcdReal* a, const BcdReal* b) {
    RealStep(
        a, b, [](double x, double y) { return x / y; },
        [](BcdWork* x, BcdWork* y) { BcdFallbackDiv(x, y); }, true);
}

namespace {

// The doubles' route for two plain operands (see bcd_quick::Plain) whose
// digits read as one 15-digit integer m and a power 10^k with k from -22 to
// 22: each double is then one product or quotient of exact doubles, the
// nearest double to the value as the general reading gives it (which drops
// the trailing zeros first, to the same nearest double). The sum or difference
// and its 13 digits follow as in RealStep. False, leaving a as it was, for
// every other pair.
[[gnu::always_inline]] inline bool PlainThroughDoubles(BcdReal* a, const BcdReal* b, bool negate) {
    const bcd_quick::Operand x = bcd_quick::Read(*a), y = bcd_quick::Read(*b);
    if (!bcd_quick::Plain(x, y)) return false;
    const int kx = x.exp - 14, ky = y.exp - 14;
    if (static_cast<unsigned>(kx + kMaxExactPow10) > 2 * kMaxExactPow10 ||
        static_cast<unsigned>(ky + kMaxExactPow10) > 2 * kMaxExactPow10)
        return false;
    const auto read = [](const bcd_quick::Operand& v, int k) {
        const double m = static_cast<double>(static_cast<std::int64_t>(ShBcd16ToBinary(v.top)));
        const double s = v.neg ? -m : m;
        return k >= 0 ? s * kExactPow10[k] : s / kExactPow10[-k];
    };
    const double dx = read(x, kx), dy = read(y, ky);
    const double r = negate ? dx - dy : dx + dy;
    if (r == 0) {
        std::memset(a, 0, sizeof *a);
        return true;
    }
    std::uint64_t n;
    int e;
    if (!DirectDigits(r, n, e)) [[unlikely]] {
        StoreDigitsAsText(r, *a);
        return true;
    }
    StoreInteger(n, e, std::signbit(r), *a);
    return true;
}

}  // namespace

void BcdFallbackRealAddDeclined(BcdReal* a, const BcdReal* b) {
    if (!PlainThroughDoubles(a, b, false)) BcdFallbackRealAddThroughDoubles(a, b);
}
void BcdFallbackRealSubDeclined(BcdReal* a, const BcdReal* b) {
    if (!PlainThroughDoubles(a, b, true)) BcdFallbackRealSubThroughDoubles(a, b);
}

void BcdFallbackRealAdd(BcdReal* a, const BcdReal* b) {
    if (!BcdFallbackQuickAdd(a, b)) BcdFallbackRealAddDeclined(a, b);
}
void BcdFallbackRealSub(BcdReal* a, const BcdReal* b) {
    if (!BcdFallbackQuickSub(a, b)) BcdFallbackRealSubDeclined(a, b);
}
void BcdFallbackRealMul(BcdReal* a, const BcdReal* b) {
    if (!BcdFallbackQuickMul(a, b)) BcdFallbackRealMulThroughDoubles(a, b);
}
void BcdFallbackRealDiv(BcdReal* a, const BcdReal* b) {
    if (!BcdFallbackQuickDiv(a, b)) BcdFallbackRealDivThroughDoubles(a, b);
}

bool BcdFallbackQuickSqrt(BcdReal* x) {
    // The steps of ExactRoot on the unpacked value (whose digits 16 to 23 are
    // zero), then packing, straight on the real's bytes. RootDigits declines
    // zero, negatives, unnormalised digits and exponents beyond the double
    // range; what it takes classifies finite and positive.
    std::uint64_t n;
    int e;
    if (Kind(x->b) != kBcdKindFinite || !RootDigits(*x, n, e)) return false;
    bcd_quick::Write(n, false, e, false, x);
    return true;
}

void BcdFallbackSqrt(BcdWork* w) {
    if (ExactRoot(*w)) return;
    const double x = X(w);
    // The root has always been pow(x, 0.5), which lies within one step of the
    // correctly rounded sqrt(x) (its error is below 0.52 units in the last
    // place): where that step cannot change the 13 digits, sqrt's are pow's,
    // at a fraction of the cost.
    std::uint64_t n;
    int e;
    if (x > 0 && !Inf(x) && SettledDigits(std::sqrt(x), n, e)) return StoreInteger(n, e, false, *w);
    Store(w, std::pow(x, 0.5));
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
