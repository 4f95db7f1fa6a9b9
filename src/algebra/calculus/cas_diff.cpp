#include "algebra/calculus/cas_diff.h"

#include "algebra/calculus/cas_derivative.h"
#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_complex_parts.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_marks.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_combine.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprSignumKind = 15;
// Derivatives this small are brought over one denominator.
constexpr int kCombineMaxNodes = 80;

// Sets a mode word for a scope and clears it on every way out.
class WordScope {
public:
    WordScope(void (*set)(int), int on) : set_(set) { set_(on); }
    ~WordScope() { set_(0); }
    WordScope(const WordScope&) = delete;
    WordScope& operator=(const WordScope&) = delete;

private:
    void (*set_)(int);
};

}  // namespace

ExprNode* CasDiffEval(ExprNode* node, const ExprNode* point, int order) {
    if (node->flags & kExprFlagEvaluated) return node;
    WordScope atZero(CasSetDiffAtZero, point && order == 1 && CasIsZero(point));
    const ExprNode* x = node->args.rest->node;
    ExprNode* result = CasCopyTree(node->args.first);
    for (int i = 0; i < order; ++i) {
        CasPollBreak();
        result = result->kind == kExprDiff ? CasDiffOfDiff(result, x) : CasDerivative(result, x);
    }
    if (CasTreeSize(result) <= kCombineMaxNodes) result = CasCombineExpr(result);
    if (point) {
        {
            WordScope atPoint(CasSetKeepSignumZero, 1);
            result = CasReplaceExEvaluate(result, x, point);
        }
        if (CasContainsKind(result, kExprSignumKind))
            result = CasEvaluate(CasClearEvaluated(result));
    }
    CasFreeTree(node);
    return result;
}

ExprNode* CasDiffCore(ExprNode* node) {
    CasSetAbsAsSignum(0);
    if (!CasHasArgs(node) || node->argc < 2) return node;
    if (node->argc == 2) CasAppendArg(node, CasOne());
    if (CasRejectLogicArg(&node)) return node;
    if (CasIsOneRowMatrix(node->args.first)) return CasMapOverMatrixRow(node);
    if (CasHasArgOfKind(node, kExprList)) return CasMapOverListArgs(node, kExprList);
    if (CasHasArgOfKind(node, kExprMatrix)) return CasAttachError(node, kCasWrongArgumentType);
    if (!CasArgToExact(node, 2) || CasIntegerSignCompare(CasNthArg(node, 2), 0) < 0)
        return CasAttachError(node, kCasDomain);
    if (CasIntegerSignCompare(CasNthArg(node, 2), kCasMaxDiffOrder) > 0)
        return CasMarkEvaluated(node);
    const int order = CasNthArg(node, 2)->integer->magnitude[0];
    const ExprNode* point = node->argc >= 4 ? CasNthArg(node, 3) : nullptr;
    if (point) {
        if (CasIsRelation(point)) return CasAttachError(node, kCasWrongArgumentType);
        ExprNode* value =
            CasReplaceExEvaluate(CasCopyTree(node->args.first), node->args.rest->node, point);
        if (!CasComplexCalc() && CasMayBeComplex(value))
            value = CasAttachError(value, kCasNonReal);
        if (CasHoistErrors(&value)) {
            CasFreeTree(node);
            return value;
        }
        CasFreeTree(value);
    }
    return CasDiffEval(node, point, order);
}

ExprNode* CasFnDiff(ExprNode* node) {
    ExprNode* result = CasDiffCore(node);
    if (CasSymbolicBlocked() && CasContainsKind(result, kExprDiff))
        return CasAttachError(result, kCasCantSolve);
    return result;
}

}  // namespace tl
