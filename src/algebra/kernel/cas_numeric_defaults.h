// The kernel's own answers to the sign and order questions of the outside
// services, until the equation library registers its general ones: plain
// numbers (integers, fractions, decimal reals, pi and e) are decided exactly;
// everything else is undecided.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// 1 positive, 2 negative, 0 zero, 3 undecided.
int CasDefaultSign(const ExprNode* tree);
// 0 equal, 1 a greater, 2 a smaller, 3 undecided. Pi and e are never equal to
// a decimal or a fraction, so a tie with their 15-digit values is undecided.
int CasDefaultCompare(const ExprNode* a, const ExprNode* b);
// The same, of |a| and |b| when `absolute` is set; a and b are freed.
int CasDefaultCompareNumeric(ExprNode* a, ExprNode* b, int absolute);
int CasDefaultCompareWithOne(const ExprNode* x);
// 1 for a plain number not below 0, else 0.
int CasDefaultIsNonNegative(const ExprNode* tree);

}  // namespace tl
