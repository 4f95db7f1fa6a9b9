#include "algebra/calculus/cas_integrate_dominant.h"

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integrate_split.h"
#include "algebra/calculus/cas_integrate_stage.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_degree.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprDelta = 227;

bool Holds(const ExprNode* tree, const ExprNode* x) {
    return CasIntegHolds(tree, x);
}

bool IsZero(const ExprNode* t) {
    return CasIsIntegerZeroLeaf(t);
}

ExprNode* Copy(const ExprNode* t) {
    return CasCopyTree(t);
}

bool IsDiffOrDelta(const ExprNode* t) {
    return t->kind == kExprDiff || t->kind == kExprDelta;
}

const ExprNode* Arg(const ExprNode* t, int i) {
    return CasNthArg(const_cast<ExprNode*>(t), i);
}

// The degree of e in its dominant subterm d (0 without one).
int DegreeInDominant(const ExprNode* e, const ExprNode* d) {
    if (!d) return 0;
    const int n = CasDegreeIn(e, d);
    return n < 0 ? 0 : n;
}

int Sign(int v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// Of two powers or exponentials whose bases compare equal: the one whose
// exponent grows faster in its dominant subterm.
int CompareExponents(const ExprNode* a, const ExprNode* b, const ExprNode* x) {
    const ExprNode* ea = a->args.rest->node;
    const ExprNode* eb = b->args.rest->node;
    if (CasTreeEqual(ea, eb)) return 0;
    return Sign(DegreeInDominant(ea, CasDominantSubterm(ea, x)) -
                DegreeInDominant(eb, CasDominantSubterm(eb, x)));
}

// The leading degree and coefficient of n in g; -1 when n is no polynomial
// in g.
int LeadingTerm(const ExprNode* n, const ExprNode* g, ExprNode** coef) {
    ExprNode* list = CasPolyTermList(Copy(n), g);
    int degree = -1;
    *coef = nullptr;
    if (list->kind == kExprList) {
        for (int i = 0; i < list->argc; ++i) {
            const ExprNode* pair = Arg(list, i);
            const ExprNode* d = Arg(pair, 0);
            if (d->kind != kExprInteger || CasIntegerSignCompare(d, 0) < 0 ||
                CasIntegerSignCompare(d, 255) > 0 || Holds(pair, g)) {
                degree = -1;
                break;
            }
            const int k = CasIsZero(d) ? 0 : d->integer->magnitude[0];
            if (k >= degree) {
                degree = k;
                if (*coef) CasFreeTree(*coef);
                *coef = Copy(Arg(pair, 1));
            }
        }
    }
    CasFreeTree(list);
    if (degree < 0 && *coef) {
        CasFreeTree(*coef);
        *coef = nullptr;
    }
    return degree;
}

ExprNode* PowerOf(const ExprNode* g, int n) {
    return CasPow(Copy(g), CasInteger(static_cast<std::int16_t>(n)));
}

}  // namespace

const ExprNode* CasDominantSubterm(const ExprNode* e, const ExprNode* x) {
    if (!e) return nullptr;
    if (e->kind <= kExprLastLeaf) return CasTreeEqual(e, x) ? e : nullptr;
    if ((e->kind == kExprTimes || e->kind == kExprPlus) && CasHasArgs(e)) {
        const ExprNode* best = CasDominantSubterm(e->args.first, x);
        for (int i = 1; i < e->argc; ++i) {
            const ExprNode* d = CasDominantSubterm(Arg(e, i), x);
            if (CasDominanceCompare(d, best, x) == 1) best = d;
        }
        return best;
    }
    if (e->kind == kExprPower && e->argc == 2 && e->args.rest->node->kind == kExprInteger)
        return CasDominantSubterm(e->args.first, x);
    return Holds(e, x) ? e : nullptr;
}

int CasDominanceCompare(const ExprNode* a, const ExprNode* b, const ExprNode* x) {
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    if (CasTreeEqual(a, b)) return 0;
    if (a->kind <= kExprLastLeaf) return -1;
    if (b->kind <= kExprLastLeaf) return 1;
    if (IsDiffOrDelta(a) || IsDiffOrDelta(b)) {
        if (IsDiffOrDelta(a) && IsDiffOrDelta(b)) return Sign(CasTreeCompare(a, b));
        return IsDiffOrDelta(a) ? 1 : -1;
    }
    if (a->argc == 2 && CasHasArgs(a)) {
        if (Holds(a->args.first, x)) {
            // A power of an expression in x.
            if (b->argc != 2) return 1;
            const int c = CasDominanceCompare(CasDominantSubterm(a->args.first, x),
                                              CasDominantSubterm(b->args.first, x), x);
            return c != 0 ? c : CompareExponents(a, b, x);
        }
        // An exponential: it stands as high as its exponent's dominant term.
        const ExprNode* p = CasDominantSubterm(a->args.rest->node, x);
        if (b->argc != 2) return CasDominanceCompare(p, b, x) == -1 ? -1 : 1;
        if (Holds(b->args.first, x)) return -1;
        const int c = CasDominanceCompare(p, CasDominantSubterm(b->args.rest->node, x), x);
        return c != 0 ? c : CompareExponents(a, b, x);
    }
    if (a->argc == 1 && CasHasArgs(a)) {
        if (b->argc == 2) return -CasDominanceCompare(b, a, x);
        if (b->argc != 1 || !CasHasArgs(b)) return 0;
        const ExprNode* ua = a->args.first;
        const ExprNode* ub = b->args.first;
        if (CasTreeEqual(ua, ub)) {
            if (a->kind == b->kind) return 0;
            return a->kind == kExprLn ? -1 : b->kind == kExprLn ? 1 : 0;
        }
        const ExprNode* da = CasDominantSubterm(ua, x);
        const ExprNode* db = CasDominantSubterm(ub, x);
        const int c = CasDominanceCompare(da, db, x);
        if (c != 0) return c;
        return Sign(DegreeInDominant(ua, da) - DegreeInDominant(ub, db));
    }
    return 0;
}

ExprNode* CasIntegratePolyInDominant(ExprNode* n, const ExprNode* g, const ExprNode* x, bool once,
                                     ExprNode** rest) {
    ExprNode* c = nullptr;
    const int degree = LeadingTerm(n, g, &c);
    if (degree < 0) return CasStageNothing(n, rest);
    if (degree == 0) {
        CasFreeTree(c);
        return CasIntegrateSplit(n, x, rest);
    }
    ExprNode* left = nullptr;
    ExprNode* r = CasIntegrateSplit(Copy(c), x, &left);
    const bool usable = IsZero(left) && !IsZero(r) && !CasContainsKind(r, kExprInfinity) &&
                        !CasContainsKind(r, kExprError) && !CasContainsKind(r, kExprUndefined) &&
                        !CasContainsKind(r, kExprIntegral);
    CasFreeTree(left);
    if (!usable) {
        CasFreeTree(c);
        CasFreeTree(r);
        return CasStageNothing(n, rest);
    }
    const int order = CasDominanceCompare(CasDominantSubterm(r, x), g, x);
    ExprNode* dg = CasDerivative(Copy(g), x);
    if (order == -1) {
        // N - d(r*g^n)/dx, the leading term cancelled.
        ExprNode* found = CasMul(Copy(r), PowerOf(g, degree));
        ExprNode* next = CasExpandForTerms(
            CasSub(CasSub(n, CasMul(c, PowerOf(g, degree))),
                   CasMul(CasMul(CasInteger(static_cast<std::int16_t>(degree)), r),
                          CasMul(dg, PowerOf(g, degree - 1)))));
        if (next->kind == kExprError) {
            CasFreeTree(found);
            return CasStageNothing(next, rest);
        }
        ExprNode* more = CasIntegratePolyInDominant(next, g, x, false, rest);
        return CasAdd(found, more);
    }
    CasFreeTree(c);
    if (order == 0 && CasDegreeIn(r, g) < 2 && !once) {
        // r = s*g + ...: the power of g goes up by one.
        ExprNode* list = CasPolyTermList(Copy(r), g);
        ExprNode* s = nullptr;
        if (list->kind == kExprList) {
            ExprNode* one = CasOne();
            for (int i = 0; i < list->argc; ++i)
                if (CasTreeEqual(Arg(Arg(list, i), 0), one)) s = Copy(Arg(Arg(list, i), 1));
            CasFreeTree(one);
        }
        CasFreeTree(list);
        if (s && !Holds(s, x)) {
            CasFreeTree(r);
            ExprNode* found = CasDiv(CasMul(Copy(s), PowerOf(g, degree + 1)),
                                     CasInteger(static_cast<std::int16_t>(degree + 1)));
            ExprNode* next =
                CasExpandForTerms(CasSub(n, CasMul(CasMul(s, dg), PowerOf(g, degree))));
            return CasAdd(found, CasIntegratePolyInDominant(next, g, x, true, rest));
        }
        if (s) CasFreeTree(s);
    }
    CasFreeTree(r);
    CasFreeTree(dg);
    return CasStageNothing(n, rest);
}

ExprNode* CasIntegrateTimesDiff(ExprNode* n, const ExprNode* d, const ExprNode* x, ExprNode** rest) {
    if (d->kind != kExprDiff || d->argc < 2 || CasDegreeIn(n, d) != 1) return CasStageNothing(n, rest);
    ExprNode* list = CasPolyTermList(Copy(n), d);
    ExprNode* r = CasZero();
    ExprNode* s = CasZero();
    if (list->kind == kExprList) {
        for (int i = 0; i < list->argc; ++i) {
            const ExprNode* pair = Arg(list, i);
            ExprNode*& slot = CasIsZero(Arg(pair, 0)) ? s : r;
            CasFreeTree(slot);
            slot = Copy(Arg(pair, 1));
        }
    }
    CasFreeTree(list);
    if (IsZero(r) || CasContainsSubexpr(d, r) || CasContainsSubexpr(d, s)) {
        CasFreeTree(r);
        CasFreeTree(s);
        return CasStageNothing(n, rest);
    }
    const ExprNode* expr = Arg(d, 0);
    const ExprNode* var = Arg(d, 1);
    const ExprNode* orderArg = d->argc > 2 ? Arg(d, 2) : nullptr;
    ExprNode* D = nullptr;
    if (!CasTreeEqual(var, x)) {
        // ∫diff(f, y) dx = diff(∫f dx, y).
        ExprNode* r0 = nullptr;
        ExprNode* G = CasIntegrateSplit(Copy(expr), x, &r0);
        const bool whole = IsZero(r0) && !IsZero(G);
        CasFreeTree(r0);
        if (!whole) {
            CasFreeTree(G);
            CasFreeTree(r);
            CasFreeTree(s);
            return CasStageNothing(n, rest);
        }
        D = CasNewNode2(kExprDiff, G, Copy(var));
        if (orderArg) CasAppendArg(D, Copy(orderArg));
        D = CasEvaluate(D);
    } else if (!orderArg || CasIsOne(orderArg)) {
        D = Copy(expr);
    } else {
        ExprNode* k = CasSub(Copy(orderArg), CasOne());
        D = CasNewNode2(kExprDiff, Copy(expr), Copy(var));
        CasAppendArg(D, k);
        D = CasEvaluate(D);
    }
    // ∫(r*D' + s) = r*D + ∫(s - r'*D); what the last integral leaves stays
    // as the rest.
    ExprNode* inner = CasSub(s, CasMul(Copy(D), CasDerivative(Copy(r), x)));
    ExprNode* r1 = nullptr;
    ExprNode* Q = IsZero(inner) ? inner : CasIntegrateSplit(inner, x, &r1);
    if (!r1) r1 = CasZero();
    CasFreeTree(n);
    *rest = r1;
    return CasAdd(Q, CasMul(r, D));
}

ExprNode* CasDominantSubtermCopy(const ExprNode* f, const ExprNode* x) {
    const ExprNode* d = CasDominantSubterm(f, x);
    return d ? Copy(d) : nullptr;
}

ExprNode* CasIntegratePolyInDominantStage(ExprNode* f, const ExprNode* d, const ExprNode* x,
                                          ExprNode** rest) {
    return CasIntegratePolyInDominant(f, d, x, false, rest);
}

}  // namespace tl
