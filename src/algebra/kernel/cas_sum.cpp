#include "algebra/kernel/cas_sum.h"

#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_canonical_order.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_matrix_binary.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_relation_arith.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sum_steps.h"
#include "algebra/kernel/cas_term_order.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"

namespace tl {

namespace {

// The sort's number order: by value, so that like terms meet in a fixed order.
constexpr int kSortNumberOrder = 2;

// Lists, matrices, relations and equations among the terms: the sum is
// distributed over them. Null when there are none.
ExprNode* DistributeOverStructures(ExprNode* node) {
    // Most evaluations hold none: one look at the arguments settles that.
    if (!CasHasMappedStructureArg(node)) return nullptr;
    if (CasHasArgOfKind(node, kExprList)) return CasMapNaryOverLists(node, kExprList);
    if (CasHasArgOfKind(node, kExprMatrix)) return CasMapNaryOverMatrices(node, kExprMatrix);
    if (CasHasArgOfKind(node, kExprNotEqual)) return CasSumWithNotEqual(node);
    if (CasHasInequalityArg(node)) return CasSumWithInequality(node);
    if (CasHasArgOfKind(node, kExprEqual)) {
        ExprNode* result = CasMapNaryOverLists(node, kExprEqual);
        return result->kind == kExprEqual ? CasGetServices().solve.fnEquation(result) : result;
    }
    return nullptr;
}

// The normal form's last step: the node gets the chain as its terms.
ExprNode* Rebuild(ExprNode* node, ArgCell* cells) {
    if (!cells) {
        CasFreeShell(node);
        return CasZero();
    }
    if (!cells->next) {
        ExprNode* term = cells->node;
        CasFree(cells);
        CasFreeShell(node);
        return CasNodeNumericFlag(term);
    }
    node->args.first = cells->node;
    node->args.rest = cells->next;
    CasFree(cells);
    CasRecountArgs(node);
    CasNodeNumericFlag(node);
    node->flags |= kExprFlagEvaluated;
    return node;
}

ExprNode* Negated(ExprNode* b) {
    if (CasIsNumberOrComplex(b)) return CasNumberNegate(b);
    return CasDispatch(CasNewNode2(kExprTimes, CasMinusOne(), b));
}

ExprNode* DropTiny(ExprNode* e, int* changed);

ExprNode* DropTinyInProduct(ExprNode* product, int* changed) {
    int firstChanged = 0;
    product->args.first = DropTiny(product->args.first, &firstChanged);
    if (CasIsIntegerN(product->args.first, 0)) {
        CasFreeTree(product);
        *changed = 1;
        return CasZero();
    }
    if (!firstChanged) return product;
    *changed = 1;
    product->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return CasDispatch(product);
}

ExprNode* DropTiny(ExprNode* e, int* changed) {
    if (e->kind == kExprReal) {
        if (!CasRealTiny10(e->real)) return e;
        CasFreeTree(e);
        *changed = 1;
        return CasZero();
    }
    if (e->kind == kExprComplex && CasHasArgs(e) && e->args.rest) {
        const ExprNode* im = e->args.rest->node;
        if (im->kind != kExprReal || !CasRealTiny10(im->real)) return e;
        *changed = 1;
        ExprNode* re = CasUnwrap(e);
        if (re->kind == kExprReal && CasRealTiny10(re->real)) {
            CasFreeTree(re);
            return CasZero();
        }
        return re;
    }
    if (e->kind == kExprPlus && CasHasArgs(e)) {
        e->args.first = DropTiny(e->args.first, changed);
        for (ArgCell* c = e->args.rest; c; c = c->next) c->node = DropTiny(c->node, changed);
        e = CasEvalPlus(e);
        return e->kind == kExprTimes && CasHasArgs(e) ? DropTinyInProduct(e, changed) : e;
    }
    if (e->kind == kExprTimes && CasHasArgs(e)) return DropTinyInProduct(e, changed);
    return e;
}

}  // namespace

ExprNode* CasEvalPlus(ExprNode* node) {
    CasPollBreak();
    if (!node || node->kind != kExprPlus) return node;
    if (!CasHasArgs(node)) {
        CasFreeTree(node);
        return CasZero();
    }
    if (node->argc == 1) return CasUnwrap(node);
    if (node->argc == 2 && node->args.rest) {
        if (CasIsZero(node->args.rest->node)) return CasCheckSumOperand(CasUnwrap(node));
        if (CasIsZero(node->args.first)) return CasCheckSumOperand(CasTakeSecondArg(node));
    }
    CasFlattenSum(node);
    if (CasCheckArgKinds(&node)) return node;
    if (ExprNode* distributed = DistributeOverStructures(node)) return distributed;
    if (CasHasArgOfKind(node, kExprUndefined)) {
        CasFreeTree(node);
        return CasNewLeaf(kExprUndefined, 0);
    }
    if (CasHasDecimalArg(node)) CasApproximateNumericArgs(node);
    {
        CasNumberOrderScope byValue(kSortNumberOrder);
        CasSortArgs(node, 1, CasTermOrder);
    }

    ArgCell* cells = CasFoldLeadingNumbers(node->args.first, node->args.rest, CasSumCombineNumbers);
    node->args.first = nullptr;
    node->args.rest = nullptr;
    node->argc = 0;
    ExprNode* value = cells->node;
    if (!cells->next || ((value->kind == kExprInfinity || CasErrorHasCode(value, kCasUndefined)) &&
                         CasNoArgContains(cells->next, kExprInfinity))) {
        CasFreeArgList(cells->next);
        CasFree(cells);
        CasFreeShell(node);
        return value;
    }
    if (CasIsZero(value)) {
        ArgCell* rest = cells->next;
        CasFreeTree(value);
        CasFree(cells);
        cells = rest;
    }
    return Rebuild(node, CasMergeLikeTerms(cells));
}

ExprNode* CasAdd(ExprNode* a, ExprNode* b) {
    return CasEvalPlus(CasNewNode2(kExprPlus, a, b));
}

ExprNode* CasSub(ExprNode* a, ExprNode* b) {
    return CasEvalPlus(CasNewNode2(kExprPlus, a, Negated(b)));
}

ExprNode* CasNormalizeSum(ExprNode* node) {
    if (!node || node->kind != kExprPlus) return node;
    if (!CasHasArgs(node)) {
        CasFreeTree(node);
        return CasZero();
    }
    if (node->argc == 1) return CasUnwrap(node);
    return CasEvalPlus(node);
}

ExprNode* CasDropTinyReals(ExprNode* expr, int* changed) {
    *changed = 0;
    return expr ? DropTiny(expr, changed) : expr;
}

}  // namespace tl
