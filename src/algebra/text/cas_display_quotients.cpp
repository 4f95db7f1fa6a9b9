// The display steps that build quotients: the Assistant's quotients,
// negative powers and quotients of products.
#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/cas_display_nodes.h"
#include "algebra/text/cas_display_steps.h"
#include "algebra/text/cas_text_kinds.h"

namespace tl {

using display::EmptyNode;
using display::Is;
using display::Opaque;
using display::Second;

namespace {

bool IsBinary(const ExprNode* n, int kind) {
    return Is(n, kind) && n->argc == 2 && n->args.rest;
}

bool NegatedExponentPower(const ExprNode* f) {
    return IsBinary(f, kExprPower) && !CasIsHeldNode(f) && Is(Second(f), kExprNegate);
}

// An integer above 1: 1/x of it can be a well-formed rational.
bool IntegerAboveOne(const ExprNode* x) {
    return Is(x, kExprInteger) && !CasBigIsNegative(x->integer) && !CasIsZero(x) && !CasIsOne(x);
}

ExprNode* Quotient(ExprNode* num, ExprNode* den) {
    if (Is(num, kExprInteger) && IntegerAboveOne(den)) {
        ExprNode* q = CasNewNode2Numeric(kExprRational, num, den);
        q->flags |= kExprFlagEvaluated;
        return q;
    }
    return CasNewNode2Flags(kKindDivide, num, den);
}

// The side of a quotient from its collected factors: none is 1, one is
// itself.
ExprNode* Side(ExprNode* factors) {
    ExprNode* side = display::UnwrapSingle(factors);
    return side ? side : CasOne();
}

// x^n for a positive exponent n, the base alone for 1.
ExprNode* PositivePower(ExprNode* base, ExprNode* n) {
    if (CasIsOne(n)) {
        CasFreeTree(n);
        return base;
    }
    return CasNewPower(base, n);
}

}  // namespace

// --- Assistant quotients ----------------------------------------------------------------

ExprNode* CasAssistantQuotients(ExprNode* tree) {
    if (!CasGetAssistantDisplay() || Opaque(tree)) return tree;
    CasMapArgs(&tree, CasAssistantQuotients);
    if (!Is(tree, kExprTimes) || tree->argc < 2 || CasGetDisplayHeld()) return tree;
    bool split = false;
    for (const ArgCell* c = tree->args.rest; c && !split; c = c->next)
        split = NegatedExponentPower(c->node);
    if (!split) return tree;

    ExprNode* num = EmptyNode(kExprTimes);
    ExprNode* den = EmptyNode(kExprTimes);
    ExprNode* first = CasPopFirstArg(tree);
    if (IsBinary(first, kExprRational)) {
        ExprNode* n = CasPopFirstArg(first);
        ExprNode* d = CasPopFirstArg(first);
        CasFreeTree(first);
        if (CasIsIntegerN(n, 1))
            CasFreeTree(n);
        else
            CasAppendArg(num, n);
        CasAppendArg(den, d);
    } else {
        CasAppendArg(num, first);
    }
    while (tree->argc > 0) {
        ExprNode* f = CasPopFirstArg(tree);
        if (!NegatedExponentPower(f)) {
            CasAppendArg(num, f);
            continue;
        }
        ExprNode* base = CasPopFirstArg(f);
        ExprNode* n = CasTakeFirstArgAndFree(CasPopFirstArg(f));
        CasFreeTree(f);
        if (Is(n, kExprTimes) && CasHasArgs(n) && n->args.rest && CasIsIntegerN(n->args.first, 1)) {
            CasDropFirstArg(n);
            n = display::UnwrapSingle(n);
        }
        CasAppendArg(den, PositivePower(base, n));
    }
    CasFreeTree(tree);
    ExprNode* numerator = Side(num);
    if (den->argc == 0) {
        CasFreeTree(den);
        return numerator;
    }
    return CasNewNode2Flags(kKindDivide, numerator, Side(den));
}

// --- negative powers -----------------------------------------------------------------------

ExprNode* CasNegativePowers(ExprNode* tree) {
    if (IsBinary(tree, kExprPower)) {
        ExprNode* exponent = Second(tree);
        if (Is(tree->args.first, kExprEuler)) {
            if (!CasIsIntegerN(exponent, 1)) return tree;
            ExprNode* e = CasPopFirstArg(tree);
            CasFreeTree(tree);
            return e;
        }
        if (Is(exponent, kExprNegate) && CasHasArgs(exponent)) {
            ExprNode* base = CasPopFirstArg(tree);
            ExprNode* n = CasTakeFirstArgAndFree(CasPopFirstArg(tree));
            CasFreeTree(tree);
            tree = Quotient(CasOne(), PositivePower(base, n));
        }
    }
    if (Opaque(tree)) return tree;
    CasMapArgs(&tree, CasNegativePowers);
    return tree;
}

// --- product quotients ------------------------------------------------------------------------

namespace {

bool HasQuotientFactor(const ExprNode* product) {
    return CasForSomeArg(product, [](const ExprNode* f) {
        if (IsBinary(f, kKindDivide) || IsBinary(f, kExprRational)) return true;
        return Is(f, kExprTimes) && HasQuotientFactor(f);
    });
}

void SplitFactor(ExprNode* f, ExprNode* num, ExprNode* den) {
    if (IsBinary(f, kKindDivide) || IsBinary(f, kExprRational)) {
        ExprNode* a = CasPopFirstArg(f);
        ExprNode* b = CasPopFirstArg(f);
        CasFreeTree(f);
        if (CasIsOne(a))
            CasFreeTree(a);
        else
            CasAppendArg(num, a);
        CasAppendArg(den, b);
        return;
    }
    if (Is(f, kExprTimes) && CasHasArgs(f)) {
        while (f->argc > 0) SplitFactor(CasPopFirstArg(f), num, den);
        CasFreeTree(f);
        return;
    }
    CasAppendArg(num, f);
}

}  // namespace

ExprNode* CasProductQuotients(ExprNode* tree) {
    if (CasGetAssistantDisplay()) return tree;
    if (Is(tree, kExprTimes) && HasQuotientFactor(tree)) {
        ExprNode* num = EmptyNode(kExprTimes);
        ExprNode* den = EmptyNode(kExprTimes);
        SplitFactor(tree, num, den);
        ExprNode* numerator = Side(num);
        ExprNode* denominator = Side(den);
        if (CasIsOne(denominator)) {
            CasFreeTree(denominator);
            tree = numerator;
        } else {
            tree = Quotient(numerator, denominator);
        }
    }
    if (Opaque(tree)) return tree;
    CasMapArgs(&tree, CasProductQuotients);
    return tree;
}

}  // namespace tl
