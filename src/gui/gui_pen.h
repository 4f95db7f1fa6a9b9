// The three pen bytes of the styled drawing operations.
#pragma once

#include <cstdint>

namespace tl {

struct GuiPen {
    static constexpr std::uint8_t kFilled = 0x01;  // fill the shape, or paint a text's background

    std::uint8_t outline = 1;  // ink colour
    std::uint8_t fill = 0;     // paper colour (a pattern number for arcs)
    std::uint8_t flags = 0;

    bool Filled() const { return (flags & kFilled) != 0; }
};

}  // namespace tl
