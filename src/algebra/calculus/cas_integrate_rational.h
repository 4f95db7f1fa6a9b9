// The integrator's stage for rational functions of x: absolute values out of
// the denominator, partial fractions, Hermite reduction of repeated factors,
// the polynomial part, and the logarithmic part (ln for linear factors, ln
// with arctan or artanh for quadratic ones, closed forms for biquadratic
// ones, a resultant for the others). Every routine takes (f consumed, x
// borrowed, &rest) as the split's stages do.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

ExprNode* CasIntegrateRational(ExprNode* f, const ExprNode* x, ExprNode** rest);
// The split's stage: the rational terms of f through CasIntegrateRational,
// the others straight to rest.
ExprNode* CasIntegrateRationalStage(ExprNode* f, const ExprNode* x, ExprNode** rest);
// Partial fractions, then each term through CasIntegrateRationalTerm.
ExprNode* CasIntegrateRationalTerms(ExprNode* f, const ExprNode* x, ExprNode** rest);
// One partial fraction N/(p*B^n): Hermite reduction down to n = 1, the
// polynomial part of N/B, and the proper fraction left as rest.
ExprNode* CasIntegrateRationalTerm(ExprNode* f, const ExprNode* x, ExprNode** rest);
// A polynomial by the power rule; all or nothing.
ExprNode* CasIntegratePolyPart(ExprNode* n, const ExprNode* x, ExprNode** rest);
ExprNode* CasIntegrateLogPart(ExprNode* f, const ExprNode* x, ExprNode** rest);
// One proper fraction N/(p*B) with B free of repeated factors.
ExprNode* CasIntegrateLogTerm(ExprNode* f, const ExprNode* x, ExprNode** rest);
// N/(p*B) with B quadratic in x and N of degree at most 1; all consumed but x.
ExprNode* CasIntegrateOverQuadratic(ExprNode* n, ExprNode* p, ExprNode* b, const ExprNode* x);
// The term list of B in x when B is a4*x^4 + a2*x^2 + a0 (a2, a0 possibly
// absent), else the undetermined marker. B borrowed.
ExprNode* CasBiquadraticTerms(const ExprNode* x, const ExprNode* b);
ExprNode* CasIntegrateOverBiquadratic(ExprNode* terms, ExprNode* n, ExprNode* p, ExprNode* b,
                                      const ExprNode* x, ExprNode** rest);
// The roots in q of e when e is a*q^k + c with k 1 or 2 ({} below degree 1,
// the undetermined marker for other shapes). e borrowed.
ExprNode* CasRootsLinQuad(const ExprNode* e, const ExprNode* q);
ExprNode* CasRootsOfFactor(const ExprNode* e, const ExprNode* q);
// The roots in q of the linear and quadratic factors of e (consumed).
ExprNode* CasFactorRootsIn(ExprNode* e, const ExprNode* q);

}  // namespace tl
