#include "algebra/solve/cas_merge_powers.h"

#include <vector>

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

bool IsRationalPower(const ExprNode* f) {
    return f && f->kind == kExprPower && f->argc == 2 && CasHasArgs(f) && f->args.rest &&
           f->args.rest->node->kind == kExprRational;
}

const ExprNode* Exponent(const ExprNode* power) {
    return power->args.rest->node;
}

std::vector<ExprNode**> FactorSlots(ExprNode* product) {
    std::vector<ExprNode**> slots;
    CasVisitArgSlots(product, [&](ExprNode** s) {
        slots.push_back(s);
        return false;
    });
    return slots;
}

// Merges into the power at slots[i]; true when it absorbed something.
bool AbsorbLaterPowers(const std::vector<ExprNode**>& slots, std::size_t i) {
    ExprNode* first = *slots[i];
    int unknownSign = CasIsPositive(first->args.first) ? 0 : 1;
    ExprNode* base = nullptr;
    for (std::size_t j = i + 1; j < slots.size(); ++j) {
        ExprNode* other = *slots[j];
        if (!IsRationalPower(other) || !CasTreeEqual(Exponent(other), Exponent(first))) continue;
        const int unknown = CasIsPositive(other->args.first) ? 0 : 1;
        if (unknownSign + unknown > 1) continue;
        unknownSign += unknown;
        base = CasMul(base ? base : CasCopyTree(first->args.first), CasCopyTree(other->args.first));
        CasFreeTree(other);
        *slots[j] = CasIntegerFromByte(1);
    }
    if (!base) return false;
    ExprNode* joined = CasPow(base, CasCopyTree(Exponent(first)));
    CasFreeTree(first);
    *slots[i] = joined;
    return true;
}

ExprNode* MergeInProduct(ExprNode* product) {
    const std::vector<ExprNode**> slots = FactorSlots(product);
    bool changed = false;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (IsRationalPower(*slots[i])) changed |= AbsorbLaterPowers(slots, i);
    if (!changed) return product;
    product->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return CasEvaluate(product);
}

}  // namespace

ExprNode* CasMergeEqualRationalPowers(ExprNode* tree) {
    if (!tree || CasIsLeafKind(tree->kind) || tree->kind == kExprHold) return tree;
    CasVisitArgSlots(tree, [](ExprNode** arg) {
        *arg = CasMergeEqualRationalPowers(*arg);
        return false;
    });
    if (tree->kind == kExprTimes && tree->argc >= 2) return MergeInProduct(tree);
    return tree;
}

}  // namespace tl
