// The simplifier's passes on roots of numbers: denominators taken out of
// roots, nested square and odd roots denested (sqrt(3 + 2 sqrt(2)) as
// 1 + sqrt(2)), and square and cube roots moved out of denominators. Each
// consumes its tree; none raises errors of its own.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Bottom up, s^(k/m) for a sum s: a rational denominator of s taken out of
// the root, then the root denested; evaluated.
ExprNode* CasExtractRootFactors(ExprNode* expr);
// (s + t)^r with an even root and an integer s, while it denests.
ExprNode* CasDenestSqrt(ExprNode* expr);
// (a + b)^(k/n) with an odd factor in n, when a + b is the cube (the odd
// power) of a sum of square roots.
ExprNode* CasDenestRoot(ExprNode* expr);
// 1/s for a sum of two or three terms as a quotient whose denominator holds
// no square or cube roots; the integer 0 when that cannot be done. Consumes s.
ExprNode* CasReciprocalRationalized(ExprNode* sum);
// Bottom up, negative powers of sums (and of products of sums) free of
// names, pi and e with their denominators made free of roots.
ExprNode* CasRationalizeDenominators(ExprNode* expr);

}  // namespace tl
