// The polynomial factoring of expression trees over the integers: every sum
// reached through products, powers and abs is factored (homogeneous
// shortcut, content, square-free parts, then each part by one variable or
// several). Everything here consumes the trees it is given; variables passed
// beside an expression are borrowed unless stated.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The factored form; the argument itself when nothing applies (a rational
// coefficient reachable through products, sums and power bases stops it).
ExprNode* CasFactorExpr(ExprNode* expr);
// Content and square-free parts only.
ExprNode* CasFactorSumBasic(ExprNode* expr);
// Numerator and denominator each through CasFactorSumBasic.
ExprNode* CasFactorNumDen(ExprNode* expr);
// expr factored so that its factors in var are split (other names may sit
// in the coefficients).
ExprNode* CasFactorInVar(ExprNode* expr, const ExprNode* var);

// The steps, callable on their own.
// x^2 y^2-style sums homogeneous in a pair of variables: factored with the
// second set to 1 and made homogeneous again; null when no pair is.
ExprNode* CasFactorHomogeneous(ExprNode* expr);
// The common degree of u and v in every term is the same: the largest
// degree in v; 0 when the totals differ. Not consumed.
int CasHomogeneousDegree(const ExprNode* expr, const ExprNode* u, const ExprNode* v);
ExprNode* CasRehomogenize(ExprNode* factored, const ExprNode* u, const ExprNode* v, int k);
// Held powers of one base whose exponents differ by a positive integer
// written through the first of them: 2^(x+1) + 2^x as 2 2^x + 2^x.
ExprNode* CasShiftCommonPowers(ExprNode* expr);
// The primitive part; *content gets the content (1 when there is none).
ExprNode* CasExtractContent(ExprNode* expr, ExprNode** content, bool noExpand);
ExprNode* CasContentInVar(ExprNode* expr, const ExprNode* var, ExprNode** content,
                          bool noExpand);
ExprNode* CasSquareFreeSplit(ExprNode* expr);
ExprNode* CasSquareFreeDecompose(ExprNode* f, const ExprNode* x);
ExprNode* CasFactorEachSum(ExprNode* expr);
ExprNode* CasFactorSquareFreeSum(ExprNode* sum);
// var consumed.
ExprNode* CasFactorUnivariate(ExprNode* sum, ExprNode* var);
// d f / d x for a polynomial f in x (read), evaluated.
ExprNode* CasPolyDerivativeIn(const ExprNode* f, const ExprNode* x);

}  // namespace tl
