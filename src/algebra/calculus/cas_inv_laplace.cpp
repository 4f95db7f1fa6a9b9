#include <cstring>

#include "algebra/calculus/cas_tree_helpers.h"
#include "algebra/calculus/cas_complex_scope.h"
#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_transform.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_assume.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_partial_fractions.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_complex_value.h"
#include "algebra/solve/cas_exp_rewrite.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_simplify_factorials.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "base/scope_exit.h"

namespace tl {

using namespace calc;

namespace {

// The largest pole order the residue sums take: a 16-bit count.
constexpr int kMaxPoleOrder = 32767;

// A positive integer node up to kMaxPoleOrder as int, else 0.
int SmallInt(const ExprNode* n) {
    int v = 0;
    return n && CasSmallIntegerValue(n, &v) && v >= 1 ? v : 0;
}

// heaviside(T) unless T is known positive.
ExprNode* Step(ExprNode* r, const ExprNode* T) {
    if (Positive(T)) return r;
    return CasMul(r, Fn(kExprHeaviside, Copy(T)));
}

ExprNode* Factorial(int n) {
    return Fn(kExprFactorial, Int(n));
}

// The residues of G/(s - p)^k times e^(s T) at p, G free of that pole.
ExprNode* ResidueSum(const ExprNode* G, const ExprNode* s, const ExprNode* p, const ExprNode* T, int k) {
    ExprNode* sum = CasZero();
    ExprNode* dG = Copy(G);
    for (int n = k; n >= 1 && !CasIsZero(dG); --n) {
        CasPollBreak();
        // dG is the (k - n)-th derivative of G.
        ExprNode* at = CasReplaceExEvaluate(Copy(dG), s, p);
        if (CasIsZero(at)) {
            // Nothing to add: its coefficient (a large factorial for a
            // high order) is not built.
            CasFreeTree(at);
            if (n > 1) dG = CasDerivative(dG, s);
            continue;
        }
        ExprNode* coef = n == 1 ? CasDiv(CasOne(), Factorial(k - 1))
                                : CasDiv(CasPow(Copy(T), Int(n - 1)), CasMul(Factorial(k - n), Factorial(n - 1)));
        if (k == 1) {
            CasFreeTree(coef);
            coef = CasOne();
        }
        sum = CasAdd(sum, CasMul(coef, at));
        if (n > 1) dG = CasDerivative(dG, s);
    }
    CasFreeTree(dG);
    return CasExpandForTerms(CasMul(sum, CasPow(CasEuler(), CasMul(Copy(p), Copy(T)))));
}

// G/(a s + b)^k.
ExprNode* LinearPole(const ExprNode* a, const ExprNode* b, const ExprNode* G, const ExprNode* s, const ExprNode* T,
                     int k) {
    ExprNode* p = CasDiv(CasMul(CasMinusOne(), Copy(b)), Copy(a));
    ExprNode* g = CasDiv(Copy(G), CasPow(Copy(a), Int(k)));
    ExprNode* r = ResidueSum(g, s, p, T, k);
    CasFreeTree(p);
    CasFreeTree(g);
    return Step(r, T);
}

// N/(a s + b)^k, N free of s and k a symbolic multiplicity:
// N T^(k-1) e^(-(b/a) T)/(a^k gamma(k)); null when the base is not linear.
ExprNode* SymbolicPole(const ExprNode* base, const ExprNode* k, const ExprNode* N, const ExprNode* s,
                       const ExprNode* T) {
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    if (!CasLinearCoeffs(base, s, &a, &b)) return nullptr;
    ExprNode* decay = CasPow(CasEuler(), CasMul(CasMinusOne(), CasMul(CasDiv(b, Copy(a)), Copy(T))));
    ExprNode* den = CasMul(CasPow(a, Copy(k)), Fn(kExprGammaFn, Copy(k)));
    ExprNode* r = CasDiv(CasMul(Copy(N), CasMul(CasPow(Copy(T), CasSub(Copy(k), CasOne())), decay)), den);
    return Step(r, T);
}

// Complex roots give conjugate exponentials: their real form, the one the
// choice of the smallest form makes (cExpand of the exponential form), so
// that every term of a sum writes its sines and cosines alike and equal
// ones meet: simplified term by term, sin(2t)/2 of one term and
// sin(t)cos(t) of another would not. A form that stays complex (cExpand
// does not take special functions such as a delay's heaviside) is
// simplified instead.
ExprNode* RealForm(ExprNode* r) {
    if (!CasContainsKind(r, kExprComplex)) return r;
    ExprNode* e = CasEvaluate(CasNewNode1(kExprTrigToExp, Copy(r)));
    if (!CasHasSpecialFn(e)) {
        e = CasEvaluate(CasNewNode1(kExprCExpand, e));
        if (e->kind == kExprSymbolicComplex) e = CasComplexToSumEval(e);
    }
    if (!CasContainsKind(e, kExprComplex) && !CasContainsKind(e, kExprSymbolicComplex) &&
        !CasContainsKind(e, kExprError)) {
        CasFreeTree(r);
        return e;
    }
    CasFreeTree(e);
    return CasSimplifyExpr(CasExpandForTerms(CasExpToTrigCore(r)));
}

// N/D^k for a polynomial D of degree 1 or 2 in s.
ExprNode* Rational(const ExprNode* term, const ExprNode* s, const ExprNode* T) {
    ExprNode* N = nullptr;
    ExprNode* Dk = nullptr;
    CasSplitNumDen(Copy(term), &N, &Dk);
    ExprNode* D = Dk;
    int k = 1;
    if (Dk->kind == kExprPower && Holds(Arg(Dk, 0), s) && !CasIsNumberOrComplex(Arg(Dk, 1))) {
        // A multiplicity that is not a number: no residue sum is made. A
        // linear pole over a numerator free of s has the closed form; any
        // other numerator would be lost in it, so that term stays.
        ExprNode* r = Holds(N, s) || !CasContainsKind(Arg(Dk, 1), kExprName)
                          ? nullptr
                          : SymbolicPole(Arg(Dk, 0), Arg(Dk, 1), N, s, T);
        CasFreeTree(N);
        CasFreeTree(Dk);
        return r;
    }
    if (Dk->kind == kExprPower && Arg(Dk, 1)->kind == kExprInteger && Positive(Arg(Dk, 1))) {
        // A multiplicity past 16 bits is error 16.
        k = CasNodeToInt16Domain(Arg(Dk, 1));
        D = Copy(Arg(Dk, 0));
    } else {
        k = 1;
        D = Copy(Dk);
    }
    CasFreeTree(Dk);
    ExprNode* r = nullptr;
    const int deg = CasPolyDegree(D, s);
    // Only a term rational in s: e^(-a s)/s with the delay's sign unknown
    // is no pole at 0 of a numerator that is 1 there.
    if (CasIsPolyInVar(N, s) && CasIsPolyInVar(D, s)) {
        if (deg == 1) {
            ExprNode* a = CasDerivative(Copy(D), s);
            ExprNode* b = CasReplaceExEvaluate(Copy(D), s, CasZero());
            r = LinearPole(a, b, N, s, T, k);
            CasFreeTree(a);
            CasFreeTree(b);
        } else if (deg == 2) {
            // Two linear factors from the roots, complex ones too.
            const CasComplexCalcScope complex(1);
            ExprNode* roots = CasSolveExprForVar(Copy(D), s);
            if (roots->kind == kExprList && roots->argc == 2) {
                ExprNode* lead = CasDerivative(CasDerivative(Copy(D), s), s);
                lead = CasDiv(lead, Int(2));
                ExprNode* n = CasDiv(Copy(N), CasPow(lead, Int(k)));
                ExprNode* d1 = CasSub(Copy(s), Copy(Arg(Arg(roots, 0), 1)));
                ExprNode* d2 = CasSub(Copy(s), Copy(Arg(Arg(roots, 1), 1)));
                ExprNode* g1 = CasDiv(Copy(n), CasPow(Copy(d1), Int(k)));
                ExprNode* g2 = CasDiv(Copy(n), CasPow(Copy(d2), Int(k)));
                ExprNode* one = CasOne();
                ExprNode* p1 = CasMul(CasMinusOne(), Copy(Arg(Arg(roots, 0), 1)));
                ExprNode* p2 = CasMul(CasMinusOne(), Copy(Arg(Arg(roots, 1), 1)));
                r = CasAdd(LinearPole(one, p2, g1, s, T, k), LinearPole(one, p1, g2, s, T, k));
                for (ExprNode* t : {n, d1, d2, g1, g2, one, p1, p2}) CasFreeTree(t);
                r = RealForm(r);
            } else if (roots->kind == kExprList && roots->argc == 1) {
                // A double root: (s - p)^(2k) over the leading coefficient.
                ExprNode* lead = CasDiv(CasDerivative(CasDerivative(Copy(D), s), s), Int(2));
                ExprNode* n = CasDiv(Copy(N), CasPow(lead, Int(k)));
                ExprNode* one = CasOne();
                ExprNode* p = CasMul(CasMinusOne(), Copy(Arg(Arg(roots, 0), 1)));
                if (2 * k <= kMaxPoleOrder) r = LinearPole(one, p, n, s, T, 2 * k);
                for (ExprNode* t : {n, one, p}) CasFreeTree(t);
            }
            CasFreeTree(roots);
        }
    }
    CasFreeTree(N);
    CasFreeTree(D);
    return r;
}

// (a s + b)^e, a > 0 and e a negative fraction: with n = -e,
// a^e e^(-(b/a) T) T^(n-1)/gamma(n).
ExprNode* FractionalPower(const ExprNode* p, const ExprNode* s, const ExprNode* T) {
    if (p->kind != kExprPower || Arg(p, 1)->kind != kExprRational || !Negative(Arg(p, 1))) return nullptr;
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    if (!CasLinearCoeffs(Arg(p, 0), s, &a, &b)) return nullptr;
    if (!Positive(a)) {
        CasFreeTree(a);
        CasFreeTree(b);
        return nullptr;
    }
    const ExprNode* e = Arg(p, 1);
    ExprNode* n = CasMul(CasMinusOne(), Copy(e));
    ExprNode* decay = CasPow(CasEuler(), CasMul(CasMinusOne(), CasMul(CasDiv(b, Copy(a)), Copy(T))));
    ExprNode* power = CasPow(Copy(T), CasSub(Copy(n), CasOne()));
    ExprNode* r = CasMul(CasMul(CasPow(a, Copy(e)), decay), CasDiv(power, Fn(kExprGammaFn, n)));
    return Step(r, T);
}

// laplace(f, u, s) held: f at T. A local binding around f (the variable
// the command made local when typed) is evaluated first, binding its names
// and leaving f.
ExprNode* OfLaplace(const ExprNode* node, const ExprNode* T) {
    ExprNode* f = Copy(Arg(node, 0));
    if (f->kind == kExprLocalBinding) f = CasEvaluate(CasClearEvaluated(f));
    return f ? CasReplaceExEvaluate(f, Arg(node, 1), T) : nullptr;
}

ExprNode* Term(const ExprNode* term, const ExprNode* s, const ExprNode* T) {
    CasPollBreak();
    ExprNode* c = nullptr;
    ExprNode* rest = CasSplitConstFactor(Copy(term), s, &c);
    ExprNode* r = nullptr;
    if (!Holds(rest, s)) {
        // A constant: delta(T).
        r = CasMul(Copy(rest), Fn(kExprDelta, Copy(T)));
    } else if (CasTreeEqual(rest, s)) {
        r = CasEvaluate(CasNewNode2(kExprDelta, Copy(T), CasOne()));
    } else if (rest->kind == kExprPower && CasTreeEqual(Arg(rest, 0), s) && SmallInt(Arg(rest, 1)) > 0) {
        r = CasEvaluate(CasNewNode2(kExprDelta, Copy(T), Copy(Arg(rest, 1))));
    } else if (rest->kind == kExprArcTan) {
        // arctan(N/(a s + b)): sin(N T/a)/T e^(-b T/a).
        ExprNode* N = nullptr;
        ExprNode* D = nullptr;
        CasSplitNumDen(Copy(Arg(rest, 0)), &N, &D);
        ExprNode* a = nullptr;
        ExprNode* b = nullptr;
        if (!Holds(N, s) && CasLinearCoeffs(D, s, &a, &b)) {
            ExprNode* w = CasDiv(CasMul(Copy(N), Copy(T)), Copy(a));
            ExprNode* decay = CasPow(CasEuler(), CasMul(CasMinusOne(), CasDiv(CasMul(b, Copy(T)), a)));
            r = CasMul(CasDiv(Fn(kExprSin, w), Copy(T)), decay);
        }
        CasFreeTree(N);
        CasFreeTree(D);
    } else if (rest->kind == kExprLaplace && rest->argc == 3 && CasTreeEqual(Arg(rest, 2), s) &&
               Arg(rest, 1)->kind == kExprName) {
        r = OfLaplace(rest, T);
    } else if ((r = FractionalPower(rest, s, T)) == nullptr) {
        r = Rational(rest, s, T);
    }
    CasFreeTree(rest);
    if (!r) {
        CasFreeTree(c);
        return nullptr;
    }
    return CasMul(c, r);
}

// Delays e^(a s + b), a < 0: the inverse of the rest at T + a, times e^b.
ExprNode* Shifted(const ExprNode* term, const ExprNode* s, const ExprNode* T) {
    ExprNode* c = nullptr;
    ExprNode* rest = CasSplitConstFactor(Copy(term), s, &c);
    ExprNode* delay = CasZero();
    ExprNode* g = CasOne();
    const int n = rest->kind == kExprTimes ? rest->argc : 1;
    for (int i = 0; i < n; ++i) {
        const ExprNode* f = rest->kind == kExprTimes ? Arg(rest, i) : rest;
        ExprNode* a = nullptr;
        ExprNode* b = nullptr;
        if (f->kind == kExprPower && Arg(f, 0)->kind == kExprEuler && CasLinearCoeffs(Arg(f, 1), s, &a, &b)) {
            if (CasIsNegative(a)) {
                delay = CasAdd(delay, a);
                g = CasMul(g, CasPow(CasEuler(), b));
                continue;
            }
            CasFreeTree(a);
            CasFreeTree(b);
        }
        g = CasMul(g, Copy(f));
    }
    CasFreeTree(rest);
    ExprNode* Tp = CasAdd(Copy(T), delay);
    ExprNode* r = Term(g, s, Tp);
    CasFreeTree(Tp);
    CasFreeTree(g);
    if (!r) {
        CasFreeTree(c);
        return nullptr;
    }
    return CasMul(c, r);
}

ExprNode* Unevaluated(const ExprNode* F, const ExprNode* s, const ExprNode* t) {
    ExprNode* node = CasNewNode2(kExprInvLaplace, Copy(F), Copy(s));
    CasAppendArg(node, Copy(t));
    node->flags |= kExprFlagEvaluated;
    return node;
}

// A power of an expression in s to an exponent that is no number.
bool SymbolicPowerOf(const ExprNode* e, const ExprNode* s) {
    if (!e || CasIsLeafKind(e->kind) || !CasHasArgs(e)) return false;
    if (e->kind == kExprPower && Holds(Arg(e, 0), s) && !CasIsNumberOrComplex(Arg(e, 1))) return true;
    for (int i = 0; i < e->argc; ++i)
        if (SymbolicPowerOf(Arg(e, i), s)) return true;
    return false;
}

// Terms left unevaluated are written with the target as given (target), so
// that putting it back for T touches no invLaplace node again.
ExprNode* Invert(const ExprNode* F, const ExprNode* s, const ExprNode* T, bool strict, const ExprNode* target) {
    // Symbolic multiplicities are left alone: no expansion can take them.
    const bool symbolic = SymbolicPowerOf(F, s);
    ExprNode* e = symbolic ? Copy(F) : CasExpandForTerms(Copy(F));
    if (!symbolic && e->kind != kExprPlus && Holds(e, s)) e = CasExpandStep(e, s);
    return CasTransformTerms(
        e, [&](const ExprNode* term) { return Shifted(term, s, T); },
        [&](const ExprNode* term) { return Unevaluated(term, s, target); }, strict);
}

// A transform or integral left in r: no rewriting form is tried on it.
bool HoldsUnevaluated(const ExprNode* r) {
    for (int k : {kExprLaplace, kExprInvLaplace, kExprFourier, kExprInvFourier, kExprIntegral})
        if (CasContainsKind(r, k)) return true;
    return false;
}

}  // namespace

ExprNode* CasTransformPickSmallest(ExprNode* R, bool tieToTrig) {
    if (HoldsUnevaluated(R)) return R;
    ExprNode* E = CasEvaluate(CasNewNode1(kExprTrigToExp, Copy(R)));
    if (!CasHasSpecialFn(E)) {
        E = CasEvaluate(CasNewNode1(kExprCExpand, E));
        if (E->kind == kExprSymbolicComplex) E = CasComplexToSumEval(E);
    }
    ExprNode* C = CasCombineExpr(CasEvaluate(CasNewNode1(kExprExpToTrig, Copy(E))));
    const int r = CasTreeSize(R), e = CasTreeSize(E), c = CasTreeSize(C);
    // An error met on the way leaves the answer as it was.
    if ((r < e && r < c) || CasContainsKind(E, kExprError) || CasContainsKind(C, kExprError)) {
        CasFreeTree(E);
        CasFreeTree(C);
        return R;
    }
    CasFreeTree(R);
    const bool trig = tieToTrig ? c <= e : c < e;
    CasFreeTree(trig ? E : C);
    return trig ? C : E;
}

ExprNode* CasFnInvLaplace(ExprNode* node) {
    node = CasTransformCheckArgs(node);
    if (CasContainsKind(node, kExprError)) return node;
    if (ExprNode* done = CasTransformPrologue(&node)) return done;
    // Typed at context 0, the inversion's own work runs as a command's
    // inner calls (context 1); the context comes back on every exit.
    const bool outer = CasGetCallContext() == 0;
    if (outer) CasSetCallContext(1);
    const ScopeExit restore([outer] {
        if (outer) CasSetCallContext(0);
    });
    ExprNode* F = Copy(Arg(node, 0));
    if (F->kind == kExprEqual) F = CasEquationToDiff(F);
    if (CasContainsKind(F, kExprInfinity) || CasContainsKind(F, kExprIntegral)) {
        CasFreeTree(F);
        node->flags |= kExprFlagEvaluated;
        return node;
    }
    const ExprNode* s = Arg(node, 1);
    const ExprNode* t = Arg(node, 2);
    ExprNode* r = nullptr;
    {
        CasTransformTarget T("LAPLARG", t, F, true);
        CasTransformMarkVars(F, s, t);
        r = CasTransformPickSmallest(Invert(F, s, T.name, false, t), false);
        r = CasTransformRestoreVar(r, T.name, t);
        if (!r) r = Unevaluated(F, s, t);
    }
    CasFreeTree(F);
    CasFreeTree(node);
    return r;
}

}  // namespace tl
