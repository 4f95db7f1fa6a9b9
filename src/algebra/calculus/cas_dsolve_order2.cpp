// The second- and third-order methods of dSolve: linear equations with
// constant coefficients and Cauchy-Euler equations through the roots of their
// characteristic (indicial) polynomial, real cosine and sine forms for
// conjugate roots, particular solutions by variation of parameters, and
// equations without x or without y reduced to first order.
#include <vector>

#include "algebra/calculus/cas_tree_helpers.h"
#include "algebra/calculus/cas_dsolve.h"
#include "algebra/calculus/cas_integral_const.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_simplify_trig.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

using namespace calc;

namespace {

constexpr std::int16_t kCharName = 30121;

ExprNode* D(const ExprNode* e, const ExprNode* v) {
    return CasDSolveDerivative(Copy(e), v);
}

ExprNode* Simp(ExprNode* e) {
    return CasDSolveSimplify(e);
}

ExprNode* ConstK(int k) {
    return k == 0 ? CasNewConst() : k == 1 ? CasNewConst2() : CasNewConst3();
}

// Complex results for the characteristic roots, whatever the mode.
struct ComplexScope {
    int calc = CasComplexCalc();
    ComplexScope() { CasSetComplexCalc(1); }
    ~ComplexScope() { CasSetComplexCalc(calc); }
};

// The derivative names of an equation of order n: y, y', ..., y^(n-1).
std::vector<const ExprNode*> Lower(const CasOde& ode, int n) {
    std::vector<const ExprNode*> v{ode.y, ode.d1, ode.d2};
    v.resize(n);
    return v;
}

// y^(n) = g as y^(n) + a[n-1] y^(n-1) + ... + a[0] y = r with coefficients
// free of y and its derivatives; false when g is not linear so.
bool LinearCoefficients(const ExprNode* g, const CasOde& ode, int n, std::vector<ExprNode*>* a,
                        ExprNode** r) {
    const auto names = Lower(ode, n);
    ExprNode* rest = Copy(g);
    bool ok = true;
    for (int j = 0; j < n && ok; ++j) {
        ExprNode* c = Simp(CasMul(CasMinusOne(), D(g, names[j])));
        for (const ExprNode* v : {ode.y, ode.d1, ode.d2, ode.d3})
            if (Holds(c, v)) ok = false;
        rest = CasAdd(rest, CasMul(Copy(c), Copy(names[j])));
        a->push_back(c);
    }
    rest = Simp(rest);
    for (const ExprNode* v : {ode.y, ode.d1, ode.d2, ode.d3})
        if (Holds(rest, v)) ok = false;
    if (!ok) {
        for (ExprNode* c : *a) CasFreeTree(c);
        a->clear();
        CasFreeTree(rest);
        return false;
    }
    *r = rest;
    return true;
}

struct Root {
    ExprNode* re;  // the root, or the real part of a conjugate pair
    ExprNode* im;  // null, or the positive imaginary part of the pair
    int mult;
};

void FreeRoots(std::vector<Root>* roots) {
    for (Root& r : *roots) {
        CasFreeTree(r.re);
        if (r.im) CasFreeTree(r.im);
    }
    roots->clear();
}

bool HoldsComplex(const ExprNode* t) {
    return CasContainsKind(t, kExprComplex) != 0;
}

// The roots of p (consumed) in m with their multiplicities, conjugate pairs
// joined; false when solve does not give all of them.
bool CharRoots(ExprNode* p, const ExprNode* m, int degree, std::vector<Root>* roots) {
    ComplexScope complex;
    ExprNode* sols = CasDSolveSolveFor(Copy(p), m);
    bool ok = sols->kind == kExprList;
    std::vector<ExprNode*> values;
    for (int i = 0; ok && i < sols->argc; ++i) {
        const ExprNode* s = Arg(sols, i);
        if (s->kind != kExprEqual || !CasTreeEqual(Arg(s, 0), m)) ok = false;
        else values.push_back(Copy(Arg(s, 1)));
    }
    CasFreeTree(sols);
    int total = 0;
    std::vector<int> mults;
    ExprNode* dp = ok ? D(p, m) : nullptr;
    ExprNode* ddp = ok ? D(dp, m) : nullptr;
    for (ExprNode* v : values) {
        int k = 1;
        ExprNode* at = Simp(CasDSolveSubst(Copy(dp), m, v));
        if (CasIsZero(at)) {
            ++k;
            ExprNode* at2 = Simp(CasDSolveSubst(Copy(ddp), m, v));
            if (CasIsZero(at2)) ++k;
            CasFreeTree(at2);
        }
        CasFreeTree(at);
        mults.push_back(k);
        total += k;
    }
    if (dp) CasFreeTree(dp);
    if (ddp) CasFreeTree(ddp);
    CasFreeTree(p);
    if (!ok || total != degree) {
        for (ExprNode* v : values) CasFreeTree(v);
        return false;
    }
    std::vector<bool> used(values.size(), false);
    for (size_t i = 0; i < values.size(); ++i) {
        if (used[i]) continue;
        used[i] = true;
        bool paired = false;
        if (HoldsComplex(values[i])) {
            // Its conjugate among the others: a +- b i.
            for (size_t j = i + 1; j < values.size(); ++j) {
                if (used[j] || mults[j] != mults[i]) continue;
                ExprNode* a = CasExpandForTerms(CasDiv(CasAdd(Copy(values[i]), Copy(values[j])), Int(2)));
                ExprNode* b = CasExpandForTerms(
                    CasDiv(CasSub(Copy(values[j]), Copy(values[i])), CasMul(Int(2), CasImaginaryUnit())));
                if (!HoldsComplex(a) && !HoldsComplex(b)) {
                    if (CasIsNegative(b)) b = CasMul(CasMinusOne(), b);
                    roots->push_back({a, b, mults[i]});
                    used[j] = true;
                    paired = true;
                    break;
                }
                CasFreeTree(a);
                CasFreeTree(b);
            }
        }
        if (paired) continue;
        roots->push_back({Copy(values[i]), nullptr, mults[i]});
    }
    for (ExprNode* v : values) CasFreeTree(v);
    return true;
}

// The fundamental solutions from the roots: e^(k x) x^j (and the cosine and
// sine forms of pairs), or for Euler's equation x^k ln(x)^j (x^a cos(b ln x)).
std::vector<ExprNode*> Fundamental(const std::vector<Root>& roots, const ExprNode* x, bool euler) {
    std::vector<ExprNode*> ys;
    ExprNode* lnx = euler ? CasEvaluate(CasNewNode1(kExprLn, Copy(x))) : nullptr;
    const ExprNode* t = euler ? lnx : x;
    for (const Root& r : roots) {
        for (int j = 0; j < r.mult; ++j) {
            ExprNode* base = euler ? CasPow(Copy(x), Copy(r.re)) : CasPow(CasEuler(), CasMul(Copy(r.re), Copy(x)));
            ExprNode* pw = j == 0 ? CasOne() : CasPow(Copy(t), Int(j));
            if (!r.im) {
                ys.push_back(CasMul(pw, base));
                continue;
            }
            ExprNode* arg = CasMul(Copy(r.im), Copy(t));
            ys.push_back(CasMul(CasMul(Copy(pw), Copy(base)), CasEvaluate(CasNewNode1(kExprCos, Copy(arg)))));
            ys.push_back(CasMul(CasMul(pw, base), CasEvaluate(CasNewNode1(kExprSin, arg))));
        }
    }
    if (lnx) CasFreeTree(lnx);
    return ys;
}

ExprNode* Det2(const ExprNode* a, const ExprNode* b, const ExprNode* c, const ExprNode* d) {
    return CasSub(CasMul(Copy(a), Copy(d)), CasMul(Copy(b), Copy(c)));
}

// The equation y = c1 y1 + ... + yp as a one-element list; ys consumed.
ExprNode* GeneralSolution(std::vector<ExprNode*>& ys, ExprNode* yp, const CasOde& ode) {
    ExprNode* sum = yp ? yp : CasZero();
    for (size_t i = 0; i < ys.size(); ++i) sum = CasAdd(sum, CasMul(ConstK(static_cast<int>(i)), ys[i]));
    ys.clear();
    return CasNewNode1(kExprList, CasDSolveEquation(Copy(ode.y), sum));
}

// y^(n) + a[n-1] y^(n-1) + ... = r through the characteristic polynomial
// (falling factorials of m for Euler's equation).
ExprNode* SolveLinear(const std::vector<ExprNode*>& a, const ExprNode* r, int n, const CasOde& ode,
                      bool euler) {
    ExprNode* m = CasMakeWorkName(kCharName);
    ExprNode* p = CasZero();
    for (int j = 0; j <= n; ++j) {
        ExprNode* c = j == n ? CasOne() : Copy(a[j]);
        ExprNode* term = CasOne();
        if (euler) {
            // k_j = a_j x^(n-j); m (m-1) ... (m-j+1).
            c = Simp(CasMul(c, CasPow(Copy(ode.x), Int(n - j))));
            for (int i = 0; i < j; ++i) term = CasMul(term, CasSub(Copy(m), Int(i)));
        } else {
            term = CasPow(Copy(m), Int(j));
        }
        if (Holds(c, ode.x)) {
            CasFreeTree(c);
            CasFreeTree(term);
            CasFreeTree(p);
            CasFreeTree(m);
            return nullptr;
        }
        p = CasAdd(p, CasMul(c, term));
    }
    std::vector<Root> roots;
    const bool ok = CharRoots(CasExpandFull(p), m, n, &roots);
    CasFreeTree(m);
    if (!ok) return nullptr;
    std::vector<ExprNode*> ys = Fundamental(roots, ode.x, euler);
    FreeRoots(&roots);
    ExprNode* yp = nullptr;
    if (!CasIsZero(r)) {
        ExprNode* list = CasNewLeaf(kExprList, 0);
        for (ExprNode* y : ys) CasAppendArg(list, Copy(y));
        yp = CasVarParamParticular(list, r, ode.x);
        CasFreeTree(list);
        if (!yp) {
            for (ExprNode* y : ys) CasFreeTree(y);
            return nullptr;
        }
    }
    return GeneralSolution(ys, yp, ode);
}

ExprNode* SolveByCoefficients(const ExprNode* g, const CasOde& ode, int n, bool euler) {
    std::vector<ExprNode*> a;
    ExprNode* r = nullptr;
    if (!LinearCoefficients(g, ode, n, &a, &r)) return nullptr;
    ExprNode* result = SolveLinear(a, r, n, ode, euler);
    for (ExprNode* c : a) CasFreeTree(c);
    CasFreeTree(r);
    return result;
}

// y^(n) = 0: a polynomial of degree n - 1 with n constants.
ExprNode* DirectAnswer(const CasOde& ode, int n) {
    std::vector<ExprNode*> ys;
    for (int j = n - 1; j >= 0; --j) ys.push_back(j == 0 ? CasOne() : CasPow(Copy(ode.x), Int(j)));
    return GeneralSolution(ys, nullptr, ode);
}

}  // namespace

ExprNode* CasVarParamParticular(const ExprNode* ys, const ExprNode* r, const ExprNode* x) {
    const int n = ys->argc;
    if (n < 2 || n > 3) return nullptr;
    std::vector<std::vector<ExprNode*>> w(static_cast<size_t>(n));  // w[k][i] = y_i^(k)
    for (int i = 0; i < n; ++i) w[0].push_back(Copy(Arg(ys, i)));
    for (int k = 1; k < n; ++k)
        for (int i = 0; i < n; ++i) w[k].push_back(Simp(D(w[k - 1][i], x)));
    // Cofactors of the last row of the Wronskian matrix.
    std::vector<ExprNode*> cof;
    if (n == 2) {
        cof.push_back(CasMul(CasMinusOne(), Copy(w[0][1])));
        cof.push_back(Copy(w[0][0]));
    } else {
        cof.push_back(Det2(w[0][1], w[0][2], w[1][1], w[1][2]));
        cof.push_back(CasMul(CasMinusOne(), Det2(w[0][0], w[0][2], w[1][0], w[1][2])));
        cof.push_back(Det2(w[0][0], w[0][1], w[1][0], w[1][1]));
    }
    ExprNode* W = CasZero();
    for (int i = 0; i < n; ++i) W = CasAdd(W, CasMul(Copy(w[n - 1][i]), Copy(cof[i])));
    W = CasSimplifyTrig(Simp(W));
    ExprNode* yp = nullptr;
    if (!CasIsZero(W)) {
        yp = CasZero();
        for (int i = 0; i < n; ++i) {
            ExprNode* f = CasSimplifyTrig(Simp(CasDiv(CasMul(Copy(cof[i]), Copy(r)), Copy(W))));
            yp = CasAdd(yp, CasMul(Copy(w[0][i]), CasDSolveIntegrate(f, x)));
        }
        yp = CasSimplifyTrig(Simp(yp));
    }
    CasFreeTree(W);
    for (ExprNode* c : cof) CasFreeTree(c);
    for (auto& row : w)
        for (ExprNode* t : row) CasFreeTree(t);
    return yp;
}

ExprNode* CasSolveEuler2(const ExprNode* g, const CasOde& ode) {
    return SolveByCoefficients(g, ode, 2, true);
}

ExprNode* CasSolveConstCoef2(const ExprNode* g, const CasOde& ode) {
    return SolveByCoefficients(g, ode, 2, false);
}

ExprNode* CasSolveReduceOrder2(const ExprNode* g, const CasOde& ode) {
    if (!Holds(g, ode.d1)) return nullptr;
    const bool noY = !Holds(g, ode.y);
    const bool noX = !Holds(g, ode.x);
    if (!noY && !noX) return nullptr;
    ExprNode* P = CasUnusedLetter(g);
    if (!P || P->kind != kExprName) {
        if (P) CasFreeTree(P);
        return nullptr;
    }
    // Without y: p = y', p' = g(x, p). Without x: p(y) = y', p dp/dy = g(y, p).
    ExprNode* h = CasDSolveSubst(Copy(g), ode.d1, P);
    if (!noY) h = CasDiv(h, Copy(P));
    const ExprNode* indep = noY ? ode.x : ode.y;
    ExprNode* first = CasDSolveOrder1(h, indep, P);
    CasFreeTree(h);
    ExprNode* result = nullptr;
    if (first) {
        result = CasNewLeaf(kExprList, 0);
        const int counter = CasGetIntegrationConstCounter();
        CasSetConstCounter(counter + 1);
        bool ok = true;
        for (int i = 0; i < first->argc && ok; ++i) {
            ExprNode* forms = CasDSolveExplicitList(Copy(Arg(first, i)), P);
            for (int j = 0; j < forms->argc && ok; ++j) {
                const ExprNode* e = Arg(forms, j);
                if (e->kind != kExprEqual || !CasTreeEqual(Arg(e, 0), P) || Holds(Arg(e, 1), P)) {
                    ok = false;
                    break;
                }
                ExprNode* sols = CasDSolveOrder1(Arg(e, 1), ode.x, ode.y);
                if (!sols) {
                    ok = false;
                    break;
                }
                for (int k = 0; k < sols->argc; ++k) {
                    ExprNode* ex = CasDSolveExplicitList(Copy(Arg(sols, k)), ode.y);
                    for (int l = 0; l < ex->argc; ++l) CasAppendArg(result, Copy(Arg(ex, l)));
                    CasFreeTree(ex);
                }
                CasFreeTree(sols);
            }
            CasFreeTree(forms);
        }
        CasSetConstCounter(counter);
        CasFreeTree(first);
        if (!ok || !CasHasArgs(result)) {
            CasFreeTree(result);
            result = nullptr;
        }
    }
    CasUnbindAndFree(P);
    return result;
}

ExprNode* CasSolveNormalForm2(const ExprNode* g, const CasOde& ode) {
    std::vector<ExprNode*> a;
    ExprNode* r = nullptr;
    if (!LinearCoefficients(g, ode, 2, &a, &r)) return nullptr;
    // y'' + P y' + Q y = R with P = a[1], Q = a[0].
    ExprNode* I = CasDSolveIntegrate(CasDiv(Copy(a[1]), Int(2)), ode.x);
    ExprNode* result = nullptr;
    ExprNode* v = CasDSolveHoldsIntegral(I) ? nullptr : CasUnusedLetter(g);
    if (v && v->kind == kExprName) {
        // y = v u with u = e^(-I): u' = -P/2 u takes v' out, v'' = R/u - v (u'' + P u' + Q u)/u.
        ExprNode* u = Simp(CasPow(CasEuler(), CasMul(CasMinusOne(), Copy(I))));
        ExprNode* du = Simp(D(u, ode.x));
        ExprNode* ddu = Simp(D(du, ode.x));
        ExprNode* k = CasAdd(CasAdd(ddu, CasMul(Copy(a[1]), du)), CasMul(Copy(a[0]), Copy(u)));
        ExprNode* gv = CasSimplifyTrig(Simp(CasSub(CasDiv(Copy(r), Copy(u)),
                                                   CasMul(Copy(v), CasDiv(k, Copy(u))))));
        const CasOde vo{ode.x, v, ode.d1, ode.d2, ode.d3};
        ExprNode* sols = Holds(gv, ode.d1) ? nullptr : CasDSolveOrder2(gv, vo);
        CasFreeTree(gv);
        if (sols) {
            result = CasNewLeaf(kExprList, 0);
            ExprNode* yu = CasDiv(Copy(ode.y), Copy(u));
            for (int i = 0; i < sols->argc; ++i) {
                const ExprNode* e = Arg(sols, i);
                if (e->kind == kExprEqual && CasTreeEqual(Arg(e, 0), v) && !Holds(Arg(e, 1), v))
                    CasAppendArg(result, CasDSolveEquation(Copy(ode.y), Simp(CasMul(Copy(Arg(e, 1)), Copy(u)))));
                else
                    CasAppendArg(result, CasDSolveSubst(Copy(e), v, yu));
            }
            CasFreeTree(yu);
            CasFreeTree(sols);
        }
        CasFreeTree(u);
    }
    if (v) CasUnbindAndFree(v);
    CasFreeTree(I);
    for (ExprNode* c : a) CasFreeTree(c);
    CasFreeTree(r);
    return result;
}

ExprNode* CasDSolveOrder2(const ExprNode* g, const CasOde& ode) {
    if (CasIsZero(g)) return DirectAnswer(ode, 2);
    if (ExprNode* r = CasSolveEuler2(g, ode)) return r;
    if (ExprNode* r = CasSolveConstCoef2(g, ode)) return r;
    return CasSolveReduceOrder2(g, ode);
}

ExprNode* CasDSolveOrder3(const ExprNode* g, const CasOde& ode) {
    if (CasIsZero(g)) return DirectAnswer(ode, 3);
    if (ExprNode* r = SolveByCoefficients(g, ode, 3, true)) return r;
    return SolveByCoefficients(g, ode, 3, false);
}

}  // namespace tl
