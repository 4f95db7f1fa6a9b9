// Numeric constants: the walk that tells whether a tree stands for a number
// (numbers, pi, e and functions of them), and the attempt to get its value.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// x stays the caller's.
int CasIsNumericConst(const ExprNode* x);
// 1 with *value a new tree holding the numeric value of x (its approximation
// when that is a decimal real or differs from x, else its evaluation when
// that differs); 0 with *value untouched for anything else, including trees
// of more than 200 nodes.
int CasTryNumericValue(const ExprNode* x, ExprNode** value);

// While set, only plain numbers and matrices of them are numeric constants.
void CasSetNumericStrict(int on);
int CasGetNumericStrict();

}  // namespace tl
