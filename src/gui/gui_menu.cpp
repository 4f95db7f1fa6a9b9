#include "gui/gui_menu.h"

#include <algorithm>
#include <cstring>

#include "base/base_state.h"
#include "base/host_services.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

constexpr uint8_t kInk = 1;

bool Selectable(const GuiMenuItem* e) {
    return e->IsEnabled() && !e->IsSeparator() && e->Command() != kGuiMenuIconCommand;
}

}  // namespace

const char* GuiMenuEntryText(const GuiMenuEntry& entry) {
    if (entry.messageId >= 0 && entry.messageId <= 0xFFFF) {
        if (auto get = BaseGlobals().os.getMessage) {
            const char* text = get(uint16_t(entry.messageId));
            if (text && *text) return text;
        }
    }
    return entry.text;
}

GuiMenuItem* GuiAsMenuItem(GuiObject* object) {
    if (!object) return nullptr;
    const uint8_t t = object->TypeCode();
    return t == GuiType::kMenuItem || t == GuiType::kDeferredMenuItem
               ? static_cast<GuiMenuItem*>(object)
               : nullptr;
}

// ---- construction ----

GuiMenu::GuiMenu(bool keepFocus) : GuiObject(GuiRect(0, 0, 100, 20), 0, 1) {
    type_ = GuiType::kMenu;
    client_.Deflate(2);
    colors_[0] = 0;
    status_ |= GuiStatus::kHasViewports | GuiStatus::kEdgeResizable |
               GuiStatus::kFrameDraggable | GuiStatus::kNonClient | GuiStatus::kKeyCapture |
               GuiStatus::kTopmost;
    if (!keepFocus) status_ &= uint16_t(~GuiStatus::kCanFocus);
}

GuiMenu::GuiMenu(const GuiMenuEntry* table, bool keepFocus, bool deferred) : GuiMenu(keepFocus) {
    int total = 5;
    for (const GuiMenuEntry* e = table; e && !e->IsTerminator(); ++e) {
        const char* text = GuiMenuEntryText(*e);
        GuiMenuItem* entry =
            deferred ? new GuiDeferredMenuItem(text, e->command, e->flags, e->submenu)
                     : new GuiMenuItem(text, e->command, e->flags,
                                       e->submenu ? new GuiMenu(e->submenu, false, false) : nullptr);
        if (!AddEntry(entry, total)) break;
    }
}

GuiMenu::GuiMenu(const GuiMenuTextEntry* table, bool keepFocus) : GuiMenu(keepFocus) {
    for (const GuiMenuTextEntry* e = table; e && !e->IsTerminator(); ++e) {
        GuiObject::Add(new GuiMenuItem(e->text, e->command, e->flags,
                                       e->submenu ? new GuiMenu(e->submenu, false) : nullptr),
                       false);
    }
}

GuiMenu::~GuiMenu() {
    if (owner_) owner_->ForgetSubmenu();
}

bool GuiMenu::AddEntry(GuiMenuItem* entry, int& total) {
    const GuiRect size = entry->GetSize(GuiType::kMenu);
    total += size.bottom - size.top;
    if (total >= kMaxHeightTotal) {
        delete entry;
        return false;
    }
    GuiObject::Add(entry, false);
    return true;
}

// ---- size and layout ----

GuiRect GuiMenu::Size() const {
    int right = 0;
    int bottom = 5;
    bool submenus = false;
    for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        GuiMenuItem* e = GuiAsMenuItem(c);
        if (!e) continue;
        const GuiRect s = e->GetSize(GuiType::kMenu);
        right = std::max<int>(right, s.right);
        bottom += s.bottom - s.top;
        submenus = submenus || e->HasSubmenu();
    }
    return GuiRect(0, 0, int16_t(right + 3 + (submenus ? 6 : 0)), int16_t(bottom));
}

void GuiMenu::LayOut() {
    int y = frame_.top + 2;
    for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        GuiMenuItem* e = GuiAsMenuItem(c);
        if (!e) continue;
        const GuiRect s = e->GetSize(GuiType::kMenu);
        const int h = s.bottom - s.top;
        e->Resize(GuiRect(int16_t(frame_.left + 1), int16_t(y), int16_t(frame_.right - 1),
                          int16_t(y + h)));
        y += h;
    }
    ClipChildren();
}

void GuiMenu::CloseSubmenus() {
    for (GuiObject* c = firstChild_; c;) {
        GuiObject* next = c->NextSibling();
        if (GuiMenuItem* e = GuiAsMenuItem(c)) e->CloseSubmenu();
        c = next;
    }
}

int GuiMenu::ShowAt(int x, int y) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (parent_ || !pm) return 0;
    GuiRect r = Size();
    r.MoveTo(x, y);
    Resize(r);
    pm->AddWithFocus(this, true);
    pm->CaptureKeys(this);
    return 0;
}

void GuiMenu::FitIntoResizedParent() {
    if (!parent_ || !HostIsResizableMode()) return;
    const GuiRect& c = parent_->Client();
    GuiRect r = frame_;
    if (r.right > c.right) {
        r.Shift(c.right - 2 - r.right, 0);
        if (r.bottom > c.bottom) r.Shift(0, c.bottom - 11 - r.bottom);
    }
    Resize(r);
    LayOut();
}

// ---- messages ----

uint16_t GuiMenu::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kShow:
            LayOut();
            return GuiObject::Message(m);
        case GuiMsg::kGainFocus:
            GuiObject::Message(m);
            if (GuiMenuItem* first = GuiMenuFirstSelectable(this))
                GuiMenuSend(first, GuiMsg::kPointerEnter);
            return 0;
        case GuiMsg::kClose:
        case GuiMsg::kLoseFocus:
            if (m.type == GuiMsg::kLoseFocus) GuiObject::Message(m);
            CloseSubmenus();
            if (parent_) parent_->Remove(this, true);
            return 0;
        case GuiMsg::kParentResized:
            FitIntoResizedParent();
            return 0;
        case GuiMsg::kKey:
            return HandleKey(m);
        default:
            return GuiObject::Message(m);
    }
}

void GuiMenu::DrawSelf(GuiScreen& s) {
    const GuiRect f = frame_;
    GuiPaintRect(s, this, GuiRect(f.left, f.top, f.right - 1, f.bottom - 1), kInk, colors_[0], 1);
    GuiPaintLine(s, this, f.left + 1, f.bottom, f.right, f.bottom, kInk);
    GuiPaintLine(s, this, f.right, f.top + 1, f.right, f.bottom, kInk);
    s.PutPixelClipped(this, f.right, f.top, colors_[0], kGuiModeCopy);
}

// ---- searches and setters ----

void GuiMenu::SetTarget(GuiObject* target) {
    for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        if (GuiMenuItem* e = GuiAsMenuItem(c)) e->SetTarget(target);
    }
}

GuiMenuItem* GuiMenuFindItemByText(GuiObject* menu, const char* text) {
    if (!menu || !text) return nullptr;
    for (GuiObject* c = menu->FirstChild(); c; c = c->NextSibling()) {
        GuiMenuItem* e = GuiAsMenuItem(c);
        if (!e || !e->Text()) continue;
        if (std::strcmp(e->Text(), text) == 0) return e;
        if (GuiMenuItem* found = e->FindItemByText(text)) return found;
    }
    return nullptr;
}

GuiMenuItem* GuiMenuFindItem(GuiObject* menu, uint16_t command) {
    return menu ? GuiAsMenuItem(menu->Find(command, true)) : nullptr;
}

void GuiMenuSetItemText(GuiObject* menu, uint16_t command, const char* text) {
    if (GuiMenuItem* e = GuiMenuFindItem(menu, command)) e->SetText(text);
}

void GuiMenuSelectItemQuiet(GuiObject* menu, uint16_t command, bool on) {
    GuiMenuSetItemState(menu, command, GuiMenuState::kSelected, on);
}

void GuiMenuCheckItemQuiet(GuiObject* menu, uint16_t command, bool on) {
    GuiMenuSetItemState(menu, command, GuiMenuState::kChecked, on);
}

namespace {

uint16_t StateBit(GuiMenuState state) {
    switch (state) {
        case GuiMenuState::kEnabled:
            return GuiMenuFlag::kEnabled;
        case GuiMenuState::kChecked:
            return GuiMenuFlag::kChecked;
        case GuiMenuState::kSelected:
            return GuiMenuFlag::kSelected;
    }
    return 0;
}

void ApplyState(GuiMenuItem& e, GuiMenuState state, bool on) {
    switch (state) {
        case GuiMenuState::kEnabled:
            e.SetEnabled(on);
            return;
        case GuiMenuState::kChecked:
            e.SetCheckedQuiet(on);
            return;
        case GuiMenuState::kSelected:
            e.SetSelectedQuiet(on);
            return;
    }
}

// The entries below deferred entries, which the deep search passes by: an
// open pop-up's entries take the state at once (and hand it to their deferred
// entry), a closed deferred entry keeps it.
void SetUnderDeferred(GuiObject* menu, bool underDeferred, uint16_t command, GuiMenuState state,
                      bool on) {
    for (GuiObject* c = menu ? menu->FirstChild() : nullptr; c; c = c->NextSibling()) {
        GuiMenuItem* e = GuiAsMenuItem(c);
        if (!e) continue;
        if (underDeferred && e->Command() == command) ApplyState(*e, state, on);
        if (!e->IsDeferred()) {
            SetUnderDeferred(e->Submenu(), underDeferred, command, state, on);
            continue;
        }
        auto* deferred = static_cast<GuiDeferredMenuItem*>(e);
        if (!deferred->Reaches(command)) continue;
        if (e->Submenu()) {
            SetUnderDeferred(e->Submenu(), true, command, state, on);
        } else {
            const uint16_t bit = StateBit(state);
            deferred->Keep(command, bit, on ? bit : 0);
        }
    }
}

}  // namespace

void GuiMenuSetItemState(GuiObject* menu, uint16_t command, GuiMenuState state, bool on) {
    if (GuiMenuItem* e = GuiMenuFindItem(menu, command)) ApplyState(*e, state, on);
    SetUnderDeferred(menu, false, command, state, on);
}

GuiMenuItem* GuiMenu::FindItemByText(const char* text) {
    return GuiMenuFindItemByText(this, text);
}

void GuiMenu::SetItemText(uint16_t command, const char* text) {
    GuiMenuSetItemText(this, command, text);
}

void GuiMenu::SelectItemQuiet(uint16_t command, bool on) {
    GuiMenuSelectItemQuiet(this, command, on);
}

void GuiMenu::CheckItemQuiet(uint16_t command, bool on) {
    GuiMenuCheckItemQuiet(this, command, on);
}

// ---- cursor steps ----

GuiMenuItem* GuiMenuCursorEntry(GuiObject* menu) {
    GuiMenuItem* found = nullptr;
    while (menu) {
        GuiObject* deeper = nullptr;
        for (GuiObject* c = menu->FirstChild(); c; c = c->NextSibling()) {
            GuiMenuItem* e = GuiAsMenuItem(c);
            if (!e) continue;
            if (e->ShowsCursor()) found = e;
            if (e->IsSubmenuOpen() && e->Submenu()) deeper = e->Submenu();
        }
        menu = deeper;
    }
    return found;
}

GuiMenuItem* GuiMenuStep(GuiMenuItem* from, bool forward) {
    GuiObject* menu = from ? from->Parent() : nullptr;
    if (!menu) return from;
    GuiObject* c = from;
    for (;;) {
        c = forward ? c->NextSibling() : c->PrevSibling();
        if (!c) c = forward ? menu->FirstChild() : menu->LastChild();
        if (c == from) return from;
        GuiMenuItem* e = GuiAsMenuItem(c);
        if (e && Selectable(e)) return e;
    }
}

GuiMenuItem* GuiMenuFirstSelectable(GuiObject* menu) {
    for (GuiObject* c = menu ? menu->FirstChild() : nullptr; c; c = c->NextSibling()) {
        GuiMenuItem* e = GuiAsMenuItem(c);
        if (e && Selectable(e)) return e;
    }
    return nullptr;
}

void GuiMenuSend(GuiObject* object, uint16_t type) {
    if (!object) return;
    GuiMessage m;
    m.type = type;
    m.target = object;
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) m.SetWord0(pm->LastPenPoint());
    object->Message(m);
}

void GuiMenuMoveCursor(GuiMenuItem* from, GuiMenuItem* to) {
    if (from) GuiMenuSend(from, GuiMsg::kPointerLeave);
    if (to) GuiMenuSend(to, GuiMsg::kPointerEnter);
}

}  // namespace tl
