#include "algebra/kernel/cas_relation_arith.h"

#include <utility>

#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_relation_sides.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

bool IsInequality(const ExprNode* n) {
    return CasIsInequalityKind(n->kind) != 0;
}

bool IsInequalityOrNotEqual(const ExprNode* n) {
    return IsInequality(n) || n->kind == kExprNotEqual;
}

bool PositiveOrZero(ExprNode* x) {
    return CasIsPositive(x) || CasIsZero(x);
}

bool NegativeOrZero(ExprNode* x) {
    return CasIsNegative(x) || CasIsZero(x);
}

// 1 when both sides are known non-negative, -1 when both are known
// non-positive, 0 when the ordering does not tell.
int SignClass(ExprNode* rel) {
    ExprNode* small = CasRelationSmallSide(rel);
    ExprNode* large = CasRelationLargeSide(rel);
    if (PositiveOrZero(small)) return 1;
    if (NegativeOrZero(large)) return -1;
    return 0;
}

int StrictKind(int direction) {
    return direction < 0 ? kExprLess : kExprGreater;
}

int NonStrictKind(int direction) {
    return direction < 0 ? kExprLessEqual : kExprGreaterEqual;
}

bool IsNonStrict(int kind) {
    return kind == kExprLessEqual || kind == kExprGreaterEqual;
}

// Counts the arguments that are inequalities or not-equal relations, and
// checks that every relation among them has two sides.
int CountInequalityArgs(ExprNode* node, bool* malformed) {
    int count = 0;
    *malformed = false;
    CasVisitArgSlots(node, [&](ExprNode** slot) {
        if (IsInequalityOrNotEqual(*slot)) ++count;
        if (CasIsRelation(*slot) && !CasIsTwoSidedRelation(*slot)) *malformed = true;
        return false;
    });
    return count;
}

// Other terms of a sum added to both sides; terms that may be complex make
// the comparison meaningless.
ExprNode* AddToSides(ExprNode* rel, ExprNode* rest) {
    if (!CasHasArgs(rest)) {
        CasFreeTree(rest);
        return rel;
    }
    if (CasMayBeComplex(rest)) {
        CasFreeTree(rel);
        return CasAttachError(rest, kCasDomain);
    }
    rest = CasNormalizeSum(rest);
    ExprNode** left = CasRelationLeftSlot(rel);
    ExprNode** right = CasRelationRightSlot(rel);
    *left = CasAdd(*left, CasCopyTree(rest));
    *right = CasAdd(*right, rest);
    return rel;
}

// The factors of a product that carry the numeric bit, multiplied into both
// sides: a negative factor reverses the relation, zero makes it an equation.
// The remaining factors come back in *rest (possibly without arguments).
ExprNode* MultiplyNumericFactors(ExprNode* rel, ExprNode** rest) {
    ExprNode* numeric = nullptr;
    *rest = CasSplitNumericArgs(*rest, &numeric);
    if (!CasHasArgs(numeric)) {
        CasFreeTree(numeric);
        return rel;
    }
    ExprNode* value = CasDispatch(numeric);
    switch (CasGetServices().solve.sign(value)) {
        case 0:
            rel->kind = kExprEqual;
            break;
        case 1:
            break;
        case 2:
            rel->kind = static_cast<std::uint8_t>(CasSwapInequality(rel->kind));
            break;
        default:
            // Undecided after all: it stays with the factors of unknown sign.
            CasAppendArg(*rest, value);
            return rel;
    }
    ExprNode** left = CasRelationLeftSlot(rel);
    ExprNode** right = CasRelationRightSlot(rel);
    *left = CasMul(CasCopyTree(value), *left);
    *right = CasMul(value, *right);
    return rel;
}

// Factors of unknown sign beside the relation: such a product is no
// relation, so the answer is an error (the factors' own, else 16).
ExprNode* WithOtherFactors(ExprNode* rel, ExprNode* rest) {
    if (!CasHasArgs(rest)) {
        CasFreeTree(rest);
        return rel;
    }
    return CasNewNode2(kExprTimes, rel, CasDispatch(rest));
}

ExprNode* ProductOfRelation(ExprNode* product) {
    ExprNode* rel = nullptr;
    ExprNode* rest = nullptr;
    if (!CasSplitRelationArgs(product, &rel, &rest, CasMulRelations)) return CasError(kCasDomain);
    rel = MultiplyNumericFactors(rel, &rest);
    return WithOtherFactors(rel, rest);
}

// Both operands inequalities: the product of the small sides against the
// product of the large sides, which only holds when each relation has sides
// of one known sign.
ExprNode* MulInequalities(ExprNode* a, ExprNode* b) {
    const int classA = SignClass(a);
    const int classB = SignClass(b);
    if (classA == 0 || classB == 0) return CasFreeAndError2(a, b, kCasDomain);
    const bool aAligned = CasInequalityDirection(a) == classA;
    const bool bAligned = CasInequalityDirection(b) == classB;
    if (aAligned != bAligned) {
        b = CasMirrorRelation(b);
        if (b->kind == kExprError) {
            CasFreeTree(a);
            return b;
        }
    }
    int direction = CasInequalityDirection(a);
    if (classB == -1) direction = -direction;
    const bool nonStrict = IsNonStrict(a->kind) && IsNonStrict(b->kind);
    a->kind =
        static_cast<std::uint8_t>(nonStrict ? NonStrictKind(direction) : StrictKind(direction));
    ExprNode* leftB = nullptr;
    ExprNode* rightB = nullptr;
    CasSplitBinary(b, &leftB, &rightB);
    ExprNode** left = CasRelationLeftSlot(a);
    ExprNode** right = CasRelationRightSlot(a);
    *left = CasMul(*left, leftB);
    *right = CasMul(*right, rightB);
    CasHoistErrors(&a);
    return a;
}

// Inequality a times equation b: by the sign of b's sides.
ExprNode* MulInequalityByEquation(ExprNode* a, ExprNode* b) {
    if (CasRelationMayBeComplex(b)) return CasFreeAndError2(a, b, kCasDomain);
    const auto& sign = CasGetServices().solve.sign;
    const int left = sign(CasRelationLeft(b));
    const int right = sign(CasRelationRight(b));
    int kind;
    if (left == 0 || right == 0)
        kind = kExprEqual;
    else if (left == 1 || right == 1)
        kind = a->kind;
    else if (left == 2 || right == 2)
        kind = CasSwapInequality(a->kind);
    else
        return CasFreeAndError2(a, b, kCasDomain);
    a->kind = static_cast<std::uint8_t>(kind);
    ExprNode* leftB = nullptr;
    ExprNode* rightB = nullptr;
    CasSplitBinary(b, &leftB, &rightB);
    ExprNode** l = CasRelationLeftSlot(a);
    ExprNode** r = CasRelationRightSlot(a);
    *l = CasEvalTimes(CasNewNode2Flags(kExprTimes, *l, leftB));
    *r = CasEvalTimes(CasNewNode2Flags(kExprTimes, *r, rightB));
    CasHoistErrors(&a);
    return a;
}

// Not-equal a times equation b: x != y stays a not-equal after multiplying
// both sides by the same non-zero value.
ExprNode* MulNotEqualByEquation(ExprNode* a, ExprNode* b) {
    a->kind = kExprEqual;
    const auto& sign = CasGetServices().solve.sign;
    const int left = sign(CasRelationLeft(b));
    const int right = sign(CasRelationRight(b));
    if (left == 0 || right == 0) return CasEvalTimes(CasNewNode2(kExprTimes, a, b));
    if (left != 1 && left != 2 && right != 1 && right != 2)
        return CasFreeAndError2(a, b, kCasDomain);
    // The marks keep the product of the equations from being judged.
    a->flags |= kExprFlagKeepOrder;
    b->flags |= kExprFlagKeepOrder;
    ExprNode* result = CasMul(a, b);
    if (result->kind == kExprEqual) result->kind = kExprNotEqual;
    return result;
}

}  // namespace

int CasRelationResultKind(int k1, int k2) {
    if (k1 != kExprEqual && (k2 == kExprEqual || k1 == kExprLess || k1 == kExprGreater)) return k1;
    return k2;
}

ExprNode* CasAddRelations(ExprNode* a, ExprNode* b) {
    if (!CasIsTwoSidedRelation(a) || !CasIsTwoSidedRelation(b))
        return CasFreeAndError2(a, b, kCasWrongArgumentType);
    const bool inequalityA = IsInequality(a);
    const bool inequalityB = IsInequality(b);
    if (!inequalityA && !inequalityB) return CasEvalPlus(CasNewNode2(kExprPlus, a, b));
    if (inequalityA != inequalityB) {
        ExprNode* other = inequalityA ? b : a;
        if (CasRelationMayBeComplex(other)) {
            CasFreeTree(inequalityA ? a : b);
            return CasAttachError(other, kCasDomain);
        }
    } else if (CasInequalityDirection(a) != CasInequalityDirection(b)) {
        b = CasMirrorRelation(b);
        if (b->kind == kExprError) {
            CasFreeTree(a);
            return b;
        }
    }
    a->kind = static_cast<std::uint8_t>(CasRelationResultKind(a->kind, b->kind));
    ExprNode* leftB = nullptr;
    ExprNode* rightB = nullptr;
    CasSplitBinary(b, &leftB, &rightB);
    ExprNode** left = CasRelationLeftSlot(a);
    ExprNode** right = CasRelationRightSlot(a);
    *left = CasAdd(*left, leftB);
    *right = CasAdd(*right, rightB);
    CasHoistErrors(&a);
    return a;
}

ExprNode* CasMulRelations(ExprNode* a, ExprNode* b) {
    if (!CasIsTwoSidedRelation(a) || !CasIsTwoSidedRelation(b))
        return CasFreeAndError2(a, b, kCasWrongArgumentType);
    if (!IsInequality(a) && IsInequality(b)) std::swap(a, b);
    if (IsInequality(a) && IsInequality(b)) return MulInequalities(a, b);
    if (IsInequality(a) && b->kind == kExprEqual) return MulInequalityByEquation(a, b);
    if (a->kind == kExprEqual && b->kind == kExprNotEqual) std::swap(a, b);
    if (a->kind == kExprNotEqual && b->kind == kExprEqual) return MulNotEqualByEquation(a, b);
    return CasEvalTimes(CasNewNode2(kExprTimes, a, b));
}

ExprNode* CasSumWithInequality(ExprNode* sum) {
    bool malformed = false;
    CountInequalityArgs(sum, &malformed);
    if (malformed) return CasFreeAndError(sum, kCasWrongArgumentType);
    ExprNode* rel = nullptr;
    ExprNode* rest = nullptr;
    if (!CasSplitRelationArgs(sum, &rel, &rest, CasAddRelations)) return CasError(kCasDomain);
    return CasRelationResult(AddToSides(rel, rest));
}

ExprNode* CasSumWithNotEqual(ExprNode* sum) {
    bool malformed = false;
    if (CountInequalityArgs(sum, &malformed) > 1)
        return CasFreeAndError(sum, kCasWrongArgumentType);
    if (malformed) return CasFreeAndError(sum, kCasWrongArgumentType);
    // Adding the same value to both sides keeps x != y as it keeps x > y;
    // the not-equal goes through the inequality steps under that label.
    CasVisitArgSlots(sum, [](ExprNode** slot) {
        if ((*slot)->kind == kExprNotEqual) (*slot)->kind = kExprGreater;
        return false;
    });
    ExprNode* rel = nullptr;
    ExprNode* rest = nullptr;
    if (!CasSplitRelationArgs(sum, &rel, &rest, CasAddRelations)) return CasError(kCasDomain);
    rel = AddToSides(rel, rest);
    if (CasHoistErrors(&rel)) return rel;
    if (!CasIsRelation(rel)) return CasFreeAndError(rel, kCasDomain);
    rel->kind = kExprNotEqual;
    return CasRelationResult(rel);
}

ExprNode* CasProductWithInequality(ExprNode* product) {
    bool malformed = false;
    CountInequalityArgs(product, &malformed);
    if (malformed) return CasFreeAndError(product, kCasWrongArgumentType);
    return CasRelationResult(ProductOfRelation(product));
}

ExprNode* CasProductWithNotEqual(ExprNode* product) {
    bool malformed = false;
    if (CountInequalityArgs(product, &malformed) > 1)
        return CasFreeAndError(product, kCasWrongArgumentType);
    if (malformed) return CasFreeAndError(product, kCasWrongArgumentType);
    ExprNode* rel = ProductOfRelation(product);
    if (CasHoistErrors(&rel)) return rel;
    if (!CasIsRelation(rel)) return CasFreeAndError(rel, kCasDomain);
    if (rel->kind == kExprEqual) {
        rel->flags &= static_cast<std::uint8_t>(~(kExprFlagNumeric | kExprFlagEvaluated));
        return CasGetServices().solve.fnEquation(rel);
    }
    rel->kind = kExprNotEqual;
    return CasRelationResult(rel);
}

}  // namespace tl
