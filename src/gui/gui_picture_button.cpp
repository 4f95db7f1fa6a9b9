#include "gui/gui_picture_button.h"

#include "gui/gui_font_table.h"
#include "gui/gui_screen.h"
#include "gui/gui_text_bytes.h"

namespace tl {

GuiPictureButton::GuiPictureButton(const GuiRect& frame, const char* text, uint16_t id,
                                   uint16_t style)
    : GuiTextButton(frame, nullptr, id, style), caption_(GuiStrDup(text)) {
    TextHolder().SetFont(GuiGetFont(kFont));
    TextHolder().SetText(caption_.get());
    status_ &= uint16_t(~GuiStatus::kCanFocus);
    status_ |= GuiStatus::kTopmost;
    if (!caption_) style_ |= GuiButtonStyle::kInvisible;
}

void GuiPictureButton::UpdateVisibility() {
    if (!caption_ && !picture_) {
        style_ |= GuiButtonStyle::kInvisible;
    } else {
        style_ &= uint16_t(~GuiButtonStyle::kInvisible);
    }
}

void GuiPictureButton::SetText(const char* text) {
    caption_ = GuiStrDup(text);
    GuiTextButton::SetText(caption_.get());
    UpdateVisibility();
}

void GuiPictureButton::SetPicture(const GuiBitmap* picture) {
    picture_ = picture;
    UpdateVisibility();
    InvalidateClient();
}

void GuiPictureButton::DrawSelf(GuiScreen& s) {
    if (!picture_) {
        GuiTextButton::DrawSelf(s);
        return;
    }
    if (!DrawButtonFrame(s)) return;
    const GuiRect& c = client_;
    const GuiRect saved = visible_;
    visible_.IntersectWith(c);
    if (!visible_.IsEmpty()) {
        s.DrawBitmap(this, c.left + (c.Width() - picture_->width) / 2,
                     c.top + (c.Height() - picture_->height) / 2, picture_, 0,
                     LooksPressed() ? kGuiModeInverseCopy : kGuiModeCopy);
    }
    visible_ = saved;
}

}  // namespace tl
