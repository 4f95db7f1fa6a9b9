// Even-odd scan-line fill of a polygon on a one-bit target.
#pragma once

#include <cstdint>
#include <span>

#include "base/gui_rect.h"
#include "gui/gui_raster.h"

namespace tl {

// One non-horizontal edge while a polygon is filled; x walks down the edge
// one row at a time with an integer error term.
struct GuiPolygonEdge {
    GuiPolygonEdge* next = nullptr;
    std::int32_t x = 0;         // crossing x of the current row
    std::int32_t startRow = 0;  // y of the upper end
    std::int32_t step = 0;      // whole pixels per row when |dx| > dy
    std::int32_t direction = 0;
    std::int32_t error = 0;
    std::int32_t errorStep = 0;
    std::int32_t errorModulus = 0;
    std::int32_t rowsLeft = 0;

    // From the upper end (x, y); dy > 0.
    void Init(int x0, int y0, int dx, int dy);
    // Moves to the next row.
    void Advance();
};

// Points are packed (GuiPackPoint). Fills the polygon (closed from the last point back to the
// first) in copy mode. In row y each edge with its upper end at or above y and its lower end below
// y crosses at x_upper + ceil((y - y_upper) dx / dy); sorted crossings pair up and each pair fills
// from the first to one pixel before the second, so lower and right edges are left out and
// neighbours sharing an edge never overlap. Rows and columns outside clip are not drawn.
void GuiRasterFillPolygon(const GuiRaster& r, const GuiClipBox& clip,
                          std::span<const std::uint32_t> points, int colour);

}  // namespace tl
