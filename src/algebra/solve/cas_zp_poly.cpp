#include "algebra/solve/cas_zp_poly.h"

#include <algorithm>

#include "algebra/kernel/big_int_arith.h"

namespace tl {

namespace {

std::uint16_t MulMod(std::uint32_t a, std::uint32_t b, std::uint16_t p) {
    return static_cast<std::uint16_t>(a * b % p);
}

std::uint16_t SubMod(std::uint16_t a, std::uint16_t b, std::uint16_t p) {
    return static_cast<std::uint16_t>(a >= b ? a - b : a + p - b);
}

}  // namespace

std::uint16_t CasBigResidue(const BigInt* b, std::uint16_t p) {
    std::uint32_t r = 0;
    for (int i = b->length; i-- > 0;) r = (r * 256 + b->magnitude[i]) % p;
    if (CasBigIsNegative(b) && r != 0) r = p - r;
    return static_cast<std::uint16_t>(r);
}

std::uint16_t CasZpInverse(std::uint16_t a, std::uint16_t p) {
    std::int32_t r0 = p, r1 = a % p, t0 = 0, t1 = 1;
    while (r1 != 0) {
        const std::int32_t q = r0 / r1;
        std::swap(r0, r1);
        r1 -= q * r0;
        std::swap(t0, t1);
        t1 -= q * t0;
    }
    return static_cast<std::uint16_t>(t0 < 0 ? t0 + p : t0);
}

void CasZpTrim(CasZpPoly& a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
}

CasZpPoly CasZpAdd(const CasZpPoly& a, const CasZpPoly& b, std::uint16_t p) {
    CasZpPoly r(std::max(a.size(), b.size()), 0);
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::uint32_t s = (i < a.size() ? a[i] : 0u) + (i < b.size() ? b[i] : 0u);
        r[i] = static_cast<std::uint16_t>(s % p);
    }
    CasZpTrim(r);
    return r;
}

CasZpPoly CasZpSub(const CasZpPoly& a, const CasZpPoly& b, std::uint16_t p) {
    CasZpPoly r(std::max(a.size(), b.size()), 0);
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = SubMod(i < a.size() ? a[i] : 0, i < b.size() ? b[i] : 0, p);
    CasZpTrim(r);
    return r;
}

CasZpPoly CasZpMul(const CasZpPoly& a, const CasZpPoly& b, std::uint16_t p) {
    if (a.empty() || b.empty()) return {};
    // Sums of products are gathered in 64 bits and reduced once per place.
    std::vector<std::uint64_t> acc(a.size() + b.size() - 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == 0) continue;
        for (std::size_t j = 0; j < b.size(); ++j)
            acc[i + j] += static_cast<std::uint32_t>(a[i]) * b[j];
    }
    const CasZpReducer red(p);
    CasZpPoly r(acc.size());
    for (std::size_t i = 0; i < acc.size(); ++i) r[i] = static_cast<std::uint16_t>(red(acc[i]));
    CasZpTrim(r);
    return r;
}

CasZpPoly CasZpScale(const CasZpPoly& a, std::uint16_t c, std::uint16_t p) {
    CasZpPoly r(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) r[i] = MulMod(a[i], c, p);
    CasZpTrim(r);
    return r;
}

void CasZpDivMod(const CasZpPoly& a, const CasZpPoly& b, std::uint16_t p, CasZpPoly* q,
                 CasZpPoly* r) {
    const int db = CasZpDegree(b);
    const int da = CasZpDegree(a);
    if (da < db) {
        if (q) q->clear();
        if (r) {
            *r = a;
            CasZpTrim(*r);
        }
        return;
    }
    const CasZpReducer red(p);
    // The remainder is worked out in place, one reduction per product; the
    // quotient's places are read off as they are cleared.
    CasZpPoly rem = a;
    CasZpPoly quo(static_cast<std::size_t>(da - db + 1), 0);
    const std::uint32_t inv = CasZpInverse(b.back(), p);
    for (int k = da; k >= db; --k) {
        const std::uint32_t top = rem[static_cast<std::size_t>(k)];
        if (top == 0) continue;
        const std::uint32_t c = red(static_cast<std::uint64_t>(top) * inv);
        quo[static_cast<std::size_t>(k - db)] = static_cast<std::uint16_t>(c);
        const std::uint32_t negC = p - c;
        std::uint16_t* row = &rem[static_cast<std::size_t>(k - db)];
        for (int j = 0; j < db; ++j)
            row[j] = static_cast<std::uint16_t>(red(row[j] + negC * b[static_cast<std::size_t>(j)]));
    }
    rem.resize(static_cast<std::size_t>(db));
    CasZpTrim(rem);
    CasZpTrim(quo);
    if (q) *q = std::move(quo);
    if (r) *r = std::move(rem);
}

void CasZpRemInPlace(CasZpPoly& a, const CasZpPoly& b, const CasZpReducer& red) {
    CasZpTrim(a);
    const int db = CasZpDegree(b);
    const int da = CasZpDegree(a);
    if (da < db) return;
    const std::uint32_t p = red.p;
    const std::uint32_t inv = CasZpInverse(b.back(), static_cast<std::uint16_t>(p));
    for (int k = da; k >= db; --k) {
        const std::uint32_t top = a[static_cast<std::size_t>(k)];
        if (top == 0) continue;
        const std::uint32_t negC = p - red(static_cast<std::uint64_t>(top) * inv);
        std::uint16_t* row = &a[static_cast<std::size_t>(k - db)];
        for (int j = 0; j < db; ++j)
            row[j] = static_cast<std::uint16_t>(red(row[j] + negC * b[static_cast<std::size_t>(j)]));
    }
    a.resize(static_cast<std::size_t>(db));
    CasZpTrim(a);
}

CasZpPoly CasZpRem(const CasZpPoly& a, const CasZpPoly& b, std::uint16_t p) {
    CasZpPoly r;
    CasZpDivMod(a, b, p, nullptr, &r);
    return r;
}

CasZpPoly CasZpMonic(const CasZpPoly& a, std::uint16_t p) {
    if (a.empty() || a.back() == 1) return a;
    return CasZpScale(a, CasZpInverse(a.back(), p), p);
}

CasZpPoly CasZpGcd(CasZpPoly a, CasZpPoly b, std::uint16_t p) {
    const CasZpReducer red(p);
    CasZpTrim(a);
    CasZpTrim(b);
    while (!b.empty()) {
        CasZpRemInPlace(a, b, red);
        std::swap(a, b);
    }
    return CasZpMonic(a, p);
}

CasZpPoly CasZpExtGcd(const CasZpPoly& a, const CasZpPoly& b, std::uint16_t p, CasZpPoly* s,
                      CasZpPoly* t) {
    CasZpPoly r0 = a, r1 = b;
    CasZpPoly s0{1}, s1, t0, t1{1};
    while (!r1.empty()) {
        CasZpPoly q, r;
        CasZpDivMod(r0, r1, p, &q, &r);
        r0 = std::move(r1);
        r1 = std::move(r);
        CasZpPoly s2 = CasZpSub(s0, CasZpMul(q, s1, p), p);
        s0 = std::move(s1);
        s1 = std::move(s2);
        CasZpPoly t2 = CasZpSub(t0, CasZpMul(q, t1, p), p);
        t0 = std::move(t1);
        t1 = std::move(t2);
    }
    if (!r0.empty() && r0.back() != 1) {
        const std::uint16_t inv = CasZpInverse(r0.back(), p);
        r0 = CasZpScale(r0, inv, p);
        s0 = CasZpScale(s0, inv, p);
        t0 = CasZpScale(t0, inv, p);
    }
    if (s) *s = std::move(s0);
    if (t) *t = std::move(t0);
    return r0;
}

CasZpPoly CasZpDeriv(const CasZpPoly& a, std::uint16_t p) {
    if (a.size() < 2) return {};
    CasZpPoly r(a.size() - 1);
    for (std::size_t i = 1; i < a.size(); ++i) r[i - 1] = MulMod(a[i], i % p, p);
    CasZpTrim(r);
    return r;
}

}  // namespace tl
