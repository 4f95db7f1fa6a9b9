// A screen host without a window: it records every blit (the copied
// rectangle, where it went, and a copy of the copied pixels) for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gui/gui_screen_host.h"

namespace tl {

class GuiHeadlessScreenHost : public GuiScreenHost {
public:
    struct Blit {
        GuiRect source;
        int destX, destY, destWidth, destHeight;
        GuiPaletteColours palette;
        // The source rectangle's pixels, one byte (0 or 1) per pixel, row by row.
        std::vector<uint8_t> pixels;
    };

    GuiHeadlessScreenHost(int clientWidth = 160, int clientHeight = 240)
        : clientWidth_(clientWidth), clientHeight_(clientHeight) {}

    int ClientWidth() const override { return clientWidth_; }
    int ClientHeight() const override { return clientHeight_; }
    void BlitScreen(const GuiScreenBlit& blit) override;

    const std::vector<Blit>& Blits() const { return blits_; }
    void ClearBlits() { blits_.clear(); }

private:
    int clientWidth_;
    int clientHeight_;
    std::vector<Blit> blits_;
};

}  // namespace tl
