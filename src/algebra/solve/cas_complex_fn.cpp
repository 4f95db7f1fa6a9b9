#include "algebra/solve/cas_complex_fn.h"

#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_complex_expand.h"
#include "algebra/solve/cas_complex_value.h"

namespace tl {

namespace {

ExprNode* PartOf(ExprNode* expr, bool imaginary) {
    if (!expr) return expr;
    if (expr->kind == kExprList || expr->kind == kExprEqual) {
        CasVisitArgSlots(expr, [imaginary](ExprNode** slot) {
            *slot = PartOf(*slot, imaginary);
            return false;
        });
        return expr;
    }
    ExprNode *re, *im;
    CasSplitComplex(CasComplexExpandTree(expr), &re, &im);
    if (re->kind == kExprError) {
        CasFreeTree(im);
        return re;
    }
    CasFreeTree(imaginary ? re : im);
    return imaginary ? im : re;
}

ExprNode* PartHandler(ExprNode* node, bool imaginary) {
    if (CasArgOverRelation(&node)) return node;
    return PartOf(CasTakeFirstArgAndFree(node), imaginary);
}

}  // namespace

ExprNode* CasReCore(ExprNode* expr) {
    return PartOf(expr, false);
}

ExprNode* CasImCore(ExprNode* expr) {
    return PartOf(expr, true);
}

ExprNode* CasFnRe(ExprNode* node) {
    return PartHandler(node, false);
}

ExprNode* CasFnIm(ExprNode* node) {
    return PartHandler(node, true);
}

ExprNode* CasFnCExpand(ExprNode* node) {
    if (CasMapOverRelationArg(&node)) return node;
    return CasComplexToSumEval(CasComplexExpandTree(CasTakeFirstArgAndFree(node)));
}

}  // namespace tl
