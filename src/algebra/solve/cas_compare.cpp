#include "algebra/solve/cas_compare.h"

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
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
        const int sign = CasNumberSign(tree);
        return sign == 0 ? kCasSignZero : sign > 0 ? kCasSignPositive : kCasSignNegative;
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
    ExprNode* va = DecimalValue(a);
    if (!va) return kCasUndecided;
    ExprNode* vb = DecimalValue(b);
    const int order = vb ? CasNumberCompare(va, vb) : kCasUndecided;
    CasFreeTree(va);
    CasFreeTree(vb);
    return order;
}

int CasCompareNumeric(ExprNode* a, ExprNode* b, int absolute) {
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
        // On the handheld routines, so that the difference of two decimals
        // is exact to 15 digits whatever back-end is current.
        BcdReal difference = x;
        BcdSubExact(difference, y);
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
    ExprNode* value = IsExactNumber(x) ? CasCopyTree(x) : DecimalValue(x);
    if (!value) return kCasUndecided;
    ExprNode* one = CasOne();
    const int order = CasNumberCompareAbs(value, one);
    CasFreeTree(one);
    CasFreeTree(value);
    return order;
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
