// The limit evaluator: the special kinds, absolute values and integer parts
// resolved at the point, substitution where the expression is continuous,
// the series route, then the structural rules.
#include <optional>

#include "algebra/calculus/cas_limit.h"
#include "algebra/calculus/cas_series.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_decimal_mode.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_poly_vars.h"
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
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_simplify_logs.h"
#include "algebra/solve/cas_simplify_trig.h"
#include "algebra/solve/cas_trig_rewrite.h"
#include "numbers/bcd_backend.h"

namespace tl {

namespace {

constexpr std::uint8_t kSin = 21, kCos = 22, kTan = 23, kSinh = 27, kCosh = 28;
constexpr std::uint8_t kInt = 181, kIntg = 182, kFrac = 183;
constexpr std::uint8_t kHeaviside = 226, kDelta = 227, kGamma = 243;
constexpr const char* kWorkName = "_wwwwwww";

// Puts the piecewise-keep word back on every way out.
struct ComputationModesKeep {
    bool saved = CasGlobals().modes.piecewiseKeep;
    ~ComputationModesKeep() { CasGlobals().modes.piecewiseKeep = saved; }
};

bool Holds(const ExprNode* t, const ExprNode* x) {
    return CasContainsSubexpr(x, t) != 0;
}

bool IsErrorish(const ExprNode* t) {
    return !t || t->kind == kExprError || CasFindErrorCode(t) != 0;
}

// The sign of u' at the point: 1, -1, or 0 when it cannot be told.
int Slope(const ExprNode* u, const ExprNode* x, const ExprNode* point) {
    ExprNode* d = CasDerivativeSignum(CasCopyTree(u), x);
    ExprNode* v = point->kind == kExprInfinity ? d : CasSubstAt(d, x, CasCopyTree(point));
    int s = 0;
    const int sign = CasSign(v);
    if (sign == kCasSignPositive) s = 1;
    else if (sign == kCasSignNegative) s = -1;
    CasFreeTree(v);
    return s;
}

// The value of u at the point, or its limit where substitution fails.
ExprNode* ValueAt(const ExprNode* u, const ExprNode* x, const ExprNode* point, int dir, int depth) {
    ExprNode* v = CasSubstAt(CasCopyTree(u), x, CasCopyTree(point));
    if (!IsErrorish(v)) return v;
    CasFreeTree(v);
    return CasLimitEval(CasCopyTree(u), x, point, dir, depth, 0);
}

ExprNode* ResolveAbsSign(ExprNode* t, const ExprNode* x, const ExprNode* point, int dir, int depth,
                         int attempt) {
    if (!t || CasIsLeafKind(t->kind) || !CasHasArgs(t)) return t;
    if ((t->kind == kExprLn || t->kind == kExprLog) && !CasComplexCalc() &&
        t->args.first->kind == kExprAbs)
        return t;
    const bool target = (t->kind == kExprAbs || t->kind == kExprSignum) && t->argc == 1 &&
                        Holds(t->args.first, x) && CasLimitIsContinuous(t->args.first, x);
    if (!target) {
        for (int i = 0; i < t->argc; ++i)
            CasSetNthArg(t, i, ResolveAbsSign(CasNthArg(t, i), x, point, dir, depth, attempt));
        return CasEvalUnlessMarker(CasClearEvaluated(t));
    }
    const ExprNode* u = t->args.first;
    ExprNode* v = ValueAt(u, x, point, dir, depth);
    int side = 0;
    if (CasIsUndetermined(v) || IsErrorish(v)) {
        side = 0;
    } else if (CasIsPlusInfinity(v) || CasOscillationSign(v) == 1 ||
               (CasSign(v) == kCasSignPositive)) {
        side = 1;
    } else if (CasIsMinusInfinity(v) || CasOscillationSign(v) == 2 ||
               CasSign(v) == kCasSignNegative) {
        side = -1;
    } else if (CasIsZero(v) && attempt == 0 && dir != 0) {
        side = Slope(u, x, point) * dir;
    }
    CasFreeTree(v);
    if (side == 0) return t;
    ExprNode* arg = CasTakeFirstArgAndFree(CasCopyTree(t));
    const bool isAbs = t->kind == kExprAbs;
    CasFreeTree(t);
    if (isAbs) return side > 0 ? arg : CasMul(CasMinusOne(), arg);
    CasFreeTree(arg);
    return side > 0 ? CasOne() : CasMinusOne();
}

ExprNode* ResolveIntFrac(ExprNode* t, const ExprNode* x, const ExprNode* point, int dir) {
    if (!t || CasIsLeafKind(t->kind) || !CasHasArgs(t)) return t;
    const bool target = (t->kind == kInt || t->kind == kIntg || t->kind == kFrac) &&
                        t->argc == 1 && Holds(t->args.first, x) &&
                        CasLimitIsContinuous(t->args.first, x);
    if (!target) {
        for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, ResolveIntFrac(CasNthArg(t, i), x, point, dir));
        return CasEvalUnlessMarker(CasClearEvaluated(t));
    }
    const int kind = t->kind;
    ExprNode* v = CasSubstAt(CasCopyTree(t->args.first), x, CasCopyTree(point));
    if (v->kind == kExprInteger) {
        if (CasIsZero(v) && kind != kIntg) {
            CasFreeTree(t);
            return v;
        }
        const int s = dir == 0 ? 0 : Slope(t->args.first, x, point) * dir;
        if (s == 0) {
            CasFreeTree(v);
            return t;
        }
        const bool negative = CasIsNegativeNumber(v);
        ExprNode* r = nullptr;
        if (kind == kInt) {
            r = s > 0 ? (negative ? CasAdd(v, CasOne()) : v) : (negative ? v : CasSub(v, CasOne()));
        } else if (kind == kIntg) {
            r = s > 0 ? v : CasSub(v, CasOne());
        } else {
            CasFreeTree(v);
            r = s > 0 ? (negative ? CasMinusOne() : CasZero()) : (negative ? CasZero() : CasOne());
        }
        CasFreeTree(t);
        return r;
    }
    if ((v->flags & kExprFlagNumeric) && !CasLimitHoldsInfinity(v) && v->kind != kExprComplex) {
        ExprNode* frac = CasRealZerosToExact(
            CasApproximate(CasEvaluate(CasNewNode1(kFrac, CasCopyTree(v)))));
        const bool inside = !CasIsZero(frac);
        CasFreeTree(frac);
        if (inside) {
            CasFreeTree(t);
            return CasEvaluate(CasNewNode1(static_cast<std::uint8_t>(kind), v));
        }
    }
    CasFreeTree(v);
    return t;
}

ExprNode* HeavisideLimit(ExprNode* e, const ExprNode* x, const ExprNode* point, int dir, int depth,
                         int attempt) {
    const ExprNode* u = e->args.first;
    ExprNode* L = CasLimitEval(CasCopyTree(u), x, point, dir, depth, attempt);
    if (CasLimitFailed(L)) {
        CasFreeTree(e);
        return L;
    }
    if (dir == 0 || !CasIsZero(L)) {
        CasFreeTree(e);
        ExprNode* r = CasEvaluate(CasNewNode1(kHeaviside, L));
        return r;
    }
    CasFreeTree(L);
    ExprNode* probe = CasLimitProbePoint(point, dir);
    ExprNode* v = CasApproximate(CasSubstAt(CasCopyTree(u), x, probe));
    int r = CasSign(v) == kCasSignPositive ? 1 : 0;
    CasFreeTree(v);
    CasFreeTree(e);
    if (CasGlobals().modes.heavisideSide == 1) r = 1 - r;
    return CasInteger(static_cast<std::int16_t>(r));
}

// An argument limit that names no value the function can take.
bool NoValue(const ExprNode* l) {
    return CasIsUnsignedInfinity(l) || IsErrorish(l) || l->kind == kExprUndefined ||
           CasLimitHoldsInfinity(l);
}

// gamma(u): poles at 0 and the negative integers, where the side of
// approach and the slope of u give the sign of the infinity.
ExprNode* GammaLimit(ExprNode* e, const ExprNode* x, const ExprNode* point, int dir, int depth,
                     int attempt) {
    const ExprNode* u = e->args.first;
    ExprNode* L = CasLimitEval(CasCopyTree(u), x, point, dir, depth, attempt);
    if (CasLimitFailed(L) || CasIsMinusInfinity(L)) {
        CasFreeTree(e);
        CasFreeTree(L);
        return CasUndetermined();
    }
    L = CasRealZerosToExact(L);
    const bool pole = (dir != 0 && CasIsZero(L)) ||
                      (L->kind == kExprInteger && CasIsNegativeNumber(L) && !CasContainsKind(u, kExprSignum));
    if (pole) {
        ExprNode* r = CasLimitEval(CasDerivativeSignum(CasCopyTree(u), x), x, point, dir, depth, attempt);
        const int slope = CasLimitFailed(r) ? kCasUndecided : CasSign(r);
        CasFreeTree(r);
        int k = 0;
        const bool odd = CasSmallIntegerValue(L, &k) && k % 2 != 0;
        CasFreeTree(L);
        CasFreeTree(e);
        if (slope != kCasSignPositive && slope != kCasSignNegative) return CasUndetermined();
        const int flips = (slope == kCasSignNegative) + odd + (dir < 0);
        return flips % 2 == 0 ? CasPlusInfinity() : CasMinusInfinity();
    }
    CasFreeTree(e);
    if (CasIsPlusInfinity(L)) return L;
    if (NoValue(L)) {
        CasFreeTree(L);
        return CasUndetermined();
    }
    return CasEvaluate(CasNewNode1(kGamma, L));
}

// delta(u) or delta(u, n): n a copy of the order of e, or null.
ExprNode* DeltaOf(ExprNode* u, const ExprNode* e) {
    if (e->argc < 2) return CasNewNode1(kDelta, u);
    return CasNewNode2(kDelta, u, CasCopyTree(CasNthArg(const_cast<ExprNode*>(e), 1)));
}

// delta(u) and its derivatives delta(u, n): 0 wherever u stays away from 0;
// where u tends to 0, what u is beside the point decides.
ExprNode* DeltaLimit(ExprNode* e, const ExprNode* x, const ExprNode* point, int dir, int depth,
                     int attempt) {
    const ExprNode* u = e->args.first;
    ExprNode* L = CasLimitEval(CasCopyTree(u), x, point, dir, depth, attempt);
    if (CasLimitFailed(L)) {
        CasFreeTree(e);
        return L ? L : CasUndetermined();
    }
    if (CasIsZero(L)) {
        CasFreeTree(L);
        ExprNode* r = CasZero();
        if (CasIsNumber(point)) {
            // 1E-6 of the point's magnitude (1E-6 at 0) toward the side.
            ExprNode* mag = CasApproximate(CasNewNode1(kExprAbs, CasCopyTree(point)));
            if (CasIsZero(mag)) {
                CasFreeTree(mag);
                mag = CasOne();
            }
            ExprNode* h = CasMul(CasApproximate(CasPow(CasTen(), CasInteger(-6))), mag);
            if (dir < 0) h = CasMul(CasMinusOne(), h);
            ExprNode* v = CasApproximate(CasSubstAt(CasCopyTree(u), x, CasAdd(CasCopyTree(point), h)));
            if (CasIsZero(v)) {
                CasFreeTree(r);
                r = CasEvaluate(DeltaOf(CasZero(), e));
            }
            CasFreeTree(v);
        }
        CasFreeTree(e);
        return r;
    }
    if (L->kind == kExprInfinity && !CasIsUnsignedInfinity(L)) {
        CasFreeTree(e);
        CasFreeTree(L);
        return CasZero();
    }
    if (NoValue(L)) {
        CasFreeTree(e);
        CasFreeTree(L);
        return CasUndetermined();
    }
    if (CasIsNumber(L)) {
        // Away from its one point delta is 0.
        CasFreeTree(e);
        CasFreeTree(L);
        return CasZero();
    }
    ExprNode* r = CasEvaluate(DeltaOf(L, e));
    CasFreeTree(e);
    return r;
}

// A relation of the condition has both sides equal at the point.
bool OnBoundary(const ExprNode* c, const ExprNode* x, const ExprNode* point) {
    if (!c || CasIsLeafKind(c->kind) || !CasHasArgs(c)) return false;
    if (CasIsRelation(c) && c->argc == 2) {
        if (CasIsRelation(c->args.first) && OnBoundary(c->args.first, x, point)) return true;
        const ExprNode* right = c->args.rest->node;
        const ExprNode* left = CasIsRelation(c->args.first) ? c->args.first->args.rest->node : c->args.first;
        ExprNode* d = CasSubstAt(CasSub(CasCopyTree(left), CasCopyTree(right)), x, CasCopyTree(point));
        const bool zero = CasIsZero(d);
        CasFreeTree(d);
        return zero;
    }
    if (c->kind == kExprAnd || c->kind == kExprOr)
        for (int i = 0; i < c->argc; ++i)
            if (OnBoundary(CasNthArg(const_cast<ExprNode*>(c), i), x, point)) return true;
    return false;
}

// The values replaced by their limits, the condition decided beside the
// point when the point lies on one of its boundaries.
ExprNode* PiecewiseLimit(ExprNode* e, const ExprNode* x, const ExprNode* point, int dir, int depth,
                         int attempt) {
    for (int i = 1; i < e->argc; ++i) {
        ExprNode* v = CasNthArg(e, i);
        ExprNode* l = CasLimitEval(CasCopyTree(v), x, point, dir, depth, attempt);
        if (CasIsUndetermined(l)) {
            CasFreeTree(e);
            return l ? l : CasUndetermined();
        }
        CasSetNthArg(e, i, l);
        CasFreeTree(v);
    }
    ExprNode* cond = e->args.first;
    ExprNode* at = point->kind == kExprInfinity || dir == 0 || !OnBoundary(cond, x, point)
                       ? CasCopyTree(point)
                       : CasLimitProbePoint(point, dir);
    e->args.first = CasSubstAt(cond, x, at);
    ComputationModesKeep keep;
    CasGlobals().modes.piecewiseKeep = false;
    return CasEvaluate(CasClearEvaluated(e));
}

bool HasBranchPointAt(const ExprNode* t, const ExprNode* x, const ExprNode* point) {
    if (!t || CasIsLeafKind(t->kind) || !CasHasArgs(t)) return false;
    if (t->kind == kExprPower && t->argc == 2 && t->args.rest->node->kind != kExprInteger &&
        Holds(t->args.first, x)) {
        ExprNode* b = CasSubstAt(CasCopyTree(t->args.first), x, CasCopyTree(point));
        const bool branch = (!IsErrorish(b) || point->kind != kExprInfinity) &&
                            (IsErrorish(b) || CasIsZero(b) || CasIsNegativeNumber(b) ||
                             CasIsMinusInfinity(b) || CasIsUnsignedInfinity(b));
        CasFreeTree(b);
        if (branch) return true;
    }
    if (t->kind == kExprPlus || t->kind == kExprTimes) {
        for (int i = 0; i < t->argc; ++i)
            if (HasBranchPointAt(CasNthArg(const_cast<ExprNode*>(t), i), x, point)) return true;
        return false;
    }
    return HasBranchPointAt(t->args.first, x, point);
}

// The limit that the lowest term {e, c} of a series gives.
ExprNode* FromLowestTerm(const ExprNode* terms, int dir) {
    if (!CasHasArgs(terms)) return CasZero();
    const ExprNode* last = CasLastArg(const_cast<ExprNode*>(terms));
    const ExprNode* e = last->args.first;
    const ExprNode* c = last->args.rest->node;
    if (CasIsZero(e)) return CasCopyTree(c);
    if (!CasIsNegativeNumber(e)) return CasZero();
    int k = 0;
    const bool integer = CasSmallIntegerValue(e, &k);
    if (integer && k % 2 == 0) return CasMul(CasPlusInfinity(), CasCopyTree(c));
    if (dir == 0) return CasInfinity();
    if (dir < 0) {
        ExprNode* s = CasPow(CasMinusOne(), CasCopyTree(e));
        if (s->kind == kExprComplex || CasContainsKind(s, kExprComplex)) {
            CasFreeTree(s);
            return CasUndetermined();
        }
        return CasMul(CasMul(CasPlusInfinity(), CasCopyTree(c)), s);
    }
    ExprNode* sg = CasEvalUnlessMarker(CasNewNode1(kExprSignum, CasCopyTree(c)));
    return CasMul(CasPlusInfinity(), sg);
}

}  // namespace

int CasLimitIsContinuous(const ExprNode* e, const ExprNode* x) {
    if (!Holds(e, x) || CasTreeEqual(e, x) || CasIsLeafKind(e->kind) || !CasHasArgs(e)) return 1;
    for (int i = 0; i < e->argc; ++i)
        if (!CasLimitIsContinuous(CasNthArg(const_cast<ExprNode*>(e), i), x)) return 0;
    switch (e->kind) {
        case kExprTimes:
        case kExprPlus:
        case kSin:
        case kCos:
        case kSinh:
        case kCosh: return 1;
        case kExprPower: {
            if (e->argc != 2) return 0;
            ExprNode* b = e->args.first;
            const ExprNode* v = e->args.rest->node;
            return CasIsPositive(b) || (v->kind == kExprInteger && !CasIsNegativeNumber(v));
        }
        default: return 0;
    }
}

ExprNode* CasLimitBySeries(ExprNode* e, const ExprNode* x, const ExprNode* point, int dir) {
    if (dir == 0 && point->kind != kExprInfinity) {
        if (HasBranchPointAt(e, x, point)) {
            CasFreeTree(e);
            return CasUndetermined();
        }
        ExprNode* L = CasLimitBySeries(CasCopyTree(e), x, point, -1);
        ExprNode* R = CasLimitBySeries(e, x, point, 1);
        ExprNode* r = CasUndetermined();
        if (!CasIsUndetermined(L) && !CasIsUndetermined(R)) {
            ExprNode* d = CasExpandForTerms(CasSub(CasCopyTree(L), CasCopyTree(R)));
            if (CasIsZero(d) || CasTreeEqual(L, R)) {
                CasFreeTree(r);
                r = CasCopyTree(L);
            }
            CasFreeTree(d);
        }
        CasFreeTree(L);
        CasFreeTree(R);
        return r;
    }
    // A decimal point: the series is worked in the handheld's own decimals.
    std::optional<BcdBackendScope> handheld;
    if (CasContainsKind(point, kExprReal)) handheld.emplace();
    ExprNode* var = CasCopyTree(x);
    ExprNode* vars = CasVarsOf(e);
    const bool work = vars->argc >= 2;
    CasFreeTree(vars);
    if (work) {
        // A parameter must not reorder the series: the variable takes a work
        // name that sorts after every other.
        CasFreeTree(var);
        var = CasNewName(kWorkName);
        CasReserveWorkName(var);
        e = CasSubstAt(e, x, CasCopyTree(var));
    }
    if (!CasComplexCalc() && CasContainsKind(e, kExprAbs)) e = CasEvaluate(CasAbsToSqrtSquare(e));
    const bool tan = CasContainsKind(e, kTan);
    if (tan) e = CasEvaluate(CasTanToSinCos(e));
    ExprNode* request =
        CasNewSeriesRequest(CasCopyTree(var), CasCopyTree(point), e, point->kind == kExprInfinity ? 0 : dir);
    int flag = 0;
    ExprNode* s = CasSeriesCore(request, 1, &flag);
    ExprNode* r = nullptr;
    if (CasIsUndetermined(s) || IsErrorish(s)) {
        r = CasUndetermined();
    } else {
        const int readDir = point->kind == kExprInfinity ? (CasIsMinusInfinity(point) ? -1 : 1) : dir;
        r = FromLowestTerm(CasNthArg(s, kSeriesTermsArg), readDir);
    }
    CasFreeTree(s);
    if (work) {
        if (!CasIsUndetermined(r)) CasReplaceAll(&r, var, x);
        CasReleaseWorkName(var);
    }
    CasFreeTree(var);
    if (tan && !CasIsUndetermined(r)) r = CasSimplifyTrig(r);
    return r;
}

namespace {

ExprNode* EvalLimit(ExprNode* e, const ExprNode* x, const ExprNode* point, int dir, int depth,
                    int attempt) {
    CasPollBreak();
    if (!e) return CasUndetermined();
    if (!Holds(e, x)) return e;
    if (e->kind == kGamma && e->argc == 1) return GammaLimit(e, x, point, dir, depth, attempt);
    if (e->kind == kHeaviside && e->argc == 1) return HeavisideLimit(e, x, point, dir, depth, attempt);
    if (e->kind == kDelta && (e->argc == 1 || e->argc == 2))
        return DeltaLimit(e, x, point, dir, depth, attempt);
    if (e->kind == kExprPiecewise && e->argc >= 2) return PiecewiseLimit(e, x, point, dir, depth, attempt);
    if (CasContainsKind2(e, kExprAbs, kExprSignum)) {
        e = ResolveAbsSign(e, x, point, dir, depth, attempt);
        if (dir == 0 && CasContainsKind(e, kExprAbs)) {
            ExprNode* r = CasLimitEval(CasCopyTree(e), x, point, 1, depth + 1, attempt);
            ExprNode* l = CasLimitEval(CasCopyTree(e), x, point, -1, depth + 2, attempt);
            const bool same = !CasLimitFailed(r) && !CasLimitFailed(l) && CasTreeEqual(l, r);
            CasFreeTree(l);
            if (same) {
                CasFreeTree(e);
                return r;
            }
            CasFreeTree(r);
        }
        if (!Holds(e, x)) return e;
    }
    if (CasContainsKind3(e, kInt, kIntg, kFrac)) {
        e = ResolveIntFrac(e, x, point, dir);
        if (!Holds(e, x)) return e;
    }
    if ((CasLimitIsContinuous(e, x) && !CasLimitHoldsInfinity(point)) || Holds(point, x)) {
        if (e->kind == kExprPower) e = CasSimplifyExpr(e);
        ExprNode* v = CasSubstAt(CasCopyTree(e), x, CasCopyTree(point));
        if (IsErrorish(v)) {
            CasFreeTree(v);
            v = CasSubstAt(CasSimplifyExpr(CasCopyTree(e)), x, CasCopyTree(point));
        }
        CasFreeTree(e);
        if ((CasContainsKind3(v, kSin, kCos, kTan) && CasContainsKind2(v, kExprLn, kExprLog)) ||
            !CasContainsKind(v, kExprName))
            v = CasSimplifyExpr(v);
        return v;
    }
    ExprNode* s = CasLimitBySeries(CasCopyTree(e), x, point, dir);
    if (!CasIsUndetermined(s) || depth >= CasLimitBudget()) {
        CasFreeTree(e);
        return s;
    }
    CasFreeTree(s);
    if ((CasIsZero(point) && dir > 0) || CasIsPlusInfinity(point)) {
        ExprNode* sq = CasSubstAt(CasCopyTree(e), x, CasPow(CasCopyTree(x), CasTwo()));
        ExprNode* r = CasLimitBySeries(sq, x, point, dir);
        if (!CasIsUndetermined(r)) {
            CasFreeTree(e);
            return r;
        }
        CasFreeTree(r);
    }
    return CasLimitByStructure(e, x, point, dir, depth, attempt);
}

// A value holding a power of 0 or of an infinity to an exponent of unknown
// sign decides nothing: the rules would compute with it as zero, finite or
// infinite, and the kernel's arithmetic turns it into a definite value
// ((infinity 0^a)^-1 is 0). A product's own sorting of its factors is the one
// place that reads a power of an infinity as what it is.
ExprNode* Screened(ExprNode* r, bool powerOfInfinity) {
    if (!r || !CasLimitHoldsIndefinitePower(r)) return r;
    if (powerOfInfinity && CasLimitIsIndefinitePower(r) && !CasIsZero(r->args.first) &&
        !CasLimitHoldsIndefinitePower(r->args.first))
        return r;
    CasFreeTree(r);
    return CasUndetermined();
}

}  // namespace

ExprNode* CasLimitEval(ExprNode* e, const ExprNode* x, const ExprNode* point, int dir, int depth,
                       int attempt) {
    return Screened(EvalLimit(e, x, point, dir, depth, attempt), false);
}

ExprNode* CasLimitEvalFactor(ExprNode* e, const ExprNode* x, const ExprNode* point, int dir,
                             int depth, int attempt) {
    return Screened(EvalLimit(e, x, point, dir, depth, attempt), true);
}

}  // namespace tl
