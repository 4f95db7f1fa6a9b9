#include "algebra/calculus/cas_integral.h"

#include "algebra/calculus/cas_delta.h"
#include "algebra/calculus/cas_integrate_definite.h"
#include "algebra/calculus/cas_integrate_kind.h"
#include "algebra/calculus/cas_integrate_numeric.h"
#include "algebra/calculus/cas_integrate_quick.h"
#include "algebra/calculus/cas_integrate_parts.h"
#include "algebra/calculus/cas_integrate_split.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_assume.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_marks.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_exp_rewrite.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_simplify_trig.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/solve/cas_trig_rewrite.h"

namespace tl {

namespace {

// Integrands this large are not expanded in the hope of a smaller form.
constexpr int kExpandMaxNodes = 300;
// e^(a + b i) is rewritten through cos and sin at most this often.
constexpr int kEulerRounds = 16;

bool Holds(const ExprNode* tree, const ExprNode* x) {
    return CasContainsSubexpr(x, tree) != 0;
}

// The integral of each side of a relation integrand, in a relation of the
// same kind.
ExprNode* OverRelation(ExprNode* node) {
    ExprNode* relation = node->args.first;
    ExprNode* right = CasCopyTree(node);
    ExprNode* rightRel = right->args.first;
    right->args.first = CasCopyTree(rightRel->args.rest->node);
    CasFreeTree(rightRel);
    node->args.first = CasCopyTree(relation->args.first);
    const int kind = relation->kind;
    CasFreeTree(relation);
    return CasNewNode2Flags(kind, CasIntegrate(node), CasIntegrate(right));
}

// The two terms of a polynomial over a power, each by parts; null unless
// both finish. Consumed.
ExprNode* PolyOverPowerByParts(ExprNode* t1, ExprNode* t2, const ExprNode* x) {
    ExprNode* a = CasIsZero(t1) ? CasZero() : CasIntegrateTermByParts(t1, x);
    ExprNode* b = !a ? nullptr : CasIsZero(t2) ? CasZero() : CasIntegrateTermByParts(t2, x);
    CasFreeTree(t1);
    CasFreeTree(t2);
    if (!a || !b) {
        if (a) CasFreeTree(a);
        if (b) CasFreeTree(b);
        return nullptr;
    }
    return CasAdd(a, b);
}

}  // namespace

bool CasNeedsTanRewrite(const ExprNode* f, const ExprNode* x) {
    ExprNode* t = CasNewNode1(kExprTan, CasCopyTree(x));
    ExprNode* list = CasPolyTermList(CasCopyTree(f), t);
    CasFreeTree(t);
    bool needs = false;
    if (list->kind == kExprList && list->argc > 0) {
        const ExprNode* last = CasNthArg(list, list->argc - 1)->args.first;
        needs = CasIsNumber(last) && CasSign(last) == kCasSignNegative;
        for (int i = 0; i < list->argc && !needs; ++i) {
            const ExprNode* pair = CasNthArg(list, i);
            const ExprNode* c = pair->args.rest->node;
            needs = !CasIsZero(pair->args.first) &&
                    (CasContainsKind(c, kExprCos) || CasContainsKind(c, kExprEuler));
        }
    }
    CasFreeTree(list);
    return needs;
}

int CasSinCosCount(const ExprNode* f) {
    if (f->kind <= kExprLastLeaf || !CasHasArgs(f)) return 0;
    if (f->kind != kExprPlus) {
        if (!CasContainsKind(f, kExprSin) || !CasContainsKind(f, kExprCos)) return 0;
        return CasContainsKind(f, kExprEuler) ? -1 : 1;
    }
    int count = 0;
    for (int i = 0; i < f->argc; ++i) {
        const int c = CasSinCosCount(CasNthArg(const_cast<ExprNode*>(f), i));
        if (c < 0) return -1;
        count += c;
    }
    return count;
}

namespace {

bool IsComplexExp(const ExprNode* t) {
    return t->kind == kExprPower && t->argc == 2 && t->args.first->kind == kExprEuler &&
           CasContainsKind(t->args.rest->node, kExprComplex);
}

int HoldsComplexExp(const ExprNode* t) {
    return CasTreeAny(t, [](const ExprNode* n) { return IsComplexExp(n) ? 1 : 0; });
}

int ComplexExpTrigFactor(const ExprNode* t) {
    return t->kind == kExprTimes && HoldsComplexExp(t) &&
                   (CasContainsKind(t, kExprSin) || CasContainsKind(t, kExprCos))
               ? 1
               : 0;
}

}  // namespace

bool CasNeedsEulerRewrite(const ExprNode* f) {
    if (f->kind <= kExprLastLeaf) return false;
    if (!CasContainsKind(f, kExprSin) && !CasContainsKind(f, kExprCos) &&
        !CasContainsKind(f, kExprTan))
        return false;
    if (!CasContainsKind(f, kExprEuler) || !CasContainsKind(f, kExprComplex)) return false;
    ExprNode* e = CasExpandForTerms(CasCopyTree(f));
    const bool needs = CasTreeAny(e, ComplexExpTrigFactor) != 0;
    CasFreeTree(e);
    return needs;
}

namespace {

ExprNode* TanRewrite(ExprNode* f, const ExprNode* x) {
    if (!CasContainsKind(f, kExprTan) || !CasNeedsTanRewrite(f, x)) return f;
    return CasExpandForTerms(CasTanToSinCos(f));
}

// tan through sin and cos where the integrand is no polynomial in tan,
// mixed sines and cosines collected, and products of e^(i u) with sin or
// cos in exponential form; consumed.
ExprNode* PrepareTrig(ExprNode* f, const ExprNode* x) {
    if (CasContainsKind(f, kExprTan) && CasNeedsTanRewrite(f, x)) {
        f = TanRewrite(f, x);
    } else if (CasSinCosCount(f) >= 1) {
        f = TanRewrite(CasSimplifyTrigAltCollect(f), x);
    }
    if (CasNeedsEulerRewrite(f)) {
        for (int i = 0; i < kEulerRounds; ++i) {
            ExprNode* before = CasCopyTree(f);
            f = CasExpToTrigTree(f);
            const bool same = CasTreeEqual(before, f);
            CasFreeTree(before);
            if (same) break;
        }
        f = CasEvaluate(CasClearEvaluated(f));
    }
    return f;
}

}  // namespace

ExprNode* CasLogFactorsToLn(ExprNode* f) {
    ExprNode* k = CasOne();
    if (f->kind != kExprTimes) return k;
    for (int i = 0; i < f->argc; ++i) {
        ExprNode* a = CasNthArg(f, i);
        if (a->kind != kExprLog || a->argc != 1) continue;
        a->kind = kExprLn;
        k = CasDiv(k, CasEvaluate(CasNewNode1(kExprLn, CasInteger(10))));
    }
    return k;
}

ExprNode* CasSplitPowerSumExponent(ExprNode* t) {
    if (!t || t->kind <= kExprLastLeaf || !CasHasArgs(t)) return t;
    if (t->kind == kExprPower && t->argc == 2) {
        const ExprNode* b = t->args.first;
        const ExprNode* e = t->args.rest->node;
        if (CasIsNumberOrComplex(b) && CasSign(b) == kCasSignPositive && e->kind == kExprPlus &&
            e->argc == 2 && e->args.first->kind == kExprInteger) {
            CasSetIntegrateMark();
            ExprNode* r = CasMul(CasPow(CasCopyTree(b), CasCopyTree(e->args.first)),
                                 CasPow(CasCopyTree(b), CasCopyTree(e->args.rest->node)));
            CasFreeTree(t);
            return r;
        }
    }
    for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, CasSplitPowerSumExponent(CasNthArg(t, i)));
    return t;
}

namespace {

ExprNode* Infinity(int sign) {
    return sign > 0 ? CasPlusInfinity() : CasMinusInfinity();
}

// An odd integrand on a range symmetric about 0: 0 unless a pole in the
// range makes it diverge.
ExprNode* OddOnSymmetricRange(ExprNode* node) {
    const int d = CasDefiniteDivergence(&node);
    if (d == 2 || d == kCasPoleWithoutLimit) return node;
    if (d == 17) return CasAttachError(node, kCasNonReal);
    CasFreeTree(node);
    if (d == 0) return CasZero();
    return Infinity(d);
}

// The antiderivative F (consumed) taken over the range of node, plus the
// part acc (consumed) already computed, times k.
ExprNode* AtBounds(ExprNode* node, ExprNode* F, ExprNode* k, ExprNode* acc) {
    const int d = CasDefiniteDivergence(&node);
    if (d != 0) {
        CasFreeTree(F);
        CasFreeTree(k);
        CasFreeTree(acc);
        if (d == 2 || d == kCasPoleWithoutLimit) return node;
        if (d == 17) return CasAttachError(node, kCasNonReal);
        CasFreeTree(node);
        return Infinity(d);
    }
    if (!CasComplexCalc() && CasMayBeComplex(F)) {
        CasFreeTree(F);
        CasFreeTree(k);
        CasFreeTree(acc);
        return CasAttachError(node, kCasNonReal);
    }
    const ExprNode* x = node->args.rest->node;
    ExprNode* P = CasDomainBoundaryPeriodic(node->args.first, x)
                      ? CasError(kCasCantSolve)
                      : CasDiscontinuitiesInRange(node, F);
    if (P && P->kind != kExprList) {
        // No trustworthy list of points: the integral stays as it is.
        CasFreeTree(P);
        CasFreeTree(F);
        CasFreeTree(k);
        CasFreeTree(acc);
        return CasMarkEvaluated(node);
    }
    ExprNode* R = P ? CasEvalAtBoundsSplit(node, F, P, acc) : CasEvalAtBounds(node, F, acc);
    if (P) CasFreeTree(P);
    if (R->kind == kExprIntegral || R->kind == kExprNoResult) {
        CasFreeTree(R);
        CasFreeTree(k);
        return CasMarkEvaluated(node);
    }
    CasFreeTree(node);
    R = CasMul(k, R);
    if (CasContainsKind2(R, kExprLn, kExprLog)) R = CasExpandForTerms(R);
    return R;
}

}  // namespace

ExprNode* CasIntegratePair(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    if (!Holds(f, x)) {
        *rest = CasZero();
        return CasMul(f, CasCopyTree(x));
    }
    return CasIntegrateByKind(f, x, rest);
}

ExprNode* CasIntegrateCore(ExprNode* node) {
    const ExprNode* x = node->args.rest->node;
    if (node->argc == 4) {
        if (CasIsOddOnSymmetricRange(node)) return OddOnSymmetricRange(node);
        CasSetRealFlagForRange(node);
    } else {
        CasSetIntegrandReal(!CasComplexCalc() || CasGetVarsReal() ? 1 : 0);
    }
    ExprNode* k = CasLogFactorsToLn(node->args.first);
    ExprNode* rest = nullptr;
    ExprNode* F = CasIntegratePair(CasCopyTree(node->args.first), x, &rest);
    ExprNode* acc = nullptr;
    if (node->argc == 4 && !CasIsZero(rest) && CasContainsKind(rest, kExprAbs)) {
        acc = CasIntegrateAbsPiecewise(node, &rest);
        if (acc && CasErrorHasCode(acc, kCasBreak)) {
            CasFreeTree(F);
            CasFreeTree(rest);
            CasFreeTree(k);
            CasFreeTree(node);
            return acc;
        }
    }
    const bool done = rest->kind == kExprInteger && CasIsZero(rest);
    CasFreeTree(rest);
    if (!done && acc) {
        CasFreeTree(acc);
        acc = nullptr;
    }
    if (!done) {
        const ExprNode* f = node->args.first;
        const bool nothingFound = CasIsZero(F);
        CasFreeTree(F);
        F = nullptr;
        if (f->kind == kExprTimes && !(CasPartsTried() && nothingFound) &&
            !CasIntegrateGiveUp(f, x))
            F = CasIntegrateProductByParts(f, x);
        ExprNode* t1 = nullptr;
        ExprNode* t2 = nullptr;
        if (!F && CasSplitPolyOverPower(f, x, &t1, &t2)) F = PolyOverPowerByParts(t1, t2, x);
        if (!F) {
            if (CasIsOne(k)) {
                CasFreeTree(k);
                return CasMarkEvaluated(node);
            }
            return CasMul(k, CasMarkEvaluated(node));
        }
    }
    ExprNode* D = CasCancelTrigInverses(CasCopyTree(F));
    if (CasTreeEqual(D, F)) {
        CasFreeTree(D);
    } else {
        CasFreeTree(F);
        F = CasEvaluate(CasClearEvaluated(D));
    }
    if (node->argc == 4) return AtBounds(node, F, k, acc ? acc : CasZero());
    if (node->argc == 3) {
        const ExprNode* c = CasNthArg(node, 2);
        if (CasIsRelation(c) || Holds(c, x)) {
            CasFreeTree(F);
            CasFreeTree(k);
            return CasAttachError(node,
                                  CasIsRelation(c) ? kCasWrongArgumentType : kCasDependentValue);
        }
        F = CasAdd(F, CasNewNode1(kExprGrouping, CasCopyTree(c)));
    }
    CasFreeTree(node);
    return CasMul(F, k);
}

namespace {

bool BoundOrConst(const ExprNode* b) {
    return CasIsNumberOrConst(b) || CasIsSignedInfinity(b);
}

bool HasHalfPower(const ExprNode* t) {
    return CasTreeAny(t, [](const ExprNode* n) {
        return n->kind == kExprPower && n->argc == 2 &&
                       (CasIsHalf(CasNthArg(const_cast<ExprNode*>(n), 1)) ||
                        CasIsMinusHalf(CasNthArg(const_cast<ExprNode*>(n), 1)))
                   ? 1
                   : 0;
    });
}

// Square roots over a range of real numbers: the simplified integrand when
// it is clearly smaller ((x^2)^(1/2) and the like); consumed.
ExprNode* SimplifyHalfPowers(ExprNode* f) {
    if (!HasHalfPower(f)) return f;
    ExprNode* s = CasSimplifyExpr(CasCopyTree(f));
    const int size = CasTreeSize(f);
    const int smaller = CasTreeSize(s);
    if (s->kind != kExprError &&
        (smaller < size - 2 || (smaller < size && CasContainsKind(s, kExprEuler)))) {
        CasFreeTree(f);
        return s;
    }
    CasFreeTree(s);
    return f;
}

// Bounds of one sign: the variable takes that sign inside the integrand.
void MarkVarBySignOfBounds(ExprNode* node) {
    const ExprNode* x = node->args.rest->node;
    if (x->kind != kExprName) return;
    ExprNode* a = CasNthArg(node, 2);
    ExprNode* b = CasNthArg(node, 3);
    if (CasIsPositive(a) && CasIsPositive(b))
        CasAssumePositive(node->args.first, x->name.text, 1);
    else if (CasIsNegative(a) && CasIsNegative(b))
        CasAssumeNegative(node->args.first, x->name.text, 1);
}

// A definite integral with a tolerance: numeric only.
ExprNode* NumericOnly(ExprNode* node) {
    ExprNode* r = CasIntegrateDefiniteNumeric(CasCopyTree(node));
    if (CasErrorHasCode(r, kCasCantSolve)) {
        CasFreeTree(r);
        return CasMarkEvaluated(node);
    }
    CasFreeTree(node);
    return r->kind == kExprIntegral ? CasMarkEvaluated(r) : r;
}

// The two-factor forms (on the sin and cos form too when the integrand
// holds tan) and, for a definite integral, the sifting of a delta; the
// result, or null with *node ready for the stage chain.
ExprNode* QuickForms(ExprNode** node) {
    ExprNode*& n = *node;
    if (CasContainsKind(n->args.first, kExprTan)) {
        ExprNode* t = CasCopyTree(n);
        t->args.first = CasExpandForTerms(CasTanToSinCos(t->args.first));
        if (CasIntegrateTwoFactorForms(&t)) {
            CasFreeTree(n);
            return t;
        }
        CasFreeTree(t);
    }
    if (CasIntegrateTwoFactorForms(&n)) return n;
    if (!CasContainsKind(n->args.first, kExprDeltaKind)) return nullptr;
    const ExprNode* x = n->args.rest->node;
    ExprNode* e = CasDeltaRewrite(CasCopyTree(n->args.first), x);
    if (CasContainsKind(e, kExprDiff)) {
        CasFreeTree(e);
    } else {
        CasFreeTree(n->args.first);
        n->args.first = e;
    }
    if (ExprNode* r = CasIntegrateDeltaSifting(n)) {
        CasFreeTree(n);
        return r;
    }
    return nullptr;
}

}  // namespace

ExprNode* CasIntegrate(ExprNode* node) {
    if (!CasHasArgs(node) || node->argc < 2 || node->argc > 5) return CasMarkEvaluated(node);
    const int n = node->argc;
    CasResetPartsState();
    if (n != 5 && CasRejectLogicArg(&node)) return node;
    if (CasHoistErrors(&node)) return node;
    if (n != 5 && CasTreeAny(node, [](const ExprNode* t) { return CasIsRelation(t) ? 1 : 0; }) &&
        !CasContainsKind(node, kExprPiecewise)) {
        if (!CasIsRelation(node->args.first)) return CasAttachError(node, kCasWrongArgumentType);
        return OverRelation(node);
    }
    if (n == 5 && !CasIsNumber(CasNthArg(node, 4)))
        return CasAttachError(node, kCasWrongArgumentType);
    if (CasIsOneRowMatrix(node->args.first)) return CasMapOverMatrixRow(node);
    if (CasHasArgOfKind(node, kExprList)) return CasMapOverListArgs(node, kExprList);
    if (CasHasArgOfKind(node, kExprMatrix)) return CasAttachError(node, kCasWrongArgumentType);
    const ExprNode* x = node->args.rest->node;
    if (n >= 4) {
        if (CasTreeEqual(CasNthArg(node, 2), CasNthArg(node, 3))) {
            CasFreeTree(node);
            return CasZero();
        }
        if (Holds(CasNthArg(node, 2), x) || Holds(CasNthArg(node, 3), x))
            return CasAttachError(node, kCasDependentValue);
        if (BoundOrConst(CasNthArg(node, 2)) && BoundOrConst(CasNthArg(node, 3))) {
            if (!CasComplexCalc()) node->args.first = SimplifyHalfPowers(node->args.first);
            node->args.first = CasResolveAbsSignOnRange(node->args.first, x, CasNthArg(node, 2),
                                                        CasNthArg(node, 3));
            MarkVarBySignOfBounds(node);
        }
        if (n == 5) return NumericOnly(node);
    }
    if (x->kind != kExprName) return CasMarkEvaluated(node);
    if (ExprNode* quick = QuickForms(&node)) return quick;
    node->args.first = PrepareTrig(node->args.first, x);
    if (CasTreeSize(node->args.first) < kExpandMaxNodes) {
        ExprNode* expanded = CasExpandForTerms(CasCopyTree(node->args.first));
        if (CasTreeSize(expanded) < CasTreeSize(node->args.first)) {
            CasFreeTree(node->args.first);
            node->args.first = expanded;
        } else {
            CasFreeTree(expanded);
        }
    }
    node->args.first = CasSplitPowerSumExponent(node->args.first);
    if (CasContainsKind(node->args.first, kExprPiecewise)) return CasMarkEvaluated(node);
    // In approximate calculation the integrand is integrated with exact
    // numbers; an integral that stays shows the numbers as entered.
    ExprNode* fallback = nullptr;
    if (CasApproxRequested() && CasContainsKind(node->args.first, kExprReal)) {
        fallback = CasCopyTree(node);
        node->args.first = CasEvaluate(CasRealsToExact(node->args.first));
    }
    ExprNode* result = CasIntegrateCore(node);
    CasClearIntegrateMark();
    if (result->kind != kExprIntegral) {
        if (fallback) CasFreeTree(fallback);
        return result;
    }
    if (n == 4) {
        ExprNode* t = CasCopyTree(result);
        CasAppendArg(t, CasPow(CasTen(), CasInteger(-5)));
        ExprNode* r = CasIntegrateDefiniteNumeric(t);
        if (r->kind != kExprIntegral && !CasErrorHasCode(r, kCasCantSolve)) {
            if (fallback) CasFreeTree(fallback);
            CasFreeTree(result);
            return r;
        }
        CasFreeTree(r);
    }
    if (!fallback) return CasMarkEvaluated(result);
    CasFreeTree(result);
    return CasMarkEvaluated(fallback);
}

ExprNode* CasFnIntegral(ExprNode* node) {
    const bool inApp = CasInAppCall();
    if (inApp) CasEndAppCall();
    ExprNode* result = CasIntegrate(node);
    if (inApp) CasBeginAppCall();
    if (CasSymbolicBlocked() && CasContainsKind(result, kExprIntegral))
        return CasAttachError(result, kCasCantSolve);
    return result;
}

}  // namespace tl
