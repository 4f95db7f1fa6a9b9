#include "algebra/kernel/cas_assume.h"

#include <cstdint>

#include "algebra/kernel/cas_tree_order.h"

namespace tl {

namespace {

void Mark(ExprNode* tree, const char* name, std::uint8_t set, std::uint8_t clear) {
    if (!tree) return;
    if (tree->kind == kExprName) {
        if (CasNameOrder(tree->name.text, name) == 0)
            tree->name.assume = static_cast<std::uint8_t>((tree->name.assume & ~clear) | set);
        return;
    }
    if (!CasHasArgs(tree)) return;
    Mark(tree->args.first, name, set, clear);
    for (ArgCell* c = tree->args.rest; c; c = c->next) Mark(c->node, name, set, clear);
}

}  // namespace

void CasAssumeReal(ExprNode* tree, const char* name, int on) {
    if (on)
        Mark(tree, name, kExprAssumeReal, 0);
    else
        Mark(tree, name, 0, kExprAssumeReal);
}

void CasAssumePositive(ExprNode* tree, const char* name, int on) {
    if (on)
        Mark(tree, name, kExprAssumeReal | kExprAssumePositive, kExprAssumeNegative);
    else
        Mark(tree, name, 0, kExprAssumeReal | kExprAssumePositive);
}

void CasAssumeNegative(ExprNode* tree, const char* name, int on) {
    if (on)
        Mark(tree, name, kExprAssumeReal | kExprAssumeNegative, kExprAssumePositive);
    else
        Mark(tree, name, 0, kExprAssumeReal | kExprAssumeNegative);
}

}  // namespace tl
