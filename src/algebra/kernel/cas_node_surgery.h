// Taking nodes apart: each consumes the node it is given.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The first argument; the other arguments, the cells and the node are freed.
// Also the handler of the grouping kind 119. Null gives null.
ExprNode* CasUnwrap(ExprNode* node);
// Two arguments: frees the first and the node, returns the second. More:
// frees the first, moves the second up and returns the node. A node with
// fewer than two arguments is a caller's fault and stops the kernel.
ExprNode* CasTakeSecondArg(ExprNode* node);
// The two arguments of a two-argument node into a and b; the node and its
// cell are freed. Any other node stops the kernel.
void CasSplitBinary(ExprNode* node, ExprNode** a, ExprNode** b);

}  // namespace tl
