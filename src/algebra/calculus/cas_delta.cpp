#include "algebra/calculus/cas_delta.h"

#include "algebra/calculus/cas_complex_scope.h"
#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_poly_vars.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_solve_one.h"

namespace tl {

namespace {

// delta(g) is expanded over the roots of g up to this degree.
constexpr int kExpandMaxDegree = 10;
// Orders of delta sifted term by term up to this size.
constexpr int kSiftMaxOrder = 50;

ExprNode* Fn(int kind, ExprNode* a) {
    return CasNewNode1(kind, a);
}

ExprNode* Evaluated(int kind, ExprNode* a) {
    return CasNewNode1Eval(kind, a);
}

// A node left as it is: marked so that the evaluator does not try it again,
// without its numeric flag so that approximation evaluates it again.
ExprNode* Stays(ExprNode* node) {
    node->flags |= kExprFlagEvaluated;
    node->flags &= static_cast<std::uint8_t>(~kExprFlagNumeric);
    return node;
}

bool IsNumeric(const ExprNode* t) {
    return (t->flags & kExprFlagNumeric) != 0;
}

// The only variable of u holding a name when there is exactly one and it is
// a name (a copy); pi and e count as constants.
ExprNode* OnlyName(const ExprNode* u) {
    ExprNode* vars = CasVarsWithNames(u);
    ExprNode* v = nullptr;
    if (vars->argc == 1 && vars->args.first->kind == kExprName) v = CasCopyTree(vars->args.first);
    CasFreeTree(vars);
    return v;
}

// u = a v + b with a, b constants in v; copies in *a, *b.
bool LinearInOnlyName(const ExprNode* u, ExprNode** v, ExprNode** a, ExprNode** b) {
    *v = OnlyName(u);
    if (!*v) return false;
    if (CasLinearIn(u, *v, a, b)) return true;
    CasFreeTree(*v);
    *v = nullptr;
    return false;
}

ExprNode* AbsOf(ExprNode* a) {
    return Evaluated(kExprAbs, a);
}

ExprNode* SignumOf(ExprNode* a) {
    return Evaluated(kExprSignum, a);
}

ExprNode* DeltaNode(ExprNode* u, ExprNode* n) {
    ExprNode* d = Fn(kExprDeltaKind, u);
    if (n && !CasIsZero(n)) {
        CasAppendArg(d, n);
    } else if (n) {
        CasFreeTree(n);
    }
    return d;
}

// signum(a)^n/|a|^(1 + n)*delta(v + b/a, n); all consumed.
ExprNode* DeltaScaleLinear(ExprNode* a, ExprNode* v, ExprNode* b, ExprNode* n) {
    ExprNode* shifted = CasAdd(v, CasDiv(b, CasCopyTree(a)));
    ExprNode* sign = CasPow(SignumOf(CasCopyTree(a)), CasCopyTree(n));
    ExprNode* scale = CasDiv(sign, CasPow(AbsOf(a), CasAdd(CasOne(), CasCopyTree(n))));
    ExprNode* d = Stays(DeltaNode(shifted, n));
    if (CasIsOne(scale)) {
        CasFreeTree(scale);
        return d;
    }
    return CasMul(scale, d);
}

// A new sum term c*delta or the delta alone.
ExprNode* ScaledDelta(ExprNode* scale, ExprNode* d) {
    d = Stays(d);
    if (CasIsOne(scale)) {
        CasFreeTree(scale);
        return d;
    }
    return CasMul(scale, d);
}

}  // namespace

bool CasIsConstFunctionNode(const ExprNode* node) {
    if (!CasHasArgs(node)) return false;
    if (node->kind == kExprCall && node->argc >= 2) {
        const ExprNode* second = node->args.rest->node;
        return CasHasArgs(second) && IsNumeric(second->args.first);
    }
    return node->kind > 14 && node->argc == 1 && IsNumeric(node->args.first);
}

ExprNode* CasSplitNumericFactor(ExprNode** u) {
    ExprNode* t = *u;
    if (IsNumeric(t) || CasIsConstFunctionNode(t)) {
        *u = CasOne();
        return t;
    }
    if (t->kind != kExprTimes) return CasOne();
    ExprNode* factor = CasOne();
    ExprNode* rest = CasOne();
    for (int i = 0; i < t->argc; ++i) {
        ExprNode* a = CasCopyTree(CasNthArg(t, i));
        if (IsNumeric(a) || CasIsConstFunctionNode(a)) {
            factor = CasMul(factor, a);
        } else {
            rest = CasMul(rest, a);
        }
    }
    CasFreeTree(t);
    *u = rest;
    return factor;
}

ExprNode* CasHeavisideOfNumber(ExprNode* node) {
    ExprNode* u = node->args.first;
    if (u->kind == kExprInfinity) {
        if (CasIsUnsignedInfinity(u)) return CasAttachError(node, kCasUndefined);
        const bool plus = CasIsPlusInfinity(u);
        CasFreeTree(node);
        return plus ? CasOne() : CasZero();
    }
    if (CasMayBeComplex(u)) return CasAttachError(node, kCasUndefined);
    switch (CasSign(u)) {
        case kCasSignZero:
            CasFreeTree(node);
            return CasHalf();
        case kCasSignPositive:
            CasFreeTree(node);
            return CasOne();
        case kCasSignNegative:
            CasFreeTree(node);
            return CasZero();
        default:
            return Stays(node);
    }
}

ExprNode* CasHeavisideNormalize(ExprNode* node) {
    const ExprNode* u = node->args.first;
    ExprNode* v = nullptr;
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    if (!LinearInOnlyName(u, &v, &a, &b)) return Stays(node);
    if (CasIsOne(a)) {
        CasFreeTree(v);
        CasFreeTree(a);
        CasFreeTree(b);
        return Stays(node);
    }
    ExprNode* s = CasIsPlusInfinity(a)    ? CasOne()
                  : CasIsMinusInfinity(a) ? CasMinusOne()
                                          : CasDiv(CasCopyTree(a), AbsOf(CasCopyTree(a)));
    ExprNode* shift = CasDiv(b, AbsOf(a));
    CasFreeTree(node);
    return Stays(Fn(kExprHeavisideKind, CasAdd(CasMul(s, v), shift)));
}

ExprNode* CasHeavisideNormalizeSign(ExprNode* f) {
    ExprNode* c = CasSplitNumericFactor(&f);
    if (f->kind == kExprHeavisideKind && f->argc == 1) {
        ExprNode* v = nullptr;
        ExprNode* a = nullptr;
        ExprNode* b = nullptr;
        if (LinearInOnlyName(f->args.first, &v, &a, &b)) {
            if (CasIsMinusOne(a) && !CasMayBeComplex(b)) {
                CasFreeTree(a);
                CasFreeTree(f);
                ExprNode* h = Stays(Fn(kExprHeavisideKind, CasSub(v, b)));
                return CasMul(c, CasSub(CasOne(), h));
            }
            CasFreeTree(v);
            CasFreeTree(a);
            CasFreeTree(b);
        }
    }
    return CasMul(c, f);
}

ExprNode* CasFnHeaviside(ExprNode* node) {
    if (!CasHasArgs(node) || node->argc != 1) return CasAttachError(node, kCasWrongArgumentType);
    if (CasArgOverRelation(&node)) return node;
    node = CasNodeNumericFlag(node);
    if (IsNumeric(node->args.first)) return CasHeavisideOfNumber(node);
    ExprNode* u = node->args.first;
    ExprNode* probe = CasCopyTree(u);
    const bool positive = CasSign(probe) == kCasSignPositive ||
                          (u->kind == kExprName && (u->name.assume & kExprAssumePositive));
    const bool negative = !positive && (CasIsNegative(probe) ||
                                        (u->kind == kExprName && (u->name.assume & kExprAssumeNegative)));
    CasFreeTree(probe);
    if (positive || negative) {
        CasFreeTree(node);
        return positive ? CasOne() : CasZero();
    }
    return CasHeavisideNormalize(node);
}

ExprNode* CasDeltaOfNumber(ExprNode* node) {
    const int s = CasSign(node->args.first);
    if (s == kCasSignPositive || s == kCasSignNegative) {
        CasFreeTree(node);
        return CasZero();
    }
    return Stays(node);
}

namespace {

// delta(c u, n) for a product c u with numeric c: signum(c)^n/|c|^(n+1)
// delta(u, n).
ExprNode* DeltaScaleProduct(ExprNode* node, ExprNode* n) {
    ExprNode* u = CasCopyTree(node->args.first);
    ExprNode* c = CasSplitNumericFactor(&u);
    if (CasIsOne(c)) {
        CasFreeTree(c);
        CasFreeTree(u);
        CasFreeTree(n);
        return Stays(node);
    }
    CasFreeTree(node);
    ExprNode* sign = CasPow(SignumOf(CasCopyTree(c)), CasCopyTree(n));
    ExprNode* scale = CasDiv(sign, CasPow(AbsOf(c), CasAdd(CasOne(), CasCopyTree(n))));
    return ScaledDelta(scale, DeltaNode(u, n));
}

ExprNode* DeltaNormalizeLinear(ExprNode* node, ExprNode* n) {
    ExprNode* v = nullptr;
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    if (!LinearInOnlyName(node->args.first, &v, &a, &b) || (CasIsOne(a) && CasIsZero(b))) {
        if (v) {
            CasFreeTree(v);
            CasFreeTree(a);
            CasFreeTree(b);
        }
        CasFreeTree(n);
        return Stays(node);
    }
    CasFreeTree(node);
    return DeltaScaleLinear(a, v, b, n);
}

}  // namespace

ExprNode* CasFnDelta(ExprNode* node) {
    if (!CasHasArgs(node) || node->argc < 1 || node->argc > 2)
        return CasAttachError(node, kCasWrongArgumentType);
    if (CasRejectLogicArg(&node)) return node;
    if (CasForSomeArg(node, [](const ExprNode* a) { return a->kind == kExprList; }))
        return CasMapOverListArgs(node, kExprList);
    node = CasNodeNumericFlag(node);
    ExprNode* n = CasZero();
    if (node->argc == 2) {
        CasArgToExact(node, 1);
        const ExprNode* order = CasNthArg(node, 1);
        const bool holdsName = CasTreeAny(order, [](const ExprNode* t) {
                                   return t->kind == kExprName ? 1 : 0;
                               }) != 0;
        if ((!holdsName && order->kind != kExprInteger) ||
            (order->kind == kExprInteger && CasSign(order) == kCasSignNegative)) {
            CasFreeTree(n);
            return CasAttachError(node, kCasWrongArgumentType);
        }
        CasFreeTree(n);
        n = CasCopyTree(order);
        if (CasIsZero(n)) CasFreeTree(CasPopLastArg(node));
    }
    const ExprNode* u = node->args.first;
    if (!IsNumeric(u)) {
        if (u->kind == kExprTimes) return DeltaScaleProduct(node, n);
        return DeltaNormalizeLinear(node, n);
    }
    CasFreeTree(n);
    if (!CasComplexCalc() && CasContainsKind(u, kExprComplex))
        return CasAttachError(node, kCasUndefined);
    return CasDeltaOfNumber(node);
}

ExprNode* CasDeltaSplitOrder(ExprNode* delta) {
    if (delta->argc < 2) return CasZero();
    ExprNode* n = CasPopLastArg(delta);
    return n;
}

ExprNode* CasDeltaWithOrder(ExprNode* d, ExprNode* n) {
    if (CasIsZero(n)) {
        CasFreeTree(n);
        return d;
    }
    if (d->kind == kExprDeltaKind && d->argc == 1) {
        CasAppendArg(d, n);
        return d;
    }
    return DeltaNode(d, n);
}

bool CasTermListIsLinear(const ExprNode* terms) {
    if (!CasIsTermList(terms)) return false;
    const int len = CasTermListLength(terms);
    return (len == 1 || len == 2) && CasTermListDegree(terms) == 1;
}

bool CasTermListIsQuadratic(const ExprNode* terms) {
    if (!CasIsTermList(terms)) return false;
    const int len = CasTermListLength(terms);
    return len >= 1 && len <= 3 && CasTermListDegree(terms) == 2;
}

bool CasTermListIsPoly(const ExprNode* terms, const ExprNode* x) {
    if (!CasIsTermList(terms)) return false;
    for (int i = 0; i < terms->argc; ++i) {
        const ExprNode* pair = CasNthArg(const_cast<ExprNode*>(terms), i);
        if (!CasHasArgs(pair) || pair->argc != 2) return false;
        const ExprNode* degree = pair->args.first;
        if (degree->kind != kExprInteger || CasSign(degree) == kCasSignNegative) return false;
        if (CasIntegHolds(pair->args.rest->node, x)) return false;
    }
    return true;
}

bool CasHasDeltaPower(const ExprNode* tree) {
    return CasTreeAny(tree, [](const ExprNode* t) {
               return t->kind == kExprPower && CasHasArgs(t) &&
                              CasContainsKind(t->args.first, kExprDeltaKind)
                          ? 1
                          : 0;
           }) != 0;
}

ExprNode* CasSplitDeltaFactors(ExprNode** u) {
    ExprNode* t = *u;
    if (t->kind != kExprTimes) return CasOne();
    ExprNode* other = CasOne();
    ExprNode* deltas = CasOne();
    for (int i = 0; i < t->argc; ++i) {
        ExprNode* a = CasCopyTree(CasNthArg(t, i));
        if (a->kind == kExprDeltaKind || CasHasDeltaPower(a)) {
            deltas = CasMul(deltas, a);
        } else {
            other = CasMul(other, a);
        }
    }
    CasFreeTree(t);
    *u = deltas;
    return other;
}

namespace {

// Each equation kept when g'(c) is not zero; an error node 27 for a
// double root or a left side other than x, 17 when nothing is left.
ExprNode* RootsCheck(ExprNode* S, const ExprNode* x, const ExprNode* dg) {
    if (S->kind != kExprList) return S;
    ExprNode* kept = CasNewLeaf(kExprList, 0);
    for (int i = 0; i < S->argc; ++i) {
        const ExprNode* eq = CasNthArg(S, i);
        if (CasContainsKind(eq, kExprComplex)) continue;
        if (eq->kind != kExprEqual || !CasTreeEqual(eq->args.first, x)) {
            CasFreeTree(S);
            CasFreeTree(kept);
            return CasError(kCasCantSolve);
        }
        ExprNode* slope = CasReplaceExEvaluate(CasCopyTree(dg), x, eq->args.rest->node);
        const bool zero = CasIsZero(slope);
        CasFreeTree(slope);
        if (zero) {
            CasFreeTree(S);
            CasFreeTree(kept);
            return CasError(kCasCantSolve);
        }
        CasAppendArg(kept, CasCopyTree(eq));
    }
    CasFreeTree(S);
    if (kept->argc == 0) {
        CasFreeTree(kept);
        return CasError(kCasNonReal);
    }
    return kept;
}

// delta(x - c)/|g'(c)|.
ExprNode* RootTerm(const ExprNode* c, const ExprNode* x, const ExprNode* dg) {
    ExprNode* slope = CasReplaceExEvaluate(CasCopyTree(dg), x, c);
    if (CasIsZero(slope)) {
        CasFreeTree(slope);
        return CasZero();
    }
    ExprNode* d = Stays(DeltaNode(CasSub(CasCopyTree(x), CasCopyTree(c)), nullptr));
    return CasDiv(d, AbsOf(slope));
}

}  // namespace

ExprNode* CasDeltaExpandPoly(ExprNode* d, const ExprNode* x) {
    if (d->kind != kExprDeltaKind || !CasHasArgs(d)) return d;
    if (d->argc == 2 && !CasIsZero(CasNthArg(d, 1))) return d;
    ExprNode* terms = CasPolyTermList(CasCopyTree(d->args.first), x);
    const bool poly = CasTermListIsPoly(terms, x) && !CasTermListIsLinear(terms) &&
                      CasTermListDegree(terms) >= 2 &&
                      CasTermListDegree(terms) <= kExpandMaxDegree;
    CasFreeTree(terms);
    if (!poly) return d;
    const ExprNode* g = d->args.first;
    ExprNode* S = nullptr;
    {
        CasComplexCalcScope complex(1);
        S = CasSolveExprForVar(CasCopyTree(g), x);
    }
    ExprNode* dg = CasDerivative(CasCopyTree(g), x);
    S = RootsCheck(S, x, dg);
    if (S->kind == kExprError) {
        const bool none = CasErrorHasCode(S, kCasNonReal);
        CasFreeTree(S);
        CasFreeTree(dg);
        if (!none) return d;
        CasFreeTree(d);
        return CasZero();
    }
    ExprNode* sum = CasZero();
    for (int i = 0; i < S->argc; ++i)
        sum = CasAdd(sum, RootTerm(CasNthArg(S, i)->args.rest->node, x, dg));
    CasFreeTree(S);
    CasFreeTree(dg);
    if (CasIsZero(sum)) {
        CasFreeTree(sum);
        return d;
    }
    CasFreeTree(d);
    return sum;
}

ExprNode* CasDeltaSift(ExprNode* f, const ExprNode* x) {
    if (!CasContainsKind(f, kExprDeltaKind)) return f;
    ExprNode* D = CasCopyTree(f);
    ExprNode* g = CasSplitDeltaFactors(&D);
    if (CasIsOne(g) || D->kind != kExprDeltaKind || !CasHasArgs(D)) {
        CasFreeTree(g);
        CasFreeTree(D);
        return f;
    }
    ExprNode* N = CasDeltaSplitOrder(D);
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    const bool linear = N->kind == kExprInteger && CasIntegerSignCompare(N, kSiftMaxOrder) <= 0 &&
                        CasLinearIn(D->args.first, x, &a, &b);
    if (!linear) {
        CasFreeTree(N);
        CasFreeTree(g);
        CasFreeTree(D);
        return f;
    }
    const int order = N->kind == kExprInteger && !CasIsZero(N) ? N->integer->magnitude[0] : 0;
    ExprNode* c = CasDiv(CasMinusOne(), CasCopyTree(a));
    c = CasMul(c, b);
    ExprNode* shifted = CasDiv(CasCopyTree(D->args.first), CasCopyTree(a));
    // N!/(i!(N - i)!) (-1)^i g^(i)(c) delta(x - c, N - i)/(a^N |a|)
    ExprNode* denom = CasMul(CasPow(CasCopyTree(a), CasCopyTree(N)), AbsOf(CasCopyTree(a)));
    ExprNode* sum = CasZero();
    ExprNode* gi = CasCopyTree(g);
    bool ok = true;
    ExprNode* binom = CasOne();
    for (int i = 0; i <= order && ok; ++i) {
        if (i > 0) {
            gi = CasDerivative(gi, x);
            binom = CasDiv(CasMul(binom, CasInteger(static_cast<std::int16_t>(order - i + 1))),
                           CasInteger(static_cast<std::int16_t>(i)));
        }
        ExprNode* value = CasReplaceExEvaluate(CasCopyTree(gi), x, c);
        if (value->kind == kExprError || CasFindErrorCode(value) || CasHasUndefined(value) ||
            CasTreeAny(value, [](const ExprNode* t) { return t->kind == kExprInfinity ? 1 : 0; })) {
            CasFreeTree(value);
            ok = false;
            break;
        }
        ExprNode* coef = CasMul(CasCopyTree(binom), value);
        if (i % 2 == 1) coef = CasMul(CasMinusOne(), coef);
        ExprNode* d = Stays(DeltaNode(CasCopyTree(shifted),
                                      CasInteger(static_cast<std::int16_t>(order - i))));
        sum = CasAdd(sum, CasMul(coef, d));
    }
    CasFreeTree(binom);
    CasFreeTree(gi);
    CasFreeTree(shifted);
    CasFreeTree(c);
    CasFreeTree(a);
    CasFreeTree(N);
    CasFreeTree(g);
    CasFreeTree(D);
    if (!ok) {
        CasFreeTree(sum);
        CasFreeTree(denom);
        return f;
    }
    CasFreeTree(f);
    return CasDiv(sum, denom);
}

ExprNode* CasDeltaRewrite(ExprNode* f, const ExprNode* x) {
    if (f->kind != kExprDeltaKind && !(f->kind == kExprTimes && CasContainsKind(f, kExprDeltaKind)))
        return f;
    if (x) return CasDeltaSift(f, x);
    const ExprNode* d = f->kind == kExprDeltaKind ? f : CasFindInnermost(const_cast<ExprNode*>(f), kExprDeltaKind);
    if (!d || !CasHasArgs(d)) return f;
    ExprNode* v = OnlyName(d->args.first);
    if (!v) return f;
    f = CasDeltaSift(f, v);
    CasFreeTree(v);
    return f;
}

ExprNode* CasMakeFirstDeriv(const ExprNode* y) {
    ExprNode* m = CasNewNode1Raw(kExprFirstNameWrapper, CasCopyTree(y));
    m->flags |= kExprFlagEvaluated;
    return m;
}

}  // namespace tl
