#include "algebra/kernel/cas_numeric_defaults.h"

#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"

namespace tl {

namespace {

constexpr int kUndecided = 3;

bool IsConstant(const ExprNode* n) {
    return (n->kind == kExprPi || n->kind == kExprEuler) && n->argc == 1 && n->args.first &&
           n->args.first->kind == kExprReal;
}

bool IsPlainNumber(const ExprNode* n) {
    return n && (IsConstant(n) || (n->kind != kExprComplex && CasIsWellFormedNumber(n)));
}

int PlainCompare(const ExprNode* a, const ExprNode* b, bool absolute) {
    if (!IsPlainNumber(a) || !IsPlainNumber(b)) return kUndecided;
    const bool constA = IsConstant(a);
    const bool constB = IsConstant(b);
    if (constA && constB && a->kind == b->kind) return 0;
    // Constants compare through their decimal values, which are positive.
    const ExprNode* x = constA ? a->args.first : a;
    const ExprNode* y = constB ? b->args.first : b;
    const int order = absolute ? CasNumberCompareAbs(x, y) : CasNumberCompare(x, y);
    return order == 0 && (constA || constB) ? kUndecided : order;
}

}  // namespace

int CasDefaultSign(const ExprNode* tree) {
    if (!IsPlainNumber(tree)) return kUndecided;
    const int sign = CasNumberSign(tree);
    return sign < 0 ? 2 : sign;
}

int CasDefaultCompare(const ExprNode* a, const ExprNode* b) {
    return PlainCompare(a, b, false);
}

int CasDefaultCompareNumeric(ExprNode* a, ExprNode* b, int absolute) {
    const int order = PlainCompare(a, b, absolute != 0);
    CasFreeTree(a);
    CasFreeTree(b);
    return order;
}

int CasDefaultCompareWithOne(const ExprNode* x) {
    ExprNode* one = CasOne();
    const int order = PlainCompare(x, one, false);
    CasFreeTree(one);
    return order;
}

int CasDefaultIsNonNegative(const ExprNode* tree) {
    return IsPlainNumber(tree) && CasNumberSign(tree) >= 0 ? 1 : 0;
}

}  // namespace tl
