// Back-end 1's whole step for two finite reals, as the core runs it on this
// back-end: both widened (slot 0), the entry, finishing (slot 27) and narrowing
// (slot 1) into a, without the work values in between. The bytes written are
// those of the four entries in turn, for any finite operands. Inline: the core
// calls these on every add, subtract, multiply and divide of back-end 1.
#pragma once

#include <algorithm>
#include <cstdint>

#include "numbers/bcd_types.h"
#include "numbers/sh_work.h"

namespace tl {

inline void ShRealAdd(BcdReal* a, const BcdReal* b);
inline void ShRealSub(BcdReal* a, const BcdReal* b);
inline void ShRealMul(BcdReal* a, const BcdReal* b);
inline void ShRealDiv(BcdReal* a, const BcdReal* b);

// (re + im i) x (c + d i) as the complex multiply forms it on this back-end:
// the four products truncated to 23 digits, ac - bd and bc + ad, each part
// finished and narrowed; the same bytes, without the work values in between.
// Returns false and writes nothing when a part is neither a plain real nor a
// zero, a product overflows (the infinities go the general way), or both
// imaginary parts are the zero the caller multiplies as reals.
bool ShComplexMul(BcdReal* re, BcdReal* im, const BcdReal* c, const BcdReal* d);
// (re + im i) x (c + d i) + (addRe + addIm i): the complex multiply followed
// by the complex add, with the bytes that the two write in turn. False, with
// nothing written, wherever the multiply or the add would not take the quick
// forms (then the two run as they are).
bool ShComplexMulAdd(BcdReal* re, BcdReal* im, const BcdReal* c, const BcdReal* d,
                     const BcdReal* addRe, const BcdReal* addIm);

// A complex value held in binary between the multiply-adds of one evaluation
// on this back-end: each part 0 (the zero of twelve zero bytes) or its 15
// digits as an integer (10^14 <= mant < 10^15), the exponent of digit 1 and
// the sign.
struct ShHeldPart {
    std::uint64_t mant = 0;
    int exp = 0;
    bool neg = false;
};
struct ShHeldComplex {
    ShHeldPart re, im;
};
// False unless each part is a plain real or twelve zero bytes.
bool ShHold(const BcdReal& re, const BcdReal& im, ShHeldComplex* out);
// The bytes of a held value.
void ShRelease(const ShHeldComplex& z, BcdReal* re, BcdReal* im);

// The cancellation rule of a Horner pass, applied to every sum a z + c against
// its term c. With E the larger exponent of a value's nonzero parts: a zero
// sum or term, or E(sum) >= E(term) - keepWithin, keeps the sum; E(sum) <=
// E(term) - zeroBeyond makes it 0; in between, or with a nonzero part's
// exponent beyond +-exponentLimit, undecided(sum, term) decides: it returns
// false to stop the pass, else leaves the sum to keep in *sum.
struct ShHeldFlushRule {
    int keepWithin;
    int zeroBeyond;
    int exponentLimit;
    bool (*undecided)(ShHeldComplex* sum, const ShHeldComplex& term);
};
// A Horner pass of count (1 to 3) sums at z over the terms c[0], c[step],
// ..., c[(length - 1) step]: for each term, sums[k] := sums[k] z + sums[k + 1]
// for k = 0 to count - 2 (each with the old sums[k + 1]), then sums[count - 1]
// := sums[count - 1] z + term, each as ShComplexMulAdd forms it on the
// values' bytes and flushed by the rule. False, with sums half done, where a
// step would not take the quick forms, its result holds an infinity, or the
// rule fails.
bool ShHeldHornerPass(const ShHeldComplex* c, int length, int step, const ShHeldComplex& z,
                      int count, ShHeldComplex* sums, const ShHeldFlushRule& rule);
// The same pass one step at a time in scalar registers, on any processor.
bool ShHeldHornerPassScalar(const ShHeldComplex* c, int length, int step, const ShHeldComplex& z,
                            int count, ShHeldComplex* sums, const ShHeldFlushRule& rule);
// Division of poly (coefficients ascending, entries 0 to m) by v - z: t :=
// poly[m], then for k = m - 1 down to 0 poly[k] := t and t := t z + (the old
// poly[k]), each step as in ShHeldHornerPass; the remainder t is dropped.
// False where a step fails, with poly then partly changed.
bool ShHeldDeflate(ShHeldComplex* poly, int m, const ShHeldComplex& z,
                   const ShHeldFlushRule& rule);

// ---------------------------------------------------------------------------

namespace sh_real {

using U128 = unsigned __int128;

// A real's top word: the kind nibble, then digits 1 to 15.
inline constexpr std::uint64_t kDigitsMask = 0x0FFFFFFFFFFFFFFFULL;
inline constexpr std::uint64_t kSixes = 0x0666666666666666ULL;  // one 6 per digit
inline constexpr std::uint64_t kNines = 0x0999999999999999ULL;
// Where carries into digits 14 to 1 and into the kind nibble show.
inline constexpr std::uint64_t kCarries = 0x1111111111111110ULL;

// Exponent words read a byte at a time: the high byte gives the thousands and
// hundreds less the bias, the low byte the tens and units. A byte that is not
// two decimal digits, and the words of zero, land outside the range.
struct ExpBytes {
    std::int16_t high[256];
    std::int16_t low[256];
};
inline constexpr ExpBytes kExpBytes = [] {
    ExpBytes t{};
    for (int byte = 0; byte < 256; ++byte) {
        int tens = byte >> 4, units = byte & 15;
        bool decimal = tens <= 9 && units <= 9;
        int v = tens * 10 + units;
        t.high[byte] =
            static_cast<std::int16_t>(!decimal ? 20000 : v * 100 - (v >= 50 ? 6000 : 1000));
        t.low[byte] = static_cast<std::int16_t>(!decimal ? 20000 : v);
    }
    return t;
}();

// A real the quick forms below take: digits 0 to 9 with digit 1 nonzero and a
// canonical exponent word within the range. Anything else (zero, digits above
// 9, an unnormalised value) goes the general way, which gives the same bytes.
struct Plain {
    std::uint64_t top;  // digits 1 to 15 below a zero kind nibble
    int exp;
    bool neg;
};

inline Plain ReadPlain(const BcdReal& x) {
    return {sh_detail::LoadBig64(x.b) & kDigitsMask,
            kExpBytes.high[x.exp >> 8] + kExpBytes.low[x.exp & 0xFF], x.exp > kBcdExpNegative};
}

// Both operands plain, read and tested at once.
inline bool ReadPlains(const BcdReal& a, const BcdReal& b, Plain* x, Plain* y) {
    *x = ReadPlain(a);
    *y = ReadPlain(b);
    std::uint64_t aboveNine =
        (((x->top + kSixes) ^ x->top) | ((y->top + kSixes) ^ y->top)) ^ kSixes;
    auto offset = [](int e) { return static_cast<unsigned>(e - kShExpMin); };
    // one test for the three, without a branch each
    const unsigned bad =
        static_cast<unsigned>((aboveNine & kCarries) != 0) |
        static_cast<unsigned>((std::min(x->top, y->top) >> 56) == 0) |
        static_cast<unsigned>(std::max(offset(x->exp), offset(y->exp)) > kShExpMax - kShExpMin);
    return bad == 0;
}

// Out of line: results beyond the range, and operands that are not plain.
void WriteZero(BcdReal* out);
void WriteInfinity(bool neg, BcdReal* out);
// ShStore, ShFinish and ShPack of any computed value.
void StoreFinished(ShNum n, BcdReal* out);
void AddGeneral(BcdReal* a, const BcdReal& b, bool negate);
void MulGeneral(BcdReal* a, const BcdReal* b);
void DivGeneral(BcdReal* a, const BcdReal* b);

inline void WriteNumber(std::uint64_t top, int exp, bool neg, BcdReal* out) {
    sh_detail::StoreBig64(out->b, top);
    out->b[8] = out->b[9] = 0;
    out->exp = ShEncodeExpWord(exp, neg);
}

// Finishing of a normalised value: digits 1 to 15 in top, rounded up when
// digit 16 is 5 or more; fifteen nines round to a new digit. Then narrowing.
// The rounding is chosen without a branch: it goes either way at random.
inline void WriteFinished(std::uint64_t top, bool up, int exp, bool neg, BcdReal* out) {
    if (exp > kShExpMax || exp < kShExpMin) [[unlikely]]
        return exp > kShExpMax ? WriteInfinity(neg, out) : WriteZero(out);
    if (up && top == kNines) [[unlikely]] {
        if (exp == kShExpMax) return WriteInfinity(neg, out);
        return WriteNumber(0x0100000000000000ULL, exp + 1, neg, out);
    }
    std::uint64_t t1 = top + kSixes;
    std::uint64_t t2 = t1 + up;
    std::uint64_t noCarry = ~(t1 ^ t2) & kCarries;
    WriteNumber(t2 - ((noCarry >> 2) | (noCarry >> 3)), exp, neg, out);
}

// Adding on the 24-digit frame of the add entry: y is shifted right into it
// (digits past digit 23 lost) and added to or taken from x, the larger.
// Taking away is adding the nines' complement of y's 23 digits and 1, and
// dropping the carry out of digit 1 that this always makes. Without a borrow
// out of digit 1 the result needs at most one shift right and only digits 1
// to 16. Signs fall at random, so neither choice is a branch.
inline void AddPlain(const Plain& x, const Plain& y, BcdReal* out) {
    int shift = x.exp - y.exp;
    if (shift >= kShMantDigits - 1) return WriteFinished(x.top, false, x.exp, x.neg, out);
    U128 shifted = (static_cast<U128>(y.top) << 32) >> (4 * shift);
    auto high = static_cast<std::uint64_t>(shifted >> 32);
    auto low = static_cast<std::uint32_t>(shifted);  // digits 16 to 23
    const bool sub = x.neg != y.neg;
    // digits 16 to 23 plus the 1, then digits 1 to 15 with their carry
    std::uint64_t l1 = (sub ? 0x99999999u - low : low) + 0x66666666ULL;
    std::uint64_t l2 = l1 + sub;
    std::uint64_t lowNoCarry = ~(l1 ^ l2) & 0x111111110ULL;
    auto rest = static_cast<std::uint32_t>(l2 - (lowNoCarry >> 3) * 3);
    std::uint64_t h1 = x.top + kSixes;
    std::uint64_t h = sub ? kNines - high : high;
    std::uint64_t h2 = h1 + h + (l2 >> 32);
    std::uint64_t highNoCarry = ~(h1 ^ h ^ h2) & kCarries;
    std::uint64_t sum = h2 - (highNoCarry >> 3) * 3;
    if (sub) {
        sum -= std::uint64_t{1} << 60;
        if ((sum >> 56) == 0) [[unlikely]]  // digits cancelled: shifts left
            return StoreFinished(ShNum{(static_cast<ShMant>(sum) << 32) | rest, x.exp, x.neg}, out);
        return WriteFinished(sum, rest >= 0x50000000, x.exp, x.neg, out);
    }
    bool carry = (sum >> 60) != 0;  // a carry digit: one digit right
    std::uint64_t top = carry ? sum >> 4 : sum;
    bool up = (carry ? static_cast<std::uint32_t>(sum & 0xF) << 28 : rest) >= 0x50000000;
    WriteFinished(top, up, x.exp + carry, x.neg, out);
}

// a + b, or a - b when negate: the subtract entry negates its operand's word
// before reading it, which for a plain value flips its sign.
[[gnu::always_inline]] inline void Add(BcdReal* a, const BcdReal& b, bool negate) {
    Plain x, y;
    if (!ReadPlains(*a, b, &x, &y)) [[unlikely]]
        return AddGeneral(a, b, negate);
    y.neg ^= negate;
    bool swap = y.exp > x.exp || (y.exp == x.exp && y.top > x.top);
    Plain big = swap ? y : x, small = swap ? x : y;
    AddPlain(big, small, a);
}

// The quotient of n by d, which must be below 2^64.
inline std::uint64_t DivideWide(U128 n, std::uint64_t d) {
#if defined(__x86_64__)
    std::uint64_t q, r;
    __asm__("divq %4"
            : "=a"(q), "=d"(r)
            : "a"(static_cast<std::uint64_t>(n)), "d"(static_cast<std::uint64_t>(n >> 64)), "rm"(d)
            : "cc");
    return q;
#else
    return static_cast<std::uint64_t>(n / d);
#endif
}

// q holds the first 17 digits of a value whose carry digit may be zero
// (10^15 <= q < 10^17): normalised, finished to 15 digits (half up) and
// narrowed, as StoreFinished does it. Rounding the tens digit of the 17 is
// rounding digit 16 after the shift: the digit dropped by the shift cannot
// change it.
[[gnu::always_inline]] inline void WriteRounded(std::uint64_t q, int exp, bool neg, BcdReal* out) {
    bool carry = q >= 10000000000000000ULL;  // at random: no branch
    // digits 1 to 15 rounded, and digits 1 to 7 of them straight from q
    std::uint64_t m15 = carry ? (q + 50) / 100 : (q + 5) / 10;
    std::uint64_t hi = carry ? (q + 50) / 10000000000ULL : (q + 5) / 1000000000ULL;
    exp += carry;
    if (exp < kShExpMin) [[unlikely]]
        return WriteZero(out);
    if (m15 == 1000000000000000ULL) [[unlikely]] {  // fifteen nines round to a new digit
        m15 /= 10;
        hi /= 10;
        ++exp;
    }
    if (exp > kShExpMax) [[unlikely]]
        return WriteInfinity(neg, out);
    auto lo = static_cast<std::uint32_t>(m15 - hi * 100000000);
    WriteNumber((static_cast<std::uint64_t>(ShBinaryToBcd8(static_cast<std::uint32_t>(hi))) << 32) |
                    ShBinaryToBcd8(lo),
                exp, neg, out);
}

}  // namespace sh_real

inline void ShRealAdd(BcdReal* a, const BcdReal* b) {
    sh_real::Add(a, *b, false);
}

inline void ShRealSub(BcdReal* a, const BcdReal* b) {
    sh_real::Add(a, *b, true);
}

// The product of two 15-digit mantissas has 29 or 30 digits; digits 1 to 23
// truncated, normalised and finished depend only on its first 17 (a carry
// digit and digits 1 to 16).
inline void ShRealMul(BcdReal* a, const BcdReal* b) {
    using namespace sh_real;
    Plain x, y;
    if (!ReadPlains(*a, *b, &x, &y)) [[unlikely]]
        return MulGeneral(a, b);
    bool neg = x.neg != y.neg;
    int exp = x.exp + y.exp;  // checked before the digits, as the entry does
    if (exp > kShExpMax) [[unlikely]]
        return WriteInfinity(neg, a);
    if (exp < kShExpMin) [[unlikely]]
        return WriteZero(a);
    // the product in base 10^8 from the digits a1 a0 and b1 b0 of each
    std::uint64_t lanesA = ShBcd8x2ToBinary(x.top), lanesB = ShBcd8x2ToBinary(y.top);
    std::uint64_t a1 = lanesA >> 32, a0 = lanesA & 0xFFFFFFFF;
    std::uint64_t b1 = lanesB >> 32, b0 = lanesB & 0xFFFFFFFF;
    std::uint64_t c2 = a1 * b1, c1 = a1 * b0 + a0 * b1, c0 = a0 * b0;
    WriteRounded(c2 * 1000 + (c1 + c0 / 100000000) / 100000, exp, neg, a);
}

// The first 17 digits of the truncated quotient of two 15-digit mantissas
// A / B, units digit first, are those of A 10^16 / B.
inline void ShRealDiv(BcdReal* a, const BcdReal* b) {
    using namespace sh_real;
    Plain x, y;
    if (!ReadPlains(*a, *b, &x, &y)) [[unlikely]]
        return DivGeneral(a, b);
    std::uint64_t q = DivideWide(static_cast<U128>(ShBcd16ToBinary(x.top)) * 10000000000000000ULL,
                                 ShBcd16ToBinary(y.top));
    WriteRounded(q, x.exp - y.exp - 1, x.neg != y.neg, a);
}

}  // namespace tl
