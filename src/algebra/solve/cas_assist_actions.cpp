#include "algebra/solve/cas_assist_actions.h"

#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_expand_sides.h"
#include "algebra/solve/cas_logic.h"

namespace tl {

namespace {

constexpr int kExpandKind = 61;
constexpr int kSimplifyKind = 65;

ExprNode* KeepAsTyped(ExprNode* node) {
    if (!node || CasIsLeafKind(node->kind)) return node;
    CasNodeNumericFlag(node);
    node->flags |= kExprFlagEvaluated;
    return node;
}

// The Assistant walk marks what it keeps as evaluated; a normal evaluation
// of such a part must start from scratch, or it would stop at the mark.
ExprNode* EvaluateNormally(ExprNode* tree) {
    return CasEvaluate(CasClearEvaluated(tree));
}

bool IsTruthValue(const ExprNode* node) {
    return node->kind == kExprTrue || node->kind == kExprFalse;
}

// Assistant mode off for the scope, back as it was on every way out.
class AssistantOffScope {
public:
    AssistantOffScope() : was_(CasGetAssistantMode()) { CasSetAssistantMode(0); }
    ~AssistantOffScope() { CasSetAssistantMode(was_); }
    AssistantOffScope(const AssistantOffScope&) = delete;
    AssistantOffScope& operator=(const AssistantOffScope&) = delete;

private:
    int was_;
};

// The n-th argument's slot (1-based), or null.
ExprNode** ArgSlot(ExprNode* node, int n) {
    int i = 0;
    return CasVisitArgSlots(node, [&](ExprNode**) { return ++i == n; });
}

}  // namespace

ExprNode* CasAssistTimes(ExprNode* node) {
    return KeepAsTyped(node);
}
ExprNode* CasAssistPlus(ExprNode* node) {
    return KeepAsTyped(node);
}
ExprNode* CasAssistPower(ExprNode* node) {
    return KeepAsTyped(node);
}
ExprNode* CasAssistAbs(ExprNode* node) {
    return KeepAsTyped(node);
}
ExprNode* CasAssistExp(ExprNode* node) {
    return KeepAsTyped(node);
}
ExprNode* CasAssistElementary(ExprNode* node) {
    return KeepAsTyped(node);
}
ExprNode* CasAssistNegate(ExprNode* node) {
    return KeepAsTyped(node);
}
ExprNode* CasAssistSubtract(ExprNode* node) {
    return KeepAsTyped(node);
}
ExprNode* CasAssistDivide(ExprNode* node) {
    return KeepAsTyped(node);
}
ExprNode* CasAssistSqrt(ExprNode* node) {
    return KeepAsTyped(node);
}
ExprNode* CasAssistKind55(ExprNode* node) {
    return KeepAsTyped(node);
}
ExprNode* CasAssistKind123(ExprNode* node) {
    return KeepAsTyped(node);
}
ExprNode* CasAssistPercent(ExprNode* node) {
    return KeepAsTyped(node);
}

ExprNode* CasAssistExpand(ExprNode* node) {
    if (!node) return node;
    CasMapArgs(&node, EvaluateNormally);
    if (node->kind == kExpandKind) node = CasFnExpand(node);
    if (node && !CasIsLeafKind(node->kind)) node->flags |= kExprFlagEvaluated;
    return node;
}

ExprNode* CasAssistSimplify(ExprNode* node) {
    if (!node) return node;
    if (!CasKindHandler(kSimplifyKind)) return KeepAsTyped(node);
    {
        AssistantOffScope off;
        CasMapArgs(&node, EvaluateNormally);
        node = CasDispatch(node);
    }
    CasSetAssistantOutput(0);
    return CasGetServices().text.sortForDisplayLevel1(node);
}

ExprNode* CasAssistLogic(ExprNode* node) {
    if (!node || !CasHasArgs(node)) return KeepAsTyped(node);
    const bool decided = !CasForSomeArg(node, [](const ExprNode* a) { return !IsTruthValue(a); });
    return decided ? CasFnLogic(node) : KeepAsTyped(node);
}

ExprNode* CasAssistPiecewisePrep(ExprNode* node) {
    if (!node || CasInAppCall()) return node;
    if (ExprNode** slot = ArgSlot(node, 1)) *slot = EvaluateNormally(*slot);
    return node;
}

ExprNode* CasAssistInsertPrep(ExprNode* node) {
    if (!node) return node;
    if (ExprNode** slot = ArgSlot(node, 2)) *slot = EvaluateNormally(*slot);
    return node;
}

ExprNode* CasAssistEvalTailArgs(ExprNode* node) {
    if (!node) return node;
    int i = 0;
    CasVisitArgSlots(node, [&](ExprNode** slot) {
        if (++i > 1) *slot = EvaluateNormally(*slot);
        return false;
    });
    return node;
}

}  // namespace tl
