#include "gui/gui_glyphs.h"

#include <cstdint>

namespace tl {

namespace {

// Rows from the top, the leftmost pixel in the most significant bit.
constexpr uint8_t kCheckedRows[] = {0xFD, 0x83, 0xA6, 0xBC, 0x9A, 0x82, 0xFE};
constexpr uint8_t kUncheckedRows[] = {0xFE, 0x82, 0x82, 0x82, 0x82, 0x82, 0xFE};
constexpr uint8_t kCheckedDisabledRows[] = {0xA8, 0x01, 0xA2, 0x28, 0x8A, 0x00, 0xAA};
constexpr uint8_t kUncheckedDisabledRows[] = {0xAA, 0x00, 0x82, 0x00, 0x82, 0x00, 0xAA};
constexpr uint8_t kSelectedRows[] = {0x38, 0x44, 0xBA, 0xBA, 0xBA, 0x44, 0x38};
constexpr uint8_t kUnselectedRows[] = {0x38, 0x44, 0x82, 0x82, 0x82, 0x44, 0x38};
constexpr uint8_t kSelectedDisabledRows[] = {0x28, 0x44, 0xAA, 0x10, 0xAA, 0x44, 0x28};
constexpr uint8_t kUnselectedDisabledRows[] = {0x28, 0x44, 0x82, 0x00, 0x82, 0x44, 0x28};
constexpr uint8_t kArrowRows[] = {0x00, 0x40, 0x60, 0x70, 0x60, 0x40, 0x00};
// A framed list of three lines: the entry that opens the application's own menu.
constexpr uint8_t kMenuIconRows[] = {
    0xFF, 0xE0,  // ###########
    0x80, 0x20,  // #.........#
    0xBF, 0xA0,  // #.#######.#
    0x80, 0x20,  // #.........#
    0xBF, 0xA0,  // #.#######.#
    0x80, 0x20,  // #.........#
    0xBF, 0xA0,  // #.#######.#
    0x80, 0x20,  // #.........#
    0xFF, 0xE0,  // ###########
};

constexpr GuiBitmap kCheckBoxes[2][2] = {
    {GuiPictureOver(kUncheckedDisabledRows, 8, 7), GuiPictureOver(kCheckedDisabledRows, 8, 7)},
    {GuiPictureOver(kUncheckedRows, 8, 7), GuiPictureOver(kCheckedRows, 8, 7)},
};
constexpr GuiBitmap kCircles[2][2] = {
    {GuiPictureOver(kUnselectedDisabledRows, 7, 7), GuiPictureOver(kSelectedDisabledRows, 7, 7)},
    {GuiPictureOver(kUnselectedRows, 7, 7), GuiPictureOver(kSelectedRows, 7, 7)},
};
constexpr GuiBitmap kArrow = GuiPictureOver(kArrowRows, 5, 7);
constexpr GuiBitmap kMenuIcon = GuiPictureOver(kMenuIconRows, 11, 9);

}  // namespace

const GuiBitmap& GuiCheckBoxGlyph(bool checked, bool enabled) {
    return kCheckBoxes[enabled ? 1 : 0][checked ? 1 : 0];
}

const GuiBitmap& GuiCircleGlyph(bool selected, bool enabled) {
    return kCircles[enabled ? 1 : 0][selected ? 1 : 0];
}

const GuiBitmap& GuiSubmenuArrowGlyph() {
    return kArrow;
}

const GuiBitmap& GuiMenuIconGlyph() {
    return kMenuIcon;
}

}  // namespace tl
