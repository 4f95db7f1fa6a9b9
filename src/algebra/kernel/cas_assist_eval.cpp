#include "algebra/kernel/cas_assist_eval.h"

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_approx_copy.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_fetch.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "base/scope_exit.h"

namespace tl {

namespace {

using Action = ExprNode* (*)(ExprNode*);

// Kinds whose arguments the Assistant evaluates normally.
bool ArgsEvaluatedNormally(int kind) {
    switch (kind) {
        case kExprNumerator:
        case kExprDenominator:
        case 53:  // rewrite
        case 54:  // eliminate
        case kExprApprox:
        case kExprCollect:
        case kExprCollectAssist:
        case 59:  // gcd
        case kExprCombine:
        case kExprFactor:
        case kExprSimplify:
        case 80:   // rFactor
        case 167:  // lcm
            return true;
        default:
            return false;
    }
}

// The kind's own handler, without the dispatcher's hold rules.
ExprNode* OwnHandler(ExprNode* node) {
    const CasHandler handler = CasKindHandler(node->kind);
    return handler ? handler(node) : node;
}

ExprNode* SortForDisplay(ExprNode* tree) {
    return CasGetServices().text.sortForDisplayLevel1(tree);
}

// Output word 0, the node's handler, then the output ordering.
ExprNode* DispatchAndSort(ExprNode* node) {
    CasSetAssistantOutput(0);
    return SortForDisplay(CasDispatch(node));
}

// A normal evaluation of a copy of the first argument that fails stops the
// node; otherwise it goes on as DispatchAndSort.
ExprNode* CheckedDispatchAndSort(ExprNode* node) {
    if (CasHasArgs(node)) {
        ExprNode* probe = CasEvaluate(CasCopyTree(node->args.first));
        if (probe && probe->kind == kExprError) {
            CasFreeTree(node);
            return probe;
        }
        CasFreeTree(probe);
    }
    return DispatchAndSort(node);
}

using ServiceFn = ExprNode* (*)(ExprNode*);
using ServiceSlot = ServiceFn CasSolveServices::*;

ExprNode* Service(ServiceSlot slot, ExprNode* node) {
    return (CasGetServices().solve.*slot)(node);
}

// A preparation step, then the kind's handler (when the node kept its kind).
ExprNode* PreparedHandler(ServiceSlot prep, ExprNode* node) {
    const int kind = node->kind;
    node = Service(prep, node);
    return node && node->kind == kind ? OwnHandler(node) : node;
}

}  // namespace

std::uint32_t CasAssistResolveNames() {
    return CasGlobals().assistResolveNames;
}

void CasSetAssistResolveNames(std::uint32_t word) {
    CasGlobals().assistResolveNames = word;
}

ExprNode* CasAssistEvalTree(ExprNode* tree) {
    if (!tree) return nullptr;
    if (tree->flags & kExprFlagEvaluated) {
        tree->flags &= static_cast<std::uint8_t>(~kExprFlagTouched);
        return tree;
    }
    if (tree->kind == kExprName && CasAssistResolveNames()) return CasEvalName(tree);
    if (CasIsLeafKind(tree->kind)) return CasAssistEvalNode(tree);
    if (tree->kind == kExprSolve) {
        const bool wasInSolve = CasInSolve() != 0;
        CasSetSolveMark();
        const ScopeExit restore([wasInSolve] {
            if (!wasInSolve) CasClearSolveMark();
        });
        CasMapArgs(&tree, CasEvaluate);
    } else if (ArgsEvaluatedNormally(tree->kind)) {
        CasMapArgs(&tree, CasEvaluate);
    } else {
        CasMapArgs(&tree, CasAssistEvalTree);
    }
    return CasAssistEvalNode(tree);
}

ExprNode* CasAssistEvalNode(ExprNode* node) {
    if (!node || CasIsLeafKind(node->kind)) return node;
    node->flags &= static_cast<std::uint8_t>(~kExprFlagTouched);
    if (node->flags & kExprFlagEvaluated) return node;
    using S = CasSolveServices;
    const int kind = node->kind;
    switch (kind) {
        case kExprList:
            node->flags &= static_cast<std::uint8_t>(~kExprFlagNumeric);
            return node;
        case kExprRational:
        case kExprComplex:
            node->flags |= kExprFlagNumeric;
            return node;
        case kExprTimes:
            return Service(&S::assistTimes, node);
        case kExprPlus:
            return Service(&S::assistPlus, node);
        case kExprPower:
            return Service(&S::assistPower, node);
        case kExprAbs:
            return Service(&S::assistAbs, node);
        case 18:  // exp
            return Service(&S::assistExp, node);
        case 43:  // ans
            return CasFnAns(node);
        case 46:  // exchange
        case 47:  // getLeft
        case 48:  // getRight
        case kExprEqual:
        case kExprLess:
        case kExprGreater:
        case kExprLessEqual:
        case kExprGreaterEqual:
        case kExprWith:
        case kExprHold:
        case 90:
        case 91:
        case 114:  // invert
        case kExprLocalBinding:
        case 117:  // substitution list
        case kExprNotEqual:
            return CasDispatch(node);
        case 49:   // absExpand
        case 50:   // andConnect
        case 52:   // replace
        case 129:  // matrix
            return OwnHandler(node);
        case 51:   // arrange
        case 131:  // trn
        case 133:  // augment
        case 137:  // listToMat
        case 147:  // diag
            return DispatchAndSort(node);
        case 55:
            return Service(&S::assistKind55, node);
        case 56:  // approx
            CasSetAssistantOutput(1);
            return SortForDisplay(CasApproximate(CasEvaluate(node)));
        case 61:  // expand
            return Service(&S::assistExpand, node);
        case 63:  // tCollect
        case 64:  // tExpand
        case 68:  // expToTrig
        case 69:  // trigToExp
            return CheckedDispatchAndSort(node);
        case 65:  // simplify
            return Service(&S::assistSimplify, node);
        case kExprAnd:
        case kExprOr:
        case kExprNot:
        case kExprXor:
            node->flags &= static_cast<std::uint8_t>(~kExprFlagNumeric);
            return Service(&S::assistLogic, node);
        case kExprNegate:
            return Service(&S::assistNegate, node);
        case 121:  // subtraction
            return Service(&S::assistSubtract, node);
        case 122:  // division
            return Service(&S::assistDivide, node);
        case 123:
            return Service(&S::assistKind123, node);
        case 135:  // fill
        case 136:  // matToList
        case 143:  // swap
        case 144:  // rotate
        case 145:  // shift
        case 155:  // subMat
        case 164:  // subList
            return PreparedHandler(&S::assistEvalTailArgs, node);
        case 173:  // square root
            return Service(&S::assistSqrt, node);
        case 198:  // percent
            return Service(&S::assistPercent, node);
        case kExprPiecewise:
            return PreparedHandler(&S::assistPiecewisePrep, node);
        case 217:  // insert
            return PreparedHandler(&S::assistInsertPrep, node);
        case kExprCall:
            return node;
        default:
            if (kind >= kExprLn && kind <= 33)  // ln to factorial
                return Service(&S::assistElementary, node);
            CasSetAssistantOutput(0);
            return SortForDisplay(CasEvaluate(node));
    }
}

}  // namespace tl
