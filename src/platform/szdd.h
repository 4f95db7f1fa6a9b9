// Files packed in the SZDD form (a 14-byte header and LZ77 data over a
// 4096-byte window), as add-in applications may be shipped. Plain files
// pass through unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tl {

inline constexpr std::size_t kSzddHeaderBytes = 14;

// The file's bytes as stored: expanded when they begin with the SZDD
// signature, else the bytes themselves. False for a packed file whose data
// ends before the size its header gives (nothing is written past that size).
bool SzddExpand(const std::uint8_t* data, std::size_t n, std::vector<std::uint8_t>& out);
bool SzddIsPacked(const std::uint8_t* data, std::size_t n);

}  // namespace tl
