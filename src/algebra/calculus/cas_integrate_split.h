// The integrator's term stage: the power rule on polynomial terms, closed
// forms for powers of linear bases, a table of the elementary functions of a
// linear argument, Heaviside terms, and the split that runs them in turn.
// Every stage takes (integrand consumed, variable borrowed, &rest): rest
// receives what it could not integrate (integer 0 when nothing is left), and
// an antiderivative of integer 0 means nothing was found.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The split stops nesting at this depth and hands its whole integrand back.
inline constexpr int kCasMaxSplitDepth = 5;

using CasIntegrationStage = ExprNode* (*)(ExprNode* f, const ExprNode* x, ExprNode** rest);

// Stages that other libraries fill; a missing stage leaves its part as rest.
struct CasIntegrationStages {
    CasIntegrationStage rational = nullptr;        // quotients of polynomials
    CasIntegrationStage transcendental = nullptr;  // products of transcendental factors
};
void CasSetIntegrationStages(const CasIntegrationStages& stages);
const CasIntegrationStages& CasGetIntegrationStages();

ExprNode* CasIntegrateSplit(ExprNode* f, const ExprNode* x, ExprNode** rest);
// The power rule on the terms of f whose coefficients are free of x; the
// other terms go to *others as one sum (0 when none).
ExprNode* CasIntegratePolyTerms(ExprNode* f, const ExprNode* x, ExprNode** others);
// c*x^n to c*x^(n+1)/(n+1), and c/x to c*ln(|x|) (ln(x) in complex mode).
// Both consumed.
ExprNode* CasIntegratePowerTerm(ExprNode* degree, ExprNode* coef, const ExprNode* x);
// Replaces the power *f by its antiderivative when its base is a*x^k or
// a*x + c with coefficients free of x, or 1/sin(u) with u linear.
bool CasIntegrateLinearPower(ExprNode** f, const ExprNode* x);
ExprNode* CasIntegrateSimpleTerms(ExprNode* f, const ExprNode* x, ExprNode** rest);
ExprNode* CasIntegrateSimpleTerm(ExprNode* f, const ExprNode* x, ExprNode** rest);
// One elementary function of a linear argument, by table.
ExprNode* CasIntegrateLinearArgFn(ExprNode* f, const ExprNode* x, ExprNode** rest);
// Every log(u) of *t (the argument of logNode) becomes ln(u)/ln(10).
void CasLogToLnQuotient(ExprNode** t, const ExprNode* logNode);

// 1 while the variable of the integral at work is real.
int CasIntegrandReal();
void CasSetIntegrandReal(int on);

}  // namespace tl
