#include "algebra/kernel/cas_protect.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

enum class Protection { kForGcd, kNonPoly, kNonIntPowers, kDecimals };

ExprNode* Hold(ExprNode* t) {
    return CasNewNode1(kExprHold, t);
}

bool IsPower(const ExprNode* t) {
    return t->kind == kExprPower && CasHasArgs(t) && t->args.rest;
}

// An integer exponent from 0 to 32767.
bool SmallNaturalExponent(const ExprNode* e) {
    return e->kind == kExprInteger && !CasBigIsNegative(e->integer) &&
           CasBigCompareWord(e->integer, 32767) != 1;
}

ExprNode* Protect(ExprNode* t, Protection how);

ExprNode* ProtectArgs(ExprNode* t, Protection how) {
    CasVisitArgSlots(t, [how](ExprNode** slot) {
        *slot = Protect(*slot, how);
        return false;
    });
    return t;
}

ExprNode* ProtectBase(ExprNode* power, Protection how) {
    power->args.first = Protect(power->args.first, how);
    return power;
}

// base^(n * rest) of a positive base: hold(base^rest)^n, or for a negative n
// hold(base^(-rest))^(-n), so that the integer part stays visible.
ExprNode* HoldRestOfExponent(ExprNode* power) {
    ExprNode* base = nullptr;
    ExprNode* exponent = nullptr;
    CasSplitBinary(power, &base, &exponent);
    ExprNode* n = CasPopFirstArg(exponent);
    ExprNode* rest = exponent->argc == 1 ? CasUnwrap(exponent) : exponent;
    if (CasBigIsNegative(n->integer)) {
        n = CasNumberNegate(n);
        rest = CasNewNode2(kExprTimes, CasMinusOne(), rest);
    }
    return CasNewNode2(kExprPower, Hold(CasNewNode2(kExprPower, base, rest)), n);
}

// base^(n/d) with n > d > 1 (a rational exponent above 1): hold(base^(r/d)) * base^((n - r)/d), r =
// n mod d, so that the integer part of the exponent stays visible to polynomial arithmetic. Null
// when the remainder service gives no integer.
ExprNode* SplitRationalExponent(ExprNode* power) {
    const ExprNode* exponent = power->args.rest->node;
    const BigInt* n = exponent->args.first->integer;
    const BigInt* d = exponent->args.rest->node->integer;
    ExprNode* r = CasGetServices().solve.exprMod(CasBigIntToNode(CasBigCopy(n)),
                                                 CasBigIntToNode(CasBigCopy(d)));
    if (r->kind != kExprInteger || CasBigIsNegative(r->integer) ||
        CasBigCompare(r->integer, d) != 2 || CasBigIsZero(r->integer)) {
        CasFreeTree(r);
        return nullptr;
    }
    BigInt* rest = nullptr;
    BigInt* whole =
        CasBigDivMod(CasBigSub(CasBigCopy(n), CasBigCopy(r->integer)), CasBigCopy(d), &rest);
    CasBigFree(rest);
    ExprNode* fraction = CasMakeRational(CasBigCopy(r->integer), CasBigCopy(d));
    CasFreeTree(r);
    ExprNode* base = nullptr;
    ExprNode* old = nullptr;
    CasSplitBinary(power, &base, &old);
    CasFreeTree(old);
    ExprNode* held = Hold(CasNewPower(CasCopyTree(base), fraction));
    ExprNode* integral =
        ProtectBase(CasNewPower(base, CasBigIntToNode(whole)), Protection::kNonPoly);
    return CasNewNode2(kExprTimes, held, integral);
}

bool RationalAboveOne(const ExprNode* e) {
    return e->kind == kExprRational && CasHasArgs(e) && e->args.rest &&
           e->args.first->kind == kExprInteger && e->args.rest->node->kind == kExprInteger &&
           CasBigCompareSmall(e->args.rest->node->integer, 1) == 1 &&
           CasBigCompare(e->args.first->integer, e->args.rest->node->integer) == 1;
}

ExprNode* Protect(ExprNode* t, Protection how) {
    if (!t) return t;
    if (t->kind == kExprReal || t->kind == kExprComplex || t->kind == kExprHold) return Hold(t);
    if (t->kind == kExprPlus || t->kind == kExprTimes) return ProtectArgs(t, how);
    if (!IsPower(t)) return t;
    const ExprNode* exponent = t->args.rest->node;
    switch (how) {
        case Protection::kDecimals:
            return ProtectArgs(t, how);
        case Protection::kNonIntPowers:
            return exponent->kind == kExprInteger ? ProtectBase(t, how) : Hold(t);
        case Protection::kForGcd:
        case Protection::kNonPoly:
            if (SmallNaturalExponent(exponent)) return ProtectBase(t, how);
            if (exponent->kind == kExprTimes && CasHasArgs(exponent) && exponent->args.rest &&
                exponent->args.first->kind == kExprInteger && CasIsPositive(t->args.first) == 1)
                return HoldRestOfExponent(t);
            if (how == Protection::kNonPoly && RationalAboveOne(exponent))
                if (ExprNode* split = SplitRationalExponent(t)) return split;
            return Hold(t);
    }
    return t;
}

}  // namespace

ExprNode* CasProtectForGcd(ExprNode* tree) {
    return Protect(tree, Protection::kForGcd);
}

ExprNode* CasProtectNonPoly(ExprNode* tree) {
    return Protect(tree, Protection::kNonPoly);
}

ExprNode* CasProtectNonIntPowers(ExprNode* tree) {
    return Protect(tree, Protection::kNonIntPowers);
}

ExprNode* CasProtectDecimals(ExprNode* tree) {
    return Protect(tree, Protection::kDecimals);
}

ExprNode* CasUnprotect(ExprNode* tree) {
    if (!tree) return tree;
    if (tree->kind == kExprHold && CasHasArgs(tree)) {
        ExprNode* inside = CasUnwrap(tree);
        inside->flags |= kExprFlagTouched;
        return inside;
    }
    if (tree->kind < kExprRational) return tree;
    CasVisitArgSlots(tree, [](ExprNode** slot) {
        *slot = CasUnprotect(*slot);
        return false;
    });
    return tree;
}

ExprNode* CasUnprotectEvaluate(ExprNode* tree) {
    return CasReevaluateTouched(CasUnprotect(tree));
}

}  // namespace tl
