#include "algebra/text/cas_parse_actions.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/cas_function_node.h"
#include "algebra/text/txt_local_binding.h"
#include "algebra/text/txt_state.h"

namespace tl {

namespace {

bool Evaluating() {
    return TxtGetParseMode() == kTxtParseEvaluate;
}

bool IsNumeric(const ExprNode* n) {
    return (n->flags & kExprFlagNumeric) != 0;
}

void SetNumeric(ExprNode* n, bool on) {
    n->flags = static_cast<std::uint8_t>(on ? (n->flags | kExprFlagNumeric)
                                            : (n->flags & ~kExprFlagNumeric));
}

// 1 and 3 point one way (less), 2 and 4 the other; 0 for no direction.
int Direction(int kind) {
    if (kind == kExprLess || kind == kExprLessEqual) return 1;
    if (kind == kExprGreater || kind == kExprGreaterEqual) return 2;
    return 0;
}

// A matrix node whose first element is itself a matrix node.
bool HoldsRows(const ExprNode* m) {
    return m->kind == kExprMatrix && CasHasArgs(m) && m->args.first->kind == kExprMatrix;
}

bool IsRow(const ExprNode* n) {
    return n->kind == kExprMatrix && !HoldsRows(n);
}

}  // namespace

ExprNode* CasParseListStart(ExprNode* first) {
    return CasNewNode1Raw(kExprArgList, first);
}

ExprNode* CasParseListAppend(ExprNode* list, ExprNode* next) {
    CasAppendArg(list, next);
    return list;
}

ExprNode* CasParseJoin(ExprNode* a, ExprNode* b, int kind) {
    const bool numeric = IsNumeric(a) && IsNumeric(b);
    if (a->kind == kind) {
        if (b->kind == kind) {
            a = CasConcatArgs(a, b);
        } else {
            CasAppendArg(a, b);
        }
        SetNumeric(a, numeric);
        return a;
    }
    if (b->kind == kind) {
        CasPrependArg(b, a);
        SetNumeric(b, numeric);
        return b;
    }
    return CasNewNode2Flags(kind, a, b);
}

ExprNode* CasParseSubtract(ExprNode* a, ExprNode* b) {
    if (b->kind == kExprInteger && (Evaluating() || !CasIsZero(b)))
        return CasParseJoin(a, CasNumberNegate(b), kExprPlus);
    if (b->kind == kExprTimes && CasHasArgs(b) && b->args.first->kind == kExprInteger) {
        b->args.first = CasNumberNegate(b->args.first);
        return CasParseJoin(a, b, kExprPlus);
    }
    if (Evaluating())
        return CasParseJoin(a, CasParseJoin(CasMinusOne(), b, kExprTimes), kExprPlus);
    return CasNewNode2Flags(kExprDifference, a, b);
}

ExprNode* CasParseNegate(ExprNode* x) {
    if (CasIsNumberOrComplex(x)) return CasNumberNegate(x);
    if (Evaluating()) return CasParseJoin(CasMinusOne(), x, kExprTimes);
    return CasNewNode1(kExprNegate, x);
}

ExprNode* CasParseDivide(ExprNode* a, ExprNode* b) {
    if (b->kind == kExprInteger) {
        if (a->kind == kExprInteger) return CasNewNode2Flags(kExprRational, a, b);
        if (a->kind == kExprTimes) {
            ArgCell* last = CasLastArgOrNull(a);
            ExprNode** slot = last ? &last->node : &a->args.first;
            if (*slot && (*slot)->kind == kExprInteger) {
                *slot = CasNewNode2Flags(kExprRational, *slot, b);
                CasNodeNumericFlag(a);
                return a;
            }
        }
    }
    if (!Evaluating() || !CasContainsKind(b, kExprMatrix))
        return CasNewNode2Flags(kExprQuotient, a, b);
    return CasParseJoin(a, CasParsePower(b, CasMinusOne()), kExprTimes);
}

ExprNode* CasParsePower(ExprNode* a, ExprNode* b) {
    return CasNewNode2Flags(kExprPower, a, b);
}

ExprNode* CasParseNode247(ExprNode* x) {
    return CasNewNode1(kExprOperator247, x);
}

ExprNode* CasParseNode247Pair(ExprNode* a, ExprNode* b) {
    return CasNewNode2Flags(kExprOperator247, a, b);
}

ExprNode* CasParseEquation(ExprNode* a, ExprNode* b) {
    if (CasIsRelation(a) || CasIsRelation(b)) return CasFreeAndError2(a, b, kCasInvalidSyntax);
    return CasNewNode2(kExprEqual, a, b);
}

ExprNode* CasParseInequalityPair(ExprNode* a, ExprNode* b, int kind) {
    const bool leftChain = CasIsInequalityKind(a->kind);
    const bool rightChain = CasIsInequalityKind(b->kind);
    const int inner = leftChain ? a->kind : b->kind;
    ExprNode* node = CasNewNode2(kind, a, b);
    if ((leftChain && rightChain) ||
        ((leftChain || rightChain) && Direction(inner) != Direction(kind)))
        return CasAttachError(node, kCasInvalidSyntax);
    return node;
}

ExprNode* CasParseWith(ExprNode* a, ExprNode* b) {
    // A derivative followed by "| var = value" is the derivative at that point.
    ExprNode* d = (a->kind == kExprSubstitution && CasHasArgs(a)) ? a->args.first : a;
    if (!CasGetAssistantMode() && d->kind == kExprDiff && d->argc == 3 && b->kind == kExprEqual &&
        b->argc == 2 && CasTreeCompare(b->args.first, CasNthArg(d, 1)) == 0) {
        CasAppendArg(d, CasPopLastArg(b));
        CasFreeTree(b);
        return a;
    }
    return CasBindConditionNames(CasNewNode2(kExprWith, a, b), b);
}

void CasCollectConditionNames(const ExprNode* condition, ExprNode* names) {
    if (condition->kind == kExprEqual && CasHasArgs(condition)) {
        CasAppendArg(names, CasCopyTree(condition->args.first));
        return;
    }
    if (condition->kind != kExprList || !CasHasArgs(condition)) return;
    CasForSomeArg(condition, [&](const ExprNode* e) {
        if (e->kind == kExprEqual && CasHasArgs(e)) CasAppendArg(names, CasCopyTree(e->args.first));
        return false;
    });
}

ExprNode* CasBindConditionNames(ExprNode* node, const ExprNode* condition) {
    if (condition->kind == kExprEqual && CasHasArgs(condition))
        return CasBindCalculusVar(node, condition->args.first);
    ExprNode* names = CasNewLeaf(kExprList, 0);
    CasCollectConditionNames(condition, names);
    if (CasHasArgs(names)) node = CasBindCalculusVar(node, names);
    CasFreeTree(names);
    return node;
}

ExprNode* CasParseOperator(int kind, ExprNode* a, ExprNode* b) {
    return b ? CasNewNode2Flags(kind, a, b) : CasNewNode1(kind, a);
}

ExprNode* CasParseStore(ExprNode* value, ExprNode* target) {
    return CasBuildFunctionNode(kExprStore, CasParseListAppend(CasParseListStart(value), target), 1);
}

ExprNode* CasParsePrime(ExprNode* x, int order) {
    if (x->kind != kExprName) return CasFreeAndError(x, kCasInvalidSyntax);
    return CasNewNode1Raw(kExprFirstNameWrapper + order - 1, x);
}

ExprNode* CasParseUserCall(ExprNode* callee, ExprNode* list) {
    list->kind = kExprList;
    return CasBuildFunctionNode(kExprCall, CasParseListAppend(CasParseListStart(callee), list), 1);
}

ExprNode* CasParseBracketList(ExprNode* list) {
    if (!CasHasArgs(list)) return CasFreeAndError(list, kCasArgumentCount);
    const ExprNode* first = list->args.first;
    if (IsRow(first)) {
        ExprNode* e = nullptr;
        for (ArgCell* c = CasArgFirst(list, &e);; c = CasArgNext(c, &e)) {
            if (!IsRow(e)) return CasFreeAndError(list, kCasWrongArgumentType);
            if (e->argc != first->argc) return CasFreeAndError(list, kCasInvalidDimension);
            if (!c) break;
        }
        list->kind = kExprMatrix;
        return CasNodeNumericFlag(list);
    }
    if (first->kind != kExprMatrix && !CasContainsKind(list, kExprList) &&
        !CasContainsKind(list, kExprMatrix)) {
        list->kind = kExprMatrix;
        return CasNodeNumericFlag(list);
    }
    return CasFreeAndError(list, kCasWrongArgumentType);
}

ExprNode* CasParseBraceList(ExprNode* list) {
    list->kind = kExprList;
    SetNumeric(list, false);
    return list;
}

void CasSetParseResult(ExprNode* tree) {
    CasParseRun& r = TxtGlobals().parse;
    if (tree && r.result && r.result != tree) CasFreeTree(r.result);
    r.result = tree;
}

}  // namespace tl
