// Straight lines on a one-bit target, stepped from both ends toward the
// middle so that a line and its reverse give the same pixels.
#pragma once

#include <cstdint>

#include "gui/gui_raster.h"

namespace tl {

// A line of the given width clipped pixel by pixel to clip. A horizontal or
// vertical line is the clip box's own run (the caller passes the clipped
// bounding box): width rows down from clip.top, or width columns right from
// clip.left. A thick diagonal line's cross-section runs across its major axis
// from c - (width >> 1) to c + e, e = 0 for width <= 1, else
// (width >> 1) + (width & 1).
void GuiRasterLine(const GuiRaster& r, int x1, int y1, int x2, int y2, const GuiClipBox& clip,
                   int colour, int width, int mode);

// A dashed line: the same stepping, no special axis cases, cross-sections of
// c - width / 2 .. c + width / 2, and each step (the two ends together) drawn
// only when its bit of pattern is set, bit 31 first and repeating every 32
// steps; the middle cross-section takes the next bit.
void GuiRasterPatternLine(const GuiRaster& r, int x1, int y1, int x2, int y2,
                          const GuiClipBox& clip, int colour, int width, std::uint32_t pattern,
                          int mode);

}  // namespace tl
