#include "algebra/solve/cas_factor_commands.h"

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_factor.h"
#include "algebra/kernel/cas_held_factors.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_poly_vars.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_tree_utils.h"

namespace tl {

namespace {

bool HasKind(const ExprNode* e, int kind) {
    if (!e) return false;
    if (e->kind == kind) return true;
    if (e->kind <= kExprLastLeaf) return false;
    return CasForSomeArg(e, [kind](const ExprNode* a) { return HasKind(a, kind); });
}

bool RealReachable(const ExprNode* e) {
    if (!e) return false;
    if (e->kind == kExprReal) return true;
    if (e->kind == kExprPower) return RealReachable(e->args.first);
    if (e->kind != kExprTimes && e->kind != kExprPlus) return false;
    return CasForSomeArg(e, [](const ExprNode* a) { return RealReachable(a); });
}

ExprNode* Int(int v) {
    return CasBigIntToNode(CasBigFromLong(v));
}

// The quotient without letting the evaluator merge held integer products.
ExprNode* Quotient(ExprNode* num, ExprNode* den) {
    if (den->kind == kExprInteger && CasIsIntegerN(den, 1)) {
        CasFreeTree(den);
        return num;
    }
    if (num->kind == kExprUnmergedProduct || den->kind == kExprUnmergedProduct ||
        num->kind == kExprHeldFactor || den->kind == kExprHeldFactor) {
        ExprNode* inverse = CasNewNode2(kExprPower, den, Int(-1));
        inverse->flags |= kExprFlagEvaluated;
        ExprNode* q = CasNewNode2(kExprTimes, num, inverse);
        q->flags |= kExprFlagEvaluated;
        return q;
    }
    return CasDiv(num, den);
}

ExprNode* FactorInteger(ExprNode* n, bool full) {
    if (CasIsZero(n)) return n;
    const bool negative = CasBigIsNegative(n->integer);
    BigInt* q = CasBigAbs(CasBigCopy(n->integer));
    CasFreeTree(n);
    ExprNode* r = CasIntFactorsToProduct(full ? CasFactorInteger(q) : CasFactorSmall(q));
    if (!negative) return r;
    if (r->kind == kExprInteger) {
        CasBigNegate(r->integer);
        return r;
    }
    ExprNode* t = CasNewNode2(kExprTimes, Int(-1), r);
    t->flags |= kExprFlagEvaluated;
    return t;
}

ExprNode* FactorAnyPart(ExprNode* part, int full) {
    part = CasIntegralRealsToExact(part);
    if (part->kind == kExprInteger) return FactorInteger(part, full != 0);
    return CasUnprotectEvaluate(CasFactorPart(part));
}

ExprNode* PullLead(ExprNode* x, const ExprNode* v);

ExprNode* PullLeadSum(ExprNode* sum, const ExprNode* v) {
    ExprNode* c = CasLeadingCoeff(sum, v);
    if (CasIsIntegerN(c, 1) || CasIsZero(c)) {
        CasFreeTree(c);
        return sum;
    }
    ExprNode* monic = CasExpandForTerms(CasDiv(sum, CasCopyTree(c)));
    ExprNode* t = CasNewNode2(kExprTimes, c, monic);
    return CasEvaluate(t);
}

ExprNode* PullLead(ExprNode* x, const ExprNode* v) {
    switch (x->kind) {
        case kExprPlus:
            return PullLeadSum(x, v);
        case kExprTimes:
            CasVisitArgSlots(x, [v](ExprNode** slot) {
                if (CasDegreeIn(*slot, v) != 0) *slot = PullLead(*slot, v);
                return false;
            });
            return CasEvaluate(x);
        case kExprPower:
            x->args.first = PullLead(x->args.first, v);
            return CasEvaluate(x);
        default:
            return x;
    }
}

}  // namespace

ExprNode* CasIntFactorPairToNode(ExprNode* pair) {
    ExprNode* p = CasCopyTree(pair->args.first);
    ExprNode* e = CasCopyTree(pair->args.rest->node);
    CasFreeTree(pair);
    if (CasIsIntegerN(e, 1)) {
        CasFreeTree(e);
        return p;
    }
    ExprNode* power = CasNewNode2(kExprPower, p, e);
    power->flags |= kExprFlagEvaluated | kExprFlagNumeric;
    ExprNode* held = CasNewNode1(kExprHeldFactor, power);
    held->flags |= kExprFlagEvaluated | kExprFlagNumeric;
    return held;
}

ExprNode* CasIntFactorsToProduct(ExprNode* pairs) {
    if (pairs->argc == 0) {
        CasFreeTree(pairs);
        return Int(1);
    }
    ExprNode* product = CasNewLeaf(kExprUnmergedProduct, 0);
    CasForSomeArg(pairs, [&](const ExprNode* pair) {
        CasAppendArg(product, CasIntFactorPairToNode(CasCopyTree(pair)));
        return false;
    });
    CasFreeTree(pairs);
    if (product->argc == 1) {
        ExprNode* only = CasPopFirstArg(product);
        CasFreeTree(product);
        return only;
    }
    product->flags |= kExprFlagEvaluated | kExprFlagNumeric;
    return product;
}

ExprNode* CasFactorPart(ExprNode* x) {
    x = CasIntegralRealsToExact(x);
    const bool reals = RealReachable(x);
    if (reals) x = CasRealsToExact(x);
    if (!CasIsExpandedTerm(x)) x = CasToSingleFraction(x);
    ExprNode *num = nullptr, *den = nullptr;
    CasSplitNumDen(x, &num, &den);
    ExprNode* r = CasDiv(CasFactorExpr(num), CasFactorExpr(den));
    if (reals) r = CasApproximate(CasPullLeadCoefficients(r));
    return r;
}

ExprNode* CasFactorDriver(ExprNode* x, int full) {
    const bool names = HasKind(x, kExprName);
    x = CasToSingleFraction(x);
    ExprNode *num = nullptr, *den = nullptr;
    CasSplitNumDen(x, &num, &den);
    num = FactorAnyPart(num, full);
    if (!(names && den->kind == kExprInteger)) den = FactorAnyPart(den, full);
    return Quotient(num, den);
}

ExprNode* CasFnFactorFull(ExprNode* node, int full) {
    if (!CasHasArgs(node)) return node;
    if (node->argc != 1) return CasAttachError(node, kCasArgumentCount);
    if (CasMapOverRelationArg(&node)) return node;
    ExprNode* x = CasUnwrap(node);
    CasSetFactorMode(1);
    ExprNode* r = CasFactorDriver(x, full);
    CasSetFactorMode(0);
    return r;
}

ExprNode* CasFnFactor(ExprNode* node) {
    return CasFnFactorFull(node, 1);
}

ExprNode* CasPullLeadCoefficients(ExprNode* x) {
    ExprNode* vars = CasVarsOf(x);
    if (vars->argc == 2) {
        ExprNode* low = CasTakeLowestDegreeVar(x, vars);
        CasFreeTree(low);
    }
    if (vars->argc == 1) x = PullLead(x, vars->args.first);
    CasFreeTree(vars);
    return x;
}

ExprNode* CasFnRFactor(ExprNode* node) {
    if (!CasHasArgs(node)) return node;
    if (node->argc != 1) return CasAttachError(node, kCasArgumentCount);
    if (CasMapOverRelationArg(&node)) return node;
    ExprNode* x = CasUnwrap(node);
    CasSetFactorMode(2);
    ExprNode* r = CasFactorDriver(x, 1);
    CasSetFactorMode(0);
    return CasPullLeadCoefficients(r);
}

ExprNode* CasFnFactorOut(ExprNode* node) {
    if (!CasHasArgs(node)) return node;
    if (node->argc != 2) return CasAttachError(node, kCasArgumentCount);
    const ExprNode* f = node->args.rest->node;
    if (CasIsBadFactorArg(f)) return CasAttachError(node, kCasWrongArgumentType);
    if (CasBinaryOverEquation(&node)) return node;
    f = node->args.rest->node;
    if (CasIsZero(f)) return CasAttachError(node, kCasUndefined);
    ExprNode* e = CasCopyTree(node->args.first);
    ExprNode* factor = CasCopyTree(f);
    CasFreeTree(node);
    auto out = [](ExprNode* s, const ExprNode* by) {
        // The quotient sorted for display; the mark keeps it before the factor.
        ExprNode* q = CasGetServices().text.sortForDisplay(
            CasEvaluate(CasExpandForTerms(CasDiv(s, CasCopyTree(by)))));
        ExprNode* r = CasNewNode2(kExprTimes, q, CasCopyTree(by));
        r->flags |= kExprFlagEvaluated | kExprFlagKeepOrder;
        return r;
    };
    ExprNode* result;
    if (CasIsRelation(e)) {
        ExprNode* left = out(CasCopyTree(e->args.first), factor);
        ExprNode* right = out(CasCopyTree(e->args.rest->node), factor);
        result = CasNewNode2(e->kind, left, right);
        result->flags |= kExprFlagEvaluated;
        CasFreeTree(e);
    } else {
        result = out(e, factor);
    }
    CasFreeTree(factor);
    return result;
}

}  // namespace tl
