#include "algebra/solve/cas_logic.h"

#include <vector>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_relation_eval.h"
#include "algebra/solve/cas_truth.h"

namespace tl {

namespace {

std::vector<ExprNode*> TakeArgs(ExprNode* node) {
    std::vector<ExprNode*> args;
    while (node->argc > 0 && node->args.first) args.push_back(CasPopFirstArg(node));
    return args;
}

void FreeAll(const std::vector<ExprNode*>& trees) {
    for (ExprNode* t : trees) CasFreeTree(t);
}

// The node holding the operands again; one operand stands alone.
ExprNode* Rebuild(ExprNode* node, const std::vector<ExprNode*>& args) {
    if (args.size() == 1) {
        CasFreeTree(node);
        return args.front();
    }
    for (ExprNode* a : args) CasAppendArg(node, a);
    return node;
}

// and (neutral TRUE, decisive FALSE) and or (neutral FALSE, decisive TRUE).
ExprNode* EvalJunction(ExprNode* node, bool neutral) {
    const CasTruth neutralTruth = neutral ? CasTruth::kTrue : CasTruth::kFalse;
    std::vector<ExprNode*> args = TakeArgs(node);
    std::vector<ExprNode*> kept;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const CasTruth t = CasTruthOf(args[i]);
        if (t == CasTruth::kUndecided) {
            kept.push_back(args[i]);
        } else if (t == neutralTruth) {
            CasFreeTree(args[i]);
        } else {
            FreeAll(kept);
            FreeAll({args.begin() + static_cast<std::ptrdiff_t>(i), args.end()});
            CasFreeTree(node);
            return CasTruthNode(!neutral);
        }
    }
    if (kept.empty()) {
        CasFreeTree(node);
        return CasTruthNode(neutral);
    }
    return Rebuild(node, kept);
}

// p xor TRUE is not p, p xor FALSE is p.
ExprNode* EvalXor(ExprNode* node) {
    std::vector<ExprNode*> args = TakeArgs(node);
    std::vector<ExprNode*> kept;
    bool flip = false;
    for (ExprNode* a : args) {
        const CasTruth t = CasTruthOf(a);
        if (t == CasTruth::kUndecided) {
            kept.push_back(a);
            continue;
        }
        flip ^= t == CasTruth::kTrue;
        CasFreeTree(a);
    }
    if (kept.empty()) {
        CasFreeTree(node);
        return CasTruthNode(flip);
    }
    ExprNode* result = Rebuild(node, kept);
    return flip ? CasNegateCondition(result) : result;
}

ExprNode* EvalNot(ExprNode* node) {
    if (node->argc != 1) return node;
    ExprNode* a = node->args.first;
    const CasTruth t = CasTruthOf(a);
    if (t != CasTruth::kUndecided) {
        CasFreeTree(node);
        return CasTruthNode(t == CasTruth::kFalse);
    }
    if (CasIsRelation(a) || (a->kind == kExprNot && a->argc == 1))
        return CasNegateCondition(CasUnwrap(node));
    return node;
}

// Which argument a piecewise node's condition selects: 1 the second, 2 the
// third, 3 the fourth; 0 keeps the node.
int ChosenBranch(const ExprNode* node, CasTruth t) {
    if (t == CasTruth::kTrue) return 1;
    if (t == CasTruth::kFalse) return 2;
    // With three arguments the last branch is the false one: taking it for
    // an undecided condition would answer -x for piecewise(x > 0, x, -x).
    if (node->argc == 4 && !CasGlobals().modes.piecewiseKeep) return 3;
    return 0;
}

}  // namespace

ExprNode* CasFnLogic(ExprNode* node) {
    if (!CasHasArgs(node)) return node;
    switch (node->kind) {
        case kExprAnd:
            return EvalJunction(node, true);
        case kExprOr:
            return EvalJunction(node, false);
        case kExprXor:
            return EvalXor(node);
        case kExprNot:
            return EvalNot(node);
        default:
            return node;
    }
}

ExprNode* CasFnPiecewise(ExprNode* node) {
    if (node->argc < 3 || node->argc > 4) return CasFreeAndError(node, kCasArgumentCount);
    for (;;) {
        node->args.first = CasEvaluate(node->args.first);
        ExprNode* cond = node->args.first;
        if (CasFindErrorCode(cond) != 0) {
            ExprNode* error = CasCopyTree(cond);
            CasFreeTree(node);
            return error;
        }
        const CasTruth t = CasJudgeCondition(cond);
        const int branch = ChosenBranch(node, t);
        if (branch == 0) {
            CasMapArgs(&node, CasEvaluate);
            node->flags |= kExprFlagEvaluated;
            return node;
        }
        ExprNode* chosen = CasNthArg(node, branch);
        CasSetNthArg(node, branch, nullptr);
        CasFreeTree(node);
        // A nested piecewise is decided here too, so that its ruled-out
        // branch is not evaluated either.
        if (chosen->kind != kExprPiecewise || (chosen->flags & kExprFlagEvaluated) ||
            chosen->argc < 3 || chosen->argc > 4)
            return chosen;
        node = chosen;
    }
}

}  // namespace tl
