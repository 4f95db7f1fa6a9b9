// Numeric approximation: integers, fractions and the constants pi and e
// become decimal reals, and the nodes whose arguments changed are evaluated
// again so that functions of decimal arguments give decimal values.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The walk's modes.
inline constexpr int kCasApproxFull = 0;      // approx: every changed node evaluated again
inline constexpr int kCasApproxDisplay = 1;   // for output: integer exponents stay exact
inline constexpr int kCasApproxNoReeval = 2;  // inside a held subtree during mode 1
inline constexpr int kCasApproxInput = 255;   // decimal input: pi, e and trig of pi stay

// Takes the tree over and returns it approximated; *changed becomes 1 when a
// number or constant below was replaced by a real (or, in mode 0, a real was
// met). The variables of derivatives, integrals, limits, series and sums are
// bound (outside mode 255) until the work state is cleared.
ExprNode* CasApproxNode(ExprNode* tree, int* changed, int mode);
// Mode 0, the flag discarded.
ExprNode* CasApproximate(ExprNode* tree);
// Handler of approx (code 56): its argument approximated in mode 0.
ExprNode* CasFnApprox(ExprNode* node);
// Mode 1 on the handheld routines; the previous back-end comes back after.
ExprNode* CasApproxKeepMode(ExprNode* tree);
// The integer part of the expression's numeric value (a fraction is truncated
// to an exact integer, anything else floored to a real); an error node comes
// back as it is. A value that is not a number raises 15, an engine error its
// own code.
ExprNode* CasApproxFloor(ExprNode* tree);

}  // namespace tl
