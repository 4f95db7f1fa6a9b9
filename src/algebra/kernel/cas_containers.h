// What lists (kind 7) and matrices (kind 129, rows of kind 129) hold, and the
// evaluated marks of a whole tree cleared so that it is evaluated afresh.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

int CasIsListOrMatrix(const ExprNode* node);
// A matrix with a list or matrix element.
int CasIsMatrixOfLists(const ExprNode* node);
// A list with a list or matrix element, or a matrix of lists.
int CasHasNestedContainer(const ExprNode* node);
// Somewhere in the tree a list holds a matrix or a matrix holds a list.
int CasHasMixedContainers(const ExprNode* tree);
// A matrix of lists, or a list with a string element.
int CasHasStringArg(const ExprNode* node);

// Clears the evaluated mark of the leaves and of every node of kind 5 and
// above, recomputing numeric marks; in place, returns the tree.
ExprNode* CasClearEvaluated(ExprNode* tree);

}  // namespace tl
