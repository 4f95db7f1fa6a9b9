#include "algebra/calculus/cas_pi_product.h"

#include "algebra/calculus/cas_gosper.h"
#include "algebra/calculus/cas_limit.h"
#include "algebra/calculus/cas_sigma.h"
#include "algebra/calculus/cas_sum_poly.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_constants.h"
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
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify_factorials.h"
#include "algebra/solve/cas_solve_one.h"

namespace tl {

namespace {

constexpr std::uint8_t kFactorial = 33, kIntg = 182, kElement = 166;
constexpr int kGreater = 1;

ExprNode* Failed(std::int32_t* fail, ExprNode* r) {
    *fail = 1;
    return r;
}

bool Holds(const ExprNode* t, const ExprNode* var) {
    return CasContainsSubexpr(var, t) != 0;
}

void Free4(ExprNode* a, ExprNode* b, ExprNode* c, ExprNode* d) {
    CasFreeTree(a);
    CasFreeTree(b);
    CasFreeTree(c);
    CasFreeTree(d);
}


ExprNode* Factorial(ExprNode* x) {
    return CasEvaluate(CasNewNode1(kFactorial, x));
}

ExprNode* FactorAt(const ExprNode* factor, const ExprNode* var, const ExprNode* at) {
    return CasSubstituteEvaluate(CasCopyTree(factor), var, at);
}

ExprNode* MultiplyRun(const ExprNode* factor, const ExprNode* var, ExprNode* from, int count) {
    ExprNode* product = CasOne();
    ExprNode* index = from;
    for (int i = 0; i < count; ++i) {
        CasPollBreak();
        product = CasMul(product, FactorAt(factor, var, index));
        index = CasAdd(index, CasOne());
    }
    CasFreeTree(index);
    return product;
}

bool IsFactorialPower(const ExprNode* t) {
    return t->kind == kExprPower && t->args.first->kind == kFactorial;
}

// A product whose first two factors are a power of a factorial and a
// factorial, in either order.
bool FactorialPair(const ExprNode* r) {
    if (r->kind != kExprTimes || r->argc < 2) return false;
    const ExprNode* a = CasNthArg(const_cast<ExprNode*>(r), 0);
    const ExprNode* b = CasNthArg(const_cast<ExprNode*>(r), 1);
    return (IsFactorialPower(a) && b->kind == kFactorial) || (IsFactorialPower(b) && a->kind == kFactorial);
}

// A zero factor at an integer inside the bounds.
bool HasZeroFactor(const ExprNode* factor, const ExprNode* var, const ExprNode* lower, const ExprNode* upper) {
    ExprNode* sols = CasSolveExprForVar(CasCopyTree(factor), var);
    bool zero = false;
    if (sols->kind == kExprList && CasHasArgs(sols)) {
        for (int i = 0; i < sols->argc && !zero; ++i) {
            const ExprNode* eq = CasNthArg(sols, i);
            if (eq->kind != kExprEqual || !CasTreeEqual(eq->args.first, var)) continue;
            const ExprNode* d = eq->args.rest->node;
            ExprNode* above = CasSub(CasCopyTree(d), CasCopyTree(lower));
            ExprNode* below = CasSub(CasCopyTree(upper), CasCopyTree(d));
            zero = above->kind == kExprInteger && CasIsNonNegative(above) && below->kind == kExprInteger &&
                   CasIsNonNegative(below);
            CasFreeTree(above);
            CasFreeTree(below);
        }
    }
    CasFreeTree(sols);
    return zero;
}

// The closed form P(upper)/P(lower - 1), or null.
ExprNode* ByAntiproduct(const ExprNode* factor, const ExprNode* var, const ExprNode* lower,
                        const ExprNode* upper, ExprNode** error) {
    ExprNode* p = CasAntiproduct(CasFactorNumDen(CasToSingleFraction(CasCopyTree(factor))), var);
    if (const int code = CasFindErrorCode(p)) {
        if (code == kCasBreak) *error = CasError(kCasBreak);
        CasFreeTree(p);
        return nullptr;
    }
    ExprNode* extra = nullptr;
    ExprNode* low = nullptr;
    if (lower->kind == kExprInteger && CasIsZero(lower)) {
        extra = FactorAt(factor, var, lower);
        low = CasZero();
    } else {
        extra = CasOne();
        low = CasSub(CasCopyTree(lower), CasOne());
    }
    p = CasEvaluate(p);
    ExprNode* l = CasSumEndValue(p, var, low, 1);
    ExprNode* u = CasSumEndValue(p, var, upper, -1);
    CasFreeTree(p);
    CasFreeTree(low);
    if (!l || !u || l->kind == kExprError || u->kind == kExprError || CasFindErrorCode(l) ||
        CasFindErrorCode(u)) {
        Free4(l, u, extra, nullptr);
        return nullptr;
    }
    ExprNode* r = CasCombineExpr(CasMul(CasDiv(CasEvaluate(u), CasEvaluate(l)), extra));
    if (CasContainsKind(r, kFactorial)) r = CasSimplifyFactorials(r);
    return r;
}

}  // namespace

ExprNode* CasAntiproductLinear(ExprNode* f, const ExprNode* var) {
    const bool hasVar = CasForSomeArg(f, [var](const ExprNode* a) { return CasTreeEqual(a, var) != 0; });
    if (!hasVar) return CasFreeAndError(f, kCasNoAntiproduct);
    ExprNode* c = CasSub(f, CasCopyTree(var));
    if (Holds(c, var)) return CasFreeAndError(c, kCasNoAntiproduct);
    ExprNode* shifted = CasAdd(CasCopyTree(var), CasCopyTree(c));
    if ((c->kind == kExprInteger && CasIsPositive(c)) || c->kind == kExprName)
        return CasDiv(Factorial(shifted), Factorial(c));
    if (c->kind == kExprInteger || c->kind == kExprRational)
        return CasMul(Factorial(shifted), Factorial(CasMul(CasMinusOne(), c)));
    CasFreeTree(shifted);
    return CasFreeAndError(c, kCasNoAntiproduct);
}

ExprNode* CasAntiproductPower(ExprNode* f, const ExprNode* var) {
    const bool inBase = Holds(f->args.first, var);
    const bool inExponent = Holds(f->args.rest->node, var);
    if (inBase && !inExponent) {
        ExprNode* base = CasAntiproduct(CasCopyTree(f->args.first), var);
        ExprNode* e = CasCopyTree(f->args.rest->node);
        CasFreeTree(f);
        if (CasFindErrorCode(base)) {
            CasFreeTree(e);
            return base;
        }
        return CasPow(base, e);
    }
    if (!inBase && inExponent) {
        const ExprNode* exponent = f->args.rest->node;
        std::int32_t fail = 0;
        ExprNode* e = CasIsPolyInVar(exponent, var) ? CasSumPolyClosedForm(CasCopyTree(exponent), var)
                                                     : CasAntidifference(CasCopyTree(exponent), var, &fail);
        if (fail) {
            const bool solverFailed = CasFindErrorCode(e) == kCasBreak;
            CasFreeTree(e);
            return CasFreeAndError(f, solverFailed ? kCasBreak : kCasNoAntiproduct);
        }
        ExprNode* base = CasCopyTree(f->args.first);
        CasFreeTree(f);
        return CasPow(base, e);
    }
    return CasFreeAndError(f, kCasNoAntiproduct);
}

ExprNode* CasAntiproduct(ExprNode* f, const ExprNode* var) {
    if (CasTreeEqual(f, var)) return Factorial(f);
    if (!Holds(f, var)) return CasPow(f, CasCopyTree(var));
    switch (f->kind) {
        case kExprTimes: {
            ExprNode* r = CasOne();
            for (int i = 0; i < f->argc; ++i) {
                ExprNode* p = CasAntiproduct(CasCopyTree(CasNthArg(f, i)), var);
                if (CasFindErrorCode(p)) {
                    CasFreeTree(r);
                    CasFreeTree(f);
                    return p;
                }
                r = CasMul(r, p);
            }
            CasFreeTree(f);
            return r;
        }
        case kExprPlus: {
            // a k + c as a^k times the antiproduct of k + c/a.
            ExprNode* a = CasPolyDegree(f, var) == 1 ? CasLeadingCoeff(f, var) : nullptr;
            if (a && !CasIsOne(a) && !Holds(a, var) && !CasIsZero(a)) {
                ExprNode* monic = CasExpandForTerms(CasDiv(f, CasCopyTree(a)));
                ExprNode* p = CasAntiproductLinear(monic, var);
                if (CasFindErrorCode(p)) {
                    CasFreeTree(a);
                    return p;
                }
                return CasMul(CasPow(a, CasCopyTree(var)), p);
            }
            CasFreeTree(a);
            return CasAntiproductLinear(f, var);
        }
        case kExprPower: return CasAntiproductPower(f, var);
        default: return CasFreeAndError(f, kCasNoAntiproduct);
    }
}

ExprNode* CasProductTerms(ExprNode* factor, ExprNode* var, ExprNode* lower, ExprNode* upper,
                          std::int32_t* fail) {
    CasPiecewiseLastBranch last;
    *fail = 0;
    ExprNode* result = nullptr;
    int lo = 0, hi = 0, s = 0;
    if (CasSumByteInt(lower, &lo) && CasSumByteInt(upper, &hi)) {
        if (hi >= lo) {
            ExprNode* from = CasIntegerFromLong(lo);
            result = MultiplyRun(factor, var, from, hi - lo + 1);
        } else {
            ExprNode* from = CasIntegerFromLong(hi + 1);
            result = CasPow(MultiplyRun(factor, var, from, lo - hi - 1), CasMinusOne());
        }
    } else {
        ExprNode* span = CasSub(CasCopyTree(upper), CasCopyTree(lower));
        if (!CasSumByteInt(span, &s)) {
            result = Failed(fail, CasOne());
        } else if (s >= 0) {
            result = MultiplyRun(factor, var, CasCopyTree(lower), s + 1);
        } else {
            result = CasPow(MultiplyRun(factor, var, CasAdd(CasCopyTree(upper), CasOne()), -s - 1), CasMinusOne());
        }
        CasFreeTree(span);
    }
    Free4(factor, var, lower, upper);
    return result;
}

ExprNode* CasProductFinite(ExprNode* factor, ExprNode* var, ExprNode* lower, ExprNode* upper,
                           std::int32_t* fail) {
    *fail = 0;
    int lo = 0, hi = 0;
    if (CasSumByteInt(lower, &lo) && CasSumByteInt(upper, &hi) && static_cast<std::int16_t>(hi - lo) < 10)
        return CasProductTerms(factor, var, lower, upper, fail);
    if (const int pole = CasSumHasPoleInRange(factor, var, lower, upper)) {
        Free4(factor, var, lower, upper);
        return Failed(fail, pole == 1 ? CasUndetermined() : CasError(kCasBreak));
    }
    if (HasZeroFactor(factor, var, lower, upper)) {
        Free4(factor, var, lower, upper);
        return CasZero();
    }
    ExprNode* error = nullptr;
    if (ExprNode* r = ByAntiproduct(factor, var, lower, upper, &error)) {
        Free4(factor, var, lower, upper);
        return r;
    }
    if (error) {
        Free4(factor, var, lower, upper);
        return Failed(fail, error);
    }
    return CasProductTerms(factor, var, lower, upper, fail);
}

ExprNode* CasProductEval(ExprNode* node) {
    if (node->argc < 4 || !CasHasArgs(node)) return CasMarkEvaluated(node);
    if (CasRejectLogicArg(&node)) return node;
    if (CasNthArg(node, 1)->kind != kExprName || CasIsRelation(node->args.first) ||
        CasHasArgOfKind(node, kExprMatrix))
        return CasFreeAndError(node, kCasWrongArgumentType);
    if (CasHasArgOfKind(node, kExprList)) return CasMapOverListArgs(node, kExprList);
    if (CasSumHoldsHeldOperator(node)) return CasMarkEvaluated(node);
    const ExprNode* factor = CasNthArg(node, 0);
    const ExprNode* var = CasNthArg(node, 1);
    CasSumBounds bounds;
    switch (CasPrepareSumBounds(node, bounds)) {
        case CasBoundsFound::kSameInfinity: {
            if (!CasIsZero(factor) && !CasIsOne(factor)) return CasMarkEvaluated(node);
            ExprNode* r = CasCopyTree(factor);
            CasFreeTree(node);
            return r;
        }
        case CasBoundsFound::kError:
            if (CasInAppCall()) return CasMarkEvaluated(node);
            return CasFreeAndError(node, bounds.code);
        case CasBoundsFound::kEmpty:
            CasFreeTree(node);
            return CasOne();
        case CasBoundsFound::kReady:
            break;
    }
    ExprNode* lower = bounds.lower;
    ExprNode* upper = bounds.upper;
    const bool invert = bounds.reversed;
    const auto drop = [&lower, &upper] {
        CasFreeTree(lower);
        CasFreeTree(upper);
    };
    ExprNode* span = CasSub(CasCopyTree(upper), CasCopyTree(lower));
    if (lower->kind != kExprInfinity && upper->kind != kExprInfinity &&
        !CasContainsKind2(span, kExprName, kExprString) && span->kind != kExprInteger) {
        span = CasEvalFn1(kIntg, span);
        CasFreeTree(upper);
        upper = CasAdd(CasCopyTree(lower), CasCopyTree(span));
    }
    std::int32_t fail = 0;
    ExprNode* r = CasProductFinite(CasCopyTree(factor), CasCopyTree(var), CasCopyTree(lower), CasCopyTree(upper),
                                   &fail);
    drop();
    if (!fail && !CasIsUnsignedInfinity(r) && r->kind != kExprUndefined && r->kind != kExprError) {
        ExprNode* hundred = CasIntegerFromLong(100);
        if (FactorialPair(r) && CasCompareValues(hundred, span) == kGreater)
            r = CasDistributeAll(CasSimplifyFactorials(r), true);
        CasFreeTree(hundred);
        CasFreeTree(span);
        CasFreeTree(node);
        return invert ? CasPow(r, CasMinusOne()) : r;
    }
    CasFreeTree(span);
    if (CasErrorHasCode(r, kCasBreak) || CasContainsKind(node, kElement)) {
        CasFreeTree(node);
        return r;
    }
    CasFreeTree(r);
    return CasMarkEvaluated(node);
}

ExprNode* CasFnPiProduct(ExprNode* node) {
    ExprNode* r = CasProductEval(node);
    if (!CasInAppCall() && CasSymbolicBlocked() && CasContainsKind(r, kExprPiProduct))
        r = CasAttachError(r, kCasCantSolve);
    return r;
}

}  // namespace tl
