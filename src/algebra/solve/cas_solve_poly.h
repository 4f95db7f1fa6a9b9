// The algebra's numeric polynomial solve: the coefficients go to the
// main-memory list "pol_coef" of "@APLWORK", the root finder leaves the
// distinct roots in "pol_rslt" and their multiplicities in "pol_mult", and
// all three lists are deleted on every way out, so a later solve never reads
// stale roots.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr char kCasPolyWorkFolder[] = "@APLWORK";
inline constexpr char kCasPolyCoefList[] = "pol_coef";
inline constexpr char kCasPolyRootList[] = "pol_rslt";
inline constexpr char kCasPolyMultList[] = "pol_mult";

// The roots of poly (consumed; numeric coefficients in var, borrowed) as a
// list of equations var = root, each distinct root once. The root finder's
// codes 3, 27 and 29 give the error node 27 ("Can't Solve!"), 14 the error
// node 201, 18 the empty list; other codes (a break) are raised. Coefficients
// that are not numbers give the error node 27.
ExprNode* CasSolvePolyNumeric(ExprNode* poly, const ExprNode* var, int degree, int mode);

}  // namespace tl
