// The host window a screen shows in. This extends the host services for the
// toolkit's screen: the window's client size (to centre the LCD in it) and the
// copy of frame-buffer rectangles into it. The desktop host's LCD views and
// the headless recorder implement it.
#pragma once

#include <array>
#include <cstdint>

#include "base/gui_rect.h"

namespace tl {

using GuiPaletteColours =
    std::array<std::array<uint8_t, 3>, 2>;  // red, green, blue of entries 0 and 1

struct GuiScreenBlit {
    // The whole frame buffer: top-down rows of stride bytes, most significant
    // bit leftmost, a set bit showing palette entry 1.
    const uint8_t* bits = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
    GuiRect source;  // the part to copy, inside the frame buffer
    // Where the part lands in the window's client area, and its zoomed size.
    int destX = 0;
    int destY = 0;
    int destWidth = 0;
    int destHeight = 0;
    GuiPaletteColours palette{};
};

class GuiScreenHost {
public:
    virtual ~GuiScreenHost() = default;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    virtual void BlitScreen(const GuiScreenBlit& blit) = 0;
};

}  // namespace tl
