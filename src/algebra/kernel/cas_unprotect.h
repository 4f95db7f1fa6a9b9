// Removing one level of hold (kind 89) wherever it stands, so that a tree
// read back from storage or protected for a computation is arithmetic again.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Each hold node is replaced by its argument, marked touched; takes the tree
// over and returns it.
ExprNode* CasUnprotect(ExprNode* tree);

}  // namespace tl
