// GrfTraceCursor: the blinking cross that marks the traced point over the
// graph window's sub-view.
#pragma once

#include <cstdint>

#include "gui/gui_object.h"

namespace tl {

class GrfTraceCursor : public GuiObject {
public:
    static constexpr std::uint8_t kTypeCode = 12;
    static constexpr std::uint16_t kBlinkTimer = 2500;
    static constexpr int kBlinkTicks = 9;

    // Its rectangle starts at (x, y): 5 x 5 pixels when small, else 7 x 7.
    GrfTraceCursor(int x, int y, bool small);
    ~GrfTraceCursor() override;

    static int SizeFor(bool small) { return small ? 5 : 7; }
    // The blink redraws the cross while the parent is in the focus chain.
    std::uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
};

}  // namespace tl
