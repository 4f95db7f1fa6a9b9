// Counted byte runs from a notebook stream. A stored count is outside input:
// the bytes are taken in bounded chunks as the stream supplies them, so a
// count larger than the stream fails with the stream's error instead of
// reserving memory for it.
#pragma once

#include <cstdint>
#include <vector>

namespace tl {

class DataInStream;

// Nothing in a notebook is larger than the main memory.
inline constexpr std::uint32_t kNfoMaxCountedBytes = 0x80000;

// False with the stream in error (95 for a count over the limit).
bool NfoReadCounted(DataInStream& in, std::uint32_t count, std::vector<std::uint8_t>& out);
// Reads and drops count bytes; false with the stream in error.
bool NfoSkipCounted(DataInStream& in, std::uint32_t count);

}  // namespace tl
