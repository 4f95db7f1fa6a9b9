#include "algebra/calculus/cas_limit.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_decimal_mode.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_marks.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_simplify_factorials.h"
#include "algebra/solve/cas_simplify_logs.h"
#include "algebra/solve/cas_simplify_trig.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/solve/cas_split_powers.h"
#include "algebra/solve/cas_simplify_powers.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_exp_rewrite.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/solve/cas_tree_utils.h"


namespace tl {

namespace {

constexpr std::uint8_t kSin = 21, kCos = 22, kArcsin = 24, kArccos = 25;
constexpr std::uint8_t kArcosh = 31, kArtanh = 32, kFactorial = 33;
constexpr const char* kRiemannName = "__0";

// Kinds whose unevaluated presence stops a limit.
bool IsHeldOperator(int kind) {
    switch (kind) {
        case kExprDiff:
        case kExprIntegral:
        case kExprLim:
        case kExprTaylor:
        case kExprPiProduct:
        case kExprSigmaSum:
        case 67:
        case kExprWith:
        case 89:
        case 90:
        case 91:
        case 92:
        case kExprMod:
        case kExprGrouping:
        case 196:
        case 204:
        case 205:
        case kExprCall: return true;
        default: return false;
    }
}

// (-1)^x and (-1)^(-x) as sin(x): oscillating once x runs to infinity.
ExprNode* MinusOnePowersToSin(ExprNode* t, const ExprNode* x) {
    if (!t || CasIsLeafKind(t->kind) || !CasHasArgs(t)) return t;
    if (t->kind == kExprPower && t->argc == 2 && CasIsMinusOne(t->args.first)) {
        const ExprNode* v = t->args.rest->node;
        ExprNode* negx = CasMul(CasMinusOne(), CasCopyTree(x));
        const bool match = CasTreeEqual(v, x) || CasTreeEqual(v, negx);
        CasFreeTree(negx);
        if (match) {
            CasFreeTree(t);
            return CasNewNode1(kSin, CasCopyTree(x));
        }
    }
    for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, MinusOnePowersToSin(CasNthArg(t, i), x));
    return t;
}

// Every u! whose argument holds x as Stirling's u^u e^-u (2 pi u)^(1/2),
// arguments first.
ExprNode* StirlingForm(ExprNode* t, const ExprNode* x) {
    if (!t || CasIsLeafKind(t->kind) || !CasHasArgs(t)) return t;
    for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, StirlingForm(CasNthArg(t, i), x));
    if (t->kind != kFactorial || t->argc != 1 || !CasContainsSubexpr(x, t->args.first)) return t;
    ExprNode* u = CasTakeFirstArgAndFree(t);
    ExprNode* r = CasNewNode2Flags(kExprPower, CasCopyTree(u), CasCopyTree(u));
    r = CasNewNode2Flags(kExprTimes, r,
                         CasNewNode2Flags(kExprPower, CasEuler(), CasNewNode2Flags(kExprTimes, CasMinusOne(), CasCopyTree(u))));
    ExprNode* root = CasNewNode2Flags(kExprPower, CasNewNode2Flags(kExprTimes, CasTwoPi(), u), CasHalf());
    return CasNewNode2Flags(kExprTimes, r, root);
}

// x / (u!)^(1/x) at plus infinity, with u of leading coefficient 1: the
// root of the factorial grows as u/e, so a x over it tends to e a (and the
// reciprocal to 1/(e a)). Null in every other shape.
ExprNode* FactorialRoot(const ExprNode* f, const ExprNode* x) {
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasSplitNumDenAny(CasCopyTree(f), &num, &den);
    ExprNode* inverse = CasPow(CasCopyTree(x), CasMinusOne());
    const auto linear = [x](const ExprNode* t) {
        return CasIsPolyInVar(t, x) && CasDegreeIn(t, x) == 1;
    };
    const auto root = [x, inverse](const ExprNode* t) {
        if (t->kind != kExprPower || t->argc != 2 || t->args.first->kind != kFactorial ||
            !CasTreeEqual(t->args.rest->node, inverse))
            return false;
        const ExprNode* u = t->args.first->args.first;
        if (!CasIsPolyInVar(u, x) || CasDegreeIn(u, x) < 1) return false;
        ExprNode* lead = CasLeadingCoeff(u, x);
        const bool one = CasIsOne(lead);
        CasFreeTree(lead);
        return one;
    };
    ExprNode* r = nullptr;
    if (linear(num) && root(den)) {
        r = CasMul(CasEuler(), CasLeadingCoeff(num, x));
    } else if (linear(den) && root(num)) {
        r = CasPow(CasMul(CasEuler(), CasLeadingCoeff(den, x)), CasMinusOne());
    }
    CasFreeTree(inverse);
    CasFreeTree(num);
    CasFreeTree(den);
    return r;
}

// The powers with an exponent in x that outgrow the others: a dominates b
// when their exponents differ by a non-integer that is not negative, or by
// an integer while a's base is not the smaller.
bool Dominates(const ExprNode* a, const ExprNode* b) {
    ExprNode* d = CasSub(CasCopyTree(a->args.rest->node), CasCopyTree(b->args.rest->node));
    bool r = false;
    if (!CasIsIntegerValued(d)) {
        r = !CasIsNegativeNumber(d);
    } else {
        ExprNode* bd = CasSub(CasCopyTree(a->args.first), CasCopyTree(b->args.first));
        r = !CasIsNegativeNumber(bd);
        CasFreeTree(bd);
    }
    CasFreeTree(d);
    return r;
}

void FindDominant(const ExprNode* t, const ExprNode* x, const ExprNode** best) {
    if (!t || CasIsLeafKind(t->kind) || !CasHasArgs(t)) return;
    if (t->kind == kExprPower && t->argc == 2 && CasContainsSubexpr(x, t->args.rest->node) &&
        (!CasIsMinusOne(t->args.first) || CasCompareWithOne(x) == kCasOrderGreater) &&
        (!*best || Dominates(t, *best)))
        *best = t;
    for (int i = 0; i < t->argc; ++i) FindDominant(CasNthArg(const_cast<ExprNode*>(t), i), x, best);
}

// Numerator and denominator divided by the exponential that dominates
// them both, so that what is left of each stays bounded or tends to a
// constant.
ExprNode* DivideByDominantExp(ExprNode* f, const ExprNode* x) {
    if (!CasContainsKind(f, kExprPower) || (f->kind == kExprPlus && CasTreeSize(f) > 100) ||
        CasTreeSize(f) > 450)
        return f;
    // Bringing f over one denominator makes no exponent in x: without one
    // there is nothing to divide by.
    const ExprNode* any = nullptr;
    FindDominant(f, x, &any);
    if (!any) return f;
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasSplitNumDen(CasCombineExpr(CasCopyTree(f)), &num, &den);
    const auto keep = [&] {
        CasFreeTree(num);
        CasFreeTree(den);
        return f;
    };
    if (CasIsOne(den) || (CasIsLeafKind(num->kind) && CasIsLeafKind(den->kind))) return keep();
    const ExprNode* nc = nullptr;
    const ExprNode* dc = nullptr;
    FindDominant(num, x, &nc);
    FindDominant(den, x, &dc);
    if (!nc || !dc) return keep();
    ExprNode* bd = CasSub(CasCopyTree(nc->args.first), CasCopyTree(dc->args.first));
    ExprNode* ed = CasSub(CasCopyTree(nc->args.rest->node), CasCopyTree(dc->args.rest->node));
    const bool smaller = CasIsIntegerValued(bd) && CasIsNegativeNumber(bd) && CasIsIntegerValued(ed);
    CasFreeTree(bd);
    CasFreeTree(ed);
    if (smaller) {
        // b^v over c^w with b < c: the numerator as (b/c)^v.
        ExprNode* divisor = CasPow(CasCopyTree(dc->args.first), CasCopyTree(nc->args.rest->node));
        if (num->kind == kExprPower && CasTreeEqual(num->args.rest->node, nc->args.rest->node)) {
            ExprNode* e = CasCopyTree(num->args.rest->node);
            ExprNode* b = CasDiv(CasTakeFirstArgAndFree(num), CasCopyTree(dc->args.first));
            num = CasPow(b, e);
        } else {
            num = CasEvaluate(CasMergeEqualExponentsPass(CasSplitPowers(CasDiv(num, CasCopyTree(divisor)))));
        }
        den = CasExpandForTerms(CasDiv(den, divisor));
        CasFreeTree(f);
        return CasDiv(num, den);
    }
    const ExprNode* chosen = Dominates(nc, dc) ? nc : dc;
    if (CasContainsSubexpr(x, chosen->args.first)) return keep();
    ExprNode* c = CasCopyTree(chosen);
    num = CasExpandForTerms(CasDiv(num, CasCopyTree(c)));
    den = CasExpandForTerms(CasDiv(den, c));
    CasFreeTree(f);
    return CasDiv(num, den);
}

// Interval of the real domain of a node's argument; false when the node has
// none to check.
// none to check.
bool DomainOf(const ExprNode* n, ExprNode** lo, ExprNode** hi) {
    *lo = *hi = nullptr;
    switch (n->kind) {
        case kExprPower: {
            if (n->argc != 2) return false;
            const ExprNode* v = n->args.rest->node;
            if (v->kind != kExprRational || v->argc != 2) return false;
            int den = 0;
            if (!CasSmallIntegerValue(v->args.rest->node, &den)) return false;
            if (den % 2 != 0) return false;
            *lo = CasZero();
            *hi = CasPlusInfinity();
            return true;
        }
        case kExprLn:
        case kExprLog:
            *lo = CasZero();
            *hi = CasPlusInfinity();
            return true;
        case kArcsin:
        case kArccos:
        case kArtanh:
            *lo = CasMinusOne();
            *hi = CasOne();
            return true;
        case kArcosh:
            *lo = CasOne();
            *hi = CasPlusInfinity();
            return true;
        default: return false;
    }
}

// The sign of the derivative of u at the point: 1, -1 or 0.
int SlopeSign(const ExprNode* u, const ExprNode* x, const ExprNode* point) {
    ExprNode* d = CasDerivativeSignum(CasCopyTree(u), x);
    ExprNode* v = point->kind == kExprInfinity ? d : CasSubstAt(d, x, CasCopyTree(point));
    int s = 0;
    if (CasIsNumber(v)) {
        s = CasIsZero(v) ? 0 : CasIsNegativeNumber(v) ? -1 : 1;
    } else if (CasIsStrictlyPositive(v)) {
        s = 1;
    } else if (CasIsNegative(v)) {
        s = -1;
    }
    CasFreeTree(v);
    return s;
}

int OutsideAtNode(const ExprNode* n, const ExprNode* x, const ExprNode* point, int dir) {
    ExprNode* lo = nullptr;
    ExprNode* hi = nullptr;
    if (!DomainOf(n, &lo, &hi)) return 0;
    const ExprNode* u = n->args.first;
    int out = 0;
    if (CasContainsSubexpr(x, u)) {
        ExprNode* v = CasSubstAt(CasCopyTree(u), x, CasCopyTree(point));
        if (v->kind == kExprInfinity) {
            out = (CasIsPlusInfinity(v) && hi->kind != kExprInfinity) ||
                  (CasIsMinusInfinity(v) && lo->kind != kExprInfinity) || CasIsUnsignedInfinity(v);
        } else if (CasIsNumber(v)) {
            const int cl = CasCompare(v, lo);
            const int ch = hi->kind == kExprInfinity ? kCasOrderLess : CasCompare(v, hi);
            if (cl == kCasOrderLess || ch == kCasOrderGreater) {
                out = 1;
            } else if (cl == kCasOrderEqual || ch == kCasOrderEqual) {
                if (dir == 0) {
                    out = 1;
                } else {
                    const int s = SlopeSign(u, x, point);
                    out = s * dir * (cl == kCasOrderEqual ? -1 : 1) > 0;
                }
            }
        }
        CasFreeTree(v);
    }
    CasFreeTree(lo);
    CasFreeTree(hi);
    return out;
}

bool IsPowerSplit(const ExprNode* t) {
    return t->kind == kExprPower && t->argc == 2;
}

void SplitOne(ExprNode* t, const ExprNode* x, ExprNode** c, ExprNode** v, CasVarPredicate pred) {
    if (t->kind == kExprTimes) {
        ExprNode* cs = CasOne();
        ExprNode* vs = CasOne();
        for (int i = 0; i < t->argc; ++i) {
            ExprNode* a = nullptr;
            ExprNode* b = nullptr;
            SplitOne(CasCopyTree(CasNthArg(t, i)), x, &a, &b, pred);
            cs = CasMul(cs, a);
            vs = CasMul(vs, b);
        }
        CasFreeTree(t);
        *c = cs;
        *v = vs;
        return;
    }
    if (IsPowerSplit(t)) {
        const ExprNode* e = t->args.rest->node;
        if (pred(e, x)) {
            *c = CasOne();
            *v = t;
            return;
        }
        ExprNode* a = nullptr;
        ExprNode* b = nullptr;
        SplitOne(CasCopyTree(t->args.first), x, &a, &b, pred);
        if (e->kind == kExprInteger || CasIsPositive(a) || CasIsPositive(b)) {
            *c = CasPow(a, CasCopyTree(e));
            *v = CasPow(b, CasCopyTree(e));
            CasFreeTree(t);
            return;
        }
        CasFreeTree(a);
        CasFreeTree(b);
    }
    if (pred(t, x)) {
        *c = CasOne();
        *v = t;
    } else {
        *c = t;
        *v = CasOne();
    }
}

int DirectionOf(ExprNode* d, bool* ok) {
    *ok = true;
    if (d->kind == kExprInfinity && CasHasArgs(d)) {
        if (CasIsPlusInfinity(d)) return 1;
        if (CasIsMinusInfinity(d)) return -1;
        return 0;
    }
    if (CasIsZero(d)) return 0;
    if (CasIsPositive(d)) return 1;
    if (CasIsNegative(d)) return -1;
    *ok = false;
    return 0;
}

ExprNode* SimplifyLogsOf(ExprNode* f) {
    if (CasTreeSize(f) < 100) f = CasFactorNumDen(f);
    return CasSimplifyLogs(f);
}

ExprNode* ClearAllEvaluated(ExprNode* t) {
    if (!t) return t;
    t->flags = static_cast<std::uint8_t>(t->flags & ~(kExprFlagEvaluated | kExprFlagMarkField));
    if (!CasIsLeafKind(t->kind) && CasHasArgs(t))
        for (int i = 0; i < t->argc; ++i) ClearAllEvaluated(CasNthArg(t, i));
    return t;
}

// The limit at every element of a list of points; null when any of them
// is not found. f is consumed.
ExprNode* LimitAtEach(ExprNode* f, const ExprNode* x, const ExprNode* points, int dir) {
    ExprNode* out = CasNewLeaf(kExprList, 0);
    for (int i = 0; i < points->argc; ++i) {
        ExprNode* r = CasLimitChecked(CasCopyTree(f), x, CasNthArg(const_cast<ExprNode*>(points), i), dir, 0);
        if (CasIsUndetermined(r)) {
            CasFreeTree(r);
            CasFreeTree(out);
            CasFreeTree(f);
            return nullptr;
        }
        CasAppendArg(out, r);
    }
    CasFreeTree(f);
    return out;
}

// (1/x) Sigma(f(n/x), n, 1, x) at plus infinity: the integral of f from 0
// to 1, in the name "x". Null when the expression has another form.
ExprNode* RiemannIntegral(const ExprNode* e, const ExprNode* x) {
    ExprNode* f = nullptr;
    const auto sigmaOverX = [x](const ExprNode* t) {
        return t->kind == kExprSigmaSum && t->argc == 4 && CasIsOne(CasNthArg(const_cast<ExprNode*>(t), 2)) &&
               CasTreeEqual(CasNthArg(const_cast<ExprNode*>(t), 3), x) &&
               CasNthArg(const_cast<ExprNode*>(t), 1)->kind == kExprName;
    };
    const ExprNode* sigma = nullptr;
    ExprNode* times = nullptr;
    if (e->kind == kExprTimes) {
        times = CasMul(CasCopyTree(e), CasCopyTree(x));
        if (sigmaOverX(times)) {
            sigma = times;
            f = CasCopyTree(times->args.first);
        }
    } else if (sigmaOverX(e)) {
        sigma = e;
        f = CasMul(CasCopyTree(e->args.first), CasCopyTree(x));
    }
    if (!f) {
        CasFreeTree(times);
        return nullptr;
    }
    // n as t x: the summand must then be free of x and of every other name.
    ExprNode* t = CasNewName(kRiemannName);
    CasReserveWorkName(t);
    ExprNode* g = CasSubstAt(f, CasNthArg(const_cast<ExprNode*>(sigma), 1),
                             CasMul(CasCopyTree(t), CasCopyTree(x)));
    CasFreeTree(times);
    ExprNode* names = CasListVariables(g);
    const bool only = names->argc == 1 && CasTreeEqual(names->args.first, t);
    CasFreeTree(names);
    ExprNode* result = nullptr;
    if (only) {
        ExprNode* xName = CasNameX();
        CasReplaceAll(&g, t, xName);
        ExprNode* integral = CasNewNode2(kExprIntegral, g, xName);
        CasAppendArg(integral, CasZero());
        CasAppendArg(integral, CasOne());
        g = nullptr;
        result = CasEvaluate(integral);
    }
    CasFreeTree(g);
    CasReleaseWorkName(t);
    CasFreeTree(t);
    return result;
}

}  // namespace

bool CasHoldsHeldOperator(const ExprNode* t) {
    return CasTreeAny(t, [](const ExprNode* n) { return IsHeldOperator(n->kind) ? 1 : 0; }) != 0;
}

ExprNode* CasUndetermined() {
    return CasNewLeaf(kExprNoResult, 0);
}

bool CasIsUndetermined(const ExprNode* t) {
    return !t || t->kind == kExprNoResult;
}

bool CasIsOscillation(const ExprNode* t) {
    return t && (t->kind == kSin || t->kind == kCos) && t->argc == 1 && CasHasArgs(t) &&
           t->args.first->kind == kExprInfinity;
}

int CasOscillationSign(const ExprNode* t) {
    return CasIsOscillation(t) ? (t->flags >> 4) & 0x3 : 0;
}

ExprNode* CasOscillationMarker(int sign) {
    ExprNode* m = CasNewNode1Raw(kSin, CasPlusInfinity());
    m->flags = static_cast<std::uint8_t>(kExprFlagEvaluated | (sign << 4));
    return m;
}

bool CasLimitHoldsTrigOfInfinity(const ExprNode* t) {
    return CasTreeAny(t, [](const ExprNode* n) {
               return (n->kind == kSin || n->kind == kCos) && CasHasArgs(n) &&
                              CasContainsKind(n->args.first, kExprInfinity)
                          ? 1
                          : 0;
           }) != 0 ||
           CasIsOscillation(t);
}

bool CasLimitHoldsInfinity(const ExprNode* t) {
    return t && (t->kind == kExprInfinity ||
                 CasTreeAny(t, [](const ExprNode* n) { return n->kind == kExprInfinity ? 1 : 0; }));
}

int CasLimitExponentSign(const ExprNode* e) {
    const CasSignTestModeScope strict(kCasSignStrict);
    return CasSign(e);
}

bool CasLimitIsIndefinitePower(const ExprNode* t) {
    if (!t || t->kind != kExprPower || t->argc != 2 || !CasHasArgs(t)) return false;
    const ExprNode* b = t->args.first;
    const ExprNode* e = t->args.rest->node;
    if (CasLimitHoldsInfinity(e)) return false;
    const bool infinite = CasLimitHoldsInfinity(b) && !CasLimitHoldsTrigOfInfinity(b);
    if (!CasIsZero(b) && !infinite) return false;
    const int sign = CasLimitExponentSign(e);
    return sign != kCasSignPositive && sign != kCasSignNegative && sign != kCasSignZero;
}

bool CasLimitHoldsIndefinitePower(const ExprNode* t) {
    return t && CasTreeAny(t, [](const ExprNode* n) {
                    return CasLimitIsIndefinitePower(n) ? 1 : 0;
                }) != 0;
}

bool CasLimitIsErrorNode(const ExprNode* t) {
    return t && t->kind == kExprError;
}

bool CasLimitFailed(const ExprNode* t) {
    return CasIsUndetermined(t) || CasLimitIsErrorNode(t);
}

ExprNode* CasEvalUnlessMarker(ExprNode* t) {
    if (!t || CasLimitHoldsTrigOfInfinity(t)) return t;
    return CasEvaluate(t);
}

ExprNode* CasSubstAt(ExprNode* tree, const ExprNode* x, ExprNode* value) {
    ExprNode* r = CasSubstituteEvaluate(tree, x, value);
    CasFreeTree(value);
    return r;
}

ExprNode* CasLimitProbePoint(const ExprNode* point, int dir) {
    // Probing at a fixed 1E-10 rounds back to the point in 15 digits once its
    // magnitude reaches 1E5: scale the distance to the point.
    ExprNode* mag = CasApproximate(CasNewNode1(kExprAbs, CasCopyTree(point)));
    ExprNode* scale = CasCompareWithOne(mag) == kCasOrderGreater ? mag : (CasFreeTree(mag), CasOne());
    ExprNode* h = CasMul(CasApproximate(CasPow(CasTen(), CasInteger(-10))), scale);
    if (dir < 0) h = CasMul(CasMinusOne(), h);
    return CasAdd(CasCopyTree(point), h);
}

ExprNode* CasLimitDivideByDominantExp(ExprNode* f, const ExprNode* x) {
    return DivideByDominantExp(f, x);
}

ExprNode* CasLimitStirling(ExprNode* f, const ExprNode* x) {
    if (!CasContainsKind(f, kFactorial)) return f;
    return CasEvaluate(CasClearEvaluated(StirlingForm(f, x)));
}

int CasLimitBudget() {
    return CasGlobals().modes.limitBudget;
}

void CasSetLimitBudget(int budget) {
    CasGlobals().modes.limitBudget = budget;
}

bool CasHoldsVar(const ExprNode* subtree, const ExprNode* var) {
    return CasContainsSubexpr(var, subtree) != 0;
}

void CasSplitVarFactor(ExprNode* expr, const ExprNode* x, ExprNode** constant, ExprNode** variable,
                       CasVarPredicate pred) {
    if (CasTreeSize(expr) < 100) expr = CasToSingleFraction(expr);
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasSplitNumDen(expr, &num, &den);
    ExprNode* nc = nullptr;
    ExprNode* nv = nullptr;
    SplitOne(num, x, &nc, &nv, pred);
    if (CasIsOne(den)) {
        CasFreeTree(den);
        *constant = nc;
        *variable = nv;
        return;
    }
    ExprNode* dc = nullptr;
    ExprNode* dv = nullptr;
    SplitOne(den, x, &dc, &dv, pred);
    *constant = CasDiv(nc, dc);
    *variable = CasDiv(nv, dv);
}

ExprNode* CasAbsToSqrtSquare(ExprNode* t) {
    if (!t || CasIsLeafKind(t->kind) || !CasHasArgs(t)) return t;
    for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, CasAbsToSqrtSquare(CasNthArg(t, i)));
    if (t->kind != kExprAbs) return t;
    ExprNode* u = CasTakeFirstArgAndFree(t);
    return CasNewNode2Flags(kExprPower, CasNewNode2Flags(kExprPower, u, CasTwo()), CasHalf());
}

int CasLimitOutsideDomain(const ExprNode* expr, const ExprNode* x, const ExprNode* point, int dir) {
    if (!expr || CasIsLeafKind(expr->kind) || !CasHasArgs(expr) || expr->kind == kExprPiecewise)
        return 0;
    for (int i = 0; i < expr->argc; ++i)
        if (CasLimitOutsideDomain(CasNthArg(const_cast<ExprNode*>(expr), i), x, point, dir)) return 1;
    if ((expr->kind == kExprLn || expr->kind == kExprLog) && dir == 0)
        return OutsideAtNode(expr, x, point, 1) || OutsideAtNode(expr, x, point, -1);
    return OutsideAtNode(expr, x, point, dir);
}

ExprNode* CasLimitChecked(ExprNode* expr, const ExprNode* x, const ExprNode* point, int dir,
                          int depth) {
    if (!CasComplexCalc() && CasLimitOutsideDomain(expr, x, point, dir)) {
        CasFreeTree(expr);
        return CasError(kCasUndefined);
    }
    return CasLimitSided(expr, x, point, dir, depth);
}

ExprNode* CasLimitSided(ExprNode* expr, const ExprNode* x, const ExprNode* point, int dir,
                        int depth) {
    if (dir == 0 && point->kind != kExprInfinity) {
        ExprNode* r = CasLimitSided(CasCopyTree(expr), x, point, 1, depth);
        if (CasIsUndetermined(r)) {
            CasFreeTree(expr);
            return r ? r : CasUndetermined();
        }
        ExprNode* l = CasLimitSided(expr, x, point, -1, depth);
        if (CasIsUndetermined(l) || CasTreeCompare(l, r) == 0) {
            CasFreeTree(r);
            return l ? l : CasUndetermined();
        }
        if (CasErrorHasCode(l, kCasUndefined) || CasErrorHasCode(r, kCasUndefined)) {
            CasFreeTree(l);
            CasFreeTree(r);
            return CasError(kCasUndefined);
        }
        ExprNode* diff = CasSub(CasCopyTree(l), CasCopyTree(r));
        ExprNode* names = CasListVariables(diff);
        if (names->argc == 1 && CasHasArgs(names)) {
            // One parameter: the sides agree only where the difference
            // vanishes. No such value: they never agree. Some: they agree
            // for those values alone, which the parameter need not take.
            ExprNode* solutions = CasSolveExprForVar(diff, names->args.first);
            const bool none = solutions->kind == kExprList && !CasHasArgs(solutions);
            CasFreeTree(solutions);
            CasFreeTree(names);
            CasFreeTree(l);
            CasFreeTree(r);
            return none ? CasError(kCasUndefined) : CasUndetermined();
        }
        CasFreeTree(names);
        diff = CasRealZerosToExact(CasApproximate(diff));
        ExprNode* result = nullptr;
        if (CasIsZero(diff)) {
            result = l;
            l = nullptr;
        } else if (CasIsNumberOrComplex(diff) || diff->kind == kExprInfinity ||
                   (CasIsOscillation(l) != CasIsOscillation(r))) {
            result = CasError(kCasUndefined);
        } else {
            result = CasUndetermined();
        }
        CasFreeTree(diff);
        CasFreeTree(l);
        CasFreeTree(r);
        return result;
    }
    ExprNode* r = CasLimitEval(CasCopyTree(expr), x, point, dir, depth, 0);
    // An oscillating value has no limit: its evaluation says so.
    if (!CasIsUndetermined(r) && CasLimitHoldsTrigOfInfinity(r)) r = CasEvaluate(ClearAllEvaluated(r));
    if (CasErrorHasCode(r, kLimitCodeLHopitalFailed) || CasErrorHasCode(r, kCasDomain)) {
        CasFreeTree(r);
        r = CasUndetermined();
    }
    if (!CasIsUndetermined(r)) {
        CasFreeTree(expr);
        return r;
    }
    CasFreeTree(r);
    r = CasLimitEval(expr, x, point, dir, depth, 1);
    if (CasErrorHasCode(r, kLimitCodeLHopitalFailed)) {
        CasFreeTree(r);
        return CasUndetermined();
    }
    return r ? r : CasUndetermined();
}

ExprNode* CasLimitCore(ExprNode* node, bool mapListPoint) {
    if (CasRejectLogicArg(&node)) return node;
    if (node->argc < 2 || !CasHasArgs(node)) return CasMarkEvaluated(node);
    if (CasIsOneRowMatrix(node->args.first)) return CasMapOverMatrixRow(node);
    for (int i = 0; i < node->argc; ++i)
        if (CasNthArg(node, i)->kind == kExprList && (i != 2 || mapListPoint))
            return CasMapOverListArgs(node, kExprList);
    for (int i = 0; i < node->argc; ++i)
        if (CasNthArg(node, i)->kind == kExprMatrix) return CasAttachError(node, kCasWrongArgumentType);
    if (!CasContainsKind(node, kExprPiecewise) &&
        CasTreeAny(node, [](const ExprNode* n) { return CasIsRelation(n); }))
        return CasAttachError(node, kCasWrongArgumentType);
    const ExprNode* X = CasNthArg(node, 1);
    if (X->kind != kExprName) return CasMarkEvaluated(node);
    for (int i = 0; i < node->argc; ++i) {
        if (CasHoldsHeldOperator(CasNthArg(node, i))) {
            if (node->argc >= 3 && CasIsPlusInfinity(CasNthArg(node, 2)) &&
                CasContainsKind(node->args.first, kExprSigmaSum)) {
                if (ExprNode* integral = RiemannIntegral(node->args.first, X)) {
                    CasFreeTree(node);
                    return integral;
                }
            }
            if (CasHoldsVar(node->args.first, X)) return CasMarkEvaluated(node);
            return CasUnwrap(node);
        }
    }
    if (!CasContainsKind(node, kExprPiecewise) && CasTreeAny(node->args.first, [](const ExprNode* n) {
            return CasIsUnsignedInfinity(n);
        })) {
        CasFreeTree(node);
        return CasInfinity();
    }

    // Additive and multiplicative constants apart.
    ExprNode* F = CasCopyTree(node->args.first);
    // Quotients of factorials grouped term by term, so that (x + 1)!/x! - x
    // cancels before any single fraction or Stirling form is made of it.
    if (F->kind == kExprPlus && CasContainsKind(F, kFactorial))
        F = CasEvaluate(CasClearEvaluated(CasSimplifyFactorials(F)));
    ExprNode* A = CasZero();
    if (F->kind == kExprPlus) {
        ExprNode* rest = CasZero();
        for (int i = 0; i < F->argc; ++i) {
            ExprNode* t = CasCopyTree(CasNthArg(F, i));
            if (CasHoldsVar(t, X)) rest = CasAdd(rest, t);
            else A = CasAdd(A, t);
        }
        CasFreeTree(F);
        F = rest;
    }
    ExprNode* M = nullptr;
    if (CasContainsKind(F, kExprReal)) {
        M = CasOne();
        if (F->kind == kExprTimes) {
            ExprNode* rest = CasOne();
            for (int i = 0; i < F->argc; ++i) {
                ExprNode* t = CasCopyTree(CasNthArg(F, i));
                if (CasHoldsVar(t, X)) rest = CasMul(rest, t);
                else M = CasMul(M, t);
            }
            CasFreeTree(F);
            F = rest;
        }
    } else {
        ExprNode* v = nullptr;
        CasSplitVarFactor(F, X, &M, &v, CasHoldsVar);
        F = v;
    }
    if (CasContainsKind(F, kFactorial)) {
        // Numeric factors into sums first, so that (n + 2)!/n! groups.
        CasDistributeNumericPass(&F);
        F = CasSimplifyFactorials(F);
    }
    ExprNode* P = node->argc >= 3 ? CasCopyTree(CasNthArg(node, 2)) : CasZero();
    if (CasContainsKind2(F, kExprLn, kExprLog)) F = SimplifyLogsOf(F);
    if (CasContainsKind(F, kSin) && CasContainsKind(F, kCos) && CasTreeSize(F) < 100)
        F = CasSimplifyTrig(F);
    if (CasContainsKind(F, kExprEuler) && CasContainsKind(F, kExprComplex)) F = CasExpToTrigCore(F);

    bool flipped = false;
    if (CasIsMinusInfinity(P)) {
        F = CasSubstAt(F, X, CasMul(CasMinusOne(), CasCopyTree(X)));
        CasFreeTree(P);
        P = CasPlusInfinity();
        flipped = true;
    }
    bool absOuter = false;
    if (F->kind == kExprAbs &&
        (CasIsPlusInfinity(P) || (node->argc >= 4 && !CasIsZero(CasNthArg(node, 3))))) {
        absOuter = true;
        F = CasTakeFirstArgAndFree(F);
    }
    if (CasIsPlusInfinity(P) && CasContainsKind(F, kFactorial)) {
        if (ExprNode* root = FactorialRoot(F, X)) {
            CasFreeTree(F);
            CasFreeTree(P);
            CasFreeTree(node);
            return CasAdd(CasMul(root, M), A);
        }
    }
    if (CasIsPlusInfinity(P)) {
        F = MinusOnePowersToSin(F, X);
        F = CasLimitStirling(F, X);
    }
    F = DivideByDominantExp(F, X);
    if (P->kind != kExprInfinity && !CasIsZero(P) && P->kind != kExprReal && P->kind != kExprList &&
        !CasContainsKind(F, kExprAbs)) {
        ExprNode* G = CasSubstAt(CasCopyTree(F), X, CasAdd(CasCopyTree(X), CasCopyTree(P)));
        if (CasTreeSize(G) <= CasTreeSize(F)) {
            CasFreeTree(F);
            F = G;
            CasFreeTree(P);
            P = CasZero();
        } else {
            CasFreeTree(G);
        }
    }

    int D = 0;
    bool fail = false;
    if (node->argc >= 4) {
        ExprNode* d = CasCopyTree(CasNthArg(node, 3));
        if (flipped) d = CasMul(CasMinusOne(), d);
        if (CasIsRelation(d)) fail = true;
        d = CasApproximate(d);
        // A direction holding names has a sign that is not known yet.
        const bool symbolic = !fail && CasContainsKind(d, kExprName);
        if (!fail && !symbolic && d->kind != kExprReal && d->kind != kExprInteger &&
            d->kind != kExprInfinity) {
            CasFreeTree(d);
            CasFreeTree(F);
            CasFreeTree(A);
            CasFreeTree(M);
            CasFreeTree(P);
            return CasAttachError(node, kCasWrongArgumentType);
        }
        bool ok = true;
        D = DirectionOf(d, &ok);
        CasFreeTree(d);
        if (fail) {
            CasFreeTree(F);
            CasFreeTree(A);
            CasFreeTree(M);
            CasFreeTree(P);
            return CasAttachError(node, kCasWrongArgumentType);
        }
        if (!ok) fail = true;
    }
    if (!fail && P->kind == kExprInfinity) {
        if ((CasIsPlusInfinity(P) && D == 1) || (CasIsMinusInfinity(P) && D == -1)) {
            CasFreeTree(F);
            CasFreeTree(A);
            CasFreeTree(M);
            CasFreeTree(P);
            return CasAttachError(node, kCasDomain);
        }
        D = CasIsPlusInfinity(P) ? -1 : CasIsMinusInfinity(P) ? 1 : 0;
    }
    ExprNode* R = nullptr;
    if (fail) {
        CasFreeTree(F);
    } else if (P->kind == kExprList) {
        R = LimitAtEach(F, X, P, D);
    } else {
        R = CasLimitChecked(F, X, P, D, 0);
    }
    CasFreeTree(P);
    if (CasIsUndetermined(R)) {
        CasFreeTree(R);
        CasFreeTree(A);
        CasFreeTree(M);
        return CasMarkEvaluated(node);
    }
    CasFreeTree(node);
    if (R->kind == kExprError) {
        CasFreeTree(A);
        CasFreeTree(M);
        return R;
    }
    if (absOuter) R = CasEvaluate(CasNewNode1(kExprAbs, R));
    R = CasEvalUnlessMarker(R);
    if (!CasIsOne(M)) R = CasIsOscillation(R) ? CasMulLimitByConst(M, R) : CasMul(M, R);
    else CasFreeTree(M);
    if (!CasIsZero(A)) R = CasIsOscillation(R) ? CasNewNode2Flags(kExprPlus, A, R) : CasAdd(A, R);
    else CasFreeTree(A);
    if (CasLimitHoldsInfinity(R) && !CasLimitHoldsTrigOfInfinity(R) && CasTreeSize(R) < 100 &&
        R->kind != kExprInfinity && R->kind != kExprList) {
        if (!CasContainsKind(R, kExprName)) {
            ExprNode* s = CasSimplifyExpr(CasEvaluate(CasNewNode1(kExprSignum, CasCopyTree(R))));
            CasFreeTree(R);
            R = CasMul(CasPlusInfinity(), s);
        } else {
            R = CasSimplifyExpr(R);
        }
    }
    if (CasContainsKind2(R, kExprLn, kExprLog) && CasContainsKind(R, kExprPlus)) R = SimplifyLogsOf(R);
    return R;
}

ExprNode* CasFnLim(ExprNode* node) {
    CasSetLimitBudget(kLimitBudgetCommand);
    ExprNode* r = CasLimitCore(node);
    if (CasSymbolicBlocked() && CasContainsKind(r, kExprLim)) r = CasAttachError(r, kCasCantSolve);
    return r;
}

ExprNode* CasLimitInternal(ExprNode* node) {
    CasSetLimitBudget(kLimitBudgetInternal);
    return CasLimitCore(node, false);
}

ExprNode* CasLimitService(ExprNode* expr, const ExprNode* var, ExprNode* point, int direction) {
    ExprNode* lim = CasNewNode2Flags(kExprLim, expr, CasCopyTree(var));
    CasAppendArg(lim, point);
    if (direction != 0) CasAppendArg(lim, CasInteger(static_cast<std::int16_t>(direction)));
    return CasLimitInternal(lim);
}

}  // namespace tl
