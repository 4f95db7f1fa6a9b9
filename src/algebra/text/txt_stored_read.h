// The stored-expression reader as the byte-order conversion uses it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl::detail {

// CasReadStoredExpr, also telling how many stream bytes the tree took (fewer
// than a record's header when zero padding stood for the root).
ExprNode* StoredReadBlock(const std::uint8_t* block, std::size_t available,
                          std::size_t* streamBytes);

}  // namespace tl::detail
