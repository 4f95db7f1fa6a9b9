#include "algebra/solve/cas_calculus_hooks.h"

#include "algebra/kernel/cas_node.h"
#include "algebra/solve/cas_solve_state.h"

namespace tl {

namespace {

ExprNode* Same(ExprNode* tree) {
    return tree;
}

ExprNode* SameIn(ExprNode* tree, const ExprNode*) {
    return tree;
}

constexpr CasCalculusHooks kDefaults{
    .derivative = CasUnevaluatedDiff,
    .heavisideNormalizeSign = Same,
    .deltaRewrite = SameIn,
    .expandFactorialShifts = Same,
};

CasSolveState g_state{.calculus = kDefaults};

template <typename Fn>
void Take(Fn& slot, Fn given) {
    if (given) slot = given;
}

}  // namespace

CasSolveState& CasSolveGlobals() {
    return g_state;
}

void CasResetSolveState() {
    g_state = CasSolveState{.calculus = kDefaults};
}

ExprNode* CasUnevaluatedDiff(ExprNode* expr, const ExprNode* var) {
    ExprNode* diff = CasNewNode2(kExprDiff, expr, CasCopyTree(var));
    diff->flags |= kExprFlagEvaluated;
    return diff;
}

const CasCalculusHooks& CasGetCalculusHooks() {
    return g_state.calculus;
}

void CasSetCalculusHooks(const CasCalculusHooks& hooks) {
    CasCalculusHooks& h = g_state.calculus;
    Take(h.derivative, hooks.derivative);
    Take(h.heavisideNormalizeSign, hooks.heavisideNormalizeSign);
    Take(h.deltaRewrite, hooks.deltaRewrite);
    Take(h.expandFactorialShifts, hooks.expandFactorialShifts);
}

bool CasDerivativeIsDefault() {
    return g_state.calculus.derivative == kDefaults.derivative;
}
bool CasHeavisideRewriteIsDefault() {
    return g_state.calculus.heavisideNormalizeSign == kDefaults.heavisideNormalizeSign;
}
bool CasDeltaRewriteIsDefault() {
    return g_state.calculus.deltaRewrite == kDefaults.deltaRewrite;
}
bool CasFactorialShiftsIsDefault() {
    return g_state.calculus.expandFactorialShifts == kDefaults.expandFactorialShifts;
}

ExprNode* CasHookDerivative(ExprNode* expr, const ExprNode* var) {
    return g_state.calculus.derivative(expr, var);
}

}  // namespace tl
