#include "numbers/sh_held_vector.h"

#include <cstddef>
#include <cstdint>

#include "numbers/bcd_fallback_real.h"

#if defined(__x86_64__)
// GCC's vector headers start some results from a self-initialised
// placeholder, which its maybe-uninitialized check reports wherever they are
// inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#endif

namespace tl {

#if defined(__x86_64__)

namespace sh_vector {
namespace {

#define TL_VECTOR_TARGET __attribute__((target("avx512f,avx512dq,avx512vl,avx512bw,avx512ifma")))
#define TL_VECTOR_INLINE [[gnu::always_inline]] inline TL_VECTOR_TARGET

using U64 = std::uint64_t;
using U128 = unsigned __int128;
using V = __m512i;
using Mask = __mmask8;

// Lanes 2k and 2k + 1 hold the real and imaginary parts of sums[k]; a sign
// is a lane of all ones (negative) or zeros.

using bcd_quick::kPow10;
constexpr U64 kE14 = kPow10[14];
constexpr U64 kE15 = kPow10[15];
constexpr long long kZeroExp = -1000;  // the exponent of a zero on the frame
// Exponents of nonzero parts that the vector step takes: no product, sum or
// rounding of such values comes near the range's ends.
constexpr long long kBand = 450;

// x / 10^s for x below 2^51, from the high half of a 52-bit product: with
// 2^(L-1) < 10^s <= 2^L and m = ceil(2^(51+L) / 10^s) (below 2^52), x m /
// 2^(51+L) exceeds x / 10^s by less than x / 2^(51+L) < 2^-L <= 10^-s, so its
// floor is floor(x / 10^s). The high half is x m / 2^52; L - 1 more bits go.
struct Divisor {
    U64 m;
    U64 shift;
};
constexpr Divisor DivisorOf(U64 q) {
    int l = 0;
    while ((U64{1} << l) < q) ++l;
    const U128 n = U128{1} << (51 + l);
    return {static_cast<U64>((n + q - 1) / q), static_cast<U64>(l - 1)};
}
constexpr Divisor DivisorFor(int s) {
    if (s == 0) return {0, 0};
    return DivisorOf(kPow10[s]);
}
constexpr bool DivisorsFit() {
    for (int s = 1; s < 16; ++s)
        if (DivisorFor(s).m >= (U64{1} << 52)) return false;
    return true;
}
static_assert(DivisorsFit());

struct Tables {
    U64 divM[16], divShift[16];
};
constexpr Tables kTables = [] {
    Tables t{};
    for (int s = 0; s < 16; ++s) {
        t.divM[s] = DivisorFor(s).m;
        t.divShift[s] = DivisorFor(s).shift;
    }
    return t;
}();

// The tables in registers for a pass: each as two halves of eight lanes.
struct Regs {
    V divM0, divM1, divS0, divS1, p0, p1;
};

TL_VECTOR_INLINE V Set(U64 v) {
    return _mm512_set1_epi64(static_cast<long long>(v));
}
TL_VECTOR_INLINE V SetS(long long v) {
    return _mm512_set1_epi64(v);
}
TL_VECTOR_INLINE V Zero() {
    return _mm512_setzero_si512();
}
TL_VECTOR_INLINE V Add(V a, V b) {
    return _mm512_add_epi64(a, b);
}
TL_VECTOR_INLINE V Sub(V a, V b) {
    return _mm512_sub_epi64(a, b);
}
// a b for a and b below 2^32
TL_VECTOR_INLINE V Mul32(V a, V b) {
    return _mm512_mul_epu32(a, b);
}
// a b mod 2^52 for a and b below 2^52
TL_VECTOR_INLINE V MulLo(V a, V b) {
    return _mm512_madd52lo_epu64(Zero(), a, b);
}
TL_VECTOR_INLINE V Lookup(V lo, V hi, V index) {
    return _mm512_permutex2var_epi64(lo, index, hi);
}
// floor(x / 10^s), s from 0 to 15 in each lane
TL_VECTOR_INLINE V DivPow10(V x, V s, const Regs& r) {
    const V q = _mm512_srlv_epi64(_mm512_madd52hi_epu64(Zero(), x, Lookup(r.divM0, r.divM1, s)),
                                  Lookup(r.divS0, r.divS1, s));
    return _mm512_mask_mov_epi64(q, _mm512_cmpeq_epi64_mask(s, Zero()), x);
}
// floor(x / 10^8) for x below 2^59: 10^8 = 2^8 5^8, the power of two
// shifted out first.
constexpr Divisor kFive8 = DivisorOf(390625);
static_assert(kFive8.m < (U64{1} << 52));
TL_VECTOR_INLINE V DivE8Wide(V x) {
    return _mm512_srli_epi64(_mm512_madd52hi_epu64(Zero(), _mm512_srli_epi64(x, 8), Set(kFive8.m)),
                             static_cast<unsigned>(kFive8.shift));
}
template <int S>
TL_VECTOR_INLINE V DivPow10(V x) {
    constexpr Divisor d = DivisorFor(S);
    return _mm512_srli_epi64(_mm512_madd52hi_epu64(Zero(), x, Set(d.m)),
                             static_cast<unsigned>(d.shift));
}
TL_VECTOR_INLINE V Pow10(V s, const Regs& r) {
    return Lookup(r.p0, r.p1, s);
}
TL_VECTOR_INLINE V SwapPairs(V v) {
    return _mm512_shuffle_epi32(v, _MM_PERM_BADC);
}

// A value on the 23-digit frame: digits 1 to 15 (and a carry digit) in h,
// digits 16 to 23 in l; a zero has h = l = 0 and the zero's exponent.
struct Frame {
    V h, l, e, n;
};

// A finished value: 15 digits in m (0 for a zero) and the exponent.
struct Finished {
    V m, e, n;
    Mask zero;
};

// A factor of the products, split into digits 1 to 8 (x21), or digit 1
// (x2), digits 2 to 8 (x1) and 9 to 15 (x0).
struct Factor {
    V x0, x1, x2, x21, e, n;
    Mask zero;
};

// The multiplicands split the same way.
struct Limbs {
    V a0, a1, a2;
};

TL_VECTOR_INLINE Limbs Split(V a) {
    const V e7 = Set(kPow10[7]);
    const V a21 = DivPow10<7>(a), a2 = DivPow10<14>(a);
    return {Sub(a, Mul32(a21, e7)), Sub(a21, Mul32(a2, e7)), a2};
}

TL_VECTOR_TARGET Factor MakeFactor(const ShHeldPart& p) {
    const U64 m = p.mant;
    const U64 x21 = m / kPow10[7];
    return {Set(m % kPow10[7]),
            Set(x21 % kPow10[7]),
            Set(m / kE14),
            Set(x21),
            SetS(p.exp),
            SetS(p.neg ? -1 : 0),
            static_cast<Mask>(m == 0 ? 0xFF : 0)};
}

// The product of 15-digit integers a and x, P < 10^30, as the multiply entry
// keeps it: its 23 leading digits (P / 10^6, or P / 10^7 with one more
// exponent when P has 30 digits), cut at digit 15. With a and x split into
// digits at 10^7 and 10^14, P = c43 10^21 + c2 10^14 + c1 10^7 + c0.
TL_VECTOR_INLINE Frame Product(const Limbs& a, V am, V ae, V an, const Factor& x) {
    const V e6 = Set(kPow10[6]), e7 = Set(kPow10[7]), ten = Set(10);
    const V c0 = Mul32(a.a0, x.x0);
    const V c1 = Add(Mul32(a.a1, x.x0), Mul32(a.a0, x.x1));
    const V c2 = Add(Add(Mul32(a.a2, x.x0), Mul32(a.a1, x.x1)), Mul32(a.a0, x.x2));
    const V c43 = Add(Mul32(a.a2, x.x21), Mul32(a.a1, x.x2));
    const V k0 = DivPow10<7>(c0);
    const V c0r = Sub(c0, Mul32(k0, e7));
    const V u = Add(c1, k0);
    const V w = DivPow10<7>(u);
    const V ur = Sub(u, Mul32(w, e7));
    const V v = Add(c2, w);  // floor(P / 10^14) = c43 10^7 + v
    const V vq = DivPow10<1>(v);
    const V vr = Sub(v, MulLo(vq, ten));
    const V h0 = Add(Mul32(c43, e7), v);
    const V hc = Add(Mul32(c43, e6), vq);
    const Mask carry = _mm512_cmpge_epu64_mask(h0, Set(kE15));
    const V lPlain = Add(Mul32(ur, ten), DivPow10<6>(c0r));
    const V lCarry = Add(Mul32(vr, e7), ur);
    const Mask zero = static_cast<Mask>(_mm512_testn_epi64_mask(am, am) | x.zero);
    const Mask keep = static_cast<Mask>(~zero);
    Frame f;
    f.h = _mm512_maskz_mov_epi64(keep, _mm512_mask_blend_epi64(carry, h0, hc));
    f.l = _mm512_maskz_mov_epi64(keep, _mm512_mask_blend_epi64(carry, lPlain, lCarry));
    const V e = _mm512_mask_add_epi64(Add(ae, x.e), carry, Add(ae, x.e), Set(1));
    f.e = _mm512_mask_mov_epi64(e, zero, SetS(kZeroExp));
    f.n = _mm512_maskz_mov_epi64(keep, _mm512_xor_si512(an, x.n));
    return f;
}

// A factor times 10 (t) and times 100 (u), each split into digits at 10^8
// and 10^16, and the factor as a double.
struct WideFactor {
    V t0, t1, t2, u0, u1, u2;
    __m512d d;
};

TL_VECTOR_TARGET WideFactor MakeWideFactor(const ShHeldPart& p) {
    const U64 t = p.mant * 10, u = p.mant * 100, e8 = kPow10[8], e16 = kPow10[16];
    return {Set(t % e8),
            Set(t / e8 % e8),
            Set(t / e16),
            Set(u % e8),
            Set(u / e8 % e8),
            Set(u / e16),
            _mm512_set1_pd(static_cast<double>(p.mant))};
}

// The product of Product, its carry digit guessed first from a double
// product: P' = 10 P where P has 30 digits, else 100 P, so that P' always
// has 31 and the frame's digits are cut at 10^8 and 10^16 of P' (the
// multiplicand split at 10^8 alone). A wrong guess leaves h with 14 or 16
// digits; such lanes are marked in wrong (only near P = 10^29).
TL_VECTOR_INLINE Frame ProductWide(V a, __m512d ad, V ae, V an, const Factor& x,
                                   const WideFactor& w, Mask* wrong) {
    const V e8 = Set(kPow10[8]);
    const Mask carry = _mm512_cmp_pd_mask(_mm512_mul_pd(ad, w.d), _mm512_set1_pd(1e29), _CMP_GE_OQ);
    const V x0 = _mm512_mask_blend_epi64(carry, w.u0, w.t0);
    const V x1 = _mm512_mask_blend_epi64(carry, w.u1, w.t1);
    const V x2 = _mm512_mask_blend_epi64(carry, w.u2, w.t2);
    const V a1 = DivPow10<8>(a);
    const V a0 = Sub(a, Mul32(a1, e8));
    // P' = d3 10^24 + d2 10^16 + d1 10^8 + d0
    const V d0 = Mul32(a0, x0);
    const V d1 = Add(Mul32(a1, x0), Mul32(a0, x1));
    const V d2 = Add(Mul32(a1, x1), Mul32(a0, x2));
    const V d3 = Mul32(a1, x2);
    const V q0 = DivE8Wide(d0);
    const V q1 = DivE8Wide(d1);
    const V low = Add(Sub(d1, Mul32(q1, e8)), q0);
    const Mask over = _mm512_cmpge_epu64_mask(low, e8);
    const Mask zero = static_cast<Mask>(_mm512_testn_epi64_mask(a, a) | x.zero);
    const Mask keep = static_cast<Mask>(~zero);
    const V h = Add(Add(Mul32(d3, e8), d2), _mm512_mask_add_epi64(q1, over, q1, Set(1)));
    Frame f;
    f.h = _mm512_maskz_mov_epi64(keep, h);
    f.l = _mm512_maskz_mov_epi64(keep, _mm512_mask_sub_epi64(low, over, low, e8));
    const V e = _mm512_mask_add_epi64(Add(ae, x.e), carry, Add(ae, x.e), Set(1));
    f.e = _mm512_mask_mov_epi64(e, zero, SetS(kZeroExp));
    f.n = _mm512_maskz_mov_epi64(keep, _mm512_xor_si512(an, x.n));
    *wrong = static_cast<Mask>(
        keep & (_mm512_cmplt_epu64_mask(h, Set(kE14)) | _mm512_cmpge_epu64_mask(h, Set(kE15))));
    return f;
}

// The add entries' sum: the operand of larger magnitude is the base, the
// other is shifted right into the frame (digits past digit 23 lost) and added
// or taken away. The shifted operand is the one of smaller exponent, known
// before the digits; of equal exponents nothing shifts, and where b is the
// larger the difference a - b is formed and turned round at the end, so the
// shift does not wait for the digits' comparison.
TL_VECTOR_INLINE Frame Sum(const Frame& a, const Frame& b, const Regs& r) {
    const Mask swap = _mm512_cmpgt_epi64_mask(b.e, a.e);
    const Mask eEqual = _mm512_cmpeq_epi64_mask(b.e, a.e);
    const Mask hGreater = _mm512_cmpgt_epu64_mask(b.h, a.h);
    const Mask hEqual = _mm512_cmpeq_epu64_mask(b.h, a.h);
    const Mask lGreater = _mm512_cmpgt_epu64_mask(b.l, a.l);
    const V bigH = _mm512_mask_blend_epi64(swap, a.h, b.h);
    const V bigL = _mm512_mask_blend_epi64(swap, a.l, b.l);
    const V bigE = _mm512_mask_blend_epi64(swap, a.e, b.e);
    const V bigN = _mm512_mask_blend_epi64(swap, a.n, b.n);
    const V sub = _mm512_xor_si512(a.n, b.n);
    const V shift = _mm512_abs_epi64(Sub(a.e, b.e));
    const Mask within = _mm512_cmplt_epi64_mask(shift, SetS(23));
    const V smallH = _mm512_maskz_mov_epi64(within, _mm512_mask_blend_epi64(swap, b.h, a.h));
    const V smallL = _mm512_maskz_mov_epi64(within, _mm512_mask_blend_epi64(swap, b.l, a.l));
    const V s15 = _mm512_min_epi64(shift, SetS(15));
    const V hq = DivPow10(smallH, s15, r);
    // low = floor((smallH 10^8 + smallL) / 10^shift) mod 10^8
    const Mask upTo8 = _mm512_cmple_epi64_mask(shift, SetS(8));
    const V x1 = _mm512_mask_blend_epi64(upTo8, smallH, smallL);
    const V s1 =
        _mm512_mask_blend_epi64(upTo8, _mm512_min_epi64(Sub(shift, SetS(8)), SetS(15)), shift);
    const V d1 = DivPow10(x1, s1, r);
    const V eight = SetS(8);
    const V g = _mm512_mask_blend_epi64(upTo8, d1, MulLo(smallH, Pow10(Sub(eight, shift), r)));
    const V e8 = Set(kPow10[8]);
    const V low = Add(_mm512_and_si512(Sub(g, MulLo(hq, e8)), Set((U64{1} << 52) - 1)),
                      _mm512_maskz_mov_epi64(upTo8, d1));
    // added or taken away: (v ^ sub) - sub is v or -v
    const V lowSum = Add(bigL, Sub(_mm512_xor_si512(low, sub), sub));
    const V highSum = Add(bigH, Sub(_mm512_xor_si512(hq, sub), sub));
    const Mask over = _mm512_cmpge_epi64_mask(lowSum, SetS(static_cast<long long>(kPow10[8])));
    const Mask under = _mm512_cmplt_epi64_mask(lowSum, Zero());
    const V l =
        _mm512_mask_add_epi64(_mm512_mask_sub_epi64(lowSum, over, lowSum, e8), under, lowSum, e8);
    const V h = _mm512_mask_sub_epi64(_mm512_mask_add_epi64(highSum, over, highSum, Set(1)), under,
                                      highSum, Set(1));
    // b - a = -(h 10^8 + l): (-h, 0) where the low digits are equal, else
    // (-h - 1, 10^8 - l)
    const Mask turn = static_cast<Mask>(eEqual & (hGreater | (hEqual & lGreater)) &
                                        _mm512_test_epi64_mask(sub, sub));
    const Mask lDiffer = _mm512_cmpneq_epu64_mask(a.l, b.l);
    Frame out;
    out.h = _mm512_mask_sub_epi64(h, turn, _mm512_maskz_mov_epi64(lDiffer, SetS(-1)), h);
    out.l = _mm512_mask_sub_epi64(l, turn, _mm512_maskz_mov_epi64(lDiffer, e8), l);
    out.e = bigE;
    out.n = _mm512_mask_mov_epi64(bigN, turn, b.n);
    return out;
}

// The finished sum: normalised (a carry digit goes, digit 23 with it; after
// cancellation digits move left until digit 1 is nonzero), then rounded half
// up at digit 16; fifteen nines round to a new digit. With D = (the digits of
// h 10^8 + l) - 15, from 9 for a carry digit to -14, the 15 digits are
// floor((h 10^8 + l) / 10^D) and the rounding digit the one below them:
// for D = 9, floor((h + 5) / 10); for D from 1 to 8, with p = 10^(8 - D),
// h p + floor((l p + 5 10^7) / 10^8); for D up to 0, h p + l 10^-D.
TL_VECTOR_INLINE Finished Round(const Frame& f, V d, const Regs& r) {
    const Mask carry = _mm512_cmpgt_epi64_mask(d, SetS(8));
    const Mask shifted = _mm512_cmple_epi64_mask(d, Zero());
    const V p = Pow10(Sub(SetS(8), d), r);
    const V hp = MulLo(f.h, p);
    const V plain = Add(hp, DivPow10<8>(Add(MulLo(f.l, p), Set(kPow10[8] / 2))));
    const V moved = Add(hp, MulLo(f.l, Pow10(Sub(Zero(), d), r)));
    const V carried = DivPow10<1>(Add(f.h, Set(5)));
    V m = _mm512_mask_blend_epi64(carry, _mm512_mask_blend_epi64(shifted, plain, moved), carried);
    V e = Add(f.e, Sub(d, SetS(8)));
    const Mask roll = _mm512_cmpeq_epi64_mask(m, Set(kE15));
    m = _mm512_mask_mov_epi64(m, roll, Set(kE14));
    e = _mm512_mask_add_epi64(e, roll, e, SetS(1));
    return {m, e, f.n, 0};
}

TL_VECTOR_INLINE Finished Finish(const Frame& f, const Regs& r) {
    const Mask hZero = _mm512_testn_epi64_mask(f.h, f.h);
    const Mask zero = static_cast<Mask>(hZero & _mm512_testn_epi64_mask(f.l, f.l));
    const V value = _mm512_mask_blend_epi64(hZero, f.h, f.l);
    // digits of value: from its bit count b, t = floor(b log10 2) is the
    // count or one less (h and l converted side by side)
    const V bits = _mm512_srli_epi64(
        _mm512_mask_blend_epi64(hZero, _mm512_castpd_si512(_mm512_cvtepu64_pd(f.h)),
                                _mm512_castpd_si512(_mm512_cvtepu64_pd(f.l))),
        52);
    const V t = _mm512_srli_epi64(Mul32(Sub(bits, SetS(1022)), SetS(1233)), 12);
    const V digits =
        _mm512_mask_add_epi64(t, _mm512_cmpge_epu64_mask(value, Pow10(t, r)), t, SetS(1));
    const V d = _mm512_mask_sub_epi64(Sub(digits, SetS(7)), hZero, digits, SetS(15));
    Finished out = Round(f, d, r);
    out.zero = zero;
    out.m = _mm512_maskz_mov_epi64(static_cast<Mask>(~zero), out.m);
    out.n = _mm512_maskz_mov_epi64(static_cast<Mask>(~zero), f.n);
    return out;
}

// Finish where no lane lost more than two leading digits (h at least
// 10^12): the common case. Each form's digits are formed side by side and the
// lane's form picked by its digit count (a carry digit: 16; plain: 15; one or
// two digits lost: 14 or 13), without the general digit count. Fifteen nines
// rounding up make a new digit. Lanes outside active do not
// count.
TL_VECTOR_INLINE Finished FinishQuick(const Frame& f, const Regs& r, Mask active) {
    if ((_mm512_cmplt_epu64_mask(f.h, Set(kPow10[12])) & active) != 0) [[unlikely]]
        return Finish(f, r);
    const V half = Set(kPow10[8] / 2);
    const Mask carry = _mm512_cmpge_epu64_mask(f.h, Set(kE15));
    const Mask plain = _mm512_cmpge_epu64_mask(f.h, Set(kE14));
    const Mask one = _mm512_cmpge_epu64_mask(f.h, Set(kPow10[13]));
    const Mask up = _mm512_cmpge_epu64_mask(f.l, half);
    const V m0 = _mm512_mask_add_epi64(f.h, up, f.h, Set(1));
    const V mc = DivPow10<1>(Add(f.h, Set(5)));
    const V m1 = Add(MulLo(f.h, Set(10)), DivPow10<8>(Add(MulLo(f.l, Set(10)), half)));
    const V m2 = Add(MulLo(f.h, Set(100)), DivPow10<8>(Add(MulLo(f.l, Set(100)), half)));
    V m = _mm512_mask_blend_epi64(one, m2, m1);
    m = _mm512_mask_blend_epi64(plain, m, m0);
    m = _mm512_mask_blend_epi64(carry, m, mc);
    // fifteen nines from h = 10^(15 - k) - 1 and l's leading digits, for
    // k digits lost, known before the sums
    const Mask roll = static_cast<Mask>(
        (_mm512_cmpeq_epi64_mask(f.h, Set(kE15 - 1)) & up) |
        (_mm512_cmpeq_epi64_mask(f.h, Set(kE14 - 1)) &
         _mm512_cmpge_epu64_mask(f.l, Set(kPow10[8] - kPow10[8] / 20))) |
        (_mm512_cmpeq_epi64_mask(f.h, Set(kPow10[13] - 1)) &
         _mm512_cmpge_epu64_mask(f.l, Set(kPow10[8] - kPow10[8] / 200))));
    m = _mm512_mask_mov_epi64(m, roll, Set(kE14));
    const V lost = Sub(_mm512_maskz_mov_epi64(static_cast<Mask>(~plain), SetS(1)),
                       _mm512_maskz_mov_epi64(static_cast<Mask>(carry | roll), SetS(1)));
    const V e = Sub(f.e, _mm512_mask_add_epi64(lost, static_cast<Mask>(~one), lost, SetS(1)));
    return {m, e, f.n, 0};
}

// A finished value as the add entry loads it again.
TL_VECTOR_INLINE Frame Reload(const Finished& f) {
    return {f.m, Zero(), _mm512_mask_mov_epi64(f.e, f.zero, SetS(kZeroExp)), f.n};
}

// Lanes holding a part that the step does not take: a nonzero part whose
// digits are not 15 or whose exponent lies outside the band.
TL_VECTOR_INLINE Mask Unusual(V m, V e) {
    const Mask nonzero = _mm512_test_epi64_mask(m, m);
    const Mask digits = static_cast<Mask>(_mm512_cmplt_epu64_mask(m, Set(kE14)) |
                                          _mm512_cmpge_epu64_mask(m, Set(kE15)));
    const Mask range = static_cast<Mask>(_mm512_cmplt_epi64_mask(e, SetS(-kBand)) |
                                         _mm512_cmpgt_epi64_mask(e, SetS(kBand)));
    return static_cast<Mask>(nonzero & (digits | range));
}

struct State {
    V m, e, n;
};

TL_VECTOR_TARGET bool Load(const ShHeldComplex* sums, int count, State* s) {
    alignas(64) U64 m[8] = {};
    alignas(64) long long e[8] = {};
    unsigned n = 0;
    for (int k = 0; k < count; ++k) {
        const ShHeldPart* parts[2] = {&sums[k].re, &sums[k].im};
        for (int p = 0; p < 2; ++p) {
            const auto lane = static_cast<std::size_t>(2 * k + p);
            if (parts[p]->mant == 0) continue;
            m[lane] = parts[p]->mant;
            e[lane] = parts[p]->exp;
            n |= static_cast<unsigned>(parts[p]->neg) << lane;
        }
    }
    s->m = _mm512_load_si512(m);
    s->e = _mm512_load_si512(e);
    s->n = _mm512_movm_epi64(static_cast<Mask>(n));
    return Unusual(s->m, s->e) == 0;
}

TL_VECTOR_TARGET void Store(const State& s, int count, ShHeldComplex* sums) {
    alignas(64) U64 m[8];
    alignas(64) long long e[8];
    const unsigned n = _mm512_movepi64_mask(s.n);
    _mm512_store_si512(m, s.m);
    _mm512_store_si512(e, s.e);
    for (int k = 0; k < count; ++k) {
        ShHeldPart* parts[2] = {&sums[k].re, &sums[k].im};
        for (int p = 0; p < 2; ++p) {
            const auto lane = static_cast<std::size_t>(2 * k + p);
            *parts[p] = {m[lane], static_cast<int>(e[lane]), ((n >> lane) & 1) != 0};
        }
    }
}

static_assert(sizeof(ShHeldPart) == 16 && offsetof(ShHeldPart, exp) == 8 &&
              offsetof(ShHeldComplex, im) == 16);

}  // namespace
}  // namespace sh_vector

bool ShHeldVectorSupported() {
    static const bool kSupported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512ifma");
    }();
    return kSupported;
}

TL_VECTOR_TARGET bool ShHeldHornerPassVector(const ShHeldComplex* c, int length, int step,
                                             const ShHeldComplex& z, int count, ShHeldComplex* sums,
                                             const ShHeldFlushRule& rule) {
    using namespace sh_vector;
    if (length <= 0) return true;
    auto usual = [](const ShHeldPart& p) {
        return p.mant == 0 ||
               (p.mant >= kE14 && p.mant < kE15 && p.exp >= -kBand && p.exp <= kBand);
    };
    if (count < 1 || count > 3 || !usual(z.re) || !usual(z.im))
        return ShHeldHornerPassScalar(c, length, step, z, count, sums, rule);
    const Regs r{_mm512_loadu_si512(kTables.divM),     _mm512_loadu_si512(kTables.divM + 8),
                 _mm512_loadu_si512(kTables.divShift), _mm512_loadu_si512(kTables.divShift + 8),
                 _mm512_loadu_si512(kPow10.data()),    _mm512_loadu_si512(kPow10.data() + 8)};
    const Factor x = MakeFactor(z.re), y = MakeFactor(z.im);
    const WideFactor xw = MakeWideFactor(z.re), yw = MakeWideFactor(z.im);
    const auto active = static_cast<Mask>((1u << (2 * count)) - 1);
    // the terms of the sums: sums[k + 1] for k below count - 1, then the
    // coefficient (its two mantissas and its two exponent words in lanes 8 to
    // 11 of the pair)
    const int top = 2 * count - 2;
    alignas(64) long long mIndex[8], eIndex[8];
    for (int lane = 0; lane < 8; ++lane) {
        const bool term = lane >= top;
        const int part = (lane - top) & 1;
        mIndex[lane] = term ? 8 + 2 * part : lane + 2;
        eIndex[lane] = term ? 9 + 2 * part : lane + 2;
    }
    const V termM = _mm512_load_si512(mIndex), termE = _mm512_load_si512(eIndex);
    const V keepWithin = SetS(rule.keepWithin), zeroBeyond = SetS(rule.zeroBeyond);
    const V limit = SetS(rule.exponentLimit), sentinel = SetS(-1000000);
    const V realLanes = _mm512_set_epi64(0, -1, 0, -1, 0, -1, 0, -1);

    State s;
    bool loaded = Load(sums, count, &s);
    bool dirty = false;
    for (int j = 0; j < length; ++j, c += step) {
        if (loaded) {
            const V raw =
                _mm512_castsi256_si512(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(c)));
            const V um = _mm512_permutex2var_epi64(s.m, termM, raw);
            const V ue = _mm512_srai_epi64(
                _mm512_slli_epi64(_mm512_permutex2var_epi64(s.e, termE, raw), 32), 32);
            const Mask uZero = _mm512_testn_epi64_mask(um, um);
            // the sign bytes of the term's two parts, as lanes
            const V rawN = Sub(Zero(), _mm512_and_si512(_mm512_srli_epi64(raw, 32), Set(1)));
            const V un = _mm512_maskz_mov_epi64(static_cast<Mask>(~uZero),
                                                _mm512_permutex2var_epi64(s.n, termE, rawN));
            Mask fail = Unusual(um, ue);
            const Frame term{um, Zero(), _mm512_mask_mov_epi64(ue, uZero, SetS(kZeroExp)), un};

            // (re + im i)(x + y i): lane by lane, re x and im x, then re y
            // and im y swapped into place, the real lanes taking bd away
            const V sm = SwapPairs(s.m), se = SwapPairs(s.e);
            // the real lanes take bd away
            const V sn = _mm512_xor_si512(SwapPairs(s.n), realLanes);
            const __m512d ad = _mm512_cvtepu64_pd(s.m);
            Mask wrong1 = 0, wrong2 = 0;
            Frame p1 = ProductWide(s.m, ad, s.e, s.n, x, xw, &wrong1);
            Frame p2 = ProductWide(sm, _mm512_permute_pd(ad, 0x55), se, sn, y, yw, &wrong2);
            if (((wrong1 | wrong2) & active) != 0) [[unlikely]] {
                const Limbs limbs = Split(s.m);
                const Limbs swapped{SwapPairs(limbs.a0), SwapPairs(limbs.a1), SwapPairs(limbs.a2)};
                p1 = Product(limbs, s.m, s.e, s.n, x);
                p2 = Product(swapped, sm, se, sn, y);
            }
            const Finished product = FinishQuick(Sum(p1, p2, r), r, active);
            const Finished t = FinishQuick(Sum(Reload(product), term, r), r, active);

            // the flush rule on the larger exponent of each sum's parts
            const V tLane = _mm512_mask_mov_epi64(t.e, t.zero, sentinel);
            const V cLane = _mm512_mask_mov_epi64(ue, uZero, sentinel);
            const V et = _mm512_max_epi64(tLane, SwapPairs(tLane));
            const V ec = _mm512_max_epi64(cLane, SwapPairs(cLane));
            const Mask keep = static_cast<Mask>(_mm512_cmpeq_epi64_mask(et, sentinel) |
                                                _mm512_cmpeq_epi64_mask(ec, sentinel) |
                                                _mm512_cmpge_epi64_mask(et, Sub(ec, keepWithin)));
            const Mask outside =
                static_cast<Mask>((~t.zero & (_mm512_cmplt_epi64_mask(t.e, Sub(Zero(), limit)) |
                                              _mm512_cmpgt_epi64_mask(t.e, limit))) |
                                  (~uZero & (_mm512_cmplt_epi64_mask(ue, Sub(Zero(), limit)) |
                                             _mm512_cmpgt_epi64_mask(ue, limit))));
            fail = static_cast<Mask>((fail | outside) & active);
            if ((fail | (~keep & active)) == 0) [[likely]] {
                // every sum kept: the common case
                s.m = _mm512_maskz_mov_epi64(active, t.m);
                s.e = _mm512_maskz_mov_epi64(static_cast<Mask>(active & ~t.zero), t.e);
                s.n = _mm512_maskz_mov_epi64(active, t.n);
                dirty = true;
                if ((Unusual(s.m, s.e) & active) == 0) [[likely]]
                    continue;
                Store(s, count, sums);
                dirty = false;
                loaded = false;
                continue;
            }
            const Mask flush =
                static_cast<Mask>(~keep & _mm512_cmple_epi64_mask(et, Sub(ec, zeroBeyond)));
            if ((fail | (~keep & ~flush & active)) == 0) {
                const auto kept = static_cast<Mask>(~flush & ~t.zero & active);
                s.m = _mm512_maskz_mov_epi64(kept, t.m);
                s.e = _mm512_maskz_mov_epi64(kept, t.e);
                s.n = _mm512_maskz_mov_epi64(kept, t.n);
                dirty = true;
                if ((Unusual(s.m, s.e) & active) == 0) continue;
                Store(s, count, sums);
                dirty = false;
                loaded = false;
                continue;
            }
        }
        if (dirty) Store(s, count, sums);
        dirty = false;
        if (!ShHeldHornerPassScalar(c, 1, step, z, count, sums, rule)) return false;
        loaded = Load(sums, count, &s);
    }
    if (dirty) Store(s, count, sums);
    return true;
}

#undef TL_VECTOR_INLINE
#undef TL_VECTOR_TARGET

#else

bool ShHeldVectorSupported() {
    return false;
}

bool ShHeldHornerPassVector(const ShHeldComplex* c, int length, int step, const ShHeldComplex& z,
                            int count, ShHeldComplex* sums, const ShHeldFlushRule& rule) {
    return ShHeldHornerPassScalar(c, length, step, z, count, sums, rule);
}

#endif

}  // namespace tl
