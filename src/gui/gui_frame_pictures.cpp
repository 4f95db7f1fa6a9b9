#include "gui/gui_frame_pictures.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tl {

namespace {

// Rows top to bottom: '#' ink, '.' paper, ' ' transparent.
constexpr std::string_view kSystemMenuRows[] = {
    "#########", "#..######", "#...#####", "##..#####", "######..#",
    "####.....", "###.#...#", "#########", "#########",
};
constexpr std::string_view kCloseRows[] = {
    ".........", ".##...##.", "..##.##..", "...###...", "...###...",
    "..##.##..", ".##...##.", ".........", ".........",
};
constexpr std::string_view kMaximizeRows[] = {
    "########", "########", "#      #", "#      #", "#      #",
    "#      #", "#      #", "#      #", "########",
};
constexpr std::string_view kMinimizeRows[] = {
    "        ", "        ", "        ", "        ", "        ",
    "        ", "        ", " ###### ", " ###### ",
};

constexpr int kGripWidth = 13;
constexpr int kGripHeight = 12;

template <size_t N>
constexpr size_t Area(const std::string_view (&rows)[N]) {
    return N * rows[0].size();
}

template <size_t Bytes, size_t N>
constexpr std::array<uint8_t, Bytes> EightBitRows(const std::string_view (&rows)[N]) {
    std::array<uint8_t, Bytes> out{};
    size_t i = 0;
    for (std::string_view row : rows) {
        for (char c : row) out[i++] = c == '#' ? 1 : c == '.' ? 0 : kGuiPictureTransparent;
    }
    return out;
}

// Row r: the first 11 - r pixels transparent, then paper and ink by turns.
constexpr std::array<uint8_t, kGripWidth * kGripHeight> GripRows() {
    std::array<uint8_t, kGripWidth * kGripHeight> out{};
    for (int r = 0; r < kGripHeight; ++r) {
        const int clear = 11 - r;
        for (int x = 0; x < kGripWidth; ++x)
            out[size_t(r * kGripWidth + x)] =
                x < clear ? kGuiPictureTransparent : uint8_t((x - clear) & 1);
    }
    return out;
}

constexpr auto kSystemMenuData = EightBitRows<Area(kSystemMenuRows)>(kSystemMenuRows);
constexpr auto kMaximizeData = EightBitRows<Area(kMaximizeRows)>(kMaximizeRows);
constexpr auto kMinimizeData = EightBitRows<Area(kMinimizeRows)>(kMinimizeRows);
constexpr auto kGripData = GripRows();

// One-bit rows of two bytes, the leftmost pixel in the top bit.
constexpr std::array<uint8_t, 18> CloseData() {
    std::array<uint8_t, 18> out{};
    for (size_t y = 0; y < 9; ++y) {
        for (size_t x = 0; x < 9; ++x) {
            if (kCloseRows[y][x] == '#') out[y * 2 + x / 8] |= uint8_t(0x80 >> (x % 8));
        }
    }
    return out;
}
constexpr auto kCloseData = CloseData();

GuiBitmap Picture(const uint8_t* data, uint16_t width, uint16_t height, uint8_t bitsPerPixel) {
    GuiBitmap b;
    b.flags = GuiBitmap::kNotOwned;
    b.bitsPerPixel = bitsPerPixel;
    b.width = width;
    b.height = height;
    b.colorKey = bitsPerPixel == 8 ? kGuiPictureTransparent : 0;
    b.data = const_cast<uint8_t*>(data);
    return b;
}

}  // namespace

const GuiBitmap& GuiSystemMenuPicture() {
    static const GuiBitmap b = Picture(kSystemMenuData.data(), 9, 9, 8);
    return b;
}

const GuiBitmap& GuiClosePicture() {
    static const GuiBitmap b = Picture(kCloseData.data(), 9, 9, 1);
    return b;
}

const GuiBitmap& GuiMaximizePicture() {
    static const GuiBitmap b = Picture(kMaximizeData.data(), 8, 9, 8);
    return b;
}

const GuiBitmap& GuiMinimizePicture() {
    static const GuiBitmap b = Picture(kMinimizeData.data(), 8, 9, 8);
    return b;
}

const GuiBitmap& GuiSizeGripPicture() {
    static const GuiBitmap b = Picture(kGripData.data(), kGripWidth, kGripHeight, 8);
    return b;
}

}  // namespace tl
