#include "base/gui_point.h"

namespace tl {

std::uint32_t GuiMidPoint(std::uint32_t a, std::uint32_t b) {
    int x = (GuiPackedX(a) + GuiPackedX(b)) / 2;
    int y = (GuiPackedY(a) + GuiPackedY(b)) / 2;
    return GuiPackPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

}  // namespace tl
