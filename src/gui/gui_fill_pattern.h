// The nine 8 x 8 fill patterns of filled sectors (pie charts).
#pragma once

#include "base/gui_bitmap.h"

namespace tl {

// Pattern index mod 9: a one-bit 8 x 8 bitmap, leftmost pixel in the high bit.
const GuiBitmap& GuiGetFillPattern(int index);

}  // namespace tl
