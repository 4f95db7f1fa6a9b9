// The power-off screen: the record "eScreen" (a 16-byte variable of type 78 in
// folder "system" naming the folder and name of the picture to show) and the
// rendering of that picture, or of the built-in one, into a 160 x 240 buffer.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr int kOsOffScreenWidth = 160;
inline constexpr int kOsOffScreenHeight = 240;
inline constexpr int kOsOffScreenRowBytes = kOsOffScreenWidth / 8;
inline constexpr int kOsOffScreenBytes = kOsOffScreenRowBytes * kOsOffScreenHeight;

// Names the picture (null counts as empty; 8 bytes of each are kept),
// creating "eScreen" when it is missing; the main memory's status.
int OsSetOffScreenPicture(const char* folder, const char* name);
// The names from "eScreen", each NUL-terminated after at most 8 bytes; true
// when they name a picture. A record naming anything else is reset to empty
// names.
bool OsGetOffScreenPicture(char folder[9], char name[9]);
// The picture of the names (or, when they name none, the built-in one) as the
// power-off screen shows it, into a 4,800-byte buffer.
void OsCopyOffScreenPicture(std::uint8_t* destination, const char* folder, const char* name);
// The picture "eScreen" names (or the built-in one) centred in a 4,800-byte
// buffer, cut to the screen's size; all 0 when not even the built-in picture
// can be made.
void OsRenderOffScreen(std::uint8_t* destination);

}  // namespace tl
