// The first-order methods of dSolve on u' = g(x, u): separable, linear and
// Bernoulli, homogeneous (in u/x and in x + u), linear over linear (shifted
// to the lines' crossing), the substitutions x u and u - x, powers of a
// linear form, and exact with an integrating factor. Each answer is an
// expression that must vanish. When the chain fails the driver tries the
// substitution of the integral of the denominator's factor in u and the
// exact form of the right side as it stands.
#include <utility>

#include "algebra/calculus/cas_tree_helpers.h"
#include "algebra/calculus/cas_dsolve.h"
#include "algebra/calculus/cas_integral_const.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/solve/cas_trig_rewrite.h"

namespace tl {

using namespace calc;

namespace {

bool IsZero(const ExprNode* t) {
    return CasIsZero(t);
}

ExprNode* D(const ExprNode* e, const ExprNode* v) {
    return CasDSolveDerivative(Copy(e), v);
}

ExprNode* Simp(ExprNode* e) {
    return CasDSolveSimplify(e);
}

// A fresh one-letter unknown, released with its scope.
struct Letter {
    ExprNode* name;
    explicit Letter(const ExprNode* tree) : name(CasUnusedLetter(tree)) {}
    ~Letter() {
        if (name) CasUnbindAndFree(name);
    }
    bool ok() const { return name && name->kind == kExprName; }
};

// e^(a + b) as e^a * e^b, kept unevaluated, so that separation sees factors.
ExprNode* SplitExpSums(ExprNode* t) {
    if (!t || CasIsLeafKind(t->kind) || !CasHasArgs(t)) return t;
    for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, SplitExpSums(CasNthArg(t, i)));
    if (t->kind != kExprPower || t->argc != 2 || t->args.first->kind != kExprEuler) return t;
    const ExprNode* ex = Arg(t, 1);
    if (ex->kind != kExprPlus) return t;
    ExprNode* prod = CasNewLeaf(kExprTimes, 0);
    for (int i = 0; i < ex->argc; ++i)
        CasAppendArg(prod, CasNewNode2(kExprPower, CasEuler(), Copy(Arg(ex, i))));
    CasFreeTree(t);
    return prod;
}

ExprNode* Const() {
    return CasNewConst();
}

}  // namespace

bool CasSeparateFactors(const ExprNode* t, ExprNode** p, ExprNode** q, const ExprNode* x,
                        const ExprNode* u) {
    ExprNode* Y = CasOne();
    ExprNode* X = CasOne();
    auto take = [&](const ExprNode* f) {
        const bool hu = Holds(f, u);
        if (hu && Holds(f, x)) return false;
        if (hu)
            Y = CasMul(Y, Copy(f));
        else
            X = CasMul(X, Copy(f));
        return true;
    };
    bool ok = true;
    if (t->kind == kExprTimes) {
        for (int i = 0; i < t->argc && ok; ++i) ok = take(Arg(t, i));
    } else {
        ok = take(t);
    }
    if (!ok) {
        CasFreeTree(X);
        CasFreeTree(Y);
        return false;
    }
    *p = CasDiv(CasOne(), Y);
    *q = X;
    return true;
}

ExprNode* CasSolveSeparable(const ExprNode* g, const ExprNode* x, const ExprNode* u) {
    if (IsZero(g)) return CasSub(Copy(u), Const());
    ExprNode* p = nullptr;
    ExprNode* q = nullptr;
    bool ok = false;
    for (int attempt = 0; attempt < 3 && !ok; ++attempt) {
        ExprNode* r = attempt == 0   ? CasFactorNumDen(Copy(g))
                      : attempt == 1 ? CasFactorNumDen(Simp(Copy(g)))
                                     : SplitExpSums(Copy(g));
        if (attempt == 2 && r->kind == kExprTimes) {
            // Factors of the split product read one by one, each factored.
            ExprNode* flat = CasNewLeaf(kExprTimes, 0);
            for (int i = 0; i < r->argc; ++i) {
                const ExprNode* f = Arg(r, i);
                if (f->kind == kExprTimes)
                    for (int j = 0; j < f->argc; ++j) CasAppendArg(flat, Copy(Arg(f, j)));
                else
                    CasAppendArg(flat, Copy(f));
            }
            CasFreeTree(r);
            r = flat;
        }
        ok = CasSeparateFactors(r, &p, &q, x, u);
        CasFreeTree(r);
    }
    if (!ok) return nullptr;
    ExprNode* left = CasDSolveIntegrateNoAbs(p, u);
    ExprNode* right = CasDSolveIntegrateNoAbs(q, x);
    return CasSub(left, CasAdd(Const(), right));
}

ExprNode* CasSolveBernoulli(const ExprNode* g, const ExprNode* x, const ExprNode* u) {
    ExprNode* list = CasPolyTermList(Simp(Copy(g)), u);
    if (!CasIsTermList(list) || CasTermListLength(list) != 2) {
        CasFreeTree(list);
        return nullptr;
    }
    ExprNode* c1 = nullptr;
    ExprNode* d1 = nullptr;
    ExprNode* c2 = nullptr;
    ExprNode* d2 = nullptr;
    ArgCell* next = CasTermListFirst(list, &c1, &d1);
    CasTermListNext(next, &c2, &d2);
    if (!CasIsOne(d1)) {
        std::swap(c1, c2);
        std::swap(d1, d2);
    }
    if (!CasIsOne(d1) || Holds(c1, u) || Holds(c2, u) || !CasIsNumberOrComplex(d2)) {
        CasFreeTree(list);
        return nullptr;
    }
    // u' = a u + b u^n: u' + P u = Q u^n with P = -a, Q = b.
    ExprNode* P = CasMul(CasMinusOne(), Copy(c1));
    ExprNode* Q = Copy(c2);
    ExprNode* n = Copy(d2);
    CasFreeTree(list);
    ExprNode* oneMinusN = CasSub(CasOne(), Copy(n));
    ExprNode* Dn = CasPow(CasEuler(), CasMul(CasSub(Copy(n), CasOne()), CasDSolveIntegrateNoAbs(P, x)));
    ExprNode* I = CasDSolveIntegrateNoAbs(Simp(CasDiv(Q, Copy(Dn))), x);
    ExprNode* particular = CasMul(CasMul(Copy(oneMinusN), Copy(Dn)), I);
    ExprNode* part = CasAdd(particular, CasMul(Const(), Dn));
    CasFreeTree(n);
    return CasSub(CasPow(Copy(u), oneMinusN), part);
}

ExprNode* CasSolveHomogeneous(const ExprNode* g, const ExprNode* x, const ExprNode* u) {
    Letter v(g);
    if (!v.ok()) return nullptr;
    // u = x v: v' = (F(v) - v)/x.
    ExprNode* xv = CasMul(Copy(x), Copy(v.name));
    ExprNode* f1 = Simp(CasFactorNumDen(CasExpandFull(CasDSolveSubst(Copy(g), u, xv))));
    CasFreeTree(xv);
    ExprNode* h = CasFactorNumDen(Simp(CasDiv(CasSub(f1, Copy(v.name)), Copy(x))));
    ExprNode* a = CasSolveSeparable(h, x, v.name);
    CasFreeTree(h);
    if (a && !CasDSolveHoldsIntegral(a)) {
        ExprNode* back = CasDiv(Copy(u), Copy(x));
        ExprNode* r = CasDSolveSubst(a, v.name, back);
        CasFreeTree(back);
        return r;
    }
    if (a) CasFreeTree(a);
    // u = v - x: v' = F + 1.
    ExprNode* vx = CasSub(Copy(v.name), Copy(x));
    ExprNode* f2 = CasFactorNumDen(Simp(CasDSolveSubst(Copy(g), u, vx)));
    CasFreeTree(vx);
    ExprNode* h2 = CasAdd(f2, CasOne());
    a = CasSolveSeparable(h2, x, v.name);
    CasFreeTree(h2);
    if (a && !CasDSolveHoldsIntegral(a)) {
        ExprNode* back = CasAdd(Copy(x), Copy(u));
        ExprNode* r = CasDSolveSubst(a, v.name, back);
        CasFreeTree(back);
        return r;
    }
    if (a) CasFreeTree(a);
    return nullptr;
}

namespace {

// e = a x + b u + c with a, b, c free of x and u.
bool LinearForm2(const ExprNode* e, const ExprNode* x, const ExprNode* u, ExprNode** a, ExprNode** b,
                 ExprNode** c) {
    *a = Simp(D(e, x));
    *b = Simp(D(e, u));
    bool ok = !Holds(*a, x) && !Holds(*a, u) && !Holds(*b, x) && !Holds(*b, u);
    *c = ok ? Simp(CasSub(CasSub(Copy(e), CasMul(Copy(*a), Copy(x))), CasMul(Copy(*b), Copy(u)))) : CasZero();
    if (ok && (Holds(*c, x) || Holds(*c, u))) ok = false;
    if (!ok) {
        CasFreeTree(*a);
        CasFreeTree(*b);
        CasFreeTree(*c);
    }
    return ok;
}

}  // namespace

ExprNode* CasSolveRationalLinear(const ExprNode* g, const ExprNode* x, const ExprNode* u) {
    ExprNode* P = nullptr;
    ExprNode* Q = nullptr;
    CasSplitNumDen(CasToSingleFraction(Copy(g)), &P, &Q);
    ExprNode* a1 = nullptr, *b1 = nullptr, *c1 = nullptr, *a2 = nullptr, *b2 = nullptr, *c2 = nullptr;
    ExprNode* result = nullptr;
    if (!CasIsOne(Q) && LinearForm2(P, x, u, &a1, &b1, &c1)) {
        if (LinearForm2(Q, x, u, &a2, &b2, &c2)) {
            ExprNode* det = Simp(CasSub(CasMul(Copy(a1), Copy(b2)), CasMul(Copy(a2), Copy(b1))));
            if (!IsZero(det) && (!IsZero(c1) || !IsZero(c2))) {
                ExprNode* h = Simp(CasDiv(CasSub(CasMul(Copy(b1), Copy(c2)), CasMul(Copy(b2), Copy(c1))), Copy(det)));
                ExprNode* k = Simp(CasDiv(CasSub(CasMul(Copy(a2), Copy(c1)), CasMul(Copy(a1), Copy(c2))), Copy(det)));
                // Centred on the crossing (h, k) the equation is homogeneous.
                ExprNode* num = CasAdd(CasMul(Copy(a1), Copy(x)), CasMul(Copy(b1), Copy(u)));
                ExprNode* den = CasAdd(CasMul(Copy(a2), Copy(x)), CasMul(Copy(b2), Copy(u)));
                ExprNode* shifted = CasDiv(num, den);
                ExprNode* a = CasSolveHomogeneous(shifted, x, u);
                CasFreeTree(shifted);
                if (a) {
                    ExprNode* xb = CasSub(Copy(x), Copy(h));
                    ExprNode* ub = CasSub(Copy(u), Copy(k));
                    // Through a letter, so that x in u's shift is not shifted again.
                    Letter t(a);
                    if (t.ok()) {
                        a = CasDSolveSubst(a, x, t.name);
                        a = CasDSolveSubst(a, u, ub);
                        result = CasDSolveSubst(a, t.name, xb);
                    } else {
                        CasFreeTree(a);
                    }
                    CasFreeTree(xb);
                    CasFreeTree(ub);
                }
                CasFreeTree(h);
                CasFreeTree(k);
            } else if (IsZero(det) && !IsZero(b1)) {
                // w = a1 x + b1 u: w' = a1 + b1 g, free of x.
                Letter w(g);
                if (w.ok()) {
                    ExprNode* uw = CasDiv(CasSub(Copy(w.name), CasMul(Copy(a1), Copy(x))), Copy(b1));
                    ExprNode* gw = CasDSolveSubst(Copy(g), u, uw);
                    CasFreeTree(uw);
                    ExprNode* h = Simp(CasAdd(Copy(a1), CasMul(Copy(b1), gw)));
                    ExprNode* a = Holds(h, x) ? nullptr : CasSolveSeparable(h, x, w.name);
                    CasFreeTree(h);
                    if (a) {
                        ExprNode* back = CasAdd(CasMul(Copy(a1), Copy(x)), CasMul(Copy(b1), Copy(u)));
                        result = CasDSolveSubst(a, w.name, back);
                        CasFreeTree(back);
                    }
                }
            }
            CasFreeTree(det);
            CasFreeTree(a2);
            CasFreeTree(b2);
            CasFreeTree(c2);
        }
        CasFreeTree(a1);
        CasFreeTree(b1);
        CasFreeTree(c1);
    }
    CasFreeTree(P);
    CasFreeTree(Q);
    return result;
}

namespace {

// a (consumed) with the letter v put back as repl.
ExprNode* Back(ExprNode* a, const ExprNode* v, ExprNode* repl) {
    ExprNode* r = CasDSolveSubst(a, v, repl);
    CasFreeTree(repl);
    return r;
}

}  // namespace

ExprNode* CasSolveProductOrDiff(const ExprNode* g, const ExprNode* x, const ExprNode* u) {
    Letter v(g);
    if (!v.ok()) return nullptr;
    // v = x u: v' = x g(x, v/x) + v/x.
    ExprNode* vx = CasDiv(Copy(v.name), Copy(x));
    ExprNode* gv = CasDSolveSubst(Copy(g), u, vx);
    ExprNode* h = CasFactorNumDen(Simp(CasAdd(CasMul(Copy(x), gv), vx)));
    ExprNode* a = Holds(h, u) ? nullptr : CasSolveSeparable(h, x, v.name);
    CasFreeTree(h);
    if (a) return Back(a, v.name, CasMul(Copy(x), Copy(u)));
    // v = u - x: v' = g(x, v + x) - 1.
    ExprNode* vp = CasAdd(Copy(v.name), Copy(x));
    ExprNode* h2 = CasFactorNumDen(Simp(CasSub(CasDSolveSubst(Copy(g), u, vp), CasOne())));
    CasFreeTree(vp);
    a = Holds(h2, u) ? nullptr : CasSolveSeparable(h2, x, v.name);
    CasFreeTree(h2);
    if (a) return Back(a, v.name, CasSub(Copy(u), Copy(x)));
    return nullptr;
}

namespace {

// e = k W^n with k free of u and n a number: the power (borrowed from e) and
// *k new; null when e has no such form.
const ExprNode* SplitPowerFactor(const ExprNode* e, const ExprNode* u, ExprNode** k) {
    auto isPow = [&](const ExprNode* f) {
        return f->kind == kExprPower && f->argc == 2 && CasIsNumber(Arg(f, 1)) && Holds(Arg(f, 0), u);
    };
    const ExprNode* pw = nullptr;
    *k = CasOne();
    if (isPow(e)) {
        pw = e;
    } else if (e->kind == kExprTimes) {
        for (int i = 0; i < e->argc; ++i) {
            const ExprNode* f = Arg(e, i);
            if (!pw && isPow(f))
                pw = f;
            else
                *k = CasMul(*k, Copy(f));
        }
    }
    if (!pw || Holds(*k, u)) {
        CasFreeTree(*k);
        *k = nullptr;
        return nullptr;
    }
    return pw;
}

}  // namespace

ExprNode* CasSolveLinearPower(const ExprNode* g, const ExprNode* x, const ExprNode* u) {
    // g = k W^n as it stands or once factored (the evaluator expands powers of sums).
    ExprNode* k = nullptr;
    ExprNode* factored = nullptr;
    const ExprNode* pw = SplitPowerFactor(g, u, &k);
    if (!pw) {
        factored = CasFactorNumDen(Copy(g));
        pw = SplitPowerFactor(factored, u, &k);
    }
    if (!pw) {
        if (factored) CasFreeTree(factored);
        return nullptr;
    }
    const ExprNode* W = Arg(pw, 0);
    ExprNode* wx = Simp(D(W, x));
    ExprNode* wu = Simp(D(W, u));
    ExprNode* result = nullptr;
    Letter w(g);
    if (w.ok() && !IsZero(wu) && !Holds(wx, x) && !Holds(wx, u) && !Holds(wu, x) && !Holds(wu, u)) {
        // w = W: w' = W_x + W_u k w^n.
        ExprNode* h = Simp(CasAdd(Copy(wx), CasMul(CasMul(Copy(wu), Copy(k)),
                                                   CasPow(Copy(w.name), Copy(Arg(pw, 1))))));
        ExprNode* a = CasSolveSeparable(h, x, w.name);
        CasFreeTree(h);
        if (a) result = Back(a, w.name, Copy(W));
    }
    CasFreeTree(wx);
    CasFreeTree(wu);
    CasFreeTree(k);
    if (factored) CasFreeTree(factored);
    return result;
}

ExprNode* CasSolveExactOrFactor(const ExprNode* g, const ExprNode* x, const ExprNode* u) {
    ExprNode* P = nullptr;
    ExprNode* Q = nullptr;
    CasSplitNumDen(CasToSingleFraction(Copy(g)), &P, &Q);
    // Q du - P dx = 0: M = -P, N = Q.
    ExprNode* M = CasMul(CasMinusOne(), P);
    ExprNode* N = Q;
    ExprNode* E = Simp(CasSub(D(M, u), D(N, x)));
    ExprNode* mu = nullptr;
    if (IsZero(E)) {
        mu = CasOne();
    } else {
        ExprNode* en = Simp(CasDiv(Copy(E), Copy(N)));
        if (!Holds(en, u)) {
            mu = CasPow(CasEuler(), CasDSolveIntegrateNoAbs(en, x));
        } else {
            CasFreeTree(en);
            ExprNode* em = Simp(CasDiv(Copy(E), Copy(M)));
            if (!Holds(em, x))
                mu = CasPow(CasEuler(), CasMul(CasMinusOne(), CasDSolveIntegrateNoAbs(em, u)));
            else
                CasFreeTree(em);
        }
    }
    CasFreeTree(E);
    if (!mu || CasDSolveHoldsIntegral(mu)) {
        if (mu) CasFreeTree(mu);
        CasFreeTree(M);
        CasFreeTree(N);
        return nullptr;
    }
    M = Simp(CasMul(M, Copy(mu)));
    N = Simp(CasMul(N, mu));
    ExprNode* F = CasDSolveIntegrateNoAbs(M, x);
    ExprNode* rest = Simp(CasSub(N, D(F, u)));
    if (Holds(rest, x)) {
        CasFreeTree(rest);
        CasFreeTree(F);
        return nullptr;
    }
    ExprNode* G = CasDSolveIntegrateNoAbs(rest, u);
    return CasSub(CasAdd(F, G), Const());
}

ExprNode* CasDSolveOrder1(const ExprNode* g, const ExprNode* x, const ExprNode* u) {
    ExprNode* a = CasSolveSeparable(g, x, u);
    if (!a) {
        a = CasSolveBernoulli(g, x, u);
        if (a && (CasDSolveHoldsIntegral(a) || CasContainsKind(a, kExprSin) || CasContainsKind(a, kExprCos) ||
                  CasContainsKind(a, kExprTan))) {
            if (ExprNode* h = CasSolveHomogeneous(g, x, u)) {
                CasFreeTree(a);
                a = h;
            }
        }
    }
    if (!a) a = CasSolveHomogeneous(g, x, u);
    if (!a) a = CasSolveRationalLinear(g, x, u);
    if (!a) a = CasSolveProductOrDiff(g, x, u);
    if (!a) a = CasSolveLinearPower(g, x, u);
    if (!a) a = CasSolveExactOrFactor(g, x, u);
    if (!a) return nullptr;
    return CasNewNode1(kExprList, CasDSolveImplicitForm(a, u));
}

ExprNode* CasSolveSeparableSubst(const ExprNode* g, const ExprNode* x, const ExprNode* u) {
    if (IsZero(g)) return CasNewNode1(kExprList, CasDSolveEquation(Copy(u), Const()));
    ExprNode* N = nullptr;
    ExprNode* den = nullptr;
    CasSplitNumDen(CasToSingleFraction(CasTanToSinCos(Copy(g))), &N, &den);
    ExprNode* p = nullptr;
    ExprNode* X = nullptr;
    ExprNode* result = nullptr;
    if (!CasIsOne(den) && CasSeparateFactors(den, &p, &X, x, u)) {
        // u' = N / (X Y): with W = integral of Y du, W' = N / X.
        ExprNode* W = CasDSolveIntegrateNoAbs(Simp(CasDiv(CasOne(), p)), u);
        ExprNode* R = Simp(CasDiv(N, X));
        N = nullptr;
        Letter v(R);
        if (!CasDSolveHoldsIntegral(W) && Holds(W, u) && v.ok()) {
            // R as (terms with u) / W * v + (terms without u).
            ExprNode* Rv = CasZero();
            const int n = R->kind == kExprPlus ? R->argc : 1;
            for (int i = 0; i < n; ++i) {
                const ExprNode* t = R->kind == kExprPlus ? Arg(R, i) : R;
                Rv = CasAdd(Rv, Holds(t, u) ? CasMul(CasDiv(Copy(t), Copy(W)), Copy(v.name)) : Copy(t));
            }
            Rv = Simp(Rv);
            if (!Holds(Rv, u)) {
                ExprNode* sols = CasDSolveOrder1(Rv, x, v.name);
                if (sols) result = CasDSolveSubst(sols, v.name, W);
            }
            CasFreeTree(Rv);
        }
        CasFreeTree(W);
        CasFreeTree(R);
    }
    if (N) CasFreeTree(N);
    CasFreeTree(den);
    return result;
}

ExprNode* CasSolveExactFromRhs(const ExprNode* g, const ExprNode* x, const ExprNode* u) {
    // u' = -M/N: M dx + N du = 0.
    ExprNode* M = nullptr;
    ExprNode* N = nullptr;
    CasSplitNumDen(Simp(CasMul(CasMinusOne(), Copy(g))), &M, &N);
    ExprNode* E = Simp(CasSub(D(M, u), D(N, x)));
    ExprNode* result = nullptr;
    if (IsZero(E)) {
        ExprNode* F = CasDSolveIntegrateNoAbs(Copy(M), x);
        ExprNode* rest = Simp(CasSub(Copy(N), D(F, u)));
        if (Holds(rest, x)) {
            CasFreeTree(rest);
            CasFreeTree(F);
        } else {
            ExprNode* e = CasSub(CasAdd(F, CasDSolveIntegrateNoAbs(rest, u)), Const());
            result = CasNewNode1(kExprList, CasDSolveImplicitForm(e, u));
        }
    }
    CasFreeTree(E);
    CasFreeTree(M);
    CasFreeTree(N);
    return result;
}

}  // namespace tl
