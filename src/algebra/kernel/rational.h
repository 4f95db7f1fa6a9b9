// Exact fractions as pairs of big integers, numerator and denominator. A
// reduced fraction has gcd 1 and a positive denominator; the sign lives on the
// numerator. Every operation consumes its big-integer operands, except the
// comparison, and hands its result out as a numerator and a denominator.
#pragma once

#include "algebra/kernel/big_int.h"
#include "numbers/bcd_types.h"

namespace tl {

// a/b in lowest terms with a positive denominator. 0/b gives 0/1, but 0/0 is
// kept; a special operand leaves the pair unreduced.
void CasRationalReduce(BigInt* a, BigInt* b, BigInt** num, BigInt** den);
// a/b + c/d. When one denominator is 1 the sum is not reduced again (a reduced
// fraction plus an integer stays reduced).
void CasRationalAdd(BigInt* a, BigInt* b, BigInt* c, BigInt* d, BigInt** num, BigInt** den);
// (a/b) * (c/d), reduced.
void CasRationalMulPair(BigInt* a, BigInt* b, BigInt* c, BigInt* d, BigInt** num, BigInt** den);
// a/b + k as (k * b + a)/b.
void CasRationalAddInteger(BigInt* a, BigInt* b, BigInt* k, BigInt** num, BigInt** den);
// CasBigCompare of a * d with c * b; read only, exact for positive denominators.
int CasRationalCompare(const BigInt* a, const BigInt* b, const BigInt* c, const BigInt* d);
// a/b as a real; *status as CasBigToReal gives it. A denominator that does not
// convert over a numerator below 10 in magnitude gives 0 with status 0.
BcdReal CasRationalToReal(BigInt* a, BigInt* b, int* status);

}  // namespace tl
