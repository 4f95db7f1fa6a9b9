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
            ExprNode* ratio = CasDiv(CasAdd(CasCopyTree(w), CasOne()), CasSub(w, CasOne()));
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
