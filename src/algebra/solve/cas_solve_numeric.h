// The algebra's numeric solve of one equation: the equation and the variable
// written as stored expressions, the bounds and the start value approximated,
// the interval search run (one Newton search when the equation holds an
// integral), and the solver's code turned into an answer.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// expr = 0 solved for var between lower and upper from start. expr, start,
// lower and upper consumed; var borrowed. A list of equations var = root
// (empty for code 18). A null start is 0, a null bound infinite, an error node 27, or a raised 1, 3, 4, 14 or 16. Sets
// the solver-running flag and the more-solutions flag.
ExprNode* CasSolveNumeric(ExprNode* expr, const ExprNode* var, ExprNode* start, ExprNode* lower,
                          ExprNode* upper);

}  // namespace tl
