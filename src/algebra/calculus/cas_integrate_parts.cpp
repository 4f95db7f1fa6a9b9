#include "algebra/calculus/cas_integrate_parts.h"

#include <utility>

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integral.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

struct PartsState {
    int depth = 0;
    bool tried = false;
};
PartsState gParts;

struct DepthScope {
    DepthScope() { ++gParts.depth; }
    ~DepthScope() { --gParts.depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
};

bool Holds(const ExprNode* tree, const ExprNode* x) {
    return CasIntegHolds(tree, x);
}

// The antiderivative of f, or null (f consumed).
ExprNode* Complete(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    ExprNode* r = nullptr;
    ExprNode* F = CasIntegratePair(f, x, &r);
    if (CasIsIntegerZeroLeaf(r)) {
        CasFreeTree(r);
        if (rest) *rest = nullptr;
        return F;
    }
    if (rest) {
        *rest = r;
        return F;
    }
    CasFreeTree(r);
    CasFreeTree(F);
    return nullptr;
}

// The constant factors of t (or t when free of x) and the rest (1 when
// none); t consumed.
void SplitConst(ExprNode* t, const ExprNode* x, ExprNode** c, ExprNode** rest) {
    *c = CasOne();
    *rest = CasOne();
    if (t->kind != kExprTimes) {
        if (Holds(t, x))
            *rest = CasMul(*rest, t);
        else
            *c = CasMul(*c, t);
        return;
    }
    for (int i = 0; i < t->argc; ++i) {
        ExprNode* a = CasCopyTree(CasNthArg(t, i));
        if (Holds(a, x))
            *rest = CasMul(*rest, a);
        else
            *c = CasMul(*c, a);
    }
    CasFreeTree(t);
}

// One order: integrate a, differentiate b. (A*b - P)/(c + 1) in the cyclic
// case where what is left is c*a*b.
ExprNode* OneOrder(const ExprNode* a, const ExprNode* b, const ExprNode* x) {
    ExprNode* A = Complete(CasCopyTree(a), x, nullptr);
    if (!A) return nullptr;
    ExprNode* db = CasDerivative(CasCopyTree(b), x);
    if (CasContainsKind(db, kExprDiff)) {
        CasFreeTree(db);
        CasFreeTree(A);
        return nullptr;
    }
    ExprNode* R = nullptr;
    ExprNode* W = Complete(CasMul(CasCopyTree(A), db), x, &R);
    ExprNode* Ab = CasMul(A, CasCopyTree(b));
    if (!R) return CasSub(Ab, W);
    ExprNode* c = nullptr;
    ExprNode* body = nullptr;
    SplitConst(R, x, &c, &body);
    ExprNode* diff = CasExpandForTerms(CasSub(body, CasMul(CasCopyTree(a), CasCopyTree(b))));
    const bool cyclic = CasIsZero(diff) && !CasIsMinusOne(c);
    CasFreeTree(diff);
    if (!cyclic) {
        CasFreeTree(c);
        CasFreeTree(W);
        CasFreeTree(Ab);
        return nullptr;
    }
    return CasDiv(CasSub(Ab, W), CasAdd(c, CasOne()));
}

bool IsExpPower(const ExprNode* t) {
    return t->kind == kExprPower && t->args.first->kind == kExprEuler;
}

}  // namespace

void CasResetPartsState() {
    gParts = {};
}

bool CasPartsTried() {
    return gParts.tried;
}

ExprNode* CasIntegrateByParts(ExprNode* u, ExprNode* v, const ExprNode* x) {
    ExprNode* r = OneOrder(u, v, x);
    if (!r) r = OneOrder(v, u, x);
    CasFreeTree(u);
    CasFreeTree(v);
    return r;
}

ExprNode* CasGroupExpFactors(ExprNode* f) {
    if (f->kind != kExprTimes) return f;
    ExprNode* others = nullptr;
    ExprNode* exps = nullptr;
    for (int i = 0; i < f->argc; ++i) {
        ExprNode* a = CasCopyTree(CasNthArg(f, i));
        ExprNode** slot = IsExpPower(a) ? &exps : &others;
        *slot = *slot ? CasMul(*slot, a) : a;
    }
    CasFreeTree(f);
    if (!exps) return others;
    if (!others) return exps;
    // Kept apart so that by parts sees the exponential as one part.
    return CasNewNode2(kExprTimes, others, exps);
}

ExprNode* CasIntegrateProductByParts(const ExprNode* f, const ExprNode* x) {
    gParts.tried = true;
    if (gParts.depth != 0) return nullptr;
    ExprNode* q = nullptr;
    ExprNode* g = nullptr;
    SplitConst(CasCopyTree(f), x, &q, &g);
    g = CasGroupExpFactors(g);
    ExprNode* result = nullptr;
    const int count = g->kind == kExprTimes ? g->argc : 0;
    for (int i = 0; i < count && !result; ++i) {
        ExprNode* u = CasCopyTree(CasNthArg(g, i));
        ExprNode* v = CasOne();
        for (int j = 0; j < count; ++j)
            if (j != i) v = CasMul(v, CasCopyTree(CasNthArg(g, j)));
        if (!Holds(u, x) || !Holds(v, x)) {
            CasFreeTree(u);
            CasFreeTree(v);
        } else {
            DepthScope scope;
            result = CasIntegrateByParts(u, v, x);
        }
        if (count == 2) break;  // both orders are tried inside
    }
    CasFreeTree(g);
    if (!result) {
        CasFreeTree(q);
        return nullptr;
    }
    return CasMul(q, result);
}

namespace {

bool IsPoly(const ExprNode* t, const ExprNode* x) {
    return CasIsPolyInVar(t, x) != 0;
}

// B^m with m a negative number and B a polynomial holding x.
bool IsNegativePowerOfPoly(const ExprNode* t, const ExprNode* x) {
    return t->kind == kExprPower && t->argc == 2 && CasIsNumber(t->args.rest->node) &&
           CasSign(t->args.rest->node) == kCasSignNegative && Holds(t->args.first, x) &&
           IsPoly(t->args.first, x);
}

}  // namespace

bool CasSplitPolyOverPower(const ExprNode* f, const ExprNode* x, ExprNode** t1, ExprNode** t2) {
    if (f->kind != kExprTimes || f->argc != 2) return false;
    const ExprNode* a = f->args.first;
    const ExprNode* b = f->args.rest->node;
    if (IsNegativePowerOfPoly(a, x)) std::swap(a, b);
    if (!IsNegativePowerOfPoly(b, x) || !Holds(a, x) || !IsPoly(a, x)) return false;
    const ExprNode* B = b->args.first;
    ExprNode* list = CasPolyTermList(CasCopyTree(a), x);
    ExprNode* c = CasZero();
    if (list->kind == kExprList && list->argc > 0) {
        ExprNode* last = CasNthArg(list, list->argc - 1);
        if (CasIsZero(last->args.first)) {
            CasFreeTree(c);
            c = CasCopyTree(last->args.rest->node);
        }
    }
    CasFreeTree(list);
    ExprNode* cB = CasExpandForTerms(CasMul(CasCopyTree(c), CasCopyTree(B)));
    *t1 = CasMul(CasMul(c, CasCopyTree(B)), CasCopyTree(b));
    *t2 = CasMul(CasExpandForTerms(CasSub(CasCopyTree(a), cB)), CasCopyTree(b));
    return true;
}

bool CasMoveBaseDerivative(ExprNode** p, ExprNode** q, const ExprNode* x) {
    ExprNode** poly = IsPoly(*p, x) ? p : q;
    ExprNode** power = poly == p ? q : p;
    if (IsPoly(*power, x) || !IsPoly(*poly, x) || (*power)->kind != kExprPower ||
        (*power)->argc != 2)
        return false;
    const ExprNode* m = (*power)->args.rest->node;
    if (!CasIsNumber(m) || CasSign(m) != kCasSignNegative) return false;
    ExprNode* beyond = CasAdd(CasCopyTree(m), CasOne());
    const bool steep = CasSign(beyond) == kCasSignNegative;
    CasFreeTree(beyond);
    if (!steep) return false;
    ExprNode* d = CasDerivative(CasCopyTree((*power)->args.first), x);
    if (CasContainsKind(d, kExprDiff) || CasIsZero(d)) {
        CasFreeTree(d);
        return false;
    }
    *poly = CasDiv(*poly, CasCopyTree(d));
    *power = CasMul(*power, d);
    return true;
}

ExprNode* CasIntegrateTermByParts(const ExprNode* t, const ExprNode* x) {
    gParts.tried = true;
    ExprNode* q = nullptr;
    ExprNode* g = nullptr;
    SplitConst(CasCopyTree(t), x, &q, &g);
    g = CasGroupExpFactors(g);
    ExprNode* p = nullptr;
    ExprNode* r = nullptr;
    bool ready = false;
    if (g->kind != kExprTimes) {
        p = g;
        r = CasOne();
        ready = CasMoveBaseDerivative(&p, &r, x);
    } else if (g->argc == 2) {
        p = CasCopyTree(g->args.first);
        r = CasCopyTree(g->args.rest->node);
        CasFreeTree(g);
        CasMoveBaseDerivative(&p, &r, x);
        ready = true;
    } else {
        CasFreeTree(g);
    }
    if (!ready) {
        if (p) CasFreeTree(p);
        if (r) CasFreeTree(r);
        CasFreeTree(q);
        return nullptr;
    }
    ExprNode* result = nullptr;
    {
        DepthScope scope;
        result = CasIntegrateByParts(p, r, x);
    }
    if (!result) {
        CasFreeTree(q);
        return nullptr;
    }
    return CasIsOne(q) ? (CasFreeTree(q), result) : CasExpandForTerms(CasMul(q, result));
}

ExprNode* CasCancelTrigInverses(ExprNode* t) {
    if (!t || t->kind <= kExprLastLeaf || !CasHasArgs(t)) return t;
    for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, CasCancelTrigInverses(CasNthArg(t, i)));
    const int inner = t->kind == kExprArcSin   ? kExprSin
                      : t->kind == kExprArcCos ? kExprCos
                      : t->kind == kExprArcTan ? kExprTan
                                               : -1;
    if (inner < 0 || t->argc != 1 || t->args.first->kind != inner || t->args.first->argc != 1)
        return t;
    ExprNode* u = CasCopyTree(t->args.first->args.first);
    CasFreeTree(t);
    return u;
}

}  // namespace tl
