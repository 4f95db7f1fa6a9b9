#include "algebra/matrix/cas_extremum_blocks.h"

#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"

namespace tl {

namespace {

ExprNode** FirstConstnSlot(ExprNode** slot) {
    ExprNode* n = *slot;
    if (!n) return nullptr;
    if (n->kind == kExprConstN) return slot;
    if (!CasHasArgs(n)) return nullptr;
    if (ExprNode** s = FirstConstnSlot(&n->args.first)) return s;
    for (ArgCell* c = n->args.rest; c; c = c->next)
        if (ExprNode** s = FirstConstnSlot(&c->node)) return s;
    return nullptr;
}

}  // namespace

int CasTakeFirstConstn(ExprNode** slot, ExprNode** taken, const ExprNode* replacement) {
    *taken = nullptr;
    ExprNode** at = FirstConstnSlot(slot);
    if (!at) return 0;
    *taken = *at;
    *at = CasCopyTree(replacement);
    return 1;
}

int CasReplaceFirstConstn(ExprNode** slot, const ExprNode* replacement) {
    ExprNode* taken = nullptr;
    const int done = CasTakeFirstConstn(slot, &taken, replacement);
    CasFreeTree(taken);
    return done;
}

int CasConstnAllSame(const ExprNode* tree) {
    if (!tree || !CasContainsKind(tree, kExprConstN)) return 0;
    ExprNode* work = CasCopyTree(tree);
    ExprNode* first = nullptr;
    ExprNode* marker = CasNewLeaf(kExprUndefined, 0);
    int same = CasTakeFirstConstn(&work, &first, marker);
    ExprNode* next = nullptr;
    while (same && CasTakeFirstConstn(&work, &next, marker)) {
        same = CasTreeEqual(first, next);
        CasFreeTree(next);
    }
    CasFreeTree(first);
    CasFreeTree(marker);
    CasFreeTree(work);
    return same;
}

}  // namespace tl
