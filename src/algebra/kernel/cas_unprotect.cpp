#include "algebra/kernel/cas_unprotect.h"

#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

ExprNode* CasUnprotect(ExprNode* tree) {
    if (!tree || tree->kind < kExprRational) return tree;
    if (tree->kind == kExprHold && tree->argc >= 1 && tree->args.first) {
        ExprNode* inner = CasTakeFirstArgAndFree(tree);
        inner->flags |= kExprFlagTouched;
        return inner;
    }
    CasVisitArgSlots(tree, [](ExprNode** arg) {
        *arg = CasUnprotect(*arg);
        return false;
    });
    return tree;
}

}  // namespace tl
