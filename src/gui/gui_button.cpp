#include "gui/gui_button.h"

#include <algorithm>

#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

constexpr uint16_t kTakesPenAndWindow = GuiStatus::kTakesPen | GuiStatus::kWindow;

}  // namespace

// ---- GuiButton ----

GuiButton::GuiButton(const GuiRect& frame, uint16_t id, uint16_t style)
    : GuiObject(frame, id, style) {
    colors_[0] = 0;
    colors_[2] = 1;
    type_ = GuiType::kButton;
    status_ |= GuiStatus::kEdgeResizable | GuiStatus::kFrameDraggable;
    signalMask_ = 1u << 8;
    if (style & GuiButtonStyle::kEnabled) {
        status_ |= kTakesPenAndWindow;
    } else {
        status_ &= uint16_t(~kTakesPenAndWindow);
    }
    // A button never takes the input focus.
    status_ &= uint16_t(~(GuiStatus::kCanFocus | GuiStatus::kWindow));
}

void GuiButton::SetStyle(uint16_t style) {
    GuiObject::SetStyle(style);
    if (style & GuiButtonStyle::kEnabled) {
        AddStatus(kTakesPenAndWindow);
    } else {
        RemoveStatus(kTakesPenAndWindow);
    }
}

void GuiButton::SetEnabled(bool on) {
    SetStyle(on ? uint16_t(style_ | GuiButtonStyle::kEnabled)
                : uint16_t(style_ & ~GuiButtonStyle::kEnabled));
    if (IsShown()) {
        if (GuiScreen* s = GuiGetScreen()) s->Invalidate(frame_);
    }
}

void GuiButton::SetPressedBit(bool on) {
    if (IsPressed() == on) return;
    style_ = on ? uint16_t(style_ | GuiButtonStyle::kPressed)
                : uint16_t(style_ & ~GuiButtonStyle::kPressed);
    GuiRepaint(this);
}

void GuiButton::StopRepeat() {
    if (GuiMessageQueue* q = GuiGetMessageQueue()) q->KillTimer(this, kRepeatTimer);
}

bool GuiButton::DrawButtonFrame(GuiScreen& s) {
    client_ = frame_;
    if (style_ & GuiButtonStyle::kInvisible) return false;
    const GuiRect f = frame_;
    const bool text = type_ == GuiType::kTextButton;
    if (LooksPressed()) {
        if (text) {
            GuiPaintRect(s, this, f, colors_[2], colors_[2], 0);
            client_ = GuiRect(f.left + 1, f.top + 1, f.right - 2, f.bottom - 2);
        } else {
            GuiPaintRect(s, this, f, 1, colors_[0], 2);
            client_.Deflate(2);
        }
    } else if (style_ & GuiButtonStyle::kBorderless) {
        GuiPaintRect(s, this, f, colors_[0], colors_[0], 0);
    } else if (text) {
        GuiPaintRect(s, this, GuiRect(f.left, f.top, f.right - 1, f.bottom - 1), 1, colors_[0], 1);
        GuiPaintLine(s, this, f.left + 1, f.bottom, f.right, f.bottom, 1);
        GuiPaintLine(s, this, f.right, f.top + 1, f.right, f.bottom, 1);
        s.PutPixelClipped(this, f.left, f.bottom, colors_[0], kGuiModeCopy);
        s.PutPixelClipped(this, f.right, f.top, colors_[0], kGuiModeCopy);
        client_ = GuiRect(f.left + 1, f.top + 1, f.right - 2, f.bottom - 2);
    } else {
        GuiPaintRect(s, this, f, 1, colors_[0], 1);
        client_.DeflateOne();
    }
    return true;
}

uint16_t GuiButton::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPenDown:
            if (IsPressed()) {
                SetPressedBit(false);
                GuiPushModal(this);
                return 0;
            }
            SetPressedBit(true);
            if (style_ & GuiButtonStyle::kSignalOnDown) {
                SignalIfEnabled(8);
            } else {
                GuiPushModal(this);
            }
            if (style_ & GuiButtonStyle::kAutoRepeat) {
                if (GuiMessageQueue* q = GuiGetMessageQueue())
                    q->SetTimer(this, kRepeatTimer, kRepeatFirst, kRepeatPeriod);
            }
            return 0;
        case GuiMsg::kPenMove: {
            const bool inside = frame_.Contains(m.Point());
            if (IsPressed() && !inside) {
                SetPressedBit(false);
            } else if (!IsPressed() && inside && HasStatus(GuiStatus::kModal)) {
                SetPressedBit(true);
            }
            return 0;
        }
        case GuiMsg::kPenUp:
            GuiPopModal(this);
            StopRepeat();
            if (IsPressed()) {
                SetPressedBit(false);
                if (!(style_ & GuiButtonStyle::kSignalOnDown)) SignalIfEnabled(8);
            }
            return 0;
        case GuiMsg::kPointerLeave:
            SetPressedBit(false);
            StopRepeat();
            return 0;
        case GuiMsg::kTimer:
            if ((style_ & GuiButtonStyle::kAutoRepeat) && IsPressed()) SignalIfEnabled(8);
            return 0;
        case GuiMsg::kHide:
            StopRepeat();
            return GuiObject::Message(m);
        case GuiMsg::kPointerEnter:
            return 0;
        default:
            return GuiObject::Message(m);
    }
}

// ---- GuiTextButton ----

GuiTextButton::GuiTextButton(const GuiRect& frame, const char* text, uint16_t id, uint16_t style)
    : GuiButton(frame, id, style),
      text_(text, (style & GuiButtonStyle::kOwnText) != 0, kFont) {
    type_ = GuiType::kTextButton;
}

GuiTextButton* GuiTextButton::GuiTextButtonSized(int x, int y, int width, const char* text,
                                                 uint16_t id, uint16_t style) {
    width = std::clamp(width, kMinWidth, kMaxWidth);
    const int height = GuiFontTextHeight(GuiGetFont(kFont), text);
    return new GuiTextButton(
        GuiRect(int16_t(x), int16_t(y), int16_t(x + width - 1), int16_t(y + height + 3)), text, id,
        style);
}

GuiTextButton* GuiTextButton::GuiTextButtonAt(int x, int y, const char* text, uint16_t id,
                                              uint16_t style) {
    const GuiFont* font = GuiGetFont(kFont);
    GuiRect frame(int16_t(x), int16_t(y), int16_t(x + 3), int16_t(y + 3));
    if (text && *text) {
        const int textWidth = GuiFontTextWidth(font, text);
        int width = std::min(textWidth + 5, kMaxWidth);
        if (textWidth < 1 || textWidth > 32762) width = kMinWidth;
        frame.right = int16_t(x + width - 1);
        frame.bottom = int16_t(y + GuiFontTextHeight(font, text) + 3);
    }
    return new GuiTextButton(frame, text, id, style);
}

void GuiTextButton::SetText(const char* text) {
    text_.SetText(text);
    InvalidateClient();
}

void GuiTextButton::DrawSelf(GuiScreen& s) {
    if (!DrawButtonFrame(s)) return;
    const char* text = text_.Text();
    if (!text) return;
    const GuiFont* font = text_.GetFont();
    const int width = GuiFontTextWidth(font, text);
    const int height = GuiFontTextHeight(font, text);
    const GuiRect& c = client_;
    int x = c.left + (c.Width() - width) / 2;
    if (style_ & GuiButtonStyle::kTextLeft) {
        x = c.left + 1;
    } else if (style_ & GuiButtonStyle::kTextRight) {
        x = c.right - width + 1;
    }
    const int y = height <= c.Height() ? c.top + (c.Height() - height) / 2 : c.top;
    GuiPen pen{colors_[2], colors_[0], GuiPen::kFilled};
    if (LooksPressed()) pen = GuiPen{colors_[0], colors_[2], GuiPen::kFilled};
    if (!IsEnabled()) pen.outline = 1;
    s.DrawText(this, x, y, text, pen, font);
    if (!IsEnabled()) {
        const int row = (c.top + c.bottom) / 2;
        GuiPaintLine(s, this, x, row, x + width, row, 1);
    }
}

}  // namespace tl
