// Arithmetic directly on number nodes, without the general sum, product and
// power algorithms. Every operation consumes its operands and returns a node.
// An error node among the operands is the result (the other operand freed);
// an operand that is not a number goes to the general algorithm of its kind
// through the dispatcher.
#pragma once

#include "algebra/kernel/expr_node.h"
#include "numbers/bcd_types.h"

namespace tl {

ExprNode* CasNumberNegate(ExprNode* node);
// |node| for integers, rationals and reals, with *sign set to -1 or 1 (1 for
// zero); other kinds come back unchanged with *sign 1.
ExprNode* CasNumberAbsSign(ExprNode* node, int* sign);

// An integer sum beyond the big-integer range raises 15. Rational sums and
// integer and rational products that overflow fall back to decimal reals,
// and only a failure there gives the error node 15. A complex result whose
// imaginary part is zero is its real part.
ExprNode* CasNumberAdd(ExprNode* a, ExprNode* b);
ExprNode* CasNumberMul(ExprNode* a, ExprNode* b);
// 1/node: exact for integers and rationals (1/0 is the unsigned infinity),
// plus infinity for the real 0, and (re - im i)/(re^2 + im^2) for a complex
// number.
ExprNode* CasNumberReciprocal(ExprNode* node);
// The integer part: a rational truncated toward zero, a real floored (the
// greatest integer not above it, as a real); other kinds unchanged.
ExprNode* CasNumberFloor(ExprNode* node);

// A power node (kind 14), numeric when both operands are.
ExprNode* CasNewPower(ExprNode* base, ExprNode* exponent);

// A decimal result's kernel code: finite 0, Undefined 201, an engine error
// its own number (engine error 3 is 15), anything else 15.
int CasRealStatusCode(const BcdReal& value);
// Returns when value is finite; otherwise raises the engine's error number
// for an error value and 15 for anything else.
void CasRealCheck(const BcdReal& value);

}  // namespace tl
