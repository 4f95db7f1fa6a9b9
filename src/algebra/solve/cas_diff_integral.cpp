#include "algebra/solve/cas_diff_integral.h"

#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

const ExprNode* SecondArg(const ExprNode* node) {
    return node->args.rest ? node->args.rest->node : nullptr;
}

// diff(f, v) or diff(f, v, 1); a fourth argument is a point, which makes the
// derivative a value, not a function.
bool IsFirstOrderDiff(const ExprNode* node) {
    if (node->kind != kExprDiff || !CasHasArgs(node) || !node->args.rest) return false;
    if (node->argc == 2) return true;
    return node->argc == 3 && CasIsOne(node->args.rest->next->node) &&
           node->args.rest->next->node->kind == kExprInteger;
}

// integral(f, v) without bounds.
bool IsIndefiniteIntegralIn(const ExprNode* node, const ExprNode* v) {
    return node->kind == kExprIntegral && node->argc == 2 && CasHasArgs(node) && node->args.rest &&
           CasTreeEqual(node->args.rest->node, v);
}

bool Cancels(const ExprNode* node) {
    if (!IsFirstOrderDiff(node)) return false;
    const ExprNode* v = SecondArg(node);
    return v->kind == kExprName && IsIndefiniteIntegralIn(node->args.first, v);
}

// Replaces the first cancelling part below the slot; true when it did.
bool CancelFirst(ExprNode** slot) {
    ExprNode* t = *slot;
    if (!t || CasIsLeafKind(t->kind)) return false;
    if (Cancels(t)) {
        *slot = CasCopyTree(t->args.first->args.first);
        CasFreeTree(t);
        return true;
    }
    const bool found = CasVisitArgSlots(t, [](ExprNode** arg) { return CancelFirst(arg); });
    if (found) t->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return found;
}

}  // namespace

ExprNode* CasCancelDiffOfIntegral(ExprNode* tree) {
    if (CancelFirst(&tree)) return tree;
    CasFreeTree(tree);
    return nullptr;
}

}  // namespace tl
