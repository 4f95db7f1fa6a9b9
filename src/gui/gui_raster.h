// Raw pixel and span operations on a one-bit drawing target addressed through
// a row table (the frame buffer, or a bitmap while drawing is redirected).
#pragma once

#include <cstdint>

namespace tl {

// Drawing modes shared by every raw operation of the toolkit.
enum GuiDrawMode : std::uint8_t {
    kGuiModeCopy = 0,         // the colour
    kGuiModeInverseCopy = 1,  // the opposite of the colour
    kGuiModeInvert = 2,       // the opposite of the old pixel
    kGuiModeXor = 3,          // old pixel XOR colour
    kGuiModeOr = 4,           // old pixel OR colour
};

// Bit of pixel x within its byte, most significant bit leftmost.
inline constexpr std::uint8_t kGuiSetMasks[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
inline constexpr std::uint8_t kGuiClearMasks[8] = {0x7F, 0xBF, 0xDF, 0xEF, 0xF7, 0xFB, 0xFD, 0xFE};

// A view of a drawing target: one row pointer per row, set bits are ink.
struct GuiRaster {
    std::uint8_t* const* rows = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes from one row to the next

    bool Holds(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// An inclusive clip box handed to the raw operations that take one.
struct GuiClipBox {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The raw operations write nothing outside the target: a pixel or the part of
// a span that lies outside is dropped, so a caller's clipping slip cannot
// corrupt memory. Within the target they follow the toolkit's rules exactly.

// Mode 0 sets or clears directly (any non-zero colour is ink); other modes go
// to GuiRasterPlotPixel.
void GuiRasterPutPixel(const GuiRaster& r, int x, int y, int colour, int mode);
// One pixel in any of the five modes; mode 3 with colour 0 clears the pixel.
void GuiRasterPlotPixel(const GuiRaster& r, int x, int y, int colour, int mode);
// 0 or 1; 0 outside the target.
int GuiRasterGetPixel(const GuiRaster& r, int x, int y);

// Rows y .. y + rows - 1, each from x1 to x2. Byte-wise, except that a first
// pixel at x & 7 = 7 and a run shorter than the rest of its first byte (fewer
// than 8 - (x1 & 7) pixels, also from a byte boundary) go through
// GuiRasterPutPixel (so mode 3 with colour 0 clears those pixels only).
void GuiRasterHorizontalLine(const GuiRaster& r, int x1, int x2, int y, int colour, int rows,
                             int mode);
// Columns x .. x + columns - 1, each from y1 to y2.
void GuiRasterVerticalLine(const GuiRaster& r, int y1, int y2, int x, int colour,
                           std::uint16_t columns, int mode);

// Inverts the odd x of row y from x1 to x2 (the dots are fixed to the screen).
void GuiRasterXorDottedHLine(const GuiRaster& r, int x1, int x2, int y);
// Inverts rows y1, y1 + 2, ... up to y2 of column x.
void GuiRasterXorDottedVLine(const GuiRaster& r, int y1, int y2, int x);

}  // namespace tl
