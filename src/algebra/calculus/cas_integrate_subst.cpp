#include "algebra/calculus/cas_integrate_subst.h"

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integrate_kind.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/calculus/cas_limit.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_ordered_args.h"
#include "algebra/kernel/cas_poly_gcd.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_simplify_trig.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

// Integrands larger than this are not tried.
constexpr int kSubstMaxNodes = 285;
// Trigonometric simplification of a numerator only below this size.
constexpr int kTrigSimplifyMaxNodes = 148;
// The new integrand is brought over one denominator only below this size.
constexpr int kSingleFractionMaxNodes = 550;

bool& SubstDone() {
    return CasGlobals().modes.integrateSubstDone;
}

bool Holds(const ExprNode* tree, const ExprNode* x) {
    return CasIntegHolds(tree, x);
}

bool IsTrigPair(int kind) {
    return kind == kExprSin || kind == kExprCos;
}

int CoFunction(int kind) {
    return kind == kExprSin ? kExprCos : kExprSin;
}

ExprNode* Fn(int kind, ExprNode* a) {
    return CasNewNode1(kind, a);
}

ExprNode* Power(ExprNode* a, ExprNode* b) {
    return CasNewNode2(kExprPower, a, b);
}

bool IsPower(const ExprNode* t) {
    return t->kind == kExprPower && t->argc == 2 && CasHasArgs(t);
}

const ExprNode* Exponent(const ExprNode* p) {
    return p->args.rest->node;
}

// A work name reserved while it lives; released on every way out.
class WorkName {
public:
    explicit WorkName(ExprNode* name) : name_(name) { CasReserveWorkName(name_); }
    ~WorkName() {
        CasReleaseWorkName(name_);
        CasFreeTree(name_);
    }
    WorkName(const WorkName&) = delete;
    WorkName& operator=(const WorkName&) = delete;
    const ExprNode* get() const { return name_; }

private:
    ExprNode* name_;
};

ExprNode* LevelName(int level) {
    char text[] = "_INTEGR0";
    text[7] = static_cast<char>('0' + level);
    return CasNewName(text);
}

// Every pattern in *t replaced by repl and evaluated again where it was.
bool ReplaceIn(ExprNode** t, const ExprNode* pattern, const ExprNode* repl) {
    ExprNode* r = CasReplaceEvaluate(t, pattern, repl);
    if (!r) return false;
    *t = r;
    return true;
}

ExprNode* Reevaluate(ExprNode* t) {
    return CasEvaluate(CasClearEvaluated(t));
}

bool Failed(const ExprNode* t) {
    return CasIsUndetermined(t);
}

// ln|w| or log|w| against the same function of w (real calculation).
bool SameLogOfAbs(const ExprNode* g, const ExprNode* e) {
    if ((g->kind != kExprLn && g->kind != kExprLog) || g->kind != e->kind || g->argc != 1 ||
        e->argc != 1)
        return false;
    const ExprNode* a = g->args.first;
    return a->kind == kExprAbs && a->argc == 1 && CasTreeEqual(a->args.first, e->args.first);
}

// The exponent ratio of two powers of one base as a non-negative integer.
ExprNode* IntegerExponentRatio(const ExprNode* g, const ExprNode* e) {
    if (!CasTreeEqual(g->args.first, e->args.first)) return nullptr;
    ExprNode* m = CasDiv(CasCopyTree(Exponent(e)), CasCopyTree(Exponent(g)));
    if (m->kind == kExprInteger && CasSign(m) != kCasSignNegative) return m;
    CasFreeTree(m);
    return nullptr;
}

}  // namespace

ExprNode* CasSubstPowerRatio(const ExprNode* g, const ExprNode* e, const ExprNode* x) {
    if (!IsPower(g) || !IsPower(e) || !CasTreeEqual(g->args.first, e->args.first)) return nullptr;
    const ExprNode* b = g->args.first;
    if (!IsTrigPair(b->kind) && Holds(b, x)) return nullptr;
    ExprNode* r = CasDiv(CasCopyTree(Exponent(e)), CasCopyTree(Exponent(g)));
    if (Holds(r, x) || r->kind == kExprInteger || r->kind == kExprRational || CasIsNumber(r)) {
        CasFreeTree(r);
        return nullptr;
    }
    return r;
}

bool CasSubstReplace(const ExprNode* x, const ExprNode* g, const ExprNode* u, ExprNode** expr) {
    ExprNode* e = *expr;
    if (CasTreeEqual(e, g) || (!CasComplexCalc() && SameLogOfAbs(g, e))) {
        CasFreeTree(e);
        *expr = CasCopyTree(u);
        return true;
    }
    if (IsPower(g) && IsPower(e)) {
        ExprNode* r = CasSubstPowerRatio(g, e, x);
        if (!r) r = IntegerExponentRatio(g, e);
        if (r) {
            CasFreeTree(e);
            *expr = Power(CasCopyTree(u), r);
            return true;
        }
    }
    if (CasIsNumberOrComplex(e) || e->kind == kExprComplex) return false;
    if (e->kind != kExprName || !IsPower(g)) {
        ExprNode* P = CasMul(CasCopyTree(g), CasCopyTree(e));
        if ((P->kind <= kExprLastLeaf && !CasTreeEqual(P, g)) || CasIsNumber(P)) {
            CasFreeTree(e);
            *expr = CasNewNode2(kExprTimes, P, Power(CasCopyTree(u), CasInteger(-1)));
            return true;
        }
        if (CasTreeSize(P) < CasTreeSize(e)) {
            ReplaceIn(&P, g, u);
            if (!Holds(P, x)) {
                CasFreeTree(e);
                *expr = CasNewNode2(kExprTimes, P, Power(CasCopyTree(u), CasInteger(-1)));
                return true;
            }
        }
        CasFreeTree(P);
    }
    if (IsPower(g)) {
        const ExprNode* B = g->args.first;
        const ExprNode* ge = Exponent(g);
        if (e->kind == kExprName && CasTreeEqual(e, B)) {
            CasFreeTree(e);
            *expr = Power(CasCopyTree(u), CasDiv(CasOne(), CasCopyTree(ge)));
            return true;
        }
        if (IsPower(e) && (CasIsHalf(ge) || CasIsMinusHalf(ge)) &&
            (CasIsHalf(Exponent(e)) || CasIsMinusHalf(Exponent(e))))
            return false;
        ExprNode* a = nullptr;
        ExprNode* b = nullptr;
        if (e->kind == kExprName && CasIsHalf(ge) && CasLinearIn(B, e, &a, &b)) {
            CasFreeTree(e);
            *expr = CasDiv(CasSub(Power(CasCopyTree(u), CasInteger(2)), b), a);
            return true;
        }
    }
    if ((g->kind == kExprArcSin || g->kind == kExprArcCos) && g->argc == 1 &&
        CasTreeEqual(g->args.first, e)) {
        CasFreeTree(e);
        *expr = Fn(g->kind == kExprArcSin ? kExprSin : kExprCos, CasCopyTree(u));
        return true;
    }
    if (e->kind <= kExprLastLeaf || !CasHasArgs(e)) return false;
    bool any = false;
    for (int i = 0; i < e->argc; ++i) {
        ExprNode* a = CasNthArg(e, i);
        if (CasSubstReplace(x, g, u, &a)) {
            CasSetNthArg(e, i, a);
            any = true;
        }
    }
    if (any) e->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return any;
}

ExprNode* CasSubstCosPowersToTan(ExprNode* expr, const ExprNode* tanNode, const ExprNode* u) {
    if (expr->kind <= kExprLastLeaf || !CasHasArgs(expr)) return expr;
    if (IsPower(expr) && expr->args.first->kind == kExprCos &&
        CasTreeEqual(expr->args.first->args.first, tanNode->args.first) &&
        Exponent(expr)->kind == kExprInteger && (Exponent(expr)->integer->magnitude[0] & 1) == 0) {
        ExprNode* n = CasDiv(CasCopyTree(Exponent(expr)), CasInteger(-2));
        CasFreeTree(expr);
        return CasEvaluate(
            Power(CasNewNode2(kExprPlus, CasOne(), Power(CasCopyTree(u), CasInteger(2))), n));
    }
    bool changed = false;
    for (int i = 0; i < expr->argc; ++i) {
        ExprNode* a = CasNthArg(expr, i);
        ExprNode* b = CasSubstCosPowersToTan(CasCopyTree(a), tanNode, u);
        if (!CasTreeEqual(a, b)) changed = true;
        CasSetNthArg(expr, i, b);
    }
    return changed ? Reevaluate(expr) : expr;
}

bool CasSubstIsPositive(const ExprNode* t) {
    switch (t->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
            return CasSign(t) == kCasSignPositive;
        case kExprPi:
        case kExprEuler:
        case kExprAbs:
            return true;
        case kExprName:
            return (t->name.assume & kExprAssumePositive) != 0;
        case kExprComplex:
            return false;
        case kExprTimes:
            return !CasForSomeArg(t, [](const ExprNode* a) { return !CasSubstIsPositive(a); });
        case kExprPlus: {
            ExprNode* first = CasCopyTree(t->args.first);
            const bool ok = CasIsPositive(first) != 0;
            CasFreeTree(first);
            if (!ok) return false;
            for (int i = 1; i < t->argc; ++i)
                if (!CasSubstIsPositive(CasNthArg(const_cast<ExprNode*>(t), i))) return false;
            return true;
        }
        case kExprPower: {
            const ExprNode* b = t->args.first;
            const ExprNode* n = Exponent(t);
            if (CasIsNumberOrConst(n)) {
                if (CasSubstIsPositive(b)) return true;
                if (n->kind == kExprInteger && (n->integer->magnitude[0] & 1) == 0)
                    return (CasIsNumberOrConst(b) && !CasIsZero(b)) || !CasComplexCalc();
                if (!CasComplexCalc() && n->kind == kExprRational) {
                    ExprNode* num = nullptr;
                    ExprNode* den = nullptr;
                    CasSplitNumDen(CasCopyTree(n), &num, &den);
                    const bool even = den->kind == kExprInteger && (den->integer->magnitude[0] & 1) == 0;
                    CasFreeTree(num);
                    CasFreeTree(den);
                    return even;
                }
                return false;
            }
            return !CasComplexCalc() && CasSubstIsPositive(b);
        }
        default:
            break;
    }
    if ((t->flags & kExprFlagNumeric) == 0) return false;
    ExprNode* v = CasApproximate(CasCopyTree(t));
    const bool ok = CasIsNumber(v) && v->kind != kExprComplex && CasSign(v) == kCasSignPositive;
    CasFreeTree(v);
    return ok;
}

void CasSubstCandidates(const ExprNode* e, const ExprNode* x, ExprNode* list) {
    if (e->kind <= kExprLastLeaf || !CasHasArgs(e)) return;
    if (e->kind == kExprTimes || e->kind == kExprPlus) {
        for (int i = 0; i < e->argc; ++i) CasSubstCandidates(CasNthArg(const_cast<ExprNode*>(e), i), x, list);
        return;
    }
    if (IsPower(e) && Exponent(e)->kind == kExprInteger) {
        CasSubstCandidates(e->args.first, x, list);
        return;
    }
    if (e->kind < kExprPower || e->kind > kExprArTanh || !Holds(e, x)) return;
    CasSubstCandidates(e->kind == kExprPower ? Exponent(e) : e->args.first, x, list);
    if (e->kind == kExprAbs) return;
    CasMergeSortedArgs(list, CasCopyTree(e));
    if (!IsTrigPair(e->kind)) return;
    CasMergeSortedArgs(list, Fn(CoFunction(e->kind), CasCopyTree(e->args.first)));
    if (CasTreeEqual(e->args.first, x)) {
        CasMergeSortedArgs(list, CasEvaluate(Power(CasCopyTree(e), CasInteger(3))));
        CasMergeSortedArgs(list, CasEvaluate(Power(CasCopyTree(e), CasInteger(-1))));
    }
}

bool CasIsThree(const ExprNode* n) {
    return n && n->kind == kExprInteger && CasIntegerSignCompare(n, 3) == 0;
}

ExprNode* CasSubstMergePowerCandidates(ExprNode* list) {
    if (list->argc < 2 || !CasComplexCalc()) return list;
    ExprNode* added = CasNewLeaf(kExprList, 0);
    for (int i = 0; i < list->argc; ++i) {
        const ExprNode* p = CasNthArg(list, i);
        if (!IsPower(p)) continue;
        for (int j = 0; j < list->argc; ++j) {
            const ExprNode* q = CasNthArg(list, j);
            if (j == i || !IsPower(q) || !CasTreeEqual(p->args.first, q->args.first)) continue;
            ExprNode* g = CasUnprotect(CasPolyGcd(CasProtectNonPoly(CasCopyTree(Exponent(p))),
                                                  CasProtectNonPoly(CasCopyTree(Exponent(q)))));
            if ((g->kind == kExprInteger && !CasIsOne(g)) || g->kind == kExprRational)
                CasMergeSortedArgs(added, CasEvaluate(Power(CasCopyTree(p->args.first), g)));
            else
                CasFreeTree(g);
        }
    }
    for (int i = 0; i < list->argc; ++i) CasAppendArg(added, CasCopyTree(CasNthArg(list, i)));
    CasFreeTree(list);
    return added;
}

namespace {

// R over one denominator; the co-function of a sin or cos cube's base as
// the root of 1 - base^2, a positive denominator under a square root.
ExprNode* CubeTrialRewrite(ExprNode* R, const ExprNode* g) {
    const ExprNode* base = g->args.first;
    ExprNode* co = Fn(CoFunction(base->kind), CasCopyTree(base->args.first));
    ExprNode* root = Power(CasNewNode2(kExprPlus, CasOne(),
                                       CasNewNode2(kExprTimes, CasInteger(-1),
                                                   Power(CasCopyTree(base), CasInteger(2)))),
                           CasHalf());
    CasReplaceAll(&R, co, root);
    CasFreeTree(co);
    CasFreeTree(root);
    R = Reevaluate(R);
    ExprNode* N = nullptr;
    ExprNode* D = nullptr;
    CasSplitNumDenAny(R, &N, &D);
    if (CasTreeSize(N) < kTrigSimplifyMaxNodes) N = CasSimplifyTrigPass(N, 1);
    if (CasSubstIsPositive(D))
        D = CasEvaluate(Power(CasSimplifyExpr(CasExpandForTerms(CasPow(D, CasInteger(2)))), CasHalf()));
    else
        D = CasSimplifyExpr(CasExpandForTerms(D));
    return CasDiv(N, D);
}

// x through u on the polynomial-root route: u = (a*x^n + c)^e gives
// x = ((u^(1/e) - c)/a)^(1/n); false for other radicands.
bool RootRoute(ExprNode** R, const ExprNode* g, const ExprNode* x, const ExprNode* u) {
    ExprNode* list = CasPolyTermList(CasCopyTree(g->args.first), x);
    bool ok = list->kind == kExprList && list->argc == 2;
    ExprNode* xOfU = nullptr;
    if (ok) {
        const ExprNode* hi = CasNthArg(list, 0);
        const ExprNode* lo = CasNthArg(list, 1);
        ok = hi->args.first->kind == kExprInteger && CasIsZero(lo->args.first) && !Holds(hi, x) &&
             !Holds(lo->args.rest->node, x) && CasSign(hi->args.first) == kCasSignPositive;
        if (ok) {
            ExprNode* inner = CasSub(CasPow(CasCopyTree(u), CasDiv(CasOne(), CasCopyTree(Exponent(g)))),
                                     CasCopyTree(lo->args.rest->node));
            xOfU = CasPow(CasDiv(inner, CasCopyTree(hi->args.rest->node)),
                          CasDiv(CasOne(), CasCopyTree(hi->args.first)));
        }
    }
    CasFreeTree(list);
    if (!ok) return false;
    CasReplaceAll(R, x, xOfU);
    CasFreeTree(xOfU);
    *R = Reevaluate(*R);
    SubstDone() = !CasContainsKind(*R, kExprAbs);
    return true;
}

}  // namespace

ExprNode* CasSubstTrial(ExprNode* F, const ExprNode* g, const ExprNode* x, const ExprNode* u,
                        ExprNode** used) {
    const int M = CasTreeSize(F);
    if (IsPower(g) && CasIsMinusHalf(Exponent(g)) && g->args.first->kind == kExprPlus &&
        g->args.first->argc == 2) {
        const int d = CasPolyDegree(g->args.first, x);
        if (d >= 4 && d % 2 == 0) {
            ExprNode* h = CasPow(CasCopyTree(x), CasInteger(static_cast<std::int16_t>(d / 2)));
            ExprNode* inner = nullptr;
            ExprNode* r = CasSubstTrial(CasCopyTree(F), h, x, u, &inner);
            if (!Failed(r)) {
                if (inner) CasFreeTree(inner);
                CasFreeTree(F);
                *used = h;
                return r;
            }
            CasFreeTree(r);
            CasFreeTree(h);
        }
    }
    ExprNode* gp = CasDerivative(CasCopyTree(g), x);
    if (CasIsZero(gp) || CasContainsKind(gp, kExprDiff) || CasContainsKind(gp, kExprError)) {
        CasFreeTree(gp);
        CasFreeTree(F);
        return CasUndetermined();
    }
    ExprNode* R = CasDiv(F, gp);
    bool finishOnly = false;
    if (IsPower(g) && !CasTreeEqual(g->args.first, x) &&
        (CasIsHalf(Exponent(g)) || CasIsMinusHalf(Exponent(g))) &&
        (CasPolyDegree(g->args.first, x) > 2 || SubstDone())) {
        if (!RootRoute(&R, g, x, u)) CasSubstReplace(x, g, u, &R);
        finishOnly = true;
    } else if (IsPower(g) && IsTrigPair(g->args.first->kind) && CasIsThree(Exponent(g))) {
        R = CubeTrialRewrite(R, g);
        CasSubstReplace(x, g, u, &R);
    } else if (IsTrigPair(g->kind) && g->argc == 1) {
        CasSubstReplace(x, g, u, &R);
        R = Reevaluate(R);
        ExprNode* co = Power(Fn(CoFunction(g->kind), CasCopyTree(g->args.first)), CasInteger(2));
        ExprNode* repl = CasNewNode2(kExprPlus, CasOne(),
                                     CasNewNode2(kExprTimes, CasInteger(-1),
                                                 Power(CasCopyTree(u), CasInteger(2))));
        co = CasEvaluate(co);
        ReplaceIn(&R, co, repl);
        CasFreeTree(co);
        CasFreeTree(repl);
    } else {
        CasSubstReplace(x, g, u, &R);
        finishOnly = true;
    }
    if (!finishOnly && !Holds(R, x)) SubstDone() = true;
    R = Reevaluate(R);
    if (g->kind == kExprTan) R = CasSubstCosPowersToTan(R, g, u);
    if (CasTreeSize(R) < kSingleFractionMaxNodes) R = CasToSingleFraction(R);
    bool ok = !Holds(R, x) && !CasContainsKind(R, kExprError);
    if (ok && !SubstDone())
        ok = CasTreeSize(R) <= M + 1 || (IsPower(g) && !Holds(g->args.first, x)) ||
             g->kind == kExprTan || g->kind == kExprTanh;
    if (!ok) {
        CasFreeTree(R);
        return CasUndetermined();
    }
    return R;
}

namespace {

// The result list of a trial that worked.
ExprNode* Found(const ExprNode* candidate, ExprNode* used, ExprNode* integrand) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    CasAppendArg(list, used ? used : CasCopyTree(candidate));
    CasAppendArg(list, integrand);
    return list;
}

ExprNode* TryOne(const ExprNode* candidate, const ExprNode* f, const ExprNode* x, const ExprNode* u) {
    ExprNode* used = nullptr;
    ExprNode* r = CasSubstTrial(CasCopyTree(f), candidate, x, u, &used);
    if (Failed(r)) {
        CasFreeTree(r);
        return nullptr;
    }
    return Found(candidate, used, r);
}

}  // namespace

ExprNode* CasSubstTryCandidates(ExprNode* list, const ExprNode* f, const ExprNode* x,
                                const ExprNode* u) {
    ExprNode* found = nullptr;
    for (int i = 0; i < list->argc && !found; ++i) {
        const ExprNode* c = CasNthArg(list, i);
        if (CasTreeCompare(c, f) != 0) found = TryOne(c, f, x, u);
    }
    for (int i = 0; i < list->argc && !found; ++i) {
        const ExprNode* c = CasNthArg(list, i);
        const bool fn = c->kind != kExprPower && c->argc == 1 && CasHasArgs(c);
        const bool ratPower = IsPower(c) && CasIsNumber(Exponent(c)) && Exponent(c)->kind != kExprInteger;
        if ((fn || ratPower) && Holds(c, x) && !CasTreeEqual(c->args.first, x) &&
            CasTreeCompare(c->args.first, f) != 0)
            found = TryOne(c->args.first, f, x, u);
    }
    CasFreeTree(list);
    return found ? found : CasUndetermined();
}

ExprNode* CasSubstSinSquareRewrite(const ExprNode* f, const ExprNode* list) {
    for (int i = 0; i < list->argc; ++i) {
        const ExprNode* s = CasNthArg(const_cast<ExprNode*>(list), i);
        if (!IsTrigPair(s->kind) || s->argc != 1) continue;
        ExprNode* square = CasEvaluate(Power(CasCopyTree(s), CasInteger(2)));
        ExprNode* repl = CasEvaluate(CasNewNode2(
            kExprPlus, CasOne(),
            CasNewNode2(kExprTimes, CasInteger(-1),
                        Power(Fn(CoFunction(s->kind), CasCopyTree(s->args.first)), CasInteger(2)))));
        ExprNode* t = CasCopyTree(f);
        ReplaceIn(&t, square, repl);
        CasFreeTree(square);
        CasFreeTree(repl);
        if (!CasContainsSubexpr(s, t) && !CasTreeEqual(t, f)) return t;
        CasFreeTree(t);
    }
    return nullptr;
}

namespace {

bool HoldsTrigPair(const ExprNode* list) {
    return CasContainsKind(list, kExprSin) && CasContainsKind(list, kExprCos);
}

ExprNode* Candidates(const ExprNode* g, const ExprNode* x) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    CasSubstCandidates(g, x, list);
    return CasSubstMergePowerCandidates(list);
}

// The sin and cos candidates after the one just used.
ExprNode* CandidatesAfter(ExprNode* list, const ExprNode* used) {
    ExprNode* rest = CasNewLeaf(kExprList, 0);
    bool seen = false;
    for (int i = 0; i < list->argc; ++i) {
        const ExprNode* c = CasNthArg(list, i);
        if (seen) CasAppendArg(rest, CasCopyTree(c));
        if (CasTreeEqual(c, used)) seen = true;
    }
    CasFreeTree(list);
    return rest;
}

}  // namespace

ExprNode* CasIntegrateBySubst(ExprNode* f, const ExprNode* x, int level, ExprNode** rest) {
    if (level > kCasMaxSubstLevel || CasContainsKind(f, kExprDiff) ||
        CasTreeSize(f) > kSubstMaxNodes) {
        *rest = f;
        return CasZero();
    }
    if (level == 0) SubstDone() = false;
    WorkName u(LevelName(level));
    ExprNode* k = nullptr;
    ExprNode* g = nullptr;
    CasSplitVarFactor(CasCopyTree(f), x, &k, &g, CasHoldsVar);
    ExprNode* list = Candidates(g, x);
    ExprNode* trig = HoldsTrigPair(list) ? CasCopyTree(list) : nullptr;
    ExprNode* found = CasSubstTryCandidates(list, g, x, u.get());
    if (Failed(found) && !CasIsOne(k)) {
        CasFreeTree(found);
        CasFreeTree(k);
        k = CasOne();
        found = CasSubstTryCandidates(Candidates(f, x), f, x, u.get());
    }
    CasFreeTree(g);
    if (Failed(found)) {
        CasFreeTree(found);
        CasFreeTree(k);
        if (trig) {
            if (ExprNode* t = CasSubstSinSquareRewrite(f, trig)) {
                CasFreeTree(f);
                f = t;
            }
            CasFreeTree(trig);
        }
        *rest = f;
        return CasZero();
    }
    for (int inner = level + 1;; ++inner) {
        const ExprNode* used = CasNthArg(found, 0);
        ExprNode* restU = nullptr;
        ExprNode* A = CasIntegrateByKind(CasCopyTree(CasNthArg(found, 1)), u.get(), &restU,
                                         inner);
        if (!CasIsIntegerZeroLeaf(A)) {
            ReplaceIn(&A, u.get(), used);
            if (CasIsIntegerZeroLeaf(restU)) {
                *rest = restU;
            } else {
                ReplaceIn(&restU, u.get(), used);
                *rest = CasMul(CasMul(CasCopyTree(k), restU), CasDerivative(CasCopyTree(used), x));
            }
            CasFreeTree(found);
            if (trig) CasFreeTree(trig);
            CasFreeTree(f);
            return CasMul(k, A);
        }
        CasFreeTree(A);
        CasFreeTree(restU);
        if (!trig) break;
        trig = CandidatesAfter(trig, used);
        CasFreeTree(found);
        found = nullptr;
        if (trig->argc == 0) break;
        CasFreeTree(k);
        k = CasOne();
        found = CasSubstTryCandidates(CasCopyTree(trig), f, x, u.get());
        if (Failed(found)) break;
    }
    if (found) CasFreeTree(found);
    if (trig) CasFreeTree(trig);
    CasFreeTree(k);
    *rest = f;
    return CasZero();
}

}  // namespace tl
