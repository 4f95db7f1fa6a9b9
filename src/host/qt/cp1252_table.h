// Code page 1252, in which the handheld's character map is written.
#pragma once

#include <array>

namespace tl {

// The Unicode code point of each byte; 0 for the bytes without a character.
extern const std::array<char16_t, 256> kCp1252ToUnicode;

}  // namespace tl
