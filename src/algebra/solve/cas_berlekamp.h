// Factorisation modulo a prime below 32768 by Berlekamp's method: the
// matrix of x^(p i) mod f, the null space of that matrix less the identity,
// and gcds of f with v + s for the null-space vectors v and every residue s.
// The input is monic and square-free modulo p; the factors come back monic
// and irreducible.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/expr_node.h"
#include "algebra/solve/cas_zp_poly.h"

namespace tl {

// The same on the dense form.
std::vector<CasZpPoly> CasFactorModPDense(const CasZpPoly& f, std::uint16_t p);

// The n x n residues of x^(p i) mod f for f of degree n, row i holding
// the coefficients from degree 0 to n-1; row-major.
std::vector<std::uint16_t> CasFrobeniusRows(const CasZpPoly& f, std::uint16_t p);
// The degrees of the irreducible factors of a monic square-free f modulo p
// (one entry per factor, increasing), by distinct-degree factorisation:
// what the prime search needs of a prime without splitting f.
std::vector<int> CasFactorDegreesModP(const CasZpPoly& f, std::uint16_t p);

// The n x n residues of Q - I for f of degree n, row i holding the
// coefficients (degree 0 to n-1) of x^(p i) mod f; row-major.
std::vector<std::uint16_t> CasBerlekampMatrix(const CasZpPoly& f, std::uint16_t p);
// The basis of the null space of the n x n matrix a (row vectors v with
// v a = 0), the constant 1 first; their number is the number of
// irreducible factors.
std::vector<CasZpPoly> CasModPNullSpace(int n, std::vector<std::uint16_t> a, std::uint16_t p);

}  // namespace tl
