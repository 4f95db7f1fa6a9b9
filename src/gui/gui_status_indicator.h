// The status indicator in the lower-right corner of the LCD: a battery with
// a slot that shows the busy, paused, program-running or shift state.
#pragma once

#include <array>
#include <cstdint>

namespace tl {

// The state bytes of the handheld OS that choose the symbol (the pause byte
// comes from the host's break poll).
struct GuiIndicatorBytes {
    uint8_t busy = 0;             // 0 idle, 1 or 2 the two phases of the busy box
    uint8_t programRun = 0;       // 1 while a program runs
    uint8_t shift = 0;            // non-zero while shift is on
    uint8_t powerOffDrawing = 0;  // set while the power-off picture is drawn: no indicator
};

// The indicator sits at the corner of the 160 x 240 LCD whatever the screen's size.
inline constexpr int kGuiIndicatorScreenWidth = 160;
inline constexpr int kGuiIndicatorScreenHeight = 240;
inline constexpr int kGuiIndicatorWidth = 29;  // pixels kept of each 32-pixel row
inline constexpr int kGuiIndicatorHeight = 8;

// The 8 rows of the 32 x 8 image, leftmost pixel in bit 31: a 4-pixel cap, an
// 8-pixel body, the middle byte and the symbol byte, then clear pixels.
std::array<uint32_t, 8> GuiIndicatorRows(const GuiIndicatorBytes& bytes, uint8_t pause);

}  // namespace tl
