#include "gui/gui_fill_pattern.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tl {

namespace {

// Checks, solid, 2 x 2 checks, light and dark diagonals, columns, rows.
constexpr std::uint8_t kPatternRows[9][8] = {
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC},
    {0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77},
    {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},
    {0x77, 0xBB, 0xDD, 0xEE, 0x77, 0xBB, 0xDD, 0xEE},
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},
};

struct Patterns {
    std::array<std::array<std::uint8_t, 8>, 9> rows{};
    std::array<GuiBitmap, 9> bitmaps{};

    Patterns() {
        for (int i = 0; i < 9; ++i) {
            for (int y = 0; y < 8; ++y) rows[std::size_t(i)][std::size_t(y)] = kPatternRows[i][y];
            GuiBitmap& b = bitmaps[std::size_t(i)];
            b.flags = 0;
            b.bitsPerPixel = 1;
            b.width = 8;
            b.height = 8;
            b.colorKey = 255;
            b.data = rows[std::size_t(i)].data();
        }
    }
};

}  // namespace

const GuiBitmap& GuiGetFillPattern(int index) {
    static Patterns patterns;
    const int i = ((index % 9) + 9) % 9;
    return patterns.bitmaps[std::size_t(i)];
}

}  // namespace tl
