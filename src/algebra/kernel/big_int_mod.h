// Residues of big integers modulo a positive modulus p. Every operation
// consumes its BigInt operands and returns a new record; a special operand
// (overflow and the like) is returned as the arithmetic returns it.
#pragma once

#include "algebra/kernel/big_int.h"

namespace tl {

// a mod |p| in 0 .. |p|-1. A zero p raises 202.
BigInt* CasBigModP(BigInt* a, BigInt* p);
// (a - b) mod p and (a * b) mod p, non-negative.
BigInt* CasBigSubModP(BigInt* a, BigInt* b, BigInt* p);
BigInt* CasBigMulModP(BigInt* a, BigInt* b, BigInt* p);
// (a + b) mod p, non-negative.
BigInt* CasAddModPBig(BigInt* a, BigInt* b, BigInt* p);
// The inverse of a modulo m in 0 .. m-1 by the extended gcd: a negative a is
// first brought into range, 0 gives 0. An a that shares a factor with m has
// no inverse and raises 16. Both names are one function.
BigInt* CasBigInverseModP(BigInt* a, BigInt* m);
BigInt* CasBigInvModP(BigInt* a, BigInt* p);
// The symmetric residue: a mod p, less p when above p/2.
BigInt* CasBigSymmetricMod(BigInt* a, BigInt* p);

}  // namespace tl
