// Integer and fractional parts: int (toward zero), intg (floor) and frac,
// exact on rationals and part by part on complex values.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprIntg = 182;
inline constexpr std::uint8_t kExprFrac = 183;

ExprNode* CasFnInt(ExprNode* node);
ExprNode* CasFnIntg(ExprNode* node);
ExprNode* CasFnFrac(ExprNode* node);

// The cores on a real expression (consumed): x - mod(x, +-1), x - mod(x, 1)
// and mod(x, +-1), the sign of the modulus following x.
ExprNode* CasTruncCore(ExprNode* x);
ExprNode* CasFloorCore(ExprNode* x);
ExprNode* CasFracCore(ExprNode* x);
// 1 when the expression is an integer combination of constn values.
int CasIsConstnInteger(const ExprNode* x);

}  // namespace tl
