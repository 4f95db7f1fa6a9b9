#include "algebra/matrix/cas_max_pair.h"

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_sum.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

bool IsUnsettled(const ExprNode* x) {
    return CasIsUnsignedInfinity(x) || x->kind == kExprUndefined || x->kind == kExprError;
}

void Tidy(ExprNode** x) {
    if (!IsUnsettled(*x)) return;
    CasFreeTree(*x);
    *x = CasInfinity();
}

// max or min of a and b, kept as a node: the order cannot be told.
ExprNode* Unsettled(int kind, ExprNode* a, ExprNode* b) {
    ExprNode* node = CasNewNode2Flags(kind, a, b);
    node->flags |= kExprFlagEvaluated;
    return node;
}

// -1, 0 or 1 from CasOrderPair on copies, after the tidy step on a and b.
int OrderOfCopies(ExprNode** a, ExprNode** b) {
    const int order = CasOrderPair(CasCopyTree(*a), CasCopyTree(*b));
    CasTidyExtremumPair(a, b);
    return order;
}

}  // namespace

int CasOrderPair(ExprNode* a, ExprNode* b) {
    ExprNode* d = CasApproximate(CasSub(a, b));
    int order = 0;
    if (d->kind == kExprReal) {
        BcdReal v = d->real;
        const int sign = BcdSignFlags(v);
        order = sign == 1 || sign == 4 ? 1 : sign == 2 ? -1 : 0;
    } else if (CasIsPlusInfinity(d)) {
        order = 1;
    } else if (CasIsMinusInfinity(d)) {
        order = -1;
    }
    CasFreeTree(d);
    return order;
}

void CasTidyExtremumPair(ExprNode** a, ExprNode** b) {
    Tidy(a);
    Tidy(b);
}

ExprNode* CasMaxPair(ExprNode* a, ExprNode* b) {
    const int order = OrderOfCopies(&a, &b);
    if (order == 0) return Unsettled(kExprMax, a, b);
    if (order > 0) {
        CasFreeTree(b);
        return a;
    }
    CasFreeTree(a);
    return b;
}

ExprNode* CasMinPair(ExprNode* a, ExprNode* b) {
    const int order = OrderOfCopies(&a, &b);
    if (order == 0) return Unsettled(kExprMin, a, b);
    if (order > 0) {
        CasFreeTree(a);
        return b;
    }
    CasFreeTree(b);
    return a;
}

}  // namespace tl
