// The small arrow pictures of the list box's drop button and the spinner's
// buttons: one-bit, set pixels ink, constant (never freed, never drawn into).
#pragma once

#include "base/gui_bitmap.h"

namespace tl {

// 7 x 4 triangles.
const GuiBitmap& GuiDropTrianglePicture();  // pointing down, with a blank top row
const GuiBitmap& GuiUpTrianglePicture();
const GuiBitmap& GuiDownTrianglePicture();
// 13 x 13 boxes with rounded corners around a triangle.
const GuiBitmap& GuiLeftBoxPicture();
const GuiBitmap& GuiRightBoxPicture();

}  // namespace tl
