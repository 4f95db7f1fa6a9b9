// Bitmap records as the toolkit makes them, and raw bitmap drawing on a
// one-bit target in the five drawing modes.
#pragma once

#include <cstdint>
#include <vector>

#include "base/gui_bitmap.h"
#include "gui/gui_raster.h"

namespace tl {

// Bytes of one row of a one-bit bitmap.
inline std::uint32_t GuiBitmapRowBytes(const GuiBitmap& b) {
    return (std::uint32_t{b.width} + 7) >> 3;
}

// One bit per pixel and not coded: the kind that pictures, captures and
// drawing targets are.
inline bool GuiBitmapIsPlain(const GuiBitmap& b) {
    return b.bitsPerPixel == 1 && (b.flags & GuiBitmap::kRunLength) == 0;
}

// Bytes at data: whole-byte rows for one bit, a byte a pixel for eight, the
// recorded size when coded.
std::uint32_t GuiBitmapDataBytes(const GuiBitmap& b);

// A new record of 1 or 8 bits per pixel whose data block is filled with the
// byte; null for a size outside 1..65535 or when memory runs out.
GuiBitmap* GuiNewBitmap(int width, int height, int bitsPerPixel, std::uint8_t fill);

// A drawing target over the rows of a plain bitmap; rows receives the row
// table, which must outlive the target.
GuiRaster GuiBitmapTarget(const GuiBitmap& b, std::vector<std::uint8_t*>& rows);

// Draws the bitmap with its top-left pixel at (px, py), only where it lies in
// the clip box (and the target). One-bit pixels combine with the target by the
// mode (2 inverts whatever the bitmap holds; 3 and 4 leave the target where
// the bitmap is clear); eight-bit pixels other than the colour key set the
// target to their lowest bit whatever the mode; coded pixels other than the
// key are put by the mode.
void GuiRasterBitmap(const GuiRaster& r, int px, int py, const GuiBitmap& b, const GuiClipBox& clip,
                     int mode);

}  // namespace tl
