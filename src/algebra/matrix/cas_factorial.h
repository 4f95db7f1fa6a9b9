// The factorial operator and the counting functions built on it.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprFactorial = 33;
inline constexpr std::uint8_t kExprNCr = 104;
inline constexpr std::uint8_t kExprNPr = 105;

// Exact up to 298!; beyond it a decimal up to 449! when approximating.
inline constexpr int kCasExactFactorialLimit = 298;
inline constexpr int kCasDecimalFactorialLimit = 449;

// n!: exact for integers to 298, decimal to 449 when approximating;
// anything else unevaluated or an error.
ExprNode* CasFnFactorial(ExprNode* node);
// nCr(n, r) = n! / (r! (n - r)!) and nPr(n, r) = n! / (n - r)!.
ExprNode* CasFnNCr(ExprNode* node);
ExprNode* CasFnNPr(ExprNode* node);

}  // namespace tl
