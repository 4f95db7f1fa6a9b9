#include "algebra/kernel/cas_predicates.h"

#include <cstdint>

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

bool Is(const ExprNode* n, int kind) {
    return n && n->kind == kind;
}

const ExprNode* Second(const ExprNode* n) {
    return CasHasArgs(n) && n->args.rest ? n->args.rest->node : nullptr;
}

bool IntegerIs(const ExprNode* n, std::int32_t v) {
    return Is(n, kExprInteger) && CasBigCompareLong(n->integer, v) == 0;
}

bool RealIs(const ExprNode* n, const BcdReal& v) {
    return Is(n, kExprReal) && CasRealEqual(n->real, v);
}

BcdReal Half(bool negative) {
    BcdReal h{};
    h.b[0] = 0x05;
    h.exp = BcdEncodeExpWord(negative, -1);
    return h;
}

bool RationalIs(const ExprNode* n, std::int32_t num, std::int32_t den) {
    return Is(n, kExprRational) && CasHasArgs(n) && IntegerIs(n->args.first, num) &&
           IntegerIs(Second(n), den);
}

// -1, 0 or 1 for integer, real and rational leaves; 0 for anything else.
int NumberSign(const ExprNode* n) {
    if (!n) return 0;
    switch (n->kind) {
        case kExprInteger:
            if (CasBigIsZero(n->integer)) return 0;
            return CasBigIsNegative(n->integer) ? -1 : 1;
        case kExprReal:
            if (CasRealIsZero(n->real)) return 0;
            return BcdExpWordIsNegative(n->real.exp) ? -1 : 1;
        case kExprRational:
            return CasHasArgs(n) ? NumberSign(n->args.first) : 0;
        default:
            return 0;
    }
}

template <typename Pred>
bool AnyBelow(const ExprNode* tree, Pred pred);

template <typename Pred>
bool AnyNode(const ExprNode* tree, Pred pred) {
    return pred(tree) || AnyBelow(tree, pred);
}

template <typename Pred>
bool AnyBelow(const ExprNode* tree, Pred pred) {
    if (!CasHasArgs(tree)) return false;
    if (AnyNode(tree->args.first, pred)) return true;
    for (const ArgCell* c = tree->args.rest; c; c = c->next)
        if (AnyNode(c->node, pred)) return true;
    return false;
}

bool IsIntegralReal(const ExprNode* n) {
    return Is(n, kExprReal) && CasRealIsInteger(n->real);
}

ExprNode* ToInteger(ExprNode* real) {
    ExprNode* integer = CasRealToIntegerNode(real->real);
    CasFreeTree(real);
    return integer;
}

}  // namespace

int CasIsNumber(const ExprNode* n) {
    return Is(n, kExprInteger) || Is(n, kExprReal) || Is(n, kExprRational);
}

int CasIsIntegerOrRational(const ExprNode* n) {
    return Is(n, kExprInteger) || Is(n, kExprRational);
}

int CasIsNumberOrConst(const ExprNode* n) {
    return CasIsNumber(n) || Is(n, kExprPi) || Is(n, kExprEuler);
}

int CasIsNumberOrComplex(const ExprNode* n) {
    return CasIsNumber(n) || Is(n, kExprComplex);
}

int CasIsExactAtom(const ExprNode* n) {
    if (CasIsIntegerOrRational(n) || Is(n, kExprPi) || Is(n, kExprEuler)) return 1;
    return Is(n, kExprComplex) && CasHasArgs(n) && !Is(n->args.first, kExprReal);
}

int CasIsExactNumber(const ExprNode* n) {
    if (CasIsExactAtom(n)) return 1;
    if (Is(n, kExprPower) && CasHasArgs(n) && Is(Second(n), kExprInteger))
        return CasIsExactNumber(n->args.first);
    if ((Is(n, kExprPlus) || Is(n, kExprTimes)) && n->argc == 2 && CasHasArgs(n))
        return CasIsExactNumber(n->args.first) && CasIsExactNumber(Second(n));
    return 0;
}

int CasIsIntegerValued(const ExprNode* n) {
    return Is(n, kExprInteger) || IsIntegralReal(n);
}

int CasArgToExact(ExprNode* node, int n) {
    ExprNode* arg = CasNthArg(node, n);
    if (arg == node) return 0;
    if (IsIntegralReal(arg)) {
        arg = ToInteger(arg);
        CasSetNthArg(node, n, arg);
    }
    return Is(arg, kExprInteger);
}

ExprNode* CasIntegralRealsToExact(ExprNode* tree) {
    if (IsIntegralReal(tree)) return ToInteger(tree);
    if (!CasHasArgs(tree)) return tree;
    if (Is(tree, kExprComplex)) {
        if (tree->argc == 2 && IsIntegralReal(tree->args.first) && IsIntegralReal(Second(tree))) {
            tree->args.first = ToInteger(tree->args.first);
            tree->args.rest->node = ToInteger(tree->args.rest->node);
        }
        return tree;
    }
    tree->args.first = CasIntegralRealsToExact(tree->args.first);
    for (ArgCell* c = tree->args.rest; c; c = c->next) c->node = CasIntegralRealsToExact(c->node);
    return tree;
}

int CasIsZero(const ExprNode* n) {
    return IntegerIs(n, 0) || (Is(n, kExprReal) && CasRealIsZero(n->real));
}

int CasIsOne(const ExprNode* n) {
    return IntegerIs(n, 1) || (Is(n, kExprReal) && CasRealIsOne(n->real));
}

int CasIsMinusOne(const ExprNode* n) {
    return IntegerIs(n, -1) || (Is(n, kExprReal) && CasRealIsMinusOne(n->real));
}

int CasIsHalf(const ExprNode* n) {
    return RealIs(n, Half(false)) || RationalIs(n, 1, 2);
}

int CasIsMinusHalf(const ExprNode* n) {
    return RealIs(n, Half(true)) || RationalIs(n, -1, 2);
}

int CasIsRealZero(const ExprNode* n) {
    return Is(n, kExprReal) && CasRealIsZero(n->real);
}

int CasIsRealOne(const ExprNode* n) {
    return Is(n, kExprReal) && CasRealIsOne(n->real);
}

int CasIsRealNearOne(ExprNode* n) {
    return Is(n, kExprReal) && CasRealSnapToOne(n->real);
}

int CasIsIntegerN(const ExprNode* node, int n) {
    return IntegerIs(node, n);
}

int CasIsIntegerMinusN(const ExprNode* node, int n) {
    return IntegerIs(node, -n);
}

int CasIntegerSignCompare(const ExprNode* node, int v) {
    if (!node) return -1;
    if (!Is(node, kExprInteger)) return 1;
    switch (CasBigCompareLong(node->integer, v)) {
        case 0:
            return 0;
        case 1:
            return 1;
        default:
            return -1;
    }
}

int CasIsPureImaginary(const ExprNode* n) {
    return Is(n, kExprComplex) && CasHasArgs(n) && CasIsZero(n->args.first) && Second(n) &&
           !CasIsZero(Second(n));
}

int CasIsImaginaryUnitNode(const ExprNode* n) {
    return Is(n, kExprComplex) && CasHasArgs(n) && CasIsZero(n->args.first) &&
           IntegerIs(Second(n), 1);
}

int CasIsUnsignedInfinity(const ExprNode* n) {
    return Is(n, kExprInfinity) && CasHasArgs(n) && CasIsZero(n->args.first);
}

int CasIsPlusInfinity(const ExprNode* n) {
    return Is(n, kExprInfinity) && CasHasArgs(n) && NumberSign(n->args.first) > 0;
}

int CasIsMinusInfinity(const ExprNode* n) {
    return Is(n, kExprInfinity) && CasHasArgs(n) && NumberSign(n->args.first) < 0;
}

int CasIsSignedInfinity(const ExprNode* n) {
    return Is(n, kExprInfinity) && CasHasArgs(n) && (n->args.first->flags & kExprFlagNumeric) &&
           !CasIsZero(n->args.first);
}

int CasHasUndefined(const ExprNode* tree) {
    return AnyNode(tree, [](const ExprNode* n) {
        return CasIsUnsignedInfinity(n) || Is(n, kExprUndefined) || Is(n, kExprError);
    });
}

int CasArgsContainInfinity(const ArgCell* cell) {
    for (; cell; cell = cell->next)
        if (AnyNode(cell->node, [](const ExprNode* n) { return Is(n, kExprInfinity); })) return 1;
    return 0;
}

int CasIsInequalityKind(int kind) {
    return kind >= kExprLess && kind <= kExprGreaterEqual;
}

int CasIsRelation(const ExprNode* n) {
    return n &&
           ((n->kind >= kExprEqual && n->kind <= kExprGreaterEqual) || n->kind == kExprNotEqual);
}

int CasIsNoSolutionOrIdentity(const ExprNode* n) {
    return CasErrorHasCode(n, kCasNoSolution) || CasErrorHasCode(n, kCasIdentity);
}

int CasIsRelationOrError(const ExprNode* n) {
    return CasIsRelation(n) || CasIsNoSolutionOrIdentity(n);
}

int CasIsLogicKind(const ExprNode* n) {
    return n && n->kind >= kExprAnd && n->kind <= kExprXor;
}

int CasIsBinaryLogicKind(const ExprNode* n) {
    return Is(n, kExprAnd) || Is(n, kExprOr) || Is(n, kExprXor);
}

int CasIsListLike(const ExprNode* n) {
    return Is(n, kExprList) || (n && n->kind >= kExprEqual && n->kind <= kExprXor) ||
           Is(n, kExprMatrix) || Is(n, kExprNotEqual);
}

int CasIsSpecialFormKind(const ExprNode* n) {
    // diff, integral, lim, taylor, product and sum over an index, tanLine,
    // with, the holds and unmerged factors, mod, parentheses, normal, fRound,
    // sRound and calls.
    static constexpr std::uint8_t kKinds[] = {34, 35, 36, 37,  39,  40,  67,  79,  89,
                                              90, 91, 92, 115, 119, 196, 204, 205, kExprCall};
    if (!n) return 1;
    for (std::uint8_t kind : kKinds)
        if (n->kind == kind) return 1;
    return 0;
}

int CasHasSpecialForm(const ExprNode* n) {
    return AnyNode(n, [](const ExprNode* m) { return CasIsSpecialFormKind(m) != 0; });
}

int CasArgsHaveSpecialForm(const ExprNode* n) {
    return AnyBelow(n, [](const ExprNode* m) { return CasIsSpecialFormKind(m) != 0; });
}

}  // namespace tl
