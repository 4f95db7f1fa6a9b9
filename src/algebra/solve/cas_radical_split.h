// Splitting one-variable factors by radicals: a quadratic by the quadratic
// formula, a binomial a x^n + b by the n-th roots of -b/a times the roots of
// unity (or of minus one), a trinomial that is a quadratic in x^c first as a
// quadratic and then again. Factors are lists (kind 7) of term lists in the
// variable; a constant factor a is the term list {0: a}.
//
// Mode 0 (rFactor, the complex and partial-fraction routes) takes plain
// square roots and every complex root of unity, so that the factors multiply
// back to the polynomial. Mode 2 (solve) takes square roots that pull squares
// out, normalises a x^2 + c with names, and in real calculation keeps only
// the real roots of a binomial: its list holds the real linear factors, which
// solve reads for their roots.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr int kCasRadicalsFactor = 0;
inline constexpr int kCasRadicalsSolve = 2;

// Every factor of a product (or the one factor) split in mode 0 / 2 and
// multiplied again; expr consumed, var borrowed.
ExprNode* CasSplitByRadicalsReal(ExprNode* expr, const ExprNode* var);
ExprNode* CasSplitByRadicalsSolve(ExprNode* expr, const ExprNode* var);
// CasSplitByRadicalsSolve, then the term list of every factor in a list.
ExprNode* CasSplitByRadicalsTermLists(ExprNode* expr, const ExprNode* var);

// One factor (a power has its base split); f consumed.
ExprNode* CasSplitFactorByRadicals(ExprNode* f, const ExprNode* var, int mode);
// A term list (consumed) as a list of factor term lists.
ExprNode* CasSplitPolyByRadicals(ExprNode* list, const ExprNode* var, int mode);

// The steps; term lists and coefficients consumed.
ExprNode* CasSplitQuadratic(ExprNode* list, int mode);
ExprNode* CasSplitPureQuadratic(ExprNode* a, ExprNode* c, int mode);
ExprNode* CasSplitBinomialByRoots(ExprNode* list, bool realOnly);
// The n-th roots of unity and of minus one as cos + i sin of rational
// multiples of pi (only the real ones when realOnly).
ExprNode* CasRootsOfOne(int n, bool realOnly);
ExprNode* CasRootsOfMinusOne(int n, bool realOnly);
// a x^n + b x^k (k > 0) as a x^(n-k) + b; *xPower gets the term list x^k.
ExprNode* CasSplitOffVarPower(ExprNode* list, ExprNode** xPower);
// Three terms that form a quadratic in x^c: true with *c set.
bool CasIsQuadraticInPower(const ExprNode* list, int* c);
// fn on every factor of a list (consumed), the results flattened into one list.
ExprNode* CasMapSplitOverList(ExprNode* list, const ExprNode* var, int mode,
                              ExprNode* (*fn)(ExprNode*, const ExprNode*, int));

// Square roots that take squares out: x^2 y as x y^(1/2). In real
// calculation CasSqrtFactored keeps the factors holding names whose sign is
// not known positive under one common root.
ExprNode* CasSqrtFactored(ExprNode* x);
// The same without the common root: every factor's root taken alone.
ExprNode* CasSqrtFactoredPlain(ExprNode* x);
// b^(2k) as b^k; any other tree x as x^(1/2).
ExprNode* CasSqrtHalvePower(ExprNode* x);

}  // namespace tl
