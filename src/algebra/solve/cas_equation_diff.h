// Equations turned into expressions, and lists of equations substituted.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Takes the tree over: an equation becomes left side minus right side, lists
// and matrices element by element; other trees come back unchanged.
ExprNode* CasEquationToDiff(ExprNode* tree);
// Takes both over: each element var = value of the list is substituted into
// the expression, which is then evaluated again (sums expanded). An element
// that is not an equation, or a second argument that is not a list, gives error 43 attached to the expression.
ExprNode* CasSubstituteList(ExprNode* expr, ExprNode* equations);

}  // namespace tl
