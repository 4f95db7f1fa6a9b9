// Node kinds that the result check, the display ordering and the writer
// build or test by number, beside the kernel's own (expr_node.h).
#pragma once

#include <cstdint>

namespace tl {

inline constexpr std::uint8_t kKindIdentity = 82;
inline constexpr std::uint8_t kKindNoSolution = 83;
inline constexpr std::uint8_t kKindMinus = 121;
inline constexpr std::uint8_t kKindDivide = 122;
inline constexpr std::uint8_t kKindDone = 220;

}  // namespace tl
