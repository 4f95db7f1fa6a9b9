// The simplifier's rewriting passes on sums worth factoring, numeric
// factors, absolute values and powers. Each consumes its tree and returns
// the result; most work bottom up and rewrite one node kind; none raises
// errors of its own. Leaves pass unchanged.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// --- factoring sums when cheaper --------------------------------------------------

// A sum in the slot replaced by its factored form (CasFactorNumDen) when that
// is strictly cheaper and no error; true when it was.
bool CasFactorSumIfCheaper(ExprNode** slot);
// CasFactorSumIfCheaper on every direct argument, then on the node, then the
// whole evaluated.
ExprNode* CasFactorSumsPass(ExprNode* expr);
// Numbers, complex numbers, and sums, products and powers of them.
bool CasIsNumericExpr(const ExprNode* expr);
// CasFactorSumsPass for a numeric expression that is not a leaf; others
// unchanged.
ExprNode* CasFactorNumericSums(ExprNode* expr);

// --- numeric factors -------------------------------------------------------------------

// A product whose first factor is numeric: that factor multiplied into the
// first later sum that starts with a number (2 (1 + x) y as (2 + 2x) y), the
// factor becoming 1. True when it did.
bool CasDistributeNumericFactor(ExprNode* product);
// The same bottom up over the tree in the slot, changed nodes dispatched
// again; true when anything changed.
bool CasDistributeNumericPass(ExprNode** slot);

// --- absolute values ----------------------------------------------------------------------

// abs(u)^0 as 1 and abs(u)^n, n even, as abs(u^n).
ExprNode* CasAbsOfPowerPass(ExprNode* expr);
// In products, the factors abs(u) and abs(u)^-1 joined under one abs.
ExprNode* CasMergeAbsFactors(ExprNode* expr);

// --- powers ---------------------------------------------------------------------------------

// (f1 f2 ...)^v: the positive factors get their own powers, the rest stays
// together; left alone in real calculation when an even root of a negative
// rest would appear. Not evaluated.
ExprNode* CasSplitPowerOfProduct(ExprNode* expr);
// x^(a + b + ...) as the product x^a x^b ...; not evaluated.
ExprNode* CasSplitPowerOfSum(ExprNode* expr);
// In products, powers with equal exponents joined under one exponent, also
// through integer powers of them ((c^v)^n b^v as (c^n b)^v), as long as at
// most one of the bases so joined is not provably positive. The whole tree
// is searched; changed products are dispatched again.
ExprNode* CasMergeEqualExponents(ExprNode* expr);
ExprNode* CasMergeEqualExponentsPass(ExprNode* expr);
// z^v with a negative exponent and a non-real z, in a tree free of names,
// as (re - i im)^-v / (re^2 + im^2)^-v.
ExprNode* CasRationalizeComplexPower(ExprNode* expr);
// The rational 1/3.
bool CasIsOneThird(const ExprNode* node);

}  // namespace tl
