#include "gui/gui_headless_screen_host.h"

namespace tl {

void GuiHeadlessScreenHost::BlitScreen(const GuiScreenBlit& blit) {
    Blit b{blit.source, blit.destX, blit.destY, blit.destWidth, blit.destHeight, blit.palette, {}};
    for (int y = blit.source.top; y <= blit.source.bottom; ++y)
        for (int x = blit.source.left; x <= blit.source.right; ++x) {
            const bool inside = blit.bits && x >= 0 && y >= 0 && x < blit.width && y < blit.height;
            const uint8_t byte =
                inside ? blit.bits[static_cast<size_t>(y) * blit.stride + (x >> 3)] : 0;
            b.pixels.push_back(uint8_t((byte >> (7 - (x & 7))) & 1));
        }
    blits_.push_back(std::move(b));
}

}  // namespace tl
