#include "algebra/kernel/cas_decimal_mode.h"

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr auto kNotEvaluated = static_cast<std::uint8_t>(~kExprFlagEvaluated);

constexpr int kKindSignum = 15;
constexpr int kKindCollect = 57;
constexpr int kKindCollect58 = 58;
constexpr int kKindGcd = 59;
constexpr int kKindLU = 162;
constexpr int kKindQR = 163;
constexpr int kKindLcm = 167;
constexpr int kKindFrac = 183;
constexpr int kKindAngleSign = 188;
constexpr int kKindJudge = 202;

ExprNode* EvaluateAgain(ExprNode* node) {
    node->flags &= kNotEvaluated;
    return CasEvaluate(node);
}

template <typename Fn>
void MapSlots(ExprNode* node, Fn fn) {
    CasVisitArgSlots(node, [&](ExprNode** arg) {
        *arg = fn(*arg);
        return false;
    });
}

bool HoldsReal(const ExprNode* tree) {
    return CasContainsKind(tree, kExprReal) != 0;
}

// The commands whose work needs exact numbers even in decimal mode.
bool NeedsExactNumbers(const ExprNode* tree) {
    const int top = tree->kind;
    if (top == kKindLU || top == kKindQR || top == kKindJudge) return true;
    return CasContainsKind3(tree, kKindSignum, kKindFrac, kKindAngleSign) ||
           CasContainsKind3(tree, kKindLcm, kKindGcd, kExprLim) ||
           CasContainsKind3(tree, kKindCollect, kKindCollect58, kExprSolve);
}

}  // namespace

ExprNode* CasRealZerosToExact(ExprNode* tree) {
    if (!tree) return tree;
    if (tree->kind == kExprReal) {
        if (!CasRealTiny6(tree->real)) return tree;
        CasFreeTree(tree);
        return CasInteger(0);
    }
    if (tree->kind < kExprRational) return tree;
    MapSlots(tree, CasRealZerosToExact);
    return tree->kind == kExprComplex ? EvaluateAgain(tree) : tree;
}

ExprNode* CasExactNumbersToReal(ExprNode* tree) {
    if (!tree) return tree;
    if (tree->kind == kExprInteger || tree->kind == kExprRational) return CasNumberToReal(tree);
    if (tree->kind != kExprTimes && tree->kind != kExprPlus) return tree;
    MapSlots(tree, CasExactNumbersToReal);
    return EvaluateAgain(tree);
}

ExprNode* CasDecimalFix(ExprNode* tree) {
    if (!tree) return tree;
    const bool decimal = CasGetDecimalMode() == 1;
    if (decimal && HoldsReal(tree) && NeedsExactNumbers(tree)) return CasRealsToExact(tree);
    const bool matrixWithReal = (tree->kind == kKindLU || tree->kind == kKindQR) && HoldsReal(tree);
    if ((decimal || CasApproxRequested()) && !matrixWithReal) return tree;
    return CasRealsToExact(tree);
}

ExprNode* CasConvertForMode(ExprNode* tree, int mode) {
    if (!tree) return tree;
    if (mode == 2) mode = CasGetDecimalMode();
    if (mode == 1) {
        if (tree->kind == kKindJudge) return tree;
        int changed = 0;
        return CasApproxNode(tree, &changed, kCasApproxInput);
    }
    if (mode == 0 && !CasApproxRequested() && HoldsReal(tree)) return CasRealsToExact(tree);
    return tree;
}

}  // namespace tl
