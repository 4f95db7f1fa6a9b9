// Helpers shared by the byte-order converters.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/mcs_swap.h"

namespace tl::mcs_swap {

// Runs convert over size bytes at data and puts the bytes back when it fails,
// so that a corrupt input is left as it was.
template <typename Fn>
int Undoable(std::uint8_t* data, std::uint32_t size, Fn convert) {
    if (!data) return size ? kMcsErrSwapCorrupt : convert();
    std::vector<std::uint8_t> saved(data, data + size);
    const int r = convert();
    if (r != 0 && size) std::memcpy(data, saved.data(), size);
    return r;
}

// True when an 8-byte name field (terminated or not) equals want.
inline bool NameIs(const char* name, const char* want) {
    return name && std::strncmp(name, want, 8) == 0;
}

}  // namespace tl::mcs_swap
