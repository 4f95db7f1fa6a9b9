// A toolkit screen that nobody sees: windows are drawn into its own frame
// buffer to be written out as pictures, and nothing is ever blitted.
#pragma once

#include "gui/gui_screen.h"

namespace tl {

class OffscreenScreen : public GuiScreen {
public:
    explicit OffscreenScreen(const GuiRect& rect) : GuiScreen(nullptr, rect) {}
    ~OffscreenScreen() override;

    void Blit() override {}
    void DrawStatusIndicator() override {}
};

}  // namespace tl
