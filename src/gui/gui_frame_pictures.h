// The pictures of window frames: the title bar's system-menu, close, maximize
// and minimize buttons and the bottom bar's size grip. Constant records that
// nothing frees or draws into.
#pragma once

#include "base/gui_bitmap.h"

namespace tl {

// Eight-bit pictures use 1 for ink, 0 for paper and the colour key 255 for
// pixels that leave the screen as it is.
inline constexpr uint8_t kGuiPictureTransparent = 255;

const GuiBitmap& GuiSystemMenuPicture();  // 9 x 9, eight bits
const GuiBitmap& GuiClosePicture();       // 9 x 9, one bit: an X
const GuiBitmap& GuiMaximizePicture();    // 8 x 9, eight bits: a hollow box
const GuiBitmap& GuiMinimizePicture();    // 8 x 9, eight bits: a bar at the bottom
const GuiBitmap& GuiSizeGripPicture();    // 13 x 12, eight bits: a hatched triangle

}  // namespace tl
