#include "algebra/kernel/cas_held_factors.h"

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

// Bottom-up, so that a product is evaluated with its factors released.
ExprNode* Release(ExprNode* tree, bool evaluate) {
    if (!tree) return tree;
    CasMapArgs(&tree, evaluate ? CasResolveImplicitTimes : CasReleaseHeldFactors);
    if (tree->kind == kExprUnmergedProduct) {
        tree->kind = kExprTimes;
        if (evaluate) tree = CasEvalTimes(tree);
    } else if (tree->kind == kExprHeldFactor && tree->argc == 1 && CasHasArgs(tree)) {
        tree = CasTakeFirstArgAndFree(tree);
        if (evaluate) tree = CasDispatch(tree);
    }
    return tree;
}

}  // namespace

ExprNode* CasReleaseHeldFactors(ExprNode* tree) {
    return Release(tree, false);
}

ExprNode* CasResolveImplicitTimes(ExprNode* tree) {
    return Release(tree, true);
}

}  // namespace tl
