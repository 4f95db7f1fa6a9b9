// solve for one equation in one name: the equation as a difference over one
// denominator, the numerator factored, each factor solved by its degree (the
// linear and quadratic formulas, n-th roots of binomials, numeric roots
// otherwise), and the roots kept that the denominator, the real domain and a
// condition allow. Lists of equations and relations beyond a sign test wait
// for the systems and inequality solvers.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// expr = 0 solved for var (borrowed); expr consumed. A list (kind 7) of
// equations var = value, possibly empty ({var = var} when expr is
// identically 0), or an error node (27 when the equation is beyond the
// polynomial and rational cases).
ExprNode* CasSolveExprForVar(ExprNode* expr, const ExprNode* var);
// The service form the kernel calls.
ExprNode* CasSolveExprForVarService(ExprNode* expr, const ExprNode* var, int context);

// A list of solution equations sorted into the canonical order with
// duplicates merged and the elements carrying error 17 dropped; anything
// else is returned as it is.
ExprNode* CasSolutionListFinish(ExprNode* list);
// The equations of one solution sorted by their left sides; an expression
// that is not a list becomes {expr = 0}.
ExprNode* CasSortSolution(ExprNode* solution);

// solve(equation, var) at the top: equation and var consumed. The solution
// list, No Solution (error node 18) when it is empty, or an error node.
ExprNode* CasSolveTop(ExprNode* equation, ExprNode* var);

// Handler of kind 66 "solve".
ExprNode* CasFnSolve(ExprNode* node);

}  // namespace tl
