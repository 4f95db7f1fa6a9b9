#include "algebra/calculus/cas_integrate_kind.h"

#include <utility>

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

bool Holds(const ExprNode* tree, const ExprNode* x) {
    return CasIntegHolds(tree, x);
}

bool IsNumeric(const ExprNode* t) {
    return (t->flags & kExprFlagNumeric) != 0 || CasIsNumber(t);
}

ExprNode* Fn(int kind, ExprNode* a) {
    return CasNewNode1(kind, a);
}

ExprNode* Done(ExprNode* p, ExprNode* result, ExprNode** rest) {
    CasFreeTree(p);
    *rest = CasZero();
    return result;
}

ExprNode* NotDone(ExprNode* p, ExprNode** rest) {
    *rest = p;
    return CasZero();
}

// (P + S)^(-1/2) with P numeric and S'/S = k numeric: the artanh form for
// P > 0, the arctan form for P < 0. In real calculation, where S is positive
// w = (B/P)^(1/2) is at least 1 and artanh(w) is not real: the logarithm
// -(1/(k P^(1/2))) ln((w+1)/(w-1)) has the same derivative and is real.
ExprNode* ShiftedExpRoot(ExprNode* p, const ExprNode* x, ExprNode** rest) {
    ExprNode* b = CasExpandForTerms(CasCopyTree(p->args.first));
    if (b->kind != kExprPlus || b->argc != 2) {
        CasFreeTree(b);
        return NotDone(p, rest);
    }
    const ExprNode* P = CasNthArg(b, 0);
    const ExprNode* S = CasNthArg(b, 1);
    if (Holds(P, x)) std::swap(P, S);
    ExprNode* k = CasFactorNumDen(CasDiv(CasDerivative(CasCopyTree(S), x), CasCopyTree(S)));
    if (Holds(P, x) || !IsNumeric(P) || Holds(k, x) || !IsNumeric(k)) {
        CasFreeTree(k);
        CasFreeTree(b);
        return NotDone(p, rest);
    }
    const int sign = CasSign(P);
    ExprNode* result = nullptr;
    ExprNode* root = CasPow(CasCopyTree(p->args.first), CasHalf());
    if (sign == kCasSignPositive) {
        ExprNode* sp = CasPow(CasCopyTree(P), CasHalf());
        ExprNode* w = CasDiv(root, CasCopyTree(sp));
        ExprNode* factor = CasDiv(CasInteger(-2), CasMul(CasCopyTree(k), sp));
        if (!CasComplexCalc() && CasSign(S) == kCasSignPositive) {
            ExprNode* wPlusOne = CasAdd(CasCopyTree(w), CasOne());
            ExprNode* ratio = CasDiv(wPlusOne, CasSub(w, CasOne()));
            result = CasMul(CasDiv(factor, CasInteger(2)), CasEvaluate(Fn(kExprLn, ratio)));
        } else {
            result = CasMul(factor, CasEvaluate(Fn(kExprArTanh, w)));
        }
    } else if (sign == kCasSignNegative) {
        ExprNode* sp = CasPow(CasMul(CasInteger(-1), CasCopyTree(P)), CasHalf());
        ExprNode* w = CasDiv(root, CasCopyTree(sp));
        result = CasMul(CasDiv(CasInteger(2), CasMul(CasCopyTree(k), sp)),
                        CasEvaluate(Fn(kExprArcTan, w)));
    } else {
        CasFreeTree(root);
    }
    CasFreeTree(k);
    CasFreeTree(b);
    return result ? Done(p, result, rest) : NotDone(p, rest);
}

bool IsTanSquarePlusOne(const ExprNode* b, const ExprNode* x) {
    ExprNode* want = CasEvaluate(CasNewNode2(
        kExprPlus, CasNewNode2(kExprPower, Fn(kExprTan, CasCopyTree(x)), CasInteger(2)), CasOne()));
    const bool same = CasTreeEqual(b, want) != 0;
    CasFreeTree(want);
    return same;
}

// (N/D)^(1/2) with N = a1*x + b1 and D = a2*x + b2; null for other bases.
// With A = a1*a2, R = (N*D)^(1/2) and S = 2*A*x + a1*b2 + a2*b1 the
// antiderivative is -(N/D)^(1/2)*D*((a1*b2 - a2*b1)*F - 2*R*K)/(2*a2*K*R):
// for A < 0, K = (-A)^(1/2) and F = arctan(-S*K/(2*(-A)*R)); otherwise
// K = A^(1/2) and F = ln((S + 2*K*R)/(2*K)).
ExprNode* LinearQuotientRoot(const ExprNode* base, const ExprNode* x) {
    ExprNode* N = nullptr;
    ExprNode* D = nullptr;
    CasSplitNumDenAny(CasToSingleFraction(CasCopyTree(base)), &N, &D);
    ExprNode* a1 = nullptr;
    ExprNode* b1 = nullptr;
    ExprNode* a2 = nullptr;
    ExprNode* b2 = nullptr;
    const bool linear = CasLinearIn(N, x, &a1, &b1);
    if (!linear || !CasLinearIn(D, x, &a2, &b2)) {
        if (linear) {
            CasFreeTree(a1);
            CasFreeTree(b1);
        }
        CasFreeTree(N);
        CasFreeTree(D);
        return nullptr;
    }
    auto c = [](const ExprNode* t) { return CasCopyTree(t); };
    ExprNode* A = CasMul(c(a1), c(a2));
    ExprNode* R = CasPow(CasMul(c(N), c(D)), CasHalf());
    ExprNode* S = CasAdd(CasMul(CasMul(CasInteger(2), c(A)), c(x)),
                         CasAdd(CasMul(c(a1), c(b2)), CasMul(c(a2), c(b1))));
    ExprNode* K = nullptr;
    ExprNode* F = nullptr;
    if (CasIsNumber(A) && CasSign(A) == kCasSignNegative) {
        ExprNode* minusA = CasMul(CasInteger(-1), c(A));
        K = CasPow(c(minusA), CasHalf());
        ExprNode* w = CasMul(CasMul(CasInteger(-1), S), c(K));
        F = CasEvaluate(Fn(kExprArcTan, CasDiv(w, CasMul(CasMul(CasInteger(2), minusA), c(R)))));
    } else {
        K = CasPow(c(A), CasHalf());
        ExprNode* twoK = CasMul(CasInteger(2), c(K));
        F = CasEvaluate(Fn(kExprLn, CasDiv(CasAdd(S, CasMul(c(twoK), c(R))), twoK)));
    }
    ExprNode* cross = CasSub(CasMul(c(a1), c(b2)), CasMul(c(a2), c(b1)));
    ExprNode* inner = CasSub(CasMul(cross, F), CasMul(CasMul(CasInteger(2), c(R)), c(K)));
    ExprNode* top = CasMul(CasMul(CasRational(-1, 2), CasPow(CasDiv(c(N), c(D)), CasHalf())),
                           CasMul(c(D), inner));
    ExprNode* result = CasSimplifyExpr(CasDiv(top, CasMul(CasMul(c(a2), K), R)));
    for (ExprNode* t : {N, D, a1, b1, a2, b2, A}) CasFreeTree(t);
    return result;
}

}  // namespace

ExprNode* CasIntegrateSecSquare(ExprNode* p, const ExprNode* x, ExprNode** rest) {
    const ExprNode* base = p->args.first;
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    if (!CasLinearIn(base->args.first, x, &a, &b)) return NotDone(p, rest);
    CasFreeTree(b);
    ExprNode* t = CasEvaluate(Fn(kExprTan, CasCopyTree(base->args.first)));
    ExprNode* u = base->kind == kExprCos ? t : CasMul(CasInteger(-1), CasPow(t, CasInteger(-1)));
    return Done(p, CasDiv(u, a), rest);
}

ExprNode* CasIntegratePowerForms(ExprNode* p, const ExprNode* x, ExprNode** rest) {
    if (p->kind != kExprPower || !p->args.rest || !Holds(p, x)) return NotDone(p, rest);
    const ExprNode* base = p->args.first;
    const ExprNode* e = p->args.rest->node;
    const bool baseHolds = Holds(base, x);
    if ((base->kind == kExprSin || base->kind == kExprCos) && CasIsIntegerMinusN(e, 2))
        return CasIntegrateSecSquare(p, x, rest);
    if (baseHolds && CasIsMinusHalf(e) && CasContainsKind(base, kExprEuler))
        return ShiftedExpRoot(p, x, rest);
    if (baseHolds && (CasIsHalf(e) || CasIsMinusHalf(e)) && CasContainsKind(base, kExprPlus)) {
        ExprNode* b = CasIsHalf(e) ? CasCopyTree(base) : CasPow(CasCopyTree(base), CasInteger(-1));
        ExprNode* r = LinearQuotientRoot(b, x);
        CasFreeTree(b);
        if (r) return Done(p, r, rest);
    }
    if (baseHolds && CasIsHalf(e) && IsTanSquarePlusOne(base, x))
        return Done(p, CasEvaluate(Fn(kExprArSinh, Fn(kExprTan, CasCopyTree(x)))), rest);
    if ((!CasComplexCalc() || CasGetVarsReal()) && CasIsMinusOne(e) && base->kind == kExprAbs) {
        ExprNode* a = nullptr;
        ExprNode* c = nullptr;
        if (CasLinearIn(base->args.first, x, &a, &c)) {
            CasFreeTree(c);
            const ExprNode* L = base->args.first;
            ExprNode* r = CasEvaluate(CasNewNode2(kExprTimes, CasLnAbsNode(CasCopyTree(L)),
                                                  Fn(kExprSignum, CasCopyTree(L))));
            return Done(p, CasDiv(r, a), rest);
        }
    }
    if (!baseHolds) {
        ExprNode* k = nullptr;
        ExprNode* m = nullptr;
        if (CasLinearIn(e, x, &k, &m)) {
            CasFreeTree(m);
            ExprNode* ln = CasEvaluate(Fn(kExprLn, CasCopyTree(base)));
            return Done(p, CasDiv(CasCopyTree(p), CasMul(k, ln)), rest);
        }
    }
    return NotDone(p, rest);
}

}  // namespace tl
