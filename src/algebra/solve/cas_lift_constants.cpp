#include "algebra/solve/cas_lift_constants.h"

#include "algebra/kernel/big_int_compare.h"

namespace tl {

namespace {

using U128 = unsigned __int128;

// Arithmetic modulo an odd m below 2^62 in Montgomery form (values times
// 2^64 mod m), so that a product costs three multiplications and no
// division.
struct Montgomery {
    explicit Montgomery(std::uint64_t modulus) : m(modulus) {
        std::uint64_t x = modulus;  // right in the low 3 bits for odd m
        for (int i = 0; i < 6; ++i) x *= 2 - modulus * x;
        negInv = 0 - x;
        const std::uint64_t r = static_cast<std::uint64_t>((U128{1} << 64) % modulus);
        r2 = static_cast<std::uint64_t>(static_cast<U128>(r) * r % modulus);
    }
    std::uint64_t Reduce(U128 t) const {
        const std::uint64_t q = static_cast<std::uint64_t>(t) * negInv;
        const auto s = static_cast<std::uint64_t>((t + static_cast<U128>(q) * m) >> 64);
        return s >= m ? s - m : s;
    }
    std::uint64_t Mul(std::uint64_t a, std::uint64_t b) const {
        return Reduce(static_cast<U128>(a) * b);
    }
    std::uint64_t To(std::uint64_t a) const { return Mul(a % m, r2); }
    std::uint64_t From(std::uint64_t a) const { return Reduce(a); }
    std::uint64_t Add(std::uint64_t a, std::uint64_t b) const {
        const std::uint64_t s = a + b;
        return s >= m ? s - m : s;
    }
    std::uint64_t Sub(std::uint64_t a, std::uint64_t b) const { return a >= b ? a - b : a + m - b; }

    std::uint64_t m;
    std::uint64_t negInv;
    std::uint64_t r2;
};

// |b| when it is below 2^62 (b not null).
bool SmallMagnitude(const BigInt* b, std::uint64_t* v) {
    if (CasBigIsSpecial(b) || b->length > 8) return false;
    std::uint64_t m = 0;
    for (int i = b->length; i-- > 0;) m = (m << 8) | b->magnitude[i];
    *v = m;
    return m < (std::uint64_t{1} << 62);
}

std::uint64_t Residue(const BigInt* b, std::uint64_t m) {
    if (!b) return 0;
    U128 r = 0;
    for (int i = b->length; i-- > 0;) r = ((r << 8) | b->magnitude[i]) % m;
    const auto v = static_cast<std::uint64_t>(r);
    return CasBigIsNegative(b) && v != 0 ? m - v : v;
}

// The inverse of a modulo m (a and m coprime).
std::uint64_t InverseMod(std::uint64_t a, std::uint64_t m) {
    __int128 r0 = m, r1 = a % m, t0 = 0, t1 = 1;
    while (r1 != 0) {
        const __int128 q = r0 / r1;
        const __int128 r2 = r0 - q * r1;
        r0 = r1;
        r1 = r2;
        const __int128 t2 = t0 - q * t1;
        t0 = t1;
        t1 = t2;
    }
    if (t0 < 0) t0 += m;
    return static_cast<std::uint64_t>(t0);
}

using MontPoly = std::vector<std::uint64_t>;

MontPoly MulMont(const MontPoly& a, const MontPoly& b, const Montgomery& mo) {
    MontPoly r(a.size() + b.size() - 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == 0) continue;
        for (std::size_t j = 0; j < b.size(); ++j) r[i + j] = mo.Add(r[i + j], mo.Mul(a[i], b[j]));
    }
    return r;
}

}  // namespace

CasLiftedConstants::CasLiftedConstants(const CasIntPoly& f, const std::vector<CasZpPoly>& factors,
                                       std::uint16_t p) {
    const int n = f.Degree();
    if (factors.size() < 2 || p < 3 || n < 2 || !f.Coef(0)) return;
    std::uint64_t constant = 0, lead = 0;
    if (!SmallMagnitude(f.Coef(0), &constant) || !SmallMagnitude(f.Lead(), &lead)) return;
    const U128 trail = static_cast<U128>(constant) * lead;
    if (trail >= (U128{1} << 62)) return;
    // The first power of p above twice the trail, below 2^62.
    U128 modulus = p;
    int steps = 1;
    while (modulus <= 2 * trail) {
        modulus *= p;
        ++steps;
        if (modulus >= (U128{1} << 62)) return;
    }
    const Montgomery mo(static_cast<std::uint64_t>(modulus));
    const std::uint64_t m = mo.m;

    // f over its leading coefficient, the monic target of the lifted factors.
    const std::uint64_t lcInv = mo.To(InverseMod(Residue(f.Lead(), m), m));
    MontPoly target(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k)
        target[static_cast<std::size_t>(k)] = mo.Mul(mo.To(Residue(f.Coef(k), m)), lcInv);

    const std::size_t r = factors.size();
    std::vector<CasZpPoly> monic(r);
    std::vector<MontPoly> lifted(r);
    for (std::size_t i = 0; i < r; ++i) {
        monic[i] = CasZpMonic(factors[i], p);
        for (std::uint16_t c : monic[i]) lifted[i].push_back(mo.To(c));
    }
    // a_i with sum a_i f / F_i = 1 mod p: a_i the inverse modulo F_i of the
    // product of the other factors.
    std::vector<CasZpPoly> weights(r);
    for (std::size_t i = 0; i < r; ++i) {
        CasZpPoly others{1};
        for (std::size_t j = 0; j < r; ++j)
            if (j != i) others = CasZpRem(CasZpMul(others, monic[j], p), monic[i], p);
        CasZpPoly s, t;
        if (CasZpExtGcd(others, monic[i], p, &s, &t) != CasZpPoly{1}) return;  // not a split of f
        weights[i] = std::move(s);
    }

    // Linear lifting of all factors at once: with the product right modulo
    // p^k, the error over p^k modulo p is shared out as a_i e mod F_i.
    std::uint64_t pk = p;
    for (int step = 1; step < steps; ++step) {
        MontPoly product = lifted[0];
        for (std::size_t i = 1; i < r; ++i) product = MulMont(product, lifted[i], mo);
        if (product.size() != target.size()) return;
        CasZpPoly e(static_cast<std::size_t>(n), 0);
        for (int k = 0; k < n; ++k) {
            const std::uint64_t d = mo.From(mo.Sub(target[static_cast<std::size_t>(k)],
                                                   product[static_cast<std::size_t>(k)]));
            e[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(d / pk % p);
        }
        CasZpTrim(e);
        if (!e.empty()) {
            for (std::size_t i = 0; i < r; ++i) {
                const CasZpPoly delta =
                    CasZpRem(CasZpMul(weights[i], CasZpRem(e, monic[i], p), p), monic[i], p);
                for (std::size_t k = 0; k < delta.size(); ++k)
                    if (delta[k] != 0) lifted[i][k] = mo.Add(lifted[i][k], mo.To(pk * delta[k]));
            }
        }
        pk *= p;
    }
    for (std::size_t i = 0; i < r; ++i) constants_.push_back(mo.From(lifted[i][0]));
    modulus_ = m;
    trail_ = static_cast<std::uint64_t>(trail);
    lead_ = Residue(f.Lead(), m);
    active_ = true;
}

bool CasLiftedConstants::MayDivide(std::uint64_t mask) const {
    if (!active_) return true;
    U128 v = lead_;
    for (std::size_t i = 0; i < constants_.size(); ++i)
        if ((mask >> i) & 1u) v = v * constants_[i] % modulus_;
    std::uint64_t g = static_cast<std::uint64_t>(v);
    if (g > modulus_ / 2) g = modulus_ - g;  // the symmetric value's magnitude
    return g != 0 && trail_ % g == 0;
}

}  // namespace tl
