// Exclusive-or written with and, or and not, for the algorithms that know
// only those three.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Every xor(a, b) in the tree, bottom-up, becomes
// or(and(not a, b), and(a, not b)); the result is evaluated. Consumes the tree.
ExprNode* CasExpandXor(ExprNode* tree);

}  // namespace tl
