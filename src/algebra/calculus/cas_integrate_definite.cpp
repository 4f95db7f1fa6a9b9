#include "algebra/calculus/cas_integrate_definite.h"

#include <algorithm>
#include <vector>

#include "algebra/calculus/cas_complex_scope.h"
#include "algebra/calculus/cas_delta.h"
#include "algebra/calculus/cas_integral.h"
#include "algebra/calculus/cas_integrate_split.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/calculus/cas_limit.h"
#include "algebra/calculus/cas_series.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_poly_vars.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_complex_expand.h"
#include "algebra/solve/cas_complex_value.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify_trig.h"
#include "algebra/solve/cas_solve_inequality.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_text.h"

namespace tl {

namespace {

// At most this many instances of a solution with an integer constant.
constexpr int kConstnMaxValues = 100;

const ExprNode* Arg(const ExprNode* node, int i) {
    return CasNthArg(const_cast<ExprNode*>(node), i);
}

bool Holds(const ExprNode* t, const ExprNode* x) {
    return CasIntegHolds(t, x);
}

bool IsErrorish(const ExprNode* t) {
    return t->kind == kExprError || t->kind == kExprUndefined || CasFindErrorCode(t) != 0 ||
           CasHasUndefined(t);
}

bool HoldsInfinity(const ExprNode* t) {
    return CasContainsKind(t, kExprInfinity) != 0;
}

ExprNode* RealFromText(const char* text) {
    BcdReal v{};
    BcdFromText(text, v);
    return CasBcdToNode(v);
}

ExprNode* ApproxBound(const ExprNode* b) {
    if (CasIsMinusInfinity(b)) return RealFromText("-9E999");
    if (CasIsPlusInfinity(b)) return RealFromText("9E999");
    return CasApproximate(CasCopyTree(b));
}

// Numerator and denominator of t over one denominator, the parts the
// fraction step kept apart evaluated again.
void SplitOverOneDenominator(const ExprNode* t, ExprNode** num, ExprNode** den) {
    CasSplitNumDen(CasToSingleFraction(CasCopyTree(t)), num, den);
    *num = CasEvaluate(CasClearEvaluated(CasUnprotect(*num)));
    *den = CasEvaluate(CasClearEvaluated(CasUnprotect(*den)));
}

bool IsReal(const ExprNode* t) {
    return t->kind == kExprReal || t->kind == kExprInteger || t->kind == kExprRational;
}

// While F holds heaviside and is taken at a lower bound or on the right of a
// point (dir 1: side 1), or at an upper bound or on the left (side 2), the
// limit engine reads the side, so that a jump of a heaviside in F is counted
// at a point inside the range. Back to 0 on leaving.
class HeavisideSideScope {
public:
    HeavisideSideScope(const ExprNode* F, int dir) {
        if (CasContainsKind(F, kExprHeavisideKind)) CasGlobals().modes.heavisideSide = dir > 0 ? 1 : 2;
    }
    ~HeavisideSideScope() { CasGlobals().modes.heavisideSide = 0; }
    HeavisideSideScope(const HeavisideSideScope&) = delete;
    HeavisideSideScope& operator=(const HeavisideSideScope&) = delete;
};

// lim(F, x, p) from one side; null when it stays or has no value.
ExprNode* OneSided(const ExprNode* F, const ExprNode* x, const ExprNode* p, int dir) {
    HeavisideSideScope side(F, dir);
    ExprNode* r = CasLimitService(CasCopyTree(F), x, CasCopyTree(p), dir);
    if (r->kind == kExprLim || CasIsUndetermined(r) || IsErrorish(r) || CasIsUnsignedInfinity(r)) {
        CasFreeTree(r);
        return nullptr;
    }
    return r;
}

// F at p by substitution, or by the one-sided limit when that gives no
// value; null when neither does.
ExprNode* ValueAt(const ExprNode* F, const ExprNode* x, const ExprNode* p, int dir) {
    ExprNode* v = nullptr;
    {
        HeavisideSideScope side(F, dir);
        v = CasReplaceExEvaluate(CasCopyTree(F), x, p);
    }
    if (!IsErrorish(v) && !CasIsUnsignedInfinity(v) && !HoldsInfinity(v)) return v;
    CasFreeTree(v);
    return OneSided(F, x, p, dir);
}

// Values holding arctan or artanh, approximated on the handheld's decimals.
ExprNode* ApproxInverseTrig(ExprNode* v) {
    if (!CasContainsKind2(v, kExprArcTan, kExprArTanh)) return v;
    BcdBackendScope handheld;
    ExprNode* a = CasApproximate(CasCopyTree(v));
    if (IsErrorish(a)) {
        CasFreeTree(v);
        return a;
    }
    CasFreeTree(a);
    return v;
}

ExprNode* FinishValue(ExprNode* R, bool swapped) {
    if (CasContainsKind(R, kExprComplex) && !CasHasSpecialFn(R)) {
        ExprNode* c = CasExpandForTerms(CasComplexToSumEval(CasComplexExpandTree(CasCopyTree(R))));
        if (CasTreeSize(c) < CasTreeSize(R)) {
            CasFreeTree(R);
            R = c;
        } else {
            CasFreeTree(c);
        }
    }
    if (swapped) R = CasMul(CasMinusOne(), R);
    return R;
}

// The bounds of node in increasing order (exact copies); true when swapped.
bool OrderedBounds(const ExprNode* node, ExprNode** lo, ExprNode** hi) {
    const ExprNode* a = Arg(node, 2);
    const ExprNode* b = Arg(node, 3);
    const bool swap = CasCompare(a, b) == kCasOrderGreater;
    *lo = CasRealsToExact(CasCopyTree(swap ? b : a));
    *hi = CasRealsToExact(CasCopyTree(swap ? a : b));
    return swap;
}

ExprNode* PrepareF(ExprNode* F, const ExprNode* lo, const ExprNode* hi) {
    const bool plain = !CasContainsKind(lo, kExprName) && !CasContainsKind(hi, kExprName) &&
                       !CasContainsKind(lo, kExprComplex) && !CasContainsKind(hi, kExprComplex);
    if (plain && !CasComplexCalc() && CasContainsKind(F, kExprArTanh)) F = CasLnArgsAbs(F);
    return F;
}

}  // namespace

bool CasIsOddIn(const ExprNode* e, const ExprNode* x) {
    if ((e->kind == kExprInteger && CasIsZero(e)) || CasTreeEqual(e, x)) return true;
    if (e->kind <= kExprLastLeaf || !CasHasArgs(e)) return false;
    switch (e->kind) {
        case kExprPlus:
            for (int i = 0; i < e->argc; ++i)
                if (!CasIsOddIn(Arg(e, i), x)) return false;
            return true;
        case kExprTimes: {
            int odd = 0;
            for (int i = 0; i < e->argc; ++i) {
                const ExprNode* a = Arg(e, i);
                if (!Holds(a, x)) continue;
                if (!CasIsOddIn(a, x)) return false;
                ++odd;
            }
            return odd % 2 == 1;
        }
        case kExprPower: {
            const ExprNode* n = Arg(e, 1);
            int k = 0;
            // An odd power of an odd base, 1/x among them.
            return CasSmallIntegerValue(n, &k) && k % 2 != 0 && CasIsOddIn(e->args.first, x);
        }
        case kExprSin:
        case kExprTan:
        case kExprSinh:
        case kExprTanh:
            return e->argc == 1 && CasIsOddIn(e->args.first, x);
        default:
            return false;
    }
}

bool CasIsOddOnSymmetricRange(const ExprNode* node) {
    ExprNode* s = CasExpandForTerms(CasAdd(CasCopyTree(Arg(node, 2)), CasCopyTree(Arg(node, 3))));
    const bool zero = s->kind == kExprInteger && CasIsZero(s);
    CasFreeTree(s);
    return zero && CasIsOddIn(node->args.first, Arg(node, 1));
}

void CasApproxBounds(const ExprNode* a, const ExprNode* b, ExprNode** A, ExprNode** B) {
    BcdBackendScope handheld;
    *A = ApproxBound(a);
    *B = ApproxBound(b);
}

namespace {

// The sign the pole at c gives the integral: 1, -1 or 0, or
// kCasPoleWithoutLimit for an odd pole strictly inside.
int PoleDivergenceSign(const ExprNode* node, const ExprNode* solution) {
    const ExprNode* x = Arg(node, 1);
    if (solution->kind != kExprEqual || !CasTreeEqual(solution->args.first, x)) return 0;
    const ExprNode* c = solution->args.rest->node;
    if (!CasIsNumberOrConst(c)) return 0;
    ExprNode *lo = nullptr, *hi = nullptr;
    const bool swapped = OrderedBounds(node, &lo, &hi);
    (void)swapped;
    ExprNode *A = nullptr, *B = nullptr, *C = nullptr;
    CasApproxBounds(lo, hi, &A, &B);
    {
        BcdBackendScope handheld;
        C = CasApproximate(CasCopyTree(c));
    }
    const bool inside = IsReal(C) && IsReal(A) && IsReal(B) &&
                        CasCompare(C, A) != kCasOrderLess && CasCompare(C, B) != kCasOrderGreater;
    const bool atLower = inside && CasCompare(C, A) == kCasOrderEqual;
    const bool atUpper = inside && CasCompare(C, B) == kCasOrderEqual;
    CasFreeTree(A);
    CasFreeTree(B);
    CasFreeTree(C);
    CasFreeTree(lo);
    CasFreeTree(hi);
    if (!inside) return 0;
    int flag = 0;
    ExprNode* request =
        CasNewSeriesRequest(CasCopyTree(x), CasCopyTree(c), CasCopyTree(node->args.first), 0);
    ExprNode* s = CasSeriesCore(request, 0, &flag);
    int sign = 0;
    if (!CasIsUndetermined(s) && !IsErrorish(s)) {
        const ExprNode* terms = Arg(s, kSeriesTermsArg);
        if (terms->kind == kExprList && terms->argc > 0) {
            const ExprNode* lead = Arg(terms, terms->argc - 1);
            int k = 0;
            const ExprNode* coef = lead->args.rest->node;
            if (CasSmallIntegerValue(lead->args.first, &k) && k < 0 &&
                (coef->flags & kExprFlagNumeric)) {
                const int cs = CasSign(coef);
                if (cs == kCasSignPositive || cs == kCasSignNegative) {
                    const int base = cs == kCasSignNegative ? -1 : 1;
                    if (k % 2 == 0)
                        sign = base;
                    else if (atLower)
                        sign = base;
                    else if (atUpper)
                        sign = -base;
                    else
                        sign = kCasPoleWithoutLimit;
                }
            }
        }
    }
    CasFreeTree(s);
    return sign;
}

}  // namespace

int CasDefiniteDivergence(ExprNode** node) {
    const ExprNode* n = *node;
    if (!CasIsNumberOrConst(Arg(n, 2)) && !CasIsSignedInfinity(Arg(n, 2))) return 0;
    if (!CasIsNumberOrConst(Arg(n, 3)) && !CasIsSignedInfinity(Arg(n, 3))) return 0;
    const ExprNode* x = Arg(n, 1);
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    SplitOverOneDenominator(n->args.first, &num, &den);
    CasFreeTree(num);
    if (!Holds(den, x)) {
        CasFreeTree(den);
        return 0;
    }
    // The factors of the denominator are solved one by one: the solver
    // takes x*ln(x)^2 apart no further than its factors.
    std::vector<ExprNode*> factors;
    if (den->kind == kExprTimes) {
        for (int i = 0; i < den->argc; ++i)
            if (Holds(Arg(den, i), x)) factors.push_back(CasCopyTree(Arg(den, i)));
        CasFreeTree(den);
    } else {
        factors.push_back(den);
    }
    ExprNode* error = nullptr;
    ExprNode* S = CasNewLeaf(kExprList, 0);
    for (ExprNode* f : factors) {
        ExprNode* part = error ? nullptr : CasSolveExprForVar(f, x);
        if (!part) {
            CasFreeTree(f);
        } else if (part->kind == kExprError) {
            error = part;
        } else {
            for (int i = 0; part->kind == kExprList && i < part->argc; ++i)
                CasAppendArg(S, CasCopyTree(Arg(part, i)));
            CasFreeTree(part);
        }
    }
    if (error) {
        CasFreeTree(S);
        if (CasErrorHasCode(error, kCasNonReal)) {
            CasFreeTree(error);
            return 17;
        }
        CasFreeTree(*node);
        *node = error;
        return 2;
    }
    // Every pole in the range must agree: one infinity against the other
    // leaves the value to the evaluation at the bounds.
    int r = 0;
    for (int i = 0; i < S->argc; ++i) {
        const int s = PoleDivergenceSign(*node, Arg(S, i));
        if (s == 0) continue;
        if (s == kCasPoleWithoutLimit) {
            r = s;
            break;
        }
        if (r != 0 && s != r) {
            r = 0;
            break;
        }
        r = s;
    }
    CasFreeTree(S);
    return r;
}

void CasSetRealFlagForRange(const ExprNode* node) {
    ExprNode *lo = nullptr, *hi = nullptr;
    OrderedBounds(node, &lo, &hi);
    ExprNode *A = nullptr, *B = nullptr;
    CasApproxBounds(lo, hi, &A, &B);
    const bool reals = A->kind == kExprReal && B->kind == kExprReal && !CasTreeEqual(A, B);
    CasFreeTree(A);
    CasFreeTree(B);
    CasFreeTree(lo);
    CasFreeTree(hi);
    if (reals)
        CasSetIntegrandReal(1);
    else
        CasSetIntegrandReal(CasComplexCalc() && !CasGetVarsReal() ? 0 : 1);
}

namespace {

// The relation e rel v solved for x holds constn, for v = first (and
// second when given).
bool InequalityHasConstn(const ExprNode* e, const ExprNode* x, int first, const int* second,
                         int rel) {
    const int values[2] = {first, second ? *second : 0};
    for (int i = 0; i < (second ? 2 : 1); ++i) {
        ExprNode* probe = CasReplaceExEvaluate(CasCopyTree(e), x, CasIntegerFromLong(values[i]));
        const bool other = CasContainsKind(probe, kExprName) != 0;
        CasFreeTree(probe);
        if (other) continue;
        ExprNode* relation = CasNewNode2(rel, CasCopyTree(e), CasIntegerFromLong(values[i]));
        ExprNode* S = nullptr;
        {
            CasComplexCalcScope real(0);
            S = CasSolveInequality(relation, x);
        }
        const bool constn = CasContainsKind(S, kExprConstN) != 0;
        CasFreeTree(S);
        if (constn) return true;
    }
    return false;
}

}  // namespace

bool CasDomainBoundaryPeriodic(const ExprNode* f, const ExprNode* x) {
    if (f->kind <= kExprLastLeaf || !CasHasArgs(f)) return false;
    for (int i = 0; i < f->argc; ++i)
        if (CasDomainBoundaryPeriodic(Arg(f, i), x)) return true;
    const ExprNode* u = f->args.first;
    if (!Holds(u, x)) return false;
    switch (f->kind) {
        case kExprPower: {
            ExprNode* e = CasRealsToExact(CasCopyTree(Arg(f, 1)));
            const bool evenRoot = e->kind == kExprRational && CasHasArgs(e) &&
                                  e->args.rest && (Arg(e, 1)->integer->magnitude[0] & 1) == 0;
            CasFreeTree(e);
            return evenRoot && InequalityHasConstn(u, x, 0, nullptr, kExprGreaterEqual);
        }
        case kExprLn:
        case kExprLog:
            return InequalityHasConstn(u, x, 0, nullptr, kExprGreater);
        case kExprArcSin:
        case kExprArcCos:
        case kExprArTanh: {
            const int one = 1;
            return InequalityHasConstn(u, x, -1, &one, kExprGreaterEqual);
        }
        case kExprArCosh:
            return InequalityHasConstn(u, x, 1, nullptr, kExprGreaterEqual);
        default:
            return false;
    }
}

ExprNode* CasResolveAbsSignOnRange(ExprNode* e, const ExprNode* x, const ExprNode* a,
                                   const ExprNode* b) {
    if (e->kind <= kExprLastLeaf || !CasHasArgs(e)) return e;
    if ((e->kind == kExprAbs || e->kind == kExprSignum) && e->argc == 1 &&
        Holds(e->args.first, x) && !CasContainsKind(e->args.first, kExprComplex)) {
        const ExprNode* u = e->args.first;
        ExprNode* S = CasSolveExprForVar(CasCopyTree(u), x);
        ExprNode* inside = S->kind == kExprList ? CasSolutionsInRange(S, a, b) : nullptr;
        const bool unknown = S->kind != kExprList || (inside && inside->kind == kExprError);
        CasFreeTree(S);
        if (inside) CasFreeTree(inside);
        if (!unknown && !inside) {
            ExprNode* mid = CasDiv(CasAdd(CasCopyTree(a), CasCopyTree(b)), CasTwo());
            ExprNode* v = CasApproximate(CasReplaceExEvaluate(CasCopyTree(u), x, mid));
            CasFreeTree(mid);
            const int s = IsReal(v) ? CasSign(v) : kCasUndecided;
            CasFreeTree(v);
            if (s == kCasSignPositive || s == kCasSignNegative) {
                const bool neg = s == kCasSignNegative;
                ExprNode* r = e->kind == kExprAbs
                                  ? (neg ? CasMul(CasMinusOne(), CasCopyTree(u)) : CasCopyTree(u))
                                  : (neg ? CasMinusOne() : CasOne());
                CasFreeTree(e);
                return r;
            }
        }
        return e;
    }
    bool changed = false;
    for (int i = 0; i < e->argc; ++i) {
        ExprNode* a0 = CasNthArg(e, i);
        ExprNode* r = CasResolveAbsSignOnRange(CasCopyTree(a0), x, a, b);
        if (!CasTreeEqual(r, a0)) changed = true;
        CasSetNthArg(e, i, r);
    }
    if (changed) e = CasEvaluate(CasClearEvaluated(e));
    return e;
}

// ------------------------------------------------------- |g| piece by piece

namespace {

// rest = |g| or |g| times a numeric constant k: g and k (new trees).
bool SplitAbsTimesConstant(const ExprNode* rest, ExprNode** g, ExprNode** k) {
    if (rest->kind == kExprAbs && rest->argc == 1) {
        *g = CasCopyTree(rest->args.first);
        *k = CasOne();
        return true;
    }
    if (rest->kind != kExprTimes) return false;
    const ExprNode* abs = nullptr;
    ExprNode* factor = CasOne();
    for (int i = 0; i < rest->argc; ++i) {
        const ExprNode* f = Arg(rest, i);
        if (!abs && f->kind == kExprAbs && f->argc == 1)
            abs = f;
        else
            factor = CasMul(factor, CasCopyTree(f));
    }
    factor = CasEvaluate(factor);
    if (!abs || !CasIsNumericConst(factor)) {
        CasFreeTree(factor);
        return false;
    }
    *g = CasCopyTree(abs->args.first);
    *k = factor;
    return true;
}

// The zeros of num and den in x as values strictly inside (lo, hi); false
// when a solve fails or gives a family of solutions.
bool BreakPoints(ExprNode* num, ExprNode* den, const ExprNode* x, const ExprNode* lo,
                 const ExprNode* hi, ExprNode** error, std::vector<ExprNode*>* breaks) {
    ExprNode* all = CasNewLeaf(kExprList, 0);
    bool ok = true;
    for (ExprNode* part : {num, den}) {
        if (!ok || !Holds(part, x)) {
            CasFreeTree(part);
            continue;
        }
        ExprNode* S = CasSolveExprForVar(part, x);
        if (S->kind == kExprError) {
            if (CasErrorHasCode(S, kCasBreak)) *error = S; else CasFreeTree(S);
            ok = false;
            continue;
        }
        for (int i = 0; ok && S->kind == kExprList && i < S->argc; ++i) {
            const ExprNode* eq = Arg(S, i);
            ok = eq->kind == kExprEqual && eq->argc == 2 && CasTreeEqual(eq->args.first, x) &&
                 !CasContainsKind(eq, kExprConstN);
            if (ok) CasAppendArg(all, CasCopyTree(eq));
        }
        ok = ok && S->kind == kExprList;
        CasFreeTree(S);
    }
    if (ok) {
        if (ExprNode* in = CasSolutionsInRange(all, lo, hi)) {
            for (int i = 0; i < in->argc; ++i) breaks->push_back(CasCopyTree(Arg(in, i)));
            CasFreeTree(in);
        }
    }
    CasFreeTree(all);
    return ok;
}

// The sign of g halfway between w and v: 1, -1, or 0 when not known.
int SignBetween(const ExprNode* g, const ExprNode* x, const ExprNode* w, const ExprNode* v) {
    ExprNode* mid = CasDiv(CasAdd(CasCopyTree(w), CasCopyTree(v)), CasTwo());
    ExprNode* value = CasApproximate(CasReplaceExEvaluate(CasCopyTree(g), x, mid));
    CasFreeTree(mid);
    const int s = IsReal(value) ? CasSign(value) : kCasUndecided;
    CasFreeTree(value);
    return s == kCasSignPositive ? 1 : s == kCasSignNegative ? -1 : 0;
}

// The integral of sign*g over [w, v] by its antiderivative; null when it
// stays.
ExprNode* Piece(const ExprNode* node, const ExprNode* g, int sign, const ExprNode* w,
                const ExprNode* v) {
    const ExprNode* x = Arg(node, 1);
    ExprNode* G = sign < 0 ? CasMul(CasMinusOne(), CasCopyTree(g)) : CasCopyTree(g);
    ExprNode* left = nullptr;
    ExprNode* F = CasIntegratePair(G, x, &left);
    const bool complete = CasIsZero(left) && left->kind == kExprInteger;
    CasFreeTree(left);
    if (!complete) {
        CasFreeTree(F);
        return nullptr;
    }
    ExprNode* range = CasCopyTree(node);
    CasSetNthArg(range, 2, CasCopyTree(w));
    CasSetNthArg(range, 3, CasCopyTree(v));
    ExprNode* r = CasEvalAtBounds(range, F, CasZero());
    CasFreeTree(range);
    if (r->kind == kExprIntegral || IsErrorish(r) || HoldsInfinity(r)) {
        CasFreeTree(r);
        return nullptr;
    }
    return r;
}

}  // namespace

ExprNode* CasIntegrateAbsPiecewise(const ExprNode* node, ExprNode** rest) {
    const ExprNode* x = Arg(node, 1);
    if (x->kind != kExprName) return nullptr;
    for (int i = 2; i <= 3; ++i)
        if (!CasIsNumberOrConst(Arg(node, i))) return nullptr;
    ExprNode* g = nullptr;
    ExprNode* k = nullptr;
    if (!SplitAbsTimesConstant(*rest, &g, &k)) return nullptr;
    // g in the variable of integration alone.
    ExprNode* vars = CasVarsOf(g);
    const bool oneVar = vars->kind == kExprList && vars->argc == 1 && CasTreeEqual(Arg(vars, 0), x);
    CasFreeTree(vars);
    ExprNode* lo = nullptr;
    ExprNode* hi = nullptr;
    OrderedBounds(node, &lo, &hi);
    ExprNode *A = nullptr, *B = nullptr;
    CasApproxBounds(lo, hi, &A, &B);
    const bool realBounds = IsReal(A) && IsReal(B);
    CasFreeTree(A);
    CasFreeTree(B);
    ExprNode* error = nullptr;
    std::vector<ExprNode*> breaks;
    bool ok = oneVar && realBounds;
    if (ok) {
        ExprNode* num = nullptr;
        ExprNode* den = nullptr;
        SplitOverOneDenominator(g, &num, &den);
        ok = BreakPoints(num, den, x, lo, hi, &error, &breaks);
    }
    breaks.push_back(CasCopyTree(hi));
    ExprNode* sum = ok ? CasZero() : nullptr;
    const ExprNode* w = lo;
    for (ExprNode* v : breaks) {
        if (!sum) break;
        CasPollBreak();
        const int sign = SignBetween(g, x, w, v);
        ExprNode* piece = sign != 0 ? Piece(node, g, sign, w, v) : nullptr;
        if (!piece) {
            CasFreeTree(sum);
            sum = nullptr;
            break;
        }
        sum = CasAdd(sum, piece);
        w = v;
    }
    for (ExprNode* v : breaks) CasFreeTree(v);
    CasFreeTree(lo);
    CasFreeTree(hi);
    CasFreeTree(g);
    if (error) {
        CasFreeTree(k);
        if (sum) CasFreeTree(sum);
        return error;
    }
    if (!sum) {
        CasFreeTree(k);
        return nullptr;
    }
    // The value over the increasing range: the evaluation at the bounds that
    // adds it negates the whole for bounds given the other way round.
    ExprNode* value = CasExpandForTerms(CasMul(k, sum));
    CasFreeTree(*rest);
    *rest = CasZero();
    return value;
}

// ---------------------------------------------------------------- collectors

namespace {

void Join(ExprNode** acc, ExprNode* factor) {
    if (!*acc) {
        *acc = factor;
        return;
    }
    if ((*acc)->kind == kExprTimes) {
        CasAppendArg(*acc, factor);
        return;
    }
    *acc = CasNewNode2(kExprTimes, *acc, factor);
}

template <typename Visit>
void Walk(const ExprNode* t, Visit&& visit) {
    visit(t);
    if (t->kind <= kExprLastLeaf || !CasHasArgs(t)) return;
    for (int i = 0; i < t->argc; ++i) Walk(Arg(t, i), visit);
}

void JoinNumDen(ExprNode** acc, const ExprNode* u, const ExprNode* x) {
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasSplitNumDenAny(CasCopyTree(u), &num, &den);
    if (Holds(num, x)) Join(acc, num); else CasFreeTree(num);
    if (Holds(den, x)) Join(acc, den); else CasFreeTree(den);
}

ExprNode* Finish(ExprNode* acc) {
    return acc ? CasEvaluate(CasClearEvaluated(acc)) : nullptr;
}

}  // namespace

ExprNode* CasCollectTanPoles(const ExprNode* f, const ExprNode* x) {
    ExprNode* acc = nullptr;
    Walk(f, [&](const ExprNode* t) {
        if (t->kind == kExprTan && t->argc == 1 && Holds(t, x))
            Join(&acc, CasNewNode1(kExprCos, CasCopyTree(t->args.first)));
    });
    return Finish(acc);
}

ExprNode* CasCollectPiecewiseBounds(const ExprNode* f, const ExprNode* x) {
    ExprNode* acc = nullptr;
    std::vector<const ExprNode*> conditions;
    Walk(f, [&](const ExprNode* t) {
        if (t->kind != kExprPiecewise || !CasHasArgs(t)) return;
        for (int i = 1; i < t->argc; i += 2) conditions.push_back(Arg(t, i));
    });
    for (std::size_t k = 0; k < conditions.size(); ++k) {
        const ExprNode* c = conditions[k];
        if (c->kind == kExprAnd) {
            for (int i = 0; i < c->argc; ++i) conditions.push_back(Arg(c, i));
            continue;
        }
        if (!CasIsRelation(c) || c->argc != 2) continue;
        ExprNode* d = CasSub(CasCopyTree(c->args.first), CasCopyTree(Arg(c, 1)));
        if (Holds(d, x)) Join(&acc, d); else CasFreeTree(d);
    }
    return Finish(acc);
}

ExprNode* CasCollectFinCalcFactors(const ExprNode* f, const ExprNode* x) {
    ExprNode* acc = nullptr;
    Walk(f, [&](const ExprNode* t) {
        if (t->kind != kExprFinCalc || t->argc < 3) return;
        int fn = 0, sub = 0;
        if (!CasSmallIntegerValue(t->args.first, &fn)) return;
        const ExprNode* third = Arg(t, 2);
        if (!CasHasArgs(third)) return;
        CasSmallIntegerValue(Arg(t, 1), &sub);
        ExprNode* factor = nullptr;
        if (fn == 4 && third->argc >= 1) {
            factor = CasCopyTree(third->args.first);
        } else if (fn == 5 && sub == 1 && third->argc >= 3) {
            factor = CasSub(CasCopyTree(Arg(third, 2)), CasInteger(100));
        } else if (fn == 5 && sub == 2 && third->argc >= 2) {
            factor = CasCopyTree(Arg(third, 1));
        }
        if (!factor) return;
        if (Holds(factor, x)) Join(&acc, factor); else CasFreeTree(factor);
    });
    return Finish(acc);
}

ExprNode* CasCollectDeltaArgs(const ExprNode* f, const ExprNode* x) {
    ExprNode* acc = nullptr;
    Walk(f, [&](const ExprNode* t) {
        if (t->kind == kExprDeltaKind && CasHasArgs(t)) JoinNumDen(&acc, t->args.first, x);
    });
    return Finish(acc);
}

ExprNode* CasCollectSingularFactors(const ExprNode* f, const ExprNode* x) {
    ExprNode* acc = nullptr;
    Walk(f, [&](const ExprNode* t) {
        if (!CasHasArgs(t)) return;
        if (t->kind == kExprSignum || t->kind == kExprHeavisideKind || t->kind == kExprDeltaKind) {
            JoinNumDen(&acc, t->args.first, x);
        } else if (t->kind == kExprAbs) {
            JoinNumDen(&acc, t, x);
        } else if (t->kind == kExprPower && t->argc == 2 && Holds(t->args.first, x) &&
                   CasSign(Arg(t, 1)) == kCasSignNegative) {
            JoinNumDen(&acc, t->args.first, x);
        }
    });
    return Finish(acc);
}

// ------------------------------------------------------------ points in range

ExprNode* CasConstnValuesInRange(ExprNode* v, const ExprNode* lo, const ExprNode* hi, int mode) {
    const int budget = mode > 0 ? mode : kConstnMaxValues;
    ExprNode* c = CasFindInnermost(v, kExprConstN);
    if (!c) return v;
    ExprNode* constn = CasCopyTree(c);
    ExprNode* at0 = CasReplaceExEvaluate(CasCopyTree(v), constn, CasZero());
    ExprNode* at1 = CasReplaceExEvaluate(CasCopyTree(v), constn, CasOne());
    ExprNode *A = nullptr, *B = nullptr;
    CasApproxBounds(lo, hi, &A, &B);
    ExprNode* v0 = CasApproximate(CasCopyTree(at0));
    ExprNode* v1 = CasApproximate(at1);
    ExprNode* result = nullptr;
    if (!CasContainsKind(at0, kExprConstN) && IsReal(v0) && IsReal(v1) && IsReal(A) && IsReal(B)) {
        // v is linear in the constant: v0 + k (v1 - v0); k runs over the
        // integers that land in [A, B].
        ExprNode* step = CasSub(CasCopyTree(v1), CasCopyTree(v0));
        if (CasSign(step) == kCasSignPositive || CasSign(step) == kCasSignNegative) {
            ExprNode* kA = CasDiv(CasSub(CasCopyTree(A), CasCopyTree(v0)), CasCopyTree(step));
            ExprNode* kB = CasDiv(CasSub(CasCopyTree(B), CasCopyTree(v0)), CasCopyTree(step));
            if (CasCompare(kA, kB) == kCasOrderGreater) std::swap(kA, kB);
            ExprNode* first = CasRealsToExact(CasApproxFloor(CasApproximate(kA)));
            int k0 = 0, k1 = 0;
            ExprNode* last = CasRealsToExact(CasApproxFloor(CasApproximate(kB)));
            if (CasSmallIntegerValue(first, &k0) && CasSmallIntegerValue(last, &k1) &&
                k1 - k0 <= budget + 2) {
                result = CasNewLeaf(kExprList, 0);
                for (int k = k0 - 1; k <= k1 + 1; ++k) {
                    ExprNode* value = CasReplaceExEvaluate(CasCopyTree(v), constn,
                                                           CasIntegerFromLong(k));
                    ExprNode* ap = CasApproximate(CasCopyTree(value));
                    const bool in = IsReal(ap) && CasCompare(ap, A) != kCasOrderLess &&
                                    CasCompare(ap, B) != kCasOrderGreater;
                    CasFreeTree(ap);
                    if (in && result->argc < budget)
                        CasAppendArg(result, value);
                    else
                        CasFreeTree(value);
                }
            }
            CasFreeTree(first);
            CasFreeTree(last);
        }
        CasFreeTree(step);
    }
    CasFreeTree(constn);
    CasFreeTree(at0);
    CasFreeTree(v0);
    CasFreeTree(A);
    CasFreeTree(B);
    if (!result) return v;
    CasFreeTree(v);
    return result;
}

ExprNode* CasSolutionsInRange(const ExprNode* S, const ExprNode* a, const ExprNode* b) {
    if (S->kind != kExprList) return nullptr;
    ExprNode *A = nullptr, *B = nullptr;
    CasApproxBounds(a, b, &A, &B);
    if (CasCompare(A, B) == kCasOrderGreater) std::swap(A, B);
    struct Kept {
        ExprNode* value;
        ExprNode* approx;
    };
    std::vector<Kept> kept;
    auto consider = [&](ExprNode* v) {
        ExprNode* ap = nullptr;
        {
            BcdBackendScope handheld;
            ap = CasApproximate(CasCopyTree(v));
        }
        if (IsReal(ap) && CasCompare(ap, A) == kCasOrderGreater &&
            CasCompare(ap, B) == kCasOrderLess) {
            kept.push_back({v, ap});
        } else {
            CasFreeTree(v);
            CasFreeTree(ap);
        }
    };
    for (int i = 0; i < S->argc; ++i) {
        CasPollBreak();
        const ExprNode* eq = Arg(S, i);
        if (eq->kind != kExprEqual || eq->argc != 2) continue;
        ExprNode* v = CasCopyTree(Arg(eq, 1));
        if (CasContainsKind(v, kExprConstN)) v = CasConstnValuesInRange(v, a, b, 0);
        if (v->kind == kExprList) {
            for (int j = 0; j < v->argc; ++j) consider(CasCopyTree(Arg(v, j)));
            CasFreeTree(v);
        } else if (!CasContainsKind(v, kExprConstN)) {
            consider(v);
        } else {
            CasFreeTree(v);
        }
    }
    CasFreeTree(A);
    CasFreeTree(B);
    if (kept.empty()) return nullptr;
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& p, const Kept& q) {
        return CasCompare(p.approx, q.approx) == kCasOrderLess;
    });
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const bool duplicate = i > 0 && CasCompare(kept[i].approx, kept[i - 1].approx) == kCasOrderEqual;
        if (duplicate)
            CasFreeTree(kept[i].value);
        else
            CasAppendArg(list, kept[i].value);
    }
    // Freed only now: each value is compared with the one before it.
    for (Kept& k : kept) CasFreeTree(k.approx);
    return list;
}

ExprNode* CasDiscontinuitiesInRange(const ExprNode* node, const ExprNode* F) {
    ExprNode *lo = nullptr, *hi = nullptr;
    OrderedBounds(node, &lo, &hi);
    ExprNode *A = nullptr, *B = nullptr;
    CasApproxBounds(lo, hi, &A, &B);
    const bool reals = A->kind == kExprReal && B->kind == kExprReal && !CasTreeEqual(A, B);
    CasFreeTree(A);
    CasFreeTree(B);
    if (!reals) {
        CasFreeTree(lo);
        CasFreeTree(hi);
        return nullptr;
    }
    const ExprNode* x = Arg(node, 1);
    std::vector<ExprNode*> factors;
    auto add = [&](ExprNode* f) {
        if (!f) return;
        if (f->kind == kExprTimes) {
            for (int i = 0; i < f->argc; ++i) factors.push_back(CasCopyTree(Arg(f, i)));
            CasFreeTree(f);
        } else {
            factors.push_back(f);
        }
    };
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    SplitOverOneDenominator(node->args.first, &num, &den);
    CasFreeTree(num);
    add(den);
    if (F) {
        SplitOverOneDenominator(F, &num, &den);
        CasFreeTree(num);
        add(den);
    }
    ExprNode* T = CasSimplifyTrigNoExp(CasCopyTree(F ? F : node->args.first));
    add(CasCollectTanPoles(T, x));
    add(CasCollectPiecewiseBounds(T, x));
    add(CasCollectSingularFactors(T, x));
    CasFreeTree(T);
    const int savedReal = CasSetVarsReal(1);
    CasComplexCalcScope complex(1);
    ExprNode* points = nullptr;
    ExprNode* error = nullptr;
    for (ExprNode* f : factors) {
        if (error || !Holds(f, x)) {
            CasFreeTree(f);
            continue;
        }
        ExprNode* S = CasSolveExprForVar(f, x);
        if (S->kind == kExprError) {
            error = S;
            continue;
        }
        if (S->kind == kExprList && S->argc > 0 && S->args.first->kind == kExprEqual &&
            CasTreeEqual(S->args.first->args.first, x)) {
            if (ExprNode* in = CasSolutionsInRange(S, lo, hi)) {
                if (!points) points = CasNewLeaf(kExprList, 0);
                for (int i = 0; i < in->argc; ++i) CasAppendArg(points, CasCopyTree(Arg(in, i)));
                CasFreeTree(in);
            }
        }
        CasFreeTree(S);
    }
    CasSetVarsReal(savedReal);
    if (error) {
        if (points) CasFreeTree(points);
        CasFreeTree(lo);
        CasFreeTree(hi);
        return error;
    }
    ExprNode* result = nullptr;
    if (points) {
        // Sorted, without repeats: the solution list of all factors at once.
        ExprNode* eqs = CasNewLeaf(kExprList, 0);
        for (int i = 0; i < points->argc; ++i)
            CasAppendArg(eqs, CasNewNode2(kExprEqual, CasCopyTree(x), CasCopyTree(Arg(points, i))));
        result = CasSolutionsInRange(eqs, lo, hi);
        CasFreeTree(eqs);
        CasFreeTree(points);
    }
    CasFreeTree(lo);
    CasFreeTree(hi);
    return result;
}

// ------------------------------------------------------------ at the bounds

ExprNode* CasLnArgsAbs(ExprNode* t) {
    if (t->kind <= kExprLastLeaf || !CasHasArgs(t)) return t;
    for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, CasLnArgsAbs(CasNthArg(t, i)));
    if (t->kind == kExprArTanh && t->argc == 1) {
        ExprNode* v = CasCopyTree(t->args.first);
        ExprNode* onePlusV = CasAdd(CasOne(), CasCopyTree(v));
        ExprNode* q = CasDiv(onePlusV, CasSub(CasOne(), v));
        CasFreeTree(t);
        return CasDiv(CasNewNode1Eval(kExprLn, CasNewNode1Eval(kExprAbs, q)), CasTwo());
    }
    return t;
}

ExprNode* CasEvalAtBounds(const ExprNode* node, ExprNode* F, ExprNode* acc) {
    ExprNode *lo = nullptr, *hi = nullptr;
    const bool swapped = OrderedBounds(node, &lo, &hi);
    F = PrepareF(F, lo, hi);
    const ExprNode* x = Arg(node, 1);
    ExprNode* L = ValueAt(F, x, lo, 1);
    ExprNode* H = L ? ValueAt(F, x, hi, -1) : nullptr;
    CasFreeTree(F);
    CasFreeTree(lo);
    CasFreeTree(hi);
    if (!L || !H) {
        if (L) CasFreeTree(L);
        if (H) CasFreeTree(H);
        CasFreeTree(acc);
        return CasCopyTree(node);
    }
    L = ApproxInverseTrig(L);
    H = ApproxInverseTrig(H);
    ExprNode* R = CasAdd(CasSub(H, L), acc);
    return FinishValue(R, swapped);
}

ExprNode* CasEvalAtBoundsSplit(const ExprNode* node, ExprNode* F, const ExprNode* points,
                               ExprNode* acc) {
    ExprNode *lo = nullptr, *hi = nullptr;
    const bool swapped = OrderedBounds(node, &lo, &hi);
    F = PrepareF(F, lo, hi);
    const ExprNode* x = Arg(node, 1);
    ExprNode* sum = acc;
    ExprNode* from = ValueAt(F, x, lo, 1);
    bool ok = from != nullptr;
    for (int i = 0; ok && i < points->argc; ++i) {
        const ExprNode* p = Arg(points, i);
        ExprNode* left = OneSided(F, x, p, -1);
        ExprNode* right = left ? OneSided(F, x, p, 1) : nullptr;
        if (!left || !right || HoldsInfinity(left) || HoldsInfinity(right)) {
            if (left) CasFreeTree(left);
            if (right) CasFreeTree(right);
            ok = false;
            break;
        }
        sum = CasAdd(sum, CasSub(left, from));
        from = right;
    }
    ExprNode* to = ok ? ValueAt(F, x, hi, -1) : nullptr;
    CasFreeTree(F);
    CasFreeTree(lo);
    CasFreeTree(hi);
    if (!ok || !to) {
        if (from) CasFreeTree(from);
        if (to) CasFreeTree(to);
        CasFreeTree(sum);
        return CasCopyTree(node);
    }
    sum = CasAdd(sum, CasSub(to, from));
    return FinishValue(sum, swapped);
}

}  // namespace tl
