// The draggable thumb of a scroll bar. While the pen holds it, it is on the
// modal stack; it moves within the bar's client area and tells the bar where
// it stands (message 24 or 25 with its length and leading coordinate) on pen
// up, and on every move when the bar's parent scrolls live.
#pragma once

#include <cstdint>

#include "gui/gui_object.h"

namespace tl {

class GuiScrollBar;

class GuiScrollThumb : public GuiObject {
public:
    explicit GuiScrollThumb(bool vertical);

    uint16_t Message(GuiMessage& message) override;
    void Draw() override;

    bool IsDragging() const { return dragging_; }

private:
    GuiScrollBar* Bar() const;
    // Moves the thumb for the pen at c along the axis; true when it moved.
    bool MoveTo(int c);
    // Message 24 or 25 with the thumb's length and leading coordinate, to the bar.
    void TellBar();

    bool vertical_;
    bool dragging_ = false;
    int16_t last_ = 0;
    int16_t press_ = 0;
    GuiRect pressFrame_;
};

}  // namespace tl
