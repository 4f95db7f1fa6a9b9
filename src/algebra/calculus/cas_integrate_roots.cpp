#include "algebra/calculus/cas_integrate_roots.h"

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integrate_rational.h"
#include "algebra/calculus/cas_integrate_split.h"
#include "algebra/calculus/cas_integrate_stage.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_partial_fractions.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

// A rationalised integrand is factored again only below this size.
constexpr int kRefactorNodes = 130;
// The reduction formulas stop after this many steps.
constexpr int kMaxReductionSteps = 40;

constexpr std::uint8_t kExprHeaviside = 226;
constexpr std::uint8_t kExprDelta = 227;
constexpr std::uint8_t kExprGamma = 243;

bool Holds(const ExprNode* tree, const ExprNode* x) {
    return CasIntegHolds(tree, x);
}

bool IsZero(const ExprNode* t) {
    return CasIsIntegerZeroLeaf(t);
}

ExprNode* Copy(const ExprNode* t) {
    return CasCopyTree(t);
}

const ExprNode* Arg(const ExprNode* t, int i) {
    return CasNthArg(const_cast<ExprNode*>(t), i);
}

ExprNode* Fn(int kind, ExprNode* a) {
    return CasEvaluate(CasNewNode1(kind, a));
}

ExprNode* LnAbs(ExprNode* u) {
    return CasEvaluate(CasLnAbsNode(u));
}

ExprNode* Root(const ExprNode* r) {
    return CasPow(Copy(r), CasHalf());
}

ExprNode* InvRoot(const ExprNode* r) {
    return CasPow(Copy(r), CasMinusHalf());
}

ExprNode* Int(int v) {
    return CasInteger(static_cast<std::int16_t>(v));
}

// Exact zero for decimals below the engine's precision.
bool IsZeroish(ExprNode** t) {
    *t = CasZeroTinyFloats(*t);
    return CasIsZero(*t) != 0;
}

bool Negative(const ExprNode* t) {
    return CasSign(t) == kCasSignNegative;
}

bool Positive(const ExprNode* t) {
    return CasSign(t) == kCasSignPositive;
}

// Coefficients of x^0..x^2 of r (absent ones 0); false when r has others.
bool Coefficients(const ExprNode* r, const ExprNode* x, ExprNode* c[3]) {
    for (int i = 0; i < 3; ++i) c[i] = CasZero();
    ExprNode* list = CasPolyTermList(Copy(r), x);
    bool ok = list->kind == kExprList;
    for (int i = 0; ok && i < list->argc; ++i) {
        const ExprNode* pair = Arg(list, i);
        const ExprNode* d = Arg(pair, 0);
        int k = -1;
        for (int j = 0; j < 3; ++j) {
            ExprNode* jn = Int(j);
            if (CasTreeEqual(d, jn)) k = j;
            CasFreeTree(jn);
        }
        if (k < 0 || Holds(Arg(pair, 1), x)) {
            ok = false;
        } else {
            CasFreeTree(c[k]);
            c[k] = Copy(Arg(pair, 1));
        }
    }
    CasFreeTree(list);
    if (!ok)
        for (int i = 0; i < 3; ++i) CasFreeTree(c[i]);
    return ok;
}

struct Coefs3 {
    ExprNode* c[3] = {};
    bool ok = false;
    Coefs3(const ExprNode* r, const ExprNode* x) { ok = Coefficients(r, x, c); }
    ~Coefs3() {
        if (ok)
            for (ExprNode* t : c) CasFreeTree(t);
    }
    ExprNode* operator[](int i) const { return Copy(c[i]); }
};

// The power of R with exponent k/2 among the factors of t; its k, or 0.
int RootFactorIndex(const ExprNode* t, const ExprNode* r, int* k) {
    auto halfOf = [&](const ExprNode* p) {
        if (p->kind != kExprPower || p->argc != 2 || !CasTreeEqual(p->args.first, r)) return 0;
        const ExprNode* e = p->args.rest->node;
        if (e->kind != kExprRational) return 0;
        ExprNode* twice = CasMul(Copy(e), CasTwo());
        int v = 0;
        if (twice->kind == kExprInteger && CasIntegerSignCompare(twice, -255) >= 0 &&
            CasIntegerSignCompare(twice, 255) <= 0) {
            v = twice->integer->magnitude[0];
            if (CasIntegerSignCompare(twice, 0) < 0) v = -v;
        }
        CasFreeTree(twice);
        return v % 2 != 0 ? v : 0;
    };
    if (t->kind != kExprTimes) {
        *k = halfOf(t);
        return *k ? 0 : -1;
    }
    for (int i = 0; i < t->argc; ++i) {
        *k = halfOf(Arg(t, i));
        if (*k) return i;
    }
    return -1;
}

// E = A*R^(-1/2) + B, term by term.
void SplitRootCoefficient(const ExprNode* e, const ExprNode* r, ExprNode** a, ExprNode** b) {
    *a = CasZero();
    *b = CasZero();
    auto one = [&](const ExprNode* t) {
        int k = 0;
        if (RootFactorIndex(t, r, &k) < 0) {
            CasAccumulateTerm(b, Copy(t));
            return;
        }
        // t*R^(1/2): the coefficient of R^(-1/2), rational in x.
        CasAccumulateTerm(a, CasMul(Copy(t), Root(r)));
    };
    if (e->kind == kExprPlus) {
        for (int i = 0; i < e->argc; ++i) one(Arg(e, i));
    } else {
        one(e);
    }
}

// The polynomial terms of e into *poly; the others returned as one sum.
ExprNode* SplitPolyTerms(ExprNode* e, const ExprNode* x, ExprNode** poly) {
    *poly = CasZero();
    ExprNode* others = CasZero();
    auto one = [&](const ExprNode* t) {
        if (CasIsPolyInVar(t, x))
            CasAccumulateTerm(poly, Copy(t));
        else
            CasAccumulateTerm(&others, Copy(t));
    };
    if (e->kind == kExprPlus) {
        for (int i = 0; i < e->argc; ++i) one(Arg(e, i));
    } else {
        one(e);
    }
    CasFreeTree(e);
    return others;
}

// The expansion that must not turn R^(1/2)*R^(1/2) into |R|: complex
// calculation with variables not taken as real while it runs.
// Complex calculation on and names not taken as real while it lives, so that
// no root of a square becomes an absolute value.
struct FreeSwitches {
    int complex = CasComplexCalc();
    int real = CasGetVarsReal();
    FreeSwitches() {
        CasSetComplexCalc(1);
        CasSetVarsReal(0);
    }
    ~FreeSwitches() {
        CasSetComplexCalc(complex);
        CasSetVarsReal(real);
    }
};

ExprNode* ExpandFree(ExprNode* e) {
    FreeSwitches switches;
    return CasZeroTinyFloats(CasExpandForTerms(e));
}

ExprNode* Derive(const ExprNode* e, const ExprNode* x) {
    return CasDerivative(Copy(e), x);
}

// Leading degree and coefficient of a polynomial p; -1 for 0.
int Leading(const ExprNode* p, const ExprNode* x, ExprNode** c) {
    *c = nullptr;
    if (IsZero(p)) return -1;
    const int n = CasPolyDegree(p, x);
    ExprNode* list = CasPolyTermList(Copy(p), x);
    ExprNode* want = Int(n);
    if (list->kind == kExprList)
        for (int i = 0; i < list->argc; ++i)
            if (CasTreeEqual(Arg(Arg(list, i), 0), want)) *c = Copy(Arg(Arg(list, i), 1));
    CasFreeTree(want);
    CasFreeTree(list);
    if (!*c) return -1;
    return n;
}

// A power of an expression in x that is no polynomial (a root left).
bool HasRootOf(const ExprNode* t, const ExprNode* x) {
    if (t->kind <= kExprLastLeaf || !CasHasArgs(t)) return false;
    if (t->kind == kExprPower && Holds(t, x) && !CasIsPolyInVar(t, x)) return true;
    return CasForSomeArg(t, [&](const ExprNode* a) { return HasRootOf(a, x); });
}

}  // namespace

int CasHalfPowerExponent(const ExprNode* f, const ExprNode* x) {
    if (f->kind != kExprPower || f->argc != 2) return 0;
    const ExprNode* base = f->args.first;
    if (!Holds(base, x) || !CasIsPolyInVar(base, x)) return 0;
    const int d = CasPolyDegree(base, x);
    if (d != 1 && d != 2) return 0;
    int k = 0;
    return RootFactorIndex(f, base, &k) == 0 ? k : 0;
}

int CasCountRootTerms(const ExprNode* e, const ExprNode* x) {
    int count = 0;
    auto isRoot = [&](const ExprNode* t) {
        if (t->kind != kExprPower || t->argc != 2 || !Holds(t->args.first, x)) return false;
        ExprNode* half = CasHalf();
        const bool yes = CasTreeEqual(t->args.rest->node, half);
        CasFreeTree(half);
        return yes;
    };
    if (e->kind != kExprPlus && e->kind != kExprTimes) return 0;
    for (int i = 0; i < e->argc && count <= 1; ++i) {
        const ExprNode* t = Arg(e, i);
        if (isRoot(t)) {
            ++count;
        } else if (e->kind == kExprPlus && t->kind == kExprTimes) {
            for (int j = 0; j < t->argc; ++j)
                if (isRoot(Arg(t, j))) ++count;
        }
    }
    return count;
}

int CasHasRootDenominator(const ExprNode* f, const ExprNode* x) {
    if (f->kind == kExprTimes) {
        for (int i = 0; i < f->argc; ++i)
            if (int n = CasHasRootDenominator(Arg(f, i), x)) return n;
        return 0;
    }
    if (f->kind == kExprPower && f->argc == 2 && CasIsMinusOne(f->args.rest->node) &&
        f->args.first->kind == kExprPlus && f->args.first->argc > 1)
        return CasCountRootTerms(f->args.first, x);
    return 0;
}

ExprNode* CasRationalizeDenominator(ExprNode* f, const ExprNode* x) {
    const ExprNode* inv = f;
    if (f->kind == kExprTimes) {
        inv = nullptr;
        for (int i = 0; i < f->argc && !inv; ++i)
            if (CasHasRootDenominator(Arg(f, i), x)) inv = Arg(f, i);
    }
    if (!inv || !CasHasRootDenominator(inv, x)) return f;
    const ExprNode* p = inv->args.first;
    // The conjugate: the first term holding a square root of x negated.
    ExprNode* c = Copy(p);
    for (int i = 0; i < c->argc; ++i) {
        ExprNode* t = CasNthArg(c, i);
        if (CasCountRootTerms(t, x) == 0 &&
            !(t->kind == kExprPower && CasHalfPowerExponent(t, x) == 1 && Holds(t, x)))
            continue;
        CasSetNthArg(c, i, CasNewNode2(kExprTimes, CasMinusOne(), t));
        break;
    }
    c = CasEvaluate(CasClearEvaluated(c));
    ExprNode* pc = ExpandFree(CasMul(Copy(p), Copy(c)));
    if (CasCountRootTerms(pc, x) != 0 || HasRootOf(pc, x)) {
        CasFreeTree(c);
        CasFreeTree(pc);
        return f;
    }
    // f = g/P = g*C/(P*C).
    ExprNode* g = CasMul(Copy(f), Copy(p));
    CasFreeTree(f);
    return CasDiv(CasMul(g, c), pc);
}

ExprNode* CasIntegrateArcsinForms(const ExprNode* f, const ExprNode* x) {
    if (f->kind != kExprTimes || f->argc != 2) return nullptr;
    if (CasContainsKind3(f, kExprDelta, kExprHeaviside, kExprGamma)) return nullptr;
    for (int i = 0; i < 2; ++i) {
        const ExprNode* g = Arg(f, i);
        ExprNode* m = nullptr;
        if (CasTreeEqual(g, x)) {
            m = CasOne();
        } else if (g->kind == kExprPower && CasTreeEqual(g->args.first, x) &&
                   CasIsNumber(g->args.rest->node)) {
            m = Copy(g->args.rest->node);
        } else {
            continue;
        }
        auto tryForm = [&](ExprNode* mm, ExprNode* k) -> ExprNode* {
            // f / (x^m*(1 - x^(k))^(-1/2)) free of x.
            ExprNode* shape = CasMul(CasPow(Copy(x), Copy(mm)),
                                     CasPow(CasSub(CasOne(), CasPow(Copy(x), Copy(k))), CasMinusHalf()));
            ExprNode* q = CasSimplifyExpr(CasDiv(Copy(f), shape));
            CasFreeTree(k);
            if (Holds(q, x) || CasContainsKind(q, kExprError)) {
                CasFreeTree(q);
                CasFreeTree(mm);
                return nullptr;
            }
            ExprNode* m1 = CasAdd(mm, CasOne());
            return CasDiv(CasMul(q, Fn(kExprArcSin, CasPow(Copy(x), Copy(m1)))), m1);
        };
        ExprNode* k = CasAdd(CasMul(Int(2), Copy(m)), Int(2));
        if (!CasIsZero(k))
            if (ExprNode* r = tryForm(Copy(m), k)) {
                CasFreeTree(m);
                return r;
            }
        if (CasIsZero(k)) CasFreeTree(k);
        // x*(1 - x^4)^(-1/2).
        if (CasIsOne(m))
            if (ExprNode* r = tryForm(CasOne(), Int(4))) {
                CasFreeTree(m);
                return r;
            }
        CasFreeTree(m);
    }
    return nullptr;
}

bool CasIsOverRadicand(const ExprNode* x, const ExprNode* a, const ExprNode* r) {
    if (a->kind != kExprPower && a->kind != kExprTimes) return false;
    if (CasPolyDegree(r, x) != 2) return false;
    ExprNode* ar = CasToSingleFraction(CasMul(Copy(a), Copy(r)));
    const bool ok = !Holds(ar, x);
    CasFreeTree(ar);
    return ok;
}

ExprNode* CasIntegrateRootMinusThreeHalves(int d, const ExprNode* r, const ExprNode* a,
                                           const ExprNode* x) {
    if (d != 2) return CasZero();
    Coefs3 k(r, x);
    if (!k.ok) return CasZero();
    ExprNode* c = CasToSingleFraction(CasMul(Copy(a), Copy(r)));
    ExprNode* disc = CasSub(CasMul(Int(4), CasMul(k[2], k[0])), CasPow(k[1], Int(2)));
    return CasDiv(CasMul(CasMul(c, Int(2)), CasMul(Derive(r, x), InvRoot(r))), disc);
}

ExprNode* CasIntegrateConstOverRoot(ExprNode* c, const ExprNode* a, const ExprNode* r,
                                    const ExprNode* x, int d) {
    if (d == 1) return CasDiv(CasMul(CasMul(Int(2), c), Root(r)), Copy(a));
    Coefs3 k(r, x);
    if (!k.ok) {
        CasFreeTree(c);
        return CasZero();
    }
    if (IsZero(k.c[1]) && IsZero(k.c[0])) {
        // c*x*ln|x|/(a*x^2)^(1/2).
        return CasDiv(CasMul(c, CasMul(Copy(x), LnAbs(Copy(x)))), Root(r));
    }
    const bool neg = Negative(a);
    ExprNode* s = CasPow(neg ? CasMul(CasMinusOne(), Copy(a)) : Copy(a), CasHalf());
    ExprNode* shift = CasDiv(k[1], CasMul(Int(2), Copy(s)));
    ExprNode* A = neg ? CasSub(CasMul(Copy(s), Copy(x)), shift) : CasAdd(CasMul(Copy(s), Copy(x)), shift);
    ExprNode* sq = CasDiv(CasPow(CasDiv(k[1], Int(2)), Int(2)), CasPow(Copy(s), Int(2)));
    ExprNode* e = CasToSingleFraction(neg ? CasAdd(k[0], sq) : CasSub(k[0], sq));
    ExprNode* result = nullptr;
    if (IsZeroish(&e)) {
        ExprNode* lnArg = neg ? CasMul(CasMul(Int(2), Copy(s)), Copy(A)) : Copy(A);
        ExprNode* sq2 = CasPow(neg ? CasMul(CasMinusOne(), CasPow(Copy(A), Int(2))) : CasPow(Copy(A), Int(2)),
                               CasMinusHalf());
        result = CasMul(CasMul(c, Copy(A)), CasMul(LnAbs(lnArg), sq2));
    } else if (neg) {
        result = CasMul(c, Fn(kExprArcSin, CasExpandForTerms(CasDiv(Copy(A), CasPow(Copy(e), CasHalf())))));
    } else {
        result = CasMul(c, LnAbs(CasAdd(Copy(A), Root(r))));
    }
    result = CasDiv(result, s);
    CasFreeTree(A);
    CasFreeTree(e);
    return result;
}

ExprNode* CasIntegratePolyOverRootLinear(ExprNode* p, const ExprNode* x, const ExprNode* w,
                                         const ExprNode* a) {
    ExprNode* result = CasZero();
    for (int step = 0; step < kMaxReductionSteps; ++step) {
        ExprNode* c = nullptr;
        const int n = Leading(p, x, &c);
        if (n < 0) break;
        // T = c*x^n*W/((n + 1/2)*a); P - W*T' has a lower degree.
        ExprNode* T = CasDiv(CasMul(c, CasMul(CasPow(Copy(x), Int(n)), Copy(w))),
                             CasMul(CasAdd(Int(n), CasHalf()), Copy(a)));
        ExprNode* next = ExpandFree(ExpandFree(CasSub(p, CasMul(Copy(w), Derive(T, x)))));
        CasAccumulateTerm(&result, T);
        p = next;
        if (n == 0) break;
    }
    CasFreeTree(p);
    return result;
}

ExprNode* CasIntegratePolyOverRootQuadratic(ExprNode* p, const ExprNode* x, const ExprNode* w,
                                            const ExprNode* a, const ExprNode* r) {
    ExprNode* result = CasZero();
    for (int step = 0; step < kMaxReductionSteps; ++step) {
        ExprNode* c = nullptr;
        const int n = Leading(p, x, &c);
        if (n < 0) break;
        if (n == 0) {
            CasFreeTree(p);
            p = CasZero();
            if (Negative(a) || Positive(a)) {
                CasAccumulateTerm(&result, CasIntegrateConstOverRoot(c, a, r, x, 2));
            } else {
                // c*ln|R' + 2*a^(1/2)*W|/a^(1/2).
                ExprNode* sa = CasPow(Copy(a), CasHalf());
                ExprNode* arg = CasAdd(Derive(r, x), CasMul(CasMul(Int(2), Copy(sa)), Copy(w)));
                CasAccumulateTerm(&result, CasDiv(CasMul(c, LnAbs(arg)), sa));
            }
            break;
        }
        // T = c*x^(n-1)*W/(a*n).
        ExprNode* T = CasDiv(CasMul(c, CasMul(CasPow(Copy(x), Int(n - 1)), Copy(w))),
                             CasMul(Copy(a), Int(n)));
        ExprNode* next = ExpandFree(ExpandFree(CasSub(p, CasMul(Copy(w), Derive(T, x)))));
        if (!IsZero(next) && CasPolyDegree(next, x) >= n) next = ExpandFree(CasSimplifyExpr(next));
        CasAccumulateTerm(&result, T);
        p = next;
        if (!IsZero(p) && (!CasIsPolyInVar(p, x) || CasPolyDegree(p, x) >= n)) {
            // No lower degree: nothing exact to go on with.
            CasFreeTree(result);
            CasFreeTree(p);
            return nullptr;
        }
    }
    CasFreeTree(p);
    return result;
}

ExprNode* CasIntegratePolyOverRoot(ExprNode* p, const ExprNode* r, const ExprNode* x, int d,
                                   ExprNode** rest2) {
    *rest2 = CasZero();
    if (IsZero(p)) return p;
    ExprNode* a = nullptr;
    if (Leading(r, x, &a) != d) {
        if (a) CasFreeTree(a);
        CasFreeTree(*rest2);
        *rest2 = p;
        return CasZero();
    }
    ExprNode* result = nullptr;
    if (!Holds(p, x) && (d == 1 || Negative(a) || Positive(a))) {
        result = CasIntegrateConstOverRoot(p, a, r, x, d);
    } else {
        ExprNode* w = Root(r);
        if (d == 1) {
            result = CasIntegratePolyOverRootLinear(p, x, w, a);
        } else {
            result = CasIntegratePolyOverRootQuadratic(Copy(p), x, w, a, r);
            if (!result) {
                result = CasZero();
                CasFreeTree(*rest2);
                *rest2 = Copy(p);
            }
            CasFreeTree(p);
        }
        CasFreeTree(w);
    }
    CasFreeTree(a);
    return result;
}

ExprNode* CasIntegrateLnOverRoot(const ExprNode* t, const ExprNode* x, const ExprNode* r,
                                 ExprNode** rest) {
    auto isLn = [&](const ExprNode* u) {
        return (u->kind == kExprLn || u->kind == kExprLog) && u->argc == 1 && Holds(u, x) &&
               CasIsPolyInVar(u->args.first, x);
    };
    const ExprNode* w = nullptr;
    ExprNode* q = nullptr;
    if (isLn(t)) {
        w = t;
        q = CasOne();
    } else if (t->kind == kExprTimes) {
        q = CasOne();
        for (int i = 0; i < t->argc; ++i) {
            const ExprNode* u = Arg(t, i);
            if (isLn(u) && !w) {
                w = u;
            } else if (!Holds(u, x) || CasIsPolynomialIn(u, x)) {
                q = CasMul(q, Copy(u));
            } else {
                w = nullptr;
                break;
            }
        }
        if (!w) {
            CasFreeTree(q);
            return nullptr;
        }
    } else {
        return nullptr;
    }
    ExprNode* r1 = nullptr;
    ExprNode* G = CasIntegrateWithRootsStage(CasMul(q, InvRoot(r)), x, &r1);
    if (IsZero(G)) {
        CasFreeTree(G);
        CasFreeTree(r1);
        return nullptr;
    }
    ExprNode* r2 = nullptr;
    ExprNode* S = CasIntegrateSplit(CasMul(Copy(G), Derive(w, x)), x, &r2);
    *rest = CasSub(CasMul(Copy(w), r1), r2);
    return CasSub(CasMul(Copy(w), G), S);
}

ExprNode* CasIntegrateRationalCore(ExprNode* t, const ExprNode* x, const ExprNode* r, int d,
                                   ExprNode** rest) {
    auto leave = [&](ExprNode* what) {
        *rest = what;
        return CasZero();
    };
    if (IsZero(t) || !CasIsPolynomialIn(t, x)) {
        ExprNode* plain = nullptr;
        ExprNode* found = IsZero(t) ? nullptr : CasIntegrateLnOverRoot(t, x, r, &plain);
        if (!found) return leave(t);
        CasFreeTree(t);
        // The plain rest as a coefficient of R^(-1/2).
        *rest = IsZero(plain) ? plain : CasMul(plain, Root(r));
        return found;
    }
    // t = R^m: R^(m - 1/2) by the power rule.
    if (t->kind == kExprPower && t->argc == 2 && CasTreeEqual(t->args.first, r)) {
        ExprNode* p = CasPow(Copy(r), CasSub(Copy(t->args.rest->node), CasHalf()));
        if (CasIntegrateLinearPower(&p, x)) {
            CasFreeTree(t);
            *rest = CasZero();
            return p;
        }
        CasFreeTree(p);
    }
    ExprNode* n = nullptr;
    ExprNode* den = nullptr;
    CasSplitNumDen(Copy(t), &n, &den);
    const int degree = CasPolyDegree(den, x);
    if (degree != 1 || Holds(n, x)) {
        CasFreeTree(n);
        CasFreeTree(den);
        return leave(t);
    }
    Coefs3 D(den, x);
    Coefs3 R(r, x);
    CasFreeTree(den);
    if (!D.ok || !R.ok) {
        CasFreeTree(n);
        return leave(t);
    }
    CasFreeTree(t);
    // D = c*x + e with c made positive.
    ExprNode* c = D[1];
    ExprNode* e = D[0];
    if (Negative(c)) {
        c = CasMul(CasMinusOne(), c);
        e = CasMul(CasMinusOne(), e);
        n = CasMul(CasMinusOne(), n);
    }
    ExprNode* result = nullptr;
    if (d == 1) {
        // R = p*x + q.
        ExprNode* h = CasExpandForTerms(CasSub(CasMul(Copy(e), R[1]), CasMul(Copy(c), R[0])));
        if (IsZeroish(&h)) {
            result = CasDiv(CasMul(CasMul(Int(-2), n), InvRoot(r)), Copy(c));
        } else {
            const bool artanh = Negative(h);
            if (artanh) h = CasMul(CasMinusOne(), h);
            ExprNode* arg = CasMul(CasMul(CasPow(Copy(c), CasHalf()), Root(r)), CasPow(Copy(h), CasMinusHalf()));
            ExprNode* F = Fn(artanh ? kExprArTanh : kExprArcTan, arg);
            result = CasDiv(CasMul(CasMul(CasMul(Int(artanh ? -2 : 2), n), F), CasPow(Copy(h), CasMinusHalf())),
                            CasPow(Copy(c), CasHalf()));
        }
        CasFreeTree(h);
    } else {
        // R = p*x^2 + s*x + q.
        ExprNode* p = R[2];
        ExprNode* s = R[1];
        ExprNode* q = R[0];
        ExprNode* disc = CasExpandForTerms(CasSub(CasPow(Copy(s), Int(2)), CasMul(Int(4), CasMul(Copy(p), Copy(q)))));
        ExprNode* q0 = CasToSingleFraction(CasAdd(
            CasSub(CasMul(Copy(q), CasPow(Copy(c), Int(2))), CasMul(Copy(e), CasMul(Copy(c), Copy(s)))),
            CasMul(Copy(p), CasPow(Copy(e), Int(2)))));
        if (IsZeroish(&disc)) {
            ExprNode* u = CasPow(Copy(p), CasHalf());
            ExprNode* w = CasDiv(Copy(s), CasMul(Int(2), Copy(u)));
            ExprNode* d0 = CasSub(CasMul(Copy(e), Copy(u)), CasMul(Copy(c), Copy(w)));
            if (IsZeroish(&d0)) {
                result = CasDiv(CasMul(CasMul(CasMinusOne(), n), InvRoot(r)), Copy(c));
                CasFreeTree(w);
            } else {
                ExprNode* E = CasAdd(w, CasMul(Copy(u), Copy(x)));
                ExprNode* Fx = CasAdd(Copy(e), CasMul(Copy(c), Copy(x)));
                ExprNode* logs = CasSub(LnAbs(Copy(E)), LnAbs(Fx));
                ExprNode* sgn = CasMul(Copy(E), CasPow(CasPow(Copy(E), Int(2)), CasMinusHalf()));
                result = CasDiv(CasMul(n, CasMul(logs, sgn)), Copy(d0));
                CasFreeTree(E);
            }
            CasFreeTree(u);
            CasFreeTree(d0);
        } else if (IsZeroish(&q0)) {
            ExprNode* m = CasSub(CasMul(Copy(c), Copy(s)), CasMul(Int(2), CasMul(Copy(e), Copy(p))));
            if (IsZeroish(&m)) {
                result = CasDiv(n, CasMul(Copy(c), Root(r)));
            } else {
                ExprNode* S = CasSub(CasMul(CasPow(Copy(e), Int(2)), Copy(p)), CasMul(CasPow(Copy(c), Int(2)), Copy(q)));
                if (IsZeroish(&S)) {
                    ExprNode* k = CasDiv(CasMul(Int(-2), CasAdd(Copy(s), CasMul(Copy(p), Copy(x)))),
                                         CasMul(Copy(s), Copy(c)));
                    result = CasMul(CasMul(n, k), InvRoot(r));
                } else {
                    ExprNode* top = CasAdd(CasMul(CasMul(Copy(e), Copy(p)), Copy(x)), CasMul(Copy(c), Copy(q)));
                    result = CasDiv(CasMul(CasMul(Int(2), n), top), CasMul(Copy(S), Root(r)));
                }
                CasFreeTree(S);
            }
            CasFreeTree(m);
        } else {
            // Y = c*(2*R(α) + R'(α)*(x - α)) for the root α of D.
            ExprNode* Y = CasExpandForTerms(CasAdd(
                CasSub(CasMul(Int(2), CasMul(Copy(c), Copy(q))), CasMul(Copy(e), Copy(s))),
                CasSub(CasMul(CasMul(Copy(c), Copy(s)), Copy(x)), CasMul(Int(2), CasMul(CasMul(Copy(e), Copy(p)), Copy(x))))));
            if (Negative(q0) && !CasComplexCalc()) {
                ExprNode* Z = CasPow(CasMul(CasMinusOne(), Copy(q0)), CasMinusHalf());
                ExprNode* F = Fn(kExprArcTan, CasDiv(CasMul(Y, Copy(Z)), CasMul(Int(2), Root(r))));
                result = CasMul(CasMul(n, F), Z);
            } else {
                ExprNode* Z = CasPow(Copy(q0), CasMinusHalf());
                ExprNode* logs = CasSub(LnAbs(CasAdd(Copy(e), CasMul(Copy(c), Copy(x)))),
                                        LnAbs(CasAdd(CasMul(Y, Copy(Z)), CasMul(Int(2), Root(r)))));
                result = CasMul(CasMul(n, logs), Z);
            }
        }
        CasFreeTree(disc);
        CasFreeTree(q0);
        CasFreeTree(p);
        CasFreeTree(s);
        CasFreeTree(q);
    }
    CasFreeTree(c);
    CasFreeTree(e);
    *rest = CasZero();
    return result;
}

ExprNode* CasIntegrateOverRoot(ExprNode* e, ExprNode* r, const ExprNode* x, ExprNode** rest,
                               ExprNode** rest2) {
    const int d = CasPolyDegree(r, x);
    ExprNode* A = nullptr;
    SplitRootCoefficient(e, r, &A, rest);
    CasFreeTree(e);
    *rest2 = CasZero();
    if (IsZero(A)) {
        CasFreeTree(A);
        CasFreeTree(r);
        return CasZero();
    }
    if (CasIsOverRadicand(x, A, r)) {
        ExprNode* result = CasIntegrateRootMinusThreeHalves(d, r, A, x);
        if (!IsZero(result)) {
            CasFreeTree(A);
            CasFreeTree(r);
            return result;
        }
        CasFreeTree(result);
    }
    if (CasContainsKind(A, kExprComplex)) {
        ExprNode* n = nullptr;
        ExprNode* den = nullptr;
        CasSplitNumDen(A, &n, &den);
        A = CasDiv(CasExpandForTerms(n), CasExpandForTerms(den));
    }
    A = CasExpandStep(A, x);
    if (CasContainsKind(A, kExprReal)) A = CasEvaluate(CasClearEvaluated(A));
    ExprNode* P = nullptr;
    ExprNode* others = SplitPolyTerms(A, x, &P);
    ExprNode* result = CasIntegratePolyOverRoot(P, r, x, d, rest2);
    auto one = [&](ExprNode* t) {
        ExprNode* left = nullptr;
        CasAccumulateTerm(&result, CasIntegrateRationalCore(t, x, r, d, &left));
        CasAccumulateTerm(rest2, left);
    };
    if (others->kind == kExprPlus) {
        for (int i = 0; i < others->argc; ++i) one(Copy(Arg(others, i)));
        CasFreeTree(others);
    } else if (!IsZero(others)) {
        one(others);
    } else {
        CasFreeTree(others);
    }
    CasFreeTree(r);
    return result;
}

ExprNode* CasSplitConstFactorsAbs(ExprNode* f, const ExprNode* x, ExprNode** k, bool* absFlag) {
    ExprNode* K = CasOne();
    ExprNode* vars = CasOne();
    const bool real = !CasComplexCalc();
    for (int i = 0; i < f->argc; ++i) {
        const ExprNode* a = Arg(f, i);
        if (!Holds(a, x)) {
            K = CasMul(K, Copy(a));
        } else if (real && a->kind == kExprAbs && a->argc == 1) {
            FreeSwitches switches;
            ExprNode* w = CasPow(Copy(a->args.first), Int(2));
            vars = CasMul(vars, CasPow(w, CasHalf()));
            *absFlag = true;
        } else {
            vars = CasMul(vars, Copy(a));
        }
    }
    CasFreeTree(f);
    *k = K;
    return vars;
}

ExprNode* CasIntegrateWithRoots(ExprNode* f, const ExprNode* x, ExprNode** rest, ExprNode** rest2) {
    *rest2 = CasZero();
    if (IsZero(f)) {
        *rest = f;
        return CasZero();
    }
    if (CasIsPolynomialIn(f, x)) return CasIntegrateRational(f, x, rest);
    ExprNode* s = CasFactorNumDen(Copy(f));
    if (CasHasRootDenominator(s, x)) {
        s = CasRationalizeDenominator(s, x);
        if (CasTreeSize(s) < kRefactorNodes) s = CasFactorNumDen(CasExpandForTerms(s));
    }
    ExprNode* K = CasOne();
    bool absFlag = false;
    if (s->kind == kExprTimes) {
        CasFreeTree(K);
        s = CasSplitConstFactorsAbs(s, x, &K, &absFlag);
    }
    const ExprNode* root = nullptr;
    if (s->kind == kExprTimes) {
        // The arcsine forms first: their radicand has any even degree.
        if (ExprNode* r = CasIntegrateArcsinForms(s, x)) {
            CasFreeTree(s);
            CasFreeTree(f);
            *rest = CasZero();
            return CasMul(K, r);
        }
        for (int i = 0; i < s->argc && !root; ++i)
            if (CasHalfPowerExponent(Arg(s, i), x)) root = Arg(s, i);
    } else if (CasHalfPowerExponent(s, x)) {
        root = s;
    }
    ExprNode* result = nullptr;
    ExprNode* R = nullptr;
    if (root) {
        R = Copy(root->args.first);
        if (absFlag) {
            // Roots of squares made from abs stay roots until the end, where
            // the evaluation gives abs back.
            {
                FreeSwitches switches;
                result = CasIntegrateOverRoot(ExpandFree(s), Copy(R), x, rest, rest2);
            }
            result = CasEvaluate(CasClearEvaluated(result));
            *rest = CasEvaluate(CasClearEvaluated(*rest));
        } else {
            result = CasIntegrateOverRoot(ExpandFree(s), Copy(R), x, rest, rest2);
        }
    } else {
        s = CasExpandForTerms(s);
        if (s->kind != kExprPlus) {
            CasFreeTree(f);
            // (w^2)^(1/2) back to abs(w) by the evaluation.
            *rest = absFlag ? CasEvaluate(CasClearEvaluated(CasMul(K, s))) : CasMul(K, s);
            return CasZero();
        }
        result = CasZero();
        ExprNode* left = CasZero();
        for (int i = 0; i < s->argc; ++i) {
            ExprNode* r1 = nullptr;
            ExprNode* r2 = nullptr;
            ExprNode* part = CasIntegrateWithRoots(Copy(Arg(s, i)), x, &r1, &r2);
            CasAccumulateTerm(&result, part);
            CasAccumulateTerm(&left, r1);
            CasAccumulateTerm(&left, r2);
            if (result->kind == kExprError) break;
        }
        CasFreeTree(s);
        *rest = left;
    }
    CasFreeTree(f);
    result = CasMul(Copy(K), result);
    if (!IsZero(*rest2)) *rest2 = CasMul(CasMul(*rest2, R ? InvRoot(R) : CasOne()), Copy(K));
    if (!IsZero(*rest)) *rest = CasMul(*rest, Copy(K));
    if (R) CasFreeTree(R);
    CasFreeTree(K);
    return result;
}

ExprNode* CasIntegrateWithRootsStage(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    ExprNode* original = Copy(f);
    ExprNode* r1 = nullptr;
    ExprNode* r2 = nullptr;
    ExprNode* result = CasIntegrateWithRoots(f, x, &r1, &r2);
    if (IsZero(result) || CasContainsKind(result, kExprError)) {
        // Nothing found: the integrand goes back as it came.
        CasFreeTree(result);
        CasFreeTree(r1);
        CasFreeTree(r2);
        *rest = original;
        return CasZero();
    }
    CasFreeTree(original);
    CasAccumulateTerm(&r1, r2);
    *rest = r1;
    return result;
}

}  // namespace tl
