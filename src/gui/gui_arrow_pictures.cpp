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

constexpr GuiBitmap kDrop = GuiPictureOver(kDropRows, 7, 4);
constexpr GuiBitmap kUp = GuiPictureOver(kUpRows, 7, 4);
constexpr GuiBitmap kDown = GuiPictureOver(kDownRows, 7, 4);
constexpr GuiBitmap kLeftBox = GuiPictureOver(kLeftBoxRows, 13, 13);
constexpr GuiBitmap kRightBox = GuiPictureOver(kRightBoxRows, 13, 13);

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
