#include "algebra/solve/cas_expand_sides.h"

#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_partial_fractions.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr int kExpandKind = 61;

bool IsRelationKind(int kind) {
    return (kind >= kExprEqual && kind <= kExprGreaterEqual) || kind == kExprNotEqual;
}

// expand(A, v) for a list, relation or matrix A: each element (each row, for
// a matrix, which maps its own elements in turn) expanded in v.
ExprNode* MapWithVariable(ExprNode* node) {
    ExprNode* aggregate = nullptr;
    ExprNode* v = nullptr;
    CasSplitBinary(node, &aggregate, &v);
    if (!CasHasArgs(aggregate)) {
        CasFreeTree(v);
        return CasFreeAndError(aggregate, kCasWrongArgumentType);
    }
    CasVisitArgSlots(aggregate, [&](ExprNode** slot) {
        *slot = CasDispatch(CasNewNode2(kExpandKind, *slot, CasCopyTree(v)));
        return false;
    });
    CasFreeTree(v);
    return aggregate;
}

ExprNode* ExpandInVariable(ExprNode* node) {
    const ExprNode* e = node->args.first;
    const ExprNode* v = node->args.rest->node;
    if (e->kind == kExprString) return CasAttachError(node, kCasInvalidSyntax);
    if (e->kind == kExprError || v->kind == kExprError) {
        CasHoistErrors(&node);
        return node;
    }
    if (v->kind != kExprName) return CasAttachError(node, kCasWrongArgumentType);
    if (e->kind == kExprList || e->kind == kExprMatrix || IsRelationKind(e->kind))
        return MapWithVariable(node);
    ExprNode* expr = nullptr;
    ExprNode* var = nullptr;
    CasSplitBinary(node, &expr, &var);
    ExprNode* result = CasExpandStep(expr, var);
    CasFreeTree(var);
    return result;
}

// The side of a relation; the other side and the relation node are freed.
ExprNode* Side(ExprNode* node, bool right) {
    if (CasArgPreludeSides(&node)) return node;
    ExprNode* rel = node->args.first;
    if (!IsRelationKind(rel->kind) || rel->argc != 2)
        return CasAttachError(node, kCasWrongArgumentType);
    ExprNode* left = nullptr;
    ExprNode* rightSide = nullptr;
    CasSplitBinary(CasUnwrap(node), &left, &rightSide);
    CasFreeTree(right ? left : rightSide);
    return right ? rightSide : left;
}

}  // namespace

ExprNode* CasFnExpand(ExprNode* node) {
    if (!node || !CasHasArgs(node)) return node;
    if (node->argc == 2 && node->args.rest) return ExpandInVariable(node);
    if (node->argc != 1) return CasAttachError(node, kCasArgumentCount);
    if (CasArgPreludeExpand(&node)) return node;
    return CasExpandFull(CasUnwrap(node));
}

ExprNode* CasFnGetLeft(ExprNode* node) {
    if (!node || !CasHasArgs(node)) return node;
    return Side(node, false);
}

ExprNode* CasFnGetRight(ExprNode* node) {
    if (!node || !CasHasArgs(node)) return node;
    return Side(node, true);
}

}  // namespace tl
