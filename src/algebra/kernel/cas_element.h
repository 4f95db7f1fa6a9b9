// The function element: the element of a list, a matrix or a chain of binary
// logic operations at given positions, and its assignment form, which gives
// the container with the element replaced or a list element appended.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// element(c, i), element(c, i, j); with `assign`, element(c, i, [j,] value).
// Takes the node over. A named container is fetched; only a fetched
// container can be assigned to (a literal one gives error 43). With
// assignment a column of 0 replaces the whole row i by the value.
ExprNode* CasFnElement(ExprNode* node, int assign);
// Handler of kind 166: element access without assignment.
ExprNode* CasEvalElement(ExprNode* node);

}  // namespace tl
