// What an antiderivative F of a definite integral (f, x, lower, upper) is
// worth over the range: odd integrands on symmetric ranges, divergence at
// poles inside the range, domain boundaries that repeat periodically, the
// points inside the range where f or F jumps, and F at the bounds and on both
// sides of those points by substitution or one-sided limits.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// e is odd in x: 0, x, sums of odd terms, products with an odd number of odd
// factors holding x, odd powers of odd bases, sin, tan, sinh, tanh of odd.
bool CasIsOddIn(const ExprNode* e, const ExprNode* x);
// lower + upper is 0 and the integrand is odd in the variable.
bool CasIsOddOnSymmetricRange(const ExprNode* node);

// Divergence at the poles of the integrand inside the closed range: 1 for
// +infinity, -1 for -infinity, 0 for none found, 17 when the pole search is
// non-real, 2 when *node was replaced by the error node the solve gave, and
// kCasPoleWithoutLimit for a pole strictly inside whose sides diverge
// apart (1/x over [-1, 1]): the integral has no value.
inline constexpr int kCasPoleWithoutLimit = 3;
int CasDefiniteDivergence(ExprNode** node);
// The integrator's variable-is-real flag for the range of node.
void CasSetRealFlagForRange(const ExprNode* node);
// A domain condition of f (even roots, ln, log, arcsin, arccos, artanh,
// arcosh) whose solution repeats with an integer constant.
bool CasDomainBoundaryPeriodic(const ExprNode* f, const ExprNode* x);
// abs and signum whose argument keeps one sign on [a, b] removed. Consumed.
ExprNode* CasResolveAbsSignOnRange(ExprNode* e, const ExprNode* x, const ExprNode* a,
                                   const ExprNode* b);

// k*|g| (the rest the stage chain left of a definite integral) integrated
// piece by piece between the zeros and poles of g inside the range, each
// piece with the sign g has there. The value, with *rest replaced by 0; null
// (rest untouched) when it cannot be done; the Break error passed up.
ExprNode* CasIntegrateAbsPiecewise(const ExprNode* node, ExprNode** rest);

// Lower and upper approximated as reals (infinities as -9E999 and 9E999);
// new trees.
void CasApproxBounds(const ExprNode* a, const ExprNode* b, ExprNode** A, ExprNode** B);
// The points strictly inside the range where the integrand (or, given, F)
// may jump: null for none, a sorted list of values, or an error node.
ExprNode* CasDiscontinuitiesInRange(const ExprNode* node, const ExprNode* F);
// The values of the solution equations of S strictly inside (a, b) in
// increasing order (solutions holding constn expanded); null for none.
ExprNode* CasSolutionsInRange(const ExprNode* S, const ExprNode* a, const ExprNode* b);
// The instances of v (holding one constn) between lo and hi as a list, or
// v itself when they cannot be told (the graph's service; v consumed).
ExprNode* CasConstnValuesInRange(ExprNode* v, const ExprNode* lo, const ExprNode* hi, int mode);

// Collectors of singular factors of f in x: the product of the factors, or
// null for none.
ExprNode* CasCollectTanPoles(const ExprNode* f, const ExprNode* x);
ExprNode* CasCollectPiecewiseBounds(const ExprNode* f, const ExprNode* x);
ExprNode* CasCollectFinCalcFactors(const ExprNode* f, const ExprNode* x);
ExprNode* CasCollectDeltaArgs(const ExprNode* f, const ExprNode* x);
ExprNode* CasCollectSingularFactors(const ExprNode* f, const ExprNode* x);

// F(upper) - F(lower) + acc, by one-sided limits where substitution gives
// no value; the node itself when a limit stays. node borrowed, F and acc
// consumed.
ExprNode* CasEvalAtBounds(const ExprNode* node, ExprNode* F, ExprNode* acc);
// The same with F taken on both sides of each of the sorted points.
ExprNode* CasEvalAtBoundsSplit(const ExprNode* node, ExprNode* F, const ExprNode* points,
                               ExprNode* acc);
// artanh(v) as ln(|(1 + v)/(1 - v)|)/2, its real value on both sides of
// |v| = 1, for F taken at real bounds in real calculation. Consumed.
ExprNode* CasLnArgsAbs(ExprNode* tree);

}  // namespace tl
