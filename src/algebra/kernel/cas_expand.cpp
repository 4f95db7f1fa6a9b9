#include "algebra/kernel/cas_expand.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_power.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "base/scope_exit.h"

namespace tl {

namespace {

// Sums are multiplied out by the binomial or by distribution only below
// this exponent; larger powers would not fit anything sensible.
constexpr int kSmallExponentLimit = 256;

bool IsKind(const ExprNode* n, int kind) {
    return n && n->kind == kind;
}

// A node whose arguments were changed in place is evaluated afresh.
ExprNode* Stale(ExprNode* node) {
    node->flags &= static_cast<std::uint8_t>(~(kExprFlagEvaluated | kExprFlagTouched));
    return CasNodeNumericFlag(node);
}

// A function node of `kind` over the nodes of a cell chain of `count` cells
// (the first cell is freed, its node becomes the first argument).
ExprNode* NodeOfCells(int kind, ArgCell* cells, int count) {
    ExprNode* node = CasNewLeaf(kind, count);
    node->args.first = cells->node;
    node->args.rest = cells->next;
    CasFree(cells);
    return CasNodeNumericFlag(node);
}

// A small non-negative integer exponent, or -1.
int SmallExponent(const ExprNode* n) {
    if (!IsKind(n, kExprInteger) || CasBigIsNegative(n->integer)) return -1;
    if (CasBigCompareWord(n->integer, kSmallExponentLimit) != 2) return -1;
    return CasBigToShort(n->integer);
}

bool HoldsKind(const ExprNode* tree, int kind) {
    if (!tree) return false;
    if (tree->kind == kind) return true;
    return CasForSomeArg(tree, [kind](const ExprNode* a) { return HoldsKind(a, kind); });
}

// Rational nodes hold a numerator and a positive denominator.
bool RationalNegative(const ExprNode* r) {
    return CasBigIsNegative(r->args.first->integer);
}

bool RationalAtMostOne(const ExprNode* r) {
    return CasBigCompare(r->args.first->integer, r->args.rest->node->integer) != 1;
}

// base^k expanded, base consumed; a zero k gives 1, one gives the base.
ExprNode* ExpandSmallPower(ExprNode* base, int k) {
    return CasExpandPower(base, CasInteger(static_cast<std::int16_t>(k)));
}

// (r + q)^n term by term: q^n, r^n and C(n, i) r^i q^(n - i) in between.
ExprNode* Binomial(ExprNode* sum, int n) {
    ExprNode* r = sum->args.first;
    ExprNode* q = sum->args.rest->node;
    ArgCell* terms = CasNewArgCell(ExpandSmallPower(CasCopyTree(q), n), nullptr);
    ArgCell* last = terms;
    auto append = [&](ExprNode* t) { last = last->next = CasNewArgCell(t, nullptr); };
    append(ExpandSmallPower(CasCopyTree(r), n));
    for (int i = 1; i < n; ++i) {
        ExprNode* c = CasBigIntToNode(
            CasBigBinomialByte(static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(i)));
        ArgCell* factors = CasNewArgCell(
            c, CasNewArgCell(ExpandSmallPower(CasCopyTree(r), i),
                             CasNewArgCell(ExpandSmallPower(CasCopyTree(q), n - i), nullptr)));
        append(CasEvalTimes(NodeOfCells(kExprTimes, factors, 3)));
    }
    CasFreeTree(sum);
    return CasEvalPlus(NodeOfCells(kExprPlus, terms, n + 1));
}

// s * s * ... (n factors) by distribution.
ExprNode* RepeatedDistribution(ExprNode* sum, int n) {
    ExprNode* result = CasCopyTree(sum);
    for (int i = 1; i < n; ++i)
        result = CasMulDistribute(result, i + 1 == n ? sum : CasCopyTree(sum));
    if (n == 1) CasFreeTree(sum);
    return result;
}

// base^r for a rational r as base^p * base^(r - p) with an integer p, so that
// the integral part can be multiplied out: x^(7/2) is x^3 * x^(1/2) and
// x^(-3/2) is x^(-2) * x^(1/2). Exponents in (0, 1] stay.
ExprNode* SplitRationalPower(ExprNode* base, ExprNode* r) {
    ExprNode* p = nullptr;
    if (RationalNegative(r)) {
        // p = -(floor(-r) + 1)
        ExprNode* f = CasNumberFloor(CasNumberNegate(CasCopyTree(r)));
        p = CasNumberNegate(CasNumberAdd(f, CasOne()));
    } else {
        p = CasNumberFloor(CasCopyTree(r));
    }
    if (CasIsZero(p)) {
        CasFreeTree(p);
        return CasNewPower(base, r);
    }
    ExprNode* rest = CasNumberAdd(r, CasNumberNegate(CasCopyTree(p)));
    ExprNode* whole =
        CasIsOne(p) ? (CasFreeTree(p), CasCopyTree(base)) : CasPow(CasCopyTree(base), p);
    return CasNewNode2(kExprTimes, whole, CasPow(base, rest));
}

ExprNode* ExpandLogArg(ExprNode* node);
ExprNode* Core(ExprNode* tree, bool again);

// Expands every argument in place; an error among them is the result.
ExprNode* ExpandArgs(ExprNode* node, bool again) {
    ExprNode* error = nullptr;
    CasVisitArgSlots(node, [&](ExprNode** slot) {
        *slot = Core(*slot, again);
        if (!IsKind(*slot, kExprError)) return false;
        error = *slot;
        *slot = CasZero();
        return true;
    });
    if (!error) return nullptr;
    CasFreeTree(node);
    return error;
}

ExprNode* ExpandProduct(ExprNode* node, bool again) {
    if (ExprNode* error = ExpandArgs(node, again)) return error;
    Stale(node);
    if (CasGetExpandMode() == kCasExpandFull) node = CasGetServices().solve.productTidyPass(node);
    node = CasEvalTimes(node);
    if (IsKind(node, kExprTimes) && CasHasArgs(node) && node->args.rest) {
        ArgCell* others = CasDetachArgs(node);
        ExprNode* first = others->node;
        ArgCell* rest = others->next;
        CasFree(others);
        node = CasMulDistribute(first, CasMulDistributeList(rest));
    }
    if (again && CasGetExpandMode() == kCasExpandFull && HoldsKind(node, kExprPower) &&
        HoldsKind(node, kExprPlus))
        node = Core(node, false);
    return CasEvalPlus(node);
}

ExprNode* ExpandPowerNode(ExprNode* node, bool again) {
    const bool full = CasGetExpandMode() == kCasExpandFull;
    ExprNode* exponent = node->args.rest->node;
    const bool integer = IsKind(exponent, kExprInteger);
    if (!full && (!integer || CasBigIsNegative(exponent->integer))) return node;
    ExprNode* base = nullptr;
    CasSplitBinary(node, &base, &exponent);
    base = Core(base, again);
    if (IsKind(base, kExprError)) {
        CasFreeTree(exponent);
        return base;
    }
    if (integer && !CasBigIsNegative(exponent->integer)) return CasExpandPower(base, exponent);
    if (integer) {
        ExprNode* power = CasExpandPower(base, CasNumberNegate(exponent));
        return CasPow(power, CasMinusOne());
    }
    if (IsKind(exponent, kExprRational)) {
        if (!RationalNegative(exponent) && RationalAtMostOne(exponent))
            return CasPow(base, exponent);
        return SplitRationalPower(base, exponent);
    }
    if (IsKind(exponent, kExprPlus)) exponent = Core(exponent, again);
    return CasPow(base, exponent);
}

ExprNode* Core(ExprNode* tree, bool again) {
    if (!tree || !CasHasArgs(tree)) return tree;
    switch (tree->kind) {
        case kExprTimes:
            return ExpandProduct(tree, again);
        case kExprPlus:
            if (ExprNode* error = ExpandArgs(tree, again)) return error;
            return CasEvaluate(Stale(tree));
        case kExprPower:
            return tree->argc >= 2 && tree->args.rest ? ExpandPowerNode(tree, again) : tree;
        case kExprAbs:
            tree->args.first = Core(tree->args.first, again);
            return tree;
        case kExprLn:
        case kExprLog:
            return CasGetExpandMode() == kCasExpandFull ? ExpandLogArg(tree) : tree;
        default:
            return tree;
    }
}

// ln and log of numbers in full expansion. Logarithms of integers, of
// rationals and of products and powers become sums of logarithms through the
// logarithm library; until it is there those stay as they are.
ExprNode* ExpandLogArg(ExprNode* node) {
    const ExprNode* p = node->args.first;
    if (!IsKind(p, kExprInteger) && !IsKind(p, kExprReal)) return node;
    if (CasIsZero(p)) return CasFreeAndError(node, 201);
    if (CasIsOne(p)) {
        CasFreeTree(node);
        return CasZero();
    }
    return node;
}

ExprNode* WithMode(int mode, ExprNode* tree, ExprNode* (*work)(ExprNode*)) {
    const ScopeExit restore([saved = CasGetExpandMode()] { CasSetExpandMode(saved); });
    CasSetExpandMode(mode);
    return work(tree);
}

// Distributes the tree in the slot; true when it changed.
bool Distribute(ExprNode** slot, bool keepSmaller) {
    ExprNode* tree = *slot;
    if (!tree || tree->kind < kExprRational || !CasHasArgs(tree)) return false;
    bool changed = false;
    CasVisitArgSlots(tree, [&](ExprNode** slot) {
        changed = Distribute(slot, keepSmaller) || changed;
        return false;
    });
    if (changed) *slot = tree = CasDispatch(Stale(tree));
    if (!IsKind(tree, kExprTimes) || !CasHasArgs(tree) ||
        !CasForSomeArg(tree, [](const ExprNode* a) { return IsKind(a, kExprPlus); }))
        return changed;
    ExprNode* acc = CasCopyTree(tree->args.first);
    for (ArgCell* c = tree->args.rest; c; c = c->next) {
        acc = CasMulDistribute(acc, CasCopyTree(c->node));
        if (IsKind(acc, kExprInteger) && CasIsZero(acc)) break;
    }
    if (keepSmaller && CasTreeSize(acc) > CasTreeSize(tree)) {
        CasFreeTree(acc);
        return changed;
    }
    CasFreeTree(tree);
    *slot = acc;
    return true;
}

ExprNode* ExpandTerm(ExprNode* t) {
    if (!IsKind(t, kExprTimes) && !IsKind(t, kExprPower)) return t;
    if (!HoldsKind(t, kExprPlus)) return t;
    return CasHasSmallPowerOfSum(t) ? CasExpandForTerms(t) : CasExpandFull(t);
}

}  // namespace

int CasGetExpandMode() {
    return CasGlobals().modes.expandMode;
}

void CasSetExpandMode(int mode) {
    CasGlobals().modes.expandMode = mode;
}

ExprNode* CasExpandPower(ExprNode* base, ExprNode* n) {
    if (IsKind(base, kExprTimes) && CasHasArgs(base)) {
        CasVisitArgSlots(base, [n](ExprNode** slot) {
            *slot = CasPow(*slot, CasCopyTree(n));
            return false;
        });
        CasFreeTree(n);
        return CasEvalTimes(Stale(base));
    }
    const int k = SmallExponent(n);
    if (IsKind(base, kExprPlus) && CasHasArgs(base) && k >= 0) {
        CasFreeTree(n);
        if (k == 0) {
            CasFreeTree(base);
            return CasOne();
        }
        if (k == 1) return base;
        if (base->argc == 2) return Binomial(base, k);
        return RepeatedDistribution(base, k);
    }
    return CasPow(base, n);
}

ExprNode* CasExpandCore(ExprNode* tree) {
    return Core(tree, true);
}

ExprNode* CasExpandForTerms(ExprNode* tree) {
    return WithMode(kCasExpandForTerms, CasEvaluate(tree), CasExpandCore);
}

ExprNode* CasExpandFull(ExprNode* tree) {
    return WithMode(kCasExpandFull, CasEvaluate(tree), CasExpandCore);
}

ExprNode* CasDistributeAll(ExprNode* tree, bool keepSmaller) {
    const ScopeExit restore([saved = CasGetExpandMode()] { CasSetExpandMode(saved); });
    CasSetExpandMode(kCasExpandFull);
    Distribute(&tree, keepSmaller);
    return tree;
}

ExprNode* CasExpandSumTerms(ExprNode* tree) {
    if (!tree || !CasHasArgs(tree)) return tree;
    const bool sum = tree->kind == kExprPlus;
    if (!sum && tree->kind != kExprList && tree->kind != kExprEqual) return tree;
    CasVisitArgSlots(tree, [sum](ExprNode** slot) {
        *slot = sum ? ExpandTerm(*slot) : CasExpandSumTerms(*slot);
        return false;
    });
    return sum ? CasEvalPlus(Stale(tree)) : Stale(tree);
}

}  // namespace tl
