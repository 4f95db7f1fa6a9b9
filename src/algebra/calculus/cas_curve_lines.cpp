#include "algebra/calculus/cas_curve_lines.h"

#include "algebra/calculus/cas_delta.h"
#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_diff.h"
#include "algebra/calculus/cas_integral.h"
#include "algebra/calculus/cas_limit.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_solve_one.h"

namespace tl {

namespace {

// The work name that stands for y' while s = 0 is solved for it.
constexpr std::int16_t kDerivWorkName = 1;

bool HoldsRelation(const ExprNode* t) {
    return CasTreeAny(t, [](const ExprNode* n) { return CasIsRelation(n) ? 1 : 0; }) != 0;
}

bool HoldsInfinity(const ExprNode* t) {
    return CasTreeAny(t, [](const ExprNode* n) { return n->kind == kExprInfinity ? 1 : 0; }) != 0;
}

// A tree with a missing argument or an operator left unevaluated.
bool HoldsHeld(const ExprNode* node) {
    for (int i = 0; i < node->argc; ++i) {
        const ExprNode* a = CasNthArg(const_cast<ExprNode*>(node), i);
        if (!a || CasHoldsHeldOperator(a)) return true;
    }
    return false;
}

// Takes the three arguments out of the node and frees its shell.
void TakeThree(ExprNode* node, ExprNode** f, ExprNode** x, ExprNode** a) {
    *f = CasCopyTree(node->args.first);
    *x = CasCopyTree(CasNthArg(node, 1));
    *a = CasCopyTree(CasNthArg(node, 2));
    CasFreeTree(node);
}

// v + s x - s a, the line through (a, v) with slope s; all consumed.
ExprNode* Line(ExprNode* v, ExprNode* s, ExprNode* x, ExprNode* a) {
    ExprNode* sa = CasMul(CasMinusOne(), CasMul(CasCopyTree(s), a));
    return CasAdd(CasAdd(v, CasMul(s, x)), sa);
}

// The checks tanLine and normal share; null when the node may go on.
ExprNode* LineChecks(ExprNode** node) {
    if (!CasHasArgs(*node) || (*node)->argc != 3) return CasAttachError(*node, kCasWrongArgumentType);
    if (CasRejectLogicArg(node)) return *node;
    if (HoldsRelation(*node) || CasNthArg(*node, 1)->kind != kExprName)
        return CasAttachError(*node, kCasWrongArgumentType);
    if (CasHoistErrors(node)) return *node;
    if (CasHasArgOfKind(*node, kExprList)) return CasMapOverListArgs(*node, kExprList);
    if ((*node)->args.first->kind == kExprMatrix) return CasAttachError(*node, kCasWrongArgumentType);
    if (HoldsHeld(*node)) {
        (*node)->flags |= kExprFlagEvaluated;
        return *node;
    }
    if (HoldsInfinity(*node)) return CasAttachError(*node, kCasUndefined);
    return nullptr;
}

}  // namespace

ExprNode* CasTangentLine(ExprNode* f, ExprNode* x, ExprNode* a) {
    ExprNode* d = CasDerivative(CasCopyTree(f), x);
    ExprNode* v = CasReplaceExEvaluate(f, x, a);
    ExprNode* s = CasReplaceExEvaluate(d, x, a);
    return Line(v, s, x, a);
}

ExprNode* CasNormalLine(ExprNode* f, ExprNode* x, ExprNode* a) {
    ExprNode* d = CasCombineExpr(CasDerivative(CasCopyTree(f), x));
    ExprNode* v = CasReplaceExEvaluate(f, x, a);
    ExprNode* s = CasReplaceExEvaluate(CasCopyTree(d), x, a);
    if (CasErrorHasCode(s, kCasUndefined) || s->kind == kExprUndefined) {
        // f' has no value at a: a vertical tangent on both sides makes the
        // normal the horizontal line through (a, f(a)).
        ExprNode* left = CasLimitService(CasCopyTree(d), x, CasCopyTree(a), -1);
        const bool leftInfinite = left->kind == kExprInfinity;
        CasFreeTree(left);
        if (leftInfinite) {
            ExprNode* right = CasLimitService(CasCopyTree(d), x, CasCopyTree(a), 1);
            const bool rightInfinite = right->kind == kExprInfinity;
            CasFreeTree(right);
            if (rightInfinite) {
                CasFreeTree(d);
                CasFreeTree(s);
                CasFreeTree(x);
                CasFreeTree(a);
                return v;
            }
        }
    }
    CasFreeTree(d);
    ExprNode* r = CasDiv(CasMinusOne(), s);
    return Line(v, r, x, a);
}

ExprNode* CasFnTanLine(ExprNode* node) {
    if (ExprNode* early = LineChecks(&node)) return early;
    ExprNode *f, *x, *a;
    TakeThree(node, &f, &x, &a);
    return CasTangentLine(f, x, a);
}

ExprNode* CasFnNormal(ExprNode* node) {
    if (ExprNode* early = LineChecks(&node)) return early;
    ExprNode *f, *x, *a;
    TakeThree(node, &f, &x, &a);
    return CasNormalLine(f, x, a);
}

ExprNode* CasFnArcLen(ExprNode* node) {
    if (!CasHasArgs(node) || node->argc != 4) return CasAttachError(node, kCasWrongArgumentType);
    if (CasRejectLogicArg(&node)) return node;
    const ExprNode* x = CasNthArg(node, 1);
    if (CasContainsSubexpr(x, CasNthArg(node, 2)) || CasContainsSubexpr(x, CasNthArg(node, 3)))
        return CasAttachError(node, kCasDependentValue);
    if (node->args.first->kind == kExprMatrix) return CasAttachError(node, kCasWrongArgumentType);
    ExprNode* diff = CasNewNode2(kExprDiff, CasCopyTree(node->args.first), CasCopyTree(x));
    CasAppendArg(diff, CasOne());
    ExprNode* d = CasDiffCore(diff);
    if (CasSymbolicBlocked() && CasContainsKind(d, kExprDiff)) {
        CasFreeTree(d);
        return CasAttachError(node, kCasCantSolve);
    }
    ExprNode* integrand = CasPow(CasAdd(CasPow(d, CasTwo()), CasOne()), CasHalf());
    ExprNode* integral = CasNewNode2(kExprIntegral, integrand, CasCopyTree(x));
    CasAppendArg(integral, CasCopyTree(CasNthArg(node, 2)));
    CasAppendArg(integral, CasCopyTree(CasNthArg(node, 3)));
    CasFreeTree(node);
    return CasEvaluate(integral);
}

namespace {

// s = 0 solved for the marker y': the equation y' = value, or null.
ExprNode* SolveForDerivative(const ExprNode* s, const ExprNode* marker) {
    ExprNode* w = CasMakeWorkName(kDerivWorkName);
    ExprNode* e = CasCopyTree(s);
    CasReplaceAll(&e, marker, w);
    e = CasEvaluate(CasClearEvaluated(e));
    ExprNode* S = CasSolveExprForVar(e, w);
    ExprNode* result = nullptr;
    if (S->kind == kExprList && S->argc == 1 && S->args.first->kind == kExprEqual &&
        CasTreeEqual(S->args.first->args.first, w) &&
        !CasContainsSubexpr(w, S->args.first->args.rest->node)) {
        result = CasNewNode2(kExprEqual, CasCopyTree(marker),
                             CasCopyTree(S->args.first->args.rest->node));
        result->flags |= kExprFlagEvaluated;
    }
    CasFreeTree(S);
    CasFreeTree(w);
    return result;
}

bool HoldsDerivMarker(const ExprNode* t) {
    return CasTreeAny(t, [](const ExprNode* n) {
               return n->kind >= kExprFirstNameWrapper && n->kind <= kExprLastNameWrapper ? 1 : 0;
           }) != 0;
}

}  // namespace

ExprNode* CasFnImpDiff(ExprNode* node) {
    if (!CasHasArgs(node) || node->argc != 3) return CasAttachError(node, kCasWrongArgumentType);
    if (CasRejectLogicArg(&node)) return node;
    if (CasHasArgOfKind(node, kExprList)) return CasMapOverListArgs(node, kExprList);
    if (CasHasArgOfKind(node, kExprMatrix)) return CasAttachError(node, kCasWrongArgumentType);
    const ExprNode* eq = node->args.first;
    if (eq->kind == kExprNotEqual || CasIsInequalityKind(eq->kind) || HoldsDerivMarker(node))
        return CasAttachError(node, kCasWrongArgumentType);
    const bool equation = eq->kind == kExprEqual;
    ExprNode* F = equation ? CasEquationToDiff(CasCopyTree(eq)) : CasCopyTree(eq);
    const ExprNode* x = CasNthArg(node, 1);
    const ExprNode* y = CasNthArg(node, 2);
    ExprNode* p = CasDerivative(CasCopyTree(F), y);
    ExprNode* q = CasDerivative(F, x);
    ExprNode* marker = CasMakeFirstDeriv(y);
    ExprNode* s = CasAdd(q, CasMul(p, CasCopyTree(marker)));
    if (!equation) {
        CasFreeTree(marker);
        CasFreeTree(node);
        return s;
    }
    if (!CasContainsKind(s, kExprDiff)) {
        if (ExprNode* solved = SolveForDerivative(s, marker)) {
            CasFreeTree(s);
            CasFreeTree(marker);
            CasFreeTree(node);
            return solved;
        }
    }
    CasFreeTree(marker);
    if ((s->flags & kExprFlagNumeric) || CasIsUnsignedInfinity(s) || s->kind == kExprError ||
        s->kind == kExprUndefined) {
        CasFreeTree(s);
        return CasAttachError(node, kCasUndefined);
    }
    CasFreeTree(node);
    ExprNode* result = CasNewNode2(kExprEqual, s, CasZero());
    result->flags |= kExprFlagEvaluated;
    return result;
}

}  // namespace tl
