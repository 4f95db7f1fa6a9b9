// The structural limit rules: constant factors, sums term by term, powers
// through the limits of base and exponent, the elementary functions through
// their arguments.
#include <vector>

#include "algebra/calculus/cas_limit.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_exp_rewrite.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_simplify_logs.h"
#include "algebra/solve/cas_simplify_powers.h"
#include "algebra/solve/cas_split_powers.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig_rewrite.h"
#include "base/scope_exit.h"

namespace tl {

namespace {

constexpr std::uint8_t kSin = 21, kCos = 22, kTan = 23;
constexpr std::uint8_t kInt = 181, kIntg = 182, kFrac = 183;
constexpr std::uint8_t kHeaviside = 226;
constexpr int kSumMaxNodes = 300;
constexpr int kFirstTryMaxNodes = 4000;

bool Holds(const ExprNode* t, const ExprNode* x) {
    return CasContainsSubexpr(x, t) != 0;
}

ExprNode* Lim(const ExprNode* e, const ExprNode* x, const ExprNode* p, int dir, int depth,
              int attempt) {
    return CasLimitEval(CasCopyTree(e), x, p, dir, depth, attempt);
}

bool CarriesUndefined(const ExprNode* t) {
    return t && (CasErrorHasCode(t, kCasUndefined) || CasFindErrorCode(t) == kCasUndefined ||
                 CasIsUnsignedInfinity(t));
}

// 0 finite, 1 infinite, 2 oscillating.
int ClassOf(const ExprNode* v) {
    if (CasLimitHoldsTrigOfInfinity(v)) return 2;
    return CasLimitHoldsInfinity(v) ? 1 : 0;
}

ExprNode* Undet(ExprNode* a, ExprNode* b = nullptr) {
    CasFreeTree(a);
    CasFreeTree(b);
    return CasUndetermined();
}

// V (unbounded or oscillating) plus a bounded B.
ExprNode* Adjust(ExprNode* v, ExprNode* b) {
    if (CasIsOscillation(v)) {
        const int sign = CasOscillationSign(v);
        const bool above = CasCompareWithOne(b) == kCasOrderGreater;
        ExprNode* m1 = CasMinusOne();
        const bool below = CasCompare(b, m1) == kCasOrderLess;
        CasFreeTree(m1);
        int next = sign;
        if (sign == 0) next = above ? 1 : below ? 2 : 0;
        else if (sign == 1 && !above) next = 0;
        else if (sign == 2 && !below) next = 0;
        CasFreeTree(v);
        CasFreeTree(b);
        return CasOscillationMarker(next);
    }
    CasFreeTree(b);
    return v;
}

ExprNode* SumOf(const ExprNode* sum, int from) {
    ExprNode* s = CasZero();
    for (int i = from; i < sum->argc; ++i) s = CasAdd(s, CasCopyTree(CasNthArg(const_cast<ExprNode*>(sum), i)));
    return s;
}

ExprNode* TermRule(const ExprNode* sum, int from, const ExprNode* x, const ExprNode* p, int dir,
                   int depth, int attempt) {
    if (from >= sum->argc) return CasZero();
    const ExprNode* first = CasNthArg(const_cast<ExprNode*>(sum), from);
    ExprNode* T = CasLimitDivideByDominantExp(CasCopyTree(first), x);
    if (CasIsPlusInfinity(p)) T = CasLimitDivideByDominantExp(CasLimitStirling(T, x), x);
    ExprNode* R = CasLimitEval(T, x, p, dir, depth, attempt);
    if (CasLimitFailed(R) || CasFindErrorCode(R) != 0 || from + 1 >= sum->argc) return R;
    ExprNode* Q = TermRule(sum, from + 1, x, p, dir, depth, attempt);
    if (CasLimitFailed(Q) || CasFindErrorCode(Q) != 0) {
        CasFreeTree(R);
        return Q;
    }
    const int rc = ClassOf(R), qc = ClassOf(Q);
    if (R->kind == kExprInfinity && Q->kind == kExprInfinity && CasTreeCompare(R, Q) == 0) {
        CasFreeTree(Q);
        return R;
    }
    ExprNode* rest = SumOf(sum, from + 1);
    const bool rb = CasIsBoundedNear(first, x, p, dir);
    const bool qb = CasIsBoundedNear(rest, x, p, dir);
    if ((qc == 1 || qc == 2) && rb && rc != 2 && (rc == 0 || !qb)) {
        CasFreeTree(rest);
        return Adjust(Q, R);
    }
    if ((rc == 1 || rc == 2) && qb && qc != 2 && (qc == 0 || !rb)) {
        CasFreeTree(rest);
        return Adjust(R, Q);
    }
    if (rc == 0 || qc == 0 || (rb && qb)) {
        CasFreeTree(rest);
        if (rc == 2 && qc == 2) {
            CasFreeTree(R);
            CasFreeTree(Q);
            return CasError(kCasUndefined);
        }
        if (rc == 2 || qc == 2) return CasNewNode2Flags(kExprPlus, R, Q);
        return CasAdd(R, Q);
    }
    if (rc == 1 && qc == 2) {
        CasFreeTree(rest);
        CasFreeTree(Q);
        return R;
    }
    if (rc == 2 && qc == 1) {
        CasFreeTree(rest);
        CasFreeTree(R);
        return Q;
    }
    CasFreeTree(R);
    CasFreeTree(Q);
    // A difference of infinities: through e^(sum), else the first term
    // factored out.
    ExprNode* whole = CasAdd(CasCopyTree(first), rest);
    ExprNode* ex = CasPow(CasEuler(), CasCopyTree(whole));
    if (ex->kind == kExprTimes) {
        ExprNode* E = CasLimitEval(ex, x, p, dir, depth, attempt);
        if (!CasLimitFailed(E) && (CasIsPlusInfinity(E) || CasIsPositive(E))) {
            ExprNode* r = CasEvalUnlessMarker(CasNewNode1(kExprLn, E));
            if (!CasLimitIsErrorNode(r) && CasFindErrorCode(r) == 0) {
                CasFreeTree(whole);
                return r;
            }
            CasFreeTree(r);
        } else {
            CasFreeTree(E);
        }
    } else {
        CasFreeTree(ex);
    }
    ExprNode* inner = CasAdd(CasOne(), CasDiv(CasSub(whole, CasCopyTree(first)), CasCopyTree(first)));
    ExprNode* prod = CasNewNode2Flags(kExprTimes, CasCopyTree(first), inner);
    return CasLimitProductConst(prod, x, p, dir, depth + 1, attempt);
}

// ln and log terms of a sum merged into one logarithm where their arguments
// stay positive.
ExprNode* MergeLogTerms(ExprNode* g, const ExprNode* x, const ExprNode* p, int dir, int depth) {
    if (g->kind != kExprPlus || !CasContainsKind2(g, kExprLn, kExprLog)) return g;
    int logKind = 0;
    ExprNode* others = CasZero();
    ExprNode* product = CasOne();
    bool merged = false;
    for (int i = 0; i < g->argc; ++i) {
        const ExprNode* t = CasNthArg(g, i);
        const ExprNode* lg = nullptr;
        ExprNode* coef = nullptr;
        if (t->kind == kExprLn || t->kind == kExprLog) {
            lg = t;
            coef = CasOne();
        } else if (t->kind == kExprTimes) {
            for (int j = 0; j < t->argc && !lg; ++j) {
                const ExprNode* f = CasNthArg(const_cast<ExprNode*>(t), j);
                if (f->kind == kExprLn || f->kind == kExprLog) lg = f;
            }
            if (lg) {
                coef = CasOne();
                for (int j = 0; j < t->argc; ++j) {
                    const ExprNode* f = CasNthArg(const_cast<ExprNode*>(t), j);
                    if (f != lg) coef = CasMul(coef, CasCopyTree(f));
                }
            }
        }
        bool take = lg && (logKind == 0 || lg->kind == logKind) && Holds(lg->args.first, x) &&
                    !Holds(coef, x);
        if (take) {
            ExprNode* L = Lim(lg->args.first, x, p, dir, depth, 0);
            take = !CasLimitFailed(L) &&
                   (CasIsPlusInfinity(L) || CasSign(L) == kCasSignPositive || (CasIsZero(L) && dir > 0));
            CasFreeTree(L);
        }
        if (take) {
            logKind = lg->kind;
            product = CasMul(product, CasPow(CasCopyTree(lg->args.first), coef));
            merged = true;
        } else {
            CasFreeTree(coef);
            others = CasAdd(others, CasCopyTree(t));
        }
    }
    if (!merged) {
        CasFreeTree(others);
        CasFreeTree(product);
        return g;
    }
    CasFreeTree(g);
    if (CasIsOne(product)) {
        CasFreeTree(product);
        return others;
    }
    return CasAdd(others, CasEvaluate(CasNewNode1(static_cast<std::uint8_t>(logKind), product)));
}

// a^p / b^q with p/q an integer, a rational, x or an integer power of x
// as (a^(p/q) / b)^q: one power whose base's limit the power rule can read.
ExprNode* CombinePowerQuotient(ExprNode* h, const ExprNode* x) {
    if (h->kind != kExprTimes) return h;
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasSplitNumDen(CasCopyTree(h), &num, &den);
    if (num->kind == kExprPower && den->kind == kExprPower && num->argc == 2 && den->argc == 2) {
        const ExprNode* p = num->args.rest->node;
        const ExprNode* q = den->args.rest->node;
        ExprNode* ratio = CasDiv(CasCopyTree(p), CasCopyTree(q));
        int k = 0;
        const bool fits = ratio->kind == kExprInteger || ratio->kind == kExprRational ||
                          CasTreeEqual(ratio, x) ||
                          (ratio->kind == kExprPower && ratio->argc == 2 && CasTreeEqual(ratio->args.first, x) &&
                           CasSmallIntegerValue(ratio->args.rest->node, &k));
        if (fits) {
            ExprNode* inner = CasDiv(CasPow(CasCopyTree(num->args.first), ratio),
                                     CasCopyTree(den->args.first));
            ExprNode* r = CasNewNode2Flags(kExprPower, inner, CasCopyTree(q));
            CasFreeTree(h);
            h = r;
        } else {
            CasFreeTree(ratio);
        }
    }
    CasFreeTree(num);
    CasFreeTree(den);
    return h;
}

// k^(c w) with k an integer and c a leading integer of the exponent as
// (k^c)^w, or (k^-c)^(-w) when c is negative; arguments first.
ExprNode* IntegerBasePowers(ExprNode* t) {
    if (!t || CasIsLeafKind(t->kind) || !CasHasArgs(t)) return t;
    for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, IntegerBasePowers(CasNthArg(t, i)));
    if (t->kind != kExprPower || t->argc != 2 || t->args.first->kind != kExprInteger) return t;
    const ExprNode* v = t->args.rest->node;
    if (v->kind != kExprTimes || v->argc < 2 || v->args.first->kind != kExprInteger) return t;
    ExprNode* c = CasCopyTree(v->args.first);
    ExprNode* w = CasDiv(CasCopyTree(v), CasCopyTree(c));
    ExprNode* k = CasCopyTree(t->args.first);
    CasFreeTree(t);
    if (CasIsNegativeNumber(c)) {
        return CasNewPower(CasPow(k, CasMul(CasMinusOne(), c)), CasMul(CasMinusOne(), w));
    }
    return CasNewPower(CasPow(k, c), w);
}

// (1/d)^v back to d^(-v): the split writes k^(-v) with a leading -1 as
// (1/k)^v, which the evaluator keeps, and the two forms would then take
// turns under L'Hopital's rule without its history seeing a repeat.
ExprNode* UnitFractionBases(ExprNode* t) {
    if (!t || CasIsLeafKind(t->kind) || !CasHasArgs(t)) return t;
    for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, UnitFractionBases(CasNthArg(t, i)));
    if (t->kind != kExprPower || t->argc != 2 || t->args.first->kind != kExprRational ||
        !CasIsOne(t->args.first->args.first))
        return t;
    ExprNode* d = CasCopyTree(t->args.first->args.rest->node);
    ExprNode* v = CasMul(CasMinusOne(), CasCopyTree(t->args.rest->node));
    CasFreeTree(t);
    return CasNewPower(d, v);
}

bool HoldsFractionBasePower(const ExprNode* t, const ExprNode* x) {
    if (!t || CasIsLeafKind(t->kind) || !CasHasArgs(t)) return false;
    if (t->kind == kExprPower && t->argc == 2 && t->args.first->kind == kExprRational &&
        Holds(t->args.rest->node, x))
        return true;
    for (int i = 0; i < t->argc; ++i)
        if (HoldsFractionBasePower(CasNthArg(const_cast<ExprNode*>(t), i), x)) return true;
    return false;
}

// The names of t other than x, or of the point.
bool NamesBesides(const ExprNode* t, const ExprNode* x, const ExprNode* p) {
    if (CasContainsKind(p, kExprName)) return true;
    ExprNode* names = CasListVariables(t);
    bool other = false;
    for (int i = 0; i < names->argc && !other; ++i)
        other = !CasTreeEqual(CasNthArg(names, i), x);
    CasFreeTree(names);
    return other;
}

// Powers taken apart so that exponents in x stand alone, and quotients of
// powers joined.
ExprNode* RewritePowers(ExprNode* h, const ExprNode* x, const ExprNode* p, int attempt) {
    const bool power = h->kind == kExprPower && h->argc == 2;
    if (!(power ? Holds(h->args.rest->node, x) && !Holds(h->args.first, x)
                : CasContainsKind(h, kExprPower)))
        return h;
    // (p/q)^v in x is already the quotient joined: the split would part it
    // into p^v q^-v again, a product of an infinity and a zero.
    if (HoldsFractionBasePower(h, x)) return h;
    h = CombinePowerQuotient(UnitFractionBases(CasSplitPowers(h)), x);
    if (NamesBesides(h, x, p)) return h;
    if (attempt == 0) h = CasMergeEqualExponentsPass(UnitFractionBases(CasSplitPowers(h)));
    else h = IntegerBasePowers(CasSplitPowerOfSum(CasSplitPowerOfProduct(h)));
    return CasEvalUnlessMarker(h);
}

ExprNode* LnToZero(ExprNode* h, const ExprNode* x, const ExprNode* p, int dir, int depth) {
    const ExprNode* u = h->args.first;
    if (CasComplexCalc() || u->kind == kExprAbs) {
        const bool heav = u->kind == kHeaviside;
        CasFreeTree(h);
        return heav ? CasUndetermined() : CasMinusInfinity();
    }
    ExprNode* D = CasDerivativeSignum(CasCopyTree(u), x);
    ExprNode* M = CasLimitEval(CasCopyTree(D), x, p, dir, depth, 0);
    if (CasIsUndetermined(M) || CasIsZero(M)) {
        CasFreeTree(M);
        if (p->kind != kExprInfinity) {
            ExprNode* probe = CasLimitProbePoint(p, dir);
            M = CasSubstAt(CasCopyTree(D), x, probe);
        } else {
            M = CasUndetermined();
        }
    }
    CasFreeTree(D);
    const int s = CasIsUndetermined(M) ? kCasUndecided : CasSign(M);
    const bool zeroAtInf = !CasIsUndetermined(M) && CasIsZero(M) && p->kind == kExprInfinity;
    const bool undet = CasIsUndetermined(M);
    CasFreeTree(M);
    if ((dir == 1 && s == kCasSignPositive) || (dir == -1 && s == kCasSignNegative) || zeroAtInf) {
        CasFreeTree(h);
        return CasMinusInfinity();
    }
    if (undet) {
        CasFreeTree(h);
        return CasUndetermined();
    }
    CasSetNthArg(h, 0, CasZero());
    CasFreeTree(const_cast<ExprNode*>(u));
    return CasEvaluate(CasClearEvaluated(h));
}

ExprNode* ExpRule(const ExprNode* u, const ExprNode* v, const ExprNode* x, const ExprNode* p,
                  int dir, int depth, int attempt, bool complexSwitch) {
    const int before = CasComplexCalc();
    if (complexSwitch) CasSetComplexCalc(1);
    ExprNode* w = CasLogToLn(CasMul(CasCopyTree(v), CasEvaluate(CasNewNode1(kExprLn, CasCopyTree(u)))));
    ExprNode* L = CasLimitEval(w, x, p, dir, depth, attempt);
    CasSetComplexCalc(before);
    if (CasLimitFailed(L)) return L;
    ExprNode* r = CasPow(CasEuler(), L);
    if (CarriesUndefined(r)) return Undet(r);
    return r;
}

}  // namespace

ExprNode* CasMulLimitByConst(ExprNode* c, ExprNode* v) {
    if (CasLimitFailed(v) || CasIsOne(c)) {
        CasFreeTree(c);
        return v;
    }
    if (CasIsOscillation(v) && CasIsNegative(c)) {
        const int s = CasOscillationSign(v);
        CasFreeTree(c);
        CasFreeTree(v);
        return CasOscillationMarker(s == 1 ? 2 : s == 2 ? 1 : 0);
    }
    if (CasLimitHoldsTrigOfInfinity(v)) return CasNewNode2Flags(kExprTimes, c, v);
    return CasMul(c, v);
}

ExprNode* CasLimitSum(ExprNode* sum, const ExprNode* x, const ExprNode* p, int dir, int depth,
                      int attempt) {
    if (CasTreeSize(sum) >= kSumMaxNodes) return Undet(sum);
    const int budget = CasLimitBudget();
    if (budget == kLimitBudgetCommand) CasSetLimitBudget(kLimitBudgetInternal);
    // The budget comes back and the sum goes however the rules end.
    const ScopeExit restore([budget, sum] {
        CasSetLimitBudget(budget);
        CasFreeTree(sum);
    });
    return TermRule(sum, 0, x, p, dir, depth, attempt);
}

ExprNode* CasLimitPower(ExprNode* h, const ExprNode* x, const ExprNode* p, int dir, int depth,
                        int attempt) {
    if (h->args.first->kind == kExprPower && !CasLimitHoldsTrigOfInfinity(h))
        h = CasEvaluate(CasClearEvaluated(h));
    if (h->kind != kExprPower) return CasLimitEval(h, x, p, dir, depth, attempt);
    const ExprNode* u = h->args.first;
    const ExprNode* v = h->args.rest->node;
    ExprNode* E = Lim(v, x, p, dir, depth, attempt);
    if (CasIsUndetermined(E)) return Undet(h, E);
    ExprNode* B = Lim(u, x, p, dir, depth, attempt);
    if (CasIsUndetermined(B)) return Undet(h, E);
    const bool eInf = E->kind == kExprInfinity;
    const bool bInfOrUndef = B->kind == kExprInfinity || CasErrorHasCode(B, kCasUndefined);
    if ((CasIsZero(B) && (CasIsZero(E) || eInf)) || (CasIsOne(B) && eInf) ||
        (bInfOrUndef && CasIsZero(E) && u->kind != kExprLn && u->kind != kExprLog)) {
        CasFreeTree(E);
        CasFreeTree(B);
        ExprNode* r = ExpRule(u, v, x, p, dir, depth, attempt, false);
        CasFreeTree(h);
        return r;
    }
    // 0 to a negative exponent: by its sign, not by its look (-a is of no
    // known sign). A symbolic exponent of known sign decides as a number
    // would; the kernel keeps 0^a whatever it knows of a.
    const int zeroBaseSign = CasIsZero(B) ? CasLimitExponentSign(E) : kCasUndecided;
    if (zeroBaseSign == kCasSignPositive && !CasIsNumber(E)) {
        CasFreeTree(h);
        CasFreeTree(E);
        CasFreeTree(B);
        return CasZero();
    }
    if (zeroBaseSign == kCasSignNegative) {
        CasFreeTree(B);
        ExprNode* D = CasDerivativeSignum(CasCopyTree(u), x);
        ExprNode* r = nullptr;
        if (!CasContainsKind(D, kExprDiff)) {
            ExprNode* K = CasLimitEval(D, x, p, dir, depth, 0);
            if (!CasIsUndetermined(K) && !CasIsZero(K) && !CasContainsKind(K, kExprName) &&
                CasFindErrorCode(K) == 0 && !CasLimitIsErrorNode(K)) {
                ExprNode* P = CasMul(K, CasInteger(static_cast<std::int16_t>(dir == 0 ? 1 : dir)));
                int ei = 0;
                if (CasSmallIntegerValue(E, &ei) && ei % 2 == 0) {
                    // An even power is positive on both sides.
                    CasFreeTree(P);
                    r = CasPlusInfinity();
                } else if (dir == 0) {
                    CasFreeTree(P);
                    r = CasInfinity();
                } else {
                    const bool evenRoot = E->kind == kExprRational && CasHasArgs(E) &&
                                          CasIsIntegerN(E->args.rest->node, 2);
                    if (CasIsNegative(P) && !CasComplexCalc() && evenRoot) {
                        CasFreeTree(P);
                        r = CasError(kCasUndefined);
                    } else {
                        r = CasMul(P, CasPlusInfinity());
                    }
                }
            } else {
                CasFreeTree(K);
            }
        } else {
            CasFreeTree(D);
        }
        CasFreeTree(E);
        if (!r) r = ExpRule(u, v, x, p, dir, depth, attempt, true);
        CasFreeTree(h);
        return r;
    }
    if (eInf) {
        ExprNode* c = CasEvaluate(CasNewNode1(kExprAbs, CasCopyTree(B)));
        const int cmp = CasCompareWithOne(c);
        const bool big = (CasIsNumberOrComplex(c) && cmp == kCasOrderGreater) || c->kind == kExprEuler ||
                         c->kind == kExprPi;
        CasFreeTree(c);
        if ((cmp == kCasOrderLess && CasIsPlusInfinity(E)) || (big && CasIsMinusInfinity(E))) {
            CasFreeTree(h);
            CasFreeTree(E);
            CasFreeTree(B);
            return CasZero();
        }
        if (CasIsMinusOne(B)) {
            CasFreeTree(h);
            CasFreeTree(B);
            ExprNode* m = CasNewNode1Raw(kSin, E);
            m->flags |= kExprFlagEvaluated;
            return m;
        }
    }
    CasFreeTree(h);
    if (CasLimitHoldsTrigOfInfinity(B) && CasIsPositive(E)) {
        CasFreeTree(E);
        return B;
    }
    return CasPow(B, E);
}

ExprNode* CasLimitByStructure(ExprNode* e, const ExprNode* x, const ExprNode* p, int dir,
                              int depth, int attempt) {
    if (!e || !CasHasArgs(e) || CasContainsKind3(e, kInt, kIntg, kFrac)) return Undet(e);
    if (CasContainsKind(e, kExprEuler) && CasContainsKind(e, kTan)) e = CasEvaluate(CasTanToSinCos(e));
    if (attempt != 0 && CasComplexCalc()) {
        // The second try in complex mode: logarithms beside sines and cosines
        // as exponentials, exponentials of complex numbers as sines and cosines.
        if (CasContainsKind2(e, kExprLn, kExprLog) &&
            (CasContainsKind(e, kSin) || CasContainsKind(e, kCos)))
            e = CasTrigToExpCore(e);
        if (!CasContainsKind2(e, kExprLn, kExprLog) && CasContainsKind(e, kExprEuler) &&
            CasContainsKind(e, kExprComplex))
            e = CasExpToTrigCore(e);
    }
    ExprNode* C = nullptr;
    ExprNode* G = nullptr;
    CasSplitVarFactor(e, x, &C, &G, CasHoldsVar);
    if (attempt == 0) G = MergeLogTerms(G, x, p, dir, depth);
    ExprNode* H = CasEvalUnlessMarker(RewritePowers(CasExpandForTerms(G), x, p, attempt));
    if (!Holds(H, x)) return CasMulLimitByConst(C, H);
    if (attempt == 0) {
        if (CasTreeSize(H) > kFirstTryMaxNodes) return Undet(C, H);
        if (H->kind == kExprPlus) {
            ExprNode* N = CasLimitSum(CasCopyTree(H), x, p, dir, depth, 0);
            if (!CasLimitFailed(N) && CasFindErrorCode(N) == 0) {
                CasFreeTree(H);
                return CasMulLimitByConst(C, N);
            }
            if (CasTreeSize(H) < 200) H = CasEvalUnlessMarker(CasFactorNumDen(H));
            if (H->kind == kExprPlus) {
                CasFreeTree(H);
                if (CasErrorHasCode(N, kCasUndefined) || CasFindErrorCode(N) == kCasUndefined) {
                    CasFreeTree(C);
                    CasFreeTree(N);
                    return CasError(kCasUndefined);
                }
                return CasMulLimitByConst(C, N);
            }
            CasFreeTree(N);
        }
    } else if (H->kind == kExprPlus && CasTreeSize(H) < 200) {
        H = CasEvalUnlessMarker(CasFactorNumDen(H));
    }
    ExprNode* r = nullptr;
    switch (H->kind) {
        case kExprInteger: r = H; break;
        case kExprName:
            CasFreeTree(H);
            r = CasCopyTree(p);
            break;
        case kExprTimes:
            r = CasLimitProductConst(CasCopyTree(H), x, p, dir, depth, attempt);
            if (attempt != 0 && CasLimitFailed(r)) {
                ExprNode* ex = CasExpandForTerms(CasCopyTree(H));
                if (ex->kind == kExprPlus) {
                    CasFreeTree(r);
                    r = CasLimitSum(ex, x, p, dir, depth + 1, attempt);
                } else {
                    CasFreeTree(ex);
                }
            }
            CasFreeTree(H);
            break;
        case kExprPlus: r = CasLimitSum(H, x, p, dir, depth, attempt); break;
        case kExprPower: r = CasLimitPower(H, x, p, dir, depth, attempt); break;
        case kExprSignum: {
            const ExprNode* u = H->args.first;
            ExprNode* L = Lim(u, x, p, dir, depth, attempt);
            if (CasIsUndetermined(L)) {
                r = Undet(H, L);
                break;
            }
            if (!CasIsZero(L)) {
                CasFreeTree(H);
                r = CasEvalUnlessMarker(CasNewNode1(kExprSignum, L));
                break;
            }
            CasFreeTree(L);
            ExprNode* K = CasLimitEval(CasDerivativeSignum(CasCopyTree(u), x), x, p, dir, depth, attempt);
            CasFreeTree(H);
            if (CasLimitFailed(K)) {
                r = K;
                break;
            }
            const int s = CasSign(K);
            CasFreeTree(K);
            const int q = s == kCasSignPositive ? dir : s == kCasSignNegative ? -dir : 0;
            r = CasInteger(static_cast<std::int16_t>(q != 0 ? q : p->kind == kExprInfinity ? -dir : dir));
            break;
        }
        case kExprAbs: {
            ExprNode* L = Lim(H->args.first, x, p, dir, depth, attempt);
            if (CasIsUndetermined(L)) {
                r = Undet(H, L);
                break;
            }
            ExprNode* S = CasEvalUnlessMarker(CasNewNode1(kExprAbs, L));
            if (CarriesUndefined(S)) {
                CasFreeTree(S);
                ExprNode* a = CasEvalUnlessMarker(CasNewNode1(kExprAbs, Lim(H->args.first, x, p, 1, depth, attempt)));
                ExprNode* b = CasEvalUnlessMarker(CasNewNode1(kExprAbs, Lim(H->args.first, x, p, -1, depth, attempt)));
                if (CasTreeEqual(a, b) && !CarriesUndefined(a) && !CasContainsKind(a, kExprNoResult)) {
                    CasFreeTree(b);
                    S = a;
                } else {
                    S = Undet(a, b);
                }
            }
            CasFreeTree(H);
            r = S;
            break;
        }
        case kExprLn:
        case kExprLog: {
            ExprNode* L = Lim(H->args.first, x, p, dir, depth, attempt);
            if (CasIsUndetermined(L)) {
                r = Undet(H, L);
                break;
            }
            if (CasIsZero(L)) {
                CasFreeTree(L);
                r = LnToZero(H, x, p, dir, depth);
                break;
            }
            const int kind = H->kind;
            CasFreeTree(H);
            r = CasEvaluate(CasNewNode1(static_cast<std::uint8_t>(kind), L));
            break;
        }
        case kSin:
        case kCos: {
            ExprNode* L = Lim(H->args.first, x, p, dir, depth, attempt);
            const int kind = H->kind;
            CasFreeTree(H);
            if (CasIsUndetermined(L)) {
                r = L;
                break;
            }
            if (L->kind == kExprInfinity) {
                r = CasNewNode1Raw(static_cast<std::uint8_t>(kind), L);
                r->flags |= kExprFlagEvaluated;
            } else {
                r = CasEvaluate(CasNewNode1(static_cast<std::uint8_t>(kind), L));
            }
            break;
        }
        case kTan: {
            ExprNode* L = Lim(H->args.first, x, p, dir, depth, attempt);
            if (CasIsUndetermined(L)) {
                r = Undet(H, L);
                break;
            }
            ExprNode* t = CasEvaluate(CasNewNode1(kTan, L));
            if (CasErrorHasCode(t, kCasUndefined)) {
                CasFreeTree(H);
                r = t;
            } else if (CarriesUndefined(t)) {
                CasFreeTree(t);
                r = CasLimitEval(CasEvaluate(CasTanToSinCos(H)), x, p, dir, depth, attempt);
            } else {
                CasFreeTree(H);
                r = t;
            }
            break;
        }
        case kExprDiff: r = Undet(H); break;
        default: {
            bool failed = false;
            for (int i = 0; i < H->argc && !failed; ++i) {
                ExprNode* L = Lim(CasNthArg(H, i), x, p, dir, depth, attempt);
                if (CasIsUndetermined(L)) {
                    CasFreeTree(L);
                    failed = true;
                    break;
                }
                CasFreeTree(CasNthArg(H, i));
                CasSetNthArg(H, i, L);
            }
            r = failed ? Undet(H) : CasEvalUnlessMarker(CasClearEvaluated(H));
            break;
        }
    }
    r = CasMulLimitByConst(C, r);
    if (CasErrorHasCode(r, kCasUndefined)) return r;
    if (CarriesUndefined(r)) return Undet(r);
    return r;
}

}  // namespace tl
