// The integral command: its argument forms checked and mapped over lists,
// one-row matrices and relations, and the core that finds an antiderivative
// through the integration stages and adds the constant.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Handler of kind 35: CasIntegrate, with Can't Solve attached when symbolic
// commands are blocked and an integral stays. Consumes the node.
ExprNode* CasFnIntegral(ExprNode* node);
// The driver: the result, or the integral marked evaluated. Definite
// integrals with different bounds stay unevaluated. Consumes the node.
ExprNode* CasIntegrate(ExprNode* node);
// An antiderivative of a checked node whose variable is a name, with the
// third argument added; the integral itself when no stage applies.
ExprNode* CasIntegrateCore(ExprNode* node);
// {F, rest}: F integrates f less rest (rest 0 when all was integrated).
// f consumed, x borrowed.
ExprNode* CasIntegratePair(ExprNode* f, const ExprNode* x, ExprNode** rest);

// The integrand's term list in tan(x) has a negative lowest degree, or a
// coefficient of a non-constant term holding cos or e.
bool CasNeedsTanRewrite(const ExprNode* f, const ExprNode* x);
// For a non-sum, 1 when f holds sin and cos, -1 when it holds e too, else 0;
// for a sum the sum over its terms, -1 as soon as one term gives -1.
int CasSinCosCount(const ExprNode* f);
// f holds sin, cos or tan, e and a complex number, and its expansion has a
// product of e^(complex) with sin or cos.
bool CasNeedsEulerRewrite(const ExprNode* f);

// Every log factor of a product f becomes ln in place; the constant factor
// 1/ln(10) for each (1 when none).
ExprNode* CasLogFactorsToLn(ExprNode* f);
// b^(n + u) with b a positive number and n an integer becomes b^n*b^u, and
// the integrate mark keeps the two apart; consumed.
ExprNode* CasSplitPowerSumExponent(ExprNode* t);

}  // namespace tl
