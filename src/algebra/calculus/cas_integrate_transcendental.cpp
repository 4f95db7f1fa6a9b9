#include "algebra/calculus/cas_integrate_transcendental.h"

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integrate_kind.h"
#include "algebra/calculus/cas_integrate_rational.h"
#include "algebra/calculus/cas_integrate_split.h"
#include "algebra/calculus/cas_integrate_stage.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

// The exponential rule stops after this many integrations by parts.
constexpr int kMaxExpSteps = 20;
// The logarithm rule refuses higher powers of the logarithm.
constexpr int kMaxLnDegree = 10;
// Below this size a reduced integrand is brought over one denominator.
constexpr int kSingleFractionNodes = 150;

bool Holds(const ExprNode* tree, const ExprNode* x) {
    return CasIntegHolds(tree, x);
}

bool IsZero(const ExprNode* t) {
    return CasIsIntegerZeroLeaf(t);
}

ExprNode* Copy(const ExprNode* t) {
    return CasCopyTree(t);
}

ExprNode* Derive(const ExprNode* e, const ExprNode* x) {
    return CasDerivative(Copy(e), x);
}

bool PolyIn(const ExprNode* t, const ExprNode* x) {
    return CasIsPolyInVar(t, x) != 0;
}

// The degree of t in v (a variable or a subterm taken as one) and the
// coefficient of v^n; -1 and null when t is no polynomial in v.
int DegreeInTerm(const ExprNode* t, const ExprNode* v) {
    ExprNode* list = CasPolyTermList(Copy(t), v);
    int degree = -1;
    if (list->kind == kExprList) {
        degree = 0;
        for (int i = 0; i < list->argc && degree >= 0; ++i) {
            const ExprNode* d = CasNthArg(CasNthArg(list, i), 0);
            if (d->kind != kExprInteger || CasIntegerSignCompare(d, 0) < 0 ||
                CasIntegerSignCompare(d, 255) > 0 || Holds(CasNthArg(list, i), v))
                degree = -1;
            else if (d->integer->magnitude[0] > degree && !CasIsZero(d))
                degree = d->integer->magnitude[0];
        }
    }
    CasFreeTree(list);
    return degree;
}

ExprNode* CoefficientOf(const ExprNode* t, const ExprNode* v, int n) {
    ExprNode* list = CasPolyTermList(Copy(t), v);
    ExprNode* c = CasZero();
    if (list->kind == kExprList) {
        ExprNode* want = CasInteger(static_cast<std::int16_t>(n));
        for (int i = 0; i < list->argc; ++i) {
            ExprNode* pair = CasNthArg(list, i);
            if (!CasTreeEqual(CasNthArg(pair, 0), want)) continue;
            CasFreeTree(c);
            c = Copy(CasNthArg(pair, 1));
        }
        CasFreeTree(want);
    }
    CasFreeTree(list);
    return c;
}

bool IsExponential(const ExprNode* s, const ExprNode* x) {
    return s->kind == kExprPower && s->argc == 2 && !Holds(s->args.first, x) &&
           Holds(s->args.rest->node, x);
}

// b^(a + b i) parts with b not e: the imaginary part of the exponent turns
// by ln(b).
void PowerParts(const ExprNode* p, ExprNode** re, ExprNode** im) {
    const ExprNode* base = p->args.first;
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    CasSplitExpTrigParts(p->args.rest->node, &a, &b);
    if (base->kind != kExprEuler) b = CasMul(b, CasEvaluate(CasNewNode1(kExprLn, Copy(base))));
    ExprNode* mod = CasPow(Copy(base), a);
    *re = CasMul(Copy(mod), CasEvaluate(CasNewNode1(kExprCos, Copy(b))));
    *im = CasMul(mod, CasEvaluate(CasNewNode1(kExprSin, b)));
}

}  // namespace

int CasExpComplexity(const ExprNode* e, const ExprNode* x) {
    if (!Holds(e, x)) return 0;
    if (e->kind <= kExprLastLeaf || e->kind == kExprPlus) return CasDegreeIn(e, x);
    if (e->kind == kExprTimes) {
        int sum = 0;
        for (int i = 0; i < e->argc; ++i)
            sum += CasExpComplexity(CasNthArg(const_cast<ExprNode*>(e), i), x);
        return sum;
    }
    if (e->kind == kExprPower && e->argc == 2 && e->args.rest->node->kind == kExprInteger) {
        const ExprNode* n = e->args.rest->node;
        return CasExpComplexity(e->args.first, x) * (n->argc ? n->integer->magnitude[0] & 0xFF : 0);
    }
    return CasTreeSize(e);
}

bool CasHasOtherLogFn(const ExprNode* e, const ExprNode* x, int kind) {
    if (e->kind <= kExprLastLeaf || CasIsNumberOrComplex(e) || !CasHasArgs(e)) return false;
    if (e->kind != kind && (e->kind == kExprLn || e->kind == kExprArcTan || e->kind == kExprArTanh) &&
        Holds(e, x))
        return true;
    return CasForSomeArg(e, [&](const ExprNode* a) { return CasHasOtherLogFn(a, x, kind); });
}

void CasSplitExpTrigParts(const ExprNode* e, ExprNode** re, ExprNode** im) {
    if ((e->kind == kExprPlus || e->kind == kExprTimes) && CasHasArgs(e)) {
        const bool sum = e->kind == kExprPlus;
        *re = sum ? CasZero() : CasOne();
        *im = CasZero();
        for (int i = 0; i < e->argc; ++i) {
            ExprNode* a = nullptr;
            ExprNode* b = nullptr;
            CasSplitExpTrigParts(CasNthArg(const_cast<ExprNode*>(e), i), &a, &b);
            if (sum) {
                *re = CasAdd(*re, a);
                *im = CasAdd(*im, b);
                continue;
            }
            ExprNode* r = CasSub(CasMul(Copy(*re), Copy(a)), CasMul(Copy(*im), Copy(b)));
            ExprNode* j = CasAdd(CasMul(*re, b), CasMul(*im, a));
            *re = r;
            *im = j;
        }
        return;
    }
    if (e->kind == kExprPower && e->argc == 2 && !CasIsNumberOrComplex(e->args.first)) {
        PowerParts(e, re, im);
        return;
    }
    if (e->kind == kExprComplex && e->argc == 2) {
        *re = CasEvaluate(Copy(e->args.first));
        *im = CasEvaluate(Copy(e->args.rest->node));
        return;
    }
    *re = Copy(e);
    *im = CasZero();
}

void CasTanToSinCosFor(ExprNode** expr, const ExprNode* node) {
    if ((node->kind != kExprTan && node->kind != kExprTanh) || node->argc != 1) return;
    const bool hyp = node->kind == kExprTanh;
    const ExprNode* u = node->args.first;
    ExprNode* q = CasNewNode2(kExprTimes, CasNewNode1(hyp ? kExprSinh : kExprSin, Copy(u)),
                              CasNewNode2(kExprPower, CasNewNode1(hyp ? kExprCosh : kExprCos, Copy(u)),
                                          CasMinusOne()));
    if (ExprNode* r = CasReplaceEvaluate(expr, node, q)) *expr = r;
    CasFreeTree(q);
}

bool CasCollectTranscendentalFactors(const ExprNode* t, const ExprNode* x, int max,
                                     const ExprNode** list, int* count) {
    if (t->kind <= kExprLastLeaf || CasIsNumberOrComplex(t) || CasTreeEqual(t, x)) return true;
    if (t->kind == kExprTimes || t->kind == kExprPlus) {
        for (int i = 0; i < t->argc; ++i)
            if (!CasCollectTranscendentalFactors(CasNthArg(const_cast<ExprNode*>(t), i), x, max,
                                                 list, count))
                return false;
        return true;
    }
    if (t->kind == kExprPower && t->argc == 2 && t->args.rest->node->kind == kExprInteger)
        return CasCollectTranscendentalFactors(t->args.first, x, max, list, count);
    if (!Holds(t, x)) return true;
    for (int i = 0; i < *count; ++i)
        if (CasTreeEqual(list[i], t)) return true;  // met again inside a sum
    if (*count >= max) return false;
    for (int i = *count; i > 0; --i) list[i] = list[i - 1];
    list[0] = t;
    ++*count;
    return true;
}

ExprNode* CasIntegrateLinearTimes(const ExprNode* t, const ExprNode* x, ExprNode** rest) {
    if (t->kind != kExprTimes || t->argc < 2) return nullptr;
    const ExprNode* L = t->args.first;
    if (!Holds(L, x) || !PolyIn(L, x) || CasPolyDegree(L, x) != 1) return nullptr;
    ExprNode* others = CasDiv(Copy(t), Copy(L));
    ExprNode* r = nullptr;
    ExprNode* Q = CasIntegrateByKind(others, x, &r, 1);
    const bool usable = IsZero(r) && !IsZero(Q) && !CasContainsSubexpr(t, Q) &&
                        !CasContainsKind(Q, kExprIntegral) && !CasContainsKind(Q, kExprError);
    CasFreeTree(r);
    if (!usable) {
        CasFreeTree(Q);
        return nullptr;
    }
    ExprNode* r2 = nullptr;
    ExprNode* E = CasIntegrateSplit(CasMul(Derive(L, x), Copy(Q)), x, &r2);
    if (!IsZero(r2) || IsZero(E)) {
        CasFreeTree(r2);
        CasFreeTree(E);
        CasFreeTree(Q);
        return nullptr;
    }
    CasFreeTree(r2);
    *rest = CasZero();
    return CasSub(CasMul(Copy(L), Q), E);
}

ExprNode* CasIntegrateTimesExp(ExprNode* t, const ExprNode* s, const ExprNode* x, ExprNode** rest) {
    // t = Q*s with Q a polynomial in x.
    ExprNode* Q = CasExpandForTerms(CasDiv(Copy(t), Copy(s)));
    ExprNode* k = CasDiv(Derive(s, x), Copy(s));
    if (!PolyIn(Q, x) || CasPolyDegree(Q, x) >= 20 || CasContainsSubexpr(s, k) ||
        CasContainsKind(k, kExprDiff) || IsZero(k)) {
        CasFreeTree(Q);
        CasFreeTree(k);
        return CasStageNothing(t, rest);
    }
    // By parts: ∫P*s = P/k*s - ∫(P/k)'*s, while P becomes simpler; the
    // sum of the P/k times s at the end.
    ExprNode* result = CasZero();
    ExprNode* P = Q;
    int previous = CasExpComplexity(P, x);
    ExprNode* left = CasZero();
    for (int step = 0;; ++step) {
        ExprNode* P1 = CasToSingleFraction(CasDiv(P, Copy(k)));
        CasAccumulateTerm(&result, Copy(P1));
        if (!Holds(P1, x)) {
            CasFreeTree(P1);
            break;
        }
        P = CasExpandForTerms(CasMul(CasMinusOne(), CasDerivative(P1, x)));
        const int c = CasExpComplexity(P, x);
        if (IsZero(P)) {
            CasFreeTree(P);
            break;
        }
        if (c >= previous || step + 1 >= kMaxExpSteps) {
            CasFreeTree(left);
            left = CasMul(P, Copy(s));
            break;
        }
        previous = c;
    }
    CasFreeTree(k);
    CasFreeTree(t);
    *rest = left;
    return CasMul(result, Copy(s));
}

ExprNode* CasIntegratePolyTimesLn(ExprNode* t, const ExprNode* s, const ExprNode* x, ExprNode** rest) {
    int n = DegreeInTerm(t, s);
    if (n < 0 || n > kMaxLnDegree) return CasStageNothing(t, rest);
    ExprNode* result = CasZero();
    ExprNode* left = CasZero();
    while (n != 0) {
        ExprNode* r = CoefficientOf(t, s, n);
        ExprNode* rr = nullptr;
        ExprNode* S = CasIntegrateSplit(r, x, &rr);
        // A part of the coefficient left unintegrated would leave no exact
        // rest of this step: the step is not taken.
        const bool whole = IsZero(rr) && !IsZero(S);
        CasFreeTree(rr);
        if (!whole) {
            CasFreeTree(S);
            break;
        }
        // By parts, T = S*s^n; when S holds s itself (r = c*s'), the power
        // rule T = S*s^n/(n+1) instead, which ends the chain.
        ExprNode* sn = CasPow(Copy(s), CasInteger(static_cast<std::int16_t>(n)));
        const bool ownDerivative = CasContainsSubexpr(s, S) != 0;
        ExprNode* T = CasMul(S, sn);
        if (ownDerivative) T = CasDiv(T, CasInteger(static_cast<std::int16_t>(n + 1)));
        ExprNode* next = CasExpandForTerms(CasSub(Copy(t), Derive(T, x)));
        if (CasTreeSize(next) < kSingleFractionNodes) next = CasToSingleFraction(next);
        const int m = IsZero(next) ? 0 : DegreeInTerm(next, s);
        if (m < 0 || m >= n) {
            CasFreeTree(T);
            CasFreeTree(next);
            break;
        }
        CasAccumulateTerm(&result, T);
        CasFreeTree(t);
        t = next;
        n = m;
    }
    if (n != 0 || IsZero(t) || CasHasOtherLogFn(t, x, s->kind)) {
        CasAccumulateTerm(&left, t);
    } else {
        ExprNode* r = nullptr;
        CasAccumulateTerm(&result, CasIntegrateSplit(t, x, &r));
        CasAccumulateTerm(&left, r);
    }
    *rest = left;
    return result;
}

ExprNode* CasIntegrateTimesSinCos(ExprNode* t, const ExprNode* s, const ExprNode* x, ExprNode** rest) {
    if (t->kind == kExprTimes && t->args.first->kind == kExprComplex) {
        ExprNode* c = Copy(t->args.first);
        ExprNode* u = CasDiv(t, Copy(c));
        ExprNode* r = nullptr;
        ExprNode* R = CasIntegrateTimesSinCos(u, s, x, &r);
        *rest = IsZero(r) ? r : CasMul(Copy(c), r);
        return IsZero(R) ? (CasFreeTree(c), R) : CasMul(c, R);
    }
    if (CasContainsKind(s, kExprComplex)) return CasStageNothing(t, rest);
    const ExprNode* v = s->args.first;
    ExprNode* E = CasPow(CasEuler(), CasMul(CasImaginaryUnit(), Copy(v)));
    if (E->kind != kExprPower) {
        CasFreeTree(E);
        return CasStageNothing(t, rest);
    }
    ExprNode* w = Copy(t);
    if (ExprNode* r = CasReplaceEvaluate(&w, s, E)) w = r;
    ExprNode* r = nullptr;
    ExprNode* R = CasIntegrateTimesExp(w, E, x, &r);
    CasFreeTree(E);
    // A rest in e^(i v) has no real form here: all or nothing.
    const bool whole = IsZero(r) && !IsZero(R);
    CasFreeTree(r);
    if (!whole) {
        CasFreeTree(R);
        return CasStageNothing(t, rest);
    }
    ExprNode* re = nullptr;
    ExprNode* im = nullptr;
    ExprNode* expanded = CasExpandForTerms(R);
    CasSplitExpTrigParts(expanded, &re, &im);
    CasFreeTree(expanded);
    const bool sine = s->kind == kExprSin;
    CasFreeTree(sine ? re : im);
    CasFreeTree(t);
    *rest = CasZero();
    return CasExpandForTerms(sine ? im : re);
}

ExprNode* CasIntegrateTimesSinhCosh(ExprNode* t, const ExprNode* s, const ExprNode* x,
                                    ExprNode** rest) {
    const ExprNode* v = s->args.first;
    ExprNode* E = CasNewNode2(kExprPower, CasEuler(), Copy(v));
    ExprNode* Einv = CasNewNode2(kExprPower, CasEuler(), CasNewNode2(kExprTimes, CasMinusOne(), Copy(v)));
    ExprNode* half = CasNewNode2(
        kExprTimes, CasHalf(),
        CasNewNode2(kExprPlus, E,
                    s->kind == kExprSinh ? CasNewNode2(kExprTimes, CasMinusOne(), Einv) : Einv));
    ExprNode* w = Copy(t);
    ExprNode* r = CasReplaceEvaluate(&w, s, half);
    CasFreeTree(half);
    if (!r) {
        CasFreeTree(w);
        return CasStageNothing(t, rest);
    }
    ExprNode* left = nullptr;
    ExprNode* R = CasIntegrateTermsTranscendental(CasExpandForTerms(r), x, &left);
    if (IsZero(R)) {
        CasFreeTree(R);
        CasFreeTree(left);
        return CasStageNothing(t, rest);
    }
    CasFreeTree(t);
    *rest = left;
    return R;
}

ExprNode* CasIntegrateTimesInverseTrig(ExprNode* t, const ExprNode* s, const ExprNode* x,
                                       ExprNode** rest) {
    if (DegreeInTerm(t, s) != 1) return CasStageNothing(t, rest);
    ExprNode* c = CoefficientOf(t, s, 1);
    ExprNode* c0 = CoefficientOf(t, s, 0);
    const bool zeroRest = IsZero(c0);
    CasFreeTree(c0);
    // By parts with the polynomial coefficient integrated: ∫c*s = C*s - ∫C*s'.
    ExprNode* others = nullptr;
    ExprNode* C = PolyIn(c, x) && zeroRest ? CasIntegratePolyTerms(CasExpandForTerms(Copy(c)), x, &others)
                                           : nullptr;
    CasFreeTree(c);
    if (!C || !IsZero(others) || IsZero(C)) {
        if (others) CasFreeTree(others);
        if (C) CasFreeTree(C);
        return CasStageNothing(t, rest);
    }
    CasFreeTree(others);
    ExprNode* T = CasMul(C, Copy(s));
    ExprNode* left = CasExpandForTerms(CasSub(Copy(t), Derive(T, x)));
    if (CasContainsSubexpr(s, left)) {
        CasFreeTree(T);
        CasFreeTree(left);
        return CasStageNothing(t, rest);
    }
    CasFreeTree(t);
    *rest = left;
    return T;
}

ExprNode* CasIntegrateTermTranscendental(ExprNode* t, const ExprNode* x, ExprNode** rest) {
    if (!t) {
        *rest = CasZero();
        return CasZero();
    }
    if (t->kind != kExprTimes) return CasStageNothing(t, rest);
    if (CasIsPolynomialIn(t, x)) return CasIntegrateRational(t, x, rest);
    if (ExprNode* r = CasIntegrateLinearTimes(t, x, rest)) {
        CasFreeTree(t);
        return r;
    }
    const int max = t->args.first->kind == kExprLn ? 2 : 1;
    const ExprNode* list[3] = {};
    int count = 0;
    if (!CasCollectTranscendentalFactors(t, x, max, list, &count) || count == 0)
        return CasStageNothing(t, rest);
    ExprNode* s = Copy(list[0]);
    ExprNode* result = nullptr;
    if (IsExponential(s, x)) {
        result = CasIntegrateTimesExp(t, s, x, rest);
    } else if (s->argc != 1) {
        result = CasStageNothing(t, rest);
    } else if (s->kind == kExprLn) {
        result = CasIntegratePolyTimesLn(t, s, x, rest);
    } else if (s->kind == kExprSin || s->kind == kExprCos) {
        result = CasIntegrateTimesSinCos(t, s, x, rest);
    } else if (s->kind == kExprArcSin || s->kind == kExprArcCos || s->kind == kExprArSinh ||
               s->kind == kExprArCosh) {
        result = CasIntegrateTimesInverseTrig(t, s, x, rest);
    } else if (s->kind == kExprSinh || s->kind == kExprCosh) {
        result = CasIntegrateTimesSinhCosh(t, s, x, rest);
    } else {
        result = CasStageNothing(t, rest);
    }
    CasFreeTree(s);
    return result;
}

ExprNode* CasIntegrateTermsTranscendental(ExprNode* f, const ExprNode* x, ExprNode** rest) {
    if (!f) {
        *rest = CasZero();
        return CasZero();
    }
    if (f->kind != kExprPlus) return CasIntegrateTermTranscendental(f, x, rest);
    ExprNode* total = CasZero();
    ExprNode* left = CasZero();
    for (int i = 0; i < f->argc; ++i) {
        ExprNode* r = nullptr;
        CasAccumulateTerm(&total, CasIntegrateTermTranscendental(Copy(CasNthArg(f, i)), x, &r));
        CasAccumulateTerm(&left, r);
    }
    CasFreeTree(f);
    *rest = left;
    return total;
}

}  // namespace tl
