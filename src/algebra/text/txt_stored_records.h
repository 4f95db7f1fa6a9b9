// What the stored-expression writer, reader and order conversion share: the
// byte order of 16-bit words, which kinds carry arguments in a record, and
// the forms of the writer and reader that the conversion uses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "algebra/kernel/cas_stored_swap.h"
#include "algebra/kernel/expr_node.h"

namespace tl::detail {

inline void StoredPutWord(std::uint8_t* p, std::uint16_t v) {
    const bool big = CasGetSwapBytes() != 0;
    p[0] = static_cast<std::uint8_t>(big ? v >> 8 : v & 0xFF);
    p[1] = static_cast<std::uint8_t>(big ? v & 0xFF : v >> 8);
}

inline std::uint16_t StoredGetWord(const std::uint8_t* p) {
    return CasGetSwapBytes() != 0 ? static_cast<std::uint16_t>(p[0] << 8 | p[1])
                                  : static_cast<std::uint16_t>(p[1] << 8 | p[0]);
}

// The no-result marker and the truth values own no arguments in memory, so
// their records carry none.
inline bool StoredChildless(int kind) {
    return kind > kExprLastLeaf && CasOwnsNoChildren(kind);
}

inline constexpr int kStoredRealBytes = 12;
inline constexpr int kStoredNameBytes = 8;
inline constexpr int kStoredHeaderBytes = 3;  // kind and count
inline constexpr int kStoredIntegerTail = 4;  // zero bytes after the magnitude

// The position after the node's records in [out, end), or null when they do
// not fit. A byte-order conversion writes its block back without polling the
// break key, so that a break cannot leave the block half converted.
std::uint8_t* StoredWriteStream(ExprNode* node, std::uint8_t* out, const std::uint8_t* end,
                                bool pollBreak);

// CasReadStoredExpr, also telling how many stream bytes the tree took (fewer
// than a record's header when zero padding stood for the root).
ExprNode* StoredReadBlock(const std::uint8_t* block, std::size_t available,
                          std::size_t* streamBytes);

}  // namespace tl::detail
