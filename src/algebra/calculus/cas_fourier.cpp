// fourier and invFourier under the five conventions (a, b): the transform is
// sqrt(|b|/(2 pi)^(1 - a)) times the integral over all t of f(t) e^(i b w t),
// the inverse sqrt(|b|/(2 pi)^(1 + a)) times that of F(w) e^(-i b w t). Rules
// for polynomials, impulses, steps, signum and abs, Gaussians, two-sided
// exponentials, reciprocals of quadratics without real roots and of powers of
// linear forms, logarithms through their derivatives, powers of t times a
// transformable function, derivatives of user functions, modulation by
// e^(i k t), sines and cosines through exponentials, scaling and time shifts
// of a function's argument, and invFourier of a fourier node of the same
// convention; anything else stays as the defining integral.
#include <cstring>

#include "algebra/calculus/cas_tree_helpers.h"
#include "algebra/calculus/cas_complex_scope.h"
#include "algebra/calculus/cas_delta.h"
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
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_exp_rewrite.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "base/scope_exit.h"
#include "base/setup_flags.h"

namespace tl {

using namespace calc;

namespace {

ExprNode* TwoPi() {
    return CasMul(Int(2), CasPi());
}

// The convention of one call: beta = b forward, -b inverse; alpha likewise.
struct Convention {
    ExprNode* a;  // 0, 1 or -1, or the name "a"
    ExprNode* b;  // 1, -1 or -2 pi, or the name "b"
    int dir;      // 0 fourier, 1 invFourier
    int index;
    // The target's work name and the target as given: held integrals are
    // written in the latter.
    const ExprNode* work = nullptr;
    const ExprNode* given = nullptr;
    ExprNode* beta() const { return dir ? CasMul(CasMinusOne(), Copy(b)) : Copy(b); }
    ExprNode* alpha() const { return dir ? CasMul(CasMinusOne(), Copy(a)) : Copy(a); }
    // sqrt(|b| / (2 pi)^(1 - alpha)).
    ExprNode* norm() const {
        return CasPow(CasDiv(Fn(kExprAbs, Copy(b)), CasPow(TwoPi(), CasSub(CasOne(), alpha()))), CasHalf());
    }
};

// Indexes 0 to 4 are the five named conventions; a higher one, which only
// the setup can hold, leaves a and b to the names "a" and "b".
Convention MakeConvention(int index, int dir) {
    static const int kA[] = {0, 1, 1, -1, 0};
    Convention c{};
    const bool named = index >= 0 && index <= 4;
    c.a = named ? Int(kA[index]) : CasNewName("a");
    c.b = !named ? CasNewName("b") : index == 1 ? CasMinusOne() : index == 4 ? CasMul(Int(-2), CasPi()) : CasOne();
    c.dir = dir;
    c.index = index;
    return c;
}

ExprNode* BetaW(const ExprNode* w, const Convention& c) {
    return CasMul(c.beta(), Copy(w));
}

// c t^n: 2 pi (-i)^n delta(w, n)/(beta^n |beta|).
ExprNode* PolyTerm(const ExprNode* coef, int n, const ExprNode* w, const Convention& c) {
    ExprNode* d = n == 0 ? Fn(kExprDelta, Copy(w)) : CasEvaluate(CasNewNode2(kExprDelta, Copy(w), Int(n)));
    ExprNode* k = CasDiv(CasMul(TwoPi(), CasPow(CasMinusImaginaryUnit(), Int(n))),
                         CasMul(CasPow(c.beta(), Int(n)), Fn(kExprAbs, c.beta())));
    return CasMul(CasMul(Copy(coef), k), d);
}

// An integer node from 1 to 16 as int, else 0.
int SmallCount(const ExprNode* n) {
    if (n->kind != kExprInteger) return 0;
    for (int k = 1; k <= 16; ++k)
        if (CasIntegerSignCompare(n, k) == 0) return k;
    return 0;
}

int SmallPower(const ExprNode* e, const ExprNode* t) {
    if (CasTreeEqual(e, t)) return 1;
    if (e->kind == kExprPower && CasTreeEqual(Arg(e, 0), t)) return SmallCount(Arg(e, 1));
    return 0;
}

// delta(a t + d, n), the n-th derivative: (-i beta w)^n e^(-i beta w d/a)
// over a^n |a| (n derivatives of the kernel at the impulse, each with a
// minus sign).
ExprNode* Delta(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    if (f->argc != 1 && f->argc != 2) return nullptr;
    const int n = f->argc == 1 || CasIsZero(Arg(f, 1)) ? 0 : SmallCount(Arg(f, 1));
    if (f->argc == 2 && n == 0 && !CasIsZero(Arg(f, 1))) return nullptr;
    ExprNode* a = nullptr;
    ExprNode* d = nullptr;
    if (!CasLinearCoeffs(Arg(f, 0), t, &a, &d)) return nullptr;
    ExprNode* phase = CasMul(CasMul(CasMinusImaginaryUnit(), BetaW(w, c)), CasDiv(d, Copy(a)));
    ExprNode* r = CasDiv(CasPow(CasEuler(), phase), Fn(kExprAbs, Copy(a)));
    if (n == 0) {
        CasFreeTree(a);
        return r;
    }
    ExprNode* k = CasPow(CasDiv(CasMul(CasMinusImaginaryUnit(), BetaW(w, c)), a), Int(n));
    return CasMul(k, r);
}

// The exponent of a power as a power of e: u for e^u, u ln(p) for p^u with
// p a positive number; null for anything else.
ExprNode* NaturalExponent(const ExprNode* f) {
    if (f->kind != kExprPower) return nullptr;
    const ExprNode* base = Arg(f, 0);
    if (base->kind == kExprEuler) return Copy(Arg(f, 1));
    if (!CasIsNumberOrComplex(base) || !Positive(base)) return nullptr;
    return CasMul(Copy(Arg(f, 1)), Fn(kExprLn, Copy(base)));
}

// e^(r t^2), r < 0: sqrt(pi/k) e^(-beta^2 w^2/(4 k)), k = -r.
ExprNode* Gauss(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    ExprNode* ex = NaturalExponent(f);
    if (!ex) return nullptr;
    ExprNode* t2 = CasPow(Copy(t), Int(2));
    ExprNode* r = CasSimplifyExpr(CasDiv(ex, Copy(t2)));
    CasFreeTree(t2);
    if (Holds(r, t) || !Negative(r)) {
        CasFreeTree(r);
        return nullptr;
    }
    ExprNode* k = CasMul(CasMinusOne(), r);
    ExprNode* g = CasPow(CasEuler(), CasDiv(CasMul(CasMinusOne(), CasPow(BetaW(w, c), Int(2))), CasMul(Int(4), Copy(k))));
    return CasMul(CasPow(CasDiv(CasPi(), k), CasHalf()), g);
}

// e^(r |t|), r < 0: 2 k/(k^2 + beta^2 w^2), k = -r.
ExprNode* ExpAbs(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    ExprNode* ex = NaturalExponent(f);
    if (!ex) return nullptr;
    ExprNode* absT = Fn(kExprAbs, Copy(t));
    ExprNode* r = CasSimplifyExpr(CasDiv(ex, Copy(absT)));
    CasFreeTree(absT);
    if (Holds(r, t) || !Negative(r)) {
        CasFreeTree(r);
        return nullptr;
    }
    ExprNode* k = CasMul(CasMinusOne(), r);
    ExprNode* twiceK = CasMul(Int(2), Copy(k));
    return CasDiv(twiceK, CasAdd(CasPow(k, Int(2)), CasPow(BetaW(w, c), Int(2))));
}

ExprNode* LinearDen(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c);

// 1/(q ((t + h)^2 + m2)) with m2 <= 0, real roots: over linear factors,
// each pole taken as a principal value.
ExprNode* RealRoots(const ExprNode* t, const ExprNode* h, const ExprNode* m2, const ExprNode* q, const ExprNode* w,
                    const Convention& c) {
    const bool doubleRoot = CasIsZero(m2);
    if (!doubleRoot && !Negative(m2)) return nullptr;
    ExprNode* sq = CasPow(CasMul(CasMinusOne(), Copy(m2)), CasHalf());
    ExprNode* p1 = CasPow(CasSub(CasAdd(Copy(t), Copy(h)), Copy(sq)), Int(doubleRoot ? -2 : -1));
    ExprNode* p2 = CasPow(CasAdd(CasAdd(Copy(t), Copy(h)), Copy(sq)), Int(-1));
    ExprNode* a = LinearDen(p1, t, w, c);
    ExprNode* b = doubleRoot ? nullptr : LinearDen(p2, t, w, c);
    CasFreeTree(p1);
    CasFreeTree(p2);
    ExprNode* r = nullptr;
    if (a && doubleRoot)
        r = CasDiv(a, Copy(q));
    else if (a && b)
        r = CasDiv(CasSub(a, b), CasMul(Int(2), CasMul(Copy(q), Copy(sq))));
    else {
        if (a) CasFreeTree(a);
        if (b) CasFreeTree(b);
    }
    CasFreeTree(sq);
    return r;
}

// 1/(q t^2 + r t + s) without real roots: (pi/(q m)) e^(-m |beta w|)
// e^(-i beta w h), with t + h the centre and m^2 = s/q - h^2.
ExprNode* Quadratic(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    if (f->kind != kExprPower || !CasIsMinusOne(Arg(f, 1))) return nullptr;
    const ExprNode* D = Arg(f, 0);
    ExprNode* q = CasSimplifyExpr(CasDiv(CasDerivative(CasDerivative(Copy(D), t), t), Int(2)));
    ExprNode* r = CasReplaceExEvaluate(CasDerivative(Copy(D), t), t, CasZero());
    ExprNode* s = CasReplaceExEvaluate(Copy(D), t, CasZero());
    ExprNode* result = nullptr;
    if (!Holds(q, t) && !Holds(r, t) && !Holds(s, t) && (Positive(q) || Negative(q))) {
        ExprNode* h = CasDiv(Copy(r), CasMul(Int(2), Copy(q)));
        ExprNode* m2 = CasSimplifyExpr(CasSub(CasDiv(Copy(s), Copy(q)), CasPow(Copy(h), Int(2))));
        ExprNode* rest = CasSimplifyExpr(CasSub(Copy(D), CasMul(Copy(q), CasAdd(CasPow(CasAdd(Copy(t), Copy(h)), Int(2)), Copy(m2)))));
        if (Positive(m2) && CasIsZero(rest)) {
            ExprNode* m = CasPow(m2, CasHalf());
            m2 = nullptr;
            ExprNode* decay = CasPow(CasEuler(), CasMul(CasMinusOne(), CasMul(Copy(m), Fn(kExprAbs, BetaW(w, c)))));
            ExprNode* phase = CasPow(CasEuler(), CasMul(CasMinusImaginaryUnit(), CasMul(BetaW(w, c), Copy(h))));
            result = CasMul(CasDiv(CasPi(), CasMul(Copy(q), m)), CasMul(decay, phase));
        } else if (CasIsZero(rest)) {
            result = RealRoots(t, h, m2, q, w, c);
        }
        if (m2) CasFreeTree(m2);
        CasFreeTree(rest);
        CasFreeTree(h);
    }
    CasFreeTree(q);
    CasFreeTree(r);
    CasFreeTree(s);
    return result;
}

// heaviside(a t + d), a decided: the step from (or up to) t0 = -d/a:
// pi delta(w)/|beta| +- i e^(i beta w t0)/(beta w).
ExprNode* StepTerm(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c, bool signum) {
    if (f->argc != 1) return nullptr;
    ExprNode* a = nullptr;
    ExprNode* d = nullptr;
    if (!CasLinearCoeffs(Arg(f, 0), t, &a, &d)) return nullptr;
    const int sign = Positive(a) ? 1 : Negative(a) ? -1 : 0;
    if (sign == 0) {
        CasFreeTree(a);
        CasFreeTree(d);
        return nullptr;
    }
    ExprNode* t0 = CasDiv(CasMul(CasMinusOne(), d), a);
    ExprNode* phase = CasPow(CasEuler(), CasMul(CasImaginaryUnit(), CasMul(BetaW(w, c), t0)));
    // signum(u) = heaviside(u) - heaviside(-u): the delta parts cancel.
    ExprNode* odd = CasDiv(CasMul(Int(signum ? 2 * sign : sign), CasMul(CasImaginaryUnit(), phase)), BetaW(w, c));
    if (signum) return odd;
    ExprNode* even = CasDiv(CasMul(CasPi(), Fn(kExprDelta, Copy(w))), Fn(kExprAbs, c.beta()));
    return CasAdd(even, odd);
}

// |a t + d|: -2 |a| e^(-i beta w d/a)/(beta w)^2.
ExprNode* AbsTerm(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    ExprNode* a = nullptr;
    ExprNode* d = nullptr;
    if (f->argc != 1 || !CasLinearCoeffs(Arg(f, 0), t, &a, &d)) return nullptr;
    ExprNode* phase = CasPow(CasEuler(), CasMul(CasMul(CasMinusImaginaryUnit(), BetaW(w, c)), CasDiv(d, Copy(a))));
    return CasDiv(CasMul(CasMul(Int(-2), Fn(kExprAbs, a)), phase), CasPow(BetaW(w, c), Int(2)));
}

// 1/(f t + e)^q, q from 1 to 8: with k = beta w and h = e/f,
// (heaviside(k) (1 - s) - heaviside(-k) (1 + s)) pi i e^(-i k h) (i k)^(q-1)/(q-1)!
// over f^q, s the sign of the imaginary part of h (0 for a real h: the
// principal value).
ExprNode* LinearDen(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    if (f->kind != kExprPower || Arg(f, 1)->kind != kExprInteger) return nullptr;
    int q = 0;
    for (int k = 1; k <= 8; ++k)
        if (CasIntegerSignCompare(Arg(f, 1), -k) == 0) q = k;
    ExprNode* a = nullptr;
    ExprNode* d = nullptr;
    if (!q || !CasLinearCoeffs(Arg(f, 0), t, &a, &d)) return nullptr;
    ExprNode* h = CasSimplifyExpr(CasDiv(d, Copy(a)));
    ExprNode* im = CasSimplifyExpr(Fn(kExprIm, Copy(h)));
    const int sign = CasIsZero(im) ? 0 : Positive(im) ? 1 : Negative(im) ? -1 : 2;
    CasFreeTree(im);
    if (sign == 2) {
        CasFreeTree(a);
        CasFreeTree(h);
        return nullptr;
    }
    ExprNode* k = BetaW(w, c);
    ExprNode* steps = CasSub(CasMul(Fn(kExprHeaviside, Copy(k)), Int(1 - sign)),
                             CasMul(Fn(kExprHeaviside, CasMul(CasMinusOne(), Copy(k))), Int(1 + sign)));
    ExprNode* phase = CasPow(CasEuler(), CasMul(CasMinusImaginaryUnit(), CasMul(Copy(k), h)));
    ExprNode* r = CasMul(CasMul(steps, CasMul(CasPi(), CasImaginaryUnit())), phase);
    int factorial = 1;
    for (int i = 2; i < q; ++i) factorial *= i;
    if (q > 1) r = CasMul(r, CasDiv(CasPow(CasMul(CasImaginaryUnit(), Copy(k)), Int(q - 1)), Int(factorial)));
    CasFreeTree(k);
    return CasDiv(r, CasPow(a, Int(q)));
}

ExprNode* Term(const ExprNode* term, const ExprNode* t, const ExprNode* w, const Convention& c);

// The sum of the terms' integrals, or null when one term has no rule.
ExprNode* StrictTerms(ExprNode* e, const ExprNode* t, const ExprNode* w, const Convention& c) {
    return CasTransformTerms(
        CasExpandForTerms(e), [&](const ExprNode* term) { return Term(term, t, w, c); },
        [](const ExprNode*) { return static_cast<ExprNode*>(nullptr); }, true);
}

// ln(u), log(u): the integral of its derivative in t over -i beta w.
ExprNode* LogTerm(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    ExprNode* g = StrictTerms(CasSimplifyExpr(CasDerivative(Copy(f), t)), t, w, c);
    if (!g) return nullptr;
    return CasDiv(g, CasMul(CasMinusImaginaryUnit(), BetaW(w, c)));
}

ExprNode* Held(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c);

// e^(p(t)) with p a polynomial in t.
bool IsExpOfPoly(const ExprNode* g, const ExprNode* t) {
    return g->kind == kExprPower && Arg(g, 0)->kind == kExprEuler && CasIsPolynomialIn(Arg(g, 1), t);
}

// t^n g(t): (-i/beta)^n times the n-th derivative in w of g's integral.
// Where g's integral stays held, so does the derivative, written in the
// target as given; that takes a target that is a name and not moved by a
// modulation, and a g that is no exponential of a polynomial.
ExprNode* TimesPoly(const ExprNode* prod, const ExprNode* t, const ExprNode* w, const Convention& c) {
    if (prod->kind != kExprTimes) return nullptr;
    int n = 0;
    ExprNode* g = CasOne();
    for (int i = 0; i < prod->argc; ++i) {
        const ExprNode* f = Arg(prod, i);
        if (const int k = SmallPower(f, t))
            n += k;
        else
            g = CasMul(g, Copy(f));
    }
    // The derivatives are taken in the work name, then w is put in.
    const bool named = c.work && c.work->kind == kExprName;
    const bool applies = named && n > 0 && n <= 16 && Holds(g, t);
    ExprNode* G = applies ? Term(g, t, c.work, c) : nullptr;
    const bool held = applies && (!G || CasContainsKind(G, kExprIntegral));
    if (held) {
        const bool keeps = c.given->kind == kExprName && CasTreeEqual(w, c.work) && !IsExpOfPoly(g, t);
        if (keeps && !G) G = Held(g, t, w, c);
        if (keeps) G = CasHeldDerivative(CasReplaceExEvaluate(G, c.work, c.given), c.given, n);
        CasFreeTree(g);
        if (!keeps) {
            if (G) CasFreeTree(G);
            return nullptr;
        }
        return CasMul(CasPow(CasDiv(CasMinusImaginaryUnit(), c.beta()), Int(n)), G);
    }
    CasFreeTree(g);
    if (!G) return nullptr;
    {
        // The target is real: abs and signum of it differentiate as real.
        const int complexBefore = CasComplexCalc();
        CasSetComplexCalc(0);
        const ScopeExit restore([complexBefore] { CasSetComplexCalc(complexBefore); });
        for (int i = 0; i < n; ++i) G = CasDerivative(G, c.work);
    }
    if (!CasTreeEqual(w, c.work)) G = CasReplaceExEvaluate(G, c.work, w);
    return CasMul(CasPow(CasDiv(CasMinusImaginaryUnit(), c.beta()), Int(n)), G);
}

// A factor e^(i k t + e) of a product: the rest's transform at w + k/beta,
// times e^e.
ExprNode* Modulation(const ExprNode* prod, const ExprNode* t, const ExprNode* w, const Convention& c) {
    if (prod->kind == kExprPower && Arg(prod, 0)->kind == kExprEuler && Arg(prod, 1)->kind == kExprPlus) {
        // e^(i k t + rest) as the product e^(i k t) e^(rest).
        const ExprNode* ex = Arg(prod, 1);
        for (int i = 0; i < ex->argc; ++i) {
            const ExprNode* term = Arg(ex, i);
            if (!CasContainsKind(term, kExprComplex) || !Holds(term, t)) continue;
            ExprNode* split = CasNewNode2(kExprTimes, CasNewNode2(kExprPower, CasEuler(), Copy(term)),
                                          CasPow(CasEuler(), CasSub(Copy(ex), Copy(term))));
            ExprNode* r = Modulation(split, t, w, c);
            CasFreeTree(split);
            return r;
        }
        return nullptr;
    }
    if (prod->kind == kExprPower && Arg(prod, 0)->kind == kExprEuler && CasContainsKind(Arg(prod, 1), kExprComplex)) {
        // e^(i k t) alone: the transform of 1, moved.
        ExprNode* split = CasNewNode2(kExprTimes, Copy(prod), CasOne());
        ExprNode* r = Modulation(split, t, w, c);
        CasFreeTree(split);
        return r;
    }
    if (prod->kind != kExprTimes) return nullptr;
    for (int i = 0; i < prod->argc; ++i) {
        const ExprNode* f = Arg(prod, i);
        ExprNode* p = nullptr;
        ExprNode* e = nullptr;
        if (f->kind != kExprPower || Arg(f, 0)->kind != kExprEuler || !CasLinearCoeffs(Arg(f, 1), t, &p, &e))
            continue;
        ExprNode* k = CasSimplifyExpr(CasDiv(Copy(p), CasImaginaryUnit()));
        CasFreeTree(p);
        if (CasContainsKind(k, kExprComplex)) {
            CasFreeTree(k);
            CasFreeTree(e);
            continue;
        }
        ExprNode* rest = CasPow(CasEuler(), e);
        for (int j = 0; j < prod->argc; ++j)
            if (j != i) rest = CasMul(rest, Copy(Arg(prod, j)));
        ExprNode* moved = CasAdd(Copy(w), CasDiv(k, c.beta()));
        ExprNode* g = Term(rest, t, moved, c);
        CasFreeTree(moved);
        CasFreeTree(rest);
        return g;
    }
    return nullptr;
}

// The integral over all t of f e^(i beta w t), held; written in the target
// as given, so that putting the target back touches no integral.
ExprNode* Held(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    ExprNode* at = c.work && c.work->kind == kExprName ? CasReplaceExEvaluate(Copy(w), c.work, c.given) : Copy(w);
    ExprNode* kernel = CasPow(CasEuler(), CasMul(CasImaginaryUnit(), CasMul(BetaW(at, c), Copy(t))));
    CasFreeTree(at);
    ExprNode* node = CasNewNode2(kExprIntegral, CasMul(kernel, Copy(f)), Copy(t));
    CasAppendArg(node, CasMinusInfinity());
    CasAppendArg(node, CasPlusInfinity());
    node->flags |= kExprFlagEvaluated;
    return node;
}

// The transform of f by a rule, else its held integral.
ExprNode* TermOrHeld(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    ExprNode* r = Term(f, t, w, c);
    return r ? r : Held(f, t, w, c);
}

// The argument of a function node (the only one of a user-function call)
// when it holds t and no other argument does. Impulses, steps, signum, abs
// and logarithms are left out: their own rules take a t + d.
const ExprNode* FnArg(const ExprNode* f, const ExprNode* t) {
    for (int k : {kExprDelta, kExprHeaviside, kExprSignum, kExprAbs, kExprLn, kExprLog})
        if (f->kind == k) return nullptr;
    if (f->kind == kExprCall) {
        if (f->argc != 2) return nullptr;
        const ExprNode* list = Arg(f, 1);
        return list->kind == kExprList && list->argc == 1 && Holds(Arg(list, 0), t) ? Arg(list, 0) : nullptr;
    }
    if (f->kind <= kExprPower || f->kind == kExprIntegral || !CasHasArgs(f) || f->argc < 1 || !Holds(Arg(f, 0), t))
        return nullptr;
    for (int i = 1; i < f->argc; ++i)
        if (Holds(Arg(f, i), t)) return nullptr;
    return Arg(f, 0);
}

// f with its argument (as FnArg finds it) replaced by v (consumed), evaluated.
ExprNode* WithArg(const ExprNode* f, ExprNode* v) {
    ExprNode* g = Copy(f);
    ExprNode* holder = g->kind == kExprCall ? CasNthArg(g, 1) : g;
    CasFreeTree(CasNthArg(holder, 0));
    CasSetNthArg(holder, 0, v);
    return CasEvaluate(CasClearEvaluated(g));
}

// f(k t), k real and not 1 or -1: the transform of f at w/k over |k|.
ExprNode* Scaled(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    const ExprNode* u = FnArg(f, t);
    ExprNode* k = nullptr;
    ExprNode* d = nullptr;
    if (!u || !CasLinearCoeffs(u, t, &k, &d)) return nullptr;
    const bool real = !CasContainsKind(k, kExprComplex) && (Positive(k) || Negative(k) || CasContainsKind(k, kExprName));
    const bool scales = CasIsZero(d) && real && !CasIsOne(k) && !CasIsMinusOne(k);
    CasFreeTree(d);
    if (!scales) {
        CasFreeTree(k);
        return nullptr;
    }
    ExprNode* g = WithArg(f, Copy(t));
    ExprNode* at = CasDiv(Copy(w), Copy(k));
    ExprNode* r = CasDiv(TermOrHeld(g, t, at, c), Fn(kExprAbs, k));
    CasFreeTree(at);
    CasFreeTree(g);
    return r;
}

// f(a t + d), a > 0, d not 0: f(a t)'s transform times e^(-i beta w d/a).
ExprNode* TimeShifted(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    const ExprNode* u = FnArg(f, t);
    ExprNode* a = nullptr;
    ExprNode* d = nullptr;
    if (!u || !CasLinearCoeffs(u, t, &a, &d)) return nullptr;
    if (CasIsZero(d) || !Positive(a)) {
        CasFreeTree(a);
        CasFreeTree(d);
        return nullptr;
    }
    ExprNode* g = WithArg(f, CasMul(Copy(a), Copy(t)));
    ExprNode* phase = CasPow(CasEuler(), CasMul(CasMul(CasMinusImaginaryUnit(), BetaW(w, c)), CasDiv(d, a)));
    ExprNode* r = CasMul(TermOrHeld(g, t, w, c), phase);
    CasFreeTree(g);
    return r;
}

// The n-th derivative in t of a user-function call: (-i beta w)^n times the
// call's transform (integrating by parts, the function vanishing far out).
ExprNode* DiffTerm(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    if (f->argc != 2 && f->argc != 3) return nullptr;
    const ExprNode* g = Arg(f, 0);
    if (g->kind != kExprCall || !CasTreeEqual(Arg(f, 1), t)) return nullptr;
    const int n = f->argc == 2 ? 1 : SmallCount(Arg(f, 2));
    if (n <= 0) return nullptr;
    ExprNode* factor = CasPow(CasMul(CasMinusImaginaryUnit(), BetaW(w, c)), Int(n));
    return CasMul(factor, TermOrHeld(g, t, w, c));
}

// invFourier of fourier(g, u, t, index) under the same index: g at the target.
ExprNode* OfFourier(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    if (c.dir != 1 || f->argc != 4 || Arg(f, 1)->kind != kExprName || !CasTreeEqual(Arg(f, 2), t) ||
        Arg(f, 3)->kind != kExprInteger || CasIntegerSignCompare(Arg(f, 3), c.index) != 0)
        return nullptr;
    // Every rule's result is multiplied by the norm: it is taken out here.
    return CasDiv(CasReplaceExEvaluate(Copy(Arg(f, 0)), Arg(f, 1), w), c.norm());
}

// heaviside(a t + d) e^(k t + e), re(k) of the sign opposite to a: the
// exponential over the half line where the step is 1,
// -sign(a) e^e e^((k + i beta w) t0)/(k + i beta w), t0 = -d/a.
ExprNode* StepExp(const ExprNode* prod, const ExprNode* t, const ExprNode* w, const Convention& c) {
    if (prod->kind != kExprTimes || prod->argc != 2) return nullptr;
    for (int i = 0; i < 2; ++i) {
        const ExprNode* step = Arg(prod, i);
        const ExprNode* ex = Arg(prod, 1 - i);
        if (step->kind != kExprHeaviside || step->argc != 1 || ex->kind != kExprPower ||
            Arg(ex, 0)->kind != kExprEuler)
            continue;
        ExprNode *a = nullptr, *d = nullptr, *k = nullptr, *e = nullptr;
        if (!CasLinearCoeffs(Arg(step, 0), t, &a, &d)) return nullptr;
        if (!CasLinearCoeffs(Arg(ex, 1), t, &k, &e)) {
            CasFreeTree(a);
            CasFreeTree(d);
            return nullptr;
        }
        const int side = Positive(a) ? 1 : Negative(a) ? -1 : 0;
        ExprNode* re = CasSimplifyExpr(Fn(kExprRe, Copy(k)));
        const bool decays = (side == 1 && Negative(re)) || (side == -1 && Positive(re));
        CasFreeTree(re);
        if (!decays) {
            for (ExprNode* x : {a, d, k, e}) CasFreeTree(x);
            return nullptr;
        }
        ExprNode* t0 = CasDiv(CasMul(CasMinusOne(), d), a);
        ExprNode* q = CasAdd(k, CasMul(CasImaginaryUnit(), BetaW(w, c)));
        ExprNode* at = CasMul(CasPow(CasEuler(), e), CasPow(CasEuler(), CasMul(Copy(q), t0)));
        return CasMul(Int(-side), CasDiv(at, q));
    }
    return nullptr;
}

// Impulses made simple: a delta of a polynomial over its roots, a factor
// times an impulse by its value there. Null when nothing changed.
ExprNode* PreparedDeltas(const ExprNode* f, const ExprNode* t) {
    if (!CasContainsKind(f, kExprDelta)) return nullptr;
    ExprNode* g = f->kind == kExprDelta ? CasDeltaExpandPoly(Copy(f), t) : CasDeltaSift(Copy(f), t);
    if (CasTreeEqual(g, f)) {
        CasFreeTree(g);
        return nullptr;
    }
    return g;
}

// sin and cos without inverse or hyperbolic functions, nor transforms or
// integrals, to be taken as exponentials.
bool HasPlainTrig(const ExprNode* e) {
    if (!CasContainsKind(e, kExprSin) && !CasContainsKind(e, kExprCos)) return false;
    for (int k : {kExprArcSin, kExprArcCos, kExprArcTan, kExprSinh, kExprCosh, kExprTanh, kExprArSinh, kExprArCosh,
                  kExprArTanh, kExprIntegral, kExprFourier, kExprInvFourier})
        if (CasContainsKind(e, k)) return false;
    return true;
}

// The integral over all t of term e^(i beta w t), or null where no rule
// applies.
ExprNode* Term(const ExprNode* term, const ExprNode* t, const ExprNode* w, const Convention& c) {
    CasPollBreak();
    ExprNode* k = nullptr;
    ExprNode* rest = CasSplitConstFactor(Copy(term), t, &k);
    ExprNode* r = nullptr;
    if (!Holds(rest, t)) {
        r = PolyTerm(rest, 0, w, c);
    } else if (HasPlainTrig(rest)) {
        r = StrictTerms(CasToExpFormEval(Copy(rest)), t, w, c);
    } else if (ExprNode* prepared = PreparedDeltas(rest, t)) {
        r = StrictTerms(prepared, t, w, c);
    } else if ((r = Scaled(rest, t, w, c)) != nullptr || (r = TimeShifted(rest, t, w, c)) != nullptr) {
        // A function of k t or of a t + d: done through f itself.
    } else if (const int n = SmallPower(rest, t)) {
        ExprNode* one = CasOne();
        r = PolyTerm(one, n, w, c);
        CasFreeTree(one);
    } else if (rest->kind == kExprDelta) {
        r = Delta(rest, t, w, c);
    } else if (rest->kind == kExprAbs) {
        r = AbsTerm(rest, t, w, c);
    } else if (rest->kind == kExprHeaviside || rest->kind == kExprSignum) {
        r = StepTerm(rest, t, w, c, rest->kind == kExprSignum);
    } else if (rest->kind == kExprTimes) {
        r = Modulation(rest, t, w, c);
        if (!r) r = TimesPoly(rest, t, w, c);
        if (!r) r = StepExp(rest, t, w, c);
    } else if (rest->kind == kExprPower) {
        r = Gauss(rest, t, w, c);
        if (!r) r = ExpAbs(rest, t, w, c);
        if (!r) r = Quadratic(rest, t, w, c);
        if (!r) r = LinearDen(rest, t, w, c);
        if (!r) r = Modulation(rest, t, w, c);
    } else if ((rest->kind == kExprLn || rest->kind == kExprLog) && rest->argc == 1) {
        r = LogTerm(rest, t, w, c);
    } else if (rest->kind == kExprDiff) {
        r = DiffTerm(rest, t, w, c);
    } else if (rest->kind == kExprFourier) {
        r = OfFourier(rest, t, w, c);
    }
    CasFreeTree(rest);
    if (!r) {
        CasFreeTree(k);
        return nullptr;
    }
    return CasMul(k, r);
}

// The defining integral, held, times the norm. At a frequency without a
// variable there is nothing for an integral to show: the transform stays
// as its own node, with the convention's index.
ExprNode* Definition(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    if (c.given && !CasContainsKind(c.given, kExprName)) {
        ExprNode* node = CasNewNode2(c.dir ? kExprInvFourier : kExprFourier, Copy(f), Copy(t));
        CasAppendArg(node, Copy(c.given));
        CasAppendArg(node, Int(c.index));
        node->flags |= kExprFlagEvaluated;
        return node;
    }
    ExprNode* r = CasNewNode2(kExprTimes, c.norm(), Held(f, t, w, c));
    r->flags |= kExprFlagEvaluated;
    return r;
}

// Each term by its rule, times the norm; a term without one becomes its
// defining integral.
ExprNode* Transform(const ExprNode* f, const ExprNode* t, const ExprNode* w, const Convention& c) {
    ExprNode* left = CasZero();
    ExprNode* sum = CasTransformTerms(
        CasExpandForTerms(Copy(f)), [&](const ExprNode* term) { return Term(term, t, w, c); },
        [&](const ExprNode* term) {
            left = CasAdd(left, Copy(term));
            return CasZero();
        },
        false);
    ExprNode* result = CasMul(c.norm(), sum);
    if (!CasIsZero(left)) result = CasAdd(result, Definition(left, t, w, c));
    CasFreeTree(left);
    return result;
}

// The forward transform's answer, or its trigonometric form when that has
// fewer nodes: imaginary exponents as cosine plus i sine, combined.
ExprNode* PickSmaller(ExprNode* r) {
    if (CasContainsKind(r, kExprIntegral) || CasContainsKind(r, kExprFourier) ||
        CasContainsKind(r, kExprInvFourier) || CasTreeSize(r) > 100)
        return r;
    ExprNode* x = CasCombineExpr(CasEvaluate(CasExpToTrigTree(CasExpandForTerms(Copy(r)))));
    if (CasContainsKind(x, kExprError) || CasTreeSize(r) < CasTreeSize(x)) {
        CasFreeTree(x);
        return r;
    }
    CasFreeTree(r);
    return x;
}

// One term's rest after its constant factor: a negative power other than
// 1/u only of a linear base; a rational function of t only when its partial
// fractions have denominators of degree 1 or 2 (or none); anything else is
// left to the rules.
bool TermIsTransformable(const ExprNode* term, const ExprNode* t) {
    ExprNode* k = nullptr;
    ExprNode* r = CasSplitConstFactor(Copy(term), t, &k);
    CasFreeTree(k);
    bool ok = true;
    if (r->kind == kExprPower && !Holds(Arg(r, 1), t) && Negative(Arg(r, 1)) && !CasIsMinusOne(Arg(r, 1)) &&
        !CasContainsKind(r, kExprAbs)) {
        ExprNode* a = nullptr;
        ExprNode* b = nullptr;
        ok = CasLinearCoeffs(Arg(r, 0), t, &a, &b);
        if (ok) {
            CasFreeTree(a);
            CasFreeTree(b);
        }
    } else if (CasIsPolynomialIn(r, t) && !CasIsNumberOrComplex(r)) {
        ExprNode* e = CasExpandStep(Copy(r), t);
        const int n = e->kind == kExprPlus ? e->argc : 1;
        for (int i = 0; i < n && ok; ++i) {
            ExprNode* num = nullptr;
            ExprNode* den = nullptr;
            CasSplitNumDen(Copy(e->kind == kExprPlus ? Arg(e, i) : e), &num, &den);
            const int degree = CasPolyDegree(den, t);
            ok = !Holds(den, t) || (CasIsPolynomialIn(den, t) && (degree == 1 || degree == 2));
            CasFreeTree(num);
            CasFreeTree(den);
        }
        CasFreeTree(e);
    }
    CasFreeTree(r);
    return ok;
}

// Whether the rules are tried at all: never on a transform of a transform;
// for a sum the last term decides (the order of the expanded sum), so that
// an untransformable last term leaves the whole as its defining integral.
bool CasFourierIsTransformable(const ExprNode* f, const ExprNode* t) {
    if (CasContainsKind(f, kExprFourier)) return false;
    ExprNode* e = CasExpandForTerms(Copy(f));
    const bool ok = TermIsTransformable(e->kind == kExprPlus ? Arg(e, e->argc - 1) : e, t);
    CasFreeTree(e);
    return ok;
}

ExprNode* FourierCommand(ExprNode* node, int dir) {
    const int n = node->argc;
    if (n != 3 && n != 4) return CasAttachError(node, kCasArgumentCount);
    const ExprNode* t = Arg(node, 1);
    const ExprNode* w = Arg(node, 2);
    if (t->kind != kExprName || Holds(w, t) || Arg(node, 0)->kind == kExprMatrix || w->kind == kExprMatrix)
        return CasAttachError(node, kCasWrongArgumentType);
    for (int k = 71; k <= 74; ++k)
        if (CasContainsKind(node, k)) return CasAttachError(node, kCasWrongArgumentType);
    for (int k = kExprFirstNameWrapper; k <= kExprLastNameWrapper; ++k)
        if (CasContainsKind(node, k)) return CasAttachError(node, kCasWrongArgumentType);
    if (ExprNode* done = CasTransformPrologue(&node)) return done;
    int index = OsGetFlag35Field(0);
    if (n == 4) {
        const ExprNode* k = Arg(node, 3);
        if (k->kind != kExprInteger) return CasAttachError(node, kCasWrongArgumentType);
        index = -1;
        for (int v = 0; v <= 4; ++v)
            if (CasIntegerSignCompare(k, v) == 0) index = v;
        if (index < 0) return CasAttachError(node, kCasDomain);
    }
    Convention c = MakeConvention(index, dir);
    ExprNode* f = Copy(Arg(node, 0));
    if (f->kind == kExprEqual) f = CasEquationToDiff(f);
    // The kernels and phases are complex whatever the mode.
    const CasComplexCalcScope complex(1);
    ExprNode* r = nullptr;
    {
        // A work name for every target with a name in it: the rules take
        // derivatives in it, and the target goes in at the end. A number
        // is used as it is: nothing is differentiated in it.
        CasTransformTarget W("FOURARG", w, node, false);
        CasTransformMarkVars(f, t, w);
        c.work = W.name;
        c.given = w;
        // invFourier takes no pre-test, but an integral in its argument
        // leaves the whole as its definition too.
        const bool rules = dir ? !CasContainsKind(f, kExprIntegral) : CasFourierIsTransformable(f, t);
        r = rules ? Transform(f, t, W.name, c) : Definition(f, t, W.name, c);
        r = CasTransformRestoreVar(r, W.name, w);
        if (!r) r = Definition(f, t, W.name, c);
        r = dir ? CasTransformPickSmallest(r, true) : PickSmaller(r);
    }
    CasFreeTree(f);
    CasFreeTree(c.a);
    CasFreeTree(c.b);
    CasFreeTree(node);
    return r;
}

}  // namespace

ExprNode* CasFnFourier(ExprNode* node) {
    return FourierCommand(node, 0);
}

ExprNode* CasFnInvFourier(ExprNode* node) {
    return FourierCommand(node, 1);
}

}  // namespace tl
