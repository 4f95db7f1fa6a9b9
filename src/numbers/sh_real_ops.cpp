#include "numbers/sh_real_ops.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "numbers/sh_arith.h"
#include "numbers/sh_convert.h"
#include "numbers/sh_held_vector.h"
#include "numbers/sh_query.h"
#include "numbers/sh_round.h"

namespace tl::sh_real {

namespace {

// The widened real taken apart, as ShLoad reads it after ShUnpack.
ShNum LoadReal(const BcdReal& x) {
    ShExpInfo e = ShDecodeExpWord(x.exp);
    if (e.zero) return {};
    return {static_cast<ShMant>(sh_detail::LoadBig64(x.b) & kDigitsMask) << 32, e.exp, e.neg};
}

// The four entries on work values.
void ThroughEntries(BcdReal* a, const BcdReal* b, void (*entry)(BcdWork*, const BcdWork*)) {
    BcdWork wa, wb;
    ShUnpack(a, &wa);
    ShUnpack(b, &wb);
    entry(&wa, &wb);
    ShFinish(&wa);
    ShPack(&wa, a);
}

constexpr std::uint64_t kE8 = 100000000;
constexpr std::uint64_t kE14 = 100000000000000ULL;
constexpr std::uint64_t kE15 = 1000000000000000ULL;
constexpr std::uint64_t kPow10[17] = {1,
                                      10,
                                      100,
                                      1000,
                                      10000,
                                      100000,
                                      1000000,
                                      10000000,
                                      100000000,
                                      1000000000,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL};

// x / 10^s for x below 2^50 and s up to 15, without a divide: with 10^s at
// most 2^L, m = ceil(2^(50+L) / 10^s) gives floor(x m / 2^(50+L)) = floor(x /
// 10^s), as x m / 2^(50+L) exceeds x / 10^s by less than 2^-L <= 10^-s.
struct Reciprocal {
    std::uint64_t m;
    int shift;
};
inline constexpr auto kReciprocals = [] {
    std::array<Reciprocal, 16> t{};
    for (std::size_t s = 0; s < t.size(); ++s) {
        int l = 0;
        while ((std::uint64_t{1} << l) < kPow10[s]) ++l;
        const U128 n = U128{1} << (50 + l);
        t[s] = {static_cast<std::uint64_t>((n + kPow10[s] - 1) / kPow10[s]), 50 + l};
    }
    return t;
}();
static_assert(kPow10[15] < (std::uint64_t{1} << 50));

[[gnu::always_inline]] inline std::uint64_t DivPow10(std::uint64_t x, int s) {
    const Reciprocal r = kReciprocals[static_cast<std::size_t>(s)];
    return static_cast<std::uint64_t>((static_cast<U128>(x) * r.m) >> r.shift);
}

// A value on the 23-digit frame of the entries, in binary: the integer of
// digits 1 to 15 (with the carry digit, while summing) in high, that of digits
// 16 to 23 in low. Zero is high = low = 0 with the exponent of zero, as the
// entries load it.
struct Frame {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    int exp = kShZeroExp;
    bool neg = false;
};

// A part of a complex operand that the quick forms take: a plain real (as the
// real operations read it) or a zero of either exponent word. lanes holds
// digits 1 to 7 and 8 to 15 in binary for the products.
struct Part {
    Frame value;
    std::uint64_t lanes = 0;
};

[[gnu::always_inline]] inline bool ReadPart(const BcdReal& x, Part* p) {
    if ((x.b[0] >> 4) != kBcdKindFinite) return false;
    if (x.exp == 0 || x.exp == 0x5000) {
        *p = Part{};
        return true;
    }
    Plain v = ReadPlain(x);
    std::uint64_t aboveNine = ((v.top + kSixes) ^ v.top) ^ kSixes;
    if ((aboveNine & kCarries) != 0 || (v.top >> 56) == 0 ||
        static_cast<unsigned>(v.exp - kShExpMin) > kShExpMax - kShExpMin)
        return false;
    const std::uint64_t lanes = ShBcd8x2ToBinary(v.top);
    *p = {{(lanes >> 32) * kE8 + (lanes & 0xFFFFFFFF), 0, v.exp, v.neg}, lanes};
    return true;
}

// The multiply entry on two parts, as the next entry loads its stored result:
// the 15-digit integers multiply to 29 or 30 digits, of which the 23 kept
// are digits 1 to 23 (after one shift right for a carry digit). False when
// the product overflows.
[[gnu::always_inline]] inline bool Product(const Part& a, const Part& b, Frame* out) {
    *out = Frame{};
    if (a.value.high == 0 || b.value.high == 0) return true;
    int exp = a.value.exp + b.value.exp;
    if (exp > kShExpMax) return false;
    if (exp < kShExpMin) return true;
    const std::uint64_t a1 = a.lanes >> 32, a0 = a.lanes & 0xFFFFFFFF;
    const std::uint64_t b1 = b.lanes >> 32, b0 = b.lanes & 0xFFFFFFFF;
    const std::uint64_t c2 = a1 * b1, c1 = a1 * b0 + a0 * b1, c0 = a0 * b0;
    // the product is t2 10^16 + d1 10^8 + d0
    const std::uint64_t d0 = c0 % kE8, t1 = c1 + c0 / kE8;
    const std::uint64_t d1 = t1 % kE8, t2 = c2 + t1 / kE8;
    // A carry digit (at random) keeps the product over 10^7, else over 10^6:
    // the divisor 10^k, its reciprocal and the scale are read at the carry's
    // index, without a branch. With m = ceil(2^54 / 10^k), floor(d m / 2^54)
    // is floor(d / 10^k) for d below 10^8 (d (m 10^k - 2^54) < 10^15 < 2^54),
    // and d m stays below 2^64.
    const std::size_t carry = t2 >= kE14 / 10;
    static constexpr std::uint64_t kDivisor[2] = {1000000, 10000000};
    static constexpr std::uint64_t kScale[2] = {100, 10};
    static constexpr std::uint64_t kInverse[2] = {((std::uint64_t{1} << 54) + 999999) / 1000000,
                                                  ((std::uint64_t{1} << 54) + 9999999) / 10000000};
    const std::uint64_t inverse = kInverse[carry], divisor = kDivisor[carry], scale = kScale[carry];
    const std::uint64_t q1 = (d1 * inverse) >> 54, q0 = (d0 * inverse) >> 54;
    exp += static_cast<int>(carry);
    if (exp > kShExpMax) return false;
    *out = {t2 * scale + q1, (d1 - q1 * divisor) * scale + q0, exp, a.value.neg != b.value.neg};
    return true;
}

// The add entries' sum before storing (ShSum): the operand of larger
// magnitude is the base, the other is shifted right into the frame with the
// digits past digit 23 lost, then added or taken away. Both operands have at
// most 15 digits in high.
[[gnu::always_inline]] inline Frame Sum(Frame a, Frame b) {
    // which is larger falls at random: selected without a branch
    const bool swap = b.exp > a.exp ||
                      (b.exp == a.exp && (b.high > a.high || (b.high == a.high && b.low > a.low)));
    const Frame big{swap ? b.high : a.high, swap ? b.low : a.low, swap ? b.exp : a.exp,
                    swap ? b.neg : a.neg};
    const Frame small{swap ? a.high : b.high, swap ? a.low : b.low, swap ? a.exp : b.exp,
                      swap ? a.neg : b.neg};
    a = big;
    b = small;
    const int shift = a.exp - b.exp;
    if (shift >= kShMantDigits - 1) return a;
    std::uint64_t high = b.high, low = b.low;
    if (shift > 8) {
        const std::uint64_t kept = DivPow10(b.high, shift - 8);
        high = kept / kE8;
        low = kept % kE8;
    } else if (shift > 0) {
        high = DivPow10(b.high, shift);
        low = (b.high - high * kPow10[shift]) * kPow10[8 - shift] + DivPow10(b.low, shift);
    }
    // Signs fall at random: adding or taking away without a branch (a is the
    // larger, so the difference is not negative).
    const bool sub = a.neg != b.neg;
    const auto lowSum = static_cast<std::int64_t>(a.low) +
                        (sub ? -static_cast<std::int64_t>(low) : static_cast<std::int64_t>(low));
    const std::int64_t adjust = (lowSum >= static_cast<std::int64_t>(kE8)) - (lowSum < 0);
    a.low = static_cast<std::uint64_t>(lowSum - adjust * static_cast<std::int64_t>(kE8));
    a.high = a.high + (sub ? -high : high) + static_cast<std::uint64_t>(adjust);
    return a;
}

// A finished value: digits 1 to 15 as an integer, or zero or an infinity.
struct Finished {
    enum Kind { kZero, kNumber, kInfinity } kind;
    std::uint64_t mant;
    int exp;
    bool neg;
};

// The digits of v, 1 <= v < 10^16: from its bit length b, t = floor(b log10
// 2) (as b 1233 / 2^12) is the count or one less.
int DecimalDigits(std::uint64_t v) {
    const int t = ((64 - std::countl_zero(v)) * 1233) >> 12;
    return t + (v >= kPow10[t]);
}

// StoreFinished of a sum: normalised (a carry digit shifts right, losing
// digit 23; leading zeros shift left), range rules, then digit 16 rounds
// half up; fifteen nines round to a new digit.
[[gnu::always_inline]] inline Finished Finish(Frame r) {
    std::uint64_t mant;
    bool up;
    if (r.high >= kE15) {
        mant = r.high / 10;
        up = r.high % 10 >= 5;
        ++r.exp;
    } else if (r.high >= kE14) [[likely]] {
        mant = r.high;
        up = r.low >= kE8 / 2;
    } else if (r.high == 0 && r.low == 0) {
        return {Finished::kZero, 0, 0, false};
    } else {
        // digits cancelled: shifted left until digit 1 is nonzero
        const int shift = r.high != 0 ? 15 - DecimalDigits(r.high) : 23 - DecimalDigits(r.low);
        if (shift <= 8) {
            const std::uint64_t moved = DivPow10(r.low, 8 - shift);
            mant = r.high * kPow10[shift] + moved;
            up = (r.low - moved * kPow10[8 - shift]) * kPow10[shift] >= kE8 / 2;
        } else {  // digits 16 to 23 all move into digits 1 to 15
            mant = (r.high != 0 ? r.high * kPow10[shift] : 0) + r.low * kPow10[shift - 8];
            up = false;
        }
        r.exp -= shift;
    }
    if (r.exp > kShExpMax) [[unlikely]]
        return {Finished::kInfinity, 0, 0, r.neg};
    if (r.exp < kShExpMin) [[unlikely]]
        return {Finished::kZero, 0, 0, false};
    mant += up;
    if (mant == kE15) [[unlikely]] {
        if (r.exp == kShExpMax) return {Finished::kInfinity, 0, 0, r.neg};
        mant = kE14;
        ++r.exp;
    }
    return {Finished::kNumber, mant, r.exp, r.neg};
}

[[gnu::always_inline]] inline void Write(const Finished& f, BcdReal* out) {
    switch (f.kind) {
        case Finished::kZero:
            return WriteZero(out);
        case Finished::kInfinity:
            return WriteInfinity(f.neg, out);
        case Finished::kNumber:
            break;
    }
    const auto hi = static_cast<std::uint32_t>(f.mant / kE8);
    const auto lo = static_cast<std::uint32_t>(f.mant - hi * kE8);
    WriteNumber((static_cast<std::uint64_t>(ShBinaryToBcd8(hi)) << 32) | ShBinaryToBcd8(lo), f.exp,
                f.neg, out);
}

// The complex product's parts ac - bd and bc + ad, finished; false when a
// product overflows (the infinities go the general way).
[[gnu::always_inline]] inline bool ComplexProduct(const Part& a, const Part& b, const Part& x,
                                                  const Part& y, Finished* re, Finished* im) {
    Frame ac, bd, bc, ad;
    if (!Product(a, x, &ac) || !Product(b, y, &bd) || !Product(b, x, &bc) || !Product(a, y, &ad))
        return false;
    // The subtract entry negates its operand's exponent word; a zero's stays 0.
    if (bd.high != 0) bd.neg = !bd.neg;
    *re = Finish(Sum(ac, bd));
    *im = Finish(Sum(bc, ad));
    return true;
}

// A finished number as the add entry loads it again.
[[gnu::always_inline]] inline bool Reload(const Finished& f, Frame* out) {
    if (f.kind == Finished::kInfinity) return false;
    *out = f.kind == Finished::kZero ? Frame{} : Frame{f.mant, 0, f.exp, f.neg};
    return true;
}

// The complex multiply, then the complex add of u + v i, each part as the
// entries form it; real: both imaginary parts are the zero that the multiply
// takes as reals (the product of the real parts, the imaginary part left a
// zero). False where the multiply would not take the quick forms or its
// result holds an infinity.
[[gnu::always_inline]] inline bool MulAdd(const Part& a, const Part& b, const Part& x,
                                          const Part& y, bool real, const Frame& u, const Frame& v,
                                          Finished* re, Finished* im) {
    Finished pr, pi;
    if (real) {
        // a zero factor gives a zero (the multiply entry's own rule)
        Frame ac;
        if (!Product(a, x, &ac)) return false;
        pr = Finish(ac);
        pi = {Finished::kZero, 0, 0, false};
        if (v.high == 0) [[likely]] {
            Frame sr;
            if (!Reload(pr, &sr)) return false;
            *re = Finish(Sum(sr, u));
            *im = pi;
            return true;
        }
    } else if (!ComplexProduct(a, b, x, y, &pr, &pi)) {
        return false;
    }
    Frame sr, si;
    if (!Reload(pr, &sr) || !Reload(pi, &si)) return false;
    *re = Finish(Sum(sr, u));
    if (v.high == 0) {
        *im = pi;
        return true;
    }
    *im = Finish(Sum(si, v));
    return true;
}

[[gnu::always_inline]] inline Part FromHeld(const ShHeldPart& p) {
    if (p.mant == 0) return Part{};
    const std::uint64_t hi = p.mant / kE8;
    return {{p.mant, 0, p.exp, p.neg}, (hi << 32) | (p.mant - hi * kE8)};
}

}  // namespace

void WriteZero(BcdReal* out) {
    std::memset(out, 0, sizeof *out);
}

void WriteInfinity(bool neg, BcdReal* out) {
    std::memset(out, 0, sizeof *out);
    out->b[0] = kBcdKindInfinity << 4;
    out->exp = neg ? kBcdExpNegInf : kBcdExpPosInf;
}

void StoreFinished(ShNum n, BcdReal* out) {
    switch (ShNormalise(&n)) {
        case ShRange::kOverflow:
            return WriteInfinity(n.neg, out);
        case ShRange::kUnderflow:
            return WriteZero(out);
        case ShRange::kInRange:
            break;
    }
    if (n.mant == 0) return WriteZero(out);
    WriteFinished(static_cast<std::uint64_t>(n.mant >> 32),
                  (static_cast<std::uint32_t>(n.mant) >> 28) >= 5, n.exp, n.neg, out);
}

void AddGeneral(BcdReal* a, const BcdReal& b, bool negate) {
    BcdReal operand = b;
    if (negate) ShNegateWord(&operand.exp);
    StoreFinished(ShSum(LoadReal(*a), LoadReal(operand), false), a);
}

void MulGeneral(BcdReal* a, const BcdReal* b) {
    ThroughEntries(a, b, ShMul);
}

void DivGeneral(BcdReal* a, const BcdReal* b) {
    ThroughEntries(a, b, ShDiv);
}

}  // namespace tl::sh_real

namespace tl {

bool ShComplexMul(BcdReal* re, BcdReal* im, const BcdReal* c, const BcdReal* d) {
    using namespace sh_real;
    Part a, b, x, y;
    if (!ReadPart(*re, &a) || !ReadPart(*im, &b) || !ReadPart(*c, &x) || !ReadPart(*d, &y))
        return false;
    if (ShZeroTest2(im) == 1 && ShZeroTest2(d) == 1) return false;
    Finished r, i;
    if (!ComplexProduct(a, b, x, y, &r, &i)) return false;
    Write(r, re);
    Write(i, im);
    return true;
}

bool ShComplexMulAdd(BcdReal* re, BcdReal* im, const BcdReal* c, const BcdReal* d,
                     const BcdReal* addRe, const BcdReal* addIm) {
    using namespace sh_real;
    Part a, b, x, y, u, v;
    if (!ReadPart(*re, &a) || !ReadPart(*im, &b) || !ReadPart(*c, &x) || !ReadPart(*d, &y) ||
        !ReadPart(*addRe, &u) || !ReadPart(*addIm, &v))
        return false;
    const bool real = ShZeroTest2(im) == 1 && ShZeroTest2(d) == 1;
    Finished r, i;
    if (!MulAdd(a, b, x, y, real, u.value, v.value, &r, &i)) return false;
    Write(r, re);
    Write(i, im);
    return true;
}

bool ShHold(const BcdReal& re, const BcdReal& im, ShHeldComplex* out) {
    using namespace sh_real;
    ShHeldComplex z;
    for (auto [x, part] : {std::pair{&re, &z.re}, std::pair{&im, &z.im}}) {
        static constexpr BcdReal kZeroBytes{};
        if (std::memcmp(x, &kZeroBytes, sizeof *x) == 0) continue;
        Part p;
        if (!ReadPart(*x, &p) || p.value.high == 0) return false;
        *part = {p.value.high, p.value.exp, p.value.neg};
    }
    *out = z;
    return true;
}

void ShRelease(const ShHeldComplex& z, BcdReal* re, BcdReal* im) {
    using namespace sh_real;
    for (auto [part, x] : {std::pair{&z.re, re}, std::pair{&z.im, im}})
        Write({part->mant == 0 ? Finished::kZero : Finished::kNumber, part->mant, part->exp,
               part->neg},
              x);
}

namespace {

// The larger exponent of a held value's nonzero parts; false when a nonzero
// part lies beyond the limit.
[[gnu::always_inline]] inline bool HeldMagnitude(const ShHeldComplex& z, int limit, bool* zero,
                                                 int* e) {
    const bool reZero = z.re.mant == 0, imZero = z.im.mant == 0;
    if ((!reZero && (z.re.exp < -limit || z.re.exp > limit)) ||
        (!imZero && (z.im.exp < -limit || z.im.exp > limit)))
        return false;
    *zero = reZero && imZero;
    *e = reZero ? z.im.exp : imZero ? z.re.exp : std::max(z.re.exp, z.im.exp);
    return true;
}

// a := a z + c and the rule's flush, z taken apart once for the pass.
[[gnu::always_inline]] inline bool HornerStep(ShHeldComplex* a, const sh_real::Part& x,
                                              const sh_real::Part& y, bool zReal,
                                              const ShHeldComplex& c, const ShHeldFlushRule& rule) {
    using namespace sh_real;
    auto term = [](const ShHeldPart& p) {
        return p.mant == 0 ? Frame{} : Frame{p.mant, 0, p.exp, p.neg};
    };
    Finished r, i;
    if (!MulAdd(FromHeld(a->re), FromHeld(a->im), x, y, zReal && a->im.mant == 0, term(c.re),
                term(c.im), &r, &i) ||
        r.kind == Finished::kInfinity || i.kind == Finished::kInfinity)
        return false;
    ShHeldComplex t;
    t.re = {r.mant, r.exp, r.neg};
    t.im = {i.mant, i.exp, i.neg};
    bool zeroT = false, zeroC = false;
    int et = 0, ec = 0;
    if (HeldMagnitude(t, rule.exponentLimit, &zeroT, &et) &&
        HeldMagnitude(c, rule.exponentLimit, &zeroC, &ec)) {
        if (zeroT || zeroC || et >= ec - rule.keepWithin) {
            *a = t;
            return true;
        }
        if (et <= ec - rule.zeroBeyond) {
            *a = ShHeldComplex{};
            return true;
        }
    }
    // The rare undecided case works on a copy: t itself, never addressed,
    // stays in registers, and *a is stored a field at a time (a whole copy
    // read back at once from fields just stored would stall).
    ShHeldComplex decided = t;
    if (!rule.undecided(&decided, c)) return false;
    *a = decided;
    return true;
}

}  // namespace

bool ShHeldHornerPassScalar(const ShHeldComplex* c, int length, int step, const ShHeldComplex& z,
                            int count, ShHeldComplex* sums, const ShHeldFlushRule& rule) {
    using namespace sh_real;
    const Part x = FromHeld(z.re), y = FromHeld(z.im);
    const bool zReal = z.im.mant == 0;
    for (int j = 0; j < length; ++j, c += step) {
        for (int k = 0; k + 1 < count; ++k)
            if (!HornerStep(&sums[k], x, y, zReal, sums[k + 1], rule)) return false;
        if (!HornerStep(&sums[count - 1], x, y, zReal, *c, rule)) return false;
    }
    return true;
}

bool ShHeldHornerPass(const ShHeldComplex* c, int length, int step, const ShHeldComplex& z,
                      int count, ShHeldComplex* sums, const ShHeldFlushRule& rule) {
    // Three sums at a complex point: the chains' steps run side by side in
    // vector registers where the processor has them.
    if (count == 3 && z.im.mant != 0 && ShHeldVectorSupported())
        return ShHeldHornerPassVector(c, length, step, z, count, sums, rule);
    return ShHeldHornerPassScalar(c, length, step, z, count, sums, rule);
}

bool ShHeldDeflate(ShHeldComplex* poly, int m, const ShHeldComplex& z,
                   const ShHeldFlushRule& rule) {
    using namespace sh_real;
    const Part x = FromHeld(z.re), y = FromHeld(z.im);
    const bool zReal = z.im.mant == 0;
    ShHeldComplex t = poly[m];
    for (int k = m - 1; k >= 0; --k) {
        const ShHeldComplex c = poly[k];
        poly[k] = t;
        if (!HornerStep(&t, x, y, zReal, c, rule)) return false;
    }
    return true;
}

}  // namespace tl
