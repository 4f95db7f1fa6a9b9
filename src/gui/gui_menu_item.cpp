#include "gui/gui_menu_item.h"

#include <algorithm>

#include "gui/gui_font_table.h"
#include "gui/gui_glyphs.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

constexpr uint8_t kInk = 1;
constexpr uint16_t kSelectSignals = 0x1800;
constexpr uint16_t kCheckSignals = 0x0600;

uint16_t MaskFor(uint16_t flags) {
    if (flags & GuiMenuFlag::kSelect) return 1u << 11;
    if (flags & GuiMenuFlag::kCheck) return (1u << 9) | (1u << 10);
    if (flags & GuiMenuFlag::kEnabled) return 1u << 8;
    return 0;
}

GuiMenuBar* BarOf(GuiObject* object) {
    if (!object) return nullptr;
    const uint8_t t = object->TypeCode();
    return t == GuiType::kMenuBar || t == GuiType::kCompactMenuBar
               ? static_cast<GuiMenuBar*>(object)
               : nullptr;
}

GuiMenu* PopupOf(GuiObject* object) {
    return object && object->TypeCode() == GuiType::kMenu ? static_cast<GuiMenu*>(object)
                                                          : nullptr;
}

constexpr uint16_t kKeptBits =
    GuiMenuFlag::kEnabled | GuiMenuFlag::kChecked | GuiMenuFlag::kSelected;

// The deferred entry whose built pop-up holds the object; null for none.
GuiDeferredMenuItem* DeferredOwnerOf(GuiObject* object) {
    GuiMenu* popup = PopupOf(object ? object->Parent() : nullptr);
    GuiMenuItem* owner = popup ? popup->OwnerEntry() : nullptr;
    return owner && owner->IsDeferred() ? static_cast<GuiDeferredMenuItem*>(owner) : nullptr;
}

bool TableReaches(const GuiMenuEntry* table, uint16_t command) {
    for (const GuiMenuEntry* e = table; e && !e->IsTerminator(); ++e) {
        if (e->command == command || TableReaches(e->submenu, command)) return true;
    }
    return false;
}

}  // namespace

GuiMenuItem::GuiMenuItem(const char* text, uint16_t command, uint16_t flags, GuiMenu* submenu)
    : GuiObject(GuiRect(0, 0, 100, 18), command, flags),
      text_(text, (flags & GuiMenuFlag::kOwnText) != 0, kPopupFont),
      submenu_(submenu) {
    type_ = GuiType::kMenuItem;
    colors_[0] = 0;
    colors_[1] = 0;
    colors_[2] = 1;
    colors_[3] = 0;
    status_ |= GuiStatus::kEdgeResizable | GuiStatus::kNonClient | GuiStatus::kKeyCapture |
               GuiStatus::kTopmost;
    // An entry never takes the input focus.
    status_ &= uint16_t(~GuiStatus::kCanFocus);
    if (!submenu_) {
        signalMask_ = MaskFor(flags);
        if (!signalMask_) status_ &= uint16_t(~GuiStatus::kTakesPen);
    }
    if (submenu_) submenu_->SetOwnerEntry(this);
}

GuiMenuItem::~GuiMenuItem() {
    if (!submenu_) return;
    // A shown submenu belongs to the presentation manager's tree now.
    submenu_->SetOwnerEntry(nullptr);
    if (!submenu_->IsShown()) delete submenu_;
}

bool GuiMenuItem::InBar() const {
    return BarOf(parent_) != nullptr;
}

GuiRect GuiMenuItem::GetSize(uint8_t parentType) const {
    const GuiFont* font = text_.GetFont();
    const char* text = text_.Text();
    int w = GuiFontTextWidth(font, text) + 4;
    if (parentType == GuiType::kMenu ||
        (parentType == GuiType::kMenuBar && (style_ & GuiMenuFlag::kSelect)))
        w += 9;
    if (IsSeparator()) return GuiRect(0, -1, int16_t(w), 2);
    return GuiRect(0, 0, int16_t(w), int16_t(GuiFontTextHeight(font, text ? text : "") - 1));
}

GuiObject* GuiMenuItem::Find(uint16_t id, bool deep) {
    if (!submenu_ || IsDeferred()) return nullptr;
    return submenu_->Find(id, deep);
}

GuiMenuItem* GuiMenuItem::FindItemByText(const char* text) {
    if (!submenu_ || IsDeferred()) return nullptr;
    return GuiMenuFindItemByText(submenu_, text);
}

// ---- state ----

void GuiMenuItem::PostSignal(unsigned n) {
    if (id_ == 0 || !target_) return;
    if (n != 8 && !(signalMask_ & (1u << n))) return;
    GuiPostTo(target_, this, GuiSignalType(id_, n), id_);
}

void GuiMenuItem::KeepState() {
    if (GuiDeferredMenuItem* owner = DeferredOwnerOf(this))
        owner->Keep(id_, kKeptBits, uint16_t(style_ & kKeptBits));
}

void GuiMenuItem::ChangeState(uint16_t bit, bool on, unsigned onSignal, unsigned offSignal) {
    const bool was = (style_ & bit) != 0;
    style_ = on ? uint16_t(style_ | bit) : uint16_t(style_ & ~bit);
    KeepState();
    if (was == on) return;
    GuiRepaint(this);
    PostSignal(on ? onSignal : offSignal);
}

void GuiMenuItem::SetSelected(bool on) {
    ChangeState(GuiMenuFlag::kSelected, on, 11, 12);
}

void GuiMenuItem::SetChecked(bool on) {
    ChangeState(GuiMenuFlag::kChecked, on, 9, 10);
}

void GuiMenuItem::SetSelectedQuiet(bool on) {
    const uint16_t mask = signalMask_;
    signalMask_ &= uint16_t(~kSelectSignals);
    SetSelected(on);
    signalMask_ = mask;
}

void GuiMenuItem::SetCheckedQuiet(bool on) {
    const uint16_t mask = signalMask_;
    signalMask_ &= uint16_t(~kCheckSignals);
    SetChecked(on);
    signalMask_ = mask;
}

void GuiMenuItem::SetEnabled(bool on) {
    if (on) {
        style_ |= GuiMenuFlag::kEnabled;
        AddStatus(GuiStatus::kTakesPen);
    } else {
        style_ &= uint16_t(~GuiMenuFlag::kEnabled);
        RemoveStatus(GuiStatus::kTakesPen);
    }
    KeepState();
}

void GuiMenuItem::SetTarget(GuiObject* target) {
    target_ = target;
    if (submenu_) submenu_->SetTarget(target);
}

// ---- submenus ----

void GuiMenuItem::CloseSiblings() {
    if (GuiMenuBar* bar = BarOf(parent_)) {
        bar->CloseOtherEntries(this);
        return;
    }
    if (!parent_) return;
    for (GuiObject* c = parent_->FirstChild(); c; c = c->NextSibling()) {
        GuiMenuItem* entry = GuiAsMenuItem(c);
        if (entry && entry != this) entry->CloseSubmenu();
    }
}

void GuiMenuItem::OpenSubmenu() {
    GuiMenuBar* bar = BarOf(parent_);
    if (bar && !bar->GetActive()) return;
    CloseSiblings();
    BuildSubmenu();
    if (!submenu_ || submenuOpen_) return;
    ShowSubmenu(bar != nullptr);
}

void GuiMenuItem::ShowSubmenu(bool barEntry) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!submenu_ || !pm) return;
    const GuiRect size = submenu_->Size();
    const int width = size.right - size.left;
    const int height = size.bottom - size.top;
    const GuiRect& e = frame_;
    const GuiRect& screen = pm->Client();
    GuiRect r = size;
    if (barEntry) {
        r.MoveTo(e.left, e.bottom + 2);
    } else {
        r.MoveTo(e.right, e.top - 1);
    }
    if (r.bottom >= screen.bottom - 10) {
        if (!barEntry) {
            r.MoveTo(r.left, screen.bottom - 11 - height);
        } else if (height < e.top - 1) {
            r.MoveTo(r.left, e.top - 2 - height);
        }
    }
    if (r.right > screen.right) {
        if (barEntry) {
            r.MoveTo(screen.right - width, r.top);
        } else {
            r.MoveTo(e.left - 3 - width, r.top);
            if (r.left < screen.left) {
                if (width < screen.right - screen.left) {
                    r.MoveTo(screen.right - 3 - width, r.top);
                } else {
                    r = GuiRect(int16_t(screen.left + 2), r.top, int16_t(screen.right - 2),
                                r.bottom);
                }
            }
        }
    }
    GuiSendResize(submenu_, r);
    submenuOpen_ = 1;
    // In front even of a modal object: the menu is what the user works in now.
    pm->AddWithFocus(submenu_, true);
}

void GuiMenuItem::CloseSubmenu() {
    if (!submenuOpen_) return;
    submenuOpen_ = 0;
    if (submenu_ && submenu_->Parent()) submenu_->Parent()->Remove(submenu_, true);
    GuiRepaint(this);
}

// ---- choosing ----

void GuiMenuItem::DeselectGroup() {
    if (!parent_) return;
    // The run between the nearest separators above and below.
    GuiObject* first = this;
    while (first->PrevSibling()) {
        GuiMenuItem* e = GuiAsMenuItem(first->PrevSibling());
        if (e && e->IsSeparator()) break;
        first = first->PrevSibling();
    }
    for (GuiObject* c = first; c; c = c->NextSibling()) {
        GuiMenuItem* e = GuiAsMenuItem(c);
        if (!e) continue;
        if (e->IsSeparator()) break;
        if (e != this) e->SetSelected(false);
    }
}

void GuiMenuItem::Activate() {
    if (HasSubmenu()) return;
    if (target_ && IsEnabled()) {
        if (style_ & GuiMenuFlag::kCheck) {
            SetChecked(!IsChecked());
        } else if (style_ & GuiMenuFlag::kSelect) {
            DeselectGroup();
            SetSelected(true);
        } else {
            PostSignal(8);
        }
    }
    // Closes the menus; this entry may be gone afterwards.
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->ReleaseCapture();
}

// ---- messages ----

void GuiMenuItem::TakeCursor() {
    cursor_ = 1;
    GuiRepaint(this);
}

void GuiMenuItem::PenDown() {
    if (GuiMenuBar* bar = BarOf(parent_)) bar->SetActive(1);
    CloseSiblings();
    TakeCursor();
    if (HasSubmenu()) {
        if (submenuOpen_) {
            submenu_->CloseSubmenus();
        } else {
            OpenSubmenu();
        }
    }
    if (PopupOf(parent_)) GuiPushModal(this);
}

void GuiMenuItem::PenUp() {
    const GuiWatch self(this);
    GuiPopModal(this);
    if (!self || !cursor_) return;
    if (!HasSubmenu()) {
        Activate();
        return;
    }
    if (!PopupOf(parent_)) return;
    CloseSiblings();
    GuiRepaint(this);
    if (submenuOpen_) {
        submenu_->CloseSubmenus();
    } else {
        OpenSubmenu();
    }
}

uint16_t GuiMenuItem::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPenDown:
            BuildSubmenu();
            PenDown();
            return 0;
        case GuiMsg::kPenUp:
            PenUp();
            return 0;
        case GuiMsg::kPointerEnter:
            TakeCursor();
            if (InBar()) OpenSubmenu();
            return 0;
        case GuiMsg::kPointerLeave:
            cursor_ = 0;
            if (!submenuOpen_) GuiRepaint(this);
            return 0;
        case GuiMsg::kHide:
            cursor_ = 0;
            CloseSubmenu();
            return GuiObject::Message(m);
        case GuiMsg::kKey:
            return 0;
        default:
            return GuiObject::Message(m);
    }
}

// ---- drawing ----

void GuiMenuItem::DrawSelf(GuiScreen& s) {
    const GuiRect f = frame_;
    if (IsSeparator()) {
        GuiPaintLine(s, this, f.left, (f.top + f.bottom) / 2, f.right, (f.top + f.bottom) / 2, kInk);
        return;
    }
    const bool popup = !InBar();
    GuiPaintRect(s, this, popup ? GuiRect(f.left, f.top, f.right - 1, f.bottom) : f, colors_[0],
                 colors_[0], 0);
    const GuiFont* font = text_.GetFont();
    const bool marked = (style_ & (GuiMenuFlag::kCheck | GuiMenuFlag::kSelect)) != 0;
    if (const char* text = text_.Text()) {
        const GuiPen pen{colors_[2], colors_[0], 0};
        int x = f.left + 10;
        int y = f.top;
        if (!popup) {
            y = f.top + 1;
            const int textWidth = GuiFontTextWidth(font, text);
            if (!(style_ & GuiMenuFlag::kSelect)) {
                x = textWidth < f.Width() ? f.left + (f.Width() - textWidth) / 2 : f.left + 3;
            }
        }
        s.DrawText(this, x, y, text, pen, font);
    }
    const int h = f.bottom - f.top + 1;
    const int markTop = f.top + (h - kGuiMarkGlyphHeight) / 2;
    const GuiBitmap* mark = nullptr;
    int markX = f.left + 1;
    if (popup && HasSubmenu()) {
        mark = &GuiSubmenuArrowGlyph();
        markX = f.right - mark->width - 1;
    } else if (style_ & GuiMenuFlag::kCheck) {
        mark = &GuiCheckBoxGlyph(IsChecked(), IsEnabled());
    } else if (style_ & GuiMenuFlag::kSelect) {
        mark = &GuiCircleGlyph(IsSelected(), IsEnabled());
    }
    if (mark) s.DrawBitmap(this, markX, markTop, mark, 0, kGuiModeCopy);
    if (!IsEnabled()) {
        const int row = (mark ? markTop : f.top) + h / 2 - 1;
        GuiPaintLine(s, this, marked ? f.left + 10 : f.left + 3, row, f.right - 3, row,
                     colors_[2]);
    }
    if ((cursor_ && IsEnabled()) || submenuOpen_) {
        GuiPaintRect(s, this, GuiRect(f.left + 1, f.top, f.right - 2, f.bottom), kInk, kInk, 0,
                     kGuiModeInvert);
    }
}

// ---- GuiDeferredMenuItem ----

GuiDeferredMenuItem::GuiDeferredMenuItem(const char* text, uint16_t command, uint16_t flags,
                                         const GuiMenuEntry* table)
    : GuiMenuItem(text, command, flags, nullptr), table_(table) {
    type_ = GuiType::kDeferredMenuItem;
    // It opens a pop-up, so it takes the pen whatever its flags.
    if (table_) status_ |= GuiStatus::kTakesPen;
}

void GuiDeferredMenuItem::BuildSubmenu() {
    if (submenu_ || !table_) return;
    submenu_ = new GuiMenu(table_, false, true);
    submenu_->SetOwnerEntry(this);
    submenu_->SetTarget(target_);
    // A copy: a nested entry's Keep comes back up to this one.
    const std::vector<Kept> kept = kept_;
    for (const Kept& k : kept) {
        for (GuiObject* c = submenu_->FirstChild(); c; c = c->NextSibling()) {
            GuiMenuItem* e = GuiAsMenuItem(c);
            if (!e) continue;
            if (e->Command() == k.command) {
                e->SetStyle(uint16_t((e->GetStyle() & ~k.bits) | k.values));
                if (k.bits & GuiMenuFlag::kEnabled) {
                    if (e->IsEnabled()) {
                        e->AddStatus(GuiStatus::kTakesPen);
                    } else {
                        e->RemoveStatus(GuiStatus::kTakesPen);
                    }
                }
            } else if (e->IsDeferred()) {
                auto* nested = static_cast<GuiDeferredMenuItem*>(e);
                if (nested->Reaches(k.command)) nested->Keep(k.command, k.bits, k.values);
            }
        }
    }
}

bool GuiDeferredMenuItem::Reaches(uint16_t command) const {
    return TableReaches(table_, command);
}

void GuiDeferredMenuItem::Keep(uint16_t command, uint16_t bits, uint16_t values) {
    values &= bits;
    auto k = std::find_if(kept_.begin(), kept_.end(),
                          [command](const Kept& x) { return x.command == command; });
    if (k == kept_.end()) {
        kept_.push_back({command, bits, values});
    } else {
        k->values = uint16_t((k->values & ~bits) | values);
        k->bits |= bits;
    }
    if (GuiDeferredMenuItem* owner = DeferredOwnerOf(this)) owner->Keep(command, bits, values);
}

void GuiDeferredMenuItem::CloseSubmenu() {
    GuiMenuItem::CloseSubmenu();
    if (!submenu_ || submenu_->IsShown()) return;
    GuiMenu* menu = submenu_;
    submenu_ = nullptr;
    menu->SetOwnerEntry(nullptr);
    // Deleted later: one of its entries may be choosing itself right now.
    GuiDestroyObject(menu, menu);
}

// ---- GuiMenuIconItem ----

GuiRect GuiMenuIconItem::GetSize(uint8_t) const {
    const GuiBitmap& icon = GuiMenuIconGlyph();
    const int h = std::max<int>(GuiFontHeight(kBarFont) - 1, icon.height - 1);
    return GuiRect(0, 0, int16_t(icon.width + 1), int16_t(h));
}

void GuiMenuIconItem::DrawSelf(GuiScreen& s) {
    const GuiRect f = frame_;
    GuiPaintRect(s, this, f, colors_[0], colors_[0], 0);
    const GuiBitmap& icon = GuiMenuIconGlyph();
    const int mode = cursor_ || submenuOpen_ ? kGuiModeInverseCopy : kGuiModeCopy;
    s.DrawBitmap(this, f.left + (f.Width() - icon.width) / 2, f.top + (f.Height() - icon.height) / 2,
                 &icon, 0, mode);
}

}  // namespace tl
