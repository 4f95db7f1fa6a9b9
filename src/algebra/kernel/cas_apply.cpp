#include "algebra/kernel/cas_apply.h"

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_decimal_mode.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_fetch.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr int kAns = 43;
constexpr int kApprox = 56;
constexpr int kCollect = 57;
constexpr int kCollectPrepared = 58;
constexpr int kSubstList = 117;
constexpr int kSubtract = 121;
constexpr int kDivide = 122;
constexpr int kGroupKept = 125;
constexpr int kEigVl = 160;
constexpr int kEigVc = 161;
constexpr int kLU = 162;
constexpr int kQR = 163;
constexpr int kSqrt = 173;
constexpr int kToFrac = 203;
constexpr int kMove = 215;

bool IsKind(const ExprNode* t, int kind) {
    return t && t->kind == kind;
}

// A kind anywhere below the top node.
bool HoldsBelowTop(const ExprNode* tree, int kind) {
    return CasForSomeArg(tree, [kind](const ExprNode* arg) {
        return arg->kind == kind || CasContainsKind(arg, kind);
    });
}

bool Holds(const ExprNode* tree, int kind) {
    return IsKind(tree, kind) || CasContainsKind(tree, kind);
}

// The ans node may own no arguments, which the kind searches do not look at.
bool HoldsAns(const ExprNode* tree) {
    if (!tree) return false;
    if (tree->kind == kAns) return true;
    return CasForSomeArg(tree, [](const ExprNode* a) { return HoldsAns(a); });
}

ExprNode* RaiseOrError(ExprNode* tree, int code) {
    CasFreeTree(tree);
    CasRaiseIfActive(code);
    return CasError(code);  // no level active: the code travels as a node
}

// Whether the applied expression is computed as decimals; sets the
// computation's approximate switch and brings the tree to that mode. *given
// is set when the expression asks for approx itself, so that the result is
// not approximated a second time for display.
ExprNode* ApproximateDecision(ExprNode* tree, bool* given) {
    bool approx = false;
    *given = false;
    if (IsKind(tree, kToFrac)) {
        approx = false;
    } else if (CasGetDecimalMode() || Holds(tree, kEigVl) || Holds(tree, kEigVc)) {
        approx = true;
    } else if (Holds(tree, kApprox)) {
        approx = true;
        *given = true;
    }
    if (IsKind(tree, kLU) || IsKind(tree, kQR)) approx = false;
    CasSetApproxRequested(approx ? 1 : 0);
    tree = CasDecimalFix(tree);
    if (CasGetAngleMode() != kCasAngleRadian) tree = CasTrigArgsToRadian(tree);
    return tree;
}

// The Assistant's way: the tree keeps its structure.
ExprNode* AssistantApply(ExprNode* tree) {
    bool given = false;
    tree = ApproximateDecision(tree, &given);
    const CasSolveServices& solve = CasGetServices().solve;
    if (Holds(tree, kExprDiff) && Holds(tree, kExprIntegral))
        if (ExprNode* cancelled = solve.cancelDiffOfIntegral(CasCopyTree(tree))) {
            CasFreeTree(tree);
            tree = cancelled;
        }
    return CasAssistEvalTree(tree);
}

ExprNode** FindApplySlot(ExprNode** slot) {
    ExprNode* t = *slot;
    if (!t) return nullptr;
    if (t->kind == kCasApplyKind) return slot;
    if (!CasHasArgs(t) || (t->kind <= kExprInfinity && t->kind != kExprList) ||
        t->kind == kExprHold || t->kind == kExprCall)
        return nullptr;
    ExprNode** found = nullptr;
    CasVisitArgSlots(t, [&found](ExprNode** arg) {
        found = FindApplySlot(arg);
        return found != nullptr;
    });
    return found;
}

// Nested applies inside a marked one give way to it: each is replaced by its
// argument.
ExprNode* DropInnerApplies(ExprNode* tree) {
    if (!tree || !CasHasArgs(tree)) return tree;
    CasVisitArgSlots(tree, [](ExprNode** arg) {
        *arg = DropInnerApplies(*arg);
        return false;
    });
    if (tree->kind == kCasApplyKind) return CasUnwrap(tree);
    return tree;
}

ExprNode* NormalizeAll(ExprNode* tree) {
    if (!tree || tree->kind < kExprRational) return tree;
    if (CasHasArgs(tree))
        CasVisitArgSlots(tree, [](ExprNode** arg) {
            *arg = NormalizeAll(*arg);
            return false;
        });
    return CasNormalizeForOutput(tree);
}

bool IsGroupedInSums(int kind) {
    return (kind >= kExprEqual && kind <= kExprOr) || kind == kExprXor || kind == kExprWith ||
           kind == kExprNotEqual;
}

bool IsRelationOrLogic(int kind) {
    return (kind >= kExprEqual && kind <= kExprXor) || kind == kExprNotEqual;
}

}  // namespace

int CasGetOutputSimplify() {
    return CasGlobals().outputSimplify;
}

void CasSetOutputSimplify(int word) {
    CasGlobals().outputSimplify = word;
}

ExprNode* CasFnApply(ExprNode* node) {
    CasSetOutputSimplify(0);
    if (!CasHasArgs(node) || node->argc != 1) return RaiseOrError(node, kCasArgumentCount);
    ExprNode* arg = CasUnwrap(node);
    if (arg->kind == kMove) return CasDispatch(arg);
    return CasApplyEval(arg);
}

ExprNode* CasApplyEval(ExprNode* tree) {
    if (HoldsBelowTop(tree, kLU) || HoldsBelowTop(tree, kQR) ||
        (CasNoSymbolicMode() && HoldsBelowTop(tree, kExprSolve)))
        return RaiseOrError(tree, kCasInvalidSyntax);
    const bool decimalAtStart = CasGetDecimalMode() != 0;
    const bool assistant = CasGetAssistantMode() != 0;
    bool given = false;
    ExprNode* result = nullptr;
    if (assistant) {
        result = AssistantApply(tree);
    } else {
        if (IsKind(tree, kCollect))
            tree->kind = kCollectPrepared;
        else
            CasSetOutputSimplify(1);
        tree = ApproximateDecision(tree, &given);
        if (CasContainsBinder(tree)) CasSetBinderSwitch(1);
        result = CasEvaluate(tree);
    }
    const bool approx = CasApproxRequested() != 0;
    if (approx && !given) result = CasApproxKeepMode(result);
    if (CasGetComplexMode() == 1 && CasResultMayBeComplex(result))
        result = CasAttachError(result, kCasNonReal);
    if (CasGetAngleMode() != kCasAngleRadian) result = CasTrigTreeToAngleUnit(result);
    if (!decimalAtStart && approx) CasSetDecimalMode(0);
    if (CasIsMatrixOfLists(result) || (assistant && CasHasMixedContainers(result)))
        return RaiseOrError(result, kCasWrongArgumentType);
    return CasGetServices().text.prepareForOutput(result, CasGetOutputSimplify());
}

ExprNode* CasFindApply(ExprNode* tree) {
    ExprNode* slot = tree;
    ExprNode** found = FindApplySlot(&slot);
    return found ? *found : nullptr;
}

int CasReplaceNode(ExprNode** slot, const ExprNode* pattern, const ExprNode* replacement) {
    if (!slot || !*slot) return 0;
    if (CasTreeEqual(*slot, pattern)) {
        CasFreeTree(*slot);
        *slot = CasCopyTree(replacement);
        return 1;
    }
    ExprNode* t = *slot;
    if (!CasHasArgs(t) || t->kind == kExprHold) return 0;
    int replaced = 0;
    CasVisitArgSlots(t, [&](ExprNode** arg) {
        replaced |= CasReplaceNode(arg, pattern, replacement);
        return false;
    });
    return replaced;
}

ExprNode* CasResolveBindings(ExprNode* tree) {
    if (tree && tree->kind == kCasApplyKind && !CasHasArgs(tree)) return CasFnApply(tree);
    if (!tree || !CasHasArgs(tree)) return tree;
    // A local binding binds its names before the body is visited.
    if (tree->kind == kExprLocalBinding) {
        tree = CasEvalLocalBinding(tree);
        if (!tree || !CasHasArgs(tree)) return tree;
    }
    CasVisitArgSlots(tree, [](ExprNode** arg) {
        *arg = CasResolveBindings(*arg);
        return false;
    });
    switch (tree->kind) {
        case kExprLocalBinding:
            return CasEvalLocalBinding(tree);
        case kSubstList:
            return CasEvalSubstList(tree);
        case kCasApplyKind:
            return CasFnApply(tree);
        default:
            return tree;
    }
}

ExprNode* CasPrepareProgramLine(ExprNode* tree, int* relation) {
    if (relation) *relation = 0;
    if (HoldsAns(tree)) {
        ExprNode* value = CasAnsValue();
        if (value->kind == kExprError) {
            CasFreeTree(tree);
            return value;
        }
        ExprNode* ans = CasNewLeaf(kAns, 0);
        CasReplaceNode(&tree, ans, value);
        CasFreeTree(ans);
        CasFreeTree(value);
    }
    // Only the outermost apply of a nest is kept; the marked ones hide in a
    // hold until every apply has been seen.
    while (ExprNode** slot = FindApplySlot(&tree)) {
        ExprNode* apply = *slot;
        CasVisitArgSlots(apply, [](ExprNode** arg) {
            *arg = DropInnerApplies(*arg);
            return false;
        });
        *slot = CasNewNode1Raw(kExprHold, apply);
    }
    while (CasUnholdKind(&tree, kCasApplyKind)) {
    }
    tree = CasResolveBindings(tree);
    tree = NormalizeAll(tree);
    if (relation && tree) *relation = IsRelationOrLogic(tree->kind) ? 1 : 0;
    return tree;
}

ExprNode* CasNormalizeForOutput(ExprNode* node) {
    if (!node) return node;
    if (node->kind == kSqrt && CasHasArgs(node)) {
        node = CasNewNode2(kExprPower, CasUnwrap(node), CasHalf());
    } else if (node->kind == kExprRational && CasHasArgs(node) && node->args.rest &&
               CasIntegerSignCompare(node->args.rest->node, 0) < 0) {
        node->kind = kDivide;
        node->flags = 0;
        CasNodeNumericFlag(node);
    } else if (node->kind == kSubtract && CasHasArgs(node) && node->argc == 2 && node->args.rest) {
        node->args.rest->node = CasNewNode1(kExprNegate, node->args.rest->node);
        node->kind = kExprPlus;
        node->flags = 0;
        CasNodeNumericFlag(node);
    }
    return CasGroupSumOperands(node);
}

ExprNode* CasGroupSumOperands(ExprNode* tree) {
    if (!tree || !CasHasArgs(tree)) return tree;
    const bool sum = tree->kind == kExprPlus;
    CasVisitArgSlots(tree, [sum](ExprNode** arg) {
        *arg = CasGroupSumOperands(*arg);
        if (sum && IsGroupedInSums((*arg)->kind)) *arg = CasNewNode1(kGroupKept, *arg);
        return false;
    });
    return tree;
}

}  // namespace tl
