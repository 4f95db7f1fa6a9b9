// mod(a, m): the remainder with the sign of the modulus for numbers, the
// coefficients of a polynomial-like expression reduced by a number, and the
// multiples of a symbolic modulus dropped.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

ExprNode* CasFnMod(ExprNode* node);
// a with its coefficients reduced modulo a number m (both consumed).
ExprNode* CasModPolyByNumber(ExprNode* a, ExprNode* m);
// a without the terms that are multiples of a symbolic m (both consumed).
ExprNode* CasModBySymbol(ExprNode* a, ExprNode* m);
// 1 when a - b or a + b evaluates to 0 (both kept).
int CasIsPlusMinus(const ExprNode* a, const ExprNode* b);
// Numbers, names, pi and e, their sums and products, and powers whose
// exponent holds no names and is a positive integer when the base holds
// names. With namesRequired the expression must also hold a name.
int CasIsPolyLike(const ExprNode* x, int namesRequired);

}  // namespace tl
