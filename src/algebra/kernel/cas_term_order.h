// The orders the sum and product handlers sort and merge with: the term
// order (numbers first, then infinities and errors, then the rest, like terms
// meeting), the factor order that finds factors with equal bases, and the
// small splits of products they rely on. Answers are -1, 0 or 1 as in
// cas_tree_order.h.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// A product whose first factor is a number or complex number: that factor.
// Null for anything else.
const ExprNode* CasNumericCoefficientOf(const ExprNode* term);

// The factors of t as a chain: a product's own, else t alone in `single`.
const ArgCell* CasFactorChain(const ExprNode* t, ArgCell* single);

// A number (integer, rational or real) that is negative or strictly between
// 0 and 1: the exponents that put a power before its base.
int CasIsNegativeOrProperFraction(const ExprNode* e);

int CasTermOrder(const ExprNode* a, const ExprNode* b);
// 0 when the two factors have equal bases and can be combined. Two powers of
// equal bases whose exponents differ only structurally get the marker kind 92
// on b (on a when b's base is itself a power), which the product handler
// reads as "combine the exponents".
int CasFactorOrder(ExprNode* a, ExprNode* b);
// CasTreeCompare after dropping a numeric first factor from products.
int CasCompareWithoutCoefficients(const ExprNode* a, const ExprNode* b);
// 1 when one of the two is a product of exactly the integer -1 and a tree
// equal to the other.
int CasIsNegationPair(const ExprNode* a, const ExprNode* b);

// When *factor is a product with a numeric first factor: a copy of that
// number, and *factor becomes the product without it (its only other factor
// when there is one). Otherwise the integer 1, *factor untouched.
ExprNode* CasSplitNumericCoefficient(ExprNode** factor);

}  // namespace tl
