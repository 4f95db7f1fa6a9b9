#include "algebra/text/cas_display_steps.h"

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_complex_parts.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product_merge.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/cas_display_nodes.h"
#include "algebra/text/cas_text_kinds.h"
#include "numbers/bcd_rounding.h"

namespace tl {

using display::Is;
using display::Opaque;
using display::Second;
using display::Times;

bool CasIsHeldNode(const ExprNode* node) {
    return node && (node->flags & kExprFlagKeepOrder) != 0;
}

ExprNode* CasImagUnitName() {
    return CasNewNameChar(kImagUnitChar);
}

// --- near-unit reals -----------------------------------------------------------------

ExprNode* CasNearUnitReals(ExprNode* tree) {
    if (!tree) return tree;
    if (Is(tree, kExprReal)) {
        BcdReal rounded = tree->real;
        // The rounding keeps one digit fewer than it is asked for.
        BcdRoundSignificant(rounded, 12);
        if (CasRealIsOne(rounded) || CasRealIsMinusOne(rounded)) tree->real = rounded;
        return tree;
    }
    if (!Is(tree, kExprError)) CasMapArgs(&tree, CasNearUnitReals);
    return tree;
}

// --- double inequalities ---------------------------------------------------------------

namespace {

// -1 for < and <=, +1 for > and >=.
int Direction(const ExprNode* rel) {
    return rel->kind == kExprLess || rel->kind == kExprLessEqual ? -1 : 1;
}

bool PlainInequality(const ExprNode* n) {
    return n && CasIsInequalityKind(n->kind) && n->argc == 2 && n->args.rest &&
           !CasIsInequalityKind(n->args.first->kind) && !CasIsInequalityKind(Second(n)->kind);
}

bool SameSide(const ExprNode* a, const ExprNode* b) {
    return CasTreeCompare(a, b) == 0;
}

// The mirrored relation (x > c as c < x); false when the service left the
// direction as it was, as its default does before the equation library
// registers: a chain is then not built.
bool Swap(ExprNode** rel) {
    const int before = Direction(*rel);
    *rel = CasGetServices().solve.swapRelationSides(*rel);
    return PlainInequality(*rel) && Direction(*rel) == -before;
}

// q with its left side replaced by the whole relation p (q's shared side
// freed).
ExprNode* Chain(ExprNode* p, ExprNode* q) {
    CasFreeTree(q->args.first);
    q->args.first = p;
    q->flags = static_cast<std::uint8_t>(q->flags & ~kExprFlagNumeric);
    return q;
}

ExprNode* ChainAnd(ExprNode* node) {
    if (!Is(node, kExprAnd) || node->argc != 2 || !node->args.rest) return node;
    ExprNode* a = node->args.first;
    ExprNode* b = Second(node);
    if (!PlainInequality(a) || !PlainInequality(b)) return node;
    const int da = Direction(a), db = Direction(b);
    const auto left = [](const ExprNode* r) { return r->args.first; };
    const auto right = [](const ExprNode* r) { return Second(r); };
    // The relations are mirrored in place; the and-node keeps them until the
    // chain is built.
    ExprNode*& first = node->args.first;
    ExprNode*& second = node->args.rest->node;
    ExprNode* result = nullptr;
    if (da < 0 && db < 0) {
        if (SameSide(right(a), left(b)))
            result = Chain(a, b);
        else if (SameSide(left(a), right(b)))
            result = Chain(b, a);
    } else if (da > 0 && db > 0) {
        if (SameSide(right(a), left(b))) {
            if (Swap(&second) && Swap(&first)) result = Chain(second, first);
        } else if (SameSide(left(a), right(b))) {
            if (Swap(&first) && Swap(&second)) result = Chain(first, second);
        }
    } else {
        ExprNode*& l = da < 0 ? first : second;
        ExprNode*& g = da < 0 ? second : first;
        if (SameSide(left(l), left(g))) {
            if (Swap(&g)) result = Chain(g, l);
        } else if (SameSide(right(l), right(g))) {
            if (Swap(&g)) result = Chain(l, g);
        }
    }
    if (!result) return node;
    CasFreeShell(node);
    return result;
}

}  // namespace

ExprNode* CasDoubleInequalities(ExprNode* tree) {
    if (Opaque(tree)) return tree;
    CasMapArgs(&tree, CasDoubleInequalities);
    return ChainAnd(tree);
}

// --- imaginary unit last -----------------------------------------------------------------

ExprNode* CasImagUnitLast(ExprNode* tree) {
    if (Opaque(tree) || CasIsHeldNode(tree) || CasGetDisplayHeld()) return tree;
    CasMapArgs(&tree, CasImagUnitLast);
    if (!Is(tree, kExprTimes)) return tree;
    ExprNode* product = tree;
    if (!CasDropImagUnit(&product)) return tree;
    if (Is(product, kExprTimes)) {
        CasAppendArg(product, CasImaginaryUnit());
        return product;
    }
    return Times(product, CasImaginaryUnit());
}

// --- complex display ------------------------------------------------------------------------

namespace {

// a + b i, or b i + a in the term order.
ExprNode* Sum(ExprNode* a, ExprNode* bi) {
    if (CasGlobals().modes.termOrder) return CasNewNode2(kExprPlus, bi, a);
    return CasNewNode2(kExprPlus, a, bi);
}

ExprNode* ComplexNumberForm(ExprNode* z) {
    const bool ad = CasGetAssistantDisplay() != 0;
    ExprNode* a = CasPopFirstArg(z);
    ExprNode* b = CasPopFirstArg(z);
    CasFreeTree(z);
    if (CasIsZero(b)) {
        CasFreeTree(b);
        if (!CasIsZero(a)) return a;
        CasFreeTree(a);
        return CasZero();
    }
    ExprNode* bi = nullptr;
    bool minusUnit = false;
    if (CasIsOne(b)) {
        CasFreeTree(b);
        bi = CasImagUnitName();
    } else if (ad && CasIsMinusOne(b)) {
        CasFreeTree(b);
        bi = CasImagUnitName();
        minusUnit = true;
    } else {
        bi = Times(b, CasImagUnitName());
    }
    if (CasIsZero(a)) {
        CasFreeTree(a);
        return minusUnit ? display::Negation(bi) : bi;
    }
    if (minusUnit) return CasNewNode2(kKindMinus, a, bi);
    return Sum(a, bi);
}

bool IsImagUnit(const ExprNode* n) {
    if (CasIsImaginaryUnitNode(n)) return true;
    return Is(n, kExprName) &&
           static_cast<unsigned char>(n->name.text[0]) == (kImagUnitChar >> 8) &&
           static_cast<unsigned char>(n->name.text[1]) == (kImagUnitChar & 0xFF) &&
           n->name.text[2] == '\0';
}

// re + im i with a zero part left out.
ExprNode* ReduceRealImag(ExprNode* s) {
    if (!Is(s, kExprPlus) || s->argc != 2) return s;
    ExprNode* re = s->args.first;
    ExprNode* imTerm = Second(s);
    ExprNode* im = nullptr;
    if (IsImagUnit(imTerm)) {
        if (CasIsZero(re)) {
            CasFreeShell(s);
            CasFreeTree(re);
            return imTerm;
        }
        return s;
    }
    if (!Is(imTerm, kExprTimes) || imTerm->argc != 2 || !IsImagUnit(Second(imTerm))) return s;
    im = imTerm->args.first;
    if (CasIsZero(im)) {
        CasFreeShell(s);
        CasFreeTree(imTerm);
        return re;
    }
    if (CasIsZero(re)) {
        CasFreeShell(s);
        CasFreeTree(re);
        return imTerm;
    }
    return s;
}

ExprNode* ComplexWalk(ExprNode* tree);

ExprNode* DirectionForm(ExprNode* direction) {
    const CasSolveServices& solve = CasGetServices().solve;
    ExprNode* s = CasNewNode1Eval(kExprSignum, direction);
    // The expansion answers a symbolic complex value; its sum form is reduced.
    if (!solve.hasSpecialFn(s)) s = ReduceRealImag(solve.complexToSum(solve.complexExpandTree(s)));
    return ComplexWalk(s);
}

ExprNode* ComplexWalk(ExprNode* tree) {
    if (!tree) return tree;
    if (CasIsUnsignedInfinity(tree)) {
        CasFreeTree(tree);
        return CasNewLeaf(kExprUndefined, 0);
    }
    if (Is(tree, kExprInfinity) && CasHasArgs(tree) && Is(tree->args.first, kExprComplex)) {
        ExprNode* direction = CasTakeFirstArgAndFree(tree);
        return Times(CasPlusInfinity(), DirectionForm(direction));
    }
    if (Is(tree, kExprComplex) && tree->argc == 2) return ComplexNumberForm(tree);
    if (Opaque(tree)) return tree;
    CasMapArgs(&tree, ComplexWalk);
    if (Is(tree, kExprPlus) || Is(tree, kExprTimes)) CasFlattenAssoc(tree);
    return tree;
}

}  // namespace

ExprNode* CasComplexDisplay(ExprNode* tree) {
    if (!tree) return tree;
    if (!CasGetComplexResults() && CasResultMayBeComplex(tree))
        tree = CasAttachError(tree, kCasNonReal);
    return ComplexWalk(tree);
}

// --- powers of e ------------------------------------------------------------------------------

ExprNode* CasPowersOfE(ExprNode* tree) {
    if (Is(tree, kExprEuler)) return CasNewNode2Flags(kExprPower, tree, CasOne());
    if (Is(tree, kExprPower) && CasHasArgs(tree) && Is(tree->args.first, kExprEuler)) {
        if (tree->args.rest) tree->args.rest->node = CasPowersOfE(tree->args.rest->node);
        return tree;
    }
    if (Opaque(tree)) return tree;
    CasMapArgs(&tree, CasPowersOfE);
    return tree;
}

// --- wrapper removal --------------------------------------------------------------------------

ExprNode* CasRemoveWrappers(ExprNode* tree) {
    if (Opaque(tree)) return tree;
    CasMapArgs(&tree, CasRemoveWrappers);
    switch (tree->kind) {
        case kExprHold:
        case kKindParserWrapper:
        case kExprLocalBinding:
        case kKindSubstitution:
        case kExprGrouping: {
            ExprNode* first = CasPopFirstArg(tree);
            CasFreeTree(tree);
            return first;
        }
        case kKindImplicitTimes:
            tree->kind = kExprTimes;
            return tree;
        default:
            return tree;
    }
}

// --- Assistant powers ------------------------------------------------------------------------

namespace {

bool IsOneHalf(const ExprNode* x) {
    if (Is(x, kExprRational) && x->argc == 2)
        return CasIsIntegerN(x->args.first, 1) && CasIsIntegerN(Second(x), 2);
    if (Is(x, kKindDivide) && x->argc == 2)
        return CasIsIntegerN(x->args.first, 1) && CasIsIntegerN(Second(x), 2);
    return false;
}

}  // namespace

ExprNode* CasAssistantPowers(ExprNode* tree) {
    if (Opaque(tree)) return tree;
    CasMapArgs(&tree, CasAssistantPowers);
    if (Is(tree, kExprPlus) || Is(tree, kExprTimes)) {
        CasFlattenAssoc(tree);
        return tree;
    }
    if (Is(tree, kExprPower) && tree->argc == 2 && tree->args.rest) {
        ExprNode* exponent = Second(tree);
        if (Is(tree->args.first, kExprEuler) && CasIsIntegerN(exponent, 1)) {
            ExprNode* e = CasPopFirstArg(tree);
            CasFreeTree(tree);
            return e;
        }
        if (IsOneHalf(exponent)) {
            ExprNode* base = CasPopFirstArg(tree);
            CasFreeTree(tree);
            return CasNewNode1(kKindSquareRoot, base);
        }
        return tree;
    }
    if (Is(tree, kKindMinus) && tree->argc == 2 && tree->args.rest) {
        tree->args.rest->node = display::Negation(tree->args.rest->node);
        tree->kind = kExprPlus;
        CasFlattenAssoc(tree);
    }
    return tree;
}

}  // namespace tl
