// The integrator's step by the integrand's kind: the refusals of integrands
// without an elementary antiderivative, constant factors, sums term by term,
// powers of linear bases, u^n*u' and u*u', polynomials times a Heaviside
// step, the special forms of powers, and the split stage on what is left.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The antiderivative found (integer 0 when none); *rest what is left (0 when
// all was done). f consumed, x borrowed. level is the nesting level of the
// substitution chain (0 from the driver and the split, 1 from the linear
// factor step of the transcendental stage); it also names the work variable.
ExprNode* CasIntegrateByKind(ExprNode* f, const ExprNode* x, ExprNode** rest, int level = 0);
// True for sin(p)/q, tan(p)*q, abs(p)*sin(p), ln(sin(p)), sin(b^x) and the
// like (p, q polynomials in x), whose antiderivatives are not elementary.
bool CasIntegrateGiveUp(const ExprNode* f, const ExprNode* x);
// Each replaces *f by its antiderivative when it applies.
bool CasIntegrateProductConst(ExprNode** f, const ExprNode* x, int level = 0);
bool CasIntegrateSumTerms(ExprNode** f, const ExprNode* x, int level = 0);
bool CasIntegrateTwoFactors(ExprNode** f, const ExprNode* x);
// c*B'*B^n with c numeric: c*B^(n+1)/(n+1), or c*ln(|B|) for n = -1. One of
// a, b is the power B^n; both borrowed; the result goes to *slot.
bool CasIntegratePowerTimesDerivative(const ExprNode* a, const ExprNode* b, const ExprNode* x,
                                      ExprNode** slot);
// p(x)*heaviside(a*x + b) with p a polynomial, term by term; borrowed.
bool CasIntegratePolyHeaviside(const ExprNode* p, const ExprNode* h, const ExprNode* x,
                               ExprNode** slot);

// sin, cos, tan, sinh, cosh or tanh of x inside sums, products and powers.
bool CasHasTrigOfVar(const ExprNode* f, const ExprNode* x);
// ln or log of x, or a constant to a power in x.
bool CasHasExpOrLogOfVar(const ExprNode* f, const ExprNode* x);
// 0 without such a factor; 1 when f holds sin or cos and no complex number,
// 2 when it holds sinh or cosh.
int CasExpLogTrigClass(const ExprNode* f, const ExprNode* x);
// sin(v)^n and cos(v)^n (n even, negative while *mode is 0) through tan(v);
// *mode becomes 1 once something was rewritten. Consumed.
ExprNode* CasEvenTrigPowersToTan(ExprNode* f, const ExprNode* x, int* mode);

// The special forms of B^e: sin(u)^-2 and cos(u)^-2, (P + S)^(-1/2) with
// S'/S constant, (tan(x)^2 + 1)^(1/2), |L|^-1, c^(k x + m). The stage
// contract of the split.
ExprNode* CasIntegratePowerForms(ExprNode* p, const ExprNode* x, ExprNode** rest);
ExprNode* CasIntegrateSecSquare(ExprNode* p, const ExprNode* x, ExprNode** rest);

}  // namespace tl
