// Signed arithmetic on big integers. Every operation consumes its operands:
// it returns a new or reused record, and what it does not return it frees.
// When an operand carries a special class, that operand (the first when both
// do) is returned unchanged and the other freed.
#pragma once

#include "algebra/kernel/big_int.h"

namespace tl {

BigInt* CasBigAdd(BigInt* a, BigInt* b);
BigInt* CasBigSub(BigInt* a, BigInt* b);
// a and b may be the same record: it is squared.
BigInt* CasBigMul(BigInt* a, BigInt* b);
// The quotient truncated toward zero; *remainder gets a - q * b, which is 0 or
// has the dividend's sign. A zero divisor raises 202 (201 when a is 0 too).
// A special a is returned with b as the remainder, a special b with a.
BigInt* CasBigDivMod(BigInt* a, BigInt* b, BigInt** remainder);

}  // namespace tl
