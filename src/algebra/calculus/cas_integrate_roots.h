// The integrator's stage for integrands with one square root R^(1/2) of a
// linear or quadratic polynomial R: the integrand written as A*R^(-1/2) + B,
// A's polynomial part by reduction formulas, its proper fractions over a
// linear factor by closed forms (ln, arctan, artanh), a logarithm times
// R^(-1/2) by parts, and the arcsine forms x^m*(1 - x^(2m+2))^(-1/2).
// Routines report what they leave in two parts: rest, a plain expression,
// and rest2, a coefficient still to be multiplied by R^(-1/2).
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

ExprNode* CasIntegrateWithRoots(ExprNode* f, const ExprNode* x, ExprNode** rest, ExprNode** rest2);
// The split's stage: both rests as one.
ExprNode* CasIntegrateWithRootsStage(ExprNode* f, const ExprNode* x, ExprNode** rest);
// e (consumed, expanded) with its square root of r (consumed).
ExprNode* CasIntegrateOverRoot(ExprNode* e, ExprNode* r, const ExprNode* x, ExprNode** rest,
                               ExprNode** rest2);
// t*R^(-1/2) for a rational term t; *rest the coefficient of R^(-1/2) left.
// t consumed; R borrowed; d the degree of R.
ExprNode* CasIntegrateRationalCore(ExprNode* t, const ExprNode* x, const ExprNode* r, int d,
                                   ExprNode** rest);
// P*R^(-1/2) for a polynomial P (consumed).
ExprNode* CasIntegratePolyOverRoot(ExprNode* p, const ExprNode* r, const ExprNode* x, int d,
                                   ExprNode** rest2);
// c*R^(-1/2) with c free of x (consumed); a the leading coefficient of R.
ExprNode* CasIntegrateConstOverRoot(ExprNode* c, const ExprNode* a, const ExprNode* r,
                                    const ExprNode* x, int d);
// The reduction formulas: W = R^(1/2), a the leading coefficient; P consumed.
ExprNode* CasIntegratePolyOverRootLinear(ExprNode* p, const ExprNode* x, const ExprNode* w,
                                         const ExprNode* a);
ExprNode* CasIntegratePolyOverRootQuadratic(ExprNode* p, const ExprNode* x, const ExprNode* w,
                                            const ExprNode* a, const ExprNode* r);
// ln(w)*q*R^(-1/2) by parts; null when t has no such shape. t borrowed; *rest
// is a plain expression.
ExprNode* CasIntegrateLnOverRoot(const ExprNode* t, const ExprNode* x, const ExprNode* r,
                                 ExprNode** rest);
// k*x^m*(1 - x^(2m+2))^(-1/2) = k*arcsin(x^(m+1))/(m+1); null otherwise.
ExprNode* CasIntegrateArcsinForms(const ExprNode* f, const ExprNode* x);
// c*R^(-3/2) for quadratic R, with A = c/R; borrowed.
ExprNode* CasIntegrateRootMinusThreeHalves(int d, const ExprNode* r, const ExprNode* a,
                                           const ExprNode* x);
bool CasIsOverRadicand(const ExprNode* x, const ExprNode* a, const ExprNode* r);

// k of a power B^(k/2) with B of degree 1 or 2 in x, else 0.
int CasHalfPowerExponent(const ExprNode* f, const ExprNode* x);
// Square roots of x among the terms and factors of e, counted up to 2.
int CasCountRootTerms(const ExprNode* e, const ExprNode* x);
int CasHasRootDenominator(const ExprNode* f, const ExprNode* x);
// 1/(a + b^(1/2)) as (a - b^(1/2))/(a^2 - b) where that clears the root;
// consumed.
ExprNode* CasRationalizeDenominator(ExprNode* f, const ExprNode* x);
// The factors of the product f (consumed) free of x multiplied into *k (new);
// in real mode a factor abs(w) holding x becomes (w^2)^(1/2), a root the
// stage can take, and *absFlag is set. The factors left are returned.
ExprNode* CasSplitConstFactorsAbs(ExprNode* f, const ExprNode* x, ExprNode** k, bool* absFlag);

}  // namespace tl
