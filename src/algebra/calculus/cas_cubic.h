// The roots of a cubic after solve has run on it: the repeated root of a
// two-root answer put last, and Cardano's formula in closed form, then
// approximated, when solve gave no roots of the form var = value.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// solutions and poly consumed, var borrowed. Null when there are no roots to
// complete (no list, or an empty one).
ExprNode* CasSolveCubic(ExprNode* solutions, ExprNode* poly, const ExprNode* var);
// x^3 + b x^2 + q x + p when the Cardano cube root is 0: the roots from
// 8 x^3 - s^3 - p = 0 with s = -b/3; b and p consumed.
ExprNode* CasCubicEqualCubeRoots(ExprNode* b, ExprNode* p, const ExprNode* var);
// Real or imaginary parts below 1E-10 set to 0 where the polynomial stays
// below 1E-10 there; roots and poly consumed.
ExprNode* CasCubicCleanTiny(ExprNode* roots, ExprNode* poly, const ExprNode* var);

}  // namespace tl
