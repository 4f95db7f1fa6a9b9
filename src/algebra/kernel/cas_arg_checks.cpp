#include "algebra/kernel/cas_arg_checks.h"

#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_matrix_binary.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

const ExprNode* FirstArg(const ExprNode* n) {
    return CasHasArgs(n) ? n->args.first : nullptr;
}

const ExprNode* SecondArg(const ExprNode* n) {
    return CasHasArgs(n) && n->args.rest ? n->args.rest->node : nullptr;
}

int Attach(ExprNode** slot, int code) {
    *slot = CasAttachError(*slot, code);
    return 1;
}

int Replace(ExprNode** slot, int code) {
    *slot = CasFreeAndError(*slot, code);
    return 1;
}

int Map(ExprNode** slot, ExprNode* (*map)(ExprNode*)) {
    *slot = map(*slot);
    return 1;
}

int CopyNumericBit(ExprNode** slot) {
    ExprNode* node = *slot;
    const ExprNode* a = FirstArg(node);
    node->flags = static_cast<std::uint8_t>((node->flags & ~kExprFlagNumeric) |
                                            (a ? a->flags & kExprFlagNumeric : 0));
    return 0;
}

// True when the tree holds a logic operator (and, or, not, xor; not looked
// for inside pi or e) or a truth value (true, false, or an error carrying
// either). Sums and products check their arguments this way on every
// evaluation, so it is one walk rather than a search per kind.
bool HoldsLogicOrTruth(const ExprNode* n, bool logicCounts = true) {
    if (!n) return false;
    if (logicCounts && (n->kind == kExprAnd || n->kind == kExprOr || n->kind == kExprNot ||
                        n->kind == kExprXor))
        return true;
    if (n->kind == kExprFalse || n->kind == kExprTrue)
        return true;
    if (n->kind == kExprError && (CasErrorHasCode(n, kCasTrue) || CasErrorHasCode(n, kCasFalse)))
        return true;
    const bool inner = logicCounts && n->kind != kExprPi && n->kind != kExprEuler;
    return CasForSomeArg(n, [inner](const ExprNode* a) { return HoldsLogicOrTruth(a, inner); });
}

bool HasStringArg(const ExprNode* node) {
    if (!CasHasArgs(node)) return false;
    if (node->args.first->kind == kExprString) return true;
    for (const ArgCell* c = node->args.rest; c; c = c->next)
        if (c->node->kind == kExprString) return true;
    return false;
}

// The first steps shared by CasArgOverRelation and its variant: `mapped` says
// which relations are mapped over their sides; the others give 43.
int OverRelation(ExprNode** node, bool (*mapped)(const ExprNode*)) {
    if (CasArgPrelude(node)) return 1;
    const ExprNode* a = FirstArg(*node);
    if (!a || !CasIsRelation(a)) return 0;
    if (mapped(a)) return Map(node, CasMapOverSides);
    return Replace(node, kCasWrongArgumentType);
}

bool IsEquation(const ExprNode* a) {
    return a->kind == kExprEqual;
}

bool IsEquationOrNotEqual(const ExprNode* a) {
    return a->kind == kExprEqual || a->kind == kExprNotEqual;
}

int CancelInverse(ExprNode** node, int k, int (*otherwise)(ExprNode**)) {
    const ExprNode* a = FirstArg(*node);
    if (a && a->kind == k && CasHasArgs(a)) {
        *node = CasUnwrap(CasUnwrap(*node));
        return 1;
    }
    return otherwise(node);
}

int TurnSolveErrors(ExprNode** tree, int answer) {
    if (!answer) return 0;
    CasSolveErrorToArgType(tree);
    return 1;
}

}  // namespace

int CasArgPrelude(ExprNode** node) {
    const ExprNode* a = FirstArg(*node);
    if (!a) return CopyNumericBit(node);
    if (a->kind == kExprString) return Attach(node, kCasWrongArgumentType);
    if (CasContainsBoolean(*node)) return Attach(node, kCasWrongArgumentType);
    if (a->kind == kExprError) {
        *node = CasUnwrap(*node);
        return 1;
    }
    if (CasIsLogicKind(a)) return Attach(node, kCasWrongArgumentType);
    if (a->kind == kExprList) return Map(node, CasMapOverSides);
    if (a->kind == kExprMatrix) return Map(node, CasMapOverMatrix);
    return CopyNumericBit(node);
}

int CasArgOverRelation(ExprNode** node) {
    return OverRelation(node, IsEquation);
}

int CasArgOverRelation2(ExprNode** node) {
    return OverRelation(node, IsEquationOrNotEqual);
}

int CasCancelInverse(ExprNode** node, int k) {
    return CancelInverse(node, k, CasArgOverRelation);
}

int CasCancelInverse2(ExprNode** node, int k) {
    return CancelInverse(node, k, CasArgOverRelation2);
}

int CasRejectRelationArg(ExprNode** node) {
    if (CasArgPrelude(node)) return 1;
    const ExprNode* a = FirstArg(*node);
    if (a && CasIsRelationOrError(a)) return Replace(node, kCasWrongArgumentType);
    return 0;
}

int CasMapOverRelationArg(ExprNode** node) {
    if (CasArgPrelude(node)) return 1;
    const ExprNode* a = FirstArg(*node);
    if (a && CasIsRelation(a)) return Map(node, CasMapOverSides);
    return 0;
}

int CasArgPreludeSides(ExprNode** node) {
    const ExprNode* a = FirstArg(*node);
    if (!a) return CopyNumericBit(node);
    if (a->kind == kExprString) return Attach(node, kCasInvalidSyntax);
    if (CasContainsBoolean(*node)) return Attach(node, kCasWrongArgumentType);
    if (a->kind == kExprError) {
        *node = CasUnwrap(*node);
        return 1;
    }
    if (a->kind == kExprNot) return Attach(node, kCasWrongArgumentType);
    if (a->kind == kExprList) return Map(node, CasMapOverSides);
    if (a->kind == kExprMatrix) return Map(node, CasMapOverMatrix);
    return CopyNumericBit(node);
}

int CasArgPreludeExpand(ExprNode** node) {
    const ExprNode* a = FirstArg(*node);
    if (!a) return CopyNumericBit(node);
    if (a->kind == kExprString) return Attach(node, kCasInvalidSyntax);
    if (a->kind == kExprError) {
        *node = CasUnwrap(*node);
        return 1;
    }
    if (a->kind == kExprMatrix) return Map(node, CasMapOverMatrix);
    if (a->kind == kExprList || CasIsRelation(a)) return Map(node, CasMapOverSides);
    return CopyNumericBit(node);
}

int CasCheckArgKinds(ExprNode** tree) {
    if (HasStringArg(*tree)) return Attach(tree, kCasWrongArgumentType);
    if (HoldsLogicOrTruth(*tree) &&
        !CasContainsKind(*tree, kExprPiecewise))
        return Attach(tree, kCasInvalidSyntax);
    return CasHoistErrors(tree);
}

int CasRejectLogicArg(ExprNode** tree) {
    return TurnSolveErrors(tree, CasCheckArgKinds(tree));
}

int CasHoistErrorsArgType(ExprNode** tree) {
    return TurnSolveErrors(tree, CasHoistErrors(tree));
}

int CasSolveErrorToArgType(ExprNode** tree) {
    if (!CasIsNoSolutionOrIdentity(*tree)) return 0;
    return Replace(tree, kCasWrongArgumentType);
}

int CasFreezeOnHeldConstruct(ExprNode** tree) {
    if (!CasArgsHaveSpecialForm(*tree)) return 0;
    (*tree)->flags |= kExprFlagEvaluated;
    return 1;
}

int CasBinaryPrelude(ExprNode** node, int relFirst, int relSecond) {
    const ExprNode* a = FirstArg(*node);
    const ExprNode* b = SecondArg(*node);
    if (!a || !b) return 0;
    if (HasStringArg(*node) || HoldsLogicOrTruth(*node))
        return Attach(node, kCasInvalidSyntax);
    if (a->kind == kExprError || b->kind == kExprError) return CasHoistErrors(node);
    if (a->kind == kExprList || b->kind == kExprList) {
        *node = CasMapBinaryOver(*node, kExprList);
        return 1;
    }
    if (a->kind == kExprMatrix || b->kind == kExprMatrix) {
        *node = CasMatrixBinary(*node, kExprMatrix);
        return 1;
    }
    if ((relFirst && CasIsRelation(a)) || (relSecond && CasIsRelation(b)))
        return Replace(node, kCasWrongArgumentType);
    return 0;
}

int CasCheckBinaryArgs(ExprNode** node) {
    const ExprNode* a = FirstArg(*node);
    const ExprNode* b = SecondArg(*node);
    if ((a && CasIsRelationOrError(a)) || (b && CasIsRelationOrError(b)))
        return Replace(node, kCasWrongArgumentType);
    return CasBinaryPrelude(node, 0, 0);
}

int CasBinaryOverEquation(ExprNode** node) {
    const ExprNode* a = FirstArg(*node);
    const ExprNode* b = SecondArg(*node);
    if ((a && a->kind == kExprEqual) || (b && b->kind == kExprEqual)) {
        *node = CasMapBinaryOver(*node, kExprEqual);
        return 1;
    }
    return CasBinaryPrelude(node, 0, 0);
}

}  // namespace tl
