// The built-in application icons: 45 x 28 one-bit pictures, 6 bytes a row,
// top row first. Entries 0 to 16 are the applications of the icon list in
// list order, then the default icon and the fallback icon.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr int kOsAppIconWidth = 45;
inline constexpr int kOsAppIconHeight = 28;
inline constexpr int kOsAppIconRowBytes = 6;
inline constexpr int kOsAppIconBytes = kOsAppIconRowBytes * kOsAppIconHeight;  // 168
inline constexpr int kOsAppIconCount = 19;
inline constexpr int kOsDefaultIcon = 17;
inline constexpr int kOsFallbackIcon = 18;

extern const std::uint8_t kOsAppIconBits[kOsAppIconCount][kOsAppIconBytes];

}  // namespace tl
