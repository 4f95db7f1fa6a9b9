// Sign and order of expressions, decided exactly where the trees allow it and
// otherwise from their decimal values. Every answer that cannot be established
// is "undecided" (3), never a guess: a tree with names, a complex value, an
// error or a value that cannot be approximated to a finite real.
//
// Orders: 0 equal, 1 first greater, 2 first smaller, 3 undecided.
// Signs:  0 zero, 1 positive, 2 negative, 3 undecided.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr int kCasOrderEqual = 0;
inline constexpr int kCasOrderGreater = 1;
inline constexpr int kCasOrderLess = 2;
inline constexpr int kCasUndecided = 3;

inline constexpr int kCasSignZero = 0;
inline constexpr int kCasSignPositive = 1;
inline constexpr int kCasSignNegative = 2;

// Numbers by their sign, infinities by their direction, then the structural
// positive and negative tests (under the caller's sign-test mode), then the
// value of a numeric tree. The tree stays the caller's; the structural tests
// may recompute its numeric bit.
int CasSign(const ExprNode* tree);

// Equal trees are equal; two numbers compare exactly (a fraction against a
// decimal at the decimal's 15 digits); otherwise both must be numeric and
// their approximations finite reals. Neither tree is consumed.
int CasCompare(const ExprNode* a, const ExprNode* b);

// Both approximated and compared as decimals (their absolute values when
// `absolute` is set); a difference that is not zero but below 1E-6 in
// magnitude is undecided. Consumes a and b.
int CasCompareNumeric(ExprNode* a, ExprNode* b, int absolute);

// For constant values: undecided unless both carry the numeric bit, and for
// complex values, errors and the unsigned infinity; signed infinities by
// their direction; numbers by the number comparison; otherwise CasCompare.
int CasCompareValues(const ExprNode* a, const ExprNode* b);

// CasCompare(x, 1).
int CasCompareWithOne(const ExprNode* x);
// |x| against 1: numbers by their absolute value, every infinity above 1,
// other numeric trees through the absolute value of their approximation.
int CasCompareWithOneApprox(const ExprNode* x);

// 1 when x is known to be positive or zero: the structural tests, then the
// order against 0; an undecided order counts as no. Not consumed.
int CasIsNonNegative(const ExprNode* x);

}  // namespace tl
