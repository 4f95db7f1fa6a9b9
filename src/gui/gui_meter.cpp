#include "gui/gui_meter.h"

#include <algorithm>
#include <cstdio>

#include "gui/gui_button.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_screen.h"
#include "gui/gui_widget_paint.h"

namespace tl {

GuiMeter::GuiMeter(const GuiRect& rect, uint16_t style, int16_t minimum, int16_t maximum,
                   int16_t value)
    : GuiObject(rect, 0, style),
      font_(GuiGetFont(kFont)),
      minimum_(minimum),
      maximum_(maximum),
      value_(value) {
    colors_[0] = 0;
    colors_[1] = 1;
    colors_[2] = 1;
    colors_[3] = 0;
    InitClient();
    ComputeBar();
    if (!(style & GuiMeterStyle::kBlocks)) {
        fill_ = new GuiButton(bar_, 0, (style & GuiMeterStyle::kPressedFill) ? GuiButtonStyle::kPressed
                                                                              : uint16_t{0});
        // A picture of the value, not a control: a tap must not change its look.
        fill_->RemoveStatus(GuiStatus::kTakesPen | GuiStatus::kCanFocus);
        GuiObject::Add(fill_, false);
    }
}

void GuiMeter::ComputeBar() {
    bar_ = client_;
    if (minimum_ >= maximum_) return;
    // Values outside the range fill the meter or leave it empty.
    const int v = std::clamp<int>(value_, minimum_, maximum_);
    const int range = maximum_ - minimum_;
    if (style_ & GuiMeterStyle::kVertical) {
        bar_.top = int16_t(bar_.bottom - client_.Height() * (v - minimum_) / range);
    } else {
        bar_.right = int16_t(bar_.left + client_.Width() * (v - minimum_) / range);
    }
}

int GuiMeter::MovingEdge() const {
    return (style_ & GuiMeterStyle::kVertical) ? bar_.top : bar_.right;
}

void GuiMeter::SetValue(int16_t value, bool redraw) {
    if (value == value_) return;
    value_ = value;
    const int before = MovingEdge();
    ComputeBar();
    if (MovingEdge() == before) return;
    InvalidateClient();
    if (fill_) fill_->Resize(bar_);
    if (redraw) Draw();
}

void GuiMeter::ValueText(char (&out)[12]) const {
    out[0] = 0;
    if (!(style_ & GuiMeterStyle::kShowValue)) return;
    if (style_ & GuiMeterStyle::kPercent) {
        // An empty range is full, as its bar is.
        const int range = maximum_ - minimum_;
        const int percent = range ? (value_ - minimum_) * 100 / range : 100;
        std::snprintf(out, sizeof out, "%d%%", percent);
    } else {
        std::snprintf(out, sizeof out, "%d", value_);
    }
}

// ---- drawing ----

void GuiMeter::DrawSelf(GuiScreen& s) {
    if (!(style_ & GuiMeterStyle::kNoFrame)) DrawFrameRect(colors_[0]);
    if (style_ & GuiMeterStyle::kBlocks) {
        DrawBlocks(s);
    } else if (fill_) {
        fill_->SetColor(0, colors_[1]);
        fill_->Draw();
    }
    DrawText(s);
}

void GuiMeter::DrawBlocks(GuiScreen& s) {
    const GuiRect& c = client_;
    const uint8_t ink = colors_[1];
    if (style_ & GuiMeterStyle::kVertical) {
        const int step = std::max<int>(kMinBlock, c.Height() / 10);
        for (int bottom = c.bottom - 1;; bottom -= step) {
            const int top = bottom - step + 2;
            if (top <= bar_.top) break;
            GuiPaintRect(s, this, GuiRect(int16_t(c.left + 1), int16_t(top), int16_t(c.right - 1),
                                          int16_t(bottom)),
                         ink, ink, 0);
        }
    } else {
        const int step = std::max<int>(kMinBlock, c.Width() / 10);
        for (int left = c.left + 1;; left += step) {
            const int right = left + step - 2;
            if (right >= bar_.right) break;
            GuiPaintRect(s, this, GuiRect(int16_t(left), int16_t(c.top + 1), int16_t(right),
                                          int16_t(c.bottom - 1)),
                         ink, ink, 0);
        }
    }
}

void GuiMeter::DrawTextPart(GuiScreen& s, const char* text, int x, int y, uint8_t colour,
                            int from, int to) {
    const GuiRect saved = visible_;
    if (style_ & GuiMeterStyle::kVertical) {
        visible_.top = int16_t(std::max<int>(visible_.top, from));
        visible_.bottom = int16_t(std::min<int>(visible_.bottom, to));
    } else {
        visible_.left = int16_t(std::max<int>(visible_.left, from));
        visible_.right = int16_t(std::min<int>(visible_.right, to));
    }
    if (!visible_.IsEmpty()) s.DrawText(this, x, y, text, GuiPen{colour, 0, 0}, font_);
    visible_ = saved;
}

void GuiMeter::DrawText(GuiScreen& s) {
    char text[12];
    ValueText(text);
    if (!text[0]) return;
    const GuiRect& c = client_;
    const int width = GuiFontTextWidth(font_, text);
    const int height = GuiFontTextHeight(font_, text);
    const int x = (c.left + c.right) / 2 - width / 2;
    const int y = (c.top + c.bottom) / 2 - height / 2;
    const uint8_t off = colors_[2];
    const uint8_t on = colors_[3];
    const GuiPen offPen{off, 0, 0};
    const GuiPen onPen{on, 0, 0};
    if (off == on) {
        s.DrawText(this, x, y, text, offPen, font_);
    } else if (style_ & GuiMeterStyle::kVertical) {
        if (bar_.top > y + height) {
            s.DrawText(this, x, y, text, offPen, font_);
        } else if (bar_.top < y) {
            s.DrawText(this, x, y, text, onPen, font_);
        } else {
            DrawTextPart(s, text, x, y, on, bar_.top, y + height);
            DrawTextPart(s, text, x, y, off, y, bar_.top);
        }
    } else if (bar_.right < x) {
        s.DrawText(this, x, y, text, offPen, font_);
    } else if (bar_.right > x + width) {
        s.DrawText(this, x, y, text, onPen, font_);
    } else {
        DrawTextPart(s, text, x, y, on, x, bar_.right);
        DrawTextPart(s, text, x, y, off, bar_.right, x + width);
    }
}

}  // namespace tl
