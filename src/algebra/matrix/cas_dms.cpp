#include "algebra/matrix/cas_dms.h"

#include <array>

#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_complex_parts.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/matrix/cas_mat_prep.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprDivide = 122;

bool IsLogicValue(const ExprNode* x) {
    return CasIsLogicKind(x) || x->kind == kExprTrue || x->kind == kExprFalse;
}

// d + m/60 + s/60^2, exact (unsimplified nodes in the Assistant).
ExprNode* DmsValue(ExprNode* d, ExprNode* m, ExprNode* s) {
    if (CasAssistantOn()) {
        ExprNode* sixty2 = CasNewNode2(kExprPower, CasIntegerFromByte(60), CasTwo());
        ExprNode* sum =
            CasNewNode2(kExprPlus, d, CasNewNode2(kExprDivide, m, CasIntegerFromByte(60)));
        return CasAssistEvalTree(CasNewNode2(kExprPlus, sum, CasNewNode2(kExprDivide, s, sixty2)));
    }
    ExprNode* sixty2 = CasPow(CasIntegerFromByte(60), CasTwo());
    return CasAdd(CasAdd(d, CasDiv(m, CasIntegerFromByte(60))), CasDiv(s, sixty2));
}

ExprNode* Part(ExprNode* x, int i) {
    return x->kind == kExprList ? CasCopyArg(x, i) : CasCopyTree(x);
}

// An unevaluated dms node: the display shows it in that form.
ExprNode* DmsNode(ExprNode* d, ExprNode* m, ExprNode* s) {
    ExprNode* node = CasNewLeaf(kExprDms, 0);
    CasAppendArg(node, d);
    CasAppendArg(node, m);
    CasAppendArg(node, s);
    node->flags |= kExprFlagEvaluated;
    return node;
}

// The integer part of a non-negative value; null when it cannot be had.
ExprNode* IntPart(const ExprNode* x) {
    if (CasIsNumber(x)) return CasNumberFloor(CasCopyTree(x));
    ExprNode* r = CasNewNode1Eval(kExprIntPart, CasCopyTree(x));
    if (r->kind == kExprIntPart || r->kind == kExprError) {
        CasFreeTree(r);
        return nullptr;
    }
    return r;
}

}  // namespace

ExprNode* CasFnDms(ExprNode* node) {
    const CasCallArgs args = CasGatherArgs(node);
    if (args.count < 1 || args.count > 3) return CasFreeAndError(node, kCasArgumentCount);
    for (int i = 0; i < args.count; ++i)
        if (args.at[i]->kind == kExprMatrix) return CasFreeAndError(node, kCasWrongArgumentType);
    if (args.count == 3) {
        for (int i = 0; i < 3; ++i)
            if (CasIsRelation(args.at[i])) return CasFreeAndError(node, kCasWrongArgumentType);
        for (int i = 0; i < 3; ++i)
            if (IsLogicValue(args.at[i])) return CasAttachError(node, kCasInvalidSyntax);
        for (int i = 0; i < 3; ++i)
            if (args.at[i]->kind == kExprError) {
                ExprNode* e = CasCopyTree(args.at[i]);
                CasFreeTree(node);
                return e;
            }
    } else if (args.count == 2) {
        if (CasCheckBinaryArgs(&node)) return node;
    } else if (CasIsRelation(args.at[0])) {
        return CasFreeAndError(node, kCasWrongArgumentType);
    }
    std::array<ExprNode*, 3> p{CasPopFirstArg(node), nullptr, nullptr};
    p[1] = CasHasArgs(node) ? CasPopFirstArg(node) : CasZero();
    p[2] = CasHasArgs(node) ? CasPopFirstArg(node) : CasZero();
    CasFreeTree(node);
    int length = -1;
    int code = 0;
    for (ExprNode* x : p) {
        if (x->kind != kExprList) continue;
        const int n = CasHasArgs(x) ? x->argc : 0;
        if (n == 0) code = kCasWrongArgumentType;
        if (length >= 0 && n != length && !code) code = kCasInvalidDimension;
        length = n;
    }
    if (code) {
        CasFreeTree(p[0]);
        CasFreeTree(p[1]);
        return CasFreeAndError(p[2], code);
    }
    if (length < 0) return DmsValue(p[0], p[1], p[2]);
    ExprNode* out = CasNewLeaf(kExprList, 0);
    for (int i = 0; i < length; ++i) {
        ExprNode* one = CasNewLeaf(kExprDms, 0);
        for (ExprNode* x : p) CasAppendArg(one, Part(x, i));
        CasAppendArg(out, CasDispatch(one));
    }
    for (ExprNode* x : p) CasFreeTree(x);
    return out;
}

ExprNode* CasToDmsReal(ExprNode* x) {
    const bool negative = CasIsNegativeSign(x) != 0;
    if (negative) x = CasMul(CasMinusOne(), x);
    ExprNode* d = IntPart(x);
    ExprNode* result = nullptr;
    if (!d) {
        result = DmsNode(x, CasZero(), CasZero());
    } else {
        ExprNode* minutes = CasMul(CasSub(x, CasCopyTree(d)), CasIntegerFromByte(60));
        ExprNode* m = IntPart(minutes);
        if (!m) m = CasZero();
        ExprNode* s = CasMul(CasSub(minutes, CasCopyTree(m)), CasIntegerFromByte(60));
        result = DmsNode(d, m, s);
    }
    return negative ? CasMulDistribute(CasMinusOne(), result) : result;
}

ExprNode* CasFnToDMS(ExprNode* node) {
    if (CasHasArgs(node) && node->args.first->kind == kExprMatrix)
        return CasFreeAndError(node, kCasWrongArgumentType);
    if (CasRejectRelationArg(&node)) return node;
    ExprNode* x = CasUnwrap(node);
    if (x->kind != kExprComplex) return CasToDmsReal(x);
    ExprNode* re = CasRealPart(CasCopyTree(x));
    ExprNode* im = CasImagPart(x);
    if (CasIsZero(im)) {
        CasFreeTree(im);
        return CasToDmsReal(re);
    }
    ExprNode* imaginary = CasMul(CasImaginaryUnit(), CasToDmsReal(im));
    if (CasIsZero(re)) {
        CasFreeTree(re);
        return imaginary;
    }
    return CasAdd(CasToDmsReal(re), imaginary);
}

}  // namespace tl
