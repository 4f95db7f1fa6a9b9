#include "algebra/calculus/cas_derivative.h"

#include "algebra/calculus/cas_diff.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_calculus_hooks.h"
#include "algebra/solve/cas_log_exp.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

constexpr auto kNotEvaluated = static_cast<std::uint8_t>(~kExprFlagEvaluated);
constexpr std::uint8_t kExprSignumKind = 15;
constexpr std::uint8_t kExprHeaviside = 226;
constexpr std::uint8_t kExprDelta = 227;

using Differentiator = ExprNode* (*)(ExprNode* e, const ExprNode* x);

const ExprNode* Second(const ExprNode* t) {
    return t->args.rest->node;
}

bool Occurs(const ExprNode* x, const ExprNode* tree) {
    return CasContainsSubexpr(x, tree) != 0;
}

// The unevaluated derivative of node (consumed) when x occurs in it, else 0.
ExprNode* UnevaluatedOrZero(ExprNode* node, const ExprNode* x) {
    if (Occurs(x, node)) return CasUnevaluatedDiff(node, x);
    CasFreeTree(node);
    return CasZero();
}

// --- sums, products and powers ------------------------------------------------------------

ExprNode* DeriveArgs(ExprNode* e, const ExprNode* x, Differentiator d) {
    CasVisitArgSlots(e, [&](ExprNode** slot) {
        *slot = d(*slot, x);
        return false;
    });
    e->flags &= kNotEvaluated;
    return CasEvalPlus(CasNodeNumericFlag(e));
}

ExprNode* ProductRule(ExprNode* product, const ExprNode* x, Differentiator d) {
    ExprNode* sum = CasNewLeaf(kExprPlus, 0);
    for (int i = 0; i < product->argc; ++i) {
        if (!Occurs(x, CasNthArg(product, i))) continue;
        ExprNode* term = CasCopyTree(product);
        ExprNode* factor = CasNthArg(term, i);
        CasSetNthArg(term, i, d(factor, x));
        term->flags &= kNotEvaluated;
        term = CasEvalTimes(CasNodeNumericFlag(term));
        if (CasIsZero(term) && term->kind == kExprInteger)
            CasFreeTree(term);
        else
            CasPrependArg(sum, term);
    }
    CasFreeTree(product);
    return CasNormalizeSum(CasNodeNumericFlag(sum));
}

ExprNode* PowerRule(ExprNode* power, const ExprNode* x, Differentiator d) {
    const ExprNode* u = power->args.first;
    const ExprNode* v = Second(power);
    ExprNode* a = d(CasCopyTree(u), x);
    ExprNode* b = d(CasCopyTree(v), x);
    ExprNode* t = nullptr;
    if (!CasIsZero(b)) {
        ExprNode* ln = CasFnLn(CasNewNode1(kExprLn, CasCopyTree(u)));
        t = CasMul(CasMul(CasCopyTree(power), b), ln);
    } else {
        CasFreeTree(b);
    }
    if (CasIsZero(a)) {
        CasFreeTree(a);
        CasFreeTree(power);
        return t ? t : CasZero();
    }
    ExprNode* lowered = CasPow(CasCopyTree(u), CasSub(CasCopyTree(v), CasOne()));
    ExprNode* rest = CasMul(CasMul(lowered, a), CasCopyTree(v));
    CasFreeTree(power);
    return t ? CasAdd(t, rest) : rest;
}

// The rules the two differentiators share; null for any other node.
ExprNode* CommonRules(ExprNode* e, const ExprNode* x, Differentiator d) {
    switch (e->kind) {
        case kExprList:
        case kExprPlus:
            return DeriveArgs(e, x, d);
        case kExprTimes:
            return ProductRule(e, x, d);
        case kExprPower:
            return CasHasArgs(e) && e->args.rest ? PowerRule(e, x, d) : nullptr;
        case kExprInfinity: {
            const bool unsigned_ = CasIsUnsignedInfinity(e);
            CasFreeTree(e);
            return unsigned_ ? CasNewLeaf(kExprUndefined, 0) : CasZero();
        }
        case kExprUndefined:
            return e;
        default:
            return nullptr;
    }
}

// --- the chain rule -------------------------------------------------------------------------

// ln(10), kept as it is.
ExprNode* LnTen() {
    ExprNode* ln = CasNewNode1(kExprLn, CasTen());
    ln->flags |= kExprFlagEvaluated;
    return ln;
}

ExprNode* Call(int kind, const ExprNode* u) {
    return CasNewNode1Eval(kind, CasCopyTree(u));
}

ExprNode* Square(const ExprNode* u) {
    return CasPow(CasCopyTree(u), CasTwo());
}

// (1 + s u^2)^e for s = 1 or -1.
ExprNode* OnePlusSquare(const ExprNode* u, bool minus, ExprNode* exponent) {
    ExprNode* s = minus ? CasSub(CasOne(), Square(u)) : CasAdd(CasOne(), Square(u));
    return CasPow(s, exponent);
}

bool AbsTakenAsSignum() {
    return !CasComplexCalc() || CasGetVarsReal() || CasDiffAtZero() || CasAbsAsSignum();
}

ExprNode* WithRule(ExprNode* node, const ExprNode* x) {
    const ExprNode* cond = node->argc >= 2 ? Second(node) : nullptr;
    const bool onX = cond && CasHasArgs(cond) && CasTreeEqual(cond->args.first, x);
    if (onX || !Occurs(x, node)) {
        CasFreeTree(node);
        return CasZero();
    }
    return CasUnevaluatedDiff(node, x);
}

// delta(u, n) as delta(u, n + 1); the order is 0 when absent.
ExprNode* DeltaRule(ExprNode* node) {
    if (node->argc >= 2) {
        ExprNode* n = CasNthArg(node, 1);
        CasSetNthArg(node, 1, CasAdd(n, CasOne()));
    } else {
        CasAppendArg(node, CasOne());
    }
    node->flags &= kNotEvaluated;
    return CasDispatch(node);
}

// The outer derivative g of node = f(u, ...) in x; node consumed.
ExprNode* OuterDerivative(ExprNode* node, const ExprNode* x) {
    const ExprNode* u = node->args.first;
    ExprNode* g = nullptr;
    switch (node->kind) {
        case kExprAbs:
            if (!AbsTakenAsSignum()) return UnevaluatedOrZero(node, x);
            g = Call(kExprSignumKind, u);
            break;
        case kExprLn:
            g = CasPow(CasCopyTree(u), CasMinusOne());
            break;
        case kExprLog:
            g = CasPow(CasMul(LnTen(), CasCopyTree(u)), CasMinusOne());
            break;
        case kExprSin:
            g = Call(kExprCos, u);
            break;
        case kExprCos:
            g = CasMul(CasMinusOne(), Call(kExprSin, u));
            break;
        case kExprTan:
            g = CasAdd(CasOne(), CasPow(Call(kExprTan, u), CasTwo()));
            break;
        case kExprArcSin:
            g = OnePlusSquare(u, true, CasMinusHalf());
            break;
        case kExprArcCos:
            g = CasMul(CasMinusOne(), OnePlusSquare(u, true, CasMinusHalf()));
            break;
        case kExprArcTan:
            g = OnePlusSquare(u, false, CasMinusOne());
            break;
        case kExprSinh:
            g = Call(kExprCosh, u);
            break;
        case kExprCosh:
            g = Call(kExprSinh, u);
            break;
        case kExprTanh:
            g = CasPow(Call(kExprCosh, u), CasMinusTwo());
            break;
        case kExprArSinh:
            g = OnePlusSquare(u, false, CasMinusHalf());
            break;
        case kExprArCosh:
            g = CasMul(CasPow(CasAdd(CasOne(), CasCopyTree(u)), CasMinusHalf()),
                       CasPow(CasAdd(CasMinusOne(), CasCopyTree(u)), CasMinusHalf()));
            break;
        case kExprArTanh:
            g = OnePlusSquare(u, true, CasMinusOne());
            break;
        case kExprDiff:
            return CasDiffOfDiff(node, x);
        case kExprWith:
            return WithRule(node, x);
        case kExprHeaviside:
            g = Call(kExprDelta, u);
            break;
        case kExprDelta:
            return DeltaRule(node);
        default:
            return UnevaluatedOrZero(node, x);
    }
    CasFreeTree(node);
    return g;
}

// d/dx of an integral node (kind 35).
ExprNode* IntegralRule(ExprNode* node, const ExprNode* x) {
    if (node->argc < 2) return UnevaluatedOrZero(node, x);
    const ExprNode* t = Second(node);
    const bool definite = node->argc >= 4;
    if (CasTreeEqual(t, x)) {
        if (definite) {
            CasFreeTree(node);
            return CasZero();
        }
        return CasUnwrap(node);
    }
    ExprNode* f = CasCopyTree(node->args.first);
    ExprNode* inner = CasCopyTree(node);
    CasSetNthArg(inner, 0, CasDerivative(inner->args.first, x));
    inner->flags &= kNotEvaluated;
    inner = CasDispatch(inner);
    if (!definite) {
        CasFreeTree(f);
        CasFreeTree(node);
        return inner;
    }
    // Leibniz's rule: b' f(b) - a' f(a) + the integral of df/dx.
    const ExprNode* a = CasNthArg(node, 2);
    const ExprNode* b = CasNthArg(node, 3);
    auto at = [&](const ExprNode* bound) {
        ExprNode* copy = CasCopyTree(f);
        ExprNode* value = CasReplaceEvaluate(&copy, t, bound);
        return value ? value : copy;
    };
    ExprNode* upper = CasMul(CasDerivative(CasCopyTree(b), x), at(b));
    ExprNode* lower = CasMul(CasDerivative(CasCopyTree(a), x), at(a));
    CasFreeTree(f);
    CasFreeTree(node);
    return CasAdd(CasSub(upper, lower), inner);
}

// f(g(...)) with user functions: diff(f(x), x, 1, g(...)) times g'.
ExprNode* UserFunctionRule(ExprNode* call, const ExprNode* x) {
    ExprNode* list = call->argc >= 2 ? CasNthArg(call, 1) : nullptr;
    if (list && list->kind == kExprList && list->argc == 1 && CasHasArgs(list) &&
        list->args.first->kind == kExprCall) {
        ExprNode* g = CasCopyTree(list->args.first);
        ExprNode* inner = CasDerivative(CasCopyTree(g), x);
        CasFreeTree(list);
        ExprNode* xs = CasNewLeaf(kExprList, 0);
        CasAppendArg(xs, CasCopyTree(x));
        CasSetNthArg(call, 1, xs);
        call->flags &= kNotEvaluated;
        ExprNode* d = CasNewNode2(kExprDiff, call, CasCopyTree(x));
        CasAppendArg(d, CasOne());
        CasAppendArg(d, g);
        return CasMul(CasDiffCore(d), inner);
    }
    return UnevaluatedOrZero(call, x);
}

ExprNode* ChainRule(ExprNode* node, const ExprNode* x) {
    if (node->kind == kExprLn && node->args.first->kind == kExprAbs &&
        CasHasArgs(node->args.first))
        node->args.first = CasUnwrap(node->args.first);
    if (node->kind == kExprIntegral) return IntegralRule(node, x);
    ExprNode* inner = CasDerivative(CasCopyTree(node->args.first), x);
    ExprNode* g = OuterDerivative(node, x);
    if (g->kind == kExprDiff) {
        CasFreeTree(inner);
        return g;
    }
    return CasMul(g, inner);
}

bool IsRelationKind(int kind) {
    return (kind >= kExprEqual && kind <= kExprGreaterEqual) || kind == kExprNotEqual;
}

}  // namespace

ExprNode* CasDerivative(ExprNode* e, const ExprNode* x) {
    if (!e) return CasZero();
    if (CasTreeEqual(e, x)) {
        CasFreeTree(e);
        return CasOne();
    }
    if (IsRelationKind(e->kind) && CasHasArgs(e)) {
        CasVisitArgSlots(e, [x](ExprNode** slot) {
            *slot = CasDerivative(*slot, x);
            return false;
        });
        e->flags &= kNotEvaluated;
        return e;
    }
    switch (e->kind) {
        case kExprError:
            return e;
        case kExprCall:
            return UserFunctionRule(e, x);
        default:
            break;
    }
    if (ExprNode* r = CommonRules(e, x, CasDerivative)) return r;
    if (!CasHasArgs(e) || e->kind < kExprList || e->kind == kExprPi || e->kind == kExprEuler) {
        CasFreeTree(e);
        return CasZero();
    }
    return ChainRule(e, x);
}

ExprNode* CasPolyDerivative(ExprNode* e, const ExprNode* x) {
    if (!e) return CasZero();
    if (CasTreeEqual(e, x)) {
        CasFreeTree(e);
        return CasOne();
    }
    if (ExprNode* r = CommonRules(e, x, CasPolyDerivative)) return CasEvaluate(r);
    CasFreeTree(e);
    return CasZero();
}

ExprNode* CasPolyDerivativeN(ExprNode* e, const ExprNode* x, int n) {
    for (int i = 0; i < n; ++i) e = CasPolyDerivative(e, x);
    return e;
}

ExprNode* CasDiffOfDiff(ExprNode* d, const ExprNode* x) {
    if (!CasHasArgs(d) || d->argc < 2) return UnevaluatedOrZero(d, x);
    const ExprNode* y = Second(d);
    const bool yIsX = CasTreeEqual(y, x) != 0;
    if (d->argc >= 4 && yIsX) {
        CasFreeTree(d);
        return CasZero();
    }
    const ExprNode* tested = d->argc >= 4 ? CasNthArg(d, 3) : d->args.first;
    if (!Occurs(x, tested)) {
        CasFreeTree(d);
        return CasZero();
    }
    if (!yIsX) return CasUnevaluatedDiff(d, x);
    if (d->argc == 2) {
        CasAppendArg(d, CasTwo());
    } else {
        ExprNode* n = CasNthArg(d, 2);
        CasSetNthArg(d, 2, CasAdd(CasOne(), n));
    }
    d->flags |= kExprFlagEvaluated;
    return d;
}

}  // namespace tl
