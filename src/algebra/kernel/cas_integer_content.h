// The integer content of an expression: the gcd of the integer coefficients
// of its terms, and the gcd of an integer with a polynomial built on it.
#pragma once

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

// An integer contributes its value, a product its first factor's content, a
// sum the gcd over its terms; anything else makes the content 1. The running
// gcd starts from 0. expr is freed.
BigInt* CasIntegerContent(ExprNode* expr);
// gcd(n, integer content of the expanded poly) as an integer leaf; both consumed.
ExprNode* CasGcdIntegerPoly(ExprNode* n, ExprNode* poly);

}  // namespace tl
