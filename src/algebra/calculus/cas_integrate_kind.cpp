#include "algebra/calculus/cas_integrate_kind.h"

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integrate_delta.h"
#include "algebra/calculus/cas_integrate_split.h"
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
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/solve/cas_complex_expand.h"
#include "algebra/solve/cas_exp_rewrite.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify_logs.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig_rewrite.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprHeaviside = 226;

bool Holds(const ExprNode* tree, const ExprNode* x) {
    return CasIntegHolds(tree, x);
}

bool IsNumeric(const ExprNode* t) {
    return (t->flags & kExprFlagNumeric) != 0 || CasIsNumber(t);
}

bool PolyIn(const ExprNode* t, const ExprNode* x) {
    return CasIsPolyInVar(t, x) != 0;
}

// sin to arcosh.
bool IsTrigOrHyp(int kind) {
    return kind >= kExprSin && kind <= kExprArCosh;
}

ExprNode* Fn(int kind, ExprNode* a) {
    return CasNewNode1(kind, a);
}

// The factors of a product that hold x, in order; the count.
int VarFactors(const ExprNode* f, const ExprNode* x, const ExprNode** out, int max) {
    int n = 0;
    for (int i = 0; i < f->argc; ++i) {
        const ExprNode* a = CasNthArg(const_cast<ExprNode*>(f), i);
        if (!Holds(a, x)) continue;
        if (n < max) out[n] = a;
        ++n;
    }
    return n;
}

// fn(p) with fn of kind sin..arcosh other than arctan and p a polynomial
// holding x.
bool TrigOfPoly(const ExprNode* t, const ExprNode* x, bool allowArcTan) {
    return IsTrigOrHyp(t->kind) && (allowArcTan || t->kind != kExprArcTan) && t->argc == 1 &&
           Holds(t->args.first, x) && PolyIn(t->args.first, x);
}

// q or q^-n with q a polynomial holding x.
bool PolyOrInverse(const ExprNode* t, const ExprNode* x) {
    if (t->kind == kExprPower && CasIsNumber(t->args.rest->node) && CasSign(t->args.rest->node) == kCasSignNegative)
        return Holds(t->args.first, x) && PolyIn(t->args.first, x);
    return Holds(t, x) && PolyIn(t, x);
}

bool TwoFactorGiveUp(const ExprNode* a, const ExprNode* b, const ExprNode* x) {
    if (a->kind == kExprTan && a->argc == 1 && PolyIn(a->args.first, x)) return true;
    if (a->kind == kExprAbs && a->argc == 1 && Holds(a->args.first, x) &&
        PolyIn(a->args.first, x) && TrigOfPoly(b, x, true))
        return true;
    // sin(x)/x and the like: a function over a polynomial.
    return TrigOfPoly(a, x, false) && b->kind == kExprPower && PolyOrInverse(b, x) &&
           CasSign(b->args.rest->node) == kCasSignNegative;
}

}  // namespace

bool CasIntegrateGiveUp(const ExprNode* f, const ExprNode* x) {
    if (f->kind == kExprTimes) {
        const ExprNode* v[2] = {};
        if (VarFactors(f, x, v, 2) != 2) return false;
        return TwoFactorGiveUp(v[0], v[1], x) || TwoFactorGiveUp(v[1], v[0], x);
    }
    if (f->kind == kExprLn && f->argc == 1) {
        const ExprNode* h = f->args.first;
        return h->kind >= kExprSin && h->kind <= kExprArTanh && h->argc == 1 &&
               Holds(h->args.first, x) && PolyIn(h->args.first, x);
    }
    switch (f->kind) {
        case kExprSin:
        case kExprCos:
        case kExprArcSin:
        case kExprArcCos:
        case kExprSinh:
        case kExprCosh:
        case kExprArSinh:
        case kExprArCosh:
            return f->argc == 1 && f->args.first->kind == kExprPower &&
                   Holds(f->args.first->args.rest->node, x);
        default:
            return false;
    }
}

bool CasIntegratePowerTimesDerivative(const ExprNode* a, const ExprNode* b, const ExprNode* x,
                                      ExprNode** slot) {
    const ExprNode* p = a->kind == kExprPower ? a : b;
    const ExprNode* c = p == a ? b : a;
    if (p->kind != kExprPower || !p->args.rest) return false;
    const ExprNode* base = p->args.first;
    const ExprNode* n = p->args.rest->node;
    if (!CasIsNumber(n)) return false;
    ExprNode* d = CasDerivative(CasCopyTree(base), x);
    if (CasIsZero(d) || CasContainsKind(d, kExprDiff)) {
        CasFreeTree(d);
        return false;
    }
    ExprNode* q = CasDiv(CasCopyTree(c), d);
    q = CasContainsKind(q, kExprSignum) ? CasFactorExpr(q) : CasFactorNumDen(q);
    if (Holds(q, x) || !IsNumeric(q)) {
        CasFreeTree(q);
        return false;
    }
    ExprNode* m = CasAdd(CasCopyTree(n), CasOne());
    if (CasIsZero(m)) {
        CasFreeTree(m);
        *slot = CasMul(q, CasEvaluate(CasLnAbsNode(CasCopyTree(base))));
    } else {
        ExprNode* coef = CasDiv(q, CasCopyTree(m));
        *slot = CasMul(coef, CasPow(CasCopyTree(base), m));
    }
    return true;
}

namespace {

// c*a*a' with c numeric: c*a^2/2.
bool TimesDerivative(const ExprNode* a, const ExprNode* b, const ExprNode* x, ExprNode** slot) {
    ExprNode* p = CasDerivative(CasCopyTree(a), x);
    if (CasIsZero(p) || CasContainsKind(p, kExprDiff) ||
        (CasContainsKind(p, kExprInfinity) && Holds(p, x))) {
        CasFreeTree(p);
        return false;
    }
    ExprNode* q = CasFactorNumDen(CasDiv(CasCopyTree(b), p));
    if (Holds(q, x) || !IsNumeric(q)) {
        CasFreeTree(q);
        return false;
    }
    *slot = CasMul(CasDiv(q, CasInteger(2)), CasPow(CasCopyTree(a), CasInteger(2)));
    return true;
}

}  // namespace

bool CasIntegrateTwoFactors(ExprNode** f, const ExprNode* x) {
    const ExprNode* t = *f;
    if (t->kind != kExprTimes || t->argc < 2 || !Holds(t, x)) return false;
    const ExprNode* v[2] = {};
    if (VarFactors(t, x, v, 2) != 2) return false;
    ExprNode* r = nullptr;
    if (!CasIntegratePowerTimesDerivative(v[1], v[0], x, &r) &&
        !TimesDerivative(v[0], v[1], x, &r) && !TimesDerivative(v[1], v[0], x, &r))
        return false;
    if (t->argc > 2) {
        ExprNode* k = CasOne();
        for (int i = 0; i < t->argc; ++i) {
            const ExprNode* a = CasNthArg(const_cast<ExprNode*>(t), i);
            if (!Holds(a, x)) k = CasMul(k, CasCopyTree(a));
        }
        r = CasMul(k, r);
    }
    CasFreeTree(*f);
    *f = r;
    return true;
}

bool CasIntegratePolyHeaviside(const ExprNode* p, const ExprNode* h, const ExprNode* x,
                               ExprNode** slot) {
    if (h->kind != kExprHeaviside || h->argc != 1 || !PolyIn(p, x)) return false;
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    if (!CasLinearIn(h->args.first, x, &a, &b)) return false;
    ExprNode* list = CasPolyTermList(CasCopyTree(p), x);
    ExprNode* sum = CasZero();
    bool ok = list->kind == kExprList;
    for (int i = 0; ok && i < list->argc; ++i) {
        ExprNode* pair = CasNthArg(list, i);
        const ExprNode* d = pair->args.first;
        if (d->kind != kExprInteger || CasIntegerSignCompare(d, 0) < 0 ||
            CasIntegerSignCompare(d, 200) > 0 || Holds(pair, x)) {
            ok = false;
            break;
        }
        // c*(q*x^(d+1) + s*q*signum(a)^(d+2)*b^(d+1)), q = h/(d+1), s = (-1)^d.
        const int n = d->integer->magnitude[0];
        ExprNode* q = CasDiv(CasCopyTree(h), CasInteger(static_cast<std::int16_t>(n + 1)));
        ExprNode* up = CasMul(CasCopyTree(q),
                              CasPow(CasCopyTree(x), CasInteger(static_cast<std::int16_t>(n + 1))));
        ExprNode* shift =
            CasMul(CasMul(CasInteger(n % 2 ? -1 : 1), q),
                   CasMul(CasPow(CasEvaluate(Fn(kExprSignum, CasCopyTree(a))),
                                 CasInteger(static_cast<std::int16_t>(n + 2))),
                          CasPow(CasCopyTree(b), CasInteger(static_cast<std::int16_t>(n + 1)))));
        sum = CasAdd(sum, CasMul(CasCopyTree(pair->args.rest->node), CasAdd(up, shift)));
    }
    CasFreeTree(list);
    CasFreeTree(a);
    CasFreeTree(b);
    if (!ok) {
        CasFreeTree(sum);
        return false;
    }
    *slot = sum;
    return true;
}

namespace {

bool HeavisideProduct(ExprNode** f, const ExprNode* x) {
    const ExprNode* t = *f;
    if (t->kind != kExprTimes || !CasContainsKind(t, kExprHeaviside)) return false;
    const ExprNode* h = nullptr;
    ExprNode* q = CasOne();
    for (int i = 0; i < t->argc; ++i) {
        const ExprNode* a = CasNthArg(const_cast<ExprNode*>(t), i);
        if (CasContainsKind(a, kExprHeaviside)) {
            if (h || a->kind != kExprHeaviside) {
                CasFreeTree(q);
                return false;
            }
            h = a;
        } else {
            q = CasMul(q, CasCopyTree(a));
        }
    }
    q = CasExpandForTerms(q);
    ExprNode* r = nullptr;
    const bool ok = h && CasIntegratePolyHeaviside(q, h, x, &r);
    CasFreeTree(q);
    if (!ok) return false;
    CasFreeTree(*f);
    *f = r;
    return true;
}

}  // namespace

bool CasIntegrateProductConst(ExprNode** f, const ExprNode* x, int level) {
    ExprNode* t = *f;
    ExprNode* k = CasOne();
    ExprNode* v = CasOne();
    bool anyConst = false;
    for (int i = 0; i < t->argc; ++i) {
        ExprNode* a = CasCopyTree(CasNthArg(t, i));
        if (Holds(a, x)) {
            v = CasMul(v, a);
        } else {
            anyConst = true;
            k = CasMul(k, a);
        }
    }
    if (!anyConst) {
        CasFreeTree(k);
        CasFreeTree(v);
        return HeavisideProduct(f, x);
    }
    ExprNode* r = nullptr;
    ExprNode* A = CasIntegrateByKind(v, x, &r, level);
    const bool done = CasIsIntegerZeroLeaf(r);
    CasFreeTree(r);
    if (!done) {
        CasFreeTree(A);
        CasFreeTree(k);
        return false;
    }
    CasFreeTree(*f);
    // Not expanded: that would multiply out powers such as (x^2+1)^6.
    *f = CasMul(k, A);
    return true;
}

bool CasIntegrateSumTerms(ExprNode** f, const ExprNode* x, int level) {
    ExprNode* t = *f;
    ExprNode* constant = CasZero();
    ExprNode* total = CasZero();
    bool anyVar = false;
    for (int i = 0; i < t->argc; ++i) {
        const ExprNode* a = CasNthArg(t, i);
        if (!Holds(a, x)) constant = CasAdd(constant, CasCopyTree(a));
    }
    for (int i = 0; i < t->argc; ++i) {
        const ExprNode* a = CasNthArg(t, i);
        if (!Holds(a, x)) continue;
        anyVar = true;
        ExprNode* r = nullptr;
        ExprNode* A = CasIntegrateByKind(CasCopyTree(a), x, &r, level);
        const bool done = CasIsIntegerZeroLeaf(r);
        CasFreeTree(r);
        if (!done) {
            CasFreeTree(A);
            CasFreeTree(total);
            CasFreeTree(constant);
            return false;
        }
        total = CasAdd(total, A);
    }
    if (!anyVar) {
        CasFreeTree(total);
        CasFreeTree(constant);
        return false;
    }
    total = CasAdd(total, CasMul(constant, CasCopyTree(x)));
    CasFreeTree(*f);
    *f = total;
    return true;
}

bool CasHasTrigOfVar(const ExprNode* f, const ExprNode* x) {
    switch (f->kind) {
        case kExprTimes:
        case kExprPlus:
            return CasForSomeArg(f, [x](const ExprNode* a) { return CasHasTrigOfVar(a, x); });
        case kExprPower:
            if (f->args.rest->node->kind != kExprInteger) return true;
            return CasHasTrigOfVar(f->args.first, x);
        case kExprSin:
        case kExprCos:
        case kExprTan:
        case kExprSinh:
        case kExprCosh:
        case kExprTanh:
            return Holds(f, x);
        default:
            return false;
    }
}

bool CasHasExpOrLogOfVar(const ExprNode* f, const ExprNode* x) {
    if (f->kind <= kExprLastLeaf || !CasHasArgs(f)) return false;
    if ((f->kind == kExprLn || f->kind == kExprLog) && Holds(f, x)) return true;
    if (f->kind == kExprPower && f->argc == 2 && Holds(f->args.rest->node, x) &&
        !Holds(f->args.first, x))
        return true;
    return CasForSomeArg(f, [x](const ExprNode* a) { return CasHasExpOrLogOfVar(a, x); });
}

int CasExpLogTrigClass(const ExprNode* f, const ExprNode* x) {
    if (!CasHasExpOrLogOfVar(f, x)) return 0;
    if ((CasContainsKind(f, kExprSin) || CasContainsKind(f, kExprCos)) &&
        !CasContainsKind(f, kExprComplex))
        return 1;
    if (CasContainsKind(f, kExprSinh) || CasContainsKind(f, kExprCosh)) return 2;
    return 0;
}

namespace {

bool EvenTrigPower(const ExprNode* t, const ExprNode* x, int mode) {
    if (t->kind != kExprPower || t->argc != 2 || !Holds(t, x)) return false;
    const ExprNode* b = t->args.first;
    const ExprNode* n = t->args.rest->node;
    if ((b->kind != kExprSin && b->kind != kExprCos) || n->kind != kExprInteger) return false;
    if ((n->integer->magnitude[0] & 1) != 0) return false;
    return mode != 0 || CasSign(n) == kCasSignNegative;
}

}  // namespace

ExprNode* CasEvenTrigPowersToTan(ExprNode* f, const ExprNode* x, int* mode) {
    if (f->kind <= kExprLastLeaf || !CasHasArgs(f)) return f;
    if (EvenTrigPower(f, x, *mode)) {
        const ExprNode* b = f->args.first;
        ExprNode* t = Fn(kExprTan, CasCopyTree(b->args.first));
        ExprNode* inner = b->kind == kExprCos
                              ? CasNewNode2(kExprPlus, CasOne(), CasNewNode2(kExprPower, t, CasInteger(2)))
                              : CasNewNode2(kExprPlus, CasOne(), CasNewNode2(kExprPower, t, CasInteger(-2)));
        ExprNode* e = CasDiv(CasCopyTree(f->args.rest->node), CasInteger(-2));
        CasFreeTree(f);
        *mode = 1;
        return CasEvaluate(CasNewNode2(kExprPower, inner, e));
    }
    int below = *mode;
    for (int i = 0; i < f->argc; ++i)
        CasSetNthArg(f, i, CasEvenTrigPowersToTan(CasNthArg(f, i), x, &below));
    if (below != *mode && *mode == 0) {
        // Something below was rewritten: the positive even powers of this
        // node are rewritten as well.
        f->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
        f = CasEvaluate(f);
        int again = 1;
        f = CasEvenTrigPowersToTan(f, x, &again);
        *mode = 1;
        return f;
    }
    if (below != *mode) {
        f->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
        f = CasEvaluate(f);
    }
    return f;
}

namespace {

// Rest nodes above which the retries after substitution are not tried.
constexpr int kRetryMaxNodes = 250;
// A single fraction of the tan form is made only below this size.
constexpr int kSingleFractionMaxNodes = 600;

bool IsZeroLeaf(const ExprNode* t) {
    return CasIsIntegerZeroLeaf(t);
}

ExprNode* SumOf(ExprNode* a, ExprNode* b) {
    if (IsZeroLeaf(a)) {
        CasFreeTree(a);
        return b;
    }
    if (IsZeroLeaf(b)) {
        CasFreeTree(b);
        return a;
    }
    return CasAdd(a, b);
}

ExprNode* Substitution(ExprNode* f, const ExprNode* x, int level, ExprNode** rest) {
    if (!CasGetIntegrationStages().substitution) {
        *rest = f;
        return CasZero();
    }
    return CasGetIntegrationStages().substitution(f, x, level, rest);
}

ExprNode* HalfAngle(ExprNode** rest, const ExprNode* orig, const ExprNode* x, ExprNode* total,
                    int mode) {
    const CasIntegrationRetry retry = CasGetIntegrationStages().halfAngle;
    return retry ? retry(rest, orig, x, total, mode) : total;
}

// f holding both ln and log: expanded, and its logarithms brought together.
ExprNode* JoinLogs(ExprNode* f) {
    if (!CasContainsKind(f, kExprLn) || !CasContainsKind(f, kExprLog)) return f;
    f = CasExpandForTerms(f);
    ExprNode* s = CasSimplifyLogs(CasCopyTree(f));
    if (s->kind == kExprError) {
        CasFreeTree(s);
        return f;
    }
    CasFreeTree(f);
    return CasEvaluate(CasUnprotect(s));
}

// Even powers of sin and cos through tan, then the linearised form; adds to
// *T what either integrates.
void EvenPowerRetry(ExprNode** rest, ExprNode** orig, const ExprNode* x, int* level, ExprNode** T) {
    ExprNode* W = CasCopyTree(*rest);
    if (!CasContainsKind(W, kExprComplex) && !CasIntegrateTanRewrite()) {
        const int M = CasTreeSize(W);
        int mode = 0;
        ExprNode* C = CasEvenTrigPowersToTan(CasTrigExpand(W), x, &mode);
        W = nullptr;
        if (CasTreeSize(C) < kSingleFractionMaxNodes && !CasContainsKind(C, kExprAbs))
            C = CasToSingleFraction(C);
        const int size = CasTreeSize(C);
        if (size == M || size > 2 * M) {
            CasFreeTree(C);
            W = CasCopyTree(*rest);
        } else {
            ++*level;
            ExprNode* r2 = nullptr;
            ExprNode* F = Substitution(C, x, *level, &r2);
            ExprNode* P = nullptr;
            if (CasTreeEqual(r2, *orig) || F->kind == kExprError) {
                CasFreeTree(F);
                F = CasZero();
                P = CasZero();
            } else {
                P = CasIntegrateSplit(r2, x, &r2);
            }
            ExprNode* FP = SumOf(F, P);
            if (IsZeroLeaf(FP)) {
                CasFreeTree(FP);
                W = r2;
                CasFreeTree(*orig);
                *orig = CasCopyTree(r2);
            } else {
                CasFreeTree(*rest);
                *rest = r2;
                *T = SumOf(*T, FP);
                W = CasCopyTree(*rest);
            }
        }
    }
    ExprNode* B = CasTCollectCore(W);
    if (CasTreeEqual(B, *orig)) {
        CasFreeTree(B);
        return;
    }
    ExprNode* rB = nullptr;
    ExprNode* Q = CasIntegrateSplit(B, x, &rB);
    if (IsZeroLeaf(Q)) {
        CasFreeTree(Q);
        CasFreeTree(rB);
        return;
    }
    CasFreeTree(*rest);
    *rest = rB;
    *T = SumOf(*T, Q);
}

// Trigonometric functions beside exponentials or logarithms as exponentials.
void ExponentialRetry(ExprNode** rest, const ExprNode* orig, const ExprNode* x, ExprNode** T) {
    const int kind = CasExpLogTrigClass(*rest, x);
    if (kind == 0) return;
    ExprNode* E = CasTrigToExpCore(CasCopyTree(*rest));
    if (CasTreeEqual(E, orig)) {
        CasFreeTree(E);
        return;
    }
    ExprNode* rE = nullptr;
    ExprNode* Q = kind == 1 ? CasIntegrateSplitDeeper(E, x, &rE) : CasIntegrateSplit(E, x, &rE);
    bool accept = !IsZeroLeaf(Q);
    if (accept && kind == 1) {
        accept = !CasHasSpecialFn(Q);
        if (accept) {
            Q = CasComplexToRealImag(Q);
            accept = !CasContainsKind(Q, kExprComplex);
        }
    }
    if (!accept) {
        CasFreeTree(Q);
        CasFreeTree(rE);
        return;
    }
    CasFreeTree(*rest);
    *rest = rE;
    *T = SumOf(*T, Q);
}

}  // namespace

ExprNode* CasIntegrateByKind(ExprNode* f, const ExprNode* x, ExprNode** rest, int level) {
    if (CasIntegrateGiveUp(f, x)) {
        *rest = f;
        return CasZero();
    }
    if (CasIntegrateDeltaStep(&f, rest, x)) return f;
    bool done = false;
    if (f->kind == kExprTimes)
        done = CasIntegrateProductConst(&f, x, level);
    else if (f->kind == kExprPlus)
        done = CasIntegrateSumTerms(&f, x, level);
    else if (f->kind == kExprPower && f->argc == 2 && !Holds(f->args.rest->node, x))
        done = CasIntegrateLinearPower(&f, x);
    if (!done) done = CasIntegrateTwoFactors(&f, x);
    if (done) {
        *rest = CasZero();
        return f;
    }
    f = JoinLogs(f);
    ExprNode* orig = CasCopyTree(f);
    ExprNode* r1 = nullptr;
    ExprNode* A = Substitution(f, x, level, &r1);
    ExprNode* T = CasIntegrateSplit(r1, x, rest);
    if (CasTreeSize(*rest) > kRetryMaxNodes) {
        CasFreeTree(orig);
        return SumOf(A, T);
    }
    if (!IsZeroLeaf(*rest)) {
        ++level;
        T = SumOf(T, Substitution(*rest, x, level, rest));
    }
    T = HalfAngle(rest, orig, x, T, 1);
    if (!IsZeroLeaf(*rest) && !CasContainsKind(*rest, kExprDiff) && CasHasTrigOfVar(*rest, x))
        EvenPowerRetry(rest, &orig, x, &level, &T);
    if (!IsZeroLeaf(*rest) && !CasContainsKind(*rest, kExprDiff))
        ExponentialRetry(rest, orig, x, &T);
    T = HalfAngle(rest, orig, x, T, 0);
    CasFreeTree(orig);
    return SumOf(A, T);
}

}  // namespace tl
