#include "algebra/kernel/cas_written_ops.h"

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_complex.h"

namespace tl {

namespace {

bool Binary(const ExprNode* node) {
    return CasHasArgs(node) && node->argc == 2 && node->args.rest;
}

ExprNode* Redispatch(ExprNode* node, int kind) {
    node->kind = static_cast<std::uint8_t>(kind);
    node->flags &= static_cast<std::uint8_t>(~(kExprFlagEvaluated | kExprFlagTouched));
    return CasDispatch(CasNodeNumericFlag(node));
}

// A copy that is a real number, approximated when it is not one; null when
// it does not become one.
ExprNode* RealCopy(const ExprNode* t) {
    ExprNode* copy = CasCopyTree(t);
    if (copy->kind != kExprReal) copy = CasApproximate(copy);
    if (copy->kind == kExprReal) return copy;
    CasFreeTree(copy);
    return nullptr;
}

bool HasRealParts(const ExprNode* z) {
    return z->args.first->kind == kExprReal && z->args.rest->node->kind == kExprReal;
}

ExprNode* ComplexCopy(const ExprNode* t) {
    ExprNode* copy = CasCopyTree(t);
    if (!HasRealParts(copy)) copy = CasApproximate(copy);
    if (copy->kind == kExprComplex && CasHasArgs(copy) && copy->args.rest && HasRealParts(copy))
        return copy;
    CasFreeTree(copy);
    return nullptr;
}

// a / b with a decimal operand, on the handheld's routines whatever back-end
// is selected; null when an operand has no decimal value.
ExprNode* DecimalQuotient(ExprNode* node, const ExprNode* a, const ExprNode* b) {
    BcdBackendScope handheld;
    ExprNode* x = RealCopy(a);
    ExprNode* y = x ? RealCopy(b) : nullptr;
    if (!y) {
        CasFreeTree(x);
        return nullptr;
    }
    CasFreeTree(node);
    int status = 0;
    x->real = CasRealDiv(x->real, y->real, &status);
    CasFreeTree(y);
    if (status == 0) return x;
    const int code = CasRealStatus(x->real);
    return CasAttachError(x, code ? code : status);
}

ExprNode* ComplexDecimalQuotient(ExprNode* node, const ExprNode* a, const ExprNode* b) {
    ExprNode* x = ComplexCopy(a);
    ExprNode* y = x ? ComplexCopy(b) : nullptr;
    if (!y) {
        CasFreeTree(x);
        return nullptr;
    }
    CasFreeTree(node);
    BcdComplex z{x->args.first->real, x->args.rest->node->real};
    const BcdComplex w{y->args.first->real, y->args.rest->node->real};
    CasFreeTree(y);
    if (const int status = BcdComplexDiv(z, w)) return CasAttachError(x, status);
    x->args.first->real = z.re;
    x->args.rest->node->real = z.im;
    x->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return CasEvaluate(x);
}

}  // namespace

ExprNode* CasEvalNegate(ExprNode* node) {
    if (!CasHasArgs(node)) return node;
    return CasMulDistribute(CasMinusOne(), CasUnwrap(node));
}

ExprNode* CasEvalSubtract(ExprNode* node) {
    if (!Binary(node)) return node;
    node->args.rest->node = CasMulDistribute(CasMinusOne(), node->args.rest->node);
    return Redispatch(node, kExprPlus);
}

ExprNode* CasEvalDivide(ExprNode* node) {
    if (!Binary(node)) return node;
    const ExprNode* a = node->args.first;
    const ExprNode* b = node->args.rest->node;
    if (b->kind == kExprMatrix) return CasFreeAndError(node, kCasInvalidDimension);
    if (a->kind == kExprReal || b->kind == kExprReal) {
        if (ExprNode* q = DecimalQuotient(node, a, b)) return q;
    } else if (a->kind == kExprComplex && b->kind == kExprComplex &&
               CasContainsKind(node, kExprReal)) {
        if (ExprNode* q = ComplexDecimalQuotient(node, a, b)) return q;
    }
    node->args.rest->node = CasPow(node->args.rest->node, CasMinusOne());
    return Redispatch(node, kExprTimes);
}

ExprNode* CasEvalSqrt(ExprNode* node) {
    if (!CasHasArgs(node)) return node;
    return CasPow(CasUnwrap(node), CasHalf());
}

ExprNode* CasEvalPercent(ExprNode* node) {
    if (!CasHasArgs(node)) return node;
    return CasPercentOf(CasUnwrap(node));
}

ExprNode* CasPercentOf(ExprNode* x) {
    return CasDiv(x, CasIntegerFromByte(100));
}

}  // namespace tl
