// The byte-order switch of the data streams.
//
// Stored data is big-endian. Old images kept data in the PC's little-endian
// order: while such data is handled the native-order flag is set, and a reader
// that finds a stream written that way sets the found flag. Readers take
// multi-byte values as they lie when either flag is set; writers only honour
// the native-order flag. Opening a device through a stream clears both.
#pragma once

#include <cstdint>

namespace tl {

void StreamSetNativeOrder(bool on);
bool StreamGetNativeOrder();
void StreamSetFoundNativeOrder(bool on);
bool StreamGetFoundNativeOrder();
// True when readers must not swap: either flag is set.
bool StreamIsNoSwap();
void StreamClearByteOrder();
void StreamSwap32(std::uint32_t& value);

// Four bytes in the main memory's little-endian order, whatever the switch says.
inline std::uint32_t StreamLe32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
inline void StreamPutLe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace tl
