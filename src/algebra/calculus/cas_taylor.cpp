#include "algebra/calculus/cas_taylor.h"

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_limit.h"
#include "algebra/calculus/cas_series.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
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
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_trig_rewrite.h"

namespace tl {

namespace {

constexpr std::uint8_t kSin = 21;


bool Holds(const ExprNode* t, const ExprNode* x) {
    return CasContainsSubexpr(x, t) != 0;
}

// (x - a)^k, or x^k at the point 0.
ExprNode* PowerAt(const ExprNode* x, const ExprNode* a, ExprNode* k) {
    ExprNode* base = CasIsZero(a) ? CasCopyTree(x) : CasSub(CasCopyTree(x), CasCopyTree(a));
    return CasPow(base, k);
}

ExprNode* SeriesRoute(const ExprNode* e, const ExprNode* x, int order, const ExprNode* a) {
    ExprNode* f = CasEvaluate(CasTanToSinCos(CasCopyTree(e)));
    f = CasContainsKind(f, kSin) ? CasFactorNumDen(f) : CasExpandForTerms(f);
    const bool laurent = CasIsLaurentPoly(f, x, a);
    if (!laurent && order >= kTaylorMaxOrder) {
        CasFreeTree(f);
        return nullptr;
    }
    int flag = 0;
    ExprNode* s = CasSeriesCore(CasNewSeriesRequest(CasCopyTree(x), CasCopyTree(a), f, 0), order, &flag);
    if (CasIsUndetermined(s) || s->kind == kExprError || CasFindErrorCode(s) != 0) {
        CasFreeTree(s);
        return nullptr;
    }
    const bool infinite = a->kind == kExprInfinity;
    ExprNode* terms = CasNthArg(s, kSeriesTermsArg);
    ExprNode* poly = CasZero();
    bool ok = true;
    for (int i = 0; ok && i < terms->argc; ++i) {
        const ExprNode* pair = CasNthArg(terms, i);
        const ExprNode* exponent = pair->args.first;
        int k = 0;
        if (!CasSmallIntegerValue(exponent, &k) || k < 0) {
            ok = false;
            break;
        }
        if (k > order) continue;
        ExprNode* power = infinite ? CasPow(CasCopyTree(x), CasIntegerFromLong(-k))
                                   : PowerAt(x, a, CasIntegerFromLong(k));
        poly = CasAdd(poly, CasMul(CasCopyTree(pair->args.rest->node), power));
    }
    CasFreeTree(s);
    if (!ok || (!CasComplexCalc() && CasContainsKind(poly, kExprComplex))) {
        CasFreeTree(poly);
        return nullptr;
    }
    return poly;
}

bool HasPowerOfZero(const ExprNode* t) {
    return CasTreeAny(t, [](const ExprNode* n) {
               return n->kind == kExprPower && n->argc == 2 && CasIsZero(n->args.first) ? 1 : 0;
           }) != 0;
}

ExprNode* DerivativeRoute(const ExprNode* e, const ExprNode* x, int order, const ExprNode* a) {
    if (x->kind != kExprName || order >= kTaylorMaxOrder || a->kind == kExprInfinity) return nullptr;
    ExprNode* sum = CasSubstAt(CasCopyTree(e), x, CasCopyTree(a));
    if (sum->kind == kExprError || CasFindErrorCode(sum) != 0) {
        CasFreeTree(sum);
        return nullptr;
    }
    ExprNode* d = CasCopyTree(e);
    ExprNode* fact = CasOne();
    bool ok = true;
    for (int k = 1; k <= order; ++k) {
        d = CasDerivative(d, x);
        if (!CasHasArgs(d) && !CasIsLeafKind(d->kind)) {
            ok = false;
            break;
        }
        if (CasContainsKind(d, kExprDiff)) {
            ok = false;
            break;
        }
        fact = CasMul(fact, CasInteger(static_cast<std::int16_t>(k)));
        ExprNode* v = CasSubstAt(CasCopyTree(d), x, CasCopyTree(a));
        if (v->kind == kExprError || CasFindErrorCode(v) != 0) {
            CasFreeTree(v);
            ok = false;
            break;
        }
        sum = CasAdd(sum, CasMul(CasDiv(v, CasCopyTree(fact)),
                                 PowerAt(x, a, CasInteger(static_cast<std::int16_t>(k)))));
    }
    CasFreeTree(d);
    CasFreeTree(fact);
    if (!ok || CasFindErrorCode(sum) == kCasUndefined || CasLimitHoldsInfinity(sum) ||
        HasPowerOfZero(sum)) {
        CasFreeTree(sum);
        return nullptr;
    }
    return sum;
}

}  // namespace

ExprNode* CasFnTaylor(ExprNode* node) {
    if (CasRejectLogicArg(&node)) return node;
    if (node->argc < 4 || !CasHasArgs(node)) return CasMarkEvaluated(node);
    if (CasTreeAny(node, [](const ExprNode* n) { return CasIsRelation(n); }))
        return CasAttachError(node, kCasWrongArgumentType);
    for (int i = 0; i < node->argc; ++i)
        if (CasNthArg(node, i)->kind == kExprList) return CasMapOverListArgs(node, kExprList);
    if (node->args.first->kind == kExprMatrix) return CasAttachError(node, kCasWrongArgumentType);
    for (int i = 0; i < node->argc; ++i)
        if (CasHoldsHeldOperator(CasNthArg(node, i))) return CasMarkEvaluated(node);
    CasArgToExact(node, 2);
    const ExprNode* e = CasNthArg(node, 0);
    const ExprNode* x = CasNthArg(node, 1);
    const ExprNode* n = CasNthArg(node, 2);
    const ExprNode* a = CasNthArg(node, 3);
    int order = 0;
    if (x->kind != kExprName || !CasSmallIntegerValue(n, &order) || order < 0 || Holds(a, x))
        return CasMarkEvaluated(node);
    ExprNode* r = SeriesRoute(e, x, order, a);
    if (!r) r = DerivativeRoute(e, x, order, a);
    if (!r) return CasMarkEvaluated(node);
    CasFreeTree(node);
    return r;
}

}  // namespace tl
