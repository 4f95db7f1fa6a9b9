#include "algebra/solve/cas_hensel.h"

#include <bit>
#include <optional>

#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_bytes.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_mod.h"
#include "algebra/kernel/big_int_power.h"
#include "algebra/kernel/big_int_real.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_int_term_list.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_factor_zx.h"

namespace tl {

namespace {

CasZpPoly ProductModP(const std::vector<CasZpPoly>& factors, std::uint64_t mask, bool chosen,
                      std::uint16_t p) {
    CasZpPoly r{1};
    for (std::size_t i = 0; i < factors.size(); ++i)
        if (((mask >> i) & 1u) == (chosen ? 1u : 0u)) r = CasZpMul(r, factors[i], p);
    return r;
}

CasZpPoly ScaleToLeadDense(const CasZpPoly& g, std::uint16_t c, std::uint16_t p) {
    if (g.empty()) return g;
    const auto factor =
        static_cast<std::uint16_t>(static_cast<std::uint32_t>(c) * CasZpInverse(g.back(), p) % p);
    return CasZpScale(g, factor, p);
}

using Wide = __int128;

// The value of b (null for 0) when its magnitude is below 2^56.
bool SmallValue(const BigInt* b, std::int64_t* v) {
    *v = 0;
    if (!b) return true;
    if (CasBigIsSpecial(b) || b->length > 7) return false;
    std::uint64_t m = 0;
    for (int i = b->length; i-- > 0;) m = (m << 8) | b->magnitude[i];
    *v = CasBigIsNegative(b) ? -static_cast<std::int64_t>(m) : static_cast<std::int64_t>(m);
    return true;
}

BigInt* FromWide(Wide v) {
    const bool negative = v < 0;
    auto m = static_cast<unsigned __int128>(negative ? -v : v);
    BigInt* b = CasBigAlloc(16);
    for (int i = 0; i < 16; ++i) {
        b->magnitude[i] = static_cast<std::uint8_t>(m & 0xFF);
        m >>= 8;
    }
    b->flags = negative ? kBigSignBit : 0;
    CasBigNormalize(b);
    return b;
}

std::uint16_t WideResidue(Wide v, std::uint16_t p) {
    const Wide r = v % p;
    return static_cast<std::uint16_t>(r < 0 ? r + p : r);
}

CasZpPoly WideResidues(const std::vector<Wide>& a, std::uint16_t p) {
    CasZpPoly r(a.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) r[i] = WideResidue(a[i], p);
    CasZpTrim(r);
    return r;
}

std::vector<Wide> WideFromResidues(const CasZpPoly& w, std::uint16_t p) {
    std::vector<Wide> a(w.size(), 0);
    for (std::size_t i = 0; i < w.size(); ++i) a[i] = CasZpSymmetric(w[i], p);
    return a;
}

// target - g h.
std::vector<Wide> WideError(const std::vector<Wide>& target, const std::vector<Wide>& g,
                            const std::vector<Wide>& h) {
    std::vector<Wide> e = target;
    if (e.size() < g.size() + h.size() - 1) e.resize(g.size() + h.size() - 1, 0);
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (g[i] == 0) continue;
        for (std::size_t j = 0; j < h.size(); ++j) e[i + j] -= g[i] * h[j];
    }
    return e;
}

bool AllZero(const std::vector<Wide>& a) {
    for (Wide v : a)
        if (v != 0) return false;
    return true;
}

CasIntPoly PolyFromWide(const std::vector<Wide>& a) {
    CasIntPoly r;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != 0) r.Set(static_cast<int>(i), FromWide(a[i]));
    return r;
}

// The lifting loop in machine integers, step for step the one on big
// integers, when every value it can meet stays below 2^126: false (and
// nothing written) when it might not.
bool LiftWide(const CasIntPoly& f, std::int64_t lc, const CasZpPoly& g, const CasZpPoly& h,
              const CasZpPoly& s, const CasZpPoly& t, const BigInt* limitBig, std::uint16_t p,
              bool* closed, CasIntPoly* liftedG, CasIntPoly* liftedH) {
    std::int64_t limit = 0;
    if (!SmallValue(limitBig, &limit) || limit <= 0) return false;
    // Coefficients of G and H stay below 2 limit p; products of n + 1 pairs
    // of them must fit.
    const Wide x = Wide{2} * limit * p;
    if (x >= (Wide{1} << 62)) return false;
    const Wide n = f.Degree() + 1;
    if (x * x >= (Wide{1} << 125) / n) return false;
    std::vector<Wide> target(static_cast<std::size_t>(f.Degree() + 1), 0);
    for (int i = 0; i <= f.Degree(); ++i) {
        std::int64_t v = 0;
        if (!SmallValue(f.Coef(i), &v)) return false;
        target[static_cast<std::size_t>(i)] = Wide{v} * lc;
    }
    std::vector<Wide> liftG = WideFromResidues(g, p);
    std::vector<Wide> liftH = WideFromResidues(h, p);
    liftG[static_cast<std::size_t>(CasZpDegree(g))] = lc;
    liftH[static_cast<std::size_t>(CasZpDegree(h))] = lc;
    std::vector<Wide> e = WideError(target, liftG, liftH);
    Wide m = p;
    const Wide trail = target[0] < 0 ? -target[0] : target[0];
    bool trailChecked = trail == 0 || p < 3;
    while (!AllZero(e) && m < limit) {
        CasPollBreak();
        if (!trailChecked && m > 2 * trail) {
            trailChecked = true;
            if (liftG[0] == 0 || trail % liftG[0] != 0) {
                *closed = false;
                return true;
            }
        }
        for (Wide& v : e) v /= m;
        const CasZpPoly c = WideResidues(e, p);
        const CasZpPoly u = CasZpMul(s, c, p);
        const CasZpPoly v = CasZpMul(t, c, p);
        CasZpPoly q, r;
        CasZpDivMod(u, h, p, &q, &r);
        const CasZpPoly w = CasZpAdd(v, CasZpMul(q, g, p), p);
        if (liftG.size() < w.size()) liftG.resize(w.size(), 0);
        for (std::size_t i = 0; i < w.size(); ++i) liftG[i] += m * CasZpSymmetric(w[i], p);
        if (liftH.size() < r.size()) liftH.resize(r.size(), 0);
        for (std::size_t i = 0; i < r.size(); ++i) liftH[i] += m * CasZpSymmetric(r[i], p);
        m *= p;
        e = WideError(target, liftG, liftH);
    }
    *closed = AllZero(e);
    if (*closed) {
        *liftedG = PolyFromWide(liftG);
        *liftedH = PolyFromWide(liftH);
    }
    return true;
}

// True when d is a nonzero divisor of n (d null for 0).
bool DividesExactly(const BigInt* d, const BigInt* n) {
    if (!d || CasBigIsZero(d)) return false;
    BigInt* remainder = nullptr;
    CasBigFree(CasBigDivMod(CasBigCopy(n), CasBigCopy(d), &remainder));
    const bool exact = !remainder || CasBigIsZero(remainder);
    if (remainder) CasBigFree(remainder);
    return exact;
}

}  // namespace

BcdReal CasBombieriNorm(const CasIntPoly& f, int* err) {
    *err = 0;
    BcdReal sum{};
    CasRealZero(sum);
    const int n = f.Degree();
    for (int i = 0; i <= n && *err == 0; ++i) {
        const BigInt* a = f.Coef(i);
        if (!a) continue;
        BigInt* c = CasBigBinomial(CasBigFromLong(n), CasBigFromLong(i));
        BcdReal term{};
        if (c->length > 2 * a->length) {
            CasRealOne(term);
            CasBigFree(c);
        } else {
            BcdReal ra = CasBigToReal(CasBigCopy(a), err);
            if (*err == 0) {
                const BcdReal rc = CasBigToReal(c, err);
                if (*err == 0) term = CasRealDiv(ra, rc, err);
                if (*err == 0) term = CasRealMul(term, ra, err);
            } else {
                CasBigFree(c);
            }
        }
        if (*err == 0) sum = CasRealAdd(sum, term, err);
    }
    if (*err != 0) return sum;
    return CasRealSqrt(sum, err);
}

BigInt* CasFactorCoefficientBound(const CasIntPoly& f, int* err) {
    *err = 0;
    const int n = f.Degree() < 1 ? 1 : f.Degree();
    BcdReal three{}, degree{};
    CasRealFromShort(3, three);
    CasRealFromShort(static_cast<std::int16_t>(n), degree);
    BcdReal s = CasRealPower(three, degree, err);
    if (*err == 0) s = CasRealDiv(s, degree, err);
    if (*err == 0) s = CasRealSqrt(s, err);
    if (*err == 0) s = CasRealMul(s, CasRealFromText(kCasFactorBoundConstant), err);
    BcdReal norm{};
    if (*err == 0) norm = CasBombieriNorm(f, err);
    if (*err == 0) s = CasRealMul(s, norm, err);
    if (*err != 0) return nullptr;
    BigInt* b = CasBigFromReal(s);
    if (CasBigIsSpecial(b)) {
        CasBigFree(b);
        *err = 15;
        return nullptr;
    }
    return CasBigAddByte(b, 1);
}


// A factor's constant term divides lc f(0) and is at most |lc f(0)|: once the
// modulus passes twice that, a lifted constant term that does not divide it
// shows that the pair lifts to no factorisation, and the lift stops there with
// the answer the full lift would give.
bool CasHenselLiftDense(const CasIntPoly& f, const CasZpPoly& g0, const CasZpPoly& h0,
                        const BigInt* bound, std::uint16_t p, CasIntPoly* factor,
                        CasIntPoly* cofactor) {
    if (f.IsZero() || g0.empty() || h0.empty()) return false;
    BigInt* lc = CasBigCopy(f.Lead());
    const std::uint16_t lcp = CasBigResidue(lc, p);
    CasIntPoly target = f;
    target.Scale(lc);
    const CasZpPoly g = ScaleToLeadDense(g0, lcp, p);
    const CasZpPoly h = ScaleToLeadDense(h0, lcp, p);
    CasZpPoly s, t;
    if (CasZpExtGcd(g, h, p, &s, &t) != CasZpPoly{1}) {
        CasBigFree(lc);
        return false;  // not coprime modulo p: not a pair to lift
    }
    BigInt* limit = CasBigMul(CasBigAbs(CasBigCopy(lc)), CasBigCopy(bound));
    limit = CasBigDouble(limit);
    std::int64_t smallLc = 0;
    bool wideClosed = false;
    CasIntPoly liftG, liftH;
    if (SmallValue(lc, &smallLc) &&
        LiftWide(f, smallLc, g, h, s, t, limit, p, &wideClosed, &liftG, &liftH)) {
        CasBigFree(limit);
        if (wideClosed) {
            BigInt* content = liftG.Content();
            liftG.DivScalar(content);
            liftH.Scale(content);
            liftH.DivScalar(lc);
            CasBigFree(content);
            *factor = std::move(liftG);
            *cofactor = std::move(liftH);
        }
        CasBigFree(lc);
        return wideClosed;
    }
    liftG = CasIntPoly::FromResidues(g, p);
    liftH = CasIntPoly::FromResidues(h, p);
    liftG.Set(CasZpDegree(g), CasBigCopy(lc));
    liftH.Set(CasZpDegree(h), CasBigCopy(lc));
    CasIntPoly e = target;
    e.Sub(liftG * liftH);
    BigInt* m = CasBigFromLong(p);
    BigInt* prime = CasBigFromLong(p);
    const BigInt* trail = target.Coef(0);
    BigInt* twiceTrail = trail && p >= 3 ? CasBigDouble(CasBigAbs(CasBigCopy(trail))) : nullptr;
    bool refuted = false;
    while (!e.IsZero() && CasBigCompare(m, limit) == 2) {
        CasPollBreak();
        if (twiceTrail && CasBigCompareMagnitude(twiceTrail, m) == 2) {
            CasBigFree(twiceTrail);
            twiceTrail = nullptr;
            if (!DividesExactly(liftG.Coef(0), trail)) {
                refuted = true;
                break;
            }
        }
        e.DivScalar(m);
        const CasZpPoly c = e.Residues(p);
        const CasZpPoly u = CasZpMul(s, c, p);
        const CasZpPoly v = CasZpMul(t, c, p);
        CasZpPoly q, r;
        CasZpDivMod(u, h, p, &q, &r);
        const CasZpPoly w = CasZpAdd(v, CasZpMul(q, g, p), p);
        liftG.AddScaledResidues(m, w, p);
        liftH.AddScaledResidues(m, r, p);
        m = CasBigMul(m, CasBigCopy(prime));
        e = target;
        e.Sub(liftG * liftH);
    }
    if (twiceTrail) CasBigFree(twiceTrail);
    CasBigFree(m);
    CasBigFree(limit);
    CasBigFree(prime);
    const bool closed = !refuted && e.IsZero();
    if (closed) {
        BigInt* content = liftG.Content();
        liftG.DivScalar(content);
        liftH.Scale(content);
        liftH.DivScalar(lc);
        CasBigFree(content);
        *factor = std::move(liftG);
        *cofactor = std::move(liftH);
    }
    CasBigFree(lc);
    return closed;
}

bool CasTrySubsetsDense(const CasIntPoly& f, const std::vector<CasZpPoly>& factors, int d,
                        const BigInt* bound, std::uint16_t p, CasIntPoly* factor,
                        CasIntPoly* cofactor, std::uint64_t* mask,
                        const CasLiftedConstants* lifted) {
    const std::size_t n = factors.size();
    if (n < 2 || n > 63) return false;
    const std::uint64_t full = (std::uint64_t{1} << n) - 1;
    std::vector<int> degrees(n);
    for (std::size_t i = 0; i < n; ++i) degrees[i] = CasZpDegree(factors[i]);
    // Up to 2^20 masks, each mask's degree sum comes from the mask without
    // its lowest bit.
    std::vector<int> sums;
    if (n <= 20) {
        sums.assign(static_cast<std::size_t>(full) + 1, 0);
        for (std::uint64_t m = 1; m <= full; ++m)
            sums[m] = sums[m & (m - 1)] + degrees[static_cast<std::size_t>(std::countr_zero(m))];
    }
    std::uint64_t last = 0;
    std::optional<CasLiftedConstants> own;
    for (std::uint64_t m = 1; m < full; ++m) {
        int sum = 0;
        if (!sums.empty()) {
            sum = sums[m];
        } else {
            for (std::size_t i = 0; i < n; ++i)
                if ((m >> i) & 1u) sum += degrees[i];
        }
        if (sum != d) continue;
        last = m;
        if (!lifted) lifted = &own.emplace(f, factors, p);
        if (!lifted->MayDivide(m)) continue;
        if (CasHenselLiftDense(f, ProductModP(factors, m, true, p),
                               ProductModP(factors, m, false, p), bound, p, factor, cofactor)) {
            if (mask) *mask = m;
            return true;
        }
    }
    if (mask) *mask = last;
    return false;
}

}  // namespace tl
