#include "algebra/calculus/cas_integrate_delta.h"

#include "algebra/calculus/cas_complex_scope.h"
#include "algebra/calculus/cas_delta.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_poly_vars.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"

namespace tl {

namespace {

bool HoldsName(const ExprNode* t) {
    return CasTreeAny(t, [](const ExprNode* n) { return n->kind == kExprName ? 1 : 0; }) != 0;
}

ExprNode* FirstDelta(ExprNode* f) {
    if (f->kind == kExprDeltaKind) return f;
    if (f->kind != kExprTimes) return nullptr;
    for (int i = 0; i < f->argc; ++i) {
        ExprNode* a = CasNthArg(f, i);
        if (a->kind == kExprDeltaKind) return a;
    }
    return nullptr;
}

// g(c) times f with its delta made heaviside; f*g when g(c) has no value.
ExprNode* SiftIndefinite(ExprNode* f, const ExprNode* x, ExprNode* g) {
    ExprNode* fallback = CasMul(CasCopyTree(f), CasCopyTree(g));
    ExprNode* d = FirstDelta(f);
    if (!d || !CasHasArgs(d)) {
        CasFreeTree(f);
        CasFreeTree(g);
        return fallback;
    }
    ExprNode* c = CasLinearRoot(d->args.first, x);
    d->kind = kExprHeavisideKind;
    d->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    ExprNode* gc = CasReplaceExEvaluate(g, x, c);
    CasFreeTree(c);
    if (gc->kind == kExprError || CasFindErrorCode(gc) || CasHasUndefined(gc) ||
        CasContainsKind(gc, kExprInfinity)) {
        CasFreeTree(gc);
        CasFreeTree(f);
        return fallback;
    }
    CasFreeTree(fallback);
    return CasMul(gc, CasEvaluate(CasClearEvaluated(f)));
}

// The leading pair's degree as an int (0 for an empty list).
int Degree(const ExprNode* terms) {
    return CasTermListDegree(terms);
}

bool BinomialMatch(const ExprNode* TU, const ExprNode* TQ, const ExprNode* x) {
    if (!CasTermListIsPoly(TU, x) || !CasTermListIsPoly(TQ, x)) return false;
    const int len = CasTermListLength(TU);
    if (len < 1 || len > 2) return false;
    if (len == 2) {
        const ExprNode* second = CasNthArg(const_cast<ExprNode*>(TU), 1);
        if (!CasIsZero(second->args.first)) return false;
    }
    return CasTermListLength(TQ) >= 1 && Degree(TU) == Degree(TQ) + 1;
}

// lead(q)/(deg u lead(u)) heaviside(u); D consumed.
ExprNode* TimesDerivative(ExprNode* D, const ExprNode* TU, const ExprNode* TQ) {
    D->kind = kExprHeavisideKind;
    D->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    ExprNode* c = CasDiv(CasTermListLeadCoef(TQ),
                         CasMul(CasIntegerFromLong(Degree(TU)), CasTermListLeadCoef(TU)));
    return CasMul(c, CasEvaluate(D));
}

bool ExactMonomialFreeOf(const ExprNode* q, const ExprNode* x) {
    if (!(q->kind <= kExprLastLeaf || q->kind == kExprTimes)) return false;
    if (CasIntegHolds(q, x)) return false;
    ExprNode* vars = CasVarsOf(q);
    ExprNode* rest = CasCopyTree(q);
    for (int i = 0; i < vars->argc; ++i) rest = CasDiv(rest, CasCopyTree(CasNthArg(vars, i)));
    CasFreeTree(vars);
    const bool exact = CasIsExactNumber(rest) != 0;
    CasFreeTree(rest);
    return exact;
}

}  // namespace

int CasCountArgsWithKind(const ExprNode* t, int k) {
    if (!t) return 0;
    if (t->kind == k) return 1;
    if (!CasHasArgs(t) || t->kind == kExprPi || t->kind == kExprEuler) return 0;
    int count = 0;
    for (int i = 0; i < t->argc; ++i)
        if (CasContainsKind(CasNthArg(const_cast<ExprNode*>(t), i), k)) ++count;
    return count;
}

ExprNode* CasLinearRoot(const ExprNode* u, const ExprNode* x) {
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    bool linear = false;
    {
        CasComplexCalcScope complex(1);
        linear = CasLinearIn(u, x, &a, &b);
    }
    if (!linear) return CasZero();
    return CasMul(CasMinusOne(), CasDiv(b, a));
}

ExprNode* CasDeltaLowerOrder(ExprNode* d, const ExprNode* x, int* ok) {
    *ok = 0;
    ExprNode* n = CasDeltaSplitOrder(d);
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    if (!HoldsName(n) && CasLinearIn(d->args.first, x, &a, &b)) {
        const bool constant = !HoldsName(a) && !HoldsName(b);
        CasFreeTree(a);
        CasFreeTree(b);
        if (constant) {
            *ok = 1;
            return CasEvaluate(CasClearEvaluated(CasDeltaWithOrder(d, CasSub(n, CasOne()))));
        }
    }
    return CasDeltaWithOrder(d, n);
}

ExprNode* CasDeltaSiftTerms(ExprNode* f, const ExprNode* x, ExprNode* g) {
    if (f->kind == kExprTimes || f->kind == kExprDeltaKind) return SiftIndefinite(f, x, g);
    if (f->kind == kExprPlus) {
        ExprNode* sum = CasZero();
        for (int i = 0; i < f->argc; ++i)
            sum = CasAdd(sum, CasDeltaSiftTerms(CasCopyTree(CasNthArg(f, i)), x, CasCopyTree(g)));
        CasFreeTree(f);
        CasFreeTree(g);
        return sum;
    }
    CasFreeTree(g);
    return f;
}

ExprNode* CasIntegrateDelta(ExprNode* f, const ExprNode* x, int* ok) {
    *ok = 1;
    if (CasCountArgsWithKind(f, kExprDeltaKind) >= 2) {
        *ok = 0;
        return f;
    }
    ExprNode* q = CasSplitDeltaFactors(&f);
    ExprNode* D = f;
    if (D->kind != kExprDeltaKind || !CasHasArgs(D)) {
        *ok = 0;
        return CasMul(q, D);
    }
    ExprNode* TQ = CasPolyTermList(CasCopyTree(q), x);
    ExprNode* TU = CasPolyTermList(CasCopyTree(D->args.first), x);
    ExprNode* result = nullptr;
    if (D->argc == 1 && BinomialMatch(TU, TQ, x)) {
        result = TimesDerivative(D, TU, TQ);
        CasFreeTree(q);
    } else if (CasIntegHolds(q, x)) {
        *ok = 0;
        result = CasMul(q, D);
    } else if (D->argc == 2) {
        *ok = 0;
        if (!CasIsZero(CasNthArg(D, 1)) && ExactMonomialFreeOf(q, x))
            D = CasDeltaLowerOrder(D, x, ok);
        result = CasMul(q, D);
    } else if (!CasTermListIsPoly(TU, x)) {
        *ok = 0;
        result = CasMul(q, D);
    } else if (Degree(TU) == 1) {
        result = CasDeltaSiftTerms(D, x, q);
    } else if (!HoldsName(TU)) {
        ExprNode* E = CasDeltaExpandPoly(CasCopyTree(D), x);
        if (!CasTreeEqual(E, D)) {
            CasFreeTree(D);
            result = CasDeltaSiftTerms(E, x, q);
        } else {
            CasFreeTree(E);
            *ok = 0;
            result = CasMul(q, D);
        }
    } else {
        *ok = 0;
        result = CasMul(q, D);
    }
    CasFreeTree(TQ);
    CasFreeTree(TU);
    return result;
}

bool CasIntegrateDeltaStep(ExprNode** f, ExprNode** rest, const ExprNode* x) {
    if (!CasContainsKind(*f, kExprDeltaKind) || CasContainsKind(*f, kExprDiff)) return false;
    int ok = 0;
    ExprNode* r = CasIntegrateDelta(CasCopyTree(*f), x, &ok);
    if (!ok) {
        CasFreeTree(r);
        return false;
    }
    CasFreeTree(*f);
    *f = r;
    *rest = CasZero();
    return true;
}

}  // namespace tl
