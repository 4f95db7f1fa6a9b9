#include "algebra/kernel/cas_term_list_convert.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

bool Same(const ExprNode* a, const ExprNode* b) {
    return CasTreeEqual(a, b) != 0;
}

// A factor that carries the degree: var itself, or a power of var with a
// numeric exponent (any exponent in the any-exponent mode).
bool IsVarFactor(const ExprNode* f, const ExprNode* var, bool anyExponent) {
    if (Same(f, var)) return true;
    if (f->kind != kExprPower || !CasHasArgs(f) || !f->args.rest) return false;
    if (!Same(f->args.first, var)) return false;
    return anyExponent || (f->args.rest->node->flags & kExprFlagNumeric) != 0;
}

// The degree of such a factor, which is consumed.
ExprNode* TakeDegree(ExprNode* f, const ExprNode* var) {
    if (Same(f, var)) {
        CasFreeTree(f);
        return CasOne();
    }
    ExprNode* base = nullptr;
    ExprNode* exponent = nullptr;
    CasSplitBinary(f, &base, &exponent);
    CasFreeTree(base);
    return exponent;
}

// The pair {degree, coefficient} of one term (consumed).
ExprNode* TermEntry(ExprNode* t, const ExprNode* var, bool anyExponent) {
    if (t->kind == kExprTimes && CasHasArgs(t)) {
        ArgCell* cell = nullptr;  // the cell of the factor looked at; null: the first
        ExprNode* f = t->args.first;
        for (;;) {
            if (IsVarFactor(f, var, anyExponent)) {
                ExprNode* degree = TakeDegree(CasRemoveArgAt(t, cell), var);
                ExprNode* coef = nullptr;
                if (t->argc == 0) {
                    CasFreeTree(t);
                    coef = CasOne();
                } else if (t->argc == 1) {
                    coef = CasUnwrap(t);
                } else {
                    coef = CasNodeNumericFlag(t);
                }
                return CasNewNode2(kExprList, degree, coef);
            }
            cell = cell ? cell->next : t->args.rest;
            if (!cell) break;
            f = cell->node;
        }
        return CasNewNode2(kExprList, CasZero(), t);
    }
    if (IsVarFactor(t, var, anyExponent))
        return CasNewNode2(kExprList, TakeDegree(t, var), CasOne());
    return CasNewNode2(kExprList, CasZero(), t);
}

// Puts the pair into the list by its degree: before the first pair whose
// degree it exceeds, merged with an equal one (a sum of 0 removes the pair),
// after the pairs it is smaller than or cannot be compared with.
void InsertEntry(ExprNode* list, ExprNode* entry) {
    const auto compare = CasGetServices().solve.compare;
    const ExprNode* degree = entry->args.first;
    ArgCell* previous = nullptr;
    bool first = true;
    for (ArgCell* cell = nullptr;; first = false) {
        ExprNode* pair = first ? list->args.first : cell->node;
        const int order = compare(degree, pair->args.first);
        if (order == 1) {
            if (first)
                CasPrependArg(list, entry);
            else
                CasInsertArgAfter(list, previous, entry);
            return;
        }
        if (order == 0) {
            ExprNode*& coef = pair->args.rest->node;
            ExprNode* added = entry->args.rest->node;
            entry->args.rest->node = nullptr;
            CasFreeTree(entry);
            coef = CasAdd(coef, added);
            if (CasIsIntegerN(coef, 0)) {
                if (first)
                    CasFreeTree(CasRemoveArgAt(list, nullptr));
                else
                    CasRemoveArgCell(list, cell);
            }
            return;
        }
        previous = cell;
        cell = first ? list->args.rest : cell->next;
        if (!cell) break;
    }
    CasAppendArg(list, entry);
}

bool IsDegree(const ExprNode* d, int n) {
    return CasIsIntegerN(d, n) != 0;
}

// c * var^d, with the shortcuts for d = 0 and 1 and for c = 1; 0 times an
// infinity is Undefined, any other product with 0 is 0. With `evaluate` the
// pieces are evaluated, otherwise they stay as built.
ExprNode* TermOf(ExprNode* pair, const ExprNode* var, bool evaluate) {
    ExprNode* degree = nullptr;
    ExprNode* coef = nullptr;
    CasSplitBinary(pair, &degree, &coef);
    ExprNode* factor = nullptr;
    if (IsDegree(degree, 0)) {
        CasFreeTree(degree);
        factor = CasOne();
    } else if (IsDegree(degree, 1)) {
        CasFreeTree(degree);
        factor = CasCopyTree(var);
    } else {
        factor = CasNewPower(CasCopyTree(var), degree);
        if (evaluate) factor = CasEvaluate(factor);
    }
    if (CasIsIntegerN(coef, 1)) {
        CasFreeTree(coef);
        return factor;
    }
    if (CasIsIntegerN(factor, 1)) {
        CasFreeTree(factor);
        return coef;
    }
    if (CasIsZero(coef)) {
        const bool infinite = factor->kind == kExprInfinity;
        CasFreeTree(factor);
        if (!infinite) return coef;
        CasFreeTree(coef);
        return CasError(kCasUndefined);
    }
    return evaluate ? CasMul(coef, factor) : CasNewNode2Flags(kExprTimes, coef, factor);
}

ExprNode* FromTermList(ExprNode* list, ExprNode* var, bool evaluate) {
    if (!CasIsTermList(list)) {
        CasFreeTree(var);
        return list;
    }
    if (CasTermListIsEmpty(list)) {
        CasFreeTree(list);
        CasFreeTree(var);
        return CasZero();
    }
    CasVisitArgSlots(list, [var, evaluate](ExprNode** slot) {
        *slot = TermOf(*slot, var, evaluate);
        return false;
    });
    CasFreeTree(var);
    if (list->argc == 1) return CasUnwrap(list);
    list->kind = kExprPlus;
    list->flags = 0;
    return evaluate ? CasEvalPlus(CasNodeNumericFlag(list)) : CasNodeNumericFlag(list);
}

}  // namespace

ExprNode* CasPolyTermListCore(ExprNode* expr, const ExprNode* var, bool anyExponent) {
    ExprNode* list = CasTermListEmpty();
    if (expr->kind != kExprPlus || !CasHasArgs(expr)) {
        CasAppendArg(list, TermEntry(expr, var, anyExponent));
        return list;
    }
    ArgCell* cells = CasDetachArgs(expr);
    bool first = true;
    while (cells) {
        ArgCell* cell = cells;
        cells = cell->next;
        ExprNode* entry = TermEntry(cell->node, var, anyExponent);
        CasFree(cell);
        if (first || CasTermListIsEmpty(list))
            CasAppendArg(list, entry);
        else
            InsertEntry(list, entry);
        first = false;
    }
    return list;
}

ExprNode* CasPolyTermList(ExprNode* expr, const ExprNode* var) {
    if (expr->kind == kExprError) return expr;
    return CasPolyTermListCore(CasExpandForTerms(expr), var, false);
}

ExprNode* CasPolyTermListNoExpand(ExprNode* expr, const ExprNode* var) {
    return CasPolyTermListCore(expr, var, false);
}

ExprNode* CasPolyTermListAnyExp(ExprNode* expr, const ExprNode* var) {
    if (expr->kind == kExprError) return expr;
    return CasPolyTermListCore(CasExpandForTerms(expr), var, true);
}

ExprNode* CasLeadingCoeff(const ExprNode* expr, const ExprNode* var) {
    ExprNode* list = CasPolyTermListAnyExp(CasCopyTree(expr), var);
    ExprNode* lead = CasTermListLeadCoef(list);
    CasFreeTree(list);
    return lead;
}

ExprNode* CasPolyFromTermList(ExprNode* list, ExprNode* var) {
    return FromTermList(list, var, true);
}

ExprNode* CasPolyFromTermListRaw(ExprNode* list, ExprNode* var) {
    return FromTermList(list, var, false);
}

ExprNode* CasTermListToFactoredExpr(ExprNode* list, ExprNode* var) {
    if (!CasIsTermList(list) || CasTermListIsEmpty(list)) return CasPolyFromTermList(list, var);
    const bool negated = CasTermListLeadNegative(list);
    if (negated) list = CasTermListNegate(list);
    ExprNode* content = CasTermListPrimitivePart(list);
    ExprNode* result = CasPolyFromTermList(list, var);
    if (!CasIsIntegerN(content, 1))
        result = CasMul(content, result);
    else
        CasFreeTree(content);
    return negated ? CasMul(CasMinusOne(), result) : result;
}

}  // namespace tl
