#include "os/dialogs/keyboard/os_kbd_page.h"

#include "gui/gui_widget_paint.h"

namespace tl {

void OsKbdMakeKeyboardChild(GuiObject* object) {
    object->RemoveStatus(GuiStatus::kCanFocus);
    object->AddStatus(GuiStatus::kTopmost);
}

// ---- OsKbdPanel ----

OsKbdPanel::~OsKbdPanel() {
    if (shown_) return;
    for (GuiObject* w : widgets_) delete w;
}

void OsKbdPanel::Add(GuiObject* widget) {
    if (!widget) return;
    widgets_.insert(widgets_.begin(), widget);
    if (shown_) page_->Add(widget, false);
}

void OsKbdPanel::Show(bool front) {
    if (shown_) return;
    shown_ = true;
    for (GuiObject* w : widgets_) {
        if (front)
            page_->Add(w, false);
        else
            page_->AddToEnd(w, false);
    }
}

void OsKbdPanel::Hide() {
    if (!shown_) return;
    shown_ = false;
    for (GuiObject* w : widgets_) {
        if (w->Parent()) w->Parent()->Remove(w, false);
    }
}

void OsKbdPanel::Move(int dx, int dy) {
    for (GuiObject* w : widgets_) w->ShiftAll(dx, dy);
}

// ---- OsKbdPage ----

OsKbdPage::OsKbdPage(const GuiRect& rect, uint16_t style) : GuiWindow(rect, style) {
    SetColor(0, 0);
    SetColor(1, 0);
    OsKbdMakeKeyboardChild(this);
}

OsKbdPage::~OsKbdPage() {
    // Shown widgets are children and go with the window; the groups delete
    // the hidden ones.
    for (OsKbdPanel* p : panels_) delete p;
}

OsKbdPanel* OsKbdPage::MakePanel() {
    panels_.push_back(new OsKbdPanel(this));
    return panels_.back();
}

void OsKbdPage::Add(GuiObject* child, bool redraw) {
    if (child) OsKbdMakeKeyboardChild(child);
    GuiWindow::Add(child, redraw);
}

void OsKbdPage::AddToEnd(GuiObject* child, bool redraw) {
    if (child) OsKbdMakeKeyboardChild(child);
    GuiWindow::AddToEnd(child, redraw);
}

void OsKbdPage::Resize(const GuiRect& frame) {
    const int dx = frame.left - frame_.left;
    const int dy = frame.top - frame_.top;
    if (dx != 0 || dy != 0) {
        // The shown widgets move with the window as its children.
        for (OsKbdPanel* p : panels_)
            if (!p->IsShown()) p->Move(dx, dy);
    }
    GuiWindow::Resize(frame);
}

uint16_t OsKbdPage::Message(GuiMessage& m) {
    if (m.type == GuiMsg::kHide) shift_ = 0;
    return GuiWindow::Message(m);
}

void OsKbdPage::Redraw() {
    GuiRepaint(this);
}

}  // namespace tl
