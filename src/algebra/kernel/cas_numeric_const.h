// Numeric constants: whether a tree stands for a number (numbers, pi, e and
// functions of them), and the attempt to get its value. The answers come
// from the matrix library through the services; until it registers, only
// plain numbers and lists or matrices of them count, and no value is found.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// x stays the caller's.
int CasIsNumericConst(const ExprNode* x);
// 1 with *value a new tree holding the numeric value of x; 0 with *value
// untouched when there is none.
int CasTryNumericValue(const ExprNode* x, ExprNode** value);

// The kernel's defaults of the two services.
int CasPlainNumericConst(const ExprNode* x);
int CasNoNumericValue(const ExprNode* x, ExprNode** value);

// While set, only plain numbers and matrices of them are numeric constants.
void CasSetNumericStrict(int on);
int CasGetNumericStrict();

}  // namespace tl
