// The 12 stored bytes of a decimal real as the main memory keeps them, and
// the small number values the OS stores by text.
#pragma once

#include <cstdint>

#include "base/os_var_services.h"
#include "base/stored_real.h"

namespace tl {

// The exponent word is in this system's (little-endian) order.
inline void OsRealToBytes(const BcdReal& r, std::uint8_t out[kOsRealBytes]) {
    for (int i = 0; i < 10; ++i) out[i] = r.b[i];
    out[10] = std::uint8_t(r.exp);
    out[11] = std::uint8_t(r.exp >> 8);
}

inline BcdReal OsRealFromBytes(const std::uint8_t in[kOsRealBytes]) {
    BcdReal r{};
    for (int i = 0; i < 10; ++i) r.b[i] = in[i];
    r.exp = std::uint16_t(in[10] | (in[11] << 8));
    return r;
}

// The number of a plain decimal text ("-3.14159265358979").
BcdReal OsRealFromText(const char* text);
void OsRealTextToBytes(const char* text, std::uint8_t out[kOsRealBytes]);

// The name of the "system" variable of a character code: the code's bytes,
// high first (one byte for a code below 256).
void OsCodeName(std::uint16_t code, char out[3]);
// Stores the number as the variable of the code in "system".
int OsStoreCodeNumber(std::uint16_t code, const char* text);

}  // namespace tl
