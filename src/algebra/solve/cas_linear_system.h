// Exact solutions of systems of linear equations by fraction-free
// elimination on a matrix of trees with back substitution. The solver
// reports through its status (cas_tree_matrix.h) and never raises.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Every variable is a name and every equation is linear in the list of
// them; neither consumed.
bool CasIsLinearSystem(const ExprNode* vars, const ExprNode* eqs);
// eqs (a list of expressions = 0) and vars (a list of names), both consumed.
// The list of equations var = value in the order of the variables after
// column exchanges; with status 3 eqs comes back unchanged; with 2 or 4 the
// empty list.
ExprNode* CasSolveLinearSystem(ExprNode* eqs, ExprNode* vars, int* status);

}  // namespace tl
