// GuiSlider: a horizontal track with a thumb that stands for a value within a
// range. The pen drags the thumb; each value it passes through is signalled
// (signal 8, the slider's id), so the owner can follow while the pen moves.
#pragma once

#include <cstdint>

#include "gui/gui_object.h"

namespace tl {

class GuiSlider : public GuiObject {
public:
    static constexpr int kThumbWidth = 5;

    // A step below 1 counts as 1.
    GuiSlider(const GuiRect& rect, uint16_t id, int32_t minimum, int32_t maximum, int32_t value,
              int32_t step);

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    // A maximum below the minimum is taken as the minimum; the value is
    // brought into the new range.
    void SetRange(int32_t minimum, int32_t maximum, bool redraw);
    // Clamped to the range and snapped to a whole number of steps from the
    // minimum. Nothing is signalled.
    void SetValue(int32_t value, bool redraw);
    int32_t Value() const { return value_; }
    int32_t Minimum() const { return minimum_; }
    int32_t Maximum() const { return maximum_; }
    int32_t Step() const { return step_; }
    // The value the thumb stands for when its middle is at screen column x.
    int32_t ValueAt(int x) const;
    // The thumb's rectangle on the screen.
    GuiRect ThumbRect() const;
    bool IsDragging() const { return dragging_; }

private:
    int32_t Snapped(int32_t value) const;
    // From the pen: a changed value is drawn and signalled.
    void Follow(int x);

    int32_t minimum_;
    int32_t maximum_;
    int32_t value_;
    int32_t step_;
    bool dragging_ = false;
};

}  // namespace tl
