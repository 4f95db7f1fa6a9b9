// The tables that place the keypad's key windows and the icon keys over the
// skins, and the pressed images of the keys. The skins are painted from the
// same tables, so pictures and windows cannot drift apart. Coordinates are
// skin pixels at zoom 1, rectangles inclusive of left and top, exclusive of
// right and bottom as the windows are placed.
#pragma once

#include <cstdint>
#include <span>

namespace tl {

struct KeyButtonDesc {
    int32_t left, top, right, bottom;
    uint32_t commandId;  // the low 16 bits are used
    uint32_t keyIndex;   // the low 8 bits: the key-state byte
};

// Skin bitmaps and the pressed keypad.
inline constexpr int kSkinCalculatorId = 132;
inline constexpr int kSkinCalculatorWidth = 265;
inline constexpr int kSkinCalculatorHeight = 600;
inline constexpr int kSkinZoomLcdId = 166;
inline constexpr int kSkinZoomLcdWidth = 396;
inline constexpr int kSkinZoomLcdHeight = 576;
inline constexpr int kSkinPressedId = 252;
inline constexpr int kSkinPressedWidth = 260;
inline constexpr int kSkinPressedHeight = 256;
// Pixel (0, 0) of the pressed keypad lies at this point of a skin.
inline constexpr int kPressedOffsetX = 4;
inline constexpr int kPressedOffsetY = 344;
// Where the LCD sits in each skin.
inline constexpr int kCalculatorLcdX = 50;
inline constexpr int kCalculatorLcdY = 56;
inline constexpr int kZoomLcdX = 38;
inline constexpr int kZoomLcdY = 23;

// The 34 keys of the calculator skin, in table order (earlier entries win
// where rectangles overlap).
std::span<const KeyButtonDesc> CalculatorKeyTable();
// The seven icon keys under the LCD: in the calculator skin and in the
// zoomed LCD skin.
std::span<const KeyButtonDesc> KeyIconTable();
std::span<const KeyButtonDesc> ZoomLcdIconTable();
// Rectangles in the pressed keypad, by command id.
std::span<const KeyButtonDesc> KeyPressedImageTable();

// The first entry with the command id, or null.
const KeyButtonDesc* KeyFindCommand(std::span<const KeyButtonDesc> table, uint32_t commandId);
// The first entry whose rectangle holds the point, or null.
const KeyButtonDesc* KeyFindAt(std::span<const KeyButtonDesc> table, int x, int y);

// The label a key shows in the painted skin.
const char* KeyLabel(uint32_t commandId);

}  // namespace tl
