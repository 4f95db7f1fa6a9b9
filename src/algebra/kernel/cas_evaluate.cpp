#include "algebra/kernel/cas_evaluate.h"

#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr auto kNotTouched = static_cast<std::uint8_t>(~kExprFlagTouched);
constexpr auto kNotEvaluated = static_cast<std::uint8_t>(~kExprFlagEvaluated);

// Sets a context mark for the length of a scope and then gives it back the
// value it had, so that nested nodes of the same kind and raised errors leave
// it as they found it.
class MarkScope {
public:
    explicit MarkScope(bool* mark) : mark_(mark), saved_(mark && *mark) {
        if (mark_) *mark_ = true;
    }
    ~MarkScope() {
        if (mark_) *mark_ = saved_;
    }
    MarkScope(const MarkScope&) = delete;
    MarkScope& operator=(const MarkScope&) = delete;

private:
    bool* mark_;
    bool saved_;
};

// The mark set while the arguments of a node of this kind are evaluated.
bool* ArgumentMark(int kind) {
    CasComputationModes& m = CasGlobals().modes;
    switch (kind) {
        case kExprLn:
        case kExprLog:
            return &m.inLogArg;
        case kExprSolve:
        case kExprFMin:
        case kExprFMax:
            return &m.inSolveArgs;
        case kExprPiProduct:
        case kExprSigmaSum:
        case kExprSeq:
            return &m.inIterArgs;
        case kExprWith:
            return &m.inWithArgs;
        default:
            return nullptr;
    }
}

bool IsFinished(const ExprNode* node) {
    return node->kind == kExprError || (node->flags & kExprFlagEvaluated);
}

ExprNode* EvaluateArgsThenDispatch(ExprNode* node) {
    MarkScope solve(node->kind == kExprSolve ? &CasGlobals().modes.inSolve : nullptr);
    {
        MarkScope args(ArgumentMark(node->kind));
        CasMapArgs(&node, CasEvaluate);
    }
    return CasDispatch(node);
}

// A call's own step: an error or an evaluated result is the value (a call
// that is still a call gets its argument list evaluated); anything else goes
// on to have its arguments evaluated.
ExprNode* FinishCall(ExprNode* node) {
    if (node->kind != kExprError) node->flags &= kNotTouched;
    if (node->kind == kExprCall && node->argc >= 2 && node->args.rest)
        node->args.rest->node = CasEvaluate(node->args.rest->node);
    return node;
}

// The walk of CasReevaluateTouched: true when the node in the slot or a node
// below it carried the touched bit.
bool Reevaluate(ExprNode** slot) {
    ExprNode* node = *slot;
    if (!node) return false;
    const bool touched = (node->flags & kExprFlagTouched) != 0;
    if (!CasHasArgs(node)) {
        if (touched) {
            // Leaves keep their evaluated bit: an integer stays a finished value.
            if (!CasIsLeafKind(node->kind)) node->flags &= kNotEvaluated;
            *slot = CasDispatch(node);
        }
        return touched;
    }
    const bool keep = node->kind == kExprPiecewise && CasGlobals().modes.piecewiseKeep;
    bool below = false;
    ExprNode** failing = CasVisitArgSlots(node, [&](ExprNode** arg) {
        below |= Reevaluate(arg);
        return !keep && CasFindErrorCode(*arg) != 0;
    });
    if (failing) {
        ExprNode* copy = CasCopyTree(*failing);
        CasFreeTree(node);
        *slot = copy;
        return true;
    }
    if (!keep && (touched || below)) {
        node->flags &= kNotEvaluated;
        *slot = CasDispatch(node);
    }
    return touched || below;
}

}  // namespace

ExprNode* CasEvaluateChecked(ExprNode* tree) {
    CasPollBreak();
    return CasEvaluate(tree);
}

ExprNode* CasEvaluate(ExprNode* tree) {
    // A finished subtree costs one flag test: the break key is polled after it.
    if (!tree) return nullptr;
    if (tree->flags & kExprFlagEvaluated) {
        tree->flags &= kNotTouched;
        return tree;
    }
    CasPollBreak();
    // A node read from outside may lack the arguments of its kind: no step
    // or handler may reach for them.
    if (CasLacksArguments(tree)) return CasFreeAndError(tree, kCasArgumentCount);
    const CasEvalSteps& steps = CasGetEvalSteps();
    ExprNode* node = tree;
    if (node->kind == kExprLocalBinding && steps.localBinding) {
        node = steps.localBinding(node);
        if (!node) return nullptr;
    }
    if (const CasNodeHook hook = CasGlobals().evaluateHook)
        if (ExprNode* result = hook(node)) return result;
    if (CasIsLeafKind(node->kind)) return CasDispatch(node);
    if (node->kind == kExprCall && steps.call) {
        node = steps.call(node);
        if (!node) return nullptr;
        if (IsFinished(node)) return FinishCall(node);
    }
    if (node->kind == kExprWith && steps.withPrepare) {
        node = steps.withPrepare(node);
        if (!node) return nullptr;
        // A dissolved with node leaves another node, evaluated in its own way.
        if (node->kind != kExprWith) return CasEvaluate(node);
    }
    if (node->kind == kExprPiecewise) {
        if (const CasHandler piecewise = CasKindHandler(kExprPiecewise)) {
            node = piecewise(node);
            if (!node) return nullptr;
            if (IsFinished(node)) {
                node->flags &= kNotTouched;
                return node;
            }
        }
    }
    return EvaluateArgsThenDispatch(node);
}

ExprNode* CasReevaluateTouched(ExprNode* tree) {
    CasPollBreak();
    Reevaluate(&tree);
    return tree;
}

}  // namespace tl
