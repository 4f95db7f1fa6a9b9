// Equation manipulation in Assistant mode: the derivative of an indefinite
// integral taken in the same variable is the integrand.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Takes the tree over. The first diff(integral(f, v), v) of first order met
// depth first becomes f (the nodes above it lose their evaluated mark) and
// the tree is returned; with no such part the tree is freed and the answer is
// null.
ExprNode* CasCancelDiffOfIntegral(ExprNode* tree);

}  // namespace tl
