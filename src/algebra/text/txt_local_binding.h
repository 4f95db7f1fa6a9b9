// Making the bound variable of a calculus function (or of "with") local, as
// the parser does after building the node and the stored-expression reader
// after reading it.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The substitution that carries a node's local variables outward.
inline constexpr std::uint8_t kExprSubstitution = 117;

// In parse mode 0: the variables node is marked (flag bit 0), the node's
// first argument becomes a local binding (116) of itself and a copy of the
// variables, and the node is returned wrapped in a substitution (117) of it
// and another copy. In modes 1 and 2, and for a node without a first
// argument, the node is returned as it is. The variables stay where they are.
ExprNode* CasBindCalculusVar(ExprNode* node, ExprNode* variables);

}  // namespace tl
