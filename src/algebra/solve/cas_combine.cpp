#include "algebra/solve/cas_combine.h"

#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify_logs.h"

namespace tl {

namespace {

bool IsError(const ExprNode* t) {
    return t && t->kind == kExprError;
}

bool MapsThenFraction(int kind) {
    return kind == kExprList || (kind >= kExprEqual && kind <= kExprGreaterEqual) ||
           kind == kExprNotEqual;
}

// Every argument combined; the first error node met replaces the whole node.
ExprNode* CombineArgs(ExprNode* e) {
    ExprNode* error = nullptr;
    CasVisitArgSlots(e, [&error](ExprNode** slot) {
        *slot = CasCombineExpr(*slot);
        if (IsError(*slot)) error = *slot;
        return error != nullptr;
    });
    if (!error) return e;
    ExprNode* copy = CasCopyTree(error);
    CasFreeTree(e);
    return copy;
}

ExprNode* FractionUnlessError(ExprNode* e) {
    return IsError(e) ? e : CasToSingleFraction(e);
}

}  // namespace

ExprNode* CasCombineExpr(ExprNode* e) {
    if (!e || IsError(e)) return e;
    if (!CasHasArgs(e)) return CasToSingleFraction(e);
    if (MapsThenFraction(e->kind)) {
        e = CombineArgs(e);
        return FractionUnlessError(e);
    }
    switch (e->kind) {
        case kExprTimes:
        case kExprPlus:
            e = CombineArgs(e);
            if (IsError(e)) return e;
            e->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
            e = e->kind == kExprTimes ? CasEvalTimes(CasNodeNumericFlag(e))
                                      : CasEvalPlus(CasNodeNumericFlag(e));
            return FractionUnlessError(e);
        case kExprPower:
            if (e->args.rest && e->args.rest->node->kind == kExprInteger) {
                e->args.first = CasCombineExpr(e->args.first);
                if (IsError(e->args.first)) return CasUnwrap(e);
                e->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
            }
            return FractionUnlessError(CasEvalPower(CasNodeNumericFlag(e)));
        default:
            return CasToSingleFraction(e);
    }
}

void CasCombineSplit(ExprNode* e, ExprNode** num, ExprNode** den) {
    if (e && (e->kind == kExprTimes || e->kind == kExprPlus || e->kind == kExprPower))
        e = CasCombineExpr(e);
    if (IsError(e)) {
        *num = e;
        *den = CasOne();
        return;
    }
    CasSplitNumDen(e, num, den);
}

ExprNode* CasFnCombine(ExprNode* node) {
    if (!node || !CasHasArgs(node)) return node;
    if (CasMapOverRelationArg(&node)) return node;
    ExprNode* arg = CasUnwrap(node);
    if (CasIsLeafKind(arg->kind)) return arg;
    ExprNode* q = CasCombineExpr(arg);
    if (q->flags & kExprFlagEvaluated) {
        // A held fraction keeps its form; the logarithm merge leaves trees
        // without logarithms as they are.
        q->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
        return CasSimplifyLogs(q);
    }
    return CasSimplifyLogs(CasEvaluate(q));
}

}  // namespace tl
