// Integrands that are polynomials in one transcendental subterm g(x): the
// subterm that dominates the others (derivative nodes over exponentials over
// powers over functions over x), integration by undetermined leading terms
// in it, and integration of a derivative node away by parts.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The dominant subterm of e that holds x (a node inside e), or null.
const ExprNode* CasDominantSubterm(const ExprNode* e, const ExprNode* x);
// 1 when a dominates b, -1 when b dominates a, else 0; either may be null.
int CasDominanceCompare(const ExprNode* a, const ExprNode* b, const ExprNode* x);
// N (consumed) as a polynomial in g: its leading coefficient integrated,
// then the rest of N reduced by the derivative of what was found. once: the
// step that raises the power of g was taken already.
ExprNode* CasIntegratePolyInDominant(ExprNode* n, const ExprNode* g, const ExprNode* x, bool once,
                                     ExprNode** rest);
// N = r*D + s with D a diff node: r*∫D + ∫(s - r'*∫D). N consumed, D
// borrowed.
ExprNode* CasIntegrateTimesDiff(ExprNode* n, const ExprNode* d, const ExprNode* x, ExprNode** rest);
// The split's entries: the dominant subterm as a copy (null when none), and
// the polynomial rule from its first step.
ExprNode* CasDominantSubtermCopy(const ExprNode* f, const ExprNode* x);
ExprNode* CasIntegratePolyInDominantStage(ExprNode* f, const ExprNode* d, const ExprNode* x,
                                          ExprNode** rest);

}  // namespace tl
