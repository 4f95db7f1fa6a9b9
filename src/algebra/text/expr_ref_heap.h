// What the expression handle's files share: trees in the C heap and the copy
// of a parsed-only tree that is used in its place.
#pragma once

#include <cstdlib>

#include "algebra/kernel/expr_node.h"
#include "algebra/text/expr_ref.h"
#include "algebra/text/txt_tree_copy.h"

namespace tl {

struct ExprRefFreeDeleter {
    void operator()(void* block) const { std::free(block); }
};

// Trees of handles come from the C heap and go back to it.
inline ExprNode* ExprRefCopyToHeap(const ExprNode* tree) {
    return tree ? CasCopyTreeWith(tree, std::malloc, std::free) : nullptr;
}

// A C-heap tree owned for the length of a scope.
struct ExprRefHeapTree {
    ExprNode* tree = nullptr;
    ExprRefHeapTree() = default;
    explicit ExprRefHeapTree(ExprNode* t) : tree(t) {}
    ExprRefHeapTree(const ExprRefHeapTree&) = delete;
    ExprRefHeapTree& operator=(const ExprRefHeapTree&) = delete;
    ~ExprRefHeapTree() {
        if (tree) CasFreeTreeWith(tree, std::free);
    }
};

// The tree a body is used through: its own when evaluated, else an evaluated
// copy kept in `holder`. Null for no tree or a failed copy.
const ExprNode* ExprRefTreeForUse(const ExprRefBody* body, ExprRefHeapTree& holder);

}  // namespace tl
