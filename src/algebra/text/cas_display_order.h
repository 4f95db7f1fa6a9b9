// The order in which results are shown: the factors of products and the
// terms of sums put into display order, and the order of the "arrange"
// command. Both take a tree over and return the tree that replaces it.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Every product and sum of the tree that is not held put into display order,
// bottom up; minus nodes become sums of negated terms. Leaves, held trees and
// everything while the display-held word is set are left as they are.
ExprNode* CasSortForDisplay(ExprNode* tree);
// CasSortForDisplay at evaluation level 1, so numeric factors go by value.
ExprNode* CasSortForDisplayLevel1(ExprNode* tree);
// The order of the "arrange" command: reciprocal factors as divisions, then
// products and sums sorted.
ExprNode* CasArrangeOrder(ExprNode* tree);

}  // namespace tl
