#include "os/dialogs/kit/gui_dialog_widgets.h"

#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_scroll_thumb.h"
#include "gui/gui_state.h"
#include "gui/gui_tab_panel.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

constexpr int kPictureMode = 4;
constexpr std::uint16_t kPressable = GuiStatus::kHasViewports;  // status 0x8000 of a child

bool IsButtonKind(const GuiObject* o) {
    const std::uint8_t t = o->TypeCode();
    return t == GuiType::kButton || t == GuiType::kRadioButton || t == GuiType::kCheckBox;
}

void MarkBarParts(GuiScrollBar* bar) {
    GuiObject* parts[] = {bar, bar->FirstArrow(), bar->SecondArrow(), bar->Thumb()};
    for (GuiObject* p : parts)
        if (p) p->AddStatus(GuiStatus::kKeepFocusOnPen);
}

}  // namespace

// ---- picture list ----

int GuiPictureList::SelectedPosition() const {
    const std::uint16_t index = SelectedIndex();
    return index == kNoIndex ? -1 : int(index);
}

void GuiPictureList::SetPicturePos(int x, int y) {
    pictureX_ = std::int16_t(x);
    pictureY_ = std::int16_t(y);
}

void GuiPictureList::SetPictures(const GuiBitmap* const* pictures) {
    pictures_.clear();
    if (!pictures) return;
    for (const GuiBitmap* const* p = pictures; *p; ++p) pictures_.push_back(*p);
    pictures_.push_back(nullptr);
}

void GuiPictureList::SetItemsById(const std::uint16_t* ids, const GuiBitmap* const* pictures) {
    GuiListBox::SetItemsById(ids);
    SetPictures(pictures);
}

std::uint16_t GuiPictureList::Message(GuiMessage& message) {
    const int before = SelectedPosition();
    const std::uint16_t result = GuiListBox::Message(message);
    const int after = SelectedPosition();
    GuiScreen* screen = GuiGetScreen();
    GuiObject* parent = Parent();
    if (HasPictures() && after != before && screen && parent) {
        screen->BeginDraw(this);
        parent->InvalidateClient();
        parent->Draw();
        screen->EndDraw();
    }
    return result;
}

void GuiPictureList::Draw() {
    GuiScreen* screen = GuiGetScreen();
    if (!screen) return;
    screen->BeginDraw(this);
    GuiListBox::Draw();
    const int p = SelectedPosition();
    // The caller keeps one picture per entry; a position past them draws none.
    if (HasPictures() && p >= 0 && std::size_t(p) < PictureCount() && Parent()) {
        const GuiRect& origin = Parent()->Client();
        screen->DrawBitmap(Parent(), origin.left + pictureX_, origin.top + pictureY_, pictures_[p],
                           0, kPictureMode);
    }
    screen->EndDraw();
}

// ---- group box ----

GuiGroupBox::GuiGroupBox(const GuiRect& rect, const char* title, std::uint16_t style)
    : GuiObject(rect, 0, style), title_(title, (style & kOwnTitle) != 0, kTitleFont) {
    type_ = kType;
    status_ |= GuiStatus::kWindow;
    colors_[2] = 1;
    client_ = frame_;
    client_.Deflate(2);
    client_.top = std::int16_t(client_.top + GuiFontTextHeight(title_.GetFont(), "A") / 2);
}

void GuiGroupBox::Draw() {
    GuiScreen* s = GuiGetScreen();
    if (!s || !IsShown()) return;
    if (parent_) colors_[0] = parent_->Color(0);
    s->BeginDraw(this);
    GuiPaintRect(*s, this, client_, colors_[0], colors_[0], 0);
    const GuiFont* font = title_.GetFont();
    const int x0 = frame_.left + GuiFontTextWidth(font, "E");
    const int w = GuiFontTextWidth(font, Title() ? Title() : "");
    const int y = client_.top - 2;
    const GuiRect f = frame_;
    GuiPaintLine(*s, this, f.left, y, x0, y, 1);
    GuiPaintLine(*s, this, x0 + w + 4, y, f.right, y, 1);
    GuiPaintLine(*s, this, f.left, y, f.left, f.bottom, 1);
    GuiPaintLine(*s, this, f.left, f.bottom, f.right, f.bottom, 1);
    GuiPaintLine(*s, this, f.right, y, f.right, f.bottom, 1);
    if (Title() && *Title()) {
        const GuiPen pen{IsGreyed() ? colors_[2] : std::uint8_t(1), colors_[0], 0};
        s->DrawText(this, x0 + 2, f.top, Title(), pen, font);
    }
    GuiObject::DrawChildren();
    s->EndDraw();
}

std::uint16_t GuiGroupBox::Message(GuiMessage& message) {
    if (message.type == GuiMsg::kShow) {
        const std::uint16_t result = GuiObject::Message(message);
        if (parent_) colors_[0] = parent_->Color(0);
        return result;
    }
    if (message.type == GuiMsg::kGainFocus) {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        if (pm && pm->KeyOwner() == this && firstChild_ &&
            !firstChild_->HasStatus(GuiStatus::kInFocusChain))
            pm->MoveFocusTo(firstChild_);
    }
    return GuiObject::Message(message);
}

void GuiGroupBox::Add(GuiObject* child, bool redraw) {
    if (child) child->RemoveStatus(kPressable);
    GuiObject::Add(child, redraw);
}

GuiObject* GuiGroupBox::Remove(GuiObject* child, bool redraw) {
    GuiObject* removed = GuiObject::Remove(child, redraw);
    if (removed && IsShown() && redraw && parent_) parent_->Draw();
    return removed;
}

void GuiGroupBox::SetGreyed(bool on) {
    if (on == IsGreyed()) return;
    if (on) {
        style_ |= kGreyed;
        status_ |= GuiStatus::kWindow;
    } else {
        style_ &= std::uint16_t(~kGreyed);
        status_ &= std::uint16_t(~GuiStatus::kWindow);
    }
    for (GuiObject* c = firstChild_; c; c = c->NextSibling())
        if (IsButtonKind(c)) {
            auto* button = static_cast<GuiButton*>(c);
            on ? button->SetPressed() : button->SetReleased();
        }
    if (IsShown()) GuiRepaint(this);
}

// ---- tab panels ----

void GuiTabPanelResize(GuiTabPanel* panel, const GuiRect& rect) {
    if (!panel) return;
    panel->GuiWindow::Resize(rect);
    panel->LayoutTabs();
    if (GuiObject* page = panel->PageAt(panel->CurrentTab())) page->Resize(panel->PageArea());
}

void GuiTabPanelShift(GuiTabPanel* panel, int dx, int dy) {
    if (!panel) return;
    panel->GuiObject::ShiftAll(dx, dy);
    panel->LayoutTabs();
}

// ---- grid scroll bars ----

GuiGridVScrollBar::GuiGridVScrollBar(const GuiRect& rect, const GuiScrollInfo& range,
                                     std::uint16_t id)
    : GuiVScrollBar(rect, range, id) {
    MarkBarParts(this);
}

GuiGridHScrollBar::GuiGridHScrollBar(const GuiRect& rect, const GuiScrollInfo& range,
                                     std::uint16_t id)
    : GuiHScrollBar(rect, range, id) {
    MarkBarParts(this);
}

}  // namespace tl
