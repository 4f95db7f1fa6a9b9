// Reading drawn pixels back for exact checks: the set pixels of a target and
// the runs of one row.
#pragma once

#include <utility>
#include <vector>

#include "gui/gui_raster.h"

namespace tl::test {

using PixelList = std::vector<std::pair<int, int>>;  // (x, y), row by row

inline PixelList SetPixels(const GuiRaster& r) {
    PixelList out;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (GuiRasterGetPixel(r, x, y)) out.emplace_back(x, y);
    return out;
}

inline int CountSet(const GuiRaster& r) {
    return static_cast<int>(SetPixels(r).size());
}

// Inclusive (first, last) runs of set pixels of row y.
inline std::vector<std::pair<int, int>> RowRuns(const GuiRaster& r, int y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < r.width; ++x) {
        if (!GuiRasterGetPixel(r, x, y)) continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

// Every pixel of the inclusive box is set and nothing else is.
inline bool IsExactlyBlock(const GuiRaster& r, int left, int top, int right, int bottom) {
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const bool inside = x >= left && x <= right && y >= top && y <= bottom;
            if (GuiRasterGetPixel(r, x, y) != (inside ? 1 : 0)) return false;
        }
    return true;
}

}  // namespace tl::test
