#include "gui/gui_scroll_thumb.h"

#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_state.h"

namespace tl {

GuiScrollThumb::GuiScrollThumb(bool vertical)
    : GuiObject(GuiRect(), 0, GuiBorder::kThin), vertical_(vertical) {
    type_ = GuiType::kPlain;
    colors_[0] = 0;
    colors_[1] = 0;
    status_ &= uint16_t(~GuiStatus::kCanFocus);
}

GuiScrollBar* GuiScrollThumb::Bar() const {
    return static_cast<GuiScrollBar*>(parent_);
}

void GuiScrollThumb::Draw() {
    GuiScreen* s = GuiGetScreen();
    if (!IsShown() || !s) return;
    s->BeginDraw(this);
    const GuiRect saved = frame_;
    frame_ = GuiInsetAcross(frame_, vertical_, 2);
    DrawFrameRect(colors_[0]);
    frame_ = saved;
    s->EndDraw();
}

void GuiScrollThumb::TellBar() {
    GuiScrollBar* bar = Bar();
    if (!bar) return;
    GuiMessage m;
    m.type = vertical_ ? GuiMsg::kScrollVertical : GuiMsg::kScrollHorizontal;
    m.data = uint16_t(vertical_ ? frame_.Height() : frame_.Width());
    m.target = bar;
    m.source = this;
    m.SetWord0(uint16_t(vertical_ ? frame_.top : frame_.left));
    bar->Message(m);
}

bool GuiScrollThumb::MoveTo(int c) {
    GuiScrollBar* bar = Bar();
    if (!bar) return false;
    const GuiRect& client = bar->Client();
    GuiRect r = pressFrame_;
    const int d = c - press_;
    r.Shift(vertical_ ? 0 : d, vertical_ ? d : 0);
    auto shiftAlong = [&](int by) { r.Shift(vertical_ ? 0 : by, vertical_ ? by : 0); };
    if (bar->Far(r) > bar->Far(client)) shiftAlong(bar->Far(client) - bar->Far(r));
    if (bar->Near(r) < bar->Near(client)) shiftAlong(bar->Near(client) - bar->Near(r));
    if (!r.Differs(frame_)) return false;
    const GuiRect before = frame_;
    Resize(r);
    GuiScreen* s = GuiGetScreen();
    if (!s || !IsShown()) return true;
    // The trough is repaired where the thumb was (the horizontal thumb only on
    // the side it left), then the thumb drawn at its new place.
    GuiRect repair = client;
    if (!vertical_) {
        if (frame_.left > before.left) {
            repair.right = int16_t(frame_.left - 1);
        } else {
            repair.left = int16_t(frame_.right + 1);
        }
    }
    const GuiRect trough = GuiInsetAcross(client, vertical_, 2);
    s->BeginDraw(this);
    const GuiRect saved = visible_;
    visible_ = GuiRect::Intersection(bar->Visible(), repair);
    s->TileBitmap(this, trough, &GuiScrollBar::TroughPattern());
    visible_ = saved;
    Draw();
    s->EndDraw();
    return true;
}

uint16_t GuiScrollThumb::Message(GuiMessage& m) {
    const auto along = [&](const GuiMessage& msg) {
        return int16_t(vertical_ ? GuiPackedY(msg.Point()) : GuiPackedX(msg.Point()));
    };
    switch (m.type) {
        case GuiMsg::kPenDown: {
            GuiScrollBar* bar = Bar();
            if (!IsShown() || !bar || !bar->IsShown()) return 0;
            GuiPushModal(this);
            pressFrame_ = frame_;
            dragging_ = true;
            press_ = last_ = along(m);
            return 0;
        }
        case GuiMsg::kPenMove: {
            const int16_t c = along(m);
            if (!dragging_ || c == last_) return 0;
            last_ = c;
            GuiScrollBar* bar = Bar();
            const GuiObject* owner = bar ? bar->Parent() : nullptr;
            if (MoveTo(c) && owner && owner->HasStatus(GuiStatus::kScrollMode80)) TellBar();
            return 0;
        }
        case GuiMsg::kPenUp:
            if (!dragging_) return 0;
            dragging_ = false;
            GuiPopModal(this);
            TellBar();
            return 0;
        default:
            return GuiObject::Message(m);
    }
}

}  // namespace tl
