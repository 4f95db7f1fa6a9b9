// What the stored-expression writer and reader share: the byte order of
// 16-bit words and which kinds carry arguments in a record.
#pragma once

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

}  // namespace tl::detail
