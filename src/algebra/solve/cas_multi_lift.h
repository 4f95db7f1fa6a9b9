// Hensel lifting in several variables on dense polynomials: the working
// form of the multivariate factoring. A polynomial in x and the other
// variables y1..ym stands in one array, index e0 + D0 (e1 + D1 (e2 + ...))
// with Di the degree of the polynomial being factored in that variable plus
// one: the same index is the Kronecker substitution of its coefficient bound
// and of the exact product check, so an integer polynomial in this form is a
// CasIntPoly in one variable.
//
// The lifting works on residues modulo q = p^k below 2^60 (p < 32768,
// k <= 4), in the shifted variables z = y - a, where a point's value is 0
// and the Taylor coefficients are plain coefficients.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/solve/cas_zp_poly.h"

namespace tl {

struct CasMultiShape {
    explicit CasMultiShape(std::vector<int> caps);
    int Vars() const { return static_cast<int>(cap.size()); }
    int Exp(std::size_t index, int v) const {
        return exps[index * cap.size() + static_cast<std::size_t>(v)];
    }

    std::vector<int> cap;  // x first
    std::vector<std::size_t> stride;
    std::size_t size = 1;
    std::vector<std::uint16_t> exps;  // size times Vars() exponents
};

struct CasModQ {
    CasModQ(std::uint16_t prime, int exponent);
    std::uint64_t Mul(std::uint64_t a, std::uint64_t b) const {
        return static_cast<std::uint64_t>(static_cast<unsigned __int128>(a) * b % q);
    }
    std::uint64_t Add(std::uint64_t a, std::uint64_t b) const {
        const std::uint64_t s = a + b;
        return s >= q ? s - q : s;
    }
    std::uint64_t Sub(std::uint64_t a, std::uint64_t b) const { return a >= b ? a - b : a + q - b; }
    std::uint64_t Neg(std::uint64_t a) const { return a ? q - a : 0; }
    std::uint64_t FromSigned(std::int64_t v) const;
    // The symmetric value of a residue.
    std::int64_t Symmetric(std::uint64_t r) const {
        return r > q / 2 ? static_cast<std::int64_t>(r) - static_cast<std::int64_t>(q)
                         : static_cast<std::int64_t>(r);
    }
    // The inverse of a residue prime to p.
    std::uint64_t Inv(std::uint64_t a) const;

    std::uint64_t q = 1;
    std::uint16_t p = 2;
    int k = 1;
};

using CasMultiModPoly = std::vector<std::uint64_t>;  // shape.size residues
using CasUniModPoly = std::vector<std::uint64_t>;    // degree 0 up, trimmed

// s A + t B = 1 modulo p^k (A, B prime to each other modulo p, their
// leading coefficients units), deg s < deg B: the Bezout pair modulo p
// lifted p-adically. false when A and B are not prime to each other
// modulo p.
bool CasLiftBezout(const CasUniModPoly& a, const CasUniModPoly& b, const CasModQ& m,
                   CasUniModPoly* s, CasUniModPoly* t);

// f(z + a) in every other variable (x untouched), in place; values may be
// residues of negative numbers.
void CasMultiShift(CasMultiModPoly& f, const CasMultiShape& shape,
                   const std::vector<std::uint64_t>& values, const CasModQ& m);

// Lifts T = G H from the images G0 H0 (polynomials in x only) in the
// shifted variables, the leading coefficients in x forced to lcG and lcH
// (polynomials in the others, lcG lcH the leading coefficient of T). limit
// holds T's degree in each variable. G and H come back when they multiply
// to T exactly modulo q within those degrees.
struct CasMultiLiftInput {
    const CasMultiShape* shape;
    const CasModQ* m;
    const CasMultiModPoly* target;
    std::vector<int> limit;
    CasMultiModPoly g0, h0, lcG, lcH;
};
bool CasMultiHenselLift(const CasMultiLiftInput& in, CasMultiModPoly* g, CasMultiModPoly* h);

}  // namespace tl
