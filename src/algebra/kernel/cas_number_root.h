// Powers of numbers beyond the integer exponents: exact roots by taking
// perfect powers out of the prime factorisation, the roots of -1 with small
// denominators in closed form, decimal powers with the rules for negative
// bases, and principal square roots of complex numbers. Operands are consumed.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// base^exponent for two numbers (integer, rational, real, complex); an error
// operand is the result, and anything else goes to the general power.
ExprNode* CasNumberPow(ExprNode* base, ExprNode* exponent);
// n^(p/q) for an integer n and a rational p/q.
ExprNode* CasIntegerRootPower(ExprNode* n, ExprNode* exponent);
// (a/b)^(p/q): the roots of numerator and denominator.
ExprNode* CasRationalPowRational(ExprNode* r, ExprNode* exponent);
// x^y for a real x and a real y (or a number made real).
ExprNode* CasRealPowReal(ExprNode* x, ExprNode* y);
// z^w for a complex (or zero) z: a zero base goes to the general power; the
// logarithm the others need is not there yet, so they stay a power.
ExprNode* CasComplexPowReal(ExprNode* z, ExprNode* w);
// (a + b i)^r for a rational r.
ExprNode* CasComplexPowRational(ExprNode* z, ExprNode* r);
// a * b: numbers multiplied, 1 * b is b, anything else a product node
// handed to the dispatcher.
ExprNode* CasTimesNumbersOrProduct(ExprNode* a, ExprNode* b);

// (-1)^(p/q) for a rational or integer p/q.
ExprNode* CasMinusOnePower(ExprNode* exponent);
// The n-th roots of unity as a list starting with 1: cos(k t) + i sin(k t)
// for t = 2 pi / n, k = 1 to n - 1; with realOnly just 1, and -1 for an even
// n. n is a positive integer node, consumed.
ExprNode* CasRootsOfUnityList(ExprNode* n, bool realOnly);

}  // namespace tl
