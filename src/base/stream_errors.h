// Error codes that the data streams, their packing layer and their devices
// leave in a device. Latched codes are message ids shown as they are; the
// others are main-memory codes shown through the OS error maps.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr std::int32_t kStreamErrUnpackBlock =
    4;  // latched: a literal run could not be buffered
inline constexpr std::int32_t kStreamErrBadToken =
    16;  // a zero token; a bitmap that cannot be written
inline constexpr std::int32_t kStreamErrShortWrite = 19;  // the device wrote fewer bytes than asked
inline constexpr std::int32_t kStreamErrShortRead = 25;   // the device read fewer bytes than asked
inline constexpr std::int32_t kStreamErrLocked = 50;      // the target is locked
inline constexpr std::int32_t kStreamErrWrongType = 51;   // wrong data type
inline constexpr std::int32_t kStreamErrNoMemory = 95;    // no memory, or a failed stream read
inline constexpr std::int32_t kStreamErrCopyWindow =
    415;  // latched: a packed copy reached outside its data
inline constexpr std::int32_t kStreamErrPackingMode =
    458;  // latched: a packing mode this reader cannot read
inline constexpr std::int32_t kStreamErrUnknownData =
    1509;  // latched: bad header, object index or class
inline constexpr std::int32_t kStreamErrNewerVersion = 1511;  // latched: written by a newer version

}  // namespace tl
