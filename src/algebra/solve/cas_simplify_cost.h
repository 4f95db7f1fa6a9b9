// The measure by which the simplifier, the solver and the integration code
// choose between two equal forms of an expression: the smaller cost wins.
// Roughly one unit a node, a little more for long sums and a little less for
// signs, i, pi and e, so that -x costs what x does.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Null 0, a leaf 1; otherwise 1 plus the costs of the arguments, adjusted by
// kind. The tree is only read.
int CasSimplifyCost(const ExprNode* e);

}  // namespace tl
