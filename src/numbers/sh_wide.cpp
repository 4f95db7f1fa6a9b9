#include "numbers/sh_wide.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "numbers/sh_work.h"

namespace tl {

namespace {

using U128 = ShU128;
using namespace sh_wide_detail;

constexpr std::uint64_t kE16 = 10000000000000000ULL;
constexpr std::uint64_t kE18 = 1000000000000000000ULL;

struct Pow10Table {
    U128 v[39];
    std::uint64_t small[20];  // the powers below 2^64
    constexpr Pow10Table() : v(), small() {
        v[0] = 1;
        for (int i = 1; i < 39; ++i) v[i] = v[i - 1] * 10;
        for (int i = 0; i < 20; ++i) small[i] = static_cast<std::uint64_t>(v[i]);
    }
};
constexpr Pow10Table kPow10;

// Nibbles of the digits: d1 in 46, d36 in 11; a sum keeps guard digits in 10
// and 9.
constexpr int kLastNibble = 11;

// --- packed digits ---------------------------------------------------------

ShWideDigits ShiftLeft(ShWideDigits m, int nibbles) {
    if (nibbles >= 16) {
        m.high = nibbles >= 32 ? m.low : m.middle;
        m.middle = nibbles >= 32 ? 0 : m.low;
        m.low = 0;
        nibbles &= 15;
    }
    if (nibbles) {
        int bits = 4 * nibbles;
        m.high = (m.high << bits) | (m.middle >> (64 - bits));
        m.middle = (m.middle << bits) | (m.low >> (64 - bits));
        m.low <<= bits;
    }
    return m;
}

// The highest nonzero nibble of a nonzero m.
int TopNibble(const ShWideDigits& m) {
    if (m.high) return 47 - std::countl_zero(m.high) / 4;
    if (m.middle) return 31 - std::countl_zero(m.middle) / 4;
    return 15 - std::countl_zero(m.low) / 4;
}

// Half of an even m: every digit halved, plus 5 where the digit above is odd.
ShWideDigits DecimalHalf(ShWideDigits m) {
    m.low = (m.low >> 1) | (m.middle << 63);
    m.middle = (m.middle >> 1) | (m.high << 63);
    m.high >>= 1;
    constexpr std::uint64_t kEights = 0x8888888888888888ULL;
    m.low -= ((m.low & kEights) >> 3) * 3;
    m.middle -= ((m.middle & kEights) >> 3) * 3;
    m.high -= ((m.high & kEights) >> 3) * 3;
    return m;
}

// --- binary ----------------------------------------------------------------

std::uint64_t TwoDigits(std::uint64_t bcd) {
    return (bcd >> 4) * 10 + (bcd & 15);
}

std::uint64_t EighteenDigits(U128 bcd) {
    return TwoDigits(static_cast<std::uint64_t>(bcd >> 64) & 0xFF) * kE16 +
           ShBcd16ToBinary(static_cast<std::uint64_t>(bcd));
}

// d1 to d18 (nibbles 46 to 29) and d19 to d36 (28 to 11) as binary.
void Halves(const ShWideDigits& m, std::uint64_t* high, std::uint64_t* low) {
    U128 top = (static_cast<U128>(m.high) << 64) | m.middle;
    U128 bottom = (static_cast<U128>(m.middle) << 64) | m.low;
    *high = EighteenDigits(top >> 52);
    *low = EighteenDigits(bottom >> 44);
}

U128 ToBinary(const ShWideDigits& m) {
    std::uint64_t high = 0, low = 0;
    Halves(m, &high, &low);
    return static_cast<U128>(high) * kE18 + low;
}

U128 PackEighteen(std::uint64_t v) {
    std::uint64_t top = v / kE16, rest = v % kE16;
    auto upper = static_cast<std::uint32_t>(rest / 100000000);
    auto lower = static_cast<std::uint32_t>(rest % 100000000);
    return (static_cast<U128>(top + top / 10 * 6) << 64) |
           (static_cast<std::uint64_t>(ShBinaryToBcd8(upper)) << 32) | ShBinaryToBcd8(lower);
}

// Two halves of 18 digits, d1 in nibble 46 and d19 in nibble 28.
ShWideDigits FromHalves(std::uint64_t high, std::uint64_t low) {
    U128 top = PackEighteen(high) << 52, bottom = PackEighteen(low) << 44;
    ShWideDigits r;
    r.high = static_cast<std::uint64_t>(top >> 64);
    r.middle = static_cast<std::uint64_t>(top) | static_cast<std::uint64_t>(bottom >> 64);
    r.low = static_cast<std::uint64_t>(bottom);
    return r;
}

// m below 10^36 in nibbles 46 to 11.
ShWideDigits FromBinary(U128 m) {
    std::uint64_t low = 0;
    auto high = static_cast<std::uint64_t>(ShDivSmall(m, kE18, &low));
    return FromHalves(high, low);
}

// Decimal digits of m > 0: the bit length gives the count or one less.
int DigitCount(U128 m) {
    auto high = static_cast<std::uint64_t>(m >> 64);
    int bits =
        high ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(m));
    int t = (bits * 1233) >> 12;  // floor(bits log10 2)
    return t + (m >= kPow10.v[t] ? 1 : 0);
}

// floor(x / 10^k) for 0 <= k <= 38.
U128 DividePow10(U128 x, int k) {
    if (k <= 19) return ShDivSmall(x, kPow10.small[k]);
    return ShDivSmall(ShDivSmall(x, kPow10.small[19]), kPow10.small[k - 19]);
}

// The value m x 10^unitExp with sign, brought to 36 digits (truncating).
ShWide Make(U128 m, int unitExp, bool neg) {
    ShWide r;
    if (m == 0) return r;
    int nd = DigitCount(m);
    if (nd > kShWideDigits)
        m = DividePow10(m, nd - kShWideDigits);
    else if (nd < kShWideDigits)
        m *= kPow10.v[kShWideDigits - nd];
    r.man = FromBinary(m);
    r.exp = unitExp + nd - 1;
    r.neg = neg;
    return r;
}

// Nibbles above 9 show as carries when 6 is added to each.
bool AllDecimal(std::uint64_t bcd) {
    return (((bcd + kSixes) ^ bcd ^ kSixes) & kCarries) == 0 && (bcd >> 60) <= 9;
}

// 10^e2 for the even exponents the square root's first estimate meets.
double SqrtScale(int mExp) {
    static const double scales[2] = {std::pow(10.0, -35), std::pow(10.0, -34)};
    return scales[mExp];
}

using EntryTable = std::array<ShWide, 31>;

EntryTable Entries(const ShWideEntry (&table)[31]) {
    EntryTable t;
    for (int k = 0; k < 31; ++k) t[static_cast<std::size_t>(k)] = ShWideFromEntry(table[k], k);
    return t;
}

}  // namespace

ShWide ShWideFromWork(const BcdWork& w) {
    std::uint16_t word = w.exp;
    if (word == 0 || word == kBcdExpNegative) return {};
    ShExpInfo e = ShDecodeExpWord(word);
    // digits 1 to 23 below the kind nibble
    std::uint64_t top = sh_detail::LoadBig64(w.b) & 0x0FFFFFFFFFFFFFFFULL;
    std::uint32_t bottom = sh_detail::LoadBig32(w.b + 8);
    if (!AllDecimal(top) || !AllDecimal(bottom)) {
        // nibbles above 9 count with their decimal weight, as in any sum of digits
        ShMant digits = (static_cast<ShMant>(top) << 32) | bottom;
        return Make(ShMantToBinary(digits), e.exp - 22, e.neg);
    }
    ShWideDigits m;
    m.high = top;
    m.middle = static_cast<std::uint64_t>(bottom) << 32;
    return Normalised(m, e.exp, e.neg);
}

void ShWideToWork(const ShWide& v, BcdWork* out) {
    std::memset(out, 0, sizeof *out);
    if (!v.man || v.exp < -999) return;
    if (v.exp > 999) {
        out->b[0] = kBcdKindInfinity << 4;
        out->exp = v.neg ? kBcdExpNegInf : kBcdExpPosInf;
        return;
    }
    // d1 to d23 in nibbles 46 to 24, below an empty nibble 47
    sh_detail::StoreBig64(out->b, v.man.high);
    sh_detail::StoreBig32(out->b + 8, static_cast<std::uint32_t>(v.man.middle >> 32));
    out->exp = ShEncodeExpWord(v.exp, v.neg);
}

ShWide ShWideFromInt(std::int64_t n) {
    bool neg = n < 0;
    U128 m = neg ? static_cast<U128>(-(n + 1)) + 1 : static_cast<U128>(n);
    if (m == 0 || m >= kE16 / 10) return Make(m, 0, neg);
    // up to 15 digits: packed at once, moved up to d1
    auto v = static_cast<std::uint64_t>(m);
    auto upper = static_cast<std::uint32_t>(v / 100000000);
    auto lower = static_cast<std::uint32_t>(v % 100000000);
    std::uint64_t bcd =
        (static_cast<std::uint64_t>(ShBinaryToBcd8(upper)) << 32) | ShBinaryToBcd8(lower);
    int digits = 16 - std::countl_zero(bcd) / 4;
    ShWide r;
    r.man.high = bcd << (4 * (15 - digits));
    r.exp = digits - 1;
    r.neg = neg;
    return r;
}

ShWide ShWideFromConstant(const ShWideConstant& c) {
    ShWide r;
    r.man = FromHalves(c.hi, c.lo);
    r.exp = c.exp;
    return r;
}

ShWide ShWideFromEntry(const ShWideEntry& e, int k) {
    return Make(static_cast<U128>(e.hi) * kE18 + e.lo, -kShWideDigits - k, false);
}

const ShWide& ShWideLogEntry(int k) {
    static const EntryTable table = Entries(kShLogWide);
    return table[static_cast<std::size_t>(k)];
}

const ShWide& ShWideAtanEntry(int k) {
    static const EntryTable table = Entries(kShAtanWide);
    return table[static_cast<std::size_t>(k)];
}

const ShWide& ShWideLog10E() {
    static const ShWide v = ShWideFromConstant(kShWideLog10E);
    return v;
}

const ShWide& ShWideLn10() {
    static const ShWide v = ShWideFromConstant(kShWideLn10);
    return v;
}

const ShWide& ShWideHalfPi() {
    static const ShWide v = ShWideFromConstant(kShWideHalfPi);
    return v;
}

const ShWide& ShWideTwoOverPi() {
    static const ShWide v = ShWideFromConstant(kShWideTwoOverPi);
    return v;
}

ShWide ShWidePow10(int n) {
    ShWide r;
    r.man.high = std::uint64_t{1} << (4 * (kFirstNibble - 32));
    r.exp = n;
    return r;
}

int ShWideDigit(const ShWide& v, int weight) {
    int nibble = kFirstNibble - (v.exp - weight);
    if (!v.man || nibble < kLastNibble || nibble > kFirstNibble) return 0;
    std::uint64_t word = nibble >= 32 ? v.man.high : nibble >= 16 ? v.man.middle : v.man.low;
    return static_cast<int>((word >> (4 * (nibble & 15))) & 15);
}

ShWide sh_wide_detail::NormalisedAfterCancelling(ShWideDigits m, int firstNibbleExp, bool neg) {
    if (!m) return {};
    int top = TopNibble(m);
    ShWide r;
    r.man = ShiftLeft(m, kFirstNibble - top);
    r.man.low &= kDigitsLow;
    r.exp = firstNibbleExp + top - kFirstNibble;
    r.neg = neg;
    return r;
}

ShWide ShWideMul(const ShWide& a, const ShWide& b) {
    if (!a.man || !b.man) return {};
    std::uint64_t ah = 0, al = 0, bh = 0, bl = 0;
    Halves(a.man, &ah, &al);
    Halves(b.man, &bh, &bl);
    U128 hh = static_cast<U128>(ah) * bh;
    U128 mid = static_cast<U128>(ah) * bl + static_cast<U128>(al) * bh;
    U128 low = static_cast<U128>(al) * bl;
    // floor(product / 10^35), exactly
    U128 p = hh * 10 + ShDivSmall(mid + ShDivSmall(low, kE18), kPow10.small[17]);
    return Make(p, a.exp + b.exp - kShWideDigits + 1, a.neg != b.neg);
}

ShWide ShWideDiv(const ShWide& a, const ShWide& b) {
    if (!a.man || !b.man) return {};
    // floor(a 10^36 / b), the quotient of long division in base 100
    U128 q = ShMulDiv(ToBinary(a.man), kPow10.v[kShWideDigits], ToBinary(b.man));
    return Make(q, a.exp - b.exp - kShWideDigits, a.neg != b.neg);
}

ShWide ShWideHalf(const ShWide& a) {
    if (!a.man) return {};
    // a's digits times 5: one nibble left (times 10), then halved
    ShWideDigits m = DecimalHalf(ShiftLeft(a.man, 1));
    ShWide r;
    r.neg = a.neg;
    if (m.high >> 60) {  // 37 digits: the last is cut
        r.man = ShiftRight(m, 1);
        r.man.low &= kDigitsLow;
        r.exp = a.exp;
    } else {
        r.man = m;
        r.exp = a.exp - 1;
    }
    return r;
}

ShWide ShWideSqrt(const ShWide& a) {
    if (!a.man) return {};
    // a = m x 10^e2 with e2 even and 1 <= m < 100
    int e2 = (a.exp % 2 == 0) ? a.exp : a.exp - 1;
    ShWide m = a;
    m.neg = false;
    m.exp -= e2;
    double est = std::sqrt(static_cast<double>(ToBinary(m.man)) * SqrtScale(m.exp));
    ShWide y = Make(static_cast<U128>(est * 1e16), -16, false);
    for (int i = 0; i < 3; ++i) y = ShWideHalf(ShWideAdd(y, ShWideDiv(m, y)));
    return ShWideScale(y, e2 / 2);
}

std::int64_t ShWideFloor(const ShWide& v) {
    if (!v.man) return 0;
    if (v.exp < 0) return v.neg ? -1 : 0;
    U128 man = ToBinary(v.man);
    U128 ip;
    bool frac = false;
    if (v.exp <= 35) {
        ip = DividePow10(man, 35 - v.exp);
        frac = ip * kPow10.v[35 - v.exp] != man;
    } else {
        ip = man * kPow10.v[v.exp - 35];
    }
    auto n = static_cast<std::int64_t>(ip);
    return v.neg ? -n - (frac ? 1 : 0) : n;
}

bool ShWideIsInteger(const ShWide& v) {
    if (!v.man || v.exp >= 35) return true;
    if (v.exp < 0) return false;
    // no digit after the units digit, which sits in nibble 46 - exp
    ShWideDigits fraction = ShiftLeft(v.man, 48 - (kFirstNibble - v.exp));
    return !fraction;
}

}  // namespace tl
