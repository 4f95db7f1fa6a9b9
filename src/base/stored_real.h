// The 12-byte decimal real as every stored form carries it: a kind nibble, 15
// BCD digits and a biased decimal exponent word. The streams and the stored
// data need only this record; the arithmetic on it is the number engine's.
#pragma once

#include <cstdint>

namespace tl {

// Byte 0 holds the kind in its high nibble and digit 1 in its low nibble; the
// other digits follow two to a byte, higher digit first. The exponent word is
// kept in this system's byte order in memory; stored images convert it.
struct BcdReal {
    std::uint8_t b[10];  // kind|d1, d2..d15, bytes 8 and 9 zero
    std::uint16_t exp;   // exponent word: 1000+e, 6000+e when negative, 0 for zero
};
static_assert(sizeof(BcdReal) == 12);

}  // namespace tl
