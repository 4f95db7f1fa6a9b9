#include "gui/gui_line_raster.h"

#include <cstdlib>
#include <utility>

namespace tl {

namespace {

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Shared two-ended stepping. Cross(x, y, xMajor, step) draws one
// cross-section; step counts the steps from the ends (the middle is last).
template <typename Cross>
void StepLine(int x1, int y1, int x2, int y2, Cross&& cross) {
    const int adx = std::abs(x2 - x1);
    const int ady = std::abs(y2 - y1);
    const bool xMajor = adx >= ady;
    if (xMajor ? x1 > x2 : y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int sx = Sign(x2 - x1);
    const int sy = Sign(y2 - y1);
    int ax = x1, ay = y1, bx = x2, by = y2;
    if (xMajor) {
        int err = adx >> 1;
        while (ax < bx) {
            if (err >= adx) {
                err -= adx;
                ay += sy;
                by -= sy;
            }
            cross(ax, ay, bx, by, true, false);
            ++ax;
            --bx;
            err += ady;
        }
        if (ax == bx) {
            const int my = err >= adx ? ay + sy : ay;
            cross(ax, my, ax, my, true, true);
        }
    } else {
        int err = ady >> 1;
        while (ay < by) {
            if (err >= ady) {
                err -= ady;
                ax += sx;
                bx -= sx;
            }
            cross(ax, ay, bx, by, false, false);
            ++ay;
            --by;
            err += adx;
        }
        if (ay == by) {
            const int mx = err >= ady ? ax + sx : ax;
            cross(mx, ay, mx, ay, false, true);
        }
    }
}

// Pixels of one cross-section at (x, y) from c - lo to c + hi across the
// major axis.
void CrossSection(const GuiRaster& r, const GuiClipBox& clip, int x, int y, bool xMajor, int lo,
                  int hi, int colour, int mode) {
    for (int d = -lo; d <= hi; ++d) {
        const int px = xMajor ? x : x + d;
        const int py = xMajor ? y + d : y;
        if (clip.Holds(px, py)) GuiRasterPutPixel(r, px, py, colour, mode);
    }
}

}  // namespace

void GuiRasterLine(const GuiRaster& r, int x1, int y1, int x2, int y2, const GuiClipBox& clip,
                   int colour, int width, int mode) {
    if (y1 == y2) {
        GuiRasterHorizontalLine(r, clip.left, clip.right, clip.top, colour, width, mode);
        return;
    }
    if (x1 == x2) {
        GuiRasterVerticalLine(r, clip.top, clip.bottom, clip.left, colour,
                              static_cast<std::uint16_t>(width), mode);
        return;
    }
    const int h = width >> 1;
    const int e = width <= 1 ? 0 : h + (width & 1);
    StepLine(x1, y1, x2, y2, [&](int ax, int ay, int bx, int by, bool xMajor, bool middle) {
        CrossSection(r, clip, ax, ay, xMajor, h, e, colour, mode);
        if (!middle) CrossSection(r, clip, bx, by, xMajor, h, e, colour, mode);
    });
}

void GuiRasterPatternLine(const GuiRaster& r, int x1, int y1, int x2, int y2,
                          const GuiClipBox& clip, int colour, int width, std::uint32_t pattern,
                          int mode) {
    const int half = width / 2;
    std::uint32_t bit = 1;
    StepLine(x1, y1, x2, y2, [&](int ax, int ay, int bx, int by, bool xMajor, bool middle) {
        bit = bit == 1 ? 0x80000000u : bit >> 1;
        if ((pattern & bit) == 0) return;
        CrossSection(r, clip, ax, ay, xMajor, half, half, colour, mode);
        if (!middle) CrossSection(r, clip, bx, by, xMajor, half, half, colour, mode);
    });
}

}  // namespace tl
