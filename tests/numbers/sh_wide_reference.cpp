// The wide form of the transcendental entries as it was before its digits
// were packed decimal: a 36-digit binary mantissa, every operation
// truncating. Kept only to hold the packed form against, operation by
// operation (sh_wide_equality_test.cpp).
#include "sh_wide_reference.h"

#include <cmath>
#include <cstring>

namespace tl::test::reference {

namespace {

constexpr std::uint64_t kE18 = 1000000000000000000ULL;

struct Pow10Table {
    U128 v[39];
    constexpr Pow10Table() : v() {
        v[0] = 1;
        for (int i = 1; i < 39; ++i) v[i] = v[i - 1] * 10;
    }
};
constexpr Pow10Table kPow10;

int DigitCount(U128 m) {
    int n = 1;
    while (n < 39 && m >= kPow10.v[n]) ++n;
    return n;
}

// The value m x 10^unitExp with sign, brought to 36 digits (truncating).
Wide Make(U128 m, int unitExp, bool neg) {
    Wide r;
    if (m == 0) return r;
    int nd = DigitCount(m);
    if (nd > kWideDigits)
        m /= kPow10.v[nd - kWideDigits];
    else if (nd < kWideDigits)
        m *= kPow10.v[kWideDigits - nd];
    r.man = m;
    r.exp = unitExp + nd - 1;
    r.neg = neg;
    return r;
}

int Digit(const BcdWork& w, int i) {  // i from 0 (digit 1) to 22
    if (i == 0) return w.b[0] & 0x0F;
    return (i % 2 == 1) ? w.b[(i + 1) / 2] >> 4 : w.b[i / 2] & 0x0F;
}

void SetDigit(BcdWork* w, int i, int d) {
    auto v = static_cast<std::uint8_t>(d);
    if (i == 0)
        w->b[0] = static_cast<std::uint8_t>((w->b[0] & 0xF0) | v);
    else if (i % 2 == 1)
        w->b[(i + 1) / 2] = static_cast<std::uint8_t>((w->b[(i + 1) / 2] & 0x0F) | (v << 4));
    else
        w->b[i / 2] = static_cast<std::uint8_t>((w->b[i / 2] & 0xF0) | v);
}

}  // namespace

Wide FromWork(const BcdWork& w) {
    std::uint16_t word = w.exp;
    if (word == 0 || word == kBcdExpNegative) return {};
    int v = ((word >> 12) & 15) * 1000 + ((word >> 8) & 15) * 100 + ((word >> 4) & 15) * 10 +
            (word & 15);
    bool neg = v > 5000;
    int e = neg ? v - 6000 : v - 1000;
    U128 m = 0;
    for (int i = 0; i < kBcdWorkDigits; ++i) m = m * 10 + static_cast<unsigned>(Digit(w, i));
    // m holds d1.d2...d23 with its unit at 10^(e - 22)
    return Make(m, e - 22, neg);
}

void ToWork(const Wide& v, BcdWork* out) {
    std::memset(out, 0, sizeof *out);
    if (v.man == 0 || v.exp < -999) return;
    if (v.exp > 999) {
        out->b[0] = kBcdKindInfinity << 4;
        out->exp = v.neg ? kBcdExpNegInf : kBcdExpPosInf;
        return;
    }
    U128 m = v.man / kPow10.v[kWideDigits - kBcdWorkDigits];
    for (int i = kBcdWorkDigits - 1; i >= 0; --i) {
        SetDigit(out, i, static_cast<int>(m % 10));
        m /= 10;
    }
    int word = v.exp + (v.neg ? 6000 : 1000);
    out->exp = static_cast<std::uint16_t>(((word / 1000) << 12) | ((word / 100 % 10) << 8) |
                                          ((word / 10 % 10) << 4) | (word % 10));
}

Wide FromInt(std::int64_t n) {
    bool neg = n < 0;
    U128 m = neg ? static_cast<U128>(-(n + 1)) + 1 : static_cast<U128>(n);
    return Make(m, 0, neg);
}

namespace {

int CompareAbs(const Wide& a, const Wide& b) {
    if (a.man == 0 || b.man == 0) return (a.man != 0) - (b.man != 0);
    if (a.exp != b.exp) return a.exp < b.exp ? -1 : 1;
    if (a.man != b.man) return a.man < b.man ? -1 : 1;
    return 0;
}

}  // namespace

int Compare(const Wide& a, const Wide& b) {
    bool an = a.man && a.neg;
    bool bn = b.man && b.neg;
    if (an != bn) return an ? -1 : 1;
    int c = CompareAbs(a, b);
    return an ? -c : c;
}

Wide Add(const Wide& a, const Wide& b) {
    if (b.man == 0) return a;
    if (a.man == 0) return b;
    bool aBig = CompareAbs(a, b) >= 0;
    const Wide& big = aBig ? a : b;
    const Wide& small = aBig ? b : a;
    int d = big.exp - small.exp;
    if (d > 37) return big;
    // two guard digits below the 36 keep the aligned operand's digits
    U128 A = big.man * 100;
    U128 B = small.man * 100 / kPow10.v[d];
    U128 s = (big.neg == small.neg) ? A + B : A - B;
    return Make(s, big.exp - kWideDigits - 1, big.neg);
}

Wide Sub(const Wide& a, const Wide& b) {
    return Add(a, Neg(b));
}

Wide Mul(const Wide& a, const Wide& b) {
    if (a.man == 0 || b.man == 0) return {};
    auto ah = static_cast<std::uint64_t>(a.man / kE18),
         al = static_cast<std::uint64_t>(a.man % kE18);
    auto bh = static_cast<std::uint64_t>(b.man / kE18),
         bl = static_cast<std::uint64_t>(b.man % kE18);
    U128 hh = static_cast<U128>(ah) * bh;
    U128 mid = static_cast<U128>(ah) * bl + static_cast<U128>(al) * bh;
    U128 low = static_cast<U128>(al) * bl;
    // floor(product / 10^35), exactly
    U128 p = hh * 10 + (mid + low / kE18) / kPow10.v[17];
    return Make(p, a.exp + b.exp - kWideDigits + 1, a.neg != b.neg);
}

Wide Div(const Wide& a, const Wide& b) {
    if (a.man == 0 || b.man == 0) return {};
    U128 q = a.man / b.man;
    U128 r = a.man % b.man;
    for (int i = 0; i < 18; ++i) {
        r *= 100;
        q = q * 100 + r / b.man;
        r %= b.man;
    }
    return Make(q, a.exp - b.exp - kWideDigits, a.neg != b.neg);
}

Wide Half(const Wide& a) {
    return Make(a.man * 5, a.exp - kWideDigits, a.neg);
}

Wide Sqrt(const Wide& a) {
    if (a.man == 0) return {};
    // a = m x 10^e2 with e2 even and 1 <= m < 100
    int e2 = (a.exp % 2 == 0) ? a.exp : a.exp - 1;
    Wide m = a;
    m.neg = false;
    m.exp -= e2;
    double est = std::sqrt(static_cast<double>(m.man) * std::pow(10.0, m.exp - 35));
    Wide y = Make(static_cast<U128>(est * 1e16), -16, false);
    for (int i = 0; i < 3; ++i) y = Half(Add(y, Div(m, y)));
    y.exp += e2 / 2;  // y is not zero
    return y;
}

std::int64_t Floor(const Wide& v) {
    if (v.man == 0) return 0;
    if (v.exp < 0) return v.neg ? -1 : 0;
    U128 ip;
    bool frac = false;
    if (v.exp <= 35) {
        ip = v.man / kPow10.v[35 - v.exp];
        frac = v.man % kPow10.v[35 - v.exp] != 0;
    } else {
        ip = v.man * kPow10.v[v.exp - 35];
    }
    auto n = static_cast<std::int64_t>(ip);
    return v.neg ? -n - (frac ? 1 : 0) : n;
}

bool IsInteger(const Wide& v) {
    if (v.man == 0 || v.exp >= 35) return true;
    if (v.exp < 0) return false;
    return v.man % kPow10.v[35 - v.exp] == 0;
}

}  // namespace tl::test::reference
