// The characters of the handheld character set that number texts use.
//
// Texts are NUL-terminated bytes; a byte from 0x80 to 0xFE leads a two-byte
// character. Codes below are written as (lead << 8) | second byte.
#pragma once

#include <cstdint>

namespace tl {

// Tokens that only the reader meets (the tokenizer's output).
inline constexpr std::uint16_t kBcdChInfinityToken = 0xE401;
inline constexpr std::uint16_t kBcdChPiToken = 0xE402;
inline constexpr std::uint16_t kBcdChEToken = 0xE403;
inline constexpr std::uint16_t kBcdChExponentToken = 0xE404;
inline constexpr std::uint16_t kBcdChFalseToken = 0xE406;
inline constexpr std::uint16_t kBcdChTrueToken = 0xE407;
inline constexpr std::uint16_t kBcdChUndefinedToken = 0xE408;
inline constexpr std::uint16_t kBcdChErrorToken = 0xE40B;

// Signs of a displayed exponent (the reader skips the positive one and reads
// the negative one as a minus anywhere).
inline constexpr std::uint16_t kBcdChPositiveSign = 0xECEA;
inline constexpr std::uint16_t kBcdChNegativeSign = 0xECEB;

// Display characters.
inline constexpr std::uint16_t kBcdChImaginaryUnit = 0xEE01;
inline constexpr std::uint16_t kBcdChPolarE = 0xEE02;
inline constexpr std::uint16_t kBcdChExponentMarker = 0xEE03;
inline constexpr std::uint16_t kBcdChInfinitySign = 0xEE05;
inline constexpr std::uint16_t kBcdChEllipsis = 0xEE8F;

// True when byte b starts a two-byte character of a number text.
inline constexpr bool BcdIsLeadByte(std::uint8_t b) {
    return b >= 0x80 && b <= 0xFE;
}

}  // namespace tl
