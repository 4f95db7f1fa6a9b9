// Powers: the handler of kind 14, which decides what a power of numbers,
// infinities, zero, powers, products, e and 10 means in real and in complex
// calculation, and the operation the other algebra libraries raise with.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// A power whose arguments are evaluated, simplified; other kinds unchanged.
ExprNode* CasEvalPower(ExprNode* node);
// base^exponent, evaluated; both consumed.
ExprNode* CasPow(ExprNode* base, ExprNode* exponent);

// The rules, each consuming what it is given.
ExprNode* CasPowerOfInfinity(ExprNode* node);
ExprNode* CasPowerToInfinity(ExprNode* node);
ExprNode* CasPowerOfZero(ExprNode* node);
ExprNode* CasPowerOfPower(ExprNode* inner, ExprNode* exponent);
ExprNode* CasPowerOfProduct(ExprNode* node);
// The power distributed over the factors it can be taken through (even
// powers, and in the simplifier non-negative absolute values and negative
// exponents); the rest keeps the power.
ExprNode* CasPowerOfProductAbs(ExprNode* node);
// The powers of signum and abs of an argument the equation library knows to
// be real; others stay powers.
ExprNode* CasPowerOfSignum(ExprNode* signum, ExprNode* exponent);
ExprNode* CasPowerOfAbs(ExprNode* abs, ExprNode* exponent);
ExprNode* CasPowerOfE(ExprNode* base, ExprNode* exponent);
ExprNode* CasPowerOfTen(ExprNode* base, ExprNode* exponent);

// A sum that looks negative is replaced by its negation: -1; otherwise 1.
int CasNegateNegativeSum(ExprNode** sum);
// p holds abs and does not become negative with every abs read as 0.
bool CasNonNegativeAbsForm(const ExprNode* p);

// Every abs subtree becomes the integer 0, outside user-function calls;
// returns the tree (0 itself when the tree was an abs node).
ExprNode* CasAbsToZero(ExprNode* tree);

// Set when infinity^0 or 1^infinity was evaluated to 1 in this computation.
bool CasIndeterminatePower();

}  // namespace tl
