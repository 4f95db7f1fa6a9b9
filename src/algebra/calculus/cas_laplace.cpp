#include <cstring>

#include "algebra/calculus/cas_tree_helpers.h"
#include "algebra/calculus/cas_delta.h"
#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_limit.h"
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
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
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
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_exp_rewrite.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/solve/cas_simplify_factorials.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig_rewrite.h"
#include "base/setup_flags.h"

namespace tl {

using namespace calc;

namespace {

ExprNode* Simp(ExprNode* e) {
    return CasSimplifyExpr(e);
}

bool IsName(const ExprNode* t, const ExprNode* v) {
    return CasTreeEqual(t, v) != 0;
}

ExprNode* Transform(const ExprNode* f, const ExprNode* t, const ExprNode* s, bool strict,
                    const ExprNode* target = nullptr);
ExprNode* Definition(const ExprNode* f, const ExprNode* t, const ExprNode* s);

// n!/s^(n+1) for a non-negative integer n, gamma(k+1)/s^(k+1) otherwise.
ExprNode* PowerOfT(const ExprNode* k, const ExprNode* s) {
    ExprNode* k1 = CasAdd(Copy(k), CasOne());
    ExprNode* num = nullptr;
    if (k->kind == kExprInteger && !CasIsNegative(const_cast<ExprNode*>(k)))
        num = Fn(kExprFactorial, Copy(k));
    else
        num = Fn(kExprGammaFn, Copy(k1));
    return CasDiv(num, CasPow(Copy(s), k1));
}

// sin(k t)/t: arctan(k/s).
ExprNode* SinOverT(const ExprNode* prod, const ExprNode* t, const ExprNode* s) {
    if (prod->kind != kExprTimes || prod->argc != 2) return nullptr;
    for (int i = 0; i < 2; ++i) {
        const ExprNode* sn = Arg(prod, i);
        const ExprNode* inv = Arg(prod, 1 - i);
        if (sn->kind != kExprSin || inv->kind != kExprPower || !IsName(Arg(inv, 0), t) ||
            !CasIsMinusOne(Arg(inv, 1)))
            continue;
        ExprNode* a = nullptr;
        ExprNode* b = nullptr;
        if (!CasLinearCoeffs(Arg(sn, 0), t, &a, &b)) return nullptr;
        const bool plain = CasIsZero(b);
        CasFreeTree(b);
        if (!plain) {
            CasFreeTree(a);
            return nullptr;
        }
        return Fn(kExprArcTan, CasDiv(a, Copy(s)));
    }
    return nullptr;
}

ExprNode* SinCos(const ExprNode* f, const ExprNode* t, const ExprNode* s) {
    ExprNode* k = nullptr;
    ExprNode* c = nullptr;
    if (!CasLinearCoeffs(Arg(f, 0), t, &k, &c)) return nullptr;
    ExprNode* den = CasAdd(CasPow(Copy(s), Int(2)), CasPow(Copy(k), Int(2)));
    ExprNode* cc = Fn(kExprCos, Copy(c));
    ExprNode* sc = Fn(kExprSin, c);
    ExprNode* num = f->kind == kExprSin ? CasAdd(CasMul(k, cc), CasMul(Copy(s), sc))
                                        : CasSub(CasMul(Copy(s), cc), CasMul(k, sc));
    return CasDiv(num, den);
}

ExprNode* Heaviside(const ExprNode* f, const ExprNode* t, const ExprNode* s) {
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    if (f->argc != 1 || !CasLinearCoeffs(Arg(f, 0), t, &a, &b)) return nullptr;
    const bool ap = Positive(a), an = Negative(a);
    const bool bz = CasIsZero(b), bp = Positive(b), bn = Negative(b);
    ExprNode* r = nullptr;
    if (ap && (bz || bp)) {
        r = CasDiv(CasOne(), Copy(s));
    } else if (an && (bz || bn)) {
        r = CasZero();
    } else if ((ap && bn) || (an && bp)) {
        ExprNode* g = CasPow(CasEuler(), CasDiv(CasMul(Copy(b), Copy(s)), Copy(a)));
        if (an) g = CasSub(CasOne(), g);
        r = CasDiv(g, Copy(s));
    }
    CasFreeTree(a);
    CasFreeTree(b);
    return r;
}

ExprNode* Delta(const ExprNode* f, const ExprNode* t, const ExprNode* s) {
    int n = 0;
    if (f->argc == 2) {
        const ExprNode* order = Arg(f, 1);
        if (order->kind != kExprInteger || CasIsNegative(const_cast<ExprNode*>(order))) return nullptr;
        n = CasIntegerSignCompare(order, 0) == 0 ? 0 : -1;
        for (int k = 1; k <= 16 && n < 0; ++k)
            if (CasIntegerSignCompare(order, k) == 0) n = k;
        if (n < 0) return nullptr;
    }
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    if (!CasLinearCoeffs(Arg(f, 0), t, &a, &b)) {
        // An impulse of a polynomial: impulses at its roots.
        if (n != 0) return nullptr;
        ExprNode* roots = CasDeltaExpandPoly(Copy(f), t);
        ExprNode* r = CasTreeEqual(roots, f) ? nullptr : Transform(roots, t, s, true);
        CasFreeTree(roots);
        return r;
    }
    const bool decided = Positive(a) || Negative(a);
    ExprNode* r = nullptr;
    if (decided && (CasIsZero(b) || Negative(b))) {
        ExprNode* g = CasPow(CasEuler(), CasDiv(CasMul(Copy(b), Copy(s)), Copy(a)));
        ExprNode* den = CasMul(CasPow(Copy(a), Int(n)), Fn(kExprAbs, Copy(a)));
        r = CasDiv(CasMul(g, CasPow(Copy(s), Int(n))), den);
    } else if (decided && Positive(b)) {
        r = CasZero();
    }
    CasFreeTree(a);
    CasFreeTree(b);
    return r;
}

bool IsExpBase(const ExprNode* p) {
    return p->kind == kExprPower && p->argc == 2 && Arg(p, 0)->kind == kExprEuler;
}

ExprNode* Power(const ExprNode* p, const ExprNode* t, const ExprNode* s) {
    if (IsExpBase(p)) {
        ExprNode* a = nullptr;
        ExprNode* b = nullptr;
        if (!CasLinearCoeffs(Arg(p, 1), t, &a, &b)) return nullptr;
        return CasDiv(CasPow(CasEuler(), b), CasSub(Copy(s), a));
    }
    if (IsName(Arg(p, 0), t) && !Holds(Arg(p, 1), t)) {
        const ExprNode* k = Arg(p, 1);
        ExprNode* k1 = CasAdd(Copy(k), CasOne());
        const bool ok = Positive(k1);
        CasFreeTree(k1);
        return ok ? PowerOfT(k, s) : nullptr;
    }
    return nullptr;
}

// target: the target as given where an untransformable part may stay held
// (null where the whole must transform).
ExprNode* Product(const ExprNode* prod, const ExprNode* t, const ExprNode* s, const ExprNode* target) {
    // t^n times g: (-1)^n d^n/ds^n of g's transform; a g without one keeps
    // its defining integral under the derivative.
    int n = 0;
    ExprNode* g = CasOne();
    for (int i = 0; i < prod->argc; ++i) {
        const ExprNode* f = Arg(prod, i);
        if (IsName(f, t)) {
            ++n;
            continue;
        }
        if (f->kind == kExprPower && IsName(Arg(f, 0), t) && Arg(f, 1)->kind == kExprInteger &&
            Positive(Arg(f, 1)) && CasIntegerSignCompare(Arg(f, 1), 16) <= 0) {
            for (int k = 1; k <= 16; ++k)
                if (CasIntegerSignCompare(Arg(f, 1), k) == 0) n += k;
            continue;
        }
        g = CasMul(g, Copy(f));
    }
    if (n > 0) {
        ExprNode* G = Transform(g, t, s, true);
        if (G) {
            for (int k = 0; k < n; ++k) G = CasDerivative(G, s);
        } else if (target) {
            G = CasHeldDerivative(Definition(g, t, target), target, n);
        }
        CasFreeTree(g);
        if (!G) return nullptr;
        return n % 2 ? CasMul(CasMinusOne(), G) : G;
    }
    CasFreeTree(g);
    // Exponential factors e^(a t + b): a shift of s by the sum of the a.
    ExprNode* shift = CasZero();
    ExprNode* rest = CasOne();
    for (int i = 0; i < prod->argc; ++i) {
        const ExprNode* f = Arg(prod, i);
        ExprNode* a = nullptr;
        ExprNode* b = nullptr;
        if (IsExpBase(f) && CasLinearCoeffs(Arg(f, 1), t, &a, &b)) {
            shift = CasAdd(shift, a);
            rest = CasMul(rest, CasPow(CasEuler(), b));
        } else {
            rest = CasMul(rest, Copy(f));
        }
    }
    ExprNode* r = nullptr;
    if (!CasIsZero(shift)) {
        r = Transform(rest, t, s, true);
        if (r) {
            ExprNode* moved = CasSub(Copy(s), Copy(shift));
            r = CasReplaceExEvaluate(r, s, moved);
            CasFreeTree(moved);
        }
    }
    CasFreeTree(shift);
    CasFreeTree(rest);
    return r;
}

ExprNode* Rule(const ExprNode* rest, const ExprNode* t, const ExprNode* s, const ExprNode* target) {
    if (!Holds(rest, t)) return CasDiv(Copy(rest), Copy(s));
    if (IsName(rest, t)) return CasDiv(CasOne(), CasPow(Copy(s), Int(2)));
    switch (rest->kind) {
        case kExprTimes:
            if (ExprNode* r = SinOverT(rest, t, s)) return r;
            return Product(rest, t, s, target);
        case kExprPower: return Power(rest, t, s);
        case kExprSin:
        case kExprCos: return SinCos(rest, t, s);
        case kExprHeaviside: return Heaviside(rest, t, s);
        case kExprDelta: return Delta(rest, t, s);
        default: return nullptr;
    }
}

ExprNode* Term(const ExprNode* term, const ExprNode* t, const ExprNode* s, const ExprNode* target) {
    CasPollBreak();
    ExprNode* c = nullptr;
    ExprNode* rest = CasSplitConstFactor(Copy(term), t, &c);
    ExprNode* r = Rule(rest, t, s, target);
    CasFreeTree(rest);
    if (!r) {
        CasFreeTree(c);
        return nullptr;
    }
    return CasMul(c, r);
}

// The defining integral of f from 0 to infinity, held.
ExprNode* Definition(const ExprNode* f, const ExprNode* t, const ExprNode* s) {
    ExprNode* kernel = CasPow(CasEuler(), CasMul(CasMinusOne(), CasMul(Copy(s), Copy(t))));
    ExprNode* node = CasNewNode2(kExprIntegral, CasMul(kernel, Copy(f)), Copy(t));
    CasAppendArg(node, CasZero());
    CasAppendArg(node, CasPlusInfinity());
    node->flags |= kExprFlagEvaluated;
    return node;
}

// Term by term; strict: null when any term has no rule, otherwise such a
// term stays as its defining integral, written in the target as given so
// that putting the target back for the work name leaves it held.
ExprNode* Transform(const ExprNode* f, const ExprNode* t, const ExprNode* s, bool strict,
                    const ExprNode* target) {
    return CasTransformTerms(
        CasExpandForTerms(Copy(f)), [&](const ExprNode* term) { return Term(term, t, s, strict ? nullptr : target); },
        [&](const ExprNode* term) { return Definition(term, t, target); }, strict);
}

// sinh and cosh as exponentials, products of sines and cosines as sums.
ExprNode* Prepare(ExprNode* f) {
    if (CasContainsKind(f, kExprSinh) || CasContainsKind(f, kExprCosh)) {
        struct Walk {
            static ExprNode* Go(ExprNode* t) {
                if (!t || CasIsLeafKind(t->kind) || !CasHasArgs(t)) return t;
                for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, Go(CasNthArg(t, i)));
                if (t->kind == kExprSinh || t->kind == kExprCosh) return CasTrigToExpNode(t, 0, 1);
                return t;
            }
        };
        f = CasEvaluate(CasClearEvaluated(Walk::Go(f)));
    }
    f = CasExpandForTerms(f);
    if (CasContainsKind(f, kExprSin) || CasContainsKind(f, kExprCos)) f = CasExpandForTerms(CasTCollectCoreAlt(f));
    return f;
}

// While the command runs, "Lp" is a computation name: a stored variable of
// that name is neither read nor touched.
struct LpScope {
    LpScope() { CasBindName("Lp"); }
    ~LpScope() { CasUnbindName("Lp"); }
};

ExprNode* Call(const ExprNode* callee) {
    return CasNewNode2(kExprCall, Copy(callee), CasNewNode1(kExprList, CasZero()));
}

ExprNode* Marker(const ExprNode* y, int order) {
    return order == 0 ? Copy(y) : CasNewNode1Raw(kExprFirstNameWrapper + order - 1, Copy(y));
}

// s^n Lp - s^(n-1) y(0) - ... - y^(n-1)(0).
ExprNode* DerivTerm(int n, const ExprNode* y, const ExprNode* s) {
    ExprNode* r = CasMul(CasPow(Copy(s), Int(n)), CasNewName("Lp"));
    for (int i = 0; i < n; ++i) {
        ExprNode* m = Marker(y, i);
        r = CasSub(r, CasMul(CasPow(Copy(s), Int(n - 1 - i)), Call(m)));
        CasFreeTree(m);
    }
    return r;
}

int MarkerOrderOf(const ExprNode* t, const ExprNode* y) {
    if (IsName(t, y)) return 0;
    if (t->kind >= kExprFirstNameWrapper && t->kind <= kExprLastNameWrapper && CasHasArgs(t) && IsName(Arg(t, 0), y))
        return t->kind - kExprFirstNameWrapper + 1;
    return -1;
}

ExprNode* LaplaceOde(ExprNode* node) {
    const ExprNode* y = Arg(node, 1);
    const ExprNode* t = Arg(node, 2);
    // The free terms are transformed as in the plain form: at a work name
    // marked positive real, the target put in at the end.
    CasTransformTarget S("LAPLARG", Arg(node, 3), node, true, true);
    const ExprNode* s = S.name;
    ExprNode* d = CasExpandForTerms(CasEquationToDiff(Copy(Arg(node, 0))));
    ExprNode* ypart = CasZero();
    ExprNode* free = CasZero();
    bool linear = true;
    const int n = d->kind == kExprPlus ? d->argc : 1;
    for (int i = 0; i < n && linear; ++i) {
        const ExprNode* term = d->kind == kExprPlus ? Arg(d, i) : d;
        if (!Holds(term, y)) {
            free = CasAdd(free, Copy(term));
            continue;
        }
        // A constant coefficient (free of y and t) times y, y', y'' or y'''.
        ExprNode* c = nullptr;
        ExprNode* rest = CasSplitConstFactor(Copy(term), y, &c);
        const int order = MarkerOrderOf(rest, y);
        if (order < 0 || Holds(c, t)) {
            linear = false;
        } else {
            ypart = CasAdd(ypart, CasMul(Copy(c), DerivTerm(order, y, s)));
        }
        CasFreeTree(c);
        CasFreeTree(rest);
    }
    CasFreeTree(d);
    ExprNode* F = linear ? Transform(free, t, s, true) : nullptr;
    CasFreeTree(free);
    if (!F) {
        CasFreeTree(ypart);
        node->flags |= kExprFlagEvaluated;
        return node;
    }
    ExprNode* r = nullptr;
    if (CasIsZero(ypart) && CasIsZero(F)) {
        CasFreeTree(ypart);
        r = F;
    } else {
        r = CasEvaluate(CasNewNode2(kExprEqual, ypart, CasMul(CasMinusOne(), F)));
    }
    r = CasReplaceExEvaluate(r, s, Arg(node, 3));
    CasFreeTree(node);
    return r;
}

}  // namespace

bool CasLinearCoeffs(const ExprNode* e, const ExprNode* v, ExprNode** a, ExprNode** b) {
    ExprNode* da = Simp(CasDerivative(Copy(e), v));
    if (CasIsZero(da) || Holds(da, v)) {
        CasFreeTree(da);
        return false;
    }
    ExprNode* rest = Simp(CasSub(Copy(e), CasMul(Copy(da), Copy(v))));
    if (Holds(rest, v)) {
        CasFreeTree(da);
        CasFreeTree(rest);
        return false;
    }
    *a = da;
    *b = rest;
    return true;
}

ExprNode* CasSplitConstFactor(ExprNode* term, const ExprNode* v, ExprNode** c) {
    if (!Holds(term, v)) {
        *c = term;
        return CasOne();
    }
    if (term->kind != kExprTimes) {
        *c = CasOne();
        return term;
    }
    ExprNode* k = CasOne();
    ExprNode* rest = CasOne();
    for (int i = 0; i < term->argc; ++i) {
        const ExprNode* f = Arg(term, i);
        if (Holds(f, v))
            rest = CasMul(rest, Copy(f));
        else
            k = CasMul(k, Copy(f));
    }
    CasFreeTree(term);
    *c = k;
    return rest;
}

ExprNode* CasTransformWorkName(const char* text, const ExprNode* expr) {
    char name[kExprNameBytes + 1] = {};
    std::strncpy(name, text, kExprNameBytes);
    const size_t len = std::strlen(name);
    for (char digit = '0'; digit <= '9'; ++digit) {
        name[len] = digit;
        ExprNode* n = CasNewName(name);
        if (!Holds(expr, n)) return n;
        CasFreeTree(n);
    }
    return CasNewName(name);
}

ExprNode* CasTransformCheckArgs(ExprNode* node) {
    const bool forward = node->kind == kExprLaplace;
    const int n = node->argc;
    if (forward ? (n != 3 && n != 4) : n != 3) return CasAttachError(node, kCasArgumentCount);
    for (int i = 1; i < n; ++i) {
        const bool mustBeName = forward ? i < n - 1 : i == 1;
        if (mustBeName && Arg(node, i)->kind != kExprName) return CasAttachError(node, kCasWrongArgumentType);
    }
    if (Arg(node, 0)->kind == kExprMatrix || Arg(node, 2)->kind == kExprMatrix)
        return CasAttachError(node, kCasWrongArgumentType);
    for (int k = 71; k <= 74; ++k)
        if (CasContainsKind(node, k)) return CasAttachError(node, kCasWrongArgumentType);
    if (n == 3)
        for (int k = kExprFirstNameWrapper; k <= kExprLastNameWrapper; ++k)
            if (CasContainsKind(Arg(node, 0), k))
                return CasAttachError(node, forward ? kCasArgumentCount : kCasWrongArgumentType);
    return node;
}

bool CasTransformTargetIsNumeric(const ExprNode* target) {
    return (target->flags & kExprFlagNumeric) != 0 || !CasContainsKind(target, kExprName);
}

CasTransformTarget::CasTransformTarget(const char* text, const ExprNode* target, const ExprNode* expr,
                                       bool positive, bool everyTarget) {
    name = everyTarget || !CasTransformTargetIsNumeric(target) ? CasTransformWorkName(text, expr) : Copy(target);
    if (name->kind != kExprName) return;
    CasBindNameNode(name);
    if (!positive) return;
    char letters[kExprNameBytes + 1] = {};
    std::memcpy(letters, name->name.text, kExprNameBytes);
    CasAssumePositive(name, letters, 1);
}

CasTransformTarget::~CasTransformTarget() {
    CasUnbindAndFree(name);
}

ExprNode* CasTransformRestoreVar(ExprNode* r, const ExprNode* work, const ExprNode* target) {
    if (target->kind != kExprName && CasContainsKind(r, kExprDiff)) {
        CasFreeTree(r);
        return nullptr;
    }
    return work->kind == kExprName ? CasReplaceExEvaluate(r, work, target) : r;
}

ExprNode* CasHeldDerivative(ExprNode* e, const ExprNode* v, int n) {
    ExprNode* d = CasNewNode2(kExprDiff, e, Copy(v));
    if (n != 1) CasAppendArg(d, Int(n));
    d->flags |= kExprFlagEvaluated;
    return d;
}

void CasTransformMarkVars(ExprNode* expr, const ExprNode* u, const ExprNode* w) {
    ExprNode* vars = CasListVariables(expr);
    const bool positive = OsGetFlag35Field(1) == 1;
    for (int i = 0; i < vars->argc; ++i) {
        const ExprNode* v = Arg(vars, i);
        if (v->kind != kExprName || CasTreeEqual(v, u) || CasTreeEqual(v, w)) continue;
        char text[kExprNameBytes + 1] = {};
        std::memcpy(text, v->name.text, kExprNameBytes);
        if (positive)
            CasAssumePositive(expr, text, 1);
        else
            CasAssumeReal(expr, text, 1);
    }
    CasFreeTree(vars);
}

ExprNode* CasTransformPrologue(ExprNode** node) {
    if (CasRejectLogicArg(node)) return *node;
    for (int i = 0; i < (*node)->argc; ++i)
        if (Arg(*node, i)->kind == kExprList) return CasMapOverListArgs(*node, kExprList);
    return nullptr;
}

ExprNode* CasTransformTerms(ExprNode* e, const CasTermRule& rule, const CasTermRule& fallback, bool strict) {
    ExprNode* sum = CasZero();
    const int n = e->kind == kExprPlus ? e->argc : 1;
    for (int i = 0; i < n; ++i) {
        const ExprNode* term = e->kind == kExprPlus ? Arg(e, i) : e;
        ExprNode* r = rule(term);
        if (!r && strict) {
            CasFreeTree(sum);
            CasFreeTree(e);
            return nullptr;
        }
        sum = CasAdd(sum, r ? r : fallback(term));
    }
    CasFreeTree(e);
    return sum;
}

ExprNode* CasFnLaplace(ExprNode* node) {
    node = CasTransformCheckArgs(node);
    if (CasContainsKind(node, kExprError)) return node;
    if (ExprNode* done = CasTransformPrologue(&node)) return done;
    LpScope lp;
    ExprNode* lpName = CasNewName("Lp");
    const bool holdsLp = Holds(Arg(node, 0), lpName);
    CasFreeTree(lpName);
    if (holdsLp) return CasAttachError(node, kCasWrongArgumentType);
    if (node->argc == 4) return LaplaceOde(node);
    ExprNode* f = Copy(Arg(node, 0));
    if (f->kind == kExprEqual) f = CasEquationToDiff(f);
    const ExprNode* t = Arg(node, 1);
    const ExprNode* s = Arg(node, 2);
    // A work name for a target that is no name too: multiplying by t
    // differentiates in it, and a number would make that 0.
    CasTransformTarget S("LAPLARG", s, node, true, true);
    CasTransformMarkVars(f, t, s);
    ExprNode* whole = Copy(f);
    f = Prepare(f);
    ExprNode* r = Transform(f, t, S.name, false, s);
    CasFreeTree(f);
    r = CasTransformRestoreVar(r, S.name, s);
    // The command stays: its defining integral.
    if (!r) r = Definition(whole, t, s);
    CasFreeTree(whole);
    CasFreeTree(node);
    return r;
}

}  // namespace tl
