#include <cstdint>

#include "mathdisplay/mth_edit_box.h"

namespace tl {

namespace {

// Rows from the top, the leftmost pixel in the most significant bit.
constexpr uint8_t kLeftRows[] = {0x20, 0x60, 0xE0, 0x60, 0x20};   // ..#, .##, ###
constexpr uint8_t kRightRows[] = {0x80, 0xC0, 0xE0, 0xC0, 0x80};  // #.., ##., ###

constexpr GuiBitmap Picture(const uint8_t* rows, uint16_t width, uint16_t height) {
    GuiBitmap b;
    b.flags = GuiBitmap::kNotOwned;
    b.width = width;
    b.height = height;
    b.data = const_cast<uint8_t*>(rows);
    return b;
}

constexpr GuiBitmap kLeft = Picture(kLeftRows, 3, 5);
constexpr GuiBitmap kRight = Picture(kRightRows, 3, 5);

}  // namespace

const GuiBitmap& MthLeftArrowPicture() {
    return kLeft;
}

const GuiBitmap& MthRightArrowPicture() {
    return kRight;
}

}  // namespace tl
