#include "algebra/solve/cas_equation_diff.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

// Every occurrence of `var` in the tree in the slot becomes a copy of value,
// marked touched so that the nodes above it are dispatched again.
void Substitute(ExprNode** slot, const ExprNode* var, const ExprNode* value) {
    if (CasTreeEqual(*slot, var)) {
        CasFreeTree(*slot);
        *slot = CasCopyTree(value);
        (*slot)->flags |= kExprFlagTouched;
        return;
    }
    CasVisitArgSlots(*slot, [&](ExprNode** arg) {
        Substitute(arg, var, value);
        return false;
    });
}

}  // namespace

ExprNode* CasEquationToDiff(ExprNode* tree) {
    if (!tree) return tree;
    if (tree->kind == kExprEqual && tree->argc == 2) {
        ExprNode* left = CasPopFirstArg(tree);
        ExprNode* right = CasPopFirstArg(tree);
        CasFreeTree(tree);
        return CasSub(left, right);
    }
    if (tree->kind == kExprList || tree->kind == kExprMatrix) {
        CasVisitArgSlots(tree, [](ExprNode** slot) {
            *slot = CasEquationToDiff(*slot);
            return false;
        });
    }
    return tree;
}

ExprNode* CasSubstituteList(ExprNode* expr, ExprNode* equations) {
    bool allEquations = equations && equations->kind == kExprList;
    if (allEquations) CasForSomeArg(equations, [&](const ExprNode* e) {
        allEquations = e->kind == kExprEqual && e->argc == 2;
        return !allEquations;
    });
    if (!allEquations) {
        CasFreeTree(equations);
        return CasAttachError(expr, kCasWrongArgumentType);
    }
    CasVisitArgSlots(equations, [&](ExprNode** slot) {
        ExprNode* eq = *slot;
        ExprNode* value = CasEvaluate(CasCopyTree(eq->args.rest->node));
        Substitute(&expr, eq->args.first, value);
        CasFreeTree(value);
        return false;
    });
    CasFreeTree(equations);
    // An expression given unevaluated is evaluated whole.
    return CasEvaluate(CasReevaluateTouched(expr));
}

}  // namespace tl
