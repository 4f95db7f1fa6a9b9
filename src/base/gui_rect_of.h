// A rectangle from edges computed in int: each edge is narrowed to 16 bits as
// it stands, wrapping as the drawing code expects.
#pragma once

#include <cstdint>

#include "base/gui_rect.h"

namespace tl {

constexpr GuiRect GuiRectOf(int left, int top, int right, int bottom) {
    return GuiRect(static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                   static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom));
}

}  // namespace tl
