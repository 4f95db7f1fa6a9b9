#include "algebra/kernel/cas_term_order.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_canonical_order.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_order.h"

namespace tl {

namespace {

bool IsPower(const ExprNode* n) {
    return n->kind == kExprPower && n->argc == 2 && CasHasArgs(n) && n->args.rest;
}

const ExprNode* BaseOf(const ExprNode* power) {
    return power->args.first;
}

const ExprNode* ExponentOf(const ExprNode* power) {
    return power->args.rest->node;
}

bool IsProduct(const ExprNode* n) {
    return n->kind == kExprTimes && CasHasArgs(n);
}

bool IsInfinityOrError(const ExprNode* n) {
    return n->kind == kExprInfinity || n->kind == kExprError;
}

int NumberOrderMode() {
    return CasGlobals().modes.numberOrder;
}

// a is a product with a numeric coefficient.
int CoefficientProductOrder(const ExprNode* a, const ExprNode* b) {
    const ExprNode* coefB = CasNumericCoefficientOf(b);
    ArgCell single{};
    const ArgCell* rest = coefB ? b->args.rest : CasFactorChain(b, &single);
    if (const int order = CasCompareArgSequences(a->args.rest, rest, 0)) return order;
    if (NumberOrderMode() == 0) return 0;
    if (coefB) return CasNumberOrder(a->args.first, coefB);
    if (IsProduct(b)) return 0;
    ExprNode* one = CasOne();
    const int order = CasNumberOrder(a->args.first, one);
    CasFreeTree(one);
    return order;
}

// A rational exponent with an even denominator on a negative number base.
bool IsNegativeEvenRoot(const ExprNode* base, const ExprNode* exponent) {
    if (!exponent || exponent->kind != kExprRational || !CasHasArgs(exponent) ||
        !exponent->args.rest)
        return false;
    if (!CasIsNumber(base) || CasNumberSign(base) >= 0) return false;
    const ExprNode* den = exponent->args.rest->node;
    return den->kind == kExprInteger &&
           (den->integer->length == 0 || (den->integer->magnitude[0] & 1) == 0);
}

bool IsRationalPower(const ExprNode* n) {
    return IsPower(n) && ExponentOf(n)->kind == kExprRational;
}

}  // namespace

const ExprNode* CasNumericCoefficientOf(const ExprNode* term) {
    if (!term || !IsProduct(term) || !CasIsNumberOrComplex(term->args.first)) return nullptr;
    return term->args.first;
}

const ArgCell* CasFactorChain(const ExprNode* t, ArgCell* single) {
    if (IsProduct(t)) {
        single->node = t->args.first;
        single->next = t->args.rest;
    } else {
        single->node = const_cast<ExprNode*>(t);
        single->next = nullptr;
    }
    return single;
}

int CasIsNegativeOrProperFraction(const ExprNode* e) {
    if (!e || !CasIsNumber(e)) return 0;
    const int sign = CasNumberSign(e);
    if (sign < 0) return 1;
    if (sign == 0) return 0;
    ExprNode* one = CasOne();
    const int order = CasNumberCompare(e, one);
    CasFreeTree(one);
    return order == 2 ? 1 : 0;
}

int CasTermOrder(const ExprNode* a, const ExprNode* b) {
    if (a == b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    const bool numA = CasIsNumberOrComplex(a);
    const bool numB = CasIsNumberOrComplex(b);
    if (numA && numB) return NumberOrderMode() != 0 ? CasNumberOrder(a, b) : 0;
    if (numA) return -1;
    if (numB) return 1;
    if (IsInfinityOrError(a)) return -1;
    if (IsInfinityOrError(b)) return 1;

    if (CasNumericCoefficientOf(a)) return CoefficientProductOrder(a, b);
    if (IsProduct(a) && !IsProduct(b)) {
        if (const int order = CasTermOrder(a->args.first, b)) return order;
    }
    if (IsProduct(b)) {
        if (CasNumericCoefficientOf(b)) return -CasTermOrder(b, a);
        if (!IsProduct(a)) {
            if (const int order = CasTermOrder(a, b->args.first)) return order;
        }
    }

    if (IsPower(a)) {
        if (IsPower(b)) {
            if (const int order = CasTreeCompare(BaseOf(a), BaseOf(b))) return order;
            const ExprNode* ea = ExponentOf(a);
            const ExprNode* eb = ExponentOf(b);
            if (CasIsNumber(ea) && CasIsNumber(eb)) {
                const int order = CasNumberCompare(ea, eb);
                if (order == 1) return 1;
                if (order == 2) return -1;
                if (order == 0) return 0;
            }
            return CasTreeCompare(ea, eb);
        }
        if (const int order = CasTreeCompare(BaseOf(a), b)) return order;
        return CasIsNegativeOrProperFraction(ExponentOf(a)) ? -1 : 1;
    }
    if (IsPower(b)) {
        if (const int order = CasTreeCompare(a, BaseOf(b))) return order;
        return CasIsNegativeOrProperFraction(ExponentOf(b)) ? 1 : -1;
    }
    return CasTreeCompare(a, b);
}

int CasCompareWithoutCoefficients(const ExprNode* a, const ExprNode* b) {
    // The rest of a product after its coefficient: its one remaining factor,
    // or a product shell on the stack sharing the product's cells.
    auto strip = [](const ExprNode* n, ExprNode* shell) -> const ExprNode* {
        if (!CasNumericCoefficientOf(n) || !n->args.rest) return n;
        if (!n->args.rest->next) return n->args.rest->node;
        *shell = *n;
        shell->argc = static_cast<std::uint16_t>(n->argc - 1);
        shell->args.first = n->args.rest->node;
        shell->args.rest = n->args.rest->next;
        return shell;
    };
    ExprNode shellA{};
    ExprNode shellB{};
    return CasTreeCompare(strip(a, &shellA), strip(b, &shellB));
}

int CasIsNegationPair(const ExprNode* a, const ExprNode* b) {
    auto negates = [](const ExprNode* p, const ExprNode* x) {
        return IsProduct(p) && p->argc == 2 && p->args.rest &&
               CasIsIntegerMinusN(p->args.first, 1) && CasTreeEqual(p->args.rest->node, x);
    };
    if (!a || !b) return 0;
    return negates(a, b) || negates(b, a) ? 1 : 0;
}

int CasFactorOrder(ExprNode* a, ExprNode* b) {
    if (a == b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    const bool powA = IsPower(a);
    const bool powB = IsPower(b);
    if (powA || powB) {
        if (CasIsNumberOrComplex(a) && IsRationalPower(b)) return -1;
        if (IsRationalPower(a) && CasIsNumberOrComplex(b)) return 1;
        ExprNode* s = powA ? a->args.first : a;
        ExprNode* t = powB ? b->args.first : b;
        const ExprNode* r = powA ? ExponentOf(a) : nullptr;
        const ExprNode* u = powB ? ExponentOf(b) : nullptr;
        const bool symbolicExponent = (r && !CasIsNumber(r)) || (u && !CasIsNumber(u));
        const int e = symbolicExponent ? CasTreeCompare(s, t) : CasCompareWithoutCoefficients(s, t);
        if (!CasComplexCalc()) {
            if (e == 0 && CasTreeCompare(r, u) == 0) return 0;
            if (IsNegativeEvenRoot(s, r)) return -1;
            if (IsNegativeEvenRoot(t, u)) return 1;
        }
        if (e == 0 || !r || !u) return e;
        if (CasTreeCompare(r, u) != 0 && !CasIsNegationPair(r, u)) {
            int order;
            if (IsPower(s))
                order = CasTreeCompare(s, b);
            else if (IsPower(t))
                order = CasTreeCompare(a, t);
            else
                order = CasTreeCompare(s, t);
            if (order) return order;
            (IsPower(t) ? a : b)->kind = kExprPowerMarker;
            return 0;
        }
        if ((CasIsNumber(s) && CasNumberSign(s) >= 0) || (CasIsNumber(t) && CasNumberSign(t) >= 0))
            return 0;
    }
    if (IsProduct(a) || IsProduct(b)) return CasTreeCompare(a, b);
    return CasTermOrder(a, b);
}

ExprNode* CasSplitNumericCoefficient(ExprNode** factor) {
    if (!CasNumericCoefficientOf(*factor) || !(*factor)->args.rest) return CasOne();
    ExprNode* coefficient = CasCopyTree((*factor)->args.first);
    *factor = CasTakeSecondArg(*factor);
    return coefficient;
}

}  // namespace tl
