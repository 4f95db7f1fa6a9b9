// Raw glyph drawing on a one-bit target.
#pragma once

#include "gui/gui_font.h"
#include "gui/gui_pen.h"
#include "gui/gui_raster.h"

namespace tl {

// Draws the first count bytes of the text (-1: all) with the top-left corner
// at (x, y), pixel by pixel in copy mode: set glyph bits in the pen's outline
// colour, clear ones in its fill colour when the pen is filled, else nothing.
// Only the columns and rows inside the clip box are touched; the text stops at
// the glyph that reaches clip.right.
void GuiRasterText(const GuiRaster& r, int x, int y, const char* text, const GuiPen& pen,
                   const GuiFont* font, int count, const GuiClipBox& clip);

}  // namespace tl
