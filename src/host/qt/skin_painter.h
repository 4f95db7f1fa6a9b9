// The skin pictures, painted from the tables that place the key windows: the
// calculator skin (132), the zoomed LCD skin (166) and the keypad with every
// key pressed (252). Everything outside the handheld's outline is pure green,
// which the window region leaves out.
#pragma once

#include <QImage>

namespace tl {

inline constexpr QRgb kSkinTransparent = 0xFF00FF00;
inline constexpr int kSkinTolerance = 16;

// The bitmap of the id (132, 166 or 252); a null image for any other id.
QImage HostPaintSkin(int id);

}  // namespace tl
