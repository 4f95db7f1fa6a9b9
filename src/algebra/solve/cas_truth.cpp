#include "algebra/solve/cas_truth.h"

#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_compare.h"

namespace tl {

namespace {

// Whether the order of the two sides satisfies the relation's kind.
CasTruth TruthForOrder(int kind, int order) {
    if (order == kCasUndecided) return CasTruth::kUndecided;
    bool holds = false;
    switch (kind) {
        case kExprEqual:
            holds = order == kCasOrderEqual;
            break;
        case kExprNotEqual:
            holds = order != kCasOrderEqual;
            break;
        case kExprLess:
            holds = order == kCasOrderLess;
            break;
        case kExprGreater:
            holds = order == kCasOrderGreater;
            break;
        case kExprLessEqual:
            holds = order != kCasOrderGreater;
            break;
        case kExprGreaterEqual:
            holds = order != kCasOrderLess;
            break;
        default:
            return CasTruth::kUndecided;
    }
    return holds ? CasTruth::kTrue : CasTruth::kFalse;
}

// and (stop at false) and or (stop at true) over any number of operands.
CasTruth JudgeJunction(const ExprNode* cond, CasTruth decisive) {
    bool undecided = false;
    const bool found = CasForSomeArg(cond, [&](const ExprNode* a) {
        const CasTruth t = CasJudgeCondition(a);
        undecided |= t == CasTruth::kUndecided;
        return t == decisive;
    });
    if (found) return decisive;
    if (undecided) return CasTruth::kUndecided;
    return decisive == CasTruth::kFalse ? CasTruth::kTrue : CasTruth::kFalse;
}

CasTruth JudgeXor(const ExprNode* cond) {
    bool value = false;
    const bool undecided = CasForSomeArg(cond, [&](const ExprNode* a) {
        const CasTruth t = CasJudgeCondition(a);
        value ^= t == CasTruth::kTrue;
        return t == CasTruth::kUndecided;
    });
    if (undecided || !CasHasArgs(cond)) return CasTruth::kUndecided;
    return value ? CasTruth::kTrue : CasTruth::kFalse;
}

int RelationOrder(const ExprNode* a, const ExprNode* b, int kind) {
    ExprNode* rel = CasNewNode2(kind, CasCopyTree(a), CasCopyTree(b));
    CasTruth t = CasJudgeRelation(rel);
    if (t == CasTruth::kUndecided) {
        // Sides that differ by a constant still compare: x + 1 > x.
        ExprNode* diff = CasSub(CasCopyTree(a), CasCopyTree(b));
        ExprNode* zero = CasInteger(0);
        if (diff->kind != kExprError) t = TruthForOrder(kind, CasCompare(diff, zero));
        CasFreeTree(diff);
        CasFreeTree(zero);
    }
    CasFreeTree(rel);
    return t == CasTruth::kTrue;
}

}  // namespace

CasTruth CasTruthOf(const ExprNode* cond) {
    if (!cond) return CasTruth::kUndecided;
    if (cond->kind == kExprTrue) return CasTruth::kTrue;
    if (cond->kind == kExprFalse) return CasTruth::kFalse;
    if (cond->kind != kExprError) return CasTruth::kUndecided;
    if (CasErrorHasCode(cond, kCasTrue) || CasErrorHasCode(cond, kCasIdentity))
        return CasTruth::kTrue;
    if (CasErrorHasCode(cond, kCasFalse) || CasErrorHasCode(cond, kCasNoSolution))
        return CasTruth::kFalse;
    return CasTruth::kUndecided;
}

ExprNode* CasTruthNode(bool value) {
    ExprNode* n = CasNewLeaf(value ? kExprTrue : kExprFalse, 0);
    n->flags |= kExprFlagEvaluated;
    return n;
}

CasTruth CasJudgeRelation(const ExprNode* rel) {
    if (!rel || !CasIsRelation(rel) || rel->argc != 2 || !rel->args.rest)
        return CasTruth::kUndecided;
    return TruthForOrder(rel->kind, CasCompare(rel->args.first, rel->args.rest->node));
}

CasTruth CasJudgeCondition(const ExprNode* cond) {
    if (!cond) return CasTruth::kUndecided;
    if (CasIsRelation(cond)) return CasJudgeRelation(cond);
    switch (cond->kind) {
        case kExprAnd:
            return JudgeJunction(cond, CasTruth::kFalse);
        case kExprOr:
            return JudgeJunction(cond, CasTruth::kTrue);
        case kExprXor:
            return JudgeXor(cond);
        case kExprNot: {
            if (cond->argc != 1) return CasTruth::kUndecided;
            const CasTruth t = CasJudgeCondition(cond->args.first);
            if (t == CasTruth::kUndecided) return t;
            return t == CasTruth::kTrue ? CasTruth::kFalse : CasTruth::kTrue;
        }
        default:
            return CasTruthOf(cond);
    }
}

ExprNode* CasFnJudge(ExprNode* node) {
    if (node->argc != 1) return CasFreeAndError(node, kCasArgumentCount);
    ExprNode* cond = CasUnwrap(node);
    if (cond->kind == kExprError || cond->kind == kExprTrue || cond->kind == kExprFalse)
        return cond;
    const CasTruth t = CasJudgeCondition(cond);
    if (t == CasTruth::kUndecided) return cond;
    CasFreeTree(cond);
    return CasTruthNode(t == CasTruth::kTrue);
}

int CasCompareRelation(const ExprNode* a, const ExprNode* b) {
    if (RelationOrder(a, b, kExprEqual)) return kCasOrderEqual;
    if (RelationOrder(a, b, kExprGreater)) return kCasOrderGreater;
    if (RelationOrder(a, b, kExprLess)) return kCasOrderLess;
    return kCasUndecided;
}

}  // namespace tl
