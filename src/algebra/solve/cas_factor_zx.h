// Factoring a primitive square-free polynomial in one variable with integer
// coefficients into its irreducible factors over the integers: a zero
// constant term splits off the variable, a polynomial in x^c is factored in
// x^c first, and otherwise factors are found one at a time by factoring
// modulo a few small primes (the degrees a factor can have learnt from all
// of them), lifting subsets of the best prime's factors (cas_hensel.h).
//
// Polynomials are integer term lists (cas_int_term_list.h); a factor list is
// a list node of term lists.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/expr_node.h"
#include "algebra/solve/cas_int_poly.h"
#include "algebra/solve/cas_zp_poly.h"

namespace tl {

// At most this many usable primes are factored in the search for a prime.
inline constexpr int kCasFactorPrimeTries = 6;
// The subset degree set is built for at most this many modular factors.
inline constexpr int kCasMaxSubsetFactors = 15;

// L (taken over) as its list of irreducible factors; a negative leading
// coefficient gives the constant -1 first. allowReduce is 1 from the
// factoring driver, 0 in the call on a polynomial in x^c. *split ends 1
// when the last polynomial taken up split (or lost a factor x), 0 when it
// was found irreducible.
ExprNode* CasFactorIntegerPoly(ExprNode* list, int allowReduce, int* split);
// The two on the dense form. The full one skips primes dividing mult (read,
// may be null) and sets *err to 15 when the bound cannot be computed (the
// polynomial then comes back whole).
std::vector<CasIntPoly> CasFactorIntegerPolyDense(CasIntPoly f, int allowReduce, int* split);

// The modular factors of f at the chosen prime.
struct CasPrimeChoice {
    std::uint16_t prime = 0;  // 0 when no usable prime was found
    std::vector<CasZpPoly> factors;
    std::vector<int> degrees;  // the degrees a factor of f can have
};
// Primes from 3 on: those dividing avoid (when given) and the unlucky ones
// are skipped; at most six usable ones are factored. The degree set is the
// intersection of theirs; the best prime has the fewest factors, then the
// largest smallest factor, a full tie going to the later one.
CasPrimeChoice CasChooseFactorPrimeDense(const CasIntPoly& f, const BigInt* avoid);

// p divides the leading coefficient of f, or f has a repeated factor
// modulo p.
bool CasIsUnluckyPrime(const CasIntPoly& f, std::uint16_t p);
bool CasHasRepeatedFactorModP(const CasZpPoly& f, std::uint16_t p);

// The degree sums of the subsets 1 .. 2^n - 2 of n factors; empty for more
// than 15 factors.
std::vector<int> CasSubsetDegreeSetDense(const std::vector<CasZpPoly>& factors);
// The same from the factors' degrees.
std::vector<int> CasSubsetDegreeSetOf(const std::vector<int>& degrees);

// n over its first prime factor among 2 .. 47; 1 below 4 or when none divides.
int CasDivideBySmallPrime(int n);

// The smallest k from 2 up with p^k not below |bound|, at most 32000.
int CasLiftExponent(std::uint16_t p, const BigInt* bound);

}  // namespace tl
