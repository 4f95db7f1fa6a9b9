// Coefficient bound, Hensel lifting and recombination of modular factors:
// given a primitive square-free integer polynomial f, its factors modulo a
// prime p and a candidate degree d, every product of modular factors of
// degree d is lifted p-adically, paired with the product of the rest, until
// the two lifted polynomials multiply exactly to lc(f) f or the modulus
// passes twice lc(f) times the coefficient bound. The first subset that
// closes gives a true factor.
//
// Term lists are integer term lists (cas_int_term_list.h); a subset of a
// factor list is a mask, bit i for the i-th factor.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/expr_node.h"
#include "algebra/solve/cas_int_poly.h"
#include "algebra/solve/cas_lift_constants.h"
#include "algebra/solve/cas_zp_poly.h"
#include "numbers/bcd_types.h"

namespace tl {

// 3^(3/4) / (2 pi^(1/2)), cut to ten digits.
inline constexpr const char* kCasFactorBoundConstant = "0.6430370685";

// floor(K 3^(n/2) / n^(1/2) times the Bombieri norm) + 1 for f of degree n
// (read only): a bound on the coefficients of any factor of f. A decimal
// step that fails sets *err and gives null.
BigInt* CasFactorCoefficientBound(const CasIntPoly& f, int* err);
// (sum of a_i^2 / binomial(n, i))^(1/2) in decimals; a term whose binomial
// is more than twice as long in bytes as its coefficient counts 1.
BcdReal CasBombieriNorm(const CasIntPoly& f, int* err);

// The subsets of the modular factors of f of degree sum d, in increasing
// mask order, each lifted with its complement; on the first that closes,
// *factor (primitive) and *cofactor get f's two factors and true is
// answered. *mask gets the mask of the success, or the last one tried.
// A subset whose lifted constant term divides nothing is passed over
// without its lift; lifted is the factors' lifted constants when the
// caller has them (read), otherwise they are lifted here when needed.
bool CasTrySubsetsDense(const CasIntPoly& f, const std::vector<CasZpPoly>& factors, int d,
                        const BigInt* bound, std::uint16_t p, CasIntPoly* factor,
                        CasIntPoly* cofactor, std::uint64_t* mask,
                        const CasLiftedConstants* lifted = nullptr);

// Lifts f = g h (mod p) until G H = lc(f) f exactly or the modulus reaches
// 2 lc(f) B; *factor and *cofactor are set only on success.
bool CasHenselLiftDense(const CasIntPoly& f, const CasZpPoly& g, const CasZpPoly& h,
                        const BigInt* bound, std::uint16_t p, CasIntPoly* factor,
                        CasIntPoly* cofactor);

}  // namespace tl
