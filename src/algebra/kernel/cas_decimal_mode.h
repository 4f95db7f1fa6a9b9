// Whole trees brought to the result mode: decimal noise cleaned back to exact
// zeros, exact numbers of sums and products made decimal, and an input made
// exact or decimal as the decimal-mode setting and the approximate switch ask.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Reals of absolute value below 1E-6 become the integer 0; complex numbers
// are evaluated again, so one whose imaginary part vanished becomes real.
ExprNode* CasRealZerosToExact(ExprNode* tree);
// Integers and fractions become reals; sums and products are processed
// argument by argument and evaluated again. Other nodes are kept.
ExprNode* CasExactNumbersToReal(ExprNode* tree);
// An input before evaluation: in exact mode its reals become exact (pi, e and
// finCalc at the top kept); in decimal mode, or with the approximate switch
// on, it is kept, except that the commands that need exact numbers (LU, QR,
// judge at the top; signum, frac, the angle sign, lcm, gcd, lim, collect or
// solve inside) get exact reals.
ExprNode* CasDecimalFix(ExprNode* tree);
// Mode 0 exact, 1 decimal, 2 the decimal-mode setting.
ExprNode* CasConvertForMode(ExprNode* tree, int mode);

}  // namespace tl
