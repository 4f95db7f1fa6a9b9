#include "algebra/solve/cas_multi_lift.h"

#include <algorithm>

#include "algebra/kernel/cas_break.h"

namespace tl {

namespace {

using U64 = std::uint64_t;
using MPoly = CasMultiModPoly;
using UPoly = CasUniModPoly;

void Trim(UPoly& a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
}

UPoly UMul(const UPoly& a, const UPoly& b, const CasModQ& m) {
    if (a.empty() || b.empty()) return {};
    UPoly r(a.size() + b.size() - 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i]) continue;
        for (std::size_t j = 0; j < b.size(); ++j) r[i + j] = m.Add(r[i + j], m.Mul(a[i], b[j]));
    }
    Trim(r);
    return r;
}

UPoly UAdd(UPoly a, const UPoly& b, const CasModQ& m) {
    if (a.size() < b.size()) a.resize(b.size(), 0);
    for (std::size_t i = 0; i < b.size(); ++i) a[i] = m.Add(a[i], b[i]);
    Trim(a);
    return a;
}

// a = quo b + rem, b's leading coefficient a unit.
void UDivMod(const UPoly& a, const UPoly& b, const CasModQ& m, UPoly* quo, UPoly* rem) {
    UPoly r = a;
    Trim(r);
    const std::size_t db = b.size() - 1;
    const U64 inv = m.Inv(b.back());
    UPoly q(r.size() > db ? r.size() - db : 0, 0);
    while (!r.empty() && r.size() - 1 >= db) {
        const std::size_t shift = r.size() - 1 - db;
        const U64 c = m.Mul(r.back(), inv);
        q[shift] = c;
        for (std::size_t i = 0; i <= db; ++i)
            r[i + shift] = m.Sub(r[i + shift], m.Mul(c, b[i]));
        Trim(r);
    }
    Trim(q);
    *quo = std::move(q);
    *rem = std::move(r);
}

CasZpPoly ToZp(const UPoly& a, std::uint16_t p) {
    CasZpPoly r(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) r[i] = static_cast<std::uint16_t>(a[i] % p);
    CasZpTrim(r);
    return r;
}

// The x-only part of a (the indices below D0) and back.
UPoly XPart(const MPoly& a, const CasMultiShape& s) {
    UPoly r(a.begin(), a.begin() + s.cap[0] + 1);
    Trim(r);
    return r;
}

MPoly FromX(const UPoly& a, const CasMultiShape& s) {
    MPoly r(s.size, 0);
    std::copy(a.begin(), a.end(), r.begin());
    return r;
}

bool IsZero(const MPoly& a) {
    return std::all_of(a.begin(), a.end(), [](U64 c) { return c == 0; });
}

// The product with every exponent kept within limit (terms beyond dropped).
MPoly Mul(const MPoly& a, const MPoly& b, const CasMultiShape& s, const std::vector<int>& limit,
          const CasModQ& m) {
    std::vector<std::size_t> ia, ib;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i]) ia.push_back(i);
    for (std::size_t i = 0; i < b.size(); ++i)
        if (b[i]) ib.push_back(i);
    MPoly r(s.size, 0);
    const int nv = s.Vars();
    for (std::size_t i : ia) {
        const std::uint16_t* ea = &s.exps[i * static_cast<std::size_t>(nv)];
        for (std::size_t j : ib) {
            const std::uint16_t* eb = &s.exps[j * static_cast<std::size_t>(nv)];
            bool inside = true;
            for (int v = 0; v < nv && inside; ++v) inside = ea[v] + eb[v] <= limit[v];
            if (inside) r[i + j] = m.Add(r[i + j], m.Mul(a[i], b[j]));
        }
    }
    return r;
}

void SubInPlace(MPoly& a, const MPoly& b, const CasModQ& m) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = m.Sub(a[i], b[i]);
}

// a with variable v set to 0.
MPoly AtZero(const MPoly& a, const CasMultiShape& s, int v) {
    MPoly r(s.size, 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] && s.Exp(i, v) == 0) r[i] = a[i];
    return r;
}

// The coefficient of z_v^e.
MPoly CoefOf(const MPoly& a, const CasMultiShape& s, int v, int e) {
    MPoly r(s.size, 0);
    const std::size_t shift = static_cast<std::size_t>(e) * s.stride[static_cast<std::size_t>(v)];
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] && s.Exp(i, v) == e) r[i - shift] = a[i];
    return r;
}

// a += b z_v^e (b free of z_v).
void AddTimesPower(MPoly& a, const MPoly& b, const CasMultiShape& s, int v, int e,
                   const CasModQ& m) {
    const std::size_t shift = static_cast<std::size_t>(e) * s.stride[static_cast<std::size_t>(v)];
    for (std::size_t i = 0; i < b.size(); ++i)
        if (b[i] && s.Exp(i, v) + e <= s.cap[static_cast<std::size_t>(v)])
            a[i + shift] = m.Add(a[i + shift], b[i]);
}

int DegreeIn(const MPoly& a, const CasMultiShape& s, int v) {
    int d = -1;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i]) d = std::max(d, s.Exp(i, v));
    return d;
}

struct Lifter {
    const CasMultiShape& s;
    const CasModQ& m;
    const std::vector<int>& limit;
    UPoly a0, b0;  // the images of G and H
    UPoly bs, bt;  // bs b0 + bt a0 = 1
};

// sigma B + tau A = C modulo q and z_1^(limit+1) .. z_l^(limit+1), with
// deg sigma < deg A in x; A and B reduce to a0 and b0 at z = 0.
void Diophantine(const Lifter& L, const MPoly& A, const MPoly& B, const MPoly& C, int l,
                 MPoly* sigma, MPoly* tau) {
    if (l == 0) {
        const UPoly c = XPart(C, L.s);
        UPoly quo, rem;
        UDivMod(UMul(L.bs, c, L.m), L.a0, L.m, &quo, &rem);
        *sigma = FromX(rem, L.s);
        *tau = FromX(UAdd(UMul(L.bt, c, L.m), UMul(quo, L.b0, L.m), L.m), L.s);
        return;
    }
    CasPollBreak();
    const MPoly A1 = AtZero(A, L.s, l), B1 = AtZero(B, L.s, l);
    Diophantine(L, A1, B1, AtZero(C, L.s, l), l - 1, sigma, tau);
    for (int i = 1; i <= L.limit[static_cast<std::size_t>(l)]; ++i) {
        MPoly e = C;
        SubInPlace(e, Mul(*sigma, B, L.s, L.limit, L.m), L.m);
        SubInPlace(e, Mul(*tau, A, L.s, L.limit, L.m), L.m);
        if (IsZero(e)) break;
        const MPoly c = CoefOf(e, L.s, l, i);
        if (IsZero(c)) continue;
        MPoly si, ti;
        Diophantine(L, A1, B1, c, l - 1, &si, &ti);
        AddTimesPower(*sigma, si, L.s, l, i, L.m);
        AddTimesPower(*tau, ti, L.s, l, i, L.m);
    }
}

// a's coefficient of x^d replaced by lc with the variables after j at 0.
void SetLead(MPoly& a, int d, const MPoly& lc, const CasMultiShape& s, int j) {
    for (std::size_t i = 0; i < lc.size(); ++i) {
        if (s.Exp(i, 0) != 0) continue;
        bool kept = true;
        for (int v = j + 1; v < s.Vars() && kept; ++v) kept = s.Exp(i, v) == 0;
        a[i + static_cast<std::size_t>(d)] = kept ? lc[i] : 0;
    }
}

// T with the variables after j at 0.
MPoly Restrict(const MPoly& t, const CasMultiShape& s, int j) {
    MPoly r = t;
    for (int v = j + 1; v < s.Vars(); ++v) r = AtZero(r, s, v);
    return r;
}

}  // namespace

CasMultiShape::CasMultiShape(std::vector<int> caps) : cap(std::move(caps)) {
    for (int c : cap) {
        stride.push_back(size);
        size *= static_cast<std::size_t>(c) + 1;
    }
    exps.resize(size * cap.size());
    std::vector<std::uint16_t> e(cap.size(), 0);
    for (std::size_t i = 0; i < size; ++i) {
        std::copy(e.begin(), e.end(), exps.begin() + static_cast<std::ptrdiff_t>(i * cap.size()));
        for (std::size_t v = 0; v < cap.size(); ++v) {
            if (e[v] < cap[v]) {
                ++e[v];
                break;
            }
            e[v] = 0;
        }
    }
}

CasModQ::CasModQ(std::uint16_t prime, int exponent) : p(prime), k(exponent) {
    for (int i = 0; i < k; ++i) q *= p;
}

std::uint64_t CasModQ::FromSigned(std::int64_t v) const {
    const auto sq = static_cast<std::int64_t>(q);
    std::int64_t r = v % sq;
    if (r < 0) r += sq;
    return static_cast<U64>(r);
}

std::uint64_t CasModQ::Inv(std::uint64_t a) const {
    __int128 r0 = q, r1 = a % q, s0 = 0, s1 = 1;
    while (r1 != 0) {
        const __int128 t = r0 / r1;
        __int128 r2 = r0 - t * r1, s2 = s0 - t * s1;
        r0 = r1;
        r1 = r2;
        s0 = s1;
        s1 = s2;
    }
    __int128 inv = s0 % static_cast<__int128>(q);
    if (inv < 0) inv += q;
    return static_cast<U64>(inv);
}

bool CasLiftBezout(const CasUniModPoly& a, const CasUniModPoly& b, const CasModQ& m,
                   CasUniModPoly* s, CasUniModPoly* t) {
    const std::uint16_t p = m.p;
    const CasZpPoly ap = ToZp(a, p), bp = ToZp(b, p);
    CasZpPoly s0, t0;
    const CasZpPoly g = CasZpExtGcd(ap, bp, p, &s0, &t0);
    if (g.size() != 1) return false;
    UPoly S(s0.begin(), s0.end()), T(t0.begin(), t0.end());
    Trim(S);
    Trim(T);
    U64 power = p;
    for (int j = 1; j < m.k; ++j) {
        // e = (1 - S a - T b) / p^j modulo p.
        UPoly r = UAdd(UMul(S, a, m), UMul(T, b, m), m);
        if (r.empty()) r.push_back(0);
        r[0] = m.Sub(r[0], 1);
        CasZpPoly e(r.size());
        for (std::size_t i = 0; i < r.size(); ++i)
            e[i] = static_cast<std::uint16_t>((m.Neg(r[i]) / power) % p);
        CasZpTrim(e);
        CasZpPoly quo, rem;
        CasZpDivMod(CasZpMul(s0, e, p), bp, p, &quo, &rem);
        const CasZpPoly tau = CasZpAdd(CasZpMul(t0, e, p), CasZpMul(quo, ap, p), p);
        UPoly ds(rem.begin(), rem.end()), dt(tau.begin(), tau.end());
        for (U64& c : ds) c = m.Mul(c, power);
        for (U64& c : dt) c = m.Mul(c, power);
        S = UAdd(S, ds, m);
        T = UAdd(T, dt, m);
        power *= p;
    }
    *s = std::move(S);
    *t = std::move(T);
    return true;
}

void CasMultiShift(CasMultiModPoly& f, const CasMultiShape& s, const std::vector<std::uint64_t>& values,
                   const CasModQ& m) {
    for (int v = 1; v < s.Vars(); ++v) {
        const U64 a = values[static_cast<std::size_t>(v - 1)];
        const int d = s.cap[static_cast<std::size_t>(v)];
        const std::size_t st = s.stride[static_cast<std::size_t>(v)];
        if (a == 0 || d == 0) continue;
        for (std::size_t base = 0; base < s.size; ++base) {
            if (s.Exp(base, v) != 0) continue;
            // Taylor shift of the line through base in z_v.
            for (int i = 0; i < d; ++i)
                for (int j = d - 1; j >= i; --j) {
                    U64& cj = f[base + static_cast<std::size_t>(j) * st];
                    cj = m.Add(cj, m.Mul(a, f[base + static_cast<std::size_t>(j + 1) * st]));
                }
        }
    }
}

bool CasMultiHenselLift(const CasMultiLiftInput& in, CasMultiModPoly* gOut,
                        CasMultiModPoly* hOut) {
    const CasMultiShape& s = *in.shape;
    const CasModQ& m = *in.m;
    Lifter L{s, m, in.limit, XPart(in.g0, s), XPart(in.h0, s), {}, {}};
    if (L.a0.empty() || L.b0.empty()) return false;
    if (!CasLiftBezout(L.b0, L.a0, m, &L.bs, &L.bt)) return false;
    const int dg = static_cast<int>(L.a0.size()) - 1;
    const int dh = static_cast<int>(L.b0.size()) - 1;
    MPoly G = in.g0, H = in.h0;
    for (int j = 1; j < s.Vars(); ++j) {
        CasPollBreak();
        SetLead(G, dg, in.lcG, s, j);
        SetLead(H, dh, in.lcH, s, j);
        const MPoly T = Restrict(*in.target, s, j);
        const MPoly A = AtZero(G, s, j), B = AtZero(H, s, j);
        MPoly e = T;
        SubInPlace(e, Mul(G, H, s, in.limit, m), m);
        for (int i = 1; i <= in.limit[static_cast<std::size_t>(j)] && !IsZero(e); ++i) {
            const MPoly c = CoefOf(e, s, j, i);
            if (IsZero(c)) continue;
            MPoly sigma, tau;
            Diophantine(L, A, B, c, j - 1, &sigma, &tau);
            AddTimesPower(G, sigma, s, j, i, m);
            AddTimesPower(H, tau, s, j, i, m);
            e = T;
            SubInPlace(e, Mul(G, H, s, in.limit, m), m);
        }
        if (!IsZero(e)) return false;
        // Past the degrees of T the truncated product would hide terms: a
        // pair that closes exactly stays within them.
        for (int v = 1; v <= j; ++v)
            if (DegreeIn(G, s, v) + DegreeIn(H, s, v) > in.limit[static_cast<std::size_t>(v)])
                return false;
    }
    *gOut = std::move(G);
    *hOut = std::move(H);
    return true;
}

}  // namespace tl
