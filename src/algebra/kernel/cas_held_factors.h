// The parser's held product kinds: a product of factors kept unmerged (91)
// and a factor kept apart (90). They are turned into ordinary products once
// their structure has served.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprHeldFactor = 90;
inline constexpr std::uint8_t kExprUnmergedProduct = 91;

// Throughout the tree (taken over), without evaluating: 91 becomes a
// product, 90 is replaced by its argument.
ExprNode* CasReleaseHeldFactors(ExprNode* tree);
// The same, but each product made is evaluated and each released argument
// dispatched.
ExprNode* CasResolveImplicitTimes(ExprNode* tree);

}  // namespace tl
