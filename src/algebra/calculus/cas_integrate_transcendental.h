// The integrator's stage for products with one transcendental factor: a
// polynomial times an exponential b^g(x), a logarithm, a sine or cosine
// (through e^(i v)), a hyperbolic sine or cosine (through e^v) or an inverse
// function, mostly by repeated integration by parts; a product led by a
// linear factor is tried by one integration by parts first. Every routine
// takes (term consumed, x borrowed, &rest) as the split's stages do, and
// gives back the part it integrated with the exact rest, or 0 with the term.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// A sum term by term; the split's transcendental stage.
ExprNode* CasIntegrateTermsTranscendental(ExprNode* f, const ExprNode* x, ExprNode** rest);
ExprNode* CasIntegrateTermTranscendental(ExprNode* t, const ExprNode* x, ExprNode** rest);
// L*Q with L linear in x: L*∫Q - ∫L'*∫Q; null when it does not finish. t
// borrowed; *rest 0 on success.
ExprNode* CasIntegrateLinearTimes(const ExprNode* t, const ExprNode* x, ExprNode** rest);
// The factors of t that hold x and are neither x nor integer powers of
// products and sums of such: at most max of them, the last found first in
// list. False when there are more.
bool CasCollectTranscendentalFactors(const ExprNode* t, const ExprNode* x, int max,
                                     const ExprNode** list, int* count);

// The rules by the kind of the factor s (borrowed); t consumed.
ExprNode* CasIntegrateTimesExp(ExprNode* t, const ExprNode* s, const ExprNode* x, ExprNode** rest);
ExprNode* CasIntegratePolyTimesLn(ExprNode* t, const ExprNode* s, const ExprNode* x,
                                  ExprNode** rest);
ExprNode* CasIntegrateTimesSinCos(ExprNode* t, const ExprNode* s, const ExprNode* x,
                                  ExprNode** rest);
ExprNode* CasIntegrateTimesSinhCosh(ExprNode* t, const ExprNode* s, const ExprNode* x,
                                    ExprNode** rest);
ExprNode* CasIntegrateTimesInverseTrig(ExprNode* t, const ExprNode* s, const ExprNode* x,
                                       ExprNode** rest);

// How far a polynomial-like e is from free of x: degrees for sums and
// leaves, summed over products, times the exponent for integer powers, the
// node count for anything else.
int CasExpComplexity(const ExprNode* e, const ExprNode* x);
// e holds ln, arctan or artanh of an expression in x other than of kind
// `kind` (whose arguments are searched).
bool CasHasOtherLogFn(const ExprNode* e, const ExprNode* x, int kind);
// The real and imaginary parts of a sum of products of numbers, powers of x
// and powers of e with complex exponents; e borrowed, parts evaluated.
void CasSplitExpTrigParts(const ExprNode* e, ExprNode** re, ExprNode** im);
// node tan(u): every tan(u) of *expr becomes sin(u)/cos(u); tanh(u):
// sinh(u)/cosh(u).
void CasTanToSinCosFor(ExprNode** expr, const ExprNode* node);

}  // namespace tl
