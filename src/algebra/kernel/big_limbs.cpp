#include "algebra/kernel/big_limbs.h"

#include <bit>
#include <cstring>

namespace tl {

namespace {

CasLimb Low(CasWideLimb w) {
    return static_cast<CasLimb>(w);
}
CasLimb High(CasWideLimb w) {
    return static_cast<CasLimb>(w >> 64);
}

// a - b - borrow, with the borrow out.
CasLimb SubBorrow(CasLimb a, CasLimb b, CasLimb& borrow) {
    const CasLimb d = a - b;
    const CasLimb out = d - borrow;
    borrow = (a < b) || (d < borrow) ? 1 : 0;
    return out;
}

// A limb from `bytes` magnitude bytes, least significant first.
CasLimb LoadLimb(const std::uint8_t* p, int bytes) {
    CasLimb v = 0;
    if (std::endian::native == std::endian::little && bytes == kCasLimbBytes) {
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    for (int j = bytes - 1; j >= 0; --j) v = (v << 8) | p[j];
    return v;
}

}  // namespace

int CasLimbsLoad(const BigInt* b, CasLimb* out) {
    // Each limb is written once, whole: the loops that read it next do not
    // wait on bytes still on their way to memory.
    const int full = b->length / kCasLimbBytes;
    const int rest = b->length % kCasLimbBytes;
    for (int i = 0; i < full; ++i)
        out[i] = LoadLimb(b->magnitude + kCasLimbBytes * i, kCasLimbBytes);
    if (rest != 0) out[full] = LoadLimb(b->magnitude + kCasLimbBytes * full, rest);
    return CasLimbsTrim(out, CasLimbsFor(b->length));
}

void CasLimbsStore(BigInt* b, const CasLimb* d, int bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(b->magnitude, d, static_cast<std::size_t>(bytes));
    } else {
        for (int i = 0; i < bytes; ++i)
            b->magnitude[i] =
                static_cast<std::uint8_t>(d[i / kCasLimbBytes] >> (8 * (i % kCasLimbBytes)));
    }
    b->length = static_cast<std::uint8_t>(bytes);
}

BigInt* CasLimbsToBig(const CasLimb* d, int n, bool negative) {
    n = CasLimbsTrim(d, n);
    const int bytes = CasLimbsByteCount(d, n);
    if (bytes > kBigMaxBytes) return CasBigNewOverflow(negative);
    BigInt* b = CasBigAlloc(bytes);
    if (n == 0)
        b->magnitude[0] = 0;
    else
        CasLimbsStore(b, d, bytes);
    if (negative && n != 0) b->flags = kBigSignBit;
    return b;
}

int CasLimbsTrim(const CasLimb* d, int n) {
    while (n > 0 && d[n - 1] == 0) --n;
    return n;
}

int CasLimbsByteCount(const CasLimb* d, int n) {
    n = CasLimbsTrim(d, n);
    if (n == 0) return 1;
    return (n - 1) * kCasLimbBytes + (std::bit_width(d[n - 1]) + 7) / 8;
}

// Column by column: each product limb is summed in a three-limb accumulator
// and stored once.
void CasLimbsMul(CasLimb* r, const CasLimb* a, int na, const CasLimb* b, int nb) {
    if (na == 0 || nb == 0) {
        for (int i = 0; i < na + nb; ++i) r[i] = 0;
        return;
    }
    CasWideLimb sum = 0;
    for (int k = 0; k < na + nb - 1; ++k) {
        CasLimb over = 0;
        const int first = k < nb ? 0 : k - nb + 1;
        const int last = k < na ? k : na - 1;
        for (int i = first; i <= last; ++i) {
            const CasWideLimb p = CasWideLimb{a[i]} * b[k - i];
            sum += p;
            over += sum < p ? 1 : 0;
        }
        r[k] = Low(sum);
        sum = (sum >> 64) | (CasWideLimb{over} << 64);
    }
    r[na + nb - 1] = Low(sum);
}

// Long division with normalised divisor and two-limb quotient estimates,
// corrected by the divisor's second limb and, rarely, by one add-back.
void CasLimbsDivRem(CasLimb* q, CasLimb* r, const CasLimb* a, int na, const CasLimb* b, int nb) {
    if (nb == 1) {
        for (int i = 0; i < na; ++i) q[i] = a[i];
        r[0] = CasLimbsDivSmall(q, na, b[0]);
        return;
    }
    const int s = std::countl_zero(b[nb - 1]);
    auto shifted = [s](CasLimb hi, CasLimb lo) {
        return s == 0 ? hi : (hi << s) | (lo >> (64 - s));
    };
    CasLimb v[kCasMaxLimbs];
    CasLimb u[kCasMaxLimbs + 1];
    for (int i = nb - 1; i > 0; --i) v[i] = shifted(b[i], b[i - 1]);
    v[0] = b[0] << s;
    u[na] = s == 0 ? 0 : a[na - 1] >> (64 - s);
    for (int i = na - 1; i > 0; --i) u[i] = shifted(a[i], a[i - 1]);
    u[0] = a[0] << s;

    const CasLimb top = v[nb - 1];
    const CasLimb second = v[nb - 2];
    for (int j = na - nb; j >= 0; --j) {
        const CasWideLimb num = (CasWideLimb{u[j + nb]} << 64) | u[j + nb - 1];
        CasWideLimb qhat = num / top;
        CasWideLimb rhat = num - qhat * top;
        while (High(qhat) != 0 || qhat * second > ((rhat << 64) | u[j + nb - 2])) {
            --qhat;
            rhat += top;
            if (High(rhat) != 0) break;
        }
        CasLimb carry = 0;
        CasLimb borrow = 0;
        for (int i = 0; i < nb; ++i) {
            const CasWideLimb p = qhat * v[i] + carry;
            carry = High(p);
            u[i + j] = SubBorrow(u[i + j], Low(p), borrow);
        }
        u[j + nb] = SubBorrow(u[j + nb], carry, borrow);
        if (borrow != 0) {
            --qhat;
            CasLimb c = 0;
            for (int i = 0; i < nb; ++i) {
                const CasWideLimb t = CasWideLimb{u[i + j]} + v[i] + c;
                u[i + j] = Low(t);
                c = High(t);
            }
            u[j + nb] += c;
        }
        q[j] = Low(qhat);
    }
    for (int i = 0; i < nb; ++i) r[i] = s == 0 ? u[i] : (u[i] >> s) | (u[i + 1] << (64 - s));
}

CasLimb CasLimbsMulAdd(CasLimb* d, int n, CasLimb m, CasLimb add) {
    CasLimb carry = add;
    for (int i = 0; i < n; ++i) {
        const CasWideLimb t = CasWideLimb{d[i]} * m + carry;
        d[i] = Low(t);
        carry = High(t);
    }
    return carry;
}

CasLimb CasLimbsDivSmall(CasLimb* d, int n, CasLimb v) {
    CasLimb rem = 0;
    for (int i = n - 1; i >= 0; --i) {
        const CasWideLimb num = (CasWideLimb{rem} << 64) | d[i];
        d[i] = Low(num / v);
        rem = Low(num % v);
    }
    return rem;
}

CasLimb CasLimbPowerOfTen(int n) {
    CasLimb p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

void CasLimbsShiftRight(CasLimb* d, int& n, int bits) {
    const int limbs = bits / 64;
    const int s = bits % 64;
    if (limbs >= n) {
        n = 0;
        return;
    }
    const int m = n - limbs;
    for (int i = 0; i < m; ++i) {
        const CasLimb lo = d[i + limbs];
        const CasLimb hi = i + limbs + 1 < n ? d[i + limbs + 1] : 0;
        d[i] = s == 0 ? lo : (lo >> s) | (hi << (64 - s));
    }
    n = CasLimbsTrim(d, m);
}

void CasLimbsShiftLeft(CasLimb* d, int& n, int bits) {
    if (n == 0) return;
    const int limbs = bits / 64;
    const int s = bits % 64;
    d[n + limbs] = s == 0 ? 0 : d[n - 1] >> (64 - s);
    for (int i = n - 1; i >= 0; --i) {
        const CasLimb lo = i > 0 ? d[i - 1] : 0;
        d[i + limbs] = s == 0 ? d[i] : (d[i] << s) | (lo >> (64 - s));
    }
    for (int i = 0; i < limbs; ++i) d[i] = 0;
    n = CasLimbsTrim(d, n + limbs + 1);
}

void CasLimbsSub(CasLimb* a, int& na, const CasLimb* b, int nb) {
    CasLimb borrow = 0;
    for (int i = 0; i < nb; ++i) a[i] = SubBorrow(a[i], b[i], borrow);
    for (int i = nb; borrow != 0 && i < na; ++i) a[i] = SubBorrow(a[i], 0, borrow);
    na = CasLimbsTrim(a, na);
}

void CasLimbsAdd(CasLimb* a, int& na, const CasLimb* b, int nb) {
    const int n = na > nb ? na : nb;
    for (int i = na; i <= n; ++i) a[i] = 0;
    CasLimb carry = 0;
    for (int i = 0; i < n; ++i) {
        const CasWideLimb t = CasWideLimb{a[i]} + (i < nb ? b[i] : 0) + carry;
        a[i] = Low(t);
        carry = High(t);
    }
    a[n] = carry;
    na = CasLimbsTrim(a, n + 1);
}

int CasLimbsCompare(const CasLimb* a, int na, const CasLimb* b, int nb) {
    if (na != nb) return na > nb ? 1 : 2;
    for (int i = na - 1; i >= 0; --i)
        if (a[i] != b[i]) return a[i] > b[i] ? 1 : 2;
    return 0;
}

int CasLimbsTrailingZeros(const CasLimb* d, int n) {
    int bits = 0;
    for (int i = 0; i < n; ++i) {
        if (d[i] != 0) return bits + std::countr_zero(d[i]);
        bits += 64;
    }
    return bits;
}

}  // namespace tl
