// Numeric constants: whether a tree stands for a number (numbers, pi, e and
// functions of them), and the attempt to get its value. The answers come
// from the matrix library through the services; until it registers, numbers,
// pi, e and functions of them count (without the library's finer rules and
// its strict switch), and a value is found only where approximation gives a
// decimal real.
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
// A numeric constant of at most 200 nodes whose approximation is a decimal
// real: 1 with that real.
int CasRealNumericValue(const ExprNode* x, ExprNode** value);

// While set, only plain numbers and matrices of them are numeric constants.
void CasSetNumericStrict(int on);
int CasGetNumericStrict();

}  // namespace tl
