// The built-in ending picture, shown at power-off when "eScreen" names no
// picture: the 160 x 240 one-bit screen, 20 bytes a row, top row first.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr int kOsEndingPictureBytes = 4800;
extern const std::uint8_t kOsEndingPicture[kOsEndingPictureBytes];

}  // namespace tl
