#include "algebra/kernel/cas_condition_tests.h"

#include <utility>

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr int kSignum = 15;
constexpr int kSin = 21;
constexpr int kCos = 22;
constexpr int kTan = 23;
constexpr int kArcSin = 24;
constexpr int kArcCos = 25;
constexpr int kArcTan = 26;
constexpr int kSinh = 27;
constexpr int kCosh = 28;
constexpr int kTanh = 29;
constexpr int kArSinh = 30;
constexpr int kArCosh = 31;
constexpr int kArTanh = 32;
constexpr int kInt = 181;
constexpr int kIntg = 182;
constexpr int kFrac = 183;
constexpr int kFRound = 204;
constexpr int kSRound = 205;

constexpr int kNonReal = 17;
constexpr int kTrueCode = 246;

const ExprNode* Arg1(const ExprNode* n) {
    return CasHasArgs(n) ? n->args.first : nullptr;
}
const ExprNode* Arg2(const ExprNode* n) {
    return CasHasArgs(n) && n->args.rest ? n->args.rest->node : nullptr;
}

bool IsIntegerLeaf(const ExprNode* n) {
    return n && n->kind == kExprInteger;
}

// The kinds that are real when their first argument is.
bool RealWithFirstArg(int kind) {
    switch (kind) {
        case kSignum:
        case kSin:
        case kCos:
        case kTan:
        case kArcTan:
        case kSinh:
        case kCosh:
        case kTanh:
        case kArSinh:
        case kExprHold:
        case kExprNegate:
        case kInt:
        case kIntg:
        case kFrac:
        case kFRound:
        case kSRound:
            return true;
        default:
            return false;
    }
}

bool IsOddDenominatorRational(const ExprNode* e) {
    if (!e || e->kind != kExprRational) return false;
    const ExprNode* den = Arg2(e);
    return IsIntegerLeaf(den) && CasBigTestBit(den->integer, 0);
}

// cond implies u + k rel 0, the sum formed with CasAdd.
int ImpliesShifted(const ExprNode* u, int k, const ExprNode* cond, int rel) {
    ExprNode* shifted = CasAdd(CasCopyTree(u), k < 0 ? CasMinusOne() : CasOne());
    const int implied = CasConditionImplies(shifted, cond, rel);
    CasFreeTree(shifted);
    return implied;
}

}  // namespace

int CasConditionImplies(const ExprNode* x, const ExprNode* cond, int rel) {
    if (!x || !cond || !CasIsInequalityKind(rel)) return 0;
    if (!CasIsRealUnder(x, cond)) return 0;
    ExprNode* side = x->kind == kExprNegate && Arg1(x)
                         ? CasMulDistribute(CasMinusOne(), CasCopyTree(Arg1(x)))
                         : CasCopyTree(x);
    ExprNode* candidate = CasNewNode2(rel, side, CasZero());
    ExprNode* conj = CasGetServices().solve.conjoinConditions(candidate, CasCopyTree(cond));
    const int implied = conj && (CasErrorHasCode(conj, kTrueCode) || conj->kind == kExprTrue ||
                                 CasRelationsEquivalent(conj, cond))
                            ? 1
                            : 0;
    CasFreeTree(conj);
    return implied;
}

int CasIsRealUnder(const ExprNode* x, const ExprNode* cond) {
    if (!x) return 0;
    if (CasIsSignedInfinity(x)) return 1;
    switch (x->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprString:
        case kExprRational:
        case kExprAbs:
        case kExprArg:
        // pi and e are real constants whatever the condition.
        case kExprPi:
        case kExprEuler:
            return 1;
        case kExprName:
        case kExprConst:
        case kExprConstN:
            return CasTreeEqual(x, Arg1(cond)) || CasGetVarsReal() || !CasComplexCalc() ? 1 : 0;
        case kExprTimes:
        case kExprPlus:
            return CasHasArgs(x) &&
                           !CasForSomeArg(
                               x, [cond](const ExprNode* a) { return !CasIsRealUnder(a, cond); })
                       ? 1
                       : 0;
        case kExprPower: {
            const ExprNode* b = Arg1(x);
            const ExprNode* e = Arg2(x);
            if (!b || !e) return 0;
            if (CasConditionImplies(b, cond, kExprGreaterEqual)) return CasIsRealUnder(e, cond);
            return CasIsRealUnder(b, cond) && IsIntegerLeaf(e) ? 1 : 0;
        }
        case kExprLn:
            return Arg1(x) && CasConditionImplies(Arg1(x), cond, kExprGreaterEqual) ? 1 : 0;
        case kExprLog:
            if (!Arg1(x)) return 0;
            if (Arg2(x) && !CasConditionImplies(Arg2(x), cond, kExprGreaterEqual)) return 0;
            return CasConditionImplies(Arg1(x), cond, kExprGreaterEqual);
        default:
            if (RealWithFirstArg(x->kind)) return Arg1(x) ? CasIsRealUnder(Arg1(x), cond) : 0;
            return 0;
    }
}

int CasMayBeNonRealUnder(const ExprNode* x, const ExprNode* cond) {
    if (!x || CasIsLeafKind(x->kind) || CasOwnsNoChildren(x->kind) || x->kind == kExprConst ||
        x->kind == kExprConstN)
        return 0;
    if (x->kind == kExprComplex) return 1;
    const ExprNode* a = Arg1(x);
    switch (x->kind) {
        case kExprPower: {
            const ExprNode* e = Arg2(x);
            if (a && e && (e->flags & kExprFlagNumeric) && !IsIntegerLeaf(e) &&
                !CasContainsKind(e, kExprConstN) && !IsOddDenominatorRational(e) &&
                CasConditionImplies(a, cond, kExprLess))
                return 1;
            break;
        }
        case kExprLn:
            if (a && CasConditionImplies(a, cond, kExprLess)) return 1;
            break;
        case kExprLog:
            if (a && CasConditionImplies(a, cond, kExprLess)) return 1;
            if (Arg2(x) && CasConditionImplies(Arg2(x), cond, kExprLess)) return 1;
            break;
        case kArcSin:
        case kArcCos:
        case kArTanh:
            if (a && (ImpliesShifted(a, -1, cond, kExprGreater) ||
                      ImpliesShifted(a, 1, cond, kExprLess)))
                return 1;
            break;
        case kArCosh:
            if (a && ImpliesShifted(a, -1, cond, kExprLess)) return 1;
            break;
        default:
            break;
    }
    return CasForSomeArg(
               x, [cond](const ExprNode* arg) { return CasMayBeNonRealUnder(arg, cond) != 0; })
               ? 1
               : 0;
}

ExprNode* CasRejectNonRealUnder(ExprNode* x, const ExprNode* cond) {
    return CasMayBeNonRealUnder(x, cond) ? CasAttachError(x, kNonReal) : x;
}

ExprNode* CasRelationZeroForm(ExprNode* rel) {
    if (!CasIsRelation(rel) || rel->argc != 2 || !Arg1(rel) || !Arg2(rel)) return rel;
    int kind = rel->kind;
    ArgCell* sides = CasDetachArgs(rel);
    ExprNode* lhs = sides->node;
    ExprNode* rhs = sides->next->node;
    sides->node = nullptr;
    sides->next->node = nullptr;
    CasFreeArgList(sides);
    if (kind == kExprLess || kind == kExprLessEqual) {
        std::swap(lhs, rhs);
        kind = kind == kExprLess ? kExprGreater : kExprGreaterEqual;
    }
    return CasNewNode2(kind, CasAdd(lhs, CasMulDistribute(CasMinusOne(), rhs)), CasZero());
}

int CasRelationsEquivalent(const ExprNode* a, const ExprNode* b) {
    if (CasTreeEqual(a, b)) return 1;
    if (!CasIsRelation(a) || !CasIsRelation(b)) return 0;
    ExprNode* za = CasRelationZeroForm(CasCopyTree(a));
    ExprNode* zb = CasRelationZeroForm(CasCopyTree(b));
    const int equal = CasTreeEqual(za, zb);
    CasFreeTree(za);
    CasFreeTree(zb);
    return equal;
}

}  // namespace tl
