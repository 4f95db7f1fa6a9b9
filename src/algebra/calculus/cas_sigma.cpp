#include "algebra/calculus/cas_sigma.h"

#include "algebra/calculus/cas_gosper.h"
#include "algebra/calculus/cas_limit.h"
#include "algebra/calculus/cas_series_table.h"
#include "algebra/calculus/cas_sum_poly.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_marks.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_real_exact.h"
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
#include "algebra/solve/cas_complex_expand.h"
#include "algebra/solve/cas_exp_rewrite.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_solve_one.h"

#include <vector>

namespace tl {

namespace {

constexpr std::uint8_t kSin = 21, kCos = 22, kNCr = 104, kIntg = 182;
constexpr int kGreater = 1;


ExprNode* Fail(std::int32_t* fail, ExprNode* r) {
    *fail = 1;
    return r;
}

void Free4(ExprNode* a, ExprNode* b, ExprNode* c, ExprNode* d) {
    CasFreeTree(a);
    CasFreeTree(b);
    CasFreeTree(c);
    CasFreeTree(d);
}

bool IsNumberOrInfinity(const ExprNode* t) {
    return CasIsNumber(t) || t->kind == kExprInfinity;
}

ExprNode* TermAt(const ExprNode* term, const ExprNode* var, const ExprNode* at) {
    return CasSubstituteEvaluate(CasCopyTree(term), var, at);
}

// The sum of term over the index values from `from` on, `count` of them.
// A long run sums every term after the first at a decimal index.
ExprNode* RunTerms(const ExprNode* term, const ExprNode* var, ExprNode* from, std::int32_t count,
                   bool decimalIndex) {
    ExprNode* sum = CasZero();
    ExprNode* index = from;
    for (std::int32_t i = 0; i < count; ++i) {
        CasPollBreak();
        sum = CasAdd(sum, TermAt(term, var, index));
        index = CasAdd(index, CasOne());
        if (decimalIndex) index = CasApproximate(index);
    }
    CasFreeTree(index);
    return sum;
}

ExprNode* SumByteLoop(const ExprNode* term, const ExprNode* var, int lo, int hi) {
    bool negate = false;
    if (hi < lo) {
        const int a = hi + 1;
        hi = lo - 1;
        lo = a;
        negate = true;
    }
    ExprNode* sum = CasZero();
    for (int i = lo; i <= hi; ++i) {
        CasPollBreak();
        ExprNode* at = CasIntegerFromLong(i);
        sum = CasAdd(sum, TermAt(term, var, at));
        CasFreeTree(at);
    }
    return negate ? CasMulDistribute(CasMinusOne(), sum) : sum;
}

bool HeldKind(int kind) {
    switch (kind) {
        case kExprDiff:
        case kExprIntegral:
        case kExprLim:
        case kExprTaylor:
        case kExprPiProduct:
        case kExprSigmaSum:
        case kExprHold: return true;
        default: return false;
    }
}

int HeldNode(const ExprNode* n) {
    return HeldKind(n->kind) && !(n->flags & kExprFlagEvaluated) ? 1 : HeldKind(n->kind);
}

// The binomial sums c nCr(upper, k) from the lower bound on: c 2^upper less
// the terms below the lower bound. Null when the term is not of that form.
ExprNode* BinomialSum(const ExprNode* term, const ExprNode* var, const ExprNode* lower,
                      const ExprNode* upper) {
    ExprNode* nck = CasEvaluate(CasNewNode2(kNCr, CasCopyTree(upper), CasCopyTree(var)));
    ExprNode* c = CasExpandForTerms(CasDiv(CasCopyTree(term), nck));
    if (CasContainsSubexpr(var, c) || CasContainsKind(c, kExprError)) {
        CasFreeTree(c);
        return nullptr;
    }
    ExprNode* r = CasZero();
    if (!CasIsZero(lower)) {
        const int low = CasNodeToInt16Overflow(lower);
        std::int32_t fail = 0;
        CasFreeTree(r);
        r = CasSumTerms(CasCopyTree(term), CasCopyTree(var), CasZero(),
                        CasSub(CasCopyTree(lower), CasOne()), &fail);
        if (fail) {
            CasFreeTree(r);
            CasFreeTree(c);
            return nullptr;
        }
        if (low < 6) r = CasSimplifyExpr(r);
    }
    return CasSub(CasMul(c, CasPow(CasTwo(), CasCopyTree(upper))), r);
}

bool IsFailedEnd(const ExprNode* t) {
    return !t || CasIsUndetermined(t) || t->kind == kExprLim || t->kind == kExprNoResult;
}

}  // namespace

bool CasSumByteInt(const ExprNode* t, int* v) {
    return t->kind == kExprInteger && CasSmallIntegerValue(t, v) && *v >= -255 && *v <= 255;
}

ExprNode* CasEvalFn1(int kind, ExprNode* arg) {
    return CasEvaluate(CasNewNode1(kind, arg));
}

bool CasSumHoldsHeldOperator(const ExprNode* node) {
    return CasForSomeArg(node, [](const ExprNode* a) { return CasTreeAny(a, HeldNode) != 0; });
}

ExprNode* CasSumEndValue(const ExprNode* f, const ExprNode* var, const ExprNode* point, int dir) {
    const int budget = CasLimitBudget();
    ExprNode* r = CasLimitService(CasCopyTree(f), var, CasCopyTree(point), dir);
    CasSetLimitBudget(budget);
    if (IsFailedEnd(r)) {
        CasFreeTree(r);
        return nullptr;
    }
    return r;
}

bool CasSumReverseBounds(ExprNode** lower, ExprNode** upper, bool* empty) {
    *empty = false;
    const bool reversed =
        CasIsPlusInfinity(*lower) || CasIsMinusInfinity(*upper) ||
        (!CasIsPlusInfinity(*upper) && !CasIsMinusInfinity(*lower) &&
         CasCompareValues(*lower, *upper) == kGreater);
    if (!reversed) return false;
    ExprNode* lo = CasAdd(*upper, CasOne());
    ExprNode* hi = CasSub(*lower, CasOne());
    *lower = lo;
    *upper = hi;
    *empty = CasCompareValues(lo, hi) == kGreater;
    return true;
}

int CasIsBoundLike(const ExprNode* e) {
    switch (e->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
        case kExprName:
        case kExprPi:
        case kExprEuler:
        case kExprInfinity: return 1;
        case kExprTimes:
        case kExprPlus:
        case kExprPower:
            return CasForSomeArg(e, [](const ExprNode* a) { return !CasIsBoundLike(a); }) ? 0 : 1;
        default: return 0;
    }
}

CasBoundsFound CasPrepareSumBounds(ExprNode* node, CasSumBounds& b) {
    b.lower = CasRealsToExact(CasCopyTree(CasNthArg(node, 2)));
    b.upper = CasRealsToExact(CasCopyTree(CasNthArg(node, 3)));
    CasBoundsFound found = CasBoundsFound::kReady;
    if ((CasIsPlusInfinity(b.lower) && CasIsPlusInfinity(b.upper)) ||
        (CasIsMinusInfinity(b.lower) && CasIsMinusInfinity(b.upper))) {
        found = CasBoundsFound::kSameInfinity;
    } else if ((b.code = CasCheckSumBounds(b.lower, b.upper)) != 0) {
        found = CasBoundsFound::kError;
    } else {
        bool empty = false;
        b.reversed = CasSumReverseBounds(&b.lower, &b.upper, &empty);
        if (empty) found = CasBoundsFound::kEmpty;
    }
    if (found != CasBoundsFound::kReady) {
        CasFreeTree(b.lower);
        CasFreeTree(b.upper);
        b.lower = b.upper = nullptr;
    }
    return found;
}

int CasCheckSumBounds(const ExprNode* lower, const ExprNode* upper) {
    return CasIsBoundLike(lower) && CasIsBoundLike(upper) ? 0 : kCasWrongArgumentType;
}

int CasSumHasPoleInRange(const ExprNode* term, const ExprNode* var, const ExprNode* lower,
                         const ExprNode* upper) {
    if (!IsNumberOrInfinity(lower) || !IsNumberOrInfinity(upper)) return 0;
    ExprNode *num = nullptr, *den = nullptr;
    CasSplitNumDen(CasToSingleFraction(CasCopyTree(term)), &num, &den);
    CasFreeTree(num);
    ExprNode* sols = CasSolveExprForVar(den, var);
    if (sols->kind == kExprError) {
        CasFreeTree(sols);
        return 2;
    }
    int answer = 0;
    if (sols->kind == kExprList && CasHasArgs(sols)) {
        for (int i = 0; i < sols->argc && !answer; ++i) {
            ExprNode* eq = CasNthArg(sols, i);
            if (eq->kind != kExprEqual || !CasTreeEqual(eq->args.first, var)) continue;
            const ExprNode* v = eq->args.rest->node;
            ExprNode* off = CasSub(CasCopyTree(v), CasCopyTree(lower));
            const bool integral = off->kind == kExprInteger;
            CasFreeTree(off);
            if (integral && CasCompareValues(lower, v) != kGreater &&
                CasCompareValues(v, upper) != kGreater)
                answer = 1;
        }
    }
    CasFreeTree(sols);
    return answer;
}

ExprNode* CasRegroupByDenominator(ExprNode* expr) {
    if (expr->kind != kExprPlus) return expr;
    const int n = expr->argc;
    std::vector<ExprNode*> nums(n), dens(n);
    for (int i = 0; i < n; ++i) CasSplitNumDen(CasCopyTree(CasNthArg(expr, i)), &nums[i], &dens[i]);
    CasFreeTree(expr);
    ExprNode* result = CasZero();
    for (int i = 0; i < n; ++i) {
        if (!dens[i]) continue;
        ExprNode* group = nums[i];
        for (int j = i + 1; j < n; ++j) {
            if (dens[j] && !CasIsOne(dens[i]) && CasTreeEqual(dens[i], dens[j])) {
                group = CasAdd(group, nums[j]);
                CasFreeTree(dens[j]);
                dens[j] = nullptr;
            }
        }
        // Asked once: CasDiv takes the denominator over.
        const bool whole = CasIsOne(dens[i]);
        result = CasAdd(result, whole ? group : CasDiv(group, dens[i]));
        if (whole) CasFreeTree(dens[i]);
        dens[i] = nullptr;
    }
    return result;
}

ExprNode* CasSumTerms(ExprNode* term, ExprNode* var, ExprNode* lower, ExprNode* upper,
                      std::int32_t* fail) {
    CasPiecewiseLastBranch last;
    term = CasRealsToExact(term);
    *fail = 0;
    ExprNode* result = nullptr;
    int lo = 0, hi = 0;
    if (CasSumByteInt(lower, &lo) && CasSumByteInt(upper, &hi)) {
        result = SumByteLoop(term, var, lo, hi);
    } else {
        ExprNode* span = CasSub(CasCopyTree(upper), CasCopyTree(lower));
        int s = 0;
        const bool small = span->kind == kExprInteger && CasSmallIntegerValue(span, &s);
        const bool longOk = small && lower->kind == kExprInteger && s >= -32768 && s <= 32766;
        CasFreeTree(span);
        if (!small || ((s > 255 || s < -255) && !longOk)) {
            result = Fail(fail, CasZero());
        } else {
            const bool decimal = s > 255 || s < -255;
            // The terms after the first are summed at a decimal index: the
            // answer is an approximation, and is shown as one.
            if (decimal) CasSetApproximatedMark(1);
            if (s >= 0) {
                result = RunTerms(term, var, CasCopyTree(lower), s + 1, decimal);
            } else {
                ExprNode* sum = RunTerms(term, var, CasAdd(CasCopyTree(upper), CasOne()), -s - 1, decimal);
                result = CasMulDistribute(CasMinusOne(), sum);
            }
        }
    }
    Free4(term, var, lower, upper);
    return result;
}

ExprNode* CasSumStepped(ExprNode* term, ExprNode* var, ExprNode* lower, ExprNode* upper,
                        ExprNode* step, std::int32_t* fail) {
    CasPiecewiseLastBranch last;
    *fail = 0;
    ExprNode* result = nullptr;
    ExprNode* count = CasApproximate(CasDiv(CasSub(CasCopyTree(upper), CasCopyTree(lower)), CasCopyTree(step)));
    int lo = 0, hi = 0, st = 0;
    if (CasIsZero(step) || count->kind != kExprReal || !CasIsPositive(count)) {
        result = Fail(fail, CasZero());
    } else if (lower->kind == kExprInteger && upper->kind == kExprInteger && step->kind == kExprInteger &&
               CasSmallIntegerValue(lower, &lo) && CasSmallIntegerValue(upper, &hi) &&
               CasSmallIntegerValue(step, &st) && lo >= -32767 && lo <= 32767 && hi >= -32767 &&
               hi <= 32767 && st >= -32767 && st <= 32767) {
        result = CasZero();
        for (std::int32_t i = lo; st > 0 ? i <= hi : i >= hi; i += st) {
            CasPollBreak();
            ExprNode* at = CasIntegerFromLong(i);
            result = CasAdd(result, TermAt(term, var, at));
            CasFreeTree(at);
        }
    } else {
        ExprNode* approxStep = CasApproximate(CasCopyTree(step));
        const bool decimalStep = approxStep->kind == kExprReal;
        const bool positive = decimalStep && CasSign(approxStep) == 1;
        CasFreeTree(approxStep);
        result = CasZero();
        ExprNode* index = CasCopyTree(lower);
        for (int guard = 0; guard < 32767; ++guard) {
            CasPollBreak();
            bool more = false;
            if (decimalStep) {
                ExprNode* d = positive ? CasSub(CasCopyTree(upper), CasCopyTree(index))
                                       : CasSub(CasCopyTree(index), CasCopyTree(upper));
                d = CasApproximate(d);
                const int sg = CasSign(d);
                more = sg == 0 || sg == 1;
                CasFreeTree(d);
            } else {
                ExprNode* d = CasApproximate(CasFactorNumDen(
                    CasDiv(CasSub(CasCopyTree(upper), CasCopyTree(index)), CasCopyTree(step))));
                more = d->kind == kExprReal && (CasSign(d) == 0 || CasSign(d) == 1);
                CasFreeTree(d);
            }
            if (!more) break;
            result = CasAdd(result, TermAt(term, var, index));
            index = CasAdd(index, CasCopyTree(step));
        }
        CasFreeTree(index);
    }
    CasFreeTree(count);
    Free4(term, var, lower, upper);
    CasFreeTree(step);
    return result;
}

ExprNode* CasSigmaFinite(ExprNode* term, ExprNode* var, ExprNode* lower, ExprNode* upper,
                         std::int32_t* fail, int trigFlag) {
    *fail = 0;
    int lo = 0, hi = 0;
    // 1. Short sums with small integer bounds.
    if (CasSumByteInt(lower, &lo) && CasSumByteInt(upper, &hi) &&
        static_cast<std::int16_t>(hi - lo) < 10)
        return CasSumTerms(term, var, lower, upper, fail);
    // 2. Known infinite series; what is not recognised goes on.
    ExprNode* kept = nullptr;
    if (CasIsPlusInfinity(upper)) {
        std::int32_t code = 0;
        ExprNode* rest = nullptr;
        ExprNode* r = CasSigmaCore(CasCopyTree(term), CasCopyTree(var), CasCopyTree(lower), &code, &rest, 1);
        if (code && !rest) {
            Free4(term, var, lower, upper);
            return r;
        }
        if (code) {
            kept = r;
            CasFreeTree(term);
            term = rest;
        } else {
            CasFreeTree(r);
        }
    }
    const auto withKept = [&kept](ExprNode* r) { return kept ? CasAdd(r, kept) : r; };
    // 3. Binomial sums.
    if (CasIsZero(lower) || CasIsPositive(lower)) {
        if (ExprNode* r = BinomialSum(term, var, lower, upper)) {
            Free4(term, var, lower, upper);
            return withKept(r);
        }
    }
    // 4. A pole at an integer inside the bounds.
    if (const int pole = CasSumHasPoleInRange(term, var, lower, upper)) {
        Free4(term, var, lower, upper);
        CasFreeTree(kept);
        return Fail(fail, pole == 1 ? CasUndetermined() : CasError(kCasBreak));
    }
    // 5. The antidifference F, F(k) - F(k - 1) = term(k).
    std::int32_t f = 0;
    ExprNode* F = CasIsPolyInVar(term, var) ? CasSumPolyClosedForm(CasCopyTree(term), var)
                                            : CasAntidifference(CasCopyTree(term), var, &f);
    if (f) {
        if (CasErrorHasCode(F, kCasBreak) || CasFindErrorCode(F) == kCasBreak) {
            Free4(term, var, lower, upper);
            CasFreeTree(kept);
            CasFreeTree(F);
            return Fail(fail, CasError(kCasBreak));
        }
        CasFreeTree(F);
        return withKept(CasSumTerms(term, var, lower, upper, fail));
    }
    ExprNode* constant = nullptr;
    if (lower->kind == kExprInteger && CasIsZero(lower)) {
        constant = TermAt(term, var, lower);
    } else {
        lower = CasSub(lower, CasOne());
        constant = CasZero();
    }
    if (kept) constant = CasAdd(constant, kept);
    CasFreeTree(term);
    if (CasContainsKind(constant, kExprError)) {
        // The term has no value at 0 (a factorial of a negative integer).
        Free4(var, lower, upper, constant);
        CasFreeTree(F);
        return Fail(fail, CasUndetermined());
    }
    if (CasIsSignedInfinity(F)) {
        Free4(var, lower, upper, constant);
        return F;
    }
    if (CasContainsKind(F, kExprImagSymbol) || trigFlag)
        F = CasComplexToRealImag(CasUnprotectEvaluate(F));
    ExprNode* L = CasSumEndValue(F, var, lower, 1);
    ExprNode* U = CasSumEndValue(F, var, upper, -1);
    CasFreeTree(F);
    Free4(var, lower, upper, nullptr);
    if (!L || !U) {
        CasFreeTree(L);
        CasFreeTree(constant);
        return Fail(fail, U ? U : CasUndetermined());
    }
    ExprNode* s = CasAdd(CasSub(CasEvaluate(U), CasEvaluate(L)), constant);
    return CasToSingleFraction(CasExpandForTerms(s));
}

ExprNode* CasSigmaEval(ExprNode* node) {
    if (node->argc < 4 || !CasHasArgs(node)) return CasMarkEvaluated(node);
    if (CasNthArg(node, 1)->kind != kExprName) return CasFreeAndError(node, kCasWrongArgumentType);
    if (CasRejectLogicArg(&node)) return node;
    if (CasIsRelation(node->args.first)) return CasFreeAndError(node, kCasWrongArgumentType);
    if (CasHasArgOfKind(node, kExprList)) return CasMapOverListArgs(node, kExprList);
    if (CasHasArgOfKind(node, kExprMatrix)) return CasFreeAndError(node, kCasWrongArgumentType);
    if (CasSumHoldsHeldOperator(node)) return CasMarkEvaluated(node);
    const ExprNode* term = CasNthArg(node, 0);
    const ExprNode* var = CasNthArg(node, 1);
    std::int32_t fail = 0;
    if (node->argc >= 5 && !CasIsOne(CasNthArg(node, 4))) {
        ExprNode* r = CasSumStepped(CasCopyTree(term), CasCopyTree(var), CasCopyTree(CasNthArg(node, 2)),
                                    CasCopyTree(CasNthArg(node, 3)), CasCopyTree(CasNthArg(node, 4)), &fail);
        if (fail) {
            CasFreeTree(r);
            return CasMarkEvaluated(node);
        }
        CasFreeTree(node);
        return r;
    }
    CasSumBounds bounds;
    switch (CasPrepareSumBounds(node, bounds)) {
        case CasBoundsFound::kSameInfinity:
            if (!CasIsZero(term)) return CasMarkEvaluated(node);
            CasFreeTree(node);
            return CasZero();
        case CasBoundsFound::kError:
            if (CasInAppCall()) return CasMarkEvaluated(node);
            return CasFreeAndError(node, bounds.code);
        case CasBoundsFound::kEmpty:
            CasFreeTree(node);
            return CasZero();
        case CasBoundsFound::kReady:
            break;
    }
    ExprNode* lower = bounds.lower;
    ExprNode* upper = bounds.upper;
    const bool negate = bounds.reversed;
    const auto drop = [&lower, &upper] {
        CasFreeTree(lower);
        CasFreeTree(upper);
    };
    if (lower->kind != kExprInfinity && upper->kind != kExprInfinity) {
        ExprNode* span = CasSub(CasCopyTree(upper), CasCopyTree(lower));
        if (!CasContainsKind2(span, kExprName, kExprString) && span->kind != kExprInteger) {
            CasFreeTree(upper);
            upper = CasAdd(CasCopyTree(lower), CasEvalFn1(kIntg, span));
        } else {
            CasFreeTree(span);
        }
    }
    ExprNode* r = CasSigmaFinite(CasCopyTree(term), CasCopyTree(var), CasCopyTree(lower), CasCopyTree(upper),
                                 &fail, 0);
    if (fail && CasContainsKind2(term, kSin, kCos)) {
        CasFreeTree(r);
        ExprNode* rewritten = CasProtectDecimals(CasEvaluate(CasTrigToExpCore(CasCopyTree(term))));
        r = CasSigmaFinite(rewritten, CasCopyTree(var), CasCopyTree(lower), CasCopyTree(upper), &fail, 1);
        if (!fail) r = CasComplexToRealImag(CasUnprotectEvaluate(r));
    }
    drop();
    if (fail || CasIsUnsignedInfinity(r) || r->kind == kExprUndefined || r->kind == kExprError) {
        if (r->kind == kExprError) {
            CasFreeTree(node);
            return r;
        }
        CasFreeTree(r);
        return CasMarkEvaluated(node);
    }
    r = CasRegroupByDenominator(r);
    CasFreeTree(node);
    return negate ? CasMul(CasMinusOne(), r) : r;
}

ExprNode* CasFnSigmaSum(ExprNode* node) {
    ExprNode* r = CasSigmaEval(node);
    if (!CasInAppCall() && CasSymbolicBlocked() && CasContainsKind(r, kExprSigmaSum))
        r = CasAttachError(r, kCasCantSolve);
    return r;
}

}  // namespace tl
