// What the simplifier and factoring need of the calculus library, which is
// built after this one: the derivative, the heaviside and delta rewrites and
// the expansion of shifted factorials. The calculus library fills the table
// at start-up; until then the defaults answer the unevaluated derivative and
// give the rewrites' trees back, and the simplifier skips the steps whose
// service is still a default.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

struct CasCalculusHooks {
    // d expr / d var; expr consumed, var borrowed.
    ExprNode* (*derivative)(ExprNode* expr, const ExprNode* var) = nullptr;
    // c heaviside(a v + b) in its normal sign form; consumed.
    ExprNode* (*heavisideNormalizeSign)(ExprNode* f) = nullptr;
    // A delta, or a product holding one, sifted in var (null: its only
    // variable); f consumed.
    ExprNode* (*deltaRewrite)(ExprNode* f, const ExprNode* var) = nullptr;
    // (x + k)! for an integer k below 16 in magnitude written through x!.
    ExprNode* (*expandFactorialShifts)(ExprNode* expr) = nullptr;
};

// The diff node of expr (consumed) and a copy of var, marked evaluated so
// that the evaluator does not try it again.
ExprNode* CasUnevaluatedDiff(ExprNode* expr, const ExprNode* var);

const CasCalculusHooks& CasGetCalculusHooks();
// Installs the non-null entries.
void CasSetCalculusHooks(const CasCalculusHooks& hooks);
// True while the entry still holds its default.
bool CasDerivativeIsDefault();
bool CasHeavisideRewriteIsDefault();
bool CasDeltaRewriteIsDefault();
bool CasFactorialShiftsIsDefault();

// The derivative through the table.
ExprNode* CasHookDerivative(ExprNode* expr, const ExprNode* var);

}  // namespace tl
