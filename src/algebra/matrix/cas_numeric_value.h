// Whether an expression is a numeric constant, its numeric value, and the
// transfer of a number node into a 12-byte decimal. The first two are what
// CasIsNumericConst and CasTryNumericValue answer once this library is
// registered.
#pragma once

#include "algebra/kernel/expr_node.h"
#include "numbers/bcd_types.h"

namespace tl {

// Numbers, pi, e, factorials of non-negative integers and functions of
// numeric constants; under the strict switch only numbers and matrices of
// them. x kept.
int CasMatIsNumericConst(const ExprNode* x);
// 1 with *value the approximation (or evaluation) of a numeric constant of
// at most 200 nodes that differs from it; 0 otherwise. x kept.
int CasMatTryNumericValue(const ExprNode* x, ExprNode** value);
// A real or integer node (kept) as a decimal value; other kinds are the
// caller's to approximate first.
void CasNodeToBcd(const ExprNode* node, BcdReal* out);

}  // namespace tl
