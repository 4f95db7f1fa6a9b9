// Back-end 0's add, subtract, multiply and divide of two finite reals from the
// exact result of their digits, inline in the core. Reading the operands as
// doubles and computing with them moves a result by less than a known part of
// its 13th digit; where the exact result lies further than that from a half of
// the 13th digit, both round to the same 13 digits, which these write. They
// return false, leaving a as it was, near such a half and for what the doubles'
// route treats apart (zero, digits above 9, an unnormalised first digit,
// exponents beyond +-300); BcdFallbackRealAdd and the others then take that
// route. The work runs as a few short chains side by side: the digits are read
// a word at a time, results written three digits to a look-up.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numbers/bcd_types.h"
#include "numbers/sh_work.h"

namespace tl {

// The order of two finite reals (kBcdLess, kBcdEqual or kBcdGreater) as the
// fallback's compare slot gives it from their doubles, read from the digits:
// doubles keep 15 digits apart and in order, so for reals within the range
// both agree. False for what the doubles' route treats apart (as above).
inline bool BcdFallbackQuickOrder(const BcdReal* a, const BcdReal* b, int* order);
// x's integer part as a 16-bit integer, as the range check, integer part and
// conversion through the doubles give it: the code (0, or kBcdErrDomain
// beyond -32768 to 32767), or -1 where those steps must run.
inline int BcdFallbackQuickToShort(const BcdReal& x, std::int16_t* out);
// The same for a 32-bit integer.
inline int BcdFallbackQuickToInt(const BcdReal& x, std::int32_t* out);
inline bool BcdFallbackQuickAdd(BcdReal* a, const BcdReal* b);
inline bool BcdFallbackQuickSub(BcdReal* a, const BcdReal* b);
inline bool BcdFallbackQuickMul(BcdReal* a, const BcdReal* b);
inline bool BcdFallbackQuickDiv(BcdReal* a, const BcdReal* b);

// ---------------------------------------------------------------------------

namespace bcd_quick {

inline constexpr std::uint64_t kLow13 = 1'000'000'000'000ULL;  // 10^12
inline constexpr std::uint64_t kHigh13 = 10 * kLow13;          // 10^13
inline constexpr int kMaxExp = 300;  // beyond it the doubles overflow or lose digits

inline constexpr std::uint64_t kSixes = 0x0666666666666666ULL;
inline constexpr std::uint64_t kNines15 = 0x0999999999999999ULL;
inline constexpr std::uint64_t kCarries = 0x1111111111111110ULL;

// 10^k, floor(2^64 / 10^k) (2^64 - 1 for k = 0, which the one correction
// step of a quotient makes exact) and the double nearest 10^-k, k up to 19.
inline constexpr auto kPow10 = [] {
    std::array<std::uint64_t, 20> t{};
    t[0] = 1;
    for (int k = 1; k < 20; ++k) t[k] = t[k - 1] * 10;
    return t;
}();
inline constexpr auto kInversePow10 = [] {
    std::array<std::uint64_t, 20> t{};
    t[0] = ~std::uint64_t{0};
    for (int k = 1; k < 20; ++k)
        t[k] = static_cast<std::uint64_t>((static_cast<unsigned __int128>(1) << 64) / kPow10[k]);
    return t;
}();
inline constexpr double kNegPow10[20] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,
                                         1e-7,  1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13,
                                         1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19};

// An exponent word's exponent as the sum of its high byte's part (thousands
// and hundreds less the bias, 6000 from a high byte of 0x50 up, else 1000) and
// its low byte's (tens and units), nibbles above 9 weighed as the doubles'
// route weighs them. Where the two biases differ (some words from 0x4900 to
// 0x4FFF holding nibbles above 9, and 0x5000), both exponents lie beyond +-300.
struct ExpBytes {
    std::int16_t high[256];
    std::int16_t low[256];
};
inline constexpr ExpBytes kExpBytes = [] {
    ExpBytes t{};
    for (int byte = 0; byte < 256; ++byte) {
        const int v = (byte >> 4) * 1000 + (byte & 15) * 100;
        t.high[byte] = static_cast<std::int16_t>(v - (byte >= 0x50 ? 6000 : 1000));
        t.low[byte] = static_cast<std::int16_t>((byte >> 4) * 10 + (byte & 15));
    }
    return t;
}();

struct Operand {
    std::uint64_t top;  // the kind nibble, then digits 1 to 15
    int exp;
    bool neg;
};

inline Operand Read(const BcdReal& x) {
    return {sh_detail::LoadBig64(x.b), kExpBytes.high[x.exp >> 8] + kExpBytes.low[x.exp & 0xFF],
            x.exp > kBcdExpNegative};
}

// Both operands finite (a kind nibble of 0), their digits 0 to 9 with a
// nonzero first digit, and both exponents within the range, tested at once.
inline bool Plain(const Operand& x, const Operand& y) {
    const std::uint64_t aboveNine =
        (((x.top + kSixes) ^ x.top) | ((y.top + kSixes) ^ y.top)) ^ kSixes;
    const auto offset = [](int e) { return static_cast<unsigned>(e + kMaxExp); };
    const unsigned bad =
        static_cast<unsigned>((aboveNine & kCarries) != 0) |
        static_cast<unsigned>(((x.top | y.top) >> 60) != 0) |
        static_cast<unsigned>(((x.top < y.top ? x.top : y.top) >> 56) == 0) |
        static_cast<unsigned>((offset(x.exp) > offset(y.exp) ? offset(x.exp) : offset(y.exp)) >
                              2 * kMaxExp);
    return bad == 0;
}

// The BCD of 0 to 999, three nibbles each.
inline constexpr auto kBcd3 = [] {
    std::array<std::uint16_t, 1000> t{};
    for (int v = 0; v < 1000; ++v)
        t[v] = static_cast<std::uint16_t>(((v / 100) << 8) | ((v / 10 % 10) << 4) | (v % 10));
    return t;
}();

// n below 10^13 as 13 BCD digits, the last in the low nibble. Each group of
// three digits comes from its own quotient of n, all taken side by side: the
// time to the digits is one division, one product and one look-up.
inline std::uint64_t Bcd13(std::uint64_t n) {
    const std::uint64_t q3 = n / 1000, q6 = n / 1000000, q9 = n / 1000000000,
                        q12 = n / 1000000000000;
    const auto group = [](std::uint64_t high, std::uint64_t low) {
        return static_cast<std::uint64_t>(kBcd3[low - 1000 * high]);
    };
    return ((q12 << 48) | (group(q12, q9) << 36)) |
           ((group(q9, q6) << 24) | (group(q6, q3) << 12) | group(q3, n));
}

// Bytes 8 and 9 zero and the exponent word after them, in one store, so that
// a copy of the value reads them whole.
inline void StoreTail(std::uint16_t word, BcdReal* out) {
    const std::uint32_t tail = std::endian::native == std::endian::little
                                   ? static_cast<std::uint32_t>(word) << 16
                                   : static_cast<std::uint32_t>(word);
    std::memcpy(reinterpret_cast<unsigned char*>(out) + 8, &tail, 4);
}

// 13 BCD digits (the first in bits 48 to 51) and the exponent word of e as a
// value's bytes: digits 14 and 15 and bytes 8 and 9 zero.
inline void Store13(std::uint64_t bcd, int e, bool neg, BcdReal* out) {
    sh_detail::StoreBig64(out->b, bcd << 8);
    // e lies within +-302 here.
    StoreTail(static_cast<std::uint16_t>(sh_detail::kExpWords[static_cast<std::size_t>(e + 999)] +
                                         (neg ? 0x5000 : 0)),
              out);
}

// bcd (13 BCD digits below 10^13) plus up: each digit plus 6 shows a carry
// out of it, and the 6 comes off again where none left.
inline std::uint64_t Bcd13PlusUp(std::uint64_t bcd, bool up) {
    const std::uint64_t t1 = bcd + 0x0006666666666666ULL;
    const std::uint64_t t2 = t1 + up;
    const std::uint64_t noCarry = ~(t1 ^ t2) & 0x0011111111111110ULL;
    return t2 - ((noCarry >> 2) | (noCarry >> 3));
}

// q + up (q in [10^12, 10^13)) as the 13 digits of a value whose first digit
// has the exponent e, 10^13 carrying into the next exponent; the digits after
// the 13th are zero. The one is added to q's digits, so their conversion need
// not wait for the rounding.
inline void Write(std::uint64_t q, bool up, int e, bool neg, BcdReal* out) {
    std::uint64_t bcd;
    if (q + up == kHigh13) [[unlikely]] {
        bcd = std::uint64_t{1} << 48;
        ++e;
    } else {
        bcd = Bcd13PlusUp(Bcd13(q), up);
    }
    Store13(bcd, e, neg, out);
}

// The digits of a product as Mul hands them to Write: q from 10^12 to 10^13
// (10^13 carries into the next exponent), the exponent of q's first digit and
// the sign.
struct Product {
    std::uint64_t q;
    int exp;
    bool neg;
};

// The product of the digits scaled to [10^12, 10^13) in doubles (two exact
// integers multiplied, then scaled by the double nearest 10^-16 or 10^-17) lies
// within 3.0001 x 2^-53 relative of the exact one, and the doubles read and
// multiplied within as much, so both are within 0.0034 of the 13th digit;
// where the scaled product lies 1/64 of that digit or more from a half, both
// round alike. A product just below 10^29 scaled as one above it comes out
// below 10^12 and declines.
[[gnu::always_inline]] inline bool MulDigits(const BcdReal& a, const BcdReal& b, Product* out) {
    const Operand x = Read(a), y = Read(b);
    const int exp = x.exp + y.exp;
    if (!Plain(x, y) || static_cast<unsigned>(exp + kMaxExp) > 2 * kMaxExp) [[unlikely]]
        return false;
    const double product = static_cast<double>(static_cast<std::int64_t>(ShBcd16ToBinary(x.top))) *
                           static_cast<double>(static_cast<std::int64_t>(ShBcd16ToBinary(y.top)));
    // Both scalings side by side, the choice between them made on the integers.
    const bool wide = product >= 1e29;
    const double v16 = product * 1e-16, v17 = product * 1e-17;
    const double t16 = v16 + 0x1p52, t17 = v17 + 0x1p52;
    const bool clear16 = std::fabs(v16 - (t16 - 0x1p52)) < 0.5 - 0x1p-6;
    const bool clear17 = (std::fabs(v17 - (t17 - 0x1p52)) < 0.5 - 0x1p-6) & (v17 >= 1e12);
    if (!(wide ? clear17 : clear16)) [[unlikely]]
        return false;
    constexpr std::uint64_t kShift = std::bit_cast<std::uint64_t>(0x1p52);
    const std::uint64_t n16 = std::bit_cast<std::uint64_t>(t16) - kShift,
                        n17 = std::bit_cast<std::uint64_t>(t17) - kShift;
    *out = {wide ? n17 : n16, exp + (wide ? 1 : 0), x.neg != y.neg};
    return true;
}

[[gnu::always_inline]] inline bool Mul(BcdReal* a, const BcdReal* b) {
    Product p;
    if (!MulDigits(*a, *b, &p)) [[unlikely]]
        return false;
    Write(p.q, false, p.exp, p.neg, a);
    return true;
}

// The exact sum of two reals (b negated for a difference). Reading a and b and
// adding moves the sum by at most 2^-53 of |a| + |b| + |sum| (and a hair), so
// where the exact sum lies further than twice that from a half of its 13th
// digit, both round alike. Sums that lose more than two digits and a first 13
// digits of 1000000000000 (where the digits below a power of ten are finer)
// decline. Operands more than 18 digits apart add as 18 apart: the smaller one
// then only tips a sum lying on a half, which declines either way.
//
// This form works on the integers: the sum s in units of the larger's 15th
// digit, its first 13 digits q and the rest r. Where r lies two units or more
// from a half of the 13th digit, the integers decide; nearer, the doubles'
// bound does. AddDigits below takes the first case on the digits themselves;
// this one is its way for the rest.
[[gnu::noinline]] inline bool AddBinary(BcdReal* a, const BcdReal* b, bool negate) {
    Operand x = Read(*a), y = Read(*b);
    if (!Plain(x, y)) [[unlikely]]
        return false;
    y.neg ^= negate;
    const std::uint64_t ma = ShBcd16ToBinary(x.top), mb = ShBcd16ToBinary(y.top);
    const bool swap = y.exp > x.exp || (y.exp == x.exp && mb > ma);
    const std::uint64_t mBig = swap ? mb : ma, mSmall = swap ? ma : mb;
    const int eBig = swap ? y.exp : x.exp;
    const bool nBig = swap ? y.neg : x.neg;
    const int apart = swap ? y.exp - x.exp : x.exp - y.exp;
    const int shift = apart < 18 ? apart : 18;
    // The smaller's digits at the larger's scale: mh + ml / 10^shift.
    const std::uint64_t p = kPow10[shift];
    std::uint64_t mh = static_cast<std::uint64_t>(
        (static_cast<unsigned __int128>(mSmall) * kInversePow10[shift]) >> 64);
    std::uint64_t ml = mSmall - mh * p;
    const std::uint64_t fix = ml >= p ? 1 : 0;
    mh += fix;
    ml -= fix * p;
    // The sum is (s + low / 10^shift) units of the larger's 15th digit; for a
    // difference a nonzero ml borrows one unit.
    const bool differ = x.neg != y.neg;
    const std::uint64_t borrow = ml > 0 ? 1 : 0;
    const std::uint64_t s = differ ? mBig - mh - borrow : mBig + mh;
    const std::uint64_t low = differ && borrow ? p - ml : ml;
    // s has 13 + c digits (c from 1 to 3): its first 13 are the result's.
    if (s < 10 * kLow13) [[unlikely]]
        return false;
    // The three quotients are taken side by side and the count picks one, so
    // that no division waits for the count.
    const bool two = s >= 100 * kLow13, three = s >= 1000 * kLow13;
    const int c = 1 + (two ? 1 : 0) + (three ? 1 : 0);
    const std::uint64_t unit = three ? 1000 : two ? 100 : 10;
    const std::uint64_t q1 = s / 10, q2 = s / 100, q3 = s / 1000;
    const std::uint64_t q = three ? q3 : two ? q2 : q1;
    const std::uint64_t r = s - q * unit;
    if (q == kLow13) [[unlikely]]
        return false;
    // Twice the part below the 13th digit less one unit of it, in units of the
    // larger's 15th digit: 4 or more either way outweighs what lies below those
    // units (under 2) and the bound below (under 2), so the integers decide.
    const std::int64_t twice = static_cast<std::int64_t>(2 * r) - static_cast<std::int64_t>(unit);
    if (twice >= 4 || twice <= -4) [[likely]] {
        Write(q, twice > 0, eBig + c - 2, nBig, a);
        return true;
    }
    // Nearer a half: the part below and the bound on twice the doubles'
    // error, both in the same units.
    const double half = static_cast<double>(static_cast<std::int64_t>(2 * r) -
                                            static_cast<std::int64_t>(unit)) +
                        2 * static_cast<double>(static_cast<std::int64_t>(low)) * kNegPow10[shift];
    const double bound = static_cast<double>(static_cast<std::int64_t>(mBig + mh + 2)) * 0x1p-50;
    if (std::fabs(half) <= bound) return false;
    Write(q, half > 0, eBig + c - 2, nBig, a);
    return true;
}

// The sum as AddBinary's integers decide it, with s formed in BCD from the
// digits as they are: the larger's digits and the smaller's shifted right
// (digits past the larger's 15th dropped) are added, or the nines' complement
// of the smaller's and one are, less one more for a nonzero dropped part, and
// the carry out of digit 1 is dropped. s's first 13 digits and the three after
// them come from the same word, so no conversion to binary and back is made.
// Returns kAddWritten, or leaves a unchanged and returns kAddDeclined for what
// AddBinary declines before its integers decide (operands it does not take, a
// sum losing more than two digits, a first 13 digits of 1000000000000) and
// kAddNearHalf where they leave it to the doubles' bound. The signs and which
// operand is larger fall at random, so they are chosen without a branch.
enum AddStep { kAddDeclined, kAddWritten, kAddNearHalf };
[[gnu::always_inline]] inline AddStep AddDigits(BcdReal* a, const BcdReal* b, bool negate) {
    const Operand x = Read(*a), y = Read(*b);
    if (!Plain(x, y)) [[unlikely]]
        return kAddDeclined;
    const bool differ = x.neg != (y.neg != negate);
    const int apart = x.exp - y.exp;
    const bool swap = (apart < 0) | ((apart == 0) & (y.top > x.top));
    const std::uint64_t big = swap ? y.top : x.top, small = swap ? x.top : y.top;
    const int eBig = swap ? y.exp : x.exp;
    const bool nBig = swap ? y.neg != negate : x.neg;
    // 15 digits or more apart the smaller is all below the larger's 15th.
    const int distance = apart < 0 ? -apart : apart;
    const unsigned shift = 4 * static_cast<unsigned>(distance < 15 ? distance : 15);
    const std::uint64_t kept = small >> shift;
    const bool dropped = (small & ((std::uint64_t{1} << shift) - 1)) != 0;
    const std::uint64_t addend = differ ? kNines15 - kept : kept;
    const std::uint64_t h1 = big + kSixes;
    const std::uint64_t h2 = h1 + addend + static_cast<std::uint64_t>(differ & !dropped);
    const std::uint64_t noCarry = ~(h1 ^ addend ^ h2) & kCarries;
    const std::uint64_t s =
        h2 - (noCarry >> 3) * 3 - (static_cast<std::uint64_t>(differ) << 60);
    // s has 16 - k digits; with 13 + c of them (c = 3 - k from 1 to 3), the
    // first 13 are q and the rest r, here with 3 - c zeros after it.
    const int zeros = std::countl_zero(s | 1);  // a zero s declines
    const int k = (zeros >> 2) & 3;
    const std::uint64_t n = s << (zeros & 60);
    const std::uint64_t q = n >> 12, rest = n & 0xFFF;
    // r from a half less one to a half plus one, for c = 3, 2 and 1.
    const auto low = static_cast<std::uint64_t>((0x0400'0490'0499ULL >> (16 * k)) & 0xFFFF);
    const auto width = static_cast<std::uint64_t>((0x0200'0080'0068ULL >> (16 * k)) & 0xFFFF);
    if ((zeros >= 12) | (q == 0x1000000000000ULL)) [[unlikely]]
        return kAddDeclined;
    if (rest - low <= width) [[unlikely]]
        return kAddNearHalf;
    // Thirteen nines rounded up carry into a 14th digit, the one of 10^13:
    // that carries into the next exponent.
    std::uint64_t bcd = Bcd13PlusUp(q, rest > 0x500);
    const auto carry = static_cast<unsigned>(bcd >> 52);
    bcd >>= 4 * carry;
    Store13(bcd, eBig + 1 - k + static_cast<int>(carry), nBig, a);
    return kAddWritten;
}

[[gnu::always_inline]] inline bool Add(BcdReal* a, const BcdReal* b, bool negate) {
    const AddStep step = AddDigits(a, b, negate);
    if (step != kAddNearHalf) [[likely]]
        return step == kAddWritten;
    return AddBinary(a, b, negate);
}

// The quotient of the digits scaled to [10^12, 10^13) in doubles lies within
// 2^-52 relative of the exact one, and the doubles read and divided
// within 3.0001 x 2^-53, so both are within 0.006 of the 13th digit; where the
// scaled quotient lies 1/64 of that digit or more from a half, both round alike.
[[gnu::always_inline]] inline bool Div(BcdReal* a, const BcdReal* b) {
    const Operand x = Read(*a), y = Read(*b);
    const int exp = x.exp - y.exp;
    if (!Plain(x, y) || static_cast<unsigned>(exp + kMaxExp) > 2 * kMaxExp) [[unlikely]]
        return false;
    const std::uint64_t ma = ShBcd16ToBinary(x.top), mb = ShBcd16ToBinary(y.top);
    const bool below = ma < mb;
    // Scaled before the division, which then ends the chain; both roundings
    // together stay within 2^-52 relative.
    const double v = static_cast<double>(static_cast<std::int64_t>(ma)) * (below ? 1e13 : 1e12) /
                     static_cast<double>(static_cast<std::int64_t>(mb));
    const double t = v + 0x1p52;
    if (!(std::fabs(v - (t - 0x1p52)) < 0.5 - 0x1p-6)) [[unlikely]]
        return false;
    Write(std::bit_cast<std::uint64_t>(t) - std::bit_cast<std::uint64_t>(0x1p52), false,
          exp - (below ? 1 : 0), x.neg != y.neg, a);
    return true;
}

[[gnu::always_inline]] inline bool Order(const BcdReal* a, const BcdReal* b, int* order) {
    const Operand x = Read(*a), y = Read(*b);
    if (!Plain(x, y)) [[unlikely]]
        return false;
    if (x.neg != y.neg) {
        *order = x.neg ? kBcdLess : kBcdGreater;
        return true;
    }
    if (x.exp == y.exp && x.top == y.top) {
        *order = kBcdEqual;
        return true;
    }
    const bool larger = x.exp != y.exp ? x.exp > y.exp : x.top > y.top;
    *order = larger != x.neg ? kBcdGreater : kBcdLess;
    return true;
}

// x's integer part when -low <= x <= high (both below 10^(digits)): the
// code 0 with the part in *out, kBcdErrDomain beyond, -1 where the doubles'
// route must decide. Digit 1 sits in bits 56 to 59 of the digits' word.
inline int ToInteger(const BcdReal& x, int digits, std::uint64_t high, std::uint64_t low,
                     std::int64_t* out) {
    const Operand v = Read(x);
    if (!Plain(v, v)) return -1;
    if (v.exp < 0) {
        *out = 0;
        return 0;
    }
    // 10^digits and more lies beyond either end.
    if (v.exp >= digits) return kBcdErrDomain;
    const int shift = 56 - 4 * v.exp;  // the units digit's nibble
    std::uint64_t whole = 0;
    for (int bit = 56; bit >= shift; bit -= 4) whole = whole * 10 + ((v.top >> bit) & 15);
    const bool fraction = (v.top & ((std::uint64_t{1} << shift) - 1)) != 0;
    const std::uint64_t limit = v.neg ? low : high;
    if (whole > limit || (whole == limit && fraction)) return kBcdErrDomain;
    *out = v.neg ? -static_cast<std::int64_t>(whole) : static_cast<std::int64_t>(whole);
    return 0;
}

}  // namespace bcd_quick

inline bool BcdFallbackQuickOrder(const BcdReal* a, const BcdReal* b, int* order) {
    return bcd_quick::Order(a, b, order);
}
inline int BcdFallbackQuickToShort(const BcdReal& x, std::int16_t* out) {
    std::int64_t n = 0;
    const int code = bcd_quick::ToInteger(x, 5, 32767, 32768, &n);
    if (code == 0) *out = static_cast<std::int16_t>(n);
    return code;
}
inline int BcdFallbackQuickToInt(const BcdReal& x, std::int32_t* out) {
    std::int64_t n = 0;
    const int code = bcd_quick::ToInteger(x, 10, 2147483647, 2147483648, &n);
    if (code == 0) *out = static_cast<std::int32_t>(n);
    return code;
}
[[gnu::always_inline]] inline bool BcdFallbackQuickAdd(BcdReal* a, const BcdReal* b) {
    return bcd_quick::Add(a, b, false);
}
[[gnu::always_inline]] inline bool BcdFallbackQuickSub(BcdReal* a, const BcdReal* b) {
    return bcd_quick::Add(a, b, true);
}
inline bool BcdFallbackQuickMul(BcdReal* a, const BcdReal* b) {
    return bcd_quick::Mul(a, b);
}
inline bool BcdFallbackQuickDiv(BcdReal* a, const BcdReal* b) {
    return bcd_quick::Div(a, b);
}

}  // namespace tl
