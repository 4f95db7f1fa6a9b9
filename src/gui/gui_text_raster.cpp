#include "gui/gui_text_raster.h"

#include <algorithm>

namespace tl {

void GuiRasterText(const GuiRaster& r, int x, int y, const char* text, const GuiPen& pen,
                   const GuiFont* font, int count, const GuiClipBox& clip) {
    const bool paper = pen.Filled();
    GuiGlyphWalker walker(text, font, count);
    GuiGlyph g;
    while (x <= clip.right && walker.Next(g)) {
        const int w = std::min<int>(g.width, clip.right - x + 1);
        // Rows outside the glyph's set are never read.
        const int top = std::max(clip.top, y);
        const int bottom = std::min(clip.bottom, y + g.set->height - 1);
        const int first = std::max(0, clip.left - x);
        for (int py = top; py <= bottom; ++py) {
            const uint8_t* row = g.set->bits + size_t(py - y) * g.set->rowBytes;
            for (int j = first; j < w; ++j) {
                const uint32_t bit = g.bitOffset + uint32_t(j);
                if ((row[bit >> 3] >> (7 - (bit & 7))) & 1)
                    GuiRasterPutPixel(r, x + j, py, pen.outline, kGuiModeCopy);
                else if (paper)
                    GuiRasterPutPixel(r, x + j, py, pen.fill, kGuiModeCopy);
            }
        }
        x += w;
    }
}

}  // namespace tl
