#include "algebra/kernel/big_gcd.h"

#include <algorithm>

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_limbs.h"

namespace tl {

namespace {

// A signed value in limbs, for the extended gcd's vectors.
struct Signed {
    bool negative = false;
    int n = 0;
    CasLimb d[kCasMaxLimbs] = {};
};

Signed FromLimbs(const CasLimb* d, int n, bool negative = false) {
    Signed s;
    s.n = n;
    std::copy(d, d + n, s.d);
    s.negative = negative && n != 0;
    return s;
}

Signed Small(int v) {
    const CasLimb m = static_cast<CasLimb>(v < 0 ? -v : v);
    return FromLimbs(&m, m != 0 ? 1 : 0, v < 0);
}

Signed Negated(Signed s) {
    s.negative = !s.negative && s.n != 0;
    return s;
}

Signed Sum(Signed a, const Signed& b) {
    if (a.negative == b.negative) {
        CasLimbsAdd(a.d, a.n, b.d, b.n);
        return a;
    }
    switch (CasLimbsCompare(a.d, a.n, b.d, b.n)) {
        case 0:
            return Signed{};
        case 1:
            CasLimbsSub(a.d, a.n, b.d, b.n);
            return a;
        default: {
            Signed r = b;
            CasLimbsSub(r.d, r.n, a.d, a.n);
            return r;
        }
    }
}

Signed Difference(Signed a, const Signed& b) {
    return Sum(a, Negated(b));
}

bool IsOdd(const Signed& s) {
    return s.n != 0 && (s.d[0] & 1) != 0;
}

// Exact halving of an even value.
void Halve(Signed& s) {
    CasLimbsShiftRight(s.d, s.n, 1);
    if (s.n == 0) s.negative = false;
}

BigInt* ToBig(const Signed& s) {
    return CasLimbsToBig(s.d, s.n, s.negative);
}

// The special one of two operands, the other freed; null when both are ordinary.
BigInt* Propagated(BigInt* a, BigInt* b) {
    if (!CasBigIsSpecial(a) && !CasBigIsSpecial(b)) return nullptr;
    if (!CasBigIsSpecial(a)) std::swap(a, b);
    if (b != a) CasBigFree(b);
    return a;
}

// The magnitudes of a and b into limbs; the records are freed (once when they
// are the same record).
void TakeMagnitudes(BigInt* a, BigInt* b, CasLimb* x, int& nx, CasLimb* y, int& ny) {
    nx = CasLimbsLoad(a, x);
    ny = CasLimbsLoad(b, y);
    if (b != a) CasBigFree(b);
    CasBigFree(a);
}

}  // namespace

std::uint8_t CasByteGcd(std::uint8_t a, std::uint8_t b) {
    while (b != 0) {
        const std::uint8_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

BigInt* CasBigGcd(BigInt* a, BigInt* b) {
    if (BigInt* special = Propagated(a, b)) return special;
    CasLimb x[kCasMaxLimbs];
    CasLimb y[kCasMaxLimbs];
    int nx = 0, ny = 0;
    TakeMagnitudes(a, b, x, nx, y, ny);
    if (nx == 0 || ny == 0)
        return nx == 0 ? CasLimbsToBig(y, ny, false) : CasLimbsToBig(x, nx, false);
    const int zx = CasLimbsTrailingZeros(x, nx);
    const int zy = CasLimbsTrailingZeros(y, ny);
    CasLimbsShiftRight(x, nx, zx);
    CasLimbsShiftRight(y, ny, zy);
    // Both odd: the difference of the larger and the smaller is even.
    for (;;) {
        const int order = CasLimbsCompare(x, nx, y, ny);
        if (order == 0) break;
        if (order == 2) {
            std::swap(x, y);
            std::swap(nx, ny);
        }
        CasLimbsSub(x, nx, y, ny);
        CasLimbsShiftRight(x, nx, CasLimbsTrailingZeros(x, nx));
    }
    CasLimbsShiftLeft(x, nx, std::min(zx, zy));
    return CasLimbsToBig(x, nx, false);
}

BigInt* CasBigExtGcd(BigInt* u, BigInt* v, BigInt** x, BigInt** y) {
    if (BigInt* special = Propagated(u, v)) {
        *x = CasBigFromByte(0);
        *y = CasBigFromByte(0);
        return special;
    }
    CasLimb lu[kCasMaxLimbs];
    CasLimb lv[kCasMaxLimbs];
    int nu = 0, nv = 0;
    TakeMagnitudes(u, v, lu, nu, lv, nv);
    if (nu == 0 || nv == 0) {
        *x = CasBigFromByte(0);
        *y = CasBigFromByte(0);
        return CasBigFromByte(0);
    }
    const auto isOne = [](const CasLimb* d, int n) { return n == 1 && d[0] == 1; };
    if (isOne(lu, nu) || isOne(lv, nv)) {
        const bool uIsOne = isOne(lu, nu);
        *x = CasBigFromByte(uIsOne ? 1 : 0);
        *y = CasBigFromByte(uIsOne ? 0 : 1);
        return CasBigFromByte(1);
    }
    const int k = std::min(CasLimbsTrailingZeros(lu, nu), CasLimbsTrailingZeros(lv, nv));
    CasLimbsShiftRight(lu, nu, k);
    CasLimbsShiftRight(lv, nv, k);
    const Signed su = FromLimbs(lu, nu);
    const Signed sv = FromLimbs(lv, nv);

    Signed u1 = Small(1), u2 = Small(0), u3 = su;
    Signed w1 = sv, w2 = Difference(Small(1), su), w3 = sv;
    Signed t1, t2, t3;
    if (IsOdd(su)) {
        t1 = Small(0);
        t2 = Small(-1);
        t3 = Negated(sv);
    } else {
        t1 = Sum(Small(1), sv);
        Halve(t1);
        t2 = Negated(su);
        Halve(t2);
        t3 = su;
        Halve(t3);
    }
    do {
        while (!IsOdd(t3)) {
            if (IsOdd(t1) || IsOdd(t2)) {
                t1 = Sum(t1, sv);
                t2 = Difference(t2, su);
            }
            Halve(t1);
            Halve(t2);
            Halve(t3);
        }
        if (!t3.negative) {
            u1 = t1, u2 = t2, u3 = t3;
        } else {
            w1 = Difference(sv, t1);
            w2 = Negated(Sum(su, t2));
            w3 = Negated(t3);
        }
        t1 = Difference(u1, w1);
        t2 = Difference(u2, w2);
        t3 = Difference(u3, w3);
        if (t1.negative) {
            t1 = Sum(t1, sv);
            t2 = Difference(t2, su);
        }
    } while (t3.n != 0);
    CasLimbsShiftLeft(u3.d, u3.n, k);
    *x = ToBig(u1);
    *y = ToBig(u2);
    return ToBig(u3);
}

}  // namespace tl
