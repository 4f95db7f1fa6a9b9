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

// The records never free their rows, and nothing draws into them.
constexpr GuiBitmap Glyph(const uint8_t* rows, uint16_t width, uint16_t height) {
    GuiBitmap b;
    b.flags = GuiBitmap::kNotOwned;
    b.width = width;
    b.height = height;
    b.data = const_cast<uint8_t*>(rows);
    return b;
}

constexpr GuiBitmap kCheckBoxes[2][2] = {
    {Glyph(kUncheckedDisabledRows, 8, 7), Glyph(kCheckedDisabledRows, 8, 7)},
    {Glyph(kUncheckedRows, 8, 7), Glyph(kCheckedRows, 8, 7)},
};
constexpr GuiBitmap kCircles[2][2] = {
    {Glyph(kUnselectedDisabledRows, 7, 7), Glyph(kSelectedDisabledRows, 7, 7)},
    {Glyph(kUnselectedRows, 7, 7), Glyph(kSelectedRows, 7, 7)},
};
constexpr GuiBitmap kArrow = Glyph(kArrowRows, 5, 7);
constexpr GuiBitmap kMenuIcon = Glyph(kMenuIconRows, 11, 9);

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
