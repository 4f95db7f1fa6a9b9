// propFrac: a rational as its integer part plus a proper fraction, kept in
// that form for display.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprPropFrac = 191;

ExprNode* CasFnPropFrac(ExprNode* node);

}  // namespace tl
