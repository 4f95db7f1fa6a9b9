// Small geometry helpers the bitmap editor's canvas, tools and window share.
#pragma once

#include <algorithm>
#include <cstdint>

#include "base/gui_point.h"
#include "base/gui_rect.h"

namespace tl {

// A coordinate held to 16 bits.
inline std::int16_t BmpC16(int v) {
    return std::int16_t(std::clamp(v, -32768, 32767));
}

inline std::uint32_t BmpPack(int x, int y) {
    return GuiPackPoint(BmpC16(x), BmpC16(y));
}

// The rectangle spanned by two packed points.
inline GuiRect BmpSpan(std::uint32_t a, std::uint32_t b) {
    return GuiRect(std::min(GuiPackedX(a), GuiPackedX(b)), std::min(GuiPackedY(a), GuiPackedY(b)),
                   std::max(GuiPackedX(a), GuiPackedX(b)), std::max(GuiPackedY(a), GuiPackedY(b)));
}

}  // namespace tl
