// The evaluator: a tree becomes its value bottom up. Every argument of a node
// is evaluated before the node is dispatched to its kind's handler (the kinds
// whose kernel parts prepare their own arguments run those steps first), and
// an argument whose value holds a real error takes the whole node over.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Takes the tree over and returns its value; null gives null. A node with the
// evaluated bit comes back as it is, its touched bit cleared.
ExprNode* CasEvaluate(ExprNode* tree);
// Polls the break key, then CasEvaluate: for the rewriting passes that
// evaluate between long steps.
ExprNode* CasEvaluateChecked(ExprNode* tree);

// After a substitution: re-dispatches, bottom up, the nodes that carry the
// touched bit or lie above one, without evaluating arguments again. A node
// with an argument that holds a real error becomes a copy of that argument.
// While the piecewise keep is set, a piecewise node is walked but kept.
ExprNode* CasReevaluateTouched(ExprNode* tree);

}  // namespace tl
