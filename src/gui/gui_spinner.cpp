#include "gui/gui_spinner.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gui/gui_arrow_pictures.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_text_holder.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

constexpr uint16_t kStackedButtonStyle = 0x1A;
constexpr uint16_t kSideButtonStyle = 0x03;

GuiBitmapButton* MakeButton(const GuiRect& r, const GuiBitmap& picture, uint16_t id,
                            uint16_t style) {
    return new GuiBitmapButton(r, &picture, id, style, GuiType::kBitmapButton, true);
}

// The number at the start of the text as the C library reads it (blanks, a
// sign, digits), kept within 32 bits; 0 without digits.
int64_t ReadNumber(const char* text) {
    if (!text) return 0;
    const long long v = std::strtoll(text, nullptr, 10);
    return std::clamp<long long>(v, INT32_MIN, INT32_MAX);
}

}  // namespace

GuiSpinner::GuiSpinner(const GuiRect& rect, uint16_t id, uint16_t style)
    : GuiObject(rect, id, style) {
    type_ = GuiType::kSpinner;
    client_ = frame_;
    const GuiRect& f = frame_;
    const uint16_t enabled = style & GuiButtonStyle::kEnabled;
    if (style & kStacked) {
        const int half = f.top + (f.bottom - f.top + 1) / 2;
        const uint16_t s = enabled | kStackedButtonStyle;
        up_ = MakeButton(GuiRect(f.left, f.top, f.right, int16_t(half)), GuiUpTrianglePicture(),
                         GuiSpinnerButton::kUp, s);
        down_ = MakeButton(GuiRect(f.left, int16_t(half + 1), f.right, f.bottom),
                           GuiDownTrianglePicture(), GuiSpinnerButton::kDown, s);
    } else {
        const uint16_t s = enabled | kSideButtonStyle;
        const GuiBitmap& left = GuiLeftBoxPicture();
        const GuiBitmap& right = GuiRightBoxPicture();
        const int leftRight = f.left + left.width - 1;
        down_ = MakeButton(GuiRect(f.left, f.top, int16_t(leftRight), f.bottom), left,
                           GuiSpinnerButton::kLeft, s);
        up_ = MakeButton(GuiRect(int16_t(leftRight), f.top, int16_t(leftRight + right.width - 1),
                                 f.bottom),
                         right, GuiSpinnerButton::kRight, s);
    }
    GuiObject::Add(style & kStacked ? up_ : down_, false);
    GuiObject::Add(style & kStacked ? down_ : up_, false);
    signalMask_ = 0x300;
}

GuiSpinner* GuiSpinner::GuiSpinnerBound(const GuiRect& rect, GuiTextHolder* holder, int32_t minimum,
                                        int32_t maximum, int16_t step, uint16_t id,
                                        uint16_t style) {
    auto* spinner = new GuiSpinner(rect, id, style);
    spinner->holder_ = holder;
    spinner->minimum_ = minimum;
    spinner->maximum_ = maximum;
    spinner->step_ = step;
    if (holder) holder->MakeOwnCopy();
    return spinner;
}

void GuiSpinner::Step(unsigned direction) {
    if (!holder_) return;
    int64_t value = ReadNumber(holder_->Text());
    value += direction == kDownSignal ? -step_ : step_;
    value = std::max<int64_t>(value, minimum_);
    value = std::min<int64_t>(value, maximum_);
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
    char text[kMaxWidth + 24];
    const int width = std::min<int>(width_, kMaxWidth);
    const int pad = width > n ? width - n : 0;
    std::memset(text, '0', size_t(pad));
    std::memcpy(text + pad, digits, size_t(n) + 1);
    holder_->SetText(text);
    // The holder's owner shows the new text.
    if (auto* owner = dynamic_cast<GuiObject*>(holder_)) GuiRepaint(owner);
}

uint16_t GuiSpinner::Message(GuiMessage& m) {
    unsigned direction = 0;
    if (m.type == GuiSignalType(GuiSpinnerButton::kUp, 8) ||
        m.type == GuiSignalType(GuiSpinnerButton::kRight, 8)) {
        direction = kUpSignal;
    } else if (m.type == GuiSignalType(GuiSpinnerButton::kDown, 8) ||
               m.type == GuiSignalType(GuiSpinnerButton::kLeft, 8)) {
        direction = kDownSignal;
    } else {
        return GuiObject::Message(m);
    }
    if (holder_) Step(direction);
    SignalIfEnabled(direction);
    return 0;
}

}  // namespace tl
