// Factorisation of integers by trial division. A factor list is a list node
// of entries {prime, multiplicity} (two integers, list nodes too) in
// increasing order of the primes; a cofactor above 1 that was not split
// further is the last entry, with multiplicity 1. The integers given are
// consumed; their sign is ignored.
#pragma once

#include <cstdint>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

// Over 2 and the primes 3 to 251; *cofactor gets what remains (1 when q is
// fully factored, 0 for 0).
ExprNode* CasFactorSmallPrimes(BigInt* q, BigInt** cofactor);
// The same with the cofactor appended.
ExprNode* CasFactorSmall(BigInt* q);
// Over the whole prime table; the cofactor out is 1 when q is fully factored,
// else above 32749 (and possibly composite).
ExprNode* CasFactorTable(BigInt* q, BigInt** cofactor);
ExprNode* CasFactorTablePrimes(BigInt* q);
// The complete factorisation: the table, then, for what remains when it fits
// 64 bits, a primality test and Pollard's rho (Brent's variant); above that,
// odd candidates from 32749 on (multiples of 3 to 19 skipped) up to the
// square root of what remains. The break key is polled as the search beyond
// the table starts, for every candidate and every batch of rho steps. With the stop-at-first-factor
// switch set the search ends after the first factor it finds; either way the
// switch is cleared.
ExprNode* CasFactorInteger(BigInt* q);

// Divides the prime out of q as often as it goes and returns the last
// quotient; *entry gets {prime, count}, or null when it does not divide.
BigInt* CasDivideOutPrime(BigInt* q, std::uint8_t prime, ExprNode** entry);
BigInt* CasDivideOutPrime(BigInt* q, const BigInt* prime, ExprNode** entry);

// The integer part of the square root of q through the decimal square root
// (exact while q has at most 15 digits). A failing step leaves *status its
// code and returns q itself; otherwise *status is 0 and q is freed.
BigInt* CasBigISqrt(BigInt* q, int* status);
// -1, 0 or 1 as q is below, equal to or above v.
int CasBigSignCompareShort(const BigInt* q, std::int16_t v);

void CasSetFactorStopAtFirst(bool on);
bool CasFactorStopAtFirst();

}  // namespace tl
