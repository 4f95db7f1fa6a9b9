#include "algebra/matrix/cas_mat_prep.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_tree_utils.h"

namespace tl {

namespace {

int IsStringOrLogic(const ExprNode* n) {
    return n->kind == kExprString || CasIsLogicKind(n) || n->kind == kExprTrue ||
                   n->kind == kExprFalse
               ? 1
               : 0;
}

int AnyStringOrLogic(const ExprNode* tree) {
    if (!tree) return 0;
    if (IsStringOrLogic(tree)) return 1;
    if (tree->kind <= kExprLastLeaf) return 0;
    return CasAnyArg(tree, AnyStringOrLogic);
}

}  // namespace

CasCallArgs CasGatherArgs(ExprNode* call) {
    CasCallArgs a;
    if (!CasHasArgs(call)) return a;
    a.at[a.count++] = call->args.first;
    for (ArgCell* c = call->args.rest; c && a.count < static_cast<int>(a.at.size()); c = c->next)
        a.at[a.count++] = c->node;
    return a;
}

int CasHoldsString(const ExprNode* tree) {
    return CasContainsKind(tree, kExprString);
}

int CasHoldsStringOrLogic(const ExprNode* tree) {
    return AnyStringOrLogic(tree);
}

int CasIsRelationOrErrorValue(const ExprNode* x) {
    return CasIsRelation(x) || x->kind == kExprError;
}

int CasIsBadIndex(const ExprNode* x) {
    return CasIsRelationOrErrorValue(x) || x->kind == kExprList || x->kind == kExprMatrix;
}

int CasNonRealCall(const ExprNode* call) {
    return !CasComplexCalc() && CasMayBeComplex(call) ? 1 : 0;
}

int CasReadIndexArg(ExprNode* call, int n, int* value) {
    if (CasIsBadIndex(CasNthArg(call, n))) return kCasWrongArgumentType;
    if (!CasArgToExact(call, n)) return kCasDomain;
    *value = CasNodeToInt16Overflow(CasNthArg(call, n));
    return 0;
}

ExprNode* CasShapeEvaluate(ExprNode* x, bool* ok) {
    int rows = 0;
    int cols = 0;
    if (!CasIsMatrix(x) && CasCheckShapes(x, &rows, &cols)) x = CasEvaluate(x);
    *ok = CasIsMatrix(x) != 0;
    return x;
}

ExprNode* CasPolarVectorToRect(ExprNode* m) {
    if (!CasContainsKind(m, kExprAngleSign)) return m;
    return CasNewNode1Eval(kExprToRect, m);
}

int CasAssistantOn() {
    return CasGetAssistantMode();
}

}  // namespace tl
