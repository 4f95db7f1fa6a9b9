#include "gui/gui_bottom_bar.h"

#include "gui/gui_bar_window.h"
#include "gui/gui_font_table.h"
#include "gui/gui_frame_pictures.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

constexpr uint16_t kBarStatus = GuiStatus::kEdgeResizable | GuiStatus::kNonClient;
// The grip's room at the right of the bar's client area and of the last field.
constexpr int kGripClientRoom = 11;
constexpr int kGripFieldRoom = 12;

int FontRows(const GuiFont* font) {
    return GuiFontTextHeight(font, "A");
}

GuiPrompt* AsField(GuiObject* o) {
    return o && o->TypeCode() == GuiType::kPrompt ? static_cast<GuiPrompt*>(o) : nullptr;
}

}  // namespace

GuiBottomBar::GuiBottomBar()
    : GuiObject(GuiRect(0, 0, 100, int16_t(GuiFontHeight(kDefaultFont))), 0,
                GuiBorder::kPlainFrame),
      font_(GuiGetFont(kDefaultFont)) {
    type_ = GuiType::kBottomBar;
    colors_[0] = 0;
    status_ |= kBarStatus;
    client_ = frame_;
}

bool GuiBottomBar::HasSizeGrip() const {
    return parent_ && parent_->HasStatus(GuiStatus::kEdgeResizable);
}

GuiPrompt* GuiBottomBar::FindField(uint16_t id) const {
    for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        GuiPrompt* field = AsField(c);
        if (field && field->Id() == id) return field;
    }
    return nullptr;
}

GuiPrompt* GuiBottomBar::AddField(int width, uint16_t id, const char* text) {
    int x = frame_.left;
    bool any = false;
    for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        if (!AsField(c)) continue;
        const int next = c->Frame().right + kFieldGap;
        if (!any || next > x) x = next;
        any = true;
    }
    auto* field = new GuiPrompt(GuiRect(int16_t(x), int16_t(frame_.top + 1),
                                        int16_t(x + width - 1), frame_.bottom),
                                text, id, kFieldStyle);
    field->SetFont(font_);
    AddToEnd(field, IsShown());
    last_ = field;
    return field;
}

void GuiBottomBar::SetFieldText(uint16_t id, const char* text) {
    GuiPrompt* field = FindField(id);
    if (!field) return;
    field->SetText(text);
    GuiScreen* s = GuiGetScreen();
    if (!s || !IsShown()) return;
    field->Draw();
    if (HasSizeGrip() && field->Frame().right >= frame_.right - (kGripWidth - 1)) {
        s->Invalidate(GuiRect(int16_t(frame_.right - (kGripWidth - 1)),
                              int16_t(frame_.bottom - kGripHeight), frame_.right, frame_.bottom));
        s->BeginDraw(this);
        DrawSizeGrip(*s);
        s->EndDraw();
    }
}

void GuiBottomBar::SetFont(const GuiFont* font) {
    if (!font) return;
    font_ = font;
    GuiRect r = frame_;
    r.top = int16_t(r.bottom - FontRows(font));
    GuiSendResize(this, r);
    for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        GuiPrompt* field = AsField(c);
        if (!field) continue;
        field->SetFont(font);
        GuiSendResize(field, GuiRect(field->Frame().left, int16_t(frame_.top + 2),
                                     field->Frame().right, int16_t(frame_.bottom - 1)));
    }
    if (!IsShown() || !parent_) return;
    // The window's client area gives up (or gets back) the rows the bar
    // gained (or lost); its layout follows.
    if (auto* window = dynamic_cast<GuiBarWindow*>(parent_); window && window->BottomBar() == this)
        window->LayoutDecorations();
    GuiSendResize(parent_, parent_->Frame());
    GuiRepaint(parent_);
}

void GuiBottomBar::Place() {
    if (!parent_) return;
    GuiRect r = parent_->Frame();
    const uint16_t parentStyle = parent_->GetStyle();
    if (parentStyle & GuiBorder::kThick) {
        r.left = int16_t(r.left + 3);
        r.right = int16_t(r.right - 3);
        r.bottom = int16_t(r.bottom - 3);
    } else if (!(parentStyle & GuiBorder::kPlainFrame)) {
        r.left = int16_t(r.left + 2);
        r.right = int16_t(r.right - 2);
        r.bottom = int16_t(r.bottom - 2);
    }
    r.right = int16_t(r.right - kRightSpace);
    r.top = int16_t(r.bottom - FontRows(font_));
    GuiSendResize(this, r);
    const bool grip = HasSizeGrip();
    if (grip) client_.right = int16_t(frame_.right - kGripClientRoom);
    if (last_) {
        GuiRect f = last_->Frame();
        f.right = int16_t(frame_.right - (grip ? kGripFieldRoom : 1));
        GuiSendResize(last_, f);
    }
}

void GuiBottomBar::DrawSelf(GuiScreen& s) {
    if (!parent_) return;
    GuiPaintRect(s, this, frame_, colors_[0], colors_[0], 0);
    // The rule runs on to the window's edge, past the space the bar leaves.
    GuiPaintLine(s, parent_, frame_.left, frame_.top, parent_->Frame().right, frame_.top, 1);
    if (parent_->GetStyle() & GuiBorder::kThick)
        s.PutPixelClipped(this, frame_.right, frame_.top, 0, kGuiModeCopy);
}

void GuiBottomBar::DrawChildren() {
    GuiObject::DrawChildren();
    GuiScreen* s = GuiGetScreen();
    if (s && parent_ && HasSizeGrip()) DrawSizeGrip(*s);
}

void GuiBottomBar::DrawSizeGrip(GuiScreen& s) {
    s.DrawBitmap(this, frame_.right - (kGripWidth - 1), frame_.bottom - kGripHeight,
                 &GuiSizeGripPicture(), 0, kGuiModeCopy);
}

uint16_t GuiBottomBar::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kShow:
            Place();
            return GuiObject::Message(m);
        case GuiMsg::kParentResized:
            Place();
            return 0;
        default:
            return GuiObject::Message(m);
    }
}

}  // namespace tl
