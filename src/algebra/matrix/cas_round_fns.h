// fRound and sRound: exact rounding half away from zero to decimals or to
// significant digits.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprFRound = 204;
inline constexpr std::uint8_t kExprSRound = 205;

ExprNode* CasFnFRound(ExprNode* node);
ExprNode* CasFnSRound(ExprNode* node);

}  // namespace tl
