#include "gui/gui_arrow_pictures.h"

#include <cstdint>

namespace tl {

namespace {

// Rows from the top, the leftmost pixel in the most significant bit.
constexpr uint8_t kDropRows[] = {0x00, 0x7C, 0x38, 0x10};
constexpr uint8_t kUpRows[] = {0x10, 0x38, 0x7C, 0xFE};
constexpr uint8_t kDownRows[] = {0xFE, 0x7C, 0x38, 0x10};
constexpr uint8_t kLeftBoxRows[] = {
    0x7F, 0xF0,  // .###########.
    0x80, 0x08,  // #...........#
    0x80, 0x08,  // #...........#
    0x82, 0x08,  // #.....#.....#
    0x86, 0x08,  // #....##.....#
    0x8E, 0x08,  // #...###.....#
    0x9E, 0x08,  // #..####.....#
    0x8E, 0x08,  // #...###.....#
    0x86, 0x08,  // #....##.....#
    0x82, 0x08,  // #.....#.....#
    0x80, 0x08,  // #...........#
    0x80, 0x08,  // #...........#
    0x7F, 0xF0,  // .###########.
};
constexpr uint8_t kRightBoxRows[] = {
    0x7F, 0xF0,  // .###########.
    0x80, 0x08,  // #...........#
    0x80, 0x08,  // #...........#
    0x82, 0x08,  // #.....#.....#
    0x83, 0x08,  // #.....##....#
    0x83, 0x88,  // #.....###...#
    0x83, 0xC8,  // #.....####..#
    0x83, 0x88,  // #.....###...#
    0x83, 0x08,  // #.....##....#
    0x82, 0x08,  // #.....#.....#
    0x80, 0x08,  // #...........#
    0x80, 0x08,  // #...........#
    0x7F, 0xF0,  // .###########.
};

constexpr GuiBitmap Picture(const uint8_t* rows, uint16_t width, uint16_t height) {
    GuiBitmap b;
    b.flags = GuiBitmap::kNotOwned;
    b.width = width;
    b.height = height;
    b.data = const_cast<uint8_t*>(rows);
    return b;
}

constexpr GuiBitmap kDrop = Picture(kDropRows, 7, 4);
constexpr GuiBitmap kUp = Picture(kUpRows, 7, 4);
constexpr GuiBitmap kDown = Picture(kDownRows, 7, 4);
constexpr GuiBitmap kLeftBox = Picture(kLeftBoxRows, 13, 13);
constexpr GuiBitmap kRightBox = Picture(kRightBoxRows, 13, 13);

}  // namespace

const GuiBitmap& GuiDropTrianglePicture() {
    return kDrop;
}
const GuiBitmap& GuiUpTrianglePicture() {
    return kUp;
}
const GuiBitmap& GuiDownTrianglePicture() {
    return kDown;
}
const GuiBitmap& GuiLeftBoxPicture() {
    return kLeftBox;
}
const GuiBitmap& GuiRightBoxPicture() {
    return kRightBox;
}

}  // namespace tl
