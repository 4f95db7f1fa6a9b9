#include "gui/gui_slider.h"

#include <algorithm>

#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_widget_paint.h"

namespace tl {

GuiSlider::GuiSlider(const GuiRect& rect, uint16_t id, int32_t minimum, int32_t maximum, int32_t value,
                     int32_t step)
    : GuiObject(rect, id, 0), minimum_(minimum), maximum_(std::max(minimum, maximum)), value_(minimum),
      step_(step < 1 ? 1 : step) {
    // Signal 8 only: the owner hears of values, not of the pen.
    signalMask_ = 1u << 8;
    InitClient();
    value_ = Snapped(value);
}

int32_t GuiSlider::Snapped(int32_t value) const {
    const int64_t v = std::clamp<int64_t>(value, minimum_, maximum_);
    const int64_t steps = (v - minimum_ + step_ / 2) / step_;
    return static_cast<int32_t>(std::min<int64_t>(minimum_ + steps * step_, maximum_));
}

void GuiSlider::SetRange(int32_t minimum, int32_t maximum, bool redraw) {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    value_ = Snapped(value_);
    if (redraw) GuiRepaint(this);
}

void GuiSlider::SetValue(int32_t value, bool redraw) {
    const int32_t v = Snapped(value);
    if (v == value_) return;
    value_ = v;
    if (redraw) GuiRepaint(this);
}

// The thumb's middle travels from half a thumb inside the left edge to half a
// thumb inside the right one.
int32_t GuiSlider::ValueAt(int x) const {
    const int first = client_.left + kThumbWidth / 2;
    const int travel = client_.Width() - kThumbWidth;
    if (travel <= 0 || maximum_ == minimum_) return minimum_;
    const int64_t along = std::clamp(x - first, 0, travel);
    const int64_t range = int64_t{maximum_} - minimum_;
    return Snapped(static_cast<int32_t>(minimum_ + (along * range + travel / 2) / travel));
}

GuiRect GuiSlider::ThumbRect() const {
    const int travel = std::max(0, client_.Width() - kThumbWidth);
    const int64_t range = int64_t{maximum_} - minimum_;
    const int offset = range > 0 ? static_cast<int>((int64_t{value_ - minimum_} * travel + range / 2) / range) : 0;
    const int left = client_.left + offset;
    return GuiRect(int16_t(left), client_.top, int16_t(left + kThumbWidth - 1), client_.bottom);
}

void GuiSlider::DrawSelf(GuiScreen& s) {
    GuiPaintRect(s, this, client_, colors_[0], colors_[0], 0);
    const int middle = (client_.top + client_.bottom) / 2;
    GuiPaintLine(s, this, client_.left, middle, client_.right, middle, colors_[1]);
    GuiPaintRect(s, this, ThumbRect(), colors_[1], colors_[0], 1);
}

void GuiSlider::Follow(int x) {
    const int32_t v = ValueAt(x);
    if (v == value_) return;
    value_ = v;
    GuiRepaint(this);
    SignalIfEnabled(8);
}

uint16_t GuiSlider::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPenDown:
            if (!IsShown()) return 0;
            GuiPushModal(this);
            dragging_ = true;
            Follow(GuiPackedX(m.Point()));
            return 0;
        case GuiMsg::kPenMove:
            if (dragging_) Follow(GuiPackedX(m.Point()));
            return 0;
        case GuiMsg::kPenUp:
            if (!dragging_) return 0;
            dragging_ = false;
            GuiPopModal(this);
            return 0;
        default:
            return GuiObject::Message(m);
    }
}

}  // namespace tl
