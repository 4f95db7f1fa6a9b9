// The operators the parser keeps as written: unary minus (kind 120), binary
// minus (121), division (122), square root (173) and percent (198). Their
// handlers turn them into sums, products and powers, except that a division
// with a decimal operand is carried out numerically at once.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

ExprNode* CasEvalNegate(ExprNode* node);
ExprNode* CasEvalSubtract(ExprNode* node);
ExprNode* CasEvalDivide(ExprNode* node);
ExprNode* CasEvalSqrt(ExprNode* node);
ExprNode* CasEvalPercent(ExprNode* node);
// x / 100; x consumed.
ExprNode* CasPercentOf(ExprNode* x);

}  // namespace tl
