// Antiderivatives of integrands holding a Dirac delta: a constant times
// delta of a linear argument gives a heaviside step, delta of a polynomial
// is first expanded over its roots, a derivative of delta loses one order,
// and q*delta(a x^n + b) with q of degree n - 1 is read as c*g'*delta(g).
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The stage contract on an integrand holding delta and no diff: true with
// *f its antiderivative and *rest 0, or false with both untouched.
bool CasIntegrateDeltaStep(ExprNode** f, ExprNode** rest, const ExprNode* x);
// The antiderivative, *ok 1; or f as it stands, *ok 0. Consumes f.
ExprNode* CasIntegrateDelta(ExprNode* f, const ExprNode* x, int* ok);
// Each delta term of f (a delta, a product or a sum of them) times g
// integrated by turning the delta into heaviside and g into g(c).
ExprNode* CasDeltaSiftTerms(ExprNode* f, const ExprNode* x, ExprNode* g);
// -b/a for u = a x + b.
ExprNode* CasLinearRoot(const ExprNode* u, const ExprNode* x);
// 1 when t is of kind k; else the number of arguments of t holding kind k.
int CasCountArgsWithKind(const ExprNode* t, int k);
// delta(u, n) as delta(u, n - 1) for a linear u in x; *ok 1 when lowered.
ExprNode* CasDeltaLowerOrder(ExprNode* d, const ExprNode* x, int* ok);

}  // namespace tl
