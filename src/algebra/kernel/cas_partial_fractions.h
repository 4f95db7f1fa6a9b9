// Expansion into partial fractions: the quotients of an expression that
// depend on a variable are written as a polynomial part plus proper
// fractions over the factors of their denominators, by pseudo-division, the
// factorisation of the denominator in the variable and the extended gcd.
// Numerator/denominator split, factoring and degree come from the algebra
// services; with their defaults a denominator stays unfactored.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// e (consumed) with its quotients in v (borrowed) decomposed; e comes back
// unchanged when v does not occur in it as a term, or when it holds abs and
// has more than 20 nodes.
ExprNode* CasExpandStep(ExprNode* e, const ExprNode* v);
// CasExpandStep on every term of a sum (consumed), then the sum normalised.
ExprNode* CasPartialExpandSum(ExprNode* sum, const ExprNode* v);
// A product or sum (a power), consumed, split into numerator and denominator
// and decomposed.
ExprNode* CasPartialExpandProduct(ExprNode* node, const ExprNode* v);
ExprNode* CasPartialExpandPower(ExprNode* node, const ExprNode* v);
// n/d (both consumed, d expanded) decomposed in v.
ExprNode* CasPartialFractions(ExprNode* n, ExprNode* d, const ExprNode* v);
// The sum being built (a sum node, consumed) with the polynomial part and the
// proper fraction of a/b in front; a and b consumed. An error quotient comes
// back in place of the sum.
ExprNode* CasAddPartialTerm(ExprNode* sum, ExprNode* a, ExprNode* b, const ExprNode* v);
// A factored denominator (consumed) as a product of its factors that depend
// on v; the other factors multiplied into *coefficient.
ExprNode* CasSplitVarFactors(ExprNode* factored, ExprNode** coefficient, const ExprNode* v);
// 1 when expr equals tree or is reached from it through products, sums and
// powers.
int CasOccursInTerms(const ExprNode* expr, const ExprNode* tree);
// The power node (taken over) with its integer exponent lowered by 1, and
// marked for evaluation again.
ExprNode* CasPowerExponentDown(ExprNode* power);

}  // namespace tl
