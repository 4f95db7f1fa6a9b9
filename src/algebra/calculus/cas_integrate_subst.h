// Integration by substitution: an inner expression g(x) of the integrand
// (a function application, a power, or the argument of one) for which
// f(x)/g'(x), written with a work variable u for g(x), no longer holds x.
// The integrand in u is integrated one nesting level deeper and g(x) is put
// back for u. Nested substitutions stop at level 8; the level is also the
// last character of the work name ("_INTEGR0" to "_INTEGR8").
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr int kCasMaxSubstLevel = 8;

// The stage contract at a nesting level: the part integrated (integer 0 for
// none) and *rest the exact rest in x (f itself when nothing was done, 0 when
// all was). f consumed, x borrowed.
ExprNode* CasIntegrateBySubst(ExprNode* f, const ExprNode* x, int level, ExprNode** rest);

// Appends the candidates g(x) of expr to the ordered list.
void CasSubstCandidates(const ExprNode* expr, const ExprNode* x, ExprNode* list);
// In complex calculation, b^g for every two powers b^e1, b^e2 of the list
// with a common exponent factor g, placed in front. Consumed.
ExprNode* CasSubstMergePowerCandidates(ExprNode* list);
// n is the integer 3 (the cube whose co-function the trial rewrites).
bool CasIsThree(const ExprNode* n);
// The list {used, integrand in u} of the first candidate that works on f,
// or the undetermined marker. list consumed, f borrowed.
ExprNode* CasSubstTryCandidates(ExprNode* list, const ExprNode* f, const ExprNode* x,
                                const ExprNode* u);
// F dx in u = g(x): the integrand in u, or the undetermined marker. F
// consumed; *used receives another candidate when that one was used.
ExprNode* CasSubstTrial(ExprNode* F, const ExprNode* g, const ExprNode* x, const ExprNode* u,
                        ExprNode** used);
// Rewrites *expr with u standing for g; true when something was replaced.
bool CasSubstReplace(const ExprNode* x, const ExprNode* g, const ExprNode* u, ExprNode** expr);
// The exponent of e over the exponent of g when both are powers of one base
// (sin, cos or free of x) and the ratio is neither rational nor in x; null
// otherwise.
ExprNode* CasSubstPowerRatio(const ExprNode* g, const ExprNode* e, const ExprNode* x);
// Every cos(v)^n with n even as (1 + u^2)^(-n/2), tanNode = tan(v); consumed.
ExprNode* CasSubstCosPowersToTan(ExprNode* expr, const ExprNode* tanNode, const ExprNode* u);
// expr is positive by its shape (numbers, constants, abs, names assumed
// positive, and sums, products and powers of them).
bool CasSubstIsPositive(const ExprNode* expr);
// f with s^2 replaced by 1 - c^2 for the first sin or cos candidate s of the
// list that then no longer occurs (c its co-function); null when none does.
// f borrowed.
ExprNode* CasSubstSinSquareRewrite(const ExprNode* f, const ExprNode* list);

}  // namespace tl
