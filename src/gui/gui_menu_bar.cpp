#include "gui/gui_menu_bar.h"

#include <algorithm>

#include "gui/gui_font_table.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

constexpr uint8_t kInk = 1;
constexpr uint8_t kPaper = 0;
constexpr uint8_t kTitleBarType = 2;

}  // namespace

GuiMenuBar::GuiMenuBar(const GuiMenuEntry* table, uint8_t type) {
    Build(table, type);
}

GuiMenuBar::GuiMenuBar(const GuiMenuTextEntry* table, uint8_t type) {
    SetUp(type);
    for (const GuiMenuTextEntry* e = table; e && !e->IsTerminator(); ++e) {
        auto* entry = new GuiMenuItem(e->text, e->command, e->flags,
                                      e->submenu ? new GuiMenu(e->submenu, false) : nullptr);
        entry->Holder().SetFont(GuiGetFont(GuiMenuItem::kBarFont));
        GuiObject::Add(entry, false);
    }
}

void GuiMenuBar::SetUp(uint8_t type) {
    const int h = GuiFontHeight(GuiMenuItem::kBarFont);
    const bool compact = type == GuiType::kCompactMenuBar;
    frame_ = GuiRect(0, 0, 100, int16_t(h + (compact ? 3 : 4)));
    client_ = frame_;
    client_.right = compact ? 100 : 98;
    visible_ = frame_;
    type_ = type;
    colors_[0] = 0;
    status_ |= GuiStatus::kEdgeResizable | GuiStatus::kFrameDraggable | GuiStatus::kNonClient |
               GuiStatus::kKeyCapture | GuiStatus::kTopmost;
    style_ = GuiBorder::kThin;
}

void GuiMenuBar::Build(const GuiMenuEntry* table, uint8_t type) {
    SetUp(type);
    for (const GuiMenuEntry* e = table; e && !e->IsTerminator(); ++e) {
        const char* text = GuiMenuEntryText(*e);
        GuiMenuItem* entry;
        if (e->command == kGuiMenuIconCommand) {
            entry = new GuiMenuIconItem(text, e->command, e->flags, e->submenu);
        } else if (e->command == kGuiMenuDeferredCommand) {
            entry = new GuiDeferredMenuItem(text, e->command, e->flags, e->submenu);
        } else {
            entry = new GuiMenuItem(text, e->command, e->flags,
                                    e->submenu ? new GuiMenu(e->submenu, false, false) : nullptr);
        }
        entry->Holder().SetFont(GuiGetFont(GuiMenuItem::kBarFont));
        GuiObject::Add(entry, false);
    }
}

// ---- placement ----

void GuiMenuBar::PlaceInParent() {
    if (!parent_) return;
    GuiRect r = parent_->Frame();
    const uint16_t parentStyle = parent_->GetStyle();
    if (parentStyle & GuiBorder::kThick) {
        r.left = int16_t(r.left + 4);
        r.top = int16_t(r.top + 4);
        r.right = int16_t(r.right - 3);
    } else if (!(parentStyle & GuiBorder::kPlainFrame)) {
        const int inset = IsCompact() ? 1 : 2;
        r.left = int16_t(r.left + inset);
        r.top = int16_t(r.top + inset);
        r.right = int16_t(r.right - 2);
    }
    for (GuiObject* c = parent_->FirstChild(); c; c = c->NextSibling()) {
        if (c->TypeCode() == kTitleBarType) {
            r.top = int16_t(r.top + c->Frame().Height());
            break;
        }
    }
    r.bottom = int16_t(r.top + GuiFontHeight(GuiMenuItem::kBarFont) + (IsCompact() ? 3 : 4));
    Resize(r);
}

void GuiMenuBar::LayOutEntries() {
    int x = frame_.left + 2;
    const int y = frame_.top + 1;
    for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        GuiMenuItem* e = GuiAsMenuItem(c);
        if (!e) continue;
        const GuiRect s = e->GetSize(type_);
        const int w = s.right - s.left;
        const int h = s.bottom - s.top;
        if (e->Command() == kGuiMenuIconCommand) {
            const int right = frame_.right - 2;
            e->Resize(GuiRect(int16_t(right - w), int16_t(y), int16_t(right), int16_t(y + h)));
            continue;
        }
        e->Resize(GuiRect(int16_t(x), int16_t(y), int16_t(x + w), int16_t(y + h)));
        x = std::min(x + w + 1, client_.right - 2);
    }
    ClipChildren();
}

// ---- states ----

void GuiMenuBar::CloseOtherEntries(GuiMenuItem* keep) {
    for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        GuiMenuItem* e = GuiAsMenuItem(c);
        if (e && e != keep) e->CloseSubmenu();
    }
}

void GuiMenuBar::Deactivate() {
    CloseOtherEntries(nullptr);
    active_ = 0;
    GuiMenuItem* cursor = nullptr;
    for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        GuiMenuItem* e = GuiAsMenuItem(c);
        if (e && e->ShowsCursor()) cursor = e;
    }
    if (cursor) GuiMenuSend(cursor, GuiMsg::kPointerLeave);
}

uint16_t GuiMenuBar::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kShow:
            for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
                if (GuiMenuItem* e = GuiAsMenuItem(c)) e->SetTarget(parent_);
            }
            PlaceInParent();
            LayOutEntries();
            return GuiObject::Message(m);
        case GuiMsg::kParentResized:
            PlaceInParent();
            LayOutEntries();
            return 0;
        case GuiMsg::kPenDown:
            Deactivate();
            return 0;
        case GuiMsg::kLoseFocus:
            GuiObject::Message(m);
            Deactivate();
            return 0;
        case GuiMsg::kPenUp:
            if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->ReleaseCapture();
            return 0;
        case GuiMsg::kKey:
            return HandleKey(m);
        default:
            return GuiObject::Message(m);
    }
}

void GuiMenuBar::DrawSelf(GuiScreen& s) {
    const GuiRect f = frame_;
    GuiPaintRect(s, this, f, kPaper, kPaper, 0);
    const GuiPen outline{kInk, kPaper, 0};
    if (IsCompact()) {
        GuiPaintLine(s, this, f.left, f.bottom, f.right, f.bottom, kInk);
    } else if (style_ & GuiBorder::kThin) {
        s.DrawRectangle(this, GuiRect(f.left, f.top, f.right - 1, f.bottom - 1), outline, 1,
                        kGuiModeCopy);
        GuiPaintLine(s, this, f.right, f.top + 1, f.right, f.bottom, kInk);
        GuiPaintLine(s, this, f.left + 1, f.bottom, f.right, f.bottom, kInk);
    } else {
        s.DrawRectangle(this, f, outline, 1, kGuiModeCopy);
    }
}

// ---- searches and setters ----

GuiMenuItem* GuiMenuBar::FindItemByText(const char* text) {
    return GuiMenuFindItemByText(this, text);
}

void GuiMenuBar::SetItemText(uint16_t command, const char* text) {
    GuiMenuSetItemText(this, command, text);
}

void GuiMenuBar::SelectItemQuiet(uint16_t command, bool on) {
    GuiMenuSelectItemQuiet(this, command, on);
}

void GuiMenuBar::CheckItemQuiet(uint16_t command, bool on) {
    GuiMenuCheckItemQuiet(this, command, on);
}

}  // namespace tl
