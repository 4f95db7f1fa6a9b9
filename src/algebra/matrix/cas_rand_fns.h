// rand and randList: draws of the system's random generator as decimals,
// exact fractions or integers of a range.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprRand = 209;
inline constexpr std::uint8_t kExprRandList = 221;

// rand() and rand(a, b).
ExprNode* CasFnRand(ExprNode* node);
// randList(n) and randList(n, a, b).
ExprNode* CasFnRandList(ExprNode* node);

}  // namespace tl
