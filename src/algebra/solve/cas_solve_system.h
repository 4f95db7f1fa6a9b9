// solve for a list of equations in a list of names: linear systems by exact
// elimination on a matrix, polynomial systems by the elimination solver
// (single unknowns first, then resultants and back substitution).
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Statuses of the elimination solver.
inline constexpr int kCasElimSolved = 0;
inline constexpr int kCasElimTooFew = 3;
inline constexpr int kCasElimInconsistent = 4;

// eqs and vars consumed. The list of solutions, each a list of equations
// var = value; No Solution (error node 18) when there is none; null when the
// command stays unevaluated (fewer equations than names).
ExprNode* CasSolveSystem(ExprNode* eqs, ExprNode* vars);

// eqs (expressions meaning = 0) and vars consumed. The solutions, or with
// status 3 or 4 the equations unchanged.
ExprNode* CasElimSolve(ExprNode* eqs, ExprNode* vars, int* status);
// eqs (consumed) with equal total degrees in vars (borrowed) lowered pairwise
// and each variable that is linear in every equation substituted away
// through one whose coefficient of it cannot vanish.
ExprNode* CasElimPass(ExprNode* eqs, const ExprNode* vars);
// The polynomials of one name (consumed) solved for var: the first of the
// lowest degree solved, the others filtering its solutions when `check`.
ExprNode* CasSolvePolyListFor(ExprNode* polys, const ExprNode* var, int* status, bool check);

}  // namespace tl
