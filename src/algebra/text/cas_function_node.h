// Function nodes as the parser builds them: the argument list becomes a node
// of the function's kind, then per kind the argument count is tested,
// defaults are appended, argument kinds are tested and the bound variables of
// calculus functions are made local. A failed test gives an error node (45 for
// the count, 43 for an argument's kind) in place of the node.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// `args` is an argument list node (any kind; null for none) and is taken
// over. With `test` 0 only the node is made.
ExprNode* CasBuildFunctionNode(int kind, ExprNode* args, int test);

}  // namespace tl
