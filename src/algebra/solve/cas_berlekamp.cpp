#include "algebra/solve/cas_berlekamp.h"

#include <algorithm>

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

namespace {

std::uint16_t MulMod(std::uint32_t a, std::uint32_t b, std::uint16_t p) {
    return static_cast<std::uint16_t>(a * b % p);
}

// a^e mod f by squaring.
CasZpPoly PowMod(CasZpPoly a, std::uint32_t e, const CasZpPoly& f, std::uint16_t p) {
    CasZpPoly r{1};
    while (e != 0) {
        if (e & 1u) r = CasZpRem(CasZpMul(r, a, p), f, p);
        e >>= 1;
        if (e != 0) a = CasZpRem(CasZpMul(a, a, p), f, p);
    }
    return r;
}

}  // namespace

std::vector<std::uint16_t> CasFrobeniusRows(const CasZpPoly& f, std::uint16_t p) {
    const int n = CasZpDegree(f);
    std::vector<std::uint16_t> q(static_cast<std::size_t>(n > 0 ? n : 0) * (n > 0 ? n : 0), 0);
    if (n <= 0) return q;
    const auto size = static_cast<std::size_t>(n);
    if (f.back() == 1 && p < 2 * n) {
        // Each row from the one before by multiplying by x p times modulo
        // the monic f: p n^2 products, fewer than two products of rows
        // while p is below 2n.
        // The places are gathered unreduced (p steps add at most p
        // products below p^2 each) and only the place shifted out is
        // reduced at each step.
        const CasZpReducer red(p);
        std::vector<std::uint64_t> negF(size);
        for (std::size_t j = 0; j < size; ++j) negF[j] = f[j] == 0 ? 0u : p - f[j];
        std::vector<std::uint64_t> row(size + 1, 0);  // row[k + 1] holds the place k
        row[1] = 1;
        for (std::size_t i = 0; i < size; ++i) {
            for (std::uint32_t step = 0; i > 0 && step < p; ++step) {
                const std::uint64_t top = red(row[size]);
                std::copy_backward(row.begin(), row.end() - 1, row.end());
                row[0] = 0;
                for (std::size_t k = 0; k < size; ++k) row[k + 1] += top * negF[k];
            }
            for (std::size_t k = 0; k < size; ++k) {
                row[k + 1] = red(row[k + 1]);
                q[i * size + k] = static_cast<std::uint16_t>(row[k + 1]);
            }
        }
        return q;
    }
    // Otherwise x^p once by squaring, then each row from the one before.
    const CasZpPoly xp = PowMod(CasZpPoly{0, 1}, p, f, p);
    CasZpPoly row{1};
    for (int i = 0; i < n; ++i) {
        if (i > 0) row = CasZpRem(CasZpMul(row, xp, p), f, p);
        for (std::size_t j = 0; j < row.size(); ++j)
            q[static_cast<std::size_t>(i) * n + j] = row[j];
    }
    return q;
}

std::vector<std::uint16_t> CasBerlekampMatrix(const CasZpPoly& f, std::uint16_t p) {
    std::vector<std::uint16_t> q = CasFrobeniusRows(f, p);
    const int n = CasZpDegree(f);
    for (int i = 0; i < n; ++i) {
        std::uint16_t& diagonal = q[static_cast<std::size_t>(i) * n + i];
        diagonal = static_cast<std::uint16_t>(diagonal == 0 ? p - 1 : diagonal - 1);
    }
    return q;
}

std::vector<int> CasFactorDegreesModP(const CasZpPoly& f, std::uint16_t p) {
    const int n = CasZpDegree(f);
    if (n < 1) return {};
    if (n == 1) return {1};
    const std::vector<std::uint16_t> q = CasFrobeniusRows(f, p);
    const auto size = static_cast<std::size_t>(n);
    // h runs through x^(p^i) mod f; gcd(rest, h - x) is the product of the
    // factors of degree i once those of lower degrees have left rest.
    std::vector<std::uint16_t> h(size, 0);
    h[1] = 1;
    std::vector<std::uint64_t> acc(size);
    const CasZpReducer red(p);
    std::vector<int> degrees;
    CasZpPoly rest = f;
    for (int i = 1; 2 * i <= CasZpDegree(rest); ++i) {
        // h^p = sum of h_k x^(p k), the residues being fixed by the p-th power.
        std::fill(acc.begin(), acc.end(), 0);
        for (std::size_t k = 0; k < size; ++k) {
            const std::uint64_t c = h[k];
            if (c == 0) continue;
            const std::uint16_t* row = &q[k * size];
            for (std::size_t j = 0; j < size; ++j) acc[j] += c * row[j];
        }
        for (std::size_t j = 0; j < size; ++j) h[j] = static_cast<std::uint16_t>(red(acc[j]));
        CasZpPoly t(h.begin(), h.end());
        t[1] = static_cast<std::uint16_t>(t[1] == 0 ? p - 1 : t[1] - 1);
        CasZpTrim(t);
        const CasZpPoly g = CasZpGcd(rest, t, p);
        const int dg = CasZpDegree(g);
        if (dg <= 0) continue;
        degrees.insert(degrees.end(), static_cast<std::size_t>(dg / i), i);
        CasZpPoly quotient;
        CasZpDivMod(rest, g, p, &quotient, nullptr);
        rest = std::move(quotient);
    }
    if (CasZpDegree(rest) > 0) degrees.push_back(CasZpDegree(rest));
    return degrees;
}

std::vector<CasZpPoly> CasModPNullSpace(int n, std::vector<std::uint16_t> a, std::uint16_t p) {
    auto at = [&a, n](int row, int col) -> std::uint16_t& {
        return a[static_cast<std::size_t>(row) * n + col];
    };
    std::vector<int> pivotRow(static_cast<std::size_t>(n), -1);
    std::vector<CasZpPoly> basis;
    for (int k = 0; k < n; ++k) {
        int j = 0;
        while (j < n && (at(k, j) == 0 || pivotRow[static_cast<std::size_t>(j)] >= 0)) ++j;
        if (j < n) {
            // Column j scaled so that a[k][j] is -1, then added into every
            // other column to clear row k; rows above k are not read again.
            const std::uint16_t scale =
                static_cast<std::uint16_t>(p - CasZpInverse(at(k, j), p));
            for (int r = k; r < n; ++r) at(r, j) = MulMod(at(r, j), scale, p);
            for (int i = 0; i < n; ++i) {
                if (i == j) continue;
                const std::uint16_t c = at(k, i);
                if (c == 0) continue;
                for (int r = k; r < n; ++r)
                    at(r, i) = static_cast<std::uint16_t>((at(r, i) + MulMod(c, at(r, j), p)) % p);
            }
            pivotRow[static_cast<std::size_t>(j)] = k;
            continue;
        }
        CasZpPoly v(static_cast<std::size_t>(n), 0);
        for (int c = 0; c < n; ++c) {
            const int m = pivotRow[static_cast<std::size_t>(c)];
            if (m >= 0) v[static_cast<std::size_t>(m)] = at(k, c);
        }
        v[static_cast<std::size_t>(k)] = 1;
        CasZpTrim(v);
        basis.push_back(std::move(v));
    }
    return basis;
}

std::vector<CasZpPoly> CasFactorModPDense(const CasZpPoly& f, std::uint16_t p) {
    std::vector<CasZpPoly> factors{f};
    const int n = CasZpDegree(f);
    if (n < 2) return factors;
    const std::vector<CasZpPoly> basis = CasModPNullSpace(n, CasBerlekampMatrix(f, p), p);
    const std::size_t r = basis.size();
    for (std::size_t b = 1; b < r && factors.size() < r; ++b) {
        for (std::size_t i = 0; i < factors.size() && factors.size() < r; ++i) {
            // gcd(basis + s, factor) is gcd((basis mod factor) + s, factor)
            // while the factor has degree 2 or more: the basis vector is
            // reduced once per factor instead of once per s.
            CasZpPoly reduced;
            if (CasZpDegree(factors[i]) > 1) reduced = CasZpRem(basis[b], factors[i], p);
            for (std::uint32_t s = 0; s < p && factors.size() < r; ++s) {
                if (CasZpDegree(factors[i]) <= 1) break;
                CasZpPoly v = reduced;
                if (v.empty()) v.push_back(0);
                v[0] = static_cast<std::uint16_t>((v[0] + s) % p);
                CasZpTrim(v);
                CasZpPoly g = CasZpGcd(v, factors[i], p);
                const int dg = CasZpDegree(g);
                if (dg <= 0 || dg >= CasZpDegree(factors[i])) continue;
                CasZpPoly q;
                CasZpDivMod(factors[i], g, p, &q, nullptr);
                factors[i] = std::move(q);
                factors.insert(factors.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(g));
                if (CasZpDegree(factors[i]) > 1) reduced = CasZpRem(basis[b], factors[i], p);
            }
            CasPollBreak();
        }
    }
    return factors;
}

}  // namespace tl
