#include "algebra/matrix/cas_norms.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/matrix/cas_mat_prep.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_num_den.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprSubtract = 121;
constexpr std::uint8_t kExprDivide = 122;

ExprNode* AbsOf(const ExprNode* x) {
    return CasNewNode1Eval(kExprAbs, CasCopyTree(x));
}

// The matrix argument of a norm, unwrapped and made rectangular; null (and
// the call freed) when it is no matrix or holds a string.
ExprNode* NormArg(ExprNode* node) {
    ExprNode* m = CasUnwrap(node);
    if (!m || CasHoldsString(m) || !CasIsMatrix(m)) {
        CasFreeTree(m);
        return nullptr;
    }
    return CasPolarVectorToRect(m);
}

// The largest sum of absolute values over the columns (byRows: rows).
ExprNode* LargestAbsSum(ExprNode* node, bool byRows) {
    ExprNode* m = NormArg(node);
    if (!m || !CasIsMatrix(m)) return CasFreeAndError(m, kCasWrongArgumentType);
    bool numeric = true;
    CasForEachMatrixElement(
        m, [&](ExprNode** slot) { numeric = numeric && CasIsNumericConst(*slot); });
    if (!numeric) return CasFreeAndError(m, kCasWrongArgumentType);
    const int lines = byRows ? CasMatRows(m) : CasMatCols(m);
    const int length = byRows ? CasMatCols(m) : CasMatRows(m);
    ExprNode* best = nullptr;
    for (int i = 1; i <= lines; ++i) {
        ExprNode* sum = CasZero();
        for (int j = 1; j <= length; ++j)
            sum =
                CasAdd(sum, AbsOf(byRows ? CasMatrixElement(m, i, j) : CasMatrixElement(m, j, i)));
        if (!best) {
            best = sum;
            continue;
        }
        const int order = CasCompare(best, sum);
        if (order == 3) {
            CasFreeTree(sum);
            CasFreeTree(best);
            return CasFreeAndError(m, kCasWrongArgumentType);
        }
        if (order == 2) std::swap(best, sum);
        CasFreeTree(sum);
    }
    CasFreeTree(m);
    return best;
}

bool BadListElement(const ExprNode* x) {
    return CasIsRelationOrErrorValue(x) || x->kind == kExprList;
}

}  // namespace

ExprNode* CasNormFrobenius(ExprNode* m) {
    if (!m || m->kind != kExprMatrix) return CasFreeAndError(m, kCasWrongArgumentType);
    const bool assist = CasAssistantOn() != 0;
    ExprNode* sum = nullptr;
    CasForEachMatrixElement(m, [&](ExprNode** slot) {
        ExprNode* square = assist ? CasNewNode2(kExprPower, AbsOf(*slot), CasTwo())
                                  : CasPow(AbsOf(*slot), CasTwo());
        if (!sum)
            sum = square;
        else
            sum = assist ? CasNewNode2(kExprPlus, sum, square) : CasAdd(sum, square);
    });
    CasFreeTree(m);
    if (!sum) return CasError(kCasWrongArgumentType);
    if (assist) return CasAssistEvalTree(CasNewNode2(kExprPower, sum, CasHalf()));
    return CasPow(CasToSingleFraction(CasExpandForTerms(sum)), CasHalf());
}

ExprNode* CasFnNorm(ExprNode* node) {
    ExprNode* m = NormArg(node);
    if (!m || !CasIsMatrix(m) || !CasHasArgs(m->args.first))
        return CasFreeAndError(m, kCasWrongArgumentType);
    return CasNormFrobenius(m);
}

ExprNode* CasFnColNorm(ExprNode* node) {
    return LargestAbsSum(node, false);
}

ExprNode* CasFnRowNorm(ExprNode* node) {
    return LargestAbsSum(node, true);
}

ExprNode* CasFnVariance(ExprNode* node) {
    const CasCallArgs args = CasGatherArgs(node);
    if (args.count < 1 || args.count > 2) return CasFreeAndError(node, kCasArgumentCount);
    int k = 0;
    if (args.count == 2) {
        if (!CasArgToExact(node, 1)) return CasFreeAndError(node, kCasWrongArgumentType);
        k = CasNodeToInt16Overflow(CasNthArg(node, 1));
    }
    ExprNode* list = CasUnwrap(node);
    if (list->kind != kExprList || !CasHasArgs(list) || CasHoldsString(list) ||
        CasAnyArg(list, [](const ExprNode* x) { return BadListElement(x) ? 1 : 0; }))
        return CasFreeAndError(list, kCasWrongArgumentType);
    const int n = list->argc;
    if (n == 1) return CasFreeAndError(list, kCasInvalidDimension);
    const bool assist = CasAssistantOn() != 0;
    ExprNode* total = CasCopyArg(list, 0);
    for (int i = 1; i < n; ++i)
        total = assist ? CasNewNode2(kExprPlus, total, CasCopyArg(list, i))
                       : CasAdd(total, CasCopyArg(list, i));
    ExprNode* mean = assist ? CasNewNode2(kExprDivide, total, CasIntegerFromLong(n))
                            : CasDiv(total, CasIntegerFromLong(n));
    ExprNode* s = nullptr;
    for (int i = 0; i < n; ++i) {
        ExprNode* d = assist ? CasNewNode2(kExprSubtract, CasCopyArg(list, i), CasCopyTree(mean))
                             : CasSub(CasCopyArg(list, i), CasCopyTree(mean));
        ExprNode* sq = assist ? CasNewNode2(kExprPower, d, CasTwo()) : CasPow(d, CasTwo());
        s = !s ? sq : assist ? CasNewNode2(kExprPlus, s, sq) : CasAdd(s, sq);
    }
    CasFreeTree(mean);
    CasFreeTree(list);
    ExprNode* divisor = CasIntegerFromLong(k == 1 ? n : n - 1);
    if (assist) return CasNewNode2(kExprDivide, CasAssistEvalTree(s), divisor);
    return CasExpandForTerms(CasDiv(s, divisor));
}

ExprNode* CasFnStdDev(ExprNode* node) {
    node->kind = kExprVariance;
    ExprNode* v = CasFnVariance(node);
    if (v->kind == kExprError) return v;
    return CasPow(v, CasHalf());
}

}  // namespace tl
