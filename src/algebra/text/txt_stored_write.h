// The stored-expression writer with the break poll as a choice: a byte-order
// conversion writes its block back without polling, so that a break cannot
// leave the block half converted.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl::detail {

// The position after the node's records in [out, end), or null when they do
// not fit.
std::uint8_t* StoredWriteStream(ExprNode* node, std::uint8_t* out, const std::uint8_t* end,
                                bool pollBreak);

}  // namespace tl::detail
