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
// The same contract at a nesting level of the substitution chain (0 to 8).
using CasIntegrationLevelStage = ExprNode* (*)(ExprNode* f, const ExprNode* x, int level,
                                               ExprNode** rest);
// A dominant subterm d of f (a copy, null when there is none).
using CasDominantFinder = ExprNode* (*)(const ExprNode* f, const ExprNode* x);
// The stage contract on f with its dominant subterm d (borrowed).
using CasDominantStage = ExprNode* (*)(ExprNode* f, const ExprNode* d, const ExprNode* x,
                                       ExprNode** rest);
// A retry on *rest (which it may replace) after the earlier steps found
// total (consumed) for orig; returns the new total.
using CasIntegrationRetry = ExprNode* (*)(ExprNode** rest, const ExprNode* orig,
                                          const ExprNode* x, ExprNode* total, int mode);

// Stages that other files fill; a missing stage leaves its part as rest.
// Every stage gives back a finished part and the exact untouched rest in x,
// or nothing (0 with the whole integrand as rest).
struct CasIntegrationStages {
    CasIntegrationStage rational = nullptr;          // quotients of polynomials
    CasDominantFinder dominantSubterm = nullptr;     // ln, log, diff or tan ruling the integrand
    CasDominantStage polyInDominant = nullptr;       // polynomials in a ln or log subterm
    CasDominantStage timesDiff = nullptr;            // products with a derivative node
    CasIntegrationStage transcendental = nullptr;    // products of transcendental factors
    CasIntegrationStage roots = nullptr;             // square roots of linear and quadratic bases
    CasIntegrationLevelStage substitution = nullptr;  // u = g(x)
    CasIntegrationRetry halfAngle = nullptr;         // t = tan(v/2) on what is left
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

// CasIntegrateSplit with the split depth raised by one more around it.
ExprNode* CasIntegrateSplitDeeper(ExprNode* f, const ExprNode* x, ExprNode** rest);
// 1 while the split integrates a form rewritten from tan or tanh.
bool CasIntegrateTanRewrite();

// 1 while the variable of the integral at work is real.
int CasIntegrandReal();
void CasSetIntegrandReal(int on);

}  // namespace tl
