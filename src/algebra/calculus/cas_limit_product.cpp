// Limits of products factor by factor, the form zero times infinity by a
// series and then by L'Hopital's rule, and the boundedness test.
#include <vector>

#include "algebra/calculus/cas_limit.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_simplify.h"

namespace tl {

namespace {

constexpr std::uint8_t kSin = 21, kCos = 22, kArctan = 26, kTanh = 29;
constexpr std::uint8_t kHeaviside = 226;
constexpr int kLHopitalMaxNodes = 200;

enum : int {
    kBoundedUnknown = 1,
    kUnbounded = 2,
    kZero = 4,
    kInfinite = 8,
    kFinite = 16,
    kHeavisideZero = 32,
    kSignedOscillation = 64,
};

bool Holds(const ExprNode* t, const ExprNode* x) {
    return CasContainsSubexpr(x, t) != 0;
}

bool IsTrigKind(int k) {
    return k == 21 || k == 22 || k == 24 || k == 25 || k == 26 || k == 30 || k == 31;
}

bool HoldsTrigKind(const ExprNode* t) {
    return CasTreeAny(t, [](const ExprNode* n) { return IsTrigKind(n->kind) ? 1 : 0; }) != 0;
}

// A limit that is a power of an infinity with an exponent free of infinity:
// zero or infinite as the exponent's sign falls.
bool IsPowerOfInfinity(const ExprNode* l) {
    return l->kind == kExprPower && l->argc == 2 && CasLimitHoldsInfinity(l->args.first) &&
           !CasLimitHoldsInfinity(l->args.rest->node);
}

bool HoldsSinOrCos(const ExprNode* t) {
    return CasContainsKind2(t, kSin, kCos) != 0;
}

// With sin or cos in exactly one of the zero part and the infinite part,
// that part keeps only its factors holding sin or cos and hands the others
// to the other part.
void GatherSinCos(ExprNode*& zero, ExprNode*& infinite) {
    const bool inZero = HoldsSinOrCos(zero);
    if (inZero == HoldsSinOrCos(infinite)) return;
    ExprNode*& keep = inZero ? zero : infinite;
    ExprNode*& give = inZero ? infinite : zero;
    if (keep->kind != kExprTimes) return;
    ExprNode* kept = CasOne();
    for (int i = 0; i < keep->argc; ++i) {
        ExprNode* factor = CasCopyTree(CasNthArg(keep, i));
        if (HoldsSinOrCos(factor))
            kept = CasMul(kept, factor);
        else
            give = CasMul(give, factor);
    }
    CasFreeTree(keep);
    keep = kept;
}

bool IsPowerOfTrigInf(const ExprNode* t) {
    return t->kind == kExprPower && t->argc == 2 && CasIsOscillation(t->args.first);
}

// A polynomial of degree other than 1.
bool PolyNotLinear(const ExprNode* t, const ExprNode* x) {
    return CasIsPolyInVar(t, x) && Holds(t, x) && CasDegreeIn(t, x) != 1;
}

int Size(const ExprNode* t) {
    return CasTreeSize(t);
}

ExprNode* Reciprocal(const ExprNode* t) {
    return CasPow(CasCopyTree(t), CasMinusOne());
}

// A polynomial in x with any exponents (x^a, x^(5/2) and x^a + 3x count):
// its any-exponent term list leaves no x in the coefficients. Degrees that
// hold x (x^x) are no exponents of a polynomial: such a power outgrows every
// exponential and must not be compared with one as a polynomial.
bool IsPolyAnyExponent(const ExprNode* t, const ExprNode* x) {
    ExprNode* list = CasPolyTermListAnyExp(CasCopyTree(t), x);
    bool poly = list->kind == kExprList;
    for (int i = 0; poly && i < list->argc; ++i) {
        const ExprNode* entry = CasNthArg(list, i);
        poly = entry->kind == kExprList && entry->argc == 2 && !Holds(entry->args.first, x) &&
               !Holds(entry->args.rest->node, x);
    }
    CasFreeTree(list);
    return poly;
}

// The exponent f of e^f, a new tree, or null. The limit rules rewrite e^(-x)
// as (e^-1)^x: a power of e^c for a real number c is e^(c w) all the same.
ExprNode* ExponentOfE(const ExprNode* t) {
    if (t->kind != kExprPower || t->argc != 2) return nullptr;
    const ExprNode* b = t->args.first;
    const ExprNode* w = t->args.rest->node;
    if (b->kind == kExprEuler) return CasCopyTree(w);
    if (b->kind == kExprPower && b->argc == 2 && b->args.first->kind == kExprEuler &&
        CasIsNumber(b->args.rest->node))
        return CasMul(CasCopyTree(b->args.rest->node), CasCopyTree(w));
    return nullptr;
}

// Polynomial over or under an exponential at infinity.
ExprNode* ExponentialTest(const ExprNode* num, const ExprNode* den, const ExprNode* x,
                          const ExprNode* p, int dir, int depth) {
    if (ExprNode* f = ExponentOfE(num)) {
        if (IsPolyAnyExponent(den, x)) {
            ExprNode* L = CasLimitEval(f, x, p, dir, depth, 0);
            ExprNode* r = nullptr;
            if (CasIsPlusInfinity(L)) r = CasMul(CasLeadingCoeff(den, x), CasPlusInfinity());
            else if (CasIsMinusInfinity(L)) r = CasZero();
            CasFreeTree(L);
            return r;
        }
        CasFreeTree(f);
    }
    if (ExprNode* g = ExponentOfE(den)) {
        if (IsPolyAnyExponent(num, x)) {
            ExprNode* L = CasLimitEval(g, x, p, dir, depth, 0);
            ExprNode* r = nullptr;
            if (CasIsPlusInfinity(L)) r = CasZero();
            else if (CasIsMinusInfinity(L)) r = CasMul(CasLeadingCoeff(num, x), CasPlusInfinity());
            CasFreeTree(L);
            return r;
        }
        CasFreeTree(g);
    }
    return nullptr;
}

// Combines the limits of a product holding markers and infinities.
ExprNode* CombineMarkers(const std::vector<ExprNode*>& limits) {
    ExprNode* run = CasOne();
    for (ExprNode* l : limits) {
        if (IsPowerOfTrigInf(l)) {
            int k = 0;
            if (CasSmallIntegerValue(l->args.rest->node, &k) && k % 2 == 0) {
                if (k < 0) run = CasMul(run, CasPlusInfinity());
                continue;
            }
            const int s = CasOscillationSign(l->args.first);
            if (s == 2) run = CasMul(run, CasMinusOne());
            continue;
        }
        if (CasIsOscillation(l)) {
            const int s = CasOscillationSign(l);
            if (s == 2) run = CasMul(run, CasMinusOne());
            else if (s == 0) run = CasNewNode2Flags(kExprTimes, run, CasCopyTree(l));
            continue;
        }
        run = CasLimitHoldsTrigOfInfinity(run) ? CasNewNode2Flags(kExprTimes, run, CasCopyTree(l))
                                               : CasMul(run, CasCopyTree(l));
    }
    return CasEvalUnlessMarker(run);
}

}  // namespace

int CasIsBoundedNear(const ExprNode* t, const ExprNode* x, const ExprNode* point, int dir) {
    (void)dir;
    if (!t || t->kind == kExprError) return 0;
    if (!Holds(t, x)) return 1;
    if (CasTreeEqual(t, x)) return 0;
    switch (t->kind) {
        case kExprSignum:
        case kSin:
        case kCos:
        case kArctan:
        case kTanh: return point->kind != kExprComplex;
        case kExprInfinity: return 0;
        case kExprPlus:
        case kExprTimes:
            for (int i = 0; i < t->argc; ++i)
                if (!CasIsBoundedNear(CasNthArg(const_cast<ExprNode*>(t), i), x, point, dir)) return 0;
            return 1;
        case kExprPower: {
            const ExprNode* b = t->args.first;
            const ExprNode* e = t->args.rest->node;
            if ((b->kind == kSin || b->kind == kCos) && CasIsNumber(e)) return !CasIsNegativeNumber(e);
            if (!CasIsBoundedNear(b, x, point, dir)) return 0;
            return !Holds(t, x) || (CasIsNumber(e) && !CasIsNegativeNumber(e));
        }
        default: return 0;
    }
}

ExprNode* CasLimitProductConst(ExprNode* product, const ExprNode* x, const ExprNode* p, int dir,
                               int depth, int attempt) {
    if (product->kind != kExprTimes || product->argc < 2 || Holds(product->args.first, x))
        return CasLimitProduct(product, x, p, dir, depth, attempt);
    ExprNode* c = CasPopFirstArg(product);
    ExprNode* rest = product->argc == 1 ? CasTakeFirstArgAndFree(product) : product;
    ExprNode* l = rest->kind == kExprTimes ? CasLimitProduct(rest, x, p, dir, depth, attempt)
                                           : CasLimitEval(rest, x, p, dir, depth, attempt);
    if (CasLimitFailed(l)) {
        CasFreeTree(c);
        return l;
    }
    return CasMulLimitByConst(c, l);
}

ExprNode* CasLimitProduct(ExprNode* product, const ExprNode* x, const ExprNode* p, int dir,
                          int depth, int attempt) {
    if (product->kind != kExprTimes) return CasLimitEval(product, x, p, dir, depth, attempt);
    std::vector<ExprNode*> limits;
    int classes = 0;
    const auto freeAll = [&limits]() {
        for (ExprNode* l : limits) CasFreeTree(l);
    };
    for (int i = 0; i < product->argc && !(classes & kUnbounded); ++i) {
        const ExprNode* f = CasNthArg(product, i);
        ExprNode* l = CasLimitEvalFactor(CasCopyTree(f), x, p, dir, depth, attempt);
        if (CasLimitFailed(l) || CasFindErrorCode(l) != 0) {
            CasFreeTree(l);
            if (CasIsBoundedNear(f, x, p, dir)) {
                classes |= kBoundedUnknown;
                l = CasOne();
            } else {
                classes |= kUnbounded;
                l = CasOne();
            }
        } else if (f->kind == kHeaviside && CasIsZero(l)) {
            classes |= kHeavisideZero;
        } else if (CasIsZero(l)) {
            classes |= kZero;
        } else if (l->kind == kSin || l->kind == kCos) {
            classes |= CasOscillationSign(l) ? kSignedOscillation : kFinite;
        } else if (l->kind == kExprPower && l->argc == 2 && l->args.rest->node->kind == kExprInfinity) {
            classes |= kFinite;
            CasFreeTree(l);
            l = CasOne();
        } else if (IsPowerOfTrigInf(l)) {
            const ExprNode* e = l->args.rest->node;
            if (CasOscillationSign(l->args.first)) {
                classes |= kSignedOscillation;
            } else {
                int k = 0;
                const bool even = CasSmallIntegerValue(e, &k) && k % 2 == 0;
                classes |= even ? kSignedOscillation : CasIsPositive(const_cast<ExprNode*>(e)) ? kFinite : kInfinite;
            }
        } else if (!CasLimitHoldsInfinity(l)) {
            classes |= kFinite;
        } else {
            classes |= kInfinite;
            if (IsPowerOfInfinity(l)) classes |= kZero;
        }
        limits.push_back(l);
    }
    if (classes & kUnbounded) {
        freeAll();
        CasFreeTree(product);
        return CasUndetermined();
    }
    if (classes & kHeavisideZero) {
        freeAll();
        CasFreeTree(product);
        return CasZero();
    }
    if ((classes & kZero) && (classes & kInfinite)) {
        ExprNode* Z = CasOne();
        ExprNode* I = CasOne();
        ExprNode* O = CasOne();
        for (std::size_t i = 0; i < limits.size(); ++i) {
            const ExprNode* f = CasNthArg(product, static_cast<int>(i));
            ExprNode* l = limits[i];
            if (CasIsZero(l)) Z = CasMul(Z, CasCopyTree(f));
            else if (IsPowerOfInfinity(l) && CasIsOne(Z))
                Z = CasMul(Z, CasCopyTree(f));
            else if (CasLimitHoldsInfinity(l) && !CasIsOscillation(l)) I = CasMul(I, CasCopyTree(f));
            else O = CasMul(O, CasCopyTree(l));
        }
        GatherSinCos(Z, I);
        freeAll();
        CasFreeTree(product);
        ExprNode* zi = CasEvalUnlessMarker(CasNewNode2Flags(kExprTimes, CasCopyTree(Z), CasCopyTree(I)));
        ExprNode* r = CasLimitBySeries(zi, x, p, dir);
        if (CasIsUndetermined(r)) {
            CasFreeTree(r);
            r = CasLimitLHopital(CasNewNode2Flags(kExprTimes, Z, I), x, p, dir, depth, attempt);
        } else {
            CasFreeTree(Z);
            CasFreeTree(I);
        }
        if (CasLimitFailed(r)) {
            CasFreeTree(O);
            return r;
        }
        if (!CasIsOne(O) && !CasIsZero(r)) r = CasMul(O, r);
        else CasFreeTree(O);
        if ((classes & kBoundedUnknown) && !CasIsZero(r)) {
            CasFreeTree(r);
            return CasError(kCasUndefined);
        }
        return r;
    }
    CasFreeTree(product);
    if (classes & kBoundedUnknown) {
        const bool zero = classes & kZero;
        freeAll();
        return zero ? CasZero() : CasError(kCasUndefined);
    }
    if (!(classes & kZero) || (classes & kSignedOscillation)) {
        ExprNode* v = CombineMarkers(limits);
        freeAll();
        if ((classes & kSignedOscillation) && !(classes & kInfinite)) {
            if (CasLimitIsErrorNode(v)) return v;
            if (CasIsOne(v)) {
                CasFreeTree(v);
                return CasOscillationMarker(1);
            }
            if (CasIsMinusOne(v)) {
                CasFreeTree(v);
                return CasOscillationMarker(2);
            }
            if (v->kind == kExprInfinity || CasIsZero(v)) return v;
            return CasNewNode2Flags(kExprTimes, v, CasOscillationMarker(1));
        }
        return v;
    }
    freeAll();
    return CasZero();
}

ExprNode* CasLimitLHopital(ExprNode* product, const ExprNode* x, const ExprNode* p, int dir,
                           int depth, int attempt) {
    ExprNode* A = CasCopyTree(product->args.first);
    ExprNode* B = CasOne();
    for (int i = 1; i < product->argc; ++i) B = CasMul(B, CasCopyTree(CasNthArg(product, i)));
    CasFreeTree(product);
    ExprNode* Ai = Reciprocal(A);
    ExprNode* Bi = Reciprocal(B);
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    if (p->kind == kExprInfinity) {
        ExprNode* r = ExponentialTest(B, Ai, x, p, dir, depth);
        if (!r) r = ExponentialTest(A, Bi, x, p, dir, depth);
        if (r) {
            CasFreeTree(A);
            CasFreeTree(B);
            CasFreeTree(Ai);
            CasFreeTree(Bi);
            return r;
        }
    }
    const auto bOverAi = [&]() {
        num = B;
        den = Ai;
        CasFreeTree(A);
        CasFreeTree(Bi);
    };
    const auto aOverBi = [&]() {
        num = A;
        den = Bi;
        CasFreeTree(B);
        CasFreeTree(Ai);
    };
    const auto powerNotNegative = [](const ExprNode* t) {
        return t->kind == kExprPower && t->argc == 2 && !CasIsNegativeNumber(t->args.rest->node);
    };
    if (Size(Ai) < Size(A) || powerNotNegative(Ai)) {
        if (Size(Bi) > Size(B)) bOverAi();
        else if (HoldsTrigKind(Bi) || PolyNotLinear(Bi, x)) aOverBi();
        else bOverAi();
    } else if (Size(Bi) < Size(B) || powerNotNegative(Bi)) {
        aOverBi();
    } else {
        const bool aPow = A->kind == kExprPower, bPow = B->kind == kExprPower;
        const bool pick =
            (aPow && bPow && A->args.first->kind != kExprEuler && B->args.first->kind == kExprEuler) ||
            (aPow && CasContainsSubexpr(B, A->args.rest->node)) || CasTreeEqual(A, x) ||
            (CasContainsKind2(B, kExprLn, kExprLog) && !HoldsTrigKind(A) && A->kind != kSin) ||
            (PolyNotLinear(B, x) && !HoldsTrigKind(A)) || (HoldsTrigKind(B) && !HoldsTrigKind(A));
        if (pick) bOverAi();
        else aOverBi();
    }
    const bool keepHistory = CasLimitBudget() == kLimitBudgetCommand;
    std::vector<ExprNode*> history;
    const auto cleanup = [&]() {
        for (ExprNode* h : history) CasFreeTree(h);
        CasFreeTree(num);
        CasFreeTree(den);
    };
    for (;;) {
        CasPollBreak();
        ++depth;
        if (depth >= CasLimitBudget()) break;
        const int before = CasComplexCalc();
        const bool abs = CasContainsKind(num, kExprAbs) || CasContainsKind(den, kExprAbs);
        CasSetComplexCalc(abs ? 0 : 1);
        num = CasDerivativeSignum(num, x);
        den = CasDerivativeSignum(den, x);
        CasSetComplexCalc(before);
        if (CasContainsKind(num, kExprDiff) || CasContainsKind(den, kExprDiff) || CasIsZero(num) ||
            CasIsZero(den) || Size(num) + Size(den) > kLHopitalMaxNodes)
            break;
        ExprNode* Q = CasDiv(CasCopyTree(num), CasCopyTree(den));
        if (keepHistory) {
            bool seen = false;
            for (ExprNode* h : history) seen = seen || CasTreeEqual(h, Q);
            if (seen) {
                CasFreeTree(Q);
                break;
            }
            history.push_back(CasCopyTree(Q));
        }
        ExprNode* R = CasLimitEval(Q, x, p, dir, depth, attempt);
        if (!R) break;
        if (!CasIsUndetermined(R)) {
            cleanup();
            return R;
        }
        CasFreeTree(R);
    }
    cleanup();
    return CasError(kLimitCodeLHopitalFailed);
}

}  // namespace tl
