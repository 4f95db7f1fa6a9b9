// The gamma function: exact values at positive integers (through the
// factorial), at half-integers and, by recurrence and reflection, at other
// rationals; decimal values from a Lanczos formula when approximating.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprGammaKind = 243;

// Handler of kind 243. Consumes the node.
ExprNode* CasFnGamma(ExprNode* node);

// 1, 3, 5, ..., b (or 2, 4, ..., b); 1 for 0 and -1.
ExprNode* CasDoubleFactorial(int b);

}  // namespace tl
