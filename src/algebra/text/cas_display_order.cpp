#include "algebra/text/cas_display_order.h"

#include "algebra/kernel/cas_canonical_order.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/cas_text_kinds.h"

namespace tl {

namespace {


// Sets the evaluation level for a scope, and puts the old one back when a
// raise unwinds too.
class EvalLevelScope {
public:
    explicit EvalLevelScope(int level) : old_(CasSetEvalLevel(level)) {}
    ~EvalLevelScope() { CasSetEvalLevel(old_); }
    EvalLevelScope(const EvalLevelScope&) = delete;
    EvalLevelScope& operator=(const EvalLevelScope&) = delete;

private:
    int old_;
};

bool Is(const ExprNode* n, int kind) {
    return n && n->kind == kind;
}
bool IsHeld(const ExprNode* n) {
    return (n->flags & kExprFlagKeepOrder) != 0;
}
const ExprNode* SecondArg(const ExprNode* n) {
    return CasHasArgs(n) && n->args.rest ? n->args.rest->node : nullptr;
}

// Two numbers by value, the smaller first; all equal at evaluation level 0.
int ValueOrder(const ExprNode* a, const ExprNode* b) {
    if (CasGetEvalLevel() == 0) return 0;
    CasNumberOrderScope byValue(1);
    return -CasNumberOrder(a, b);
}

int ProductFactorCompare(const ExprNode* a, const ExprNode* b) {
    for (;;) {
        if (a == b) return 0;
        if (!a) return -1;
        if (!b) return 1;
        const bool numA = CasIsNumberOrComplex(a), numB = CasIsNumberOrComplex(b);
        if (numA && numB) return ValueOrder(a, b);
        if (numA) return -1;
        if (numB) return 1;
        if (Is(a, kExprInfinity) || Is(a, kExprError)) return -1;
        if (Is(b, kExprInfinity) || Is(b, kExprError)) return 1;
        if (Is(a, kExprNegate) && CasHasArgs(a)) {
            a = a->args.first;
            continue;
        }
        if (Is(b, kExprNegate) && CasHasArgs(b)) {
            b = b->args.first;
            continue;
        }
        break;
    }
    const bool powA = Is(a, kExprPower) && CasHasArgs(a);
    const bool powB = Is(b, kExprPower) && CasHasArgs(b);
    if (powA && powB) {
        if (const int order = ProductFactorCompare(a->args.first, b->args.first)) return order;
        const ExprNode* ea = SecondArg(a);
        const ExprNode* eb = SecondArg(b);
        if (CasIsNumber(ea) && CasIsNumber(eb)) {
            const int order = CasNumberCompare(ea, eb);
            return order == 1 ? 1 : order == 2 ? -1 : 0;
        }
        return CasTreeCompare(ea, eb);
    }
    if (powA) {
        if (const int order = ProductFactorCompare(a->args.first, b)) return order;
        return CasIntegerSignCompare(SecondArg(a), 1);
    }
    if (powB) {
        if (const int order = ProductFactorCompare(a, b->args.first)) return order;
        return -CasIntegerSignCompare(SecondArg(b), 1);
    }
    if (Is(a, kExprName)) {
        if (!Is(b, kExprName)) return -1;
        const int xyzA = CasIsCoordinateName(a->name.text);
        const int xyzB = CasIsCoordinateName(b->name.text);
        if (xyzA != xyzB) return xyzA ? 1 : -1;
        return -CasNameOrder(a->name.text, b->name.text);
    }
    if (Is(b, kExprName)) return 1;
    return -CasTreeCompare(a, b);
}

int SumTermCompare(const ExprNode* a, const ExprNode* b) {
    const bool groupA = Is(a, kExprGrouping), groupB = Is(b, kExprGrouping);
    if (groupA != groupB) return groupA ? -1 : 1;
    return CasDisplayOrder(a, b);
}

// -1 times the term, distributed over a sum and ordered for display.
ExprNode* NegatedForDisplay(ExprNode* term) {
    return CasSortForDisplay(CasMulDistribute(CasMinusOne(), term));
}

// --- the "arrange" order ---------------------------------------------------------

bool IsReciprocal(const ExprNode* n) {
    return Is(n, kExprPower) && CasHasArgs(n) && !IsHeld(n) && CasIsIntegerMinusN(SecondArg(n), 1);
}

// Each factor after the first that is a reciprocal divides the factor taken
// before it: a*b^-1*c^-1 becomes (a/b)/c.
ExprNode* ReciprocalsToDivisions(ExprNode* tree) {
    if (!CasHasArgs(tree)) return tree;
    CasMapArgs(&tree, ReciprocalsToDivisions);
    if (!Is(tree, kExprTimes) || tree->argc < 2 || !CasHasArgs(tree) || CasGetDisplayHeld())
        return tree;
    ExprNode** previous = &tree->args.first;
    ArgCell** link = &tree->args.rest;
    while (ArgCell* cell = *link) {
        if (!IsReciprocal(cell->node)) {
            previous = &cell->node;
            link = &cell->next;
            continue;
        }
        ExprNode* power = cell->node;
        ExprNode* base = power->args.first;
        ExprNode* exponent = power->args.rest->node;
        CasFreeShell(power);
        CasFreeTree(exponent);
        *previous = CasNewNode2(kKindDivide, *previous, base);
        *link = cell->next;
        CasFree(cell);
        --tree->argc;
    }
    return tree->argc == 1 ? CasTakeFirstArgAndFree(tree) : tree;
}

// A term rewritten for a comparison only; the rewritten copy is freed with it.
class Rewritten {
public:
    explicit Rewritten(const ExprNode* term) : view_(term) {}
    ~Rewritten() { CasFreeTree(own_); }
    Rewritten(const Rewritten&) = delete;
    Rewritten& operator=(const Rewritten&) = delete;
    const ExprNode* get() const { return view_; }
    void Replace(ExprNode* copy) {
        CasFreeTree(own_);
        own_ = copy;
        view_ = copy;
    }

private:
    const ExprNode* view_;
    ExprNode* own_ = nullptr;
};

// -x as -1 times x: a leading number of a product or division takes the sign.
void NegationAsProduct(Rewritten& term) {
    const ExprNode* n = term.get();
    if (!Is(n, kExprNegate) || !CasHasArgs(n)) return;
    const ExprNode* operand = n->args.first;
    if ((Is(operand, kExprTimes) || Is(operand, kKindDivide)) && CasHasArgs(operand) &&
        CasIsNumber(operand->args.first)) {
        ExprNode* copy = CasCopyTree(operand);
        copy->args.first = CasMulDistribute(CasMinusOne(), copy->args.first);
        term.Replace(copy);
        return;
    }
    term.Replace(CasNewNode2(kExprTimes, CasMinusOne(), CasCopyTree(operand)));
}

// x/y as x*y^-1, and x/z^e as x*z^-e; a product x takes the factor in.
void DivisionAsProduct(Rewritten& term) {
    const ExprNode* n = term.get();
    if (!Is(n, kKindDivide) || !CasHasArgs(n) || !n->args.rest) return;
    const ExprNode* y = n->args.rest->node;
    ExprNode* reciprocal;
    if (Is(y, kExprPower) && CasHasArgs(y) && y->args.rest)
        reciprocal = CasNewNode2(kExprPower, CasCopyTree(y->args.first),
                                 CasMul(CasMinusOne(), CasCopyTree(y->args.rest->node)));
    else
        reciprocal = CasNewNode2(kExprPower, CasCopyTree(y), CasMinusOne());
    ExprNode* x = CasCopyTree(n->args.first);
    if (Is(x, kExprTimes) && CasHasArgs(x)) {
        ArgCell** link = &x->args.rest;
        while (*link) link = &(*link)->next;
        *link = CasNewArgCell(reciprocal, nullptr);
        ++x->argc;
        term.Replace(x);
        return;
    }
    term.Replace(CasNewNode2(kExprTimes, x, reciprocal));
}

int ArrangeFactorCompare(const ExprNode* a, const ExprNode* b) {
    Rewritten ra(a), rb(b);
    NegationAsProduct(ra);
    NegationAsProduct(rb);
    return ProductFactorCompare(ra.get(), rb.get());
}

bool StartsWithOne(const ExprNode* n) {
    return Is(n, kExprTimes) && CasHasArgs(n) && CasIsOne(n->args.first);
}

// -1 when only a has the property, 1 when only b has it, else 0.
template <typename Pred>
int FirstHaving(const ExprNode* a, const ExprNode* b, Pred pred) {
    const bool pa = pred(a), pb = pred(b);
    return pa == pb ? 0 : pa ? -1 : 1;
}

int ArrangeTermCompare(const ExprNode* a, const ExprNode* b) {
    Rewritten ra(a), rb(b);
    NegationAsProduct(ra);
    NegationAsProduct(rb);
    DivisionAsProduct(ra);
    DivisionAsProduct(rb);
    if (const int order = -FirstHaving(ra.get(), rb.get(), [](const ExprNode* n) {
            return Is(n, kExprGrouping);
        }))
        return order;
    if (const int order = -CasDisplayOrder(ra.get(), rb.get())) return order;
    // Ties: divisions first, then terms that are not negations, then products
    // that do not start with 1.
    if (const int order =
            FirstHaving(a, b, [](const ExprNode* n) { return Is(n, kKindDivide); }))
        return order;
    if (const int order =
            -FirstHaving(a, b, [](const ExprNode* n) { return Is(n, kExprNegate); }))
        return order;
    return -FirstHaving(a, b, StartsWithOne);
}

ExprNode* ArrangeSort(ExprNode* tree) {
    if (!tree || CasIsLeafKind(tree->kind)) return tree;
    CasMapArgs(&tree, ArrangeSort);
    if (Is(tree, kExprTimes)) CasSortArgs(tree, 1, ArrangeFactorCompare);
    if (Is(tree, kExprPlus)) CasSortArgs(tree, 1, ArrangeTermCompare);
    return tree;
}

}  // namespace

ExprNode* CasSortForDisplay(ExprNode* tree) {
    if (!tree || CasIsLeafKind(tree->kind) || IsHeld(tree) || CasGetDisplayHeld()) return tree;
    CasMapArgs(&tree, CasSortForDisplay);
    switch (tree->kind) {
        case kExprTimes:
            CasSortArgs(tree, 1, ProductFactorCompare);
            break;
        case kExprPlus:
            CasSortArgs(tree, -1, SumTermCompare);
            break;
        case kKindMinus:
            if (tree->argc < 2 || !CasHasArgs(tree)) break;
            for (ArgCell* c = tree->args.rest; c; c = c->next) c->node = NegatedForDisplay(c->node);
            tree->kind = kExprPlus;
            break;
        default:
            break;
    }
    return tree;
}

ExprNode* CasSortForDisplayLevel1(ExprNode* tree) {
    EvalLevelScope level(1);
    return CasSortForDisplay(tree);
}

ExprNode* CasArrangeOrder(ExprNode* tree) {
    EvalLevelScope level(1);
    return ArrangeSort(ReciprocalsToDivisions(tree));
}

}  // namespace tl
