#include "gui/gui_raster.h"

#include <algorithm>

namespace tl {

namespace {

// Applies a mode to the bits of mask m in byte b. Mode 3 with colour 0 leaves
// the bits alone here; only the single-pixel path clears them.
inline void ApplyMask(std::uint8_t& b, std::uint8_t m, int colour, int mode) {
    switch (mode) {
        case kGuiModeCopy:
            b = colour ? static_cast<std::uint8_t>(b | m) : static_cast<std::uint8_t>(b & ~m);
            break;
        case kGuiModeInverseCopy:
            b = colour ? static_cast<std::uint8_t>(b & ~m) : static_cast<std::uint8_t>(b | m);
            break;
        case kGuiModeInvert:
            b ^= m;
            break;
        case kGuiModeXor:
            if (colour) b ^= m;
            break;
        case kGuiModeOr:
            if (colour) b |= m;
            break;
        default:
            break;
    }
}

// Mask of bits first..last (0 = leftmost) of one byte.
inline std::uint8_t BitRange(int first, int last) {
    return static_cast<std::uint8_t>((0xFF >> first) & (0xFF << (7 - last)));
}

}  // namespace

void GuiRasterPutPixel(const GuiRaster& r, int x, int y, int colour, int mode) {
    if (mode != kGuiModeCopy) {
        GuiRasterPlotPixel(r, x, y, colour, mode);
        return;
    }
    if (!r.Holds(x, y)) return;
    std::uint8_t& b = r.rows[y][x >> 3];
    b = static_cast<std::uint8_t>((b & kGuiClearMasks[x & 7]) | (colour ? kGuiSetMasks[x & 7] : 0));
}

void GuiRasterPlotPixel(const GuiRaster& r, int x, int y, int colour, int mode) {
    if (!r.Holds(x, y)) return;
    std::uint8_t& b = r.rows[y][x >> 3];
    const std::uint8_t set = kGuiSetMasks[x & 7];
    if (mode == kGuiModeXor && !colour) {
        b &= kGuiClearMasks[x & 7];
        return;
    }
    ApplyMask(b, set, colour, mode);
}

int GuiRasterGetPixel(const GuiRaster& r, int x, int y) {
    if (!r.Holds(x, y)) return 0;
    return (r.rows[y][x >> 3] & kGuiSetMasks[x & 7]) ? 1 : 0;
}

void GuiRasterHorizontalLine(const GuiRaster& r, int x1, int x2, int y, int colour, int rows,
                             int mode) {
    if (x2 < x1 || rows <= 0) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, r.width - 1);
    int yEnd = std::min(y + rows - 1, r.height - 1);
    y = std::max(y, 0);
    if (x2 < x1) return;
    const std::uint8_t fill = colour ? 0xFF : 0x00;
    for (; y <= yEnd; ++y) {
        std::uint8_t* row = r.rows[y];
        int x = x1;
        const int restOfByte = 8 - (x & 7);
        // A run shorter than the rest of its first byte, even one starting on a
        // byte boundary, goes pixel by pixel.
        if (x2 - x + 1 < restOfByte) {
            for (; x <= x2; ++x) GuiRasterPutPixel(r, x, y, colour, mode);
            continue;
        }
        if ((x & 7) == 7) {
            GuiRasterPutPixel(r, x, y, colour, mode);
            ++x;
        } else if ((x & 7) != 0) {
            ApplyMask(row[x >> 3], BitRange(x & 7, 7), colour, mode);
            x += restOfByte;
        }
        // Whole bytes.
        for (; x + 7 <= x2; x += 8) {
            std::uint8_t& b = row[x >> 3];
            switch (mode) {
                case kGuiModeCopy:
                    b = fill;
                    break;
                case kGuiModeInverseCopy:
                    b = static_cast<std::uint8_t>(~fill);
                    break;
                default:
                    ApplyMask(b, 0xFF, colour, mode);
                    break;
            }
        }
        if (x <= x2) ApplyMask(row[x >> 3], BitRange(0, x2 & 7), colour, mode);
    }
}

void GuiRasterVerticalLine(const GuiRaster& r, int y1, int y2, int x, int colour,
                           std::uint16_t columns, int mode) {
    if (columns == 0 || y2 < y1) return;
    y1 = std::max(y1, 0);
    y2 = std::min(y2, r.height - 1);
    const int xEnd = std::min(x + static_cast<int>(columns) - 1, r.width - 1);
    for (int cx = std::max(x, 0); cx <= xEnd; ++cx) {
        const std::uint8_t m = kGuiSetMasks[cx & 7];
        for (int y = y1; y <= y2; ++y) ApplyMask(r.rows[y][cx >> 3], m, colour, mode);
    }
}

void GuiRasterXorDottedHLine(const GuiRaster& r, int x1, int x2, int y) {
    if (x2 < x1) return;
    for (int x = x1 | 1; x <= x2; x += 2) GuiRasterPlotPixel(r, x, y, 1, kGuiModeInvert);
}

void GuiRasterXorDottedVLine(const GuiRaster& r, int y1, int y2, int x) {
    if (y2 < y1) return;
    for (int y = y1; y <= y2; y += 2) GuiRasterPlotPixel(r, x, y, 1, kGuiModeInvert);
}

}  // namespace tl
