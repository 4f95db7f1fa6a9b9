#include "algebra/solve/cas_compare.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_real.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/rational.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

bool IsNumeric(const ExprNode* n) {
    return (n->flags & kExprFlagNumeric) != 0;
}

// Kinds whose values have no order at all.
bool IsUnordered(const ExprNode* n) {
    return n->kind == kExprComplex || n->kind == kExprSymbolicComplex || n->kind == kExprError;
}

// An integer, a fraction or a finite decimal. A decimal leaf may carry an
// infinity, Undefined or an error code in its value; none of those has a
// sign that can be read.
bool IsOrderedNumber(const ExprNode* n) {
    if (!CasIsNumber(n) || !CasIsWellFormedNumber(n)) return false;
    return n->kind != kExprReal || BcdClassify(n->real) == kBcdClassFinite;
}

bool IsExactNumber(const ExprNode* n) {
    return CasIsIntegerOrRational(n) && CasIsWellFormedNumber(n);
}

// The value of x as a new finite decimal leaf: a copy of a decimal, else the
// approximation of a copy of a numeric x (15 digits for integers and
// fractions too). Null when there is no such value: names, complex values,
// errors, a failed or overflowing approximation.
ExprNode* DecimalValue(const ExprNode* x) {
    if (x->kind == kExprReal) return IsOrderedNumber(x) ? CasCopyTree(x) : nullptr;
    if (!IsNumeric(x) || IsUnordered(x)) return nullptr;
    ExprNode* value = CasApproximate(CasCopyTree(x));
    if (value->kind == kExprReal && IsOrderedNumber(value)) return value;
    CasFreeTree(value);
    return nullptr;
}

bool IsFinite(const BcdReal& x) {
    return BcdClassify(x) == kBcdClassFinite;
}

BcdReal Magnitude(BcdReal x) {
    BcdAbs(x);
    return x;
}

BcdReal Larger(BcdReal a, const BcdReal& b) {
    return BcdCompare(a, b) == kBcdLess ? b : a;
}

// A decimal value with the magnitude its rounding error scales with: the
// largest term of its sums, carried through the products around them. A
// cancellation leaves a value far below that magnitude, which is then known
// only to within the rounding of the terms.
struct Estimate {
    BcdReal value;
    BcdReal scale;  // not negative
};

// The exact value of a number or constant leaf, read without building a
// node; false for anything else.
bool ExactDecimal(const ExprNode* x, BcdReal& out) {
    int status = 0;
    switch (x->kind) {
        case kExprInteger:
            out = CasBigToReal(CasBigCopy(x->integer), &status);
            break;
        case kExprRational:
            if (!CasIsWellFormedNumber(x) || CasIsZero(x->args.rest->node)) return false;
            out = CasRationalToReal(CasBigCopy(x->args.first->integer),
                                    CasBigCopy(x->args.rest->node->integer), &status);
            break;
        case kExprReal:
            out = x->real;
            break;
        case kExprPi:
        case kExprEuler:
            if (x->argc != 1 || !x->args.first || x->args.first->kind != kExprReal) return false;
            out = x->args.first->real;
            break;
        default:
            return false;
    }
    return status == 0 && IsFinite(out);
}

bool Estimated(const ExprNode* x, Estimate& out);

// A positive number or constant to a number: its power, as the
// approximation computes it (square roots by the root).
bool EstimatedPower(const ExprNode* x, Estimate& out) {
    const ExprNode* exponent = x->args.rest->node;
    BcdReal e{};
    if (!ExactDecimal(x->args.first, out.value) || !ExactDecimal(exponent, e) ||
        BcdSignFlags(out.value) != kBcdSignPositive)
        return false;
    const int status = CasIsHalf(exponent) ? BcdSqrt(out.value) : BcdPower(out.value, e);
    out.scale = Magnitude(out.value);
    return status == 0 && IsFinite(out.value);
}

bool Estimated(const ExprNode* x, Estimate& out) {
    if (ExactDecimal(x, out.value)) {
        out.scale = Magnitude(out.value);
        return true;
    }
    const bool sum = x->kind == kExprPlus;
    if ((sum || x->kind == kExprTimes) && CasHasArgs(x) && IsNumeric(x)) {
        BcdFromSmallInt(sum ? 0 : 1, out.value);
        out.scale = out.value;
        return !CasForSomeArg(x, [&](const ExprNode* arg) {
            Estimate part{};
            if (!Estimated(arg, part)) return true;
            if (sum) {
                BcdAdd(out.value, part.value);
                out.scale = Larger(out.scale, part.scale);
            } else {
                BcdMul(out.value, part.value);
                BcdMul(out.scale, part.scale);
            }
            return !IsFinite(out.value) || !IsFinite(out.scale);
        });
    }
    if (x->kind == kExprPower && x->argc == 2 && CasHasArgs(x) && x->args.rest &&
        EstimatedPower(x, out))
        return true;
    ExprNode* value = DecimalValue(x);
    if (!value) return false;
    out.value = value->real;
    out.scale = Magnitude(value->real);
    CasFreeTree(value);
    return true;
}

// Values are worked out on the handheld routines, to 15 digits whatever
// back-end is current (the fallback keeps 13). Sums add the rounding of their
// terms: a difference within 1E-13 of the magnitudes is left undecided rather
// than guessed.
constexpr int kRoundingExponent = -13;

int DecimalOrder(const Estimate& a, const Estimate& b) {
    BcdReal difference = a.value;
    BcdSub(difference, b.value);
    if (!IsFinite(difference)) return kCasUndecided;
    if (BcdIsZeroTest(difference) == kBcdYes) return kCasOrderEqual;
    BcdReal noise = Larger(a.scale, b.scale);
    BcdScalePow10(noise, kRoundingExponent);
    BcdReal size = Magnitude(difference);
    if (BcdCompare(size, noise) != kBcdGreater) return kCasUndecided;
    return BcdSignFlags(difference) == kBcdSignNegative ? kCasOrderLess : kCasOrderGreater;
}

int InfinityDirection(const ExprNode* n) {
    return CasIsPlusInfinity(n) ? 1 : CasIsMinusInfinity(n) ? -1 : 0;
}

int OrderOfInts(int a, int b) {
    return a == b ? kCasOrderEqual : a > b ? kCasOrderGreater : kCasOrderLess;
}

}  // namespace

int CasSign(const ExprNode* tree) {
    if (!tree) return kCasUndecided;
    if (CasIsNumber(tree)) {
        if (!IsOrderedNumber(tree)) return kCasUndecided;
        // The negative test reads a fraction's sign from both of its parts,
        // where the Assistant mode may have left it.
        if (CasNumberSign(tree) == 0) return kCasSignZero;
        return CasIsNegativeSign(tree) ? kCasSignNegative : kCasSignPositive;
    }
    if (IsUnordered(tree)) return kCasUndecided;
    if (tree->kind == kExprInfinity) {
        const int direction = InfinityDirection(tree);
        return direction == 0 ? kCasUndecided : direction > 0 ? kCasSignPositive : kCasSignNegative;
    }
    // The sign answers use the order's codes: 1 greater than 0 is positive.
    ExprNode* zero = CasZero();
    int sign = kCasUndecided;
    // For a numeric tree without infinities the structural tests come down
    // to the same approximation, so the value is asked once.
    if (IsNumeric(tree) && !CasContainsKind(tree, kExprInfinity)) {
        sign = CasCompare(tree, zero);
    } else {
        // The structural tests recompute the numeric bit of the top node,
        // which leaves the tree's value as it was.
        ExprNode* t = const_cast<ExprNode*>(tree);
        if (CasIsPositive(t))
            sign = kCasSignPositive;
        else if (CasIsNegative(t))
            sign = kCasSignNegative;
        else if (IsNumeric(t))
            sign = CasCompare(t, zero);
    }
    CasFreeTree(zero);
    return sign;
}

int CasCompare(const ExprNode* a, const ExprNode* b) {
    if (!a || !b) return kCasUndecided;
    if (CasTreeEqual(a, b)) return kCasOrderEqual;
    if (IsExactNumber(a) && IsExactNumber(b)) return CasNumberCompare(a, b);
    BcdBackendScope handheld;
    Estimate ea{};
    Estimate eb{};
    if (!Estimated(a, ea) || !Estimated(b, eb)) return kCasUndecided;
    return DecimalOrder(ea, eb);
}

int CasCompareNumeric(ExprNode* a, ExprNode* b, int absolute) {
    BcdBackendScope handheld;
    int order = kCasUndecided;
    ExprNode* va = a && b && IsNumeric(a) ? DecimalValue(a) : nullptr;
    ExprNode* vb = va ? DecimalValue(b) : nullptr;
    if (vb) {
        BcdReal x = va->real;
        BcdReal y = vb->real;
        if (absolute) {
            BcdAbs(x);
            BcdAbs(y);
        }
        BcdReal difference = x;
        BcdSub(difference, y);
        if (BcdClassify(difference) != kBcdClassFinite)
            order = kCasUndecided;
        else if (BcdIsZeroTest(difference) == kBcdYes)
            order = kCasOrderEqual;
        else if (CasRealTiny6(difference))
            order = kCasUndecided;
        else
            order = BcdSignFlags(difference) == kBcdSignNegative ? kCasOrderLess : kCasOrderGreater;
    }
    CasFreeTree(va);
    CasFreeTree(vb);
    CasFreeTree(a);
    CasFreeTree(b);
    return order;
}

int CasCompareValues(const ExprNode* a, const ExprNode* b) {
    if (!a || !b || !IsNumeric(a) || !IsNumeric(b)) return kCasUndecided;
    if (IsUnordered(a) || IsUnordered(b)) return kCasUndecided;
    const bool infA = a->kind == kExprInfinity;
    const bool infB = b->kind == kExprInfinity;
    if (infA || infB) {
        const int da = InfinityDirection(a);
        const int db = InfinityDirection(b);
        // The unsigned infinity, or one in a direction that is not real.
        if ((infA && da == 0) || (infB && db == 0)) return kCasUndecided;
        return OrderOfInts(da, db);
    }
    if (CasIsNumber(a) && CasIsNumber(b))
        return IsOrderedNumber(a) && IsOrderedNumber(b) ? CasNumberCompare(a, b) : kCasUndecided;
    return CasCompare(a, b);
}

int CasCompareWithOne(const ExprNode* x) {
    ExprNode* one = CasOne();
    const int order = CasCompare(x, one);
    CasFreeTree(one);
    return order;
}

int CasCompareWithOneApprox(const ExprNode* x) {
    if (!x) return kCasUndecided;
    if (x->kind == kExprInfinity) return kCasOrderGreater;
    if (IsExactNumber(x)) {
        ExprNode* one = CasOne();
        const int order = CasNumberCompareAbs(x, one);
        CasFreeTree(one);
        return order;
    }
    BcdBackendScope handheld;
    Estimate e{};
    if (!Estimated(x, e)) return kCasUndecided;
    BcdAbs(e.value);
    Estimate one{};
    BcdFromSmallInt(1, one.value);
    one.scale = one.value;
    return DecimalOrder(e, one);
}

int CasIsNonNegative(const ExprNode* x) {
    if (!x) return 0;
    ExprNode* t = const_cast<ExprNode*>(x);
    if (CasIsPositive(t)) return 1;
    if (CasIsNegative(t)) return 0;
    ExprNode* zero = CasZero();
    const int order = CasCompare(x, zero);
    CasFreeTree(zero);
    return order == kCasOrderEqual || order == kCasOrderGreater ? 1 : 0;
}

}  // namespace tl
