// Fields of the statistics variables, read and written one by one through
// the main memory's checked byte calls, in this system's byte order.
#pragma once

#include <cstdint>
#include <cstring>

#include "base/mcs_store.h"

namespace tl {

inline std::uint32_t StatGetLe(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

inline void StatPutLe(std::uint8_t* p, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A word of 2 or 4 bytes at an offset of the variable's data: the status.
inline int StatReadWord(const char* folder, const char* name, std::uint32_t offset, int bytes,
                        std::uint32_t& out) {
    std::uint8_t b[4] = {};
    out = 0;
    const int r = McsReadBytes(folder, name, offset, static_cast<std::uint32_t>(bytes), b);
    if (r == 0) out = StatGetLe(b, bytes);
    return r;
}

inline int StatWriteWord(const char* folder, const char* name, std::uint32_t offset, int bytes,
                         std::uint32_t value) {
    std::uint8_t b[4] = {};
    StatPutLe(b, value, bytes);
    return McsWriteBytes(folder, name, offset, static_cast<std::uint32_t>(bytes), b);
}

// An 8-byte name field: the name cut at 8 bytes and terminated; written as
// the name's bytes with zeros after them.
inline void StatGetNameField(const std::uint8_t* field, char out[9]) {
    std::memset(out, 0, 9);
    for (int i = 0; i < 8 && field[i]; ++i) out[i] = static_cast<char>(field[i]);
}

inline void StatPutNameField(std::uint8_t* field, const char* name) {
    std::memset(field, 0, 8);
    for (int i = 0; name && i < 8 && name[i]; ++i) field[i] = static_cast<std::uint8_t>(name[i]);
}

}  // namespace tl
