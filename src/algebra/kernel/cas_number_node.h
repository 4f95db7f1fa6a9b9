// Number leaves from big integers and decimal reals, and the exact results
// (integers and fractions) that big-integer arithmetic hands back to trees.
#pragma once

#include <cstdint>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/expr_node.h"
#include "numbers/bcd_types.h"

namespace tl {

// An integer leaf (evaluated, numeric) taking over b. A b of the overflow
// class raises 15; another special class frees b and gives the error node 201.
ExprNode* CasBigIntToNode(BigInt* b);
// The same, but overflow gives the error node 15 instead of a raise.
ExprNode* CasBigIntToNodeOrError(BigInt* b);

ExprNode* CasIntegerFromByte(std::uint8_t v);
ExprNode* CasInteger(std::int16_t v);
ExprNode* CasIntegerFromLong(std::int32_t v);
// Decimal digits without a sign.
ExprNode* CasIntegerFromText(const char* digits);

// A finite value gives a real leaf (evaluated, numeric) holding all twelve
// bytes; TRUE and FALSE the error nodes 246 and 247; the infinities their
// infinity nodes; Undefined the error node 201; an error value the error node
// of its code, or 33 for codes 0, 3 and 31.
ExprNode* CasBcdToNode(BcdReal value);
// A complex number of the two CasBcdToNode results, numeric when both are.
ExprNode* CasBcdComplexToNode(BcdReal re, BcdReal im);
// An integer leaf from an integral real (its integer part otherwise).
ExprNode* CasRealToIntegerNode(BcdReal value);

// num/den from two big integers (taken over), unreduced: den is made
// positive; den 1 gives the integer num, den 0 the unsigned infinity; a zero
// num gives the integer 0, and 0/0 the error node 201.
ExprNode* CasMakeRational(BigInt* num, BigInt* den);
// Copies of a rational node's numerator and denominator; the node is freed.
void CasRationalParts(ExprNode* r, BigInt** num, BigInt** den);
// Stores b as the value of the integer leaf `node` and returns it. An
// overflow-class b raises 15; another special class frees node and b and
// gives the error node 201.
ExprNode* CasSetIntegerResult(ExprNode* node, BigInt* b);

}  // namespace tl
