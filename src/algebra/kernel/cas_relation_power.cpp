// Powers of inequalities and not-equal relations: a power of a relation is
// the relation of the powers of its sides, of a kind decided from the
// exponent and the known signs of the sides.
#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_relation_arith.h"
#include "algebra/kernel/cas_relation_sides.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"

namespace tl {

namespace {

constexpr int kSignZero = 0;
constexpr int kSignPositive = 1;
constexpr int kSignNegative = 2;
constexpr int kOrderEqual = 0;
constexpr int kOrderGreater = 1;
constexpr int kOrderLess = 2;

using PowerKindFn = int (*)(ExprNode* rel, ExprNode* q, int* kind);

int Sign(const ExprNode* x) {
    return CasGetServices().solve.sign(x);
}

bool IsZeroValue(const ExprNode* x) {
    return CasIsZero(x) || Sign(x) == kSignZero;
}

bool KnownNonNegative(ExprNode* x) {
    return CasIsPositive(x) || CasGetServices().solve.isNonNegative(x) == 1;
}

bool SideIsZero(ExprNode* rel) {
    return IsZeroValue(CasRelationLeft(rel)) || IsZeroValue(CasRelationRight(rel));
}

// An integer exponent: its sign and parity. Overflowed integers are not.
struct IntegerExponent {
    bool is = false;
    bool negative = false;
    bool odd = false;
};

IntegerExponent IntegerOf(const ExprNode* q) {
    IntegerExponent e;
    if (q->kind != kExprInteger || !q->integer || CasBigIsSpecial(q->integer)) return e;
    e.is = true;
    e.negative = CasBigIsNegative(q->integer);
    e.odd = CasBigTestBit(q->integer, 0) == 1;
    return e;
}

// The exact fraction n/d with integer parts.
struct RationalExponent {
    bool is = false;
    bool negative = false;
    bool oddNumerator = false;
    bool oddDenominator = false;
};

RationalExponent RationalOf(const ExprNode* q) {
    RationalExponent r;
    if (q->kind != kExprRational || !CasHasArgs(q) || q->argc != 2 || !q->args.rest) return r;
    const IntegerExponent n = IntegerOf(q->args.first);
    const IntegerExponent d = IntegerOf(q->args.rest->node);
    if (!n.is || !d.is) return r;
    r.is = true;
    r.negative = n.negative != d.negative;
    r.oddNumerator = n.odd;
    r.oddDenominator = d.odd;
    return r;
}

// Where x^q heads for q going to plus (minus) infinity: 3 to infinity, 2 it
// stays 1, 1 to zero; 0 when that is not known. The order of the classes of
// the two sides is the order of the powers.
int InfinityClass(ExprNode* x, bool plus) {
    const int order = CasGetServices().solve.compareWithOne(x);
    if (order == kOrderGreater) return plus ? 3 : 1;
    if (order == kOrderEqual) return 2;
    if (plus) return KnownNonNegative(x) ? 1 : 0;
    return CasIsPositive(x) ? 3 : 0;
}

// The classes of both sides for an infinite exponent, 0 in *left or *right
// when one is unknown.
void InfinityClasses(ExprNode* rel, const ExprNode* q, int* left, int* right) {
    const bool plus = CasIsPlusInfinity(q);
    *left = InfinityClass(CasRelationLeft(rel), plus);
    *right = InfinityClass(CasRelationRight(rel), plus);
}

int Decide(int* kind, int decided) {
    *kind = decided;
    return 1;
}

int InequalityIntegerPower(ExprNode* rel, const IntegerExponent& q, int* kind) {
    ExprNode* small = CasRelationSmallSide(rel);
    ExprNode* large = CasRelationLargeSide(rel);
    const int kept = rel->kind;
    const int reversed = CasSwapInequality(rel->kind);
    if (!q.negative) {
        if (q.odd) return Decide(kind, kept);
        if (KnownNonNegative(small)) return Decide(kind, kept);
        if (CasIsNegative(large) || IsZeroValue(large)) return Decide(kind, reversed);
        return 0;
    }
    if (CasIsPositive(small)) return Decide(kind, reversed);
    if (CasIsNegative(large)) return Decide(kind, q.odd ? reversed : kept);
    return 0;
}

int InequalityRationalPower(ExprNode* rel, const RationalExponent& q, int* kind) {
    ExprNode* small = CasRelationSmallSide(rel);
    ExprNode* large = CasRelationLargeSide(rel);
    const int kept = rel->kind;
    const int reversed = CasSwapInequality(rel->kind);
    if (KnownNonNegative(small)) {
        if (!q.negative) return Decide(kind, kept);
        if (IsZeroValue(small)) return 0;
        return Decide(kind, reversed);
    }
    // Sides that may be negative: only odd roots are real there.
    if (CasComplexCalc() || !q.oddDenominator) return 0;
    if (!q.negative && q.oddNumerator) return Decide(kind, kept);
    if (CasIsNegative(large)) {
        if (!q.negative) return Decide(kind, reversed);
        return Decide(kind, q.oddNumerator ? reversed : kept);
    }
    if (IsZeroValue(large) && !q.negative) return Decide(kind, q.oddNumerator ? kept : reversed);
    return 0;
}

int InequalityPowerKind(ExprNode* rel, ExprNode* q, int* kind) {
    if (!CasIsTwoSidedRelation(rel) || !CasIsInequalityKind(rel->kind)) return 0;
    if (CasIsRelation(q)) return 0;
    ExprNode* left = CasRelationLeft(rel);
    ExprNode* right = CasRelationRight(rel);
    if (CasIsZero(q)) {
        // Both sides known non-zero: the ordering puts them on one side of 0.
        const bool nonZero = CasInequalityDirection(rel) > 0
                                 ? CasIsNegative(left) || CasIsPositive(right)
                                 : CasIsPositive(left) || CasIsNegative(right);
        return nonZero ? Decide(kind, kExprEqual) : 0;
    }
    if (CasIsSignedInfinity(q)) {
        int classLeft = 0;
        int classRight = 0;
        InfinityClasses(rel, q, &classLeft, &classRight);
        if (classLeft == 0 || classRight == 0) return 0;
        if (classRight < classLeft) return Decide(kind, kExprGreater);
        if (classRight == classLeft) return Decide(kind, kExprEqual);
        return Decide(kind, kExprLess);
    }
    if (CasMayBeComplex(q)) return 0;
    if (const IntegerExponent n = IntegerOf(q); n.is) return InequalityIntegerPower(rel, n, kind);
    if (const RationalExponent r = RationalOf(q); r.is)
        return InequalityRationalPower(rel, r, kind);
    ExprNode* small = CasRelationSmallSide(rel);
    switch (Sign(q)) {
        case kSignPositive:
            return KnownNonNegative(small) ? Decide(kind, rel->kind) : 0;
        case kSignNegative:
            return CasIsPositive(small) ? Decide(kind, CasSwapInequality(rel->kind)) : 0;
        default:
            return 0;
    }
}

int NotEqualPowerKind(ExprNode* rel, ExprNode* q, int* kind) {
    if (!CasIsTwoSidedRelation(rel) || rel->kind != kExprNotEqual) return 0;
    if (CasIsRelation(q)) return 0;
    if (CasIsZero(q)) return Decide(kind, kExprEqual);
    if (CasIsOne(q) || CasIsMinusOne(q)) return Decide(kind, kExprNotEqual);
    if (CasIsSignedInfinity(q)) {
        int classLeft = 0;
        int classRight = 0;
        InfinityClasses(rel, q, &classLeft, &classRight);
        if (classLeft == 0 || classRight == 0) return 0;
        return Decide(kind, classLeft == classRight ? kExprEqual : kExprNotEqual);
    }
    const bool realCalc = !CasComplexCalc();
    if (const IntegerExponent n = IntegerOf(q); n.is) {
        // Odd powers are one to one on the reals; even ones only where a
        // side is 0, which no other value maps to.
        if (n.odd && realCalc) return Decide(kind, kExprNotEqual);
        if (!n.negative && SideIsZero(rel)) return Decide(kind, kExprNotEqual);
        return 0;
    }
    if (!realCalc && CasGetServices().solve.compareWithOneApprox(q) == kOrderLess)
        return Decide(kind, kExprNotEqual);
    // An odd root of an odd power is one to one on the reals; with an even
    // numerator -a and a meet (x^(2/3) is 1 at -1 and at 1), so that case
    // goes on to the rule for other exponents.
    if (const RationalExponent r = RationalOf(q);
        realCalc && r.is && r.oddDenominator && r.oddNumerator)
        return Decide(kind, kExprNotEqual);
    if (Sign(q) != kSignPositive) return 0;
    return SideIsZero(rel) ? Decide(kind, kExprNotEqual) : 0;
}

// The kind of rel^q decided for an equation exponent u = v from u, failing
// that from v; the sides are raised to u and to v.
ExprNode* PowerToEquation(ExprNode* power, PowerKindFn decide) {
    ExprNode* rel = power->args.first;
    ExprNode* q = power->args.rest->node;
    if (!CasIsTwoSidedRelation(q)) return CasFreeAndError(power, kCasWrongArgumentType);
    int kind = 0;
    if (!decide(rel, CasRelationLeft(q), &kind) && !decide(rel, CasRelationRight(q), &kind))
        return CasAttachError(power, kCasDomain);
    ExprNode* u = nullptr;
    ExprNode* v = nullptr;
    CasSplitBinary(power, &rel, &q);
    CasSplitBinary(q, &u, &v);
    rel->kind = static_cast<std::uint8_t>(kind);
    ExprNode** left = CasRelationLeftSlot(rel);
    ExprNode** right = CasRelationRightSlot(rel);
    *left = CasPow(*left, u);
    *right = CasPow(*right, v);
    return CasRelationResult(rel);
}

ExprNode* PowerOfRelation(ExprNode* power, PowerKindFn decide) {
    if (!power || power->kind != kExprPower || !CasHasArgs(power) || power->argc != 2 ||
        !power->args.rest)
        return power;
    ExprNode* rel = power->args.first;
    ExprNode* q = power->args.rest->node;
    if (!CasIsTwoSidedRelation(rel)) return CasFreeAndError(power, kCasWrongArgumentType);
    if (q->kind == kExprEqual) return PowerToEquation(power, decide);
    if (CasIsRelationOrError(q) || q->kind == kExprList || q->kind == kExprMatrix)
        return CasAttachError(power, kCasWrongArgumentType);
    int kind = 0;
    if (!decide(rel, q, &kind)) return CasFreeAndError(power, kCasDomain);
    rel->kind = static_cast<std::uint8_t>(kind);
    return CasRelationResult(CasMapBinaryOver(power, kind));
}

int PowerKindOf(ExprNode* power, int* kind, PowerKindFn decide) {
    if (!power || power->kind != kExprPower || !CasHasArgs(power) || power->argc != 2 ||
        !power->args.rest)
        return 0;
    return decide(power->args.first, power->args.rest->node, kind);
}

}  // namespace

ExprNode* CasPowerOfInequality(ExprNode* power) {
    return PowerOfRelation(power, InequalityPowerKind);
}

ExprNode* CasPowerOfNotEqual(ExprNode* power) {
    return PowerOfRelation(power, NotEqualPowerKind);
}

int CasInequalityPowerKind(ExprNode* power, int* kind) {
    return PowerKindOf(power, kind, InequalityPowerKind);
}

int CasNotEqualPowerKind(ExprNode* power, int* kind) {
    return PowerKindOf(power, kind, NotEqualPowerKind);
}

}  // namespace tl
