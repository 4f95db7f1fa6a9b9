#include "numbers/sh_work.h"

#include <cmath>
#include <cstring>

namespace tl {

namespace {

using U128 = unsigned __int128;

// Sixes in nibbles 0 to 23: the decimal-adjust bias of the packed add.
constexpr ShMant kSixes = ShMantFromWords(0x66666666, 0x66666666, 0x66666666);
// The lowest bit of nibbles 1 to 24: where a carry into each nibble shows.
constexpr ShMant kNibbleCarries = (ShMantFromWords(0x11111111, 0x11111111, 0x11111111) << 4);

constexpr std::uint64_t kE8 = 100000000;

// Eight BCD digits to binary: pairs, then fours, then eights, one lane step each.
std::uint32_t Bcd8ToBinary(std::uint32_t x) {
    x -= ((x >> 4) & 0x0F0F0F0F) * 6;
    x -= ((x >> 8) & 0x00FF00FF) * 156;
    x -= ((x >> 16) & 0x0000FFFF) * 55536;
    return x;
}

std::uint64_t Bcd16ToBinary(std::uint64_t x) {
    x -= ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) * 6;
    x -= ((x >> 8) & 0x00FF00FF00FF00FFULL) * 156;
    x -= ((x >> 16) & 0x0000FFFF0000FFFFULL) * 55536;
    x -= (x >> 32) * (0x100000000ULL - kE8);
    return x;
}

// A binary value below 10^8 to eight BCD digits: split into halves of four
// digits, then pairs, then single digits, each in its own lane, and pack.
std::uint32_t BinaryToBcd8(std::uint32_t v) {
    std::uint64_t x = (static_cast<std::uint64_t>(v / 10000) << 32) | (v % 10000);
    std::uint64_t q = ((x * 5243) >> 19) & 0x0000007F0000007FULL;  // lane / 100
    x = (q << 16) | (x - q * 100);
    q = ((x * 103) >> 10) & 0x000F000F000F000FULL;  // lane / 10
    x = (q << 8) | (x - q * 10);
    x = (x | (x >> 4)) & 0x00FF00FF00FF00FFULL;
    x = (x | (x >> 8)) & 0x0000FFFF0000FFFFULL;
    x = (x | (x >> 16)) & 0xFFFFFFFFULL;
    return static_cast<std::uint32_t>(x);
}

std::uint64_t LoadBig64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return v;
}
std::uint32_t LoadBig32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}
void StoreBig64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 7; i >= 0; --i, v >>= 8) p[i] = static_cast<std::uint8_t>(v);
}
void StoreBig32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 3; i >= 0; --i, v >>= 8) p[i] = static_cast<std::uint8_t>(v);
}

// Largest r with r * r <= y, for y below 2^126.
std::uint64_t Isqrt128(U128 y) {
    if (y == 0) return 0;
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(y)));
    if (r == 0) r = 1;
    r = static_cast<std::uint64_t>((r + y / r) / 2);  // one Newton step from 53 bits
    while (static_cast<U128>(r) * r > y) --r;
    while (static_cast<U128>(r + 1) * (r + 1) <= y) ++r;
    return r;
}

}  // namespace

int ShMantDigit(ShMant m, int k) {
    if (k < 0 || k > 23) return 0;
    return static_cast<int>((m >> (4 * ShDigitNibble(k))) & 0xF);
}

ShMant ShMantSetDigit(ShMant m, int k, int d) {
    if (k < 0 || k > 23) return m;
    int shift = 4 * ShDigitNibble(k);
    return (m & ~(static_cast<ShMant>(0xF) << shift)) | (static_cast<ShMant>(d & 0xF) << shift);
}

ShMant ShMantDigitValue(int k, int d) { return ShMantSetDigit(0, k, d); }

ShMant ShMantAdd(ShMant a, ShMant b) {
    ShMant t1 = a + kSixes;
    ShMant t2 = t1 + b;
    ShMant noCarry = ~(t1 ^ b ^ t2) & kNibbleCarries;
    return t2 - ((noCarry >> 2) | (noCarry >> 3));
}

ShMant ShMantSub(ShMant a, ShMant b) {
    ShMant r = a - b;
    ShMant borrow = (a ^ b ^ r) & kNibbleCarries;
    return r - ((borrow >> 2) | (borrow >> 3));
}

ShMant ShMantShr(ShMant m, int n) {
    if (n < 0) return ShMantShl(m, -n);
    if (n >= 32) return 0;
    return m >> (4 * n);
}

ShMant ShMantShl(ShMant m, int n) {
    if (n < 0) return ShMantShr(m, -n);
    if (n >= kShMantDigits) return 0;
    return (m << (4 * n)) & kShMantMask;
}

int ShMantLeadingZeros(ShMant m) {
    m &= kShMantMask;
    if (m == 0) return kShMantDigits;
    auto hi = static_cast<std::uint64_t>(m >> 64);
    int bits = hi ? 128 - __builtin_clzll(hi) : 64 - __builtin_clzll(static_cast<std::uint64_t>(m));
    return (96 - bits) / 4;
}

ShMant ShMantKeepDigits(ShMant m, int k) {
    if (k < 0) return 0;
    if (k >= 23) return m;
    return m & ~((static_cast<ShMant>(1) << (4 * ShDigitNibble(k))) - 1);
}

unsigned __int128 ShMantToBinary(ShMant m) {
    return static_cast<U128>(Bcd16ToBinary(static_cast<std::uint64_t>(m >> 32))) * kE8 +
           Bcd8ToBinary(static_cast<std::uint32_t>(m));
}

ShMant ShMantFromBinary(unsigned __int128 v) {
    auto hi = static_cast<std::uint64_t>(v / kE8);
    auto lo = static_cast<std::uint32_t>(v % kE8);
    ShMant top = (static_cast<ShMant>(BinaryToBcd8(static_cast<std::uint32_t>(hi / kE8))) << 32) |
                 BinaryToBcd8(static_cast<std::uint32_t>(hi % kE8));
    return (top << 32) | BinaryToBcd8(lo);
}

ShMant ShMantMulTrunc(ShMant a, ShMant b) {
    // Limbs of 8 digits, least significant first: the words W2, W1, W0.
    std::uint64_t x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = Bcd8ToBinary(static_cast<std::uint32_t>(a >> (32 * i)));
        y[i] = Bcd8ToBinary(static_cast<std::uint32_t>(b >> (32 * i)));
    }
    std::uint64_t p[6] = {
        x[0] * y[0],
        x[0] * y[1] + x[1] * y[0],
        x[0] * y[2] + x[1] * y[1] + x[2] * y[0],
        x[1] * y[2] + x[2] * y[1],
        x[2] * y[2],
        0,
    };
    for (int i = 0; i < 5; ++i) {
        p[i + 1] += p[i] / kE8;
        p[i] %= kE8;
    }
    // The product has 46 digits with the units of digit 1 x digit 1 at 10^44;
    // dropping 22 digits keeps limbs 2 to 5 moved down by six digits.
    constexpr std::uint64_t kE6 = 1000000;
    auto w2 = static_cast<std::uint32_t>((p[3] % kE6) * 100 + p[2] / kE6);
    auto w1 = static_cast<std::uint32_t>((p[4] % kE6) * 100 + p[3] / kE6);
    auto w0 = static_cast<std::uint32_t>((p[5] % kE6) * 100 + p[4] / kE6);
    return ShMantFromWords(BinaryToBcd8(w0), BinaryToBcd8(w1), BinaryToBcd8(w2));
}

ShMant ShMantDivTrunc(ShMant a, ShMant b) {
    U128 x = ShMantToBinary(a);
    U128 y = ShMantToBinary(b);
    if (y == 0) return 0;
    // floor(x * 10^22 / y) in two steps of eleven digits, each fitting 128 bits.
    constexpr U128 kE11 = 100000000000ULL;
    U128 n = x * kE11;
    U128 q = n / y;
    U128 r = n % y;
    q = q * kE11 + (r * kE11) / y;
    return ShMantFromBinary(q);
}

ShMant ShMantSqrtTrunc(ShMant a, bool oddExponent) {
    // floor(sqrt(A * 10^22)) (A * 10^23 for an odd exponent) where A is the 23-digit
    // integer of a: the root of a part that fits 128 bits, then j more digits.
    U128 x = ShMantToBinary(a);
    int j = oddExponent ? 5 : 4;
    U128 y = x * (oddExponent ? 10000000000000ULL : 100000000000000ULL);
    std::uint64_t r0 = Isqrt128(y);
    U128 rem = y - static_cast<U128>(r0) * r0;
    U128 scale = 1;
    for (int i = 0; i < j; ++i) scale *= 10;
    // Largest d below 10^j with 2 r0 10^j d + d^2 <= rem 10^2j.
    U128 target = rem * scale * scale;
    U128 twice = static_cast<U128>(r0) * 2 * scale;
    U128 d = target / twice;
    if (d >= scale) d = scale - 1;
    while (twice * d + d * d > target) --d;
    return ShMantFromBinary(static_cast<U128>(r0) * scale + d);
}

ShExpInfo ShDecodeExpWord(std::uint16_t word) {
    if (word == 0 || word == 0x5000) return {kShZeroExp, false, true};
    int v = ((word >> 12) & 15) * 1000 + ((word >> 8) & 15) * 100 + ((word >> 4) & 15) * 10 + (word & 15);
    if (v > 5000) return {v - 6000, true, false};
    return {v - 1000, false, false};
}

std::uint16_t ShEncodeExpWord(int exp, bool neg) {
    int v = exp + (neg ? 6000 : 1000);
    return static_cast<std::uint16_t>(((v / 1000) << 12) | ((v / 100 % 10) << 8) | ((v / 10 % 10) << 4) | (v % 10));
}

ShNum ShLoad(const BcdWork& w) {
    ShExpInfo e = ShDecodeExpWord(w.exp);
    if (e.zero) return {};
    ShMant m = (static_cast<ShMant>(LoadBig64(w.b)) << 32) | LoadBig32(w.b + 8);
    m &= ~(static_cast<ShMant>(0xF) << 92);  // the kind nibble
    return {m, e.exp, e.neg};
}

ShRange ShNormalise(ShNum* n) {
    while (n->mant > kShMantMask) {  // only after sums of values that carried already
        n->mant >>= 4;
        ++n->exp;
    }
    if (n->mant == 0) {
        *n = ShNum{};
        return ShRange::kInRange;
    }
    int lz = ShMantLeadingZeros(n->mant);
    if (lz == 0) {
        n->mant >>= 4;
        ++n->exp;
    } else if (lz > 1) {
        n->mant = ShMantShl(n->mant, lz - 1);
        n->exp -= lz - 1;
    }
    if (n->exp > kShExpMax) return ShRange::kOverflow;
    if (n->exp < kShExpMin) return ShRange::kUnderflow;
    return ShRange::kInRange;
}

void ShAlign(ShNum* n) {
    int lz = ShMantLeadingZeros(n->mant);
    if (lz > 1 && lz < kShMantDigits) {
        n->mant = ShMantShl(n->mant, lz - 1);
        n->exp -= lz - 1;
    }
}

void ShStore(ShNum n, BcdWork* out) {
    switch (ShNormalise(&n)) {
        case ShRange::kOverflow: ShWriteInfinity(n.neg, out); return;
        case ShRange::kUnderflow: ShWriteZero(out); return;
        case ShRange::kInRange: break;
    }
    if (n.mant == 0) {
        ShWriteZero(out);
        return;
    }
    StoreBig64(out->b, static_cast<std::uint64_t>(n.mant >> 32));
    StoreBig32(out->b + 8, static_cast<std::uint32_t>(n.mant));
    out->exp = ShEncodeExpWord(n.exp, n.neg);
}

void ShWriteZero(BcdWork* w) { std::memset(w, 0, sizeof *w); }

void ShWriteInfinity(bool neg, BcdWork* w) {
    std::memset(w, 0, sizeof *w);
    w->b[0] = kBcdKindInfinity << 4;
    w->exp = neg ? kBcdExpNegInf : kBcdExpPosInf;
}

void ShWriteUndefined(BcdWork* w) { w->b[0] = kBcdKindUndefined << 4; }

}  // namespace tl
