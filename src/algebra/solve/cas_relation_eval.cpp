#include "algebra/solve/cas_relation_eval.h"

#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_truth.h"

namespace tl {

namespace {

ExprNode* EvalRelation(ExprNode* rel) {
    if (rel->argc != 2 || !rel->args.rest) return rel;
    if (rel->args.first->kind == kExprString || rel->args.rest->node->kind == kExprString)
        return CasAttachError(rel, kCasWrongArgumentType);
    // solve must still see x = x; a product of not-equal relations marks the
    // equations it builds so that they are not decided on the way.
    if (CasInSolveArgs() || (rel->flags & kExprFlagKeepOrder)) return rel;
    const CasTruth t = CasJudgeRelation(rel);
    if (t == CasTruth::kUndecided) {
        rel->flags |= kExprFlagEvaluated;
        return rel;
    }
    CasFreeTree(rel);
    return CasTruthNode(t == CasTruth::kTrue);
}

}  // namespace

ExprNode* CasFnEquation(ExprNode* eq) {
    return EvalRelation(eq);
}

ExprNode* CasFnNotEqual(ExprNode* rel) {
    return EvalRelation(rel);
}

ExprNode* CasFnRelation(ExprNode* rel) {
    return EvalRelation(rel);
}

int CasNegatedRelationKind(int kind) {
    switch (kind) {
        case kExprLess:
            return kExprGreaterEqual;
        case kExprGreaterEqual:
            return kExprLess;
        case kExprGreater:
            return kExprLessEqual;
        case kExprLessEqual:
            return kExprGreater;
        case kExprEqual:
            return kExprNotEqual;
        case kExprNotEqual:
            return kExprEqual;
        default:
            return 0;
    }
}

ExprNode* CasNegateCondition(ExprNode* cond) {
    if (!cond) return cond;
    if (cond->kind == kExprNot && cond->argc == 1) return CasUnwrap(cond);
    const CasTruth t = CasJudgeCondition(cond);
    if (t != CasTruth::kUndecided) {
        CasFreeTree(cond);
        return CasTruthNode(t == CasTruth::kFalse);
    }
    if (CasIsRelation(cond)) {
        cond->kind = static_cast<std::uint8_t>(CasNegatedRelationKind(cond->kind));
        return cond;
    }
    if (cond->kind == kExprList) {
        CasVisitArgSlots(cond, [](ExprNode** slot) {
            *slot = CasNegateCondition(*slot);
            return false;
        });
        return cond;
    }
    return CasNewNode1Raw(kExprNot, cond);
}

}  // namespace tl
