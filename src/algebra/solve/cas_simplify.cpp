#include "algebra/solve/cas_simplify.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_held_factors.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_poly_gcd.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_calculus_hooks.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_complex_expand.h"
#include "algebra/solve/cas_complex_value.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_rewrite_walk.h"
#include "algebra/solve/cas_simplify_cost.h"
#include "algebra/solve/cas_simplify_factorials.h"
#include "algebra/solve/cas_simplify_logs.h"
#include "algebra/solve/cas_simplify_powers.h"
#include "algebra/solve/cas_simplify_roots.h"
#include "algebra/solve/cas_simplify_trig.h"
#include "algebra/solve/cas_solve_state.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/solve/cas_trig_rewrite.h"

namespace tl {

namespace {

constexpr auto kNotEvaluated = static_cast<std::uint8_t>(~kExprFlagEvaluated);
constexpr std::uint8_t kExprHeaviside = 226;
constexpr std::uint8_t kExprDelta = 227;

// Size gates of the costly steps.
constexpr int kFirstFactorMaxCost = 50;
constexpr int kFactorSlack = 200;
constexpr int kFractionRebuildMaxCost = 100;
constexpr int kFinalEvaluationGain = 5;
constexpr int kLightLowCost = 20;
constexpr int kLightHighCost = 1000;
constexpr int kLightSolveMaxCost = 51;

bool IsError(const ExprNode* t) {
    return t && t->kind == kExprError;
}

// A sum, product or power: the results the evaluator leaves open to
// rewriting. Every other node is the answer of its kind's handler, which the
// factoring attempts and the trigonometric pass leave alone.
bool IsOpenForm(const ExprNode* t) {
    return t->kind == kExprPlus || t->kind == kExprTimes || t->kind == kExprPower;
}

bool HoldsInfinity(const ExprNode* t) {
    return CasContainsInfinity(t) != 0;
}

// The factoring service on e; an approximate computation factors exactly and
// is left approximate afterwards.
ExprNode* FactorExpr(ExprNode* e) {
    const CasSolveServices& solve = CasGetServices().solve;
    if (!CasApproxRequested()) return solve.factorExpr(e);
    CasSetApproxRequested(0);
    e = solve.factorExpr(CasRealsToExact(e));
    CasSetApproxRequested(1);
    return e;
}

ExprNode* FactorNumDen(ExprNode* e) {
    const CasSolveServices& solve = CasGetServices().solve;
    if (!CasApproxRequested()) return solve.factorNumDen(e);
    CasSetApproxRequested(0);
    e = solve.factorNumDen(e);
    CasSetApproxRequested(1);
    return e;
}

int DistinctNames(const ExprNode* e) {
    ExprNode* vars = CasListVariables(e);
    const int n = vars ? vars->argc : 0;
    CasFreeTree(vars);
    return n;
}

// The first chain of rewriting passes.
ExprNode* FirstChain(ExprNode* e) {
    CasDistributeNumericPass(&e);
    e = CasAbsOfPowerPass(e);
    e = CasMergeAbsFactors(e);
    e = CasExtractRootFactors(e);
    e = CasFactorSumsPass(e);
    e = CasExtractRootFactors(e);
    e = CasSplitPowerOfProduct(e);
    return CasSplitPowerOfSum(e);
}

ExprNode* SecondChain(ExprNode* e) {
    e = CasCombineLogArgs(e);
    e = CasSimplifyLogs(e);
    e = CasMergeMixedLogs(e);
    e = CasAbsOfPowerPass(e);
    e = CasMergeAbsFactors(e);
    if (CasHasArgs(e)) e = CasMergeEqualExponents(e);
    e = CasRationalizeComplexPower(e);
    e = CasRationalizeDenominators(e);
    e = CasFactorSumsPass(e);
    e = CasCancelLogExponent(e);
    return CasSimplifyFactorials(e);
}

// --- the absolute-value removal ------------------------------------------------------

// Solve answers with the list of one equation of equal sides when the
// relation holds for every value of v.
bool HoldsForEveryValue(const ExprNode* arg, const ExprNode* v, int relation) {
    ExprNode* rel = CasNewNode2(relation, CasCopyTree(arg), CasZero());
    ExprNode* answer = CasDispatch(CasNewNode2(kExprSolve, rel, CasCopyTree(v)));
    const bool every = answer && answer->kind == kExprList && answer->argc == 1 &&
                       CasHasArgs(answer) && answer->args.first->kind == kExprEqual &&
                       CasHasArgs(answer->args.first) && answer->args.first->args.rest &&
                       CasTreeEqual(answer->args.first->args.first,
                                    answer->args.first->args.rest->node);
    CasFreeTree(answer);
    return every;
}

// Only solve's own answers may decide: until its handler is registered the
// removal does nothing.
bool SolveAvailable() {
    return CasKindHandler(kExprSolve) != nullptr;
}

ExprNode* RemoveAbsOfKnownSign(ExprNode* e) {
    const int n = CasCountAbs(e);
    for (int k = n; k >= 1; --k) {
        int counter = 1;
        ExprNode* a = CasFindNthAbs(e, k, &counter);
        if (!a || !CasHasArgs(a)) continue;
        ExprNode* v = CasFirstName(a);
        if (!v) continue;
        ExprNode* pattern = CasCopyTree(a);
        ExprNode* arg = pattern->args.first;
        if (HoldsForEveryValue(arg, v, kExprGreaterEqual)) {
            CasReplaceAll(&e, pattern, arg);
        } else if (HoldsForEveryValue(arg, v, kExprLessEqual)) {
            ExprNode* negated = CasMulDistribute(CasMinusOne(), CasCopyTree(arg));
            CasReplaceAll(&e, pattern, negated);
            CasFreeTree(negated);
        }
        CasFreeTree(pattern);
        CasFreeTree(v);
    }
    return e;
}

// --- the trigonometric pass from the top down ----------------------------------------------

bool IsTrigKind(int kind) {
    return kind >= kExprSin && kind <= kExprArTanh;
}

// A leaf, a node without arguments or a special form: nothing to rewrite.
bool Closed(const ExprNode* t) {
    return !CasHasArgs(t) || CasIsSpecialFormKind(t);
}

}  // namespace

ExprNode* CasTrigPassTopDown(ExprNode* expr) {
    if (Closed(expr)) return expr;
    if (IsTrigKind(expr->kind)) {
        expr->flags &= kNotEvaluated;
        expr = CasEvaluate(expr);
        CasSolveGlobals().trigReevaluate = true;
    }
    expr = CasSimplifyTrigPass(expr, kCasTrigPassAll);
    if (Closed(expr)) return expr;
    CasVisitArgSlots(expr, [](ExprNode** slot) {
        *slot = CasTrigPassTopDown(*slot);
        return false;
    });
    return expr;
}

ExprNode* CasSimplifyExpr(ExprNode* e) {
    if (!e) return e;
    if (CasIsListLike(e)) {
        CasVisitArgSlots(e, [](ExprNode** slot) {
            *slot = CasSimplifyExpr(*slot);
            return false;
        });
        if (!CasIsRelation(e)) return e;
        e->flags &= kNotEvaluated;
        return CasDispatch(e);
    }
    if (CasIsLeafKind(e->kind) || IsError(e)) return e;
    // No form dearer than the one given is returned.
    ExprNode* input = CasCopyTree(e);
    if (CasContainsKind(e, kExprTan)) e = CasTanToSinCos(e);
    e = CasResolveImplicitTimes(e);
    e = CasUnprotectEvaluate(e);
    if (CasContainsKind(e, kExprHeaviside) && !CasHeavisideRewriteIsDefault())
        e = CasExpandForTerms(CasRewriteHeavisidePass(CasExpandForTerms(e)));
    if (CasContainsKind(e, kExprDelta) && !CasDeltaRewriteIsDefault())
        e = CasExpandForTerms(CasRewriteDeltaPass(CasExpandForTerms(e)));
    e = FirstChain(e);

    // The first factoring attempt: ties go to the factored form.
    if (DistinctNames(e) >= 2 && IsOpenForm(e) && !HoldsInfinity(e) &&
        CasSimplifyCost(e) < kFirstFactorMaxCost) {
        ExprNode* c = CasCopyTree(e);
        e = FactorExpr(e);
        if (CasSimplifyCost(e) > CasSimplifyCost(c)) {
            CasFreeTree(e);
            e = CasCopyTree(c);
        }
        CasFreeTree(c);
    }

    e = CasEvaluate(CasFlattenProducts(e));
    CasSolveGlobals().trigReevaluate = false;
    ExprNode* r = CasCopyTree(e);

    if (IsOpenForm(e) && !HoldsInfinity(e)) {
        e = FactorExpr(e);
        if (CasSimplifyCost(e) > CasSimplifyCost(r) + kFactorSlack) {
            CasFreeTree(e);
            e = CasCopyTree(r);
        }
        e = CasTrigPassTopDown(e);
    }
    if (CasSolveGlobals().trigReevaluate) {
        e = CasEvaluate(CasClearEvaluated(e));
        CasSolveGlobals().trigReevaluate = false;
    }

    e = SecondChain(e);
    if (!HoldsInfinity(e)) e = CasDistributeAll(e, true);

    // The complex form, when it is cheaper.
    if (!CasGetServices().solve.hasSpecialFn(e) && !CasContainsKind(e, kExprAbs)) {
        ExprNode* b = CasComplexToSum(CasComplexExpandTree(CasCopyTree(e)));
        if (!CasTreeEqual(b, r)) b = CasCombineExpr(b);
        if ((!CasComplexCalc() && CasContainsKind(b, kExprComplex)) ||
            CasSimplifyCost(b) >= CasSimplifyCost(e)) {
            CasFreeTree(b);
        } else {
            CasFreeTree(e);
            e = b;
        }
    }

    if ((!CasComplexCalc() || (CasGetVarsReal() && !CasContainsKind(e, kExprComplex))) &&
        CasContainsKind(e, kExprAbs) && SolveAvailable())
        e = RemoveAbsOfKnownSign(e);

    int cost = CasSimplifyCost(e);
    if (!CasTreeEqual(e, r)) e = CasTryCheaper(e, CasCombineExpr, &cost);
    CasFreeTree(r);
    if (!HoldsInfinity(e)) e = CasTryFactorFraction(e, &cost);
    if (!CasFactorialShiftsIsDefault())
        e = CasTryCheaper(e, CasGetCalculusHooks().expandFactorialShifts, &cost);
    e = CasReleaseHeldFactors(e);

    ExprNode* t = CasEvaluate(CasCopyTree(e));
    if (CasSimplifyCost(e) > CasSimplifyCost(t) + kFinalEvaluationGain) {
        CasFreeTree(e);
        e = t;
    } else {
        CasFreeTree(t);
    }
    if (CasSimplifyCost(e) > CasSimplifyCost(input)) {
        CasFreeTree(e);
        return input;
    }
    CasFreeTree(input);
    return e;
}

ExprNode* CasFnSimplify(ExprNode* node) {
    if (!CasHasArgs(node)) return node;
    return CasSimplifyExpr(CasEvaluate(CasUnwrap(node)));
}

namespace {

ExprNode* LightChain(ExprNode* e, bool solveRule) {
    CasDistributeNumericPass(&e);
    e = CasExtractRootFactors(e);
    CasDistributeNumericPass(&e);
    const int cost = CasSimplifyCost(e);
    const bool factorSums = solveRule ? cost < kLightSolveMaxCost
                                      : cost >= kLightLowCost && cost <= kLightHighCost;
    e = factorSums ? CasFactorSumsPass(e) : CasFactorNumericSums(e);
    e = CasSimplifyLogs(e);
    e = CasUnprotectEvaluate(e);
    return CasResolveImplicitTimes(e);
}

ExprNode* MapArgs(ExprNode* e, ExprNode* (*fn)(ExprNode*)) {
    CasVisitArgSlots(e, [fn](ExprNode** slot) {
        *slot = fn(*slot);
        return false;
    });
    return e;
}

ExprNode* Unprotected(ExprNode* e) {
    return CasResolveImplicitTimes(CasUnprotectEvaluate(e));
}

}  // namespace

ExprNode* CasSimplifyLight(ExprNode* e) {
    e = Unprotected(e);
    if (CasIsListLike(e)) return MapArgs(e, CasSimplifyLight);
    return LightChain(e, false);
}

ExprNode* CasSimplifyLightSolve(ExprNode* e) {
    e = Unprotected(e);
    if (CasIsListLike(e)) return MapArgs(e, CasSimplifyLight);
    return LightChain(e, true);
}

ExprNode* CasSimplifyMatrixEntry(ExprNode* e) {
    e = Unprotected(e);
    if (CasIsListLike(e)) {
        e = MapArgs(e, CasSimplifyMatrixEntry);
        e->flags &= kNotEvaluated;
        return CasEvaluate(e);
    }
    CasDistributeNumericPass(&e);
    e = CasExtractRootFactors(e);
    CasDistributeNumericPass(&e);
    e = CasRationalizeDenominators(e);
    if (CasHasArgs(e)) {
        bool changed = false;
        CasVisitArgSlots(e, [&changed](ExprNode** slot) {
            changed |= CasFactorSumIfCheaper(slot);
            return false;
        });
        if (changed) e->flags &= kNotEvaluated;
        CasFactorSumIfCheaper(&e);
        e = CasEvaluateChecked(e);
    }
    e = CasEvaluateChecked(CasTrigIdentityPass(e));
    e = CasSimplifyLogs(e);
    return Unprotected(e);
}

ExprNode* CasSimplifyPass(ExprNode* e) {
    return CasEvaluateChecked(FirstChain(e));
}

ExprNode* CasProductTidyPass(ExprNode* e) {
    e = CasFlattenProducts(e);
    CasDistributeNumericPass(&e);
    return e;
}

ExprNode* CasTryCheaper(ExprNode* e, ExprNode* (*fn)(ExprNode*), int* cost) {
    ExprNode* r = fn(CasCopyTree(e));
    const int c = CasSimplifyCost(r);
    if (c < *cost) {
        *cost = c;
        CasFreeTree(e);
        return r;
    }
    CasFreeTree(r);
    return e;
}

ExprNode* CasTryFactorFraction(ExprNode* e, int* cost) {
    ExprNode* p = CasCopyTree(e);
    if (CasSimplifyCost(p) < kFractionRebuildMaxCost) {
        ExprNode* num = nullptr;
        ExprNode* den = nullptr;
        CasSplitNumDenAny(p, &num, &den);
        if (CasContainsKind(num, kExprName)) num = CasExpandForTerms(num);
        if (CasContainsKind(den, kExprName)) den = CasExpandForTerms(den);
        p = CasDiv(num, den);
        if (CasSimplifyCost(p) > kFractionRebuildMaxCost) {
            CasFreeTree(p);
            p = CasCopyTree(e);
        }
    }
    ExprNode* f = FactorNumDen(p);
    const int c = CasSimplifyCost(f);
    if (c < *cost && !IsError(f)) {
        *cost = c;
        CasFreeTree(e);
        return f;
    }
    CasFreeTree(f);
    return e;
}

int CasCountAbs(const ExprNode* e) {
    if (!e || CasIsLeafKind(e->kind)) return 0;
    if (e->kind == kExprAbs) return 1;
    int n = 0;
    CasForSomeArg(e, [&n](const ExprNode* a) {
        n += CasCountAbs(a);
        return false;
    });
    return n;
}

ExprNode* CasFindNthAbs(ExprNode* e, int n, int* counter) {
    if (!e || !CasHasArgs(e)) return nullptr;
    if (e->kind == kExprAbs) {
        if (*counter == n) return e;
        ++*counter;
    }
    ExprNode* found = nullptr;
    CasVisitArgSlots(e, [&](ExprNode** slot) {
        found = CasFindNthAbs(*slot, n, counter);
        return found != nullptr;
    });
    return found;
}

namespace {

// Bottom up: nodes that `take` accepts go to `rewrite`; the others are
// dispatched again.
template <typename Take, typename Rewrite>
ExprNode* RewriteOrRedispatch(ExprNode* e, Take take, Rewrite rewrite) {
    return CasRewriteBottomUp(e, [&](ExprNode* node) {
        if (take(node)) return rewrite(node);
        if (!CasHasArgs(node)) return node;
        node->flags &= kNotEvaluated;
        return CasDispatch(node);
    });
}

}  // namespace

ExprNode* CasRewriteHeavisidePass(ExprNode* e) {
    return RewriteOrRedispatch(
        e, [](const ExprNode* n) { return n->kind == kExprHeaviside; },
        [](ExprNode* n) { return CasGetCalculusHooks().heavisideNormalizeSign(n); });
}

ExprNode* CasRewriteDeltaPass(ExprNode* e) {
    return RewriteOrRedispatch(
        e,
        [](const ExprNode* n) {
            return n->kind == kExprTimes && CasContainsKind(n, kExprDelta) != 0;
        },
        [](ExprNode* n) { return CasGetCalculusHooks().deltaRewrite(n, nullptr); });
}

namespace {

// Sets the abs-as-signum word for a scope and clears it on every way out.
class AbsAsSignumScope {
public:
    AbsAsSignumScope() { CasSetAbsAsSignum(1); }
    ~AbsAsSignumScope() { CasSetAbsAsSignum(0); }
    AbsAsSignumScope(const AbsAsSignumScope&) = delete;
    AbsAsSignumScope& operator=(const AbsAsSignumScope&) = delete;
};

}  // namespace

ExprNode* CasDerivativeSignum(ExprNode* expr, const ExprNode* var) {
    AbsAsSignumScope signum;
    return CasHookDerivative(expr, var);
}

}  // namespace tl
