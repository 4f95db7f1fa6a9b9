#include "algebra/kernel/cas_fn_gcd.h"

#include "algebra/kernel/big_gcd.h"
#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_held_factors.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_poly_gcd.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr int kSignZero = 0;
constexpr int kSignNegative = 2;
constexpr int kSignUndecided = 3;

bool HasMatrixArg(const ExprNode* node) {
    return CasForSomeArg(node, [](const ExprNode* a) { return a->kind == kExprMatrix; });
}

int IsHeldFactorKind(const ExprNode* n) {
    return n->kind == kExprHeldFactor || n->kind == kExprUnmergedProduct ? 1 : 0;
}

int IsHeldFactor(const ExprNode* n) {
    return n->kind == kExprHeldFactor ? 1 : 0;
}

bool UndefinedLike(const ExprNode* t) {
    return CasIsUnsignedInfinity(t) || t->kind == kExprError || t->kind == kExprUndefined;
}

ExprNode* Undefined(ExprNode* a, ExprNode* b) {
    CasFreeTree(a);
    CasFreeTree(b);
    return CasNewLeaf(kExprUndefined, 0);
}

// The steps both handlers start with; true when *node is the final result.
bool Prelude(ExprNode** node, CasTreePred heldKinds) {
    if (HasMatrixArg(*node)) {
        *node = CasAttachError(*node, kCasWrongArgumentType);
        return true;
    }
    if (CasCheckBinaryArgs(node)) return true;
    if (CasInAppCall()) return true;
    if ((*node)->argc != 2) return true;
    if (CasTreeAny(*node, heldKinds)) {
        *node = CasEvaluate(CasReleaseHeldFactors(*node));
        return true;
    }
    return false;
}

// |g| for a numeric g: negated when known negative, abs(g) when undecided.
ExprNode* NonNegative(ExprNode* g) {
    if (CasIsPlusInfinity(g)) return g;
    const int sign = CasGetServices().solve.sign(g);
    if (sign == kSignNegative) return CasMulDistribute(CasMinusOne(), g);
    if (sign == kSignUndecided) return CasNewNode1Eval(kExprAbs, g);
    return g;
}

// --- polynomial results without denominators ------------------------------------------

bool IsNaturalPower(const ExprNode* t) {
    return t->kind == kExprPower && CasHasArgs(t) && t->args.rest &&
           t->args.rest->node->kind == kExprInteger &&
           !CasBigIsNegative(t->args.rest->node->integer);
}

bool IsNamePower(const ExprNode* f) {
    return f->kind == kExprName || (IsNaturalPower(f) && f->args.first->kind == kExprName);
}

// The denominator of a monomial's rational coefficient (null for an integer
// or no coefficient); false when the term is not such a monomial.
bool MonomialDenominator(const ExprNode* term, const BigInt** den) {
    *den = nullptr;
    auto coefficient = [den](const ExprNode* c) {
        if (c->kind == kExprInteger) return true;
        if (c->kind != kExprRational || !CasHasArgs(c) || !c->args.rest) return false;
        *den = c->args.rest->node->integer;
        return true;
    };
    if (term->kind != kExprTimes) return IsNamePower(term) || coefficient(term);
    if (!CasHasArgs(term)) return false;
    const ExprNode* first = term->args.first;
    if (!IsNamePower(first) && !coefficient(first)) return false;
    for (const ArgCell* cell = term->args.rest; cell; cell = cell->next)
        if (!IsNamePower(cell->node)) return false;
    return true;
}

// The least common denominator of the coefficients of a polynomial with
// rational coefficients (expanded), or null when it is 1 or when the tree is
// not such a polynomial.
BigInt* CommonDenominator(const ExprNode* poly) {
    BigInt* lcd = nullptr;
    bool polynomial = true;
    auto take = [&](const ExprNode* term) {
        const BigInt* den = nullptr;
        if (!polynomial || !(polynomial = MonomialDenominator(term, &den)) || !den) return;
        if (!lcd) {
            lcd = CasBigCopy(den);
            return;
        }
        BigInt* rest = nullptr;
        BigInt* g = CasBigGcd(CasBigCopy(lcd), CasBigCopy(den));
        lcd = CasBigDivMod(CasBigMul(lcd, CasBigCopy(den)), g, &rest);
        CasBigFree(rest);
    };
    if (poly->kind == kExprPlus && CasHasArgs(poly)) {
        take(poly->args.first);
        for (const ArgCell* cell = poly->args.rest; cell; cell = cell->next) take(cell->node);
    } else {
        take(poly);
    }
    if (!polynomial && lcd) {
        CasBigFree(lcd);
        lcd = nullptr;
    }
    return lcd;
}

BigInt* ExpandedDenominator(const ExprNode* t) {
    ExprNode* expanded = CasExpandForTerms(CasCopyTree(t));
    BigInt* lcd = CommonDenominator(expanded);
    CasFreeTree(expanded);
    return lcd;
}

// t times k (taken over), k being t's common denominator; a factored t
// keeps its form, each factor with its own denominators cleared.
ExprNode* Scaled(ExprNode* t, BigInt* k) {
    if (t->kind == kExprPlus) return CasMulDistribute(CasBigIntToNode(k), t);
    if (IsNaturalPower(t)) {
        // The common denominator of p^n is that of p to the n.
        CasBigFree(k);
        ExprNode* base = nullptr;
        ExprNode* exponent = nullptr;
        CasSplitBinary(t, &base, &exponent);
        if (BigInt* own = ExpandedDenominator(base)) base = Scaled(base, own);
        return CasPow(base, exponent);
    }
    if (t->kind != kExprTimes || !CasHasArgs(t)) return CasMul(CasBigIntToNode(k), t);
    ExprNode* product = CasOne();
    BigInt* taken = CasBigFromLong(1);
    while (CasHasArgs(t)) {
        ExprNode* f = CasPopFirstArg(t);
        if (!(f->flags & kExprFlagNumeric))
            if (BigInt* own = ExpandedDenominator(f)) {
                taken = CasBigMul(taken, CasBigCopy(own));
                f = Scaled(f, own);
            }
        product = CasMul(product, f);
    }
    CasFreeTree(t);
    return CasMul(CasDiv(CasBigIntToNode(k), CasBigIntToNode(taken)), product);
}

// A polynomial gcd or lcm over the rationals is only fixed up to a rational
// factor; the one given is the gcd or lcm over the integers of the operands
// with their denominators cleared (each multiplied by the common denominator
// of its coefficients), so its coefficients are integers and the integer
// content stays, as in gcd(6x^2, 4x) = 2x. Numbers keep their rational gcd.
ExprNode* ClearDenominators(ExprNode* t) {
    if (t->flags & kExprFlagNumeric) return t;
    BigInt* lcd = ExpandedDenominator(t);
    return lcd ? Scaled(t, lcd) : t;
}

}  // namespace

ExprNode* CasFnGcd(ExprNode* node) {
    if (Prelude(&node, IsHeldFactorKind)) return node;
    node = CasRealsToExact(node);
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    CasSplitBinary(node, &a, &b);
    a = ClearDenominators(a);
    b = ClearDenominators(b);
    ExprNode* g = CasGcdSpecial(CasProtectForGcd(a), CasProtectForGcd(b));
    g = CasUnprotectEvaluate(g);
    return (g->flags & kExprFlagNumeric) ? NonNegative(g) : g;
}

ExprNode* CasFnLcm(ExprNode* node) {
    if (Prelude(&node, IsHeldFactor)) return node;
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    CasSplitBinary(node, &a, &b);
    if (UndefinedLike(a) || UndefinedLike(b)) return Undefined(a, b);
    const auto sign = CasGetServices().solve.sign;
    if (sign(a) == kSignZero || sign(b) == kSignZero) {
        ExprNode* zero = sign(a) == kSignZero ? a : b;
        ExprNode* other = zero == a ? b : a;
        if (CasContainsInfinity(other)) return Undefined(zero, other);
        CasFreeTree(other);
        return zero;
    }
    if (CasContainsInfinity(a) || CasContainsInfinity(b))
        return CasExpandForTerms(CasNewNode2(kExprTimes, a, b));
    a = CasRealsToExact(a);
    b = CasRealsToExact(b);
    if (CasMayBeComplex(a) || CasMayBeComplex(b)) return CasMul(a, b);
    a = ClearDenominators(a);
    b = ClearDenominators(b);
    if (CasIsNegativeNumber(a)) a = CasMulDistribute(CasMinusOne(), a);
    if (CasIsNegativeNumber(b)) b = CasMulDistribute(CasMinusOne(), b);
    a = CasProtectForGcd(a);
    b = CasProtectForGcd(b);
    ExprNode* g = CasGcdSpecial(CasCopyTree(a), CasCopyTree(b));
    if (g->kind == kExprError || CasIsZero(g)) {
        CasFreeTree(a);
        CasFreeTree(b);
        return g;
    }
    if (CasTreeCompare(g, a) == 0 || CasTreeCompare(g, b) == 0) {
        const bool first = CasTreeCompare(g, a) == 0;
        CasFreeTree(g);
        CasFreeTree(first ? a : b);
        return CasUnprotectEvaluate(first ? b : a);
    }
    ExprNode* quotient = CasUnprotectEvaluate(CasPolyDivide(a, g));
    return CasMul(quotient, CasUnprotectEvaluate(b));
}

}  // namespace tl
