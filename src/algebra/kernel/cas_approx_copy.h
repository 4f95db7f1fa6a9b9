// The decimal approximation of a copy of a tree, for the tests that decide a
// sign or realness from the value. It goes through the approx kind's handler:
// until approximation is registered the copy comes back as it was, so the
// tests that wait for a number answer "not known".
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprApprox = 56;

// A new tree; x stays the caller's.
ExprNode* CasApproxCopy(const ExprNode* x);

}  // namespace tl
