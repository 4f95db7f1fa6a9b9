#include "algebra/calculus/cas_integrate_quick.h"

#include "algebra/calculus/cas_delta.h"
#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integrate_definite.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/calculus/cas_limit.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_simplify_logs.h"
#include "algebra/solve/cas_solve_one.h"

namespace tl {

namespace {

const ExprNode* Arg(const ExprNode* node, int i) {
    return CasNthArg(const_cast<ExprNode*>(node), i);
}

bool ApproximatesToReal(const ExprNode* t) {
    ExprNode* a = CasApproximate(CasCopyTree(t));
    const bool real = a->kind == kExprReal || a->kind == kExprInteger;
    CasFreeTree(a);
    return real;
}

// The value of the definite integral node from the antiderivative F, or
// null when it must go on through the stage chain (an error the divergence
// test found goes into *node and counts as done).
bool DefiniteValue(ExprNode** node, ExprNode* F, bool tidyLogs, ExprNode** value) {
    *value = nullptr;
    const int d = CasDefiniteDivergence(node);
    if (d != 0) {
        CasFreeTree(F);
        return d == 2;
    }
    if (ExprNode* P = CasDiscontinuitiesInRange(*node, F)) {
        CasFreeTree(P);
        CasFreeTree(F);
        return false;
    }
    ExprNode* R = CasEvalAtBounds(*node, F, CasZero());
    if (R->kind == kExprIntegral || CasIsUnsignedInfinity(R) || R->kind == kExprError ||
        CasHasUndefined(R) || CasFindErrorCode(R)) {
        CasFreeTree(R);
        return false;
    }
    if (tidyLogs && CasContainsKind2(R, kExprLn, kExprLog)) {
        R = CasExpandForTerms(R);
        ExprNode* s = CasSimplifyLogs(CasCopyTree(R));
        if (s->kind == kExprError) {
            CasFreeTree(s);
        } else {
            CasFreeTree(R);
            R = CasEvaluate(CasClearEvaluated(CasUnprotect(s)));
        }
    }
    *value = R;
    return true;
}

// Puts the antiderivative or the value in place of *node.
bool Finish(ExprNode** node, ExprNode* F, bool tidyLogs) {
    if ((*node)->argc != 4) {
        CasFreeTree(*node);
        *node = F;
        return true;
    }
    ExprNode* value = nullptr;
    if (!DefiniteValue(node, F, tidyLogs, &value)) return false;
    if (value) {
        CasFreeTree(*node);
        *node = value;
    }
    return true;
}

// g^m*h with h a constant multiple q of g'.
bool TwoFactorPower(ExprNode** node, const ExprNode* power, const ExprNode* h) {
    if (power->kind != kExprPower || power->argc != 2) return false;
    const ExprNode* x = Arg(*node, 1);
    const ExprNode* g = power->args.first;
    const ExprNode* m = Arg(power, 1);
    if (CasIntegHolds(m, x) || !ApproximatesToReal(m)) return false;
    ExprNode* dg = CasDerivative(CasCopyTree(g), x);
    if (CasIsZero(dg)) {
        CasFreeTree(dg);
        return false;
    }
    ExprNode* q = CasFactorNumDen(CasDiv(CasCopyTree(h), dg));
    if (CasIntegHolds(q, x) || !ApproximatesToReal(q)) {
        CasFreeTree(q);
        return false;
    }
    ExprNode* m1 = CasAdd(CasCopyTree(m), CasOne());
    ExprNode* F = nullptr;
    if (CasIsZero(m1)) {
        CasFreeTree(m1);
        ExprNode* base = CasCopyTree(g);
        if (!CasComplexCalc()) base = CasNewNode1Eval(kExprAbs, base);
        F = CasMul(q, CasNewNode1Eval(kExprLn, base));
    } else {
        ExprNode* coef = CasDiv(q, CasCopyTree(m1));
        F = CasMul(coef, CasPow(CasCopyTree(g), m1));
    }
    return Finish(node, F, true);
}

// a*b with b a constant multiple q of a': q a^2/2.
bool TwoFactorSquare(ExprNode** node, const ExprNode* a, const ExprNode* b) {
    const ExprNode* x = Arg(*node, 1);
    ExprNode* da = CasDerivative(CasCopyTree(a), x);
    if (CasContainsKind(da, kExprDiff) || CasIsZero(da) ||
        (CasContainsKind(da, kExprInfinity) && CasIntegHolds(da, x))) {
        CasFreeTree(da);
        return false;
    }
    ExprNode* q = CasDiv(CasCopyTree(b), da);
    if (CasIntegHolds(q, x) || !ApproximatesToReal(q)) {
        CasFreeTree(q);
        return false;
    }
    ExprNode* F = CasMul(CasDiv(q, CasTwo()), CasPow(CasCopyTree(a), CasTwo()));
    return Finish(node, F, false);
}

}  // namespace

bool CasIntegrateTwoFactorForms(ExprNode** node) {
    ExprNode* n = *node;
    const ExprNode* f = n->args.first;
    const ExprNode* x = Arg(n, 1);
    if (f->kind != kExprTimes || f->argc < 2 || !CasIntegHolds(f, x)) return false;
    const ExprNode* a = nullptr;
    const ExprNode* b = nullptr;
    ExprNode* s = nullptr;
    for (int i = 0; i < f->argc; ++i) {
        const ExprNode* t = Arg(f, i);
        if (CasIntegHolds(t, x)) {
            if (!a) {
                a = t;
            } else if (!b) {
                b = t;
            } else {
                if (s) CasFreeTree(s);
                return false;
            }
        } else {
            s = s ? CasMul(s, CasCopyTree(t)) : CasCopyTree(t);
        }
    }
    if (!a || !b) {
        if (s) CasFreeTree(s);
        return false;
    }
    // The forms work on a node of their own: the factors stay readable in
    // *node until one succeeds.
    ExprNode* work = CasNewNode2(kExprIntegral, CasOne(), CasCopyTree(x));
    ExprNode* c = nullptr;
    if (n->argc == 3) c = CasCopyTree(Arg(n, 2));
    if (n->argc == 4) {
        CasAppendArg(work, CasCopyTree(Arg(n, 2)));
        CasAppendArg(work, CasCopyTree(Arg(n, 3)));
    }
    ExprNode* product = CasNewNode2(kExprTimes, CasCopyTree(a), CasCopyTree(b));
    CasFreeTree(work->args.first);
    work->args.first = product;
    const ExprNode* pa = product->args.first;
    const ExprNode* pb = Arg(product, 1);
    const bool done = TwoFactorPower(&work, pa, pb) || TwoFactorPower(&work, pb, pa) ||
                      TwoFactorSquare(&work, pa, pb) || TwoFactorSquare(&work, pb, pa);
    if (!done || work->kind == kExprIntegral) {
        CasFreeTree(work);
        if (s) CasFreeTree(s);
        if (c) CasFreeTree(c);
        return false;
    }
    if (s && work->kind != kExprError) work = CasMul(s, work);
    else if (s) CasFreeTree(s);
    if (c) work = CasAdd(work, CasNewNode1(kExprGrouping, c));
    CasFreeTree(*node);
    *node = work;
    return true;
}

bool CasValueInClosedRange(const ExprNode* c, const ExprNode* lower, const ExprNode* upper) {
    const bool swap = CasCompareValues(lower, upper) == kCasOrderGreater;
    const ExprNode* lo = swap ? upper : lower;
    const ExprNode* hi = swap ? lower : upper;
    const int a = CasCompareValues(lo, c);
    const int b = CasCompareValues(c, hi);
    return (a == kCasOrderLess || a == kCasOrderEqual) && (b == kCasOrderLess || b == kCasOrderEqual);
}

ExprNode* CasIntegrateDeltaSifting(const ExprNode* node) {
    if (node->argc < 4) return nullptr;
    const ExprNode* f = node->args.first;
    const ExprNode* x = Arg(node, 1);
    const ExprNode* delta = nullptr;
    ExprNode* others = CasOne();
    if (f->kind == kExprDeltaKind) {
        delta = f;
    } else if (f->kind == kExprTimes) {
        for (int i = 0; i < f->argc; ++i) {
            const ExprNode* t = Arg(f, i);
            if (t->kind == kExprDeltaKind && !delta) {
                delta = t;
            } else if (CasContainsKind(t, kExprDeltaKind)) {
                CasFreeTree(others);
                return nullptr;
            } else {
                others = CasMul(others, CasCopyTree(t));
            }
        }
    }
    if (!delta || delta->argc != 1) {
        CasFreeTree(others);
        return nullptr;
    }
    ExprNode* terms = CasPolyTermList(CasCopyTree(delta->args.first), x);
    const bool linear = CasTermListIsPoly(terms, x) && CasTermListIsLinear(terms);
    CasFreeTree(terms);
    if (!linear) {
        CasFreeTree(others);
        return nullptr;
    }
    ExprNode* S = CasSolveExprForVar(CasCopyTree(delta->args.first), x);
    ExprNode* result = nullptr;
    if (S->kind == kExprList && S->argc == 1 && S->args.first->kind == kExprEqual &&
        CasTreeEqual(S->args.first->args.first, x)) {
        const ExprNode* c = Arg(S->args.first, 1);
        const ExprNode* lower = Arg(node, 2);
        const ExprNode* upper = Arg(node, 3);
        if (CasValueInClosedRange(c, lower, upper)) {
            result = CasLimitService(CasCopyTree(others), x, CasCopyTree(c), 0);
            // A delta at a bound counts with half its weight, as heaviside(0)
            // = 1/2 makes the antiderivative count it.
            if (CasCompareValues(c, lower) == kCasOrderEqual ||
                CasCompareValues(c, upper) == kCasOrderEqual)
                result = CasDiv(result, CasTwo());
            if (CasCompareValues(lower, upper) == kCasOrderGreater)
                result = CasMul(CasMinusOne(), result);
        }
    }
    CasFreeTree(S);
    CasFreeTree(others);
    return result;
}

}  // namespace tl
