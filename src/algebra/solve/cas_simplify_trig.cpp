#include "algebra/solve/cas_simplify_trig.h"

#include <cstdlib>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_exp_rewrite.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_rewrite_walk.h"
#include "algebra/solve/cas_simplify_cost.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/solve/cas_trig_rewrite.h"

namespace tl {

namespace {

// Past this cost the tExpand form is not combined: combine on large expanded
// trigonometric forms is the expensive step.
constexpr int kMaxCombinedExpansion = 1500;

bool IsCall(const ExprNode* t, int kind) {
    return t && t->kind == kind && t->argc == 1 && CasHasArgs(t);
}

const ExprNode* Second(const ExprNode* t) {
    return t->args.rest->node;
}

// The argument u of f(u)^2, or null.
const ExprNode* SquareOf(const ExprNode* t, int f) {
    if (!t || t->kind != kExprPower || !CasHasArgs(t) || !t->args.rest) return nullptr;
    if (!CasIsIntegerN(Second(t), 2) || !IsCall(t->args.first, f)) return nullptr;
    return t->args.first->args.first;
}

// The argument u of -1 * f(u)^2, or null.
const ExprNode* NegSquareOf(const ExprNode* t, int f) {
    if (!t || t->kind != kExprTimes || t->argc != 2 || !CasHasArgs(t)) return nullptr;
    if (!CasIsIntegerMinusN(t->args.first, 1)) return nullptr;
    return SquareOf(Second(t), f);
}

bool SameArg(const ExprNode* a, const ExprNode* b) {
    return a && b && CasTreeEqual(a, b);
}

ExprNode* Call(int kind, const ExprNode* u) {
    return CasNewNode1(kind, CasCopyTree(u));
}

// --- square roots of 1 - sin^2 and the like ------------------------------------------

ExprNode* RootIdentity(ExprNode* node) {
    if (!CasIsHalf(Second(node))) return node;
    const ExprNode* s = node->args.first;
    if (s->kind != kExprPlus || s->argc != 2 || !CasHasArgs(s)) return node;
    const ExprNode* a = s->args.first;
    const ExprNode* b = Second(s);
    ExprNode* result = nullptr;
    if (CasIsIntegerN(a, 1)) {
        if (const ExprNode* u = NegSquareOf(b, kExprSin))
            result = CasNewNode1(kExprAbs, Call(kExprCos, u));
        else if (const ExprNode* u = NegSquareOf(b, kExprCos))
            result = CasNewNode1(kExprAbs, Call(kExprSin, u));
        else if (const ExprNode* u = SquareOf(b, kExprSinh))
            result = Call(kExprCosh, u);
    } else if (CasIsIntegerMinusN(a, 1)) {
        if (const ExprNode* u = SquareOf(b, kExprCosh))
            result = CasNewNode1(kExprAbs, Call(kExprSinh, u));
    }
    if (!result) return node;
    CasFreeTree(node);
    return result;
}

// --- pairs of terms in a sum -----------------------------------------------------------

// The values the first and the later term of a pair take, or false.
bool PairValues(const ExprNode* t, const ExprNode* later, ExprNode** first, ExprNode** second) {
    if (SameArg(SquareOf(t, kExprSin), SquareOf(later, kExprCos))) {
        *first = CasOne();
    } else if (IsCall(t, kExprArcSin) && IsCall(later, kExprArcCos) &&
               SameArg(t->args.first, later->args.first)) {
        *first = CasHalfPi();
    } else if (SameArg(NegSquareOf(t, kExprSinh), SquareOf(later, kExprCosh))) {
        *first = CasOne();
    } else if (SameArg(SquareOf(t, kExprSinh), NegSquareOf(later, kExprCosh))) {
        *first = CasMinusOne();
    } else {
        return false;
    }
    *second = CasZero();
    return true;
}

ExprNode* SumIdentities(ExprNode* sum) {
    const int n = sum->argc;
    ExprNode** slots[256];
    if (n > 256) return sum;
    int i = 0;
    CasVisitArgSlots(sum, [&](ExprNode** slot) {
        slots[i++] = slot;
        return false;
    });
    bool paired[256] = {};
    bool changed = false;
    for (int a = 0; a < n; ++a) {
        if (paired[a]) continue;
        for (int b = a + 1; b < n; ++b) {
            ExprNode* first = nullptr;
            ExprNode* second = nullptr;
            if (paired[b] || !PairValues(*slots[a], *slots[b], &first, &second)) continue;
            CasFreeTree(*slots[a]);
            CasFreeTree(*slots[b]);
            *slots[a] = first;
            *slots[b] = second;
            paired[a] = paired[b] = true;
            changed = true;
            break;
        }
    }
    if (changed) sum->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return sum;
}

// --- sin^n cos^m through tan -------------------------------------------------------------

// f(u)^n with an integer n of one word (f(u) itself: n = 1): true with *u
// and *n.
bool PowerOfCall(const ExprNode* t, int f, const ExprNode** u, int* n) {
    if (IsCall(t, f)) {
        *u = t->args.first;
        *n = 1;
        return true;
    }
    if (t->kind != kExprPower || !CasHasArgs(t) || !t->args.rest) return false;
    if (!IsCall(t->args.first, f)) return false;
    if (!CasSmallIntegerValue(Second(t), n)) return false;
    *u = t->args.first->args.first;
    return true;
}

ExprNode* PowerOf(int kind, const ExprNode* u, int n) {
    return CasPow(CasNewNode1Eval(kind, CasCopyTree(u)), CasIntegerFromLong(n));
}

bool ProductSweep(ExprNode* product, int sinKind, int cosKind, int tanKind) {
    const int count = product->argc;
    if (count > 256) return false;
    ExprNode** slots[256];
    int i = 0;
    CasVisitArgSlots(product, [&](ExprNode** slot) {
        slots[i++] = slot;
        return false;
    });
    bool changed = false;
    for (int s = 0; s < count; ++s) {
        const ExprNode* u = nullptr;
        int n = 0;
        if (!PowerOfCall(*slots[s], sinKind, &u, &n)) continue;
        for (int c = 0; c < count; ++c) {
            const ExprNode* v = nullptr;
            int m = 0;
            if (c == s || !PowerOfCall(*slots[c], cosKind, &v, &m)) continue;
            if ((n > 0) == (m > 0) || !CasTreeEqual(u, v)) continue;
            ExprNode* cosFactor = nullptr;
            ExprNode* sinFactor = nullptr;
            if (std::abs(n) > std::abs(m)) {
                cosFactor = PowerOf(tanKind, u, -m);
                sinFactor = PowerOf(sinKind, u, n + m);
            } else {
                cosFactor = PowerOf(tanKind, u, n);
                sinFactor = PowerOf(cosKind, u, n + m);
            }
            CasFreeTree(*slots[c]);
            CasFreeTree(*slots[s]);
            *slots[c] = cosFactor;
            *slots[s] = sinFactor;
            changed = true;
            break;
        }
    }
    return changed;
}

ExprNode* ProductIdentities(ExprNode* product) {
    const bool circular = ProductSweep(product, kExprSin, kExprCos, kExprTan);
    const bool hyperbolic = ProductSweep(product, kExprSinh, kExprCosh, kExprTanh);
    if (circular || hyperbolic) product->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return product;
}

ExprNode* IdentityRule(ExprNode* node) {
    if (!CasHasArgs(node)) return node;
    switch (node->kind) {
        case kExprPower:
            return node->args.rest ? RootIdentity(node) : node;
        case kExprPlus:
            return node->argc >= 2 ? SumIdentities(node) : node;
        case kExprTimes:
            return node->argc >= 2 ? ProductIdentities(node) : node;
        default:
            return node;
    }
}

bool HoldsTrigKind(const ExprNode* t) {
    for (int k = kExprSin; k <= kExprArTanh; ++k)
        if (CasContainsKind(t, k)) return true;
    return false;
}

// The best form so far and its cost; a candidate strictly cheaper replaces it.
struct Best {
    ExprNode* tree;
    int cost;

    void Take(ExprNode* candidate) {
        const int c = CasSimplifyCost(candidate);
        if (c < cost) {
            CasFreeTree(tree);
            tree = candidate;
            cost = c;
        } else {
            CasFreeTree(candidate);
        }
    }
    // A copy of the candidate becomes the best when it is cheaper; the
    // candidate stays the caller's.
    void TakeCopy(const ExprNode* candidate) {
        const int c = CasSimplifyCost(candidate);
        if (c < cost) {
            CasFreeTree(tree);
            tree = CasCopyTree(candidate);
            cost = c;
        }
    }
};

}  // namespace

ExprNode* CasTrigIdentityPass(ExprNode* expr) {
    return CasRewriteBottomUp(expr, IdentityRule);
}

ExprNode* CasSimplifyTrigPass(ExprNode* expr, int mode) {
    ExprNode* t = CasEvaluateChecked(CasTrigIdentityPass(expr));
    if (!t || !CasHasArgs(t)) return t;
    Best best{t, CasSimplifyCost(t)};
    best.Take(CasEvaluateChecked(CasTrigIdentityPass(CasExpandForTerms(CasCopyTree(best.tree)))));

    ExprNode* exact = CasRealsToExact(CasCopyTree(best.tree));
    ExprNode* u = mode == kCasTrigPassAltCollect ? CasTCollectCoreAlt(exact) : CasTCollectCore(exact);
    best.TakeCopy(u);
    best.Take(CasCombineExpr(u));

    ExprNode* v = CasTExpandCore(CasCopyTree(best.tree));
    best.TakeCopy(v);
    if (CasSimplifyCost(v) > kMaxCombinedExpansion) {
        CasFreeTree(v);
    } else {
        if (mode != kCasTrigPassAll || !CasTreeEqual(v, best.tree)) v = CasCombineExpr(v);
        best.Take(v);
    }

    if (mode == kCasTrigPassAll && HoldsTrigKind(best.tree)) {
        ExprNode* w = CasCombineExpr(
            CasRealsToExact(CasArcToLnCore(CasTrigToExpCore(CasCopyTree(best.tree)))));
        if (!CasComplexCalc() && CasContainsKind(w, kExprComplex))
            CasFreeTree(w);
        else
            best.Take(w);
    }
    return best.tree;
}

ExprNode* CasSimplifyTrig(ExprNode* expr) {
    return CasSimplifyTrigPass(expr, kCasTrigPassAll);
}

ExprNode* CasSimplifyTrigNoExp(ExprNode* expr) {
    return CasSimplifyTrigPass(expr, kCasTrigPassNoExp);
}

ExprNode* CasSimplifyTrigAltCollect(ExprNode* expr) {
    return CasSimplifyTrigPass(expr, kCasTrigPassAltCollect);
}

}  // namespace tl
