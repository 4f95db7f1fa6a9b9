#include "gui/gui_bitmap_button.h"

#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

GuiRect FrameAt(int x, int y, const GuiBitmap* bitmap) {
    const int width = bitmap ? bitmap->width : 0;
    const int height = bitmap ? bitmap->height : 0;
    return GuiRect(int16_t(x), int16_t(y), int16_t(x + width + 3), int16_t(y + height + 3));
}

}  // namespace

GuiBitmapButton::GuiBitmapButton(const GuiRect& frame, const GuiBitmap* bitmap, uint16_t id,
                                 uint16_t style, uint8_t type, bool invert)
    : GuiButton(frame, id, style), bitmap_(bitmap) {
    type_ = type;
    if (invert) flags_ |= kInvertPressed;
}

GuiBitmapButton::GuiBitmapButton(int x, int y, const GuiBitmap* bitmap, uint16_t id,
                                 uint16_t style, bool invert)
    : GuiBitmapButton(FrameAt(x, y, bitmap), bitmap, id, style, GuiType::kBitmapButton, invert) {}

void GuiBitmapButton::SetLatched(bool on) {
    flags_ = on ? uint8_t(flags_ | kLatched) : uint8_t(flags_ & ~kLatched);
    SetPressedLook(on);
}

void GuiBitmapButton::SetPressedLook(bool on) {
    SetPressedBit(on || (flags_ & kLatched));
}

void GuiBitmapButton::DrawSelf(GuiScreen& s) {
    if (flags_ & kLatched) style_ |= GuiButtonStyle::kPressed;
    const bool toolBar = type_ == GuiType::kToolBarButton;
    int mode = kGuiModeCopy;
    if (((flags_ & kInvertPressed) || toolBar) && LooksPressed()) {
        client_ = frame_;
        if (style_ & GuiButtonStyle::kInvisible) return;
        GuiPaintRect(s, this, frame_, 1, 1, 0);
        mode = kGuiModeInverseCopy;
    } else if (!DrawButtonFrame(s)) {
        return;
    }
    if (bitmap_) {
        const GuiRect& c = client_;
        const GuiRect saved = visible_;
        visible_.IntersectWith(c);
        if (!visible_.IsEmpty()) {
            s.DrawBitmap(this, c.left + (c.Width() - bitmap_->width) / 2,
                         c.top + (c.Height() - bitmap_->height) / 2, bitmap_, 0, mode);
        }
        visible_ = saved;
    }
    if (toolBar && !(style_ & GuiButtonStyle::kBorderless)) {
        const GuiRect f = frame_;
        GuiPaintLine(s, this, f.left + 1, f.top, f.right, f.top, 1);
        GuiPaintLine(s, this, f.left + 1, f.bottom, f.right, f.bottom, 1);
        GuiPaintLine(s, this, f.right, f.top, f.right, f.bottom, 1);
        GuiPaintLine(s, this, f.right - 1, f.top + 2, f.right - 1, f.bottom, 1);
        GuiPaintLine(s, this, f.left + 1, f.bottom - 1, f.right, f.bottom - 1, 1);
        if (parent_ && parent_->Frame().left == f.left) {
            s.PutPixelClipped(this, f.left, f.bottom, LooksPressed() ? 1 : colors_[0],
                              kGuiModeCopy);
        }
    }
}

GuiTitleButton::GuiTitleButton(const GuiRect& frame, const GuiBitmap* bitmap, uint16_t id)
    : GuiBitmapButton(frame, bitmap, id, GuiButtonStyle::kEnabled, GuiType::kBitmapButton, true) {}

uint16_t GuiTitleButton::Message(GuiMessage& m) {
    if (m.type == GuiMsg::kPenDown) {
        SignalIfEnabled(8);
        return 0;
    }
    return GuiBitmapButton::Message(m);
}

}  // namespace tl
