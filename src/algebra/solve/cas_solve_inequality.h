// solve for one relation with <, >, <= or >=: the real roots of the
// numerator and the denominator of left - right (and of the arguments of
// absolute values) cut the axis; the relation judged at each cut and inside
// each piece gives the solution set as a list of conditions.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// rel consumed, var borrowed. A list of conditions (each a relation or two
// joined by and), {var = var} for every real value, {} for none; the
// relation itself when it is beyond these methods.
ExprNode* CasSolveInequality(ExprNode* rel, const ExprNode* var);

}  // namespace tl
