// The cursor keys, EXE and ESC in a menu bar that holds the keyboard and in a
// context menu that does.
#include "gui/gui_edit_keys.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"

namespace tl {

namespace {

constexpr uint16_t kUp = GuiEditKeys::Key::kUp;
constexpr uint16_t kDown = GuiEditKeys::Key::kDown;
constexpr uint16_t kLeft = GuiEditKeys::Key::kLeft;
constexpr uint16_t kRight = GuiEditKeys::Key::kRight;
constexpr uint16_t kExe = GuiEditKeys::Key::kEnter;
constexpr uint16_t kEsc = GuiEditKeys::Key::kEscape;

// The entry whose open submenu holds the entry; null for a bar entry or a
// context menu's own entry.
GuiMenuItem* OwnerOf(GuiMenuItem* entry) {
    GuiObject* menu = entry->Parent();
    return menu && menu->TypeCode() == GuiType::kMenu ? static_cast<GuiMenu*>(menu)->OwnerEntry()
                                                      : nullptr;
}

// A pen press and release on the entry: pressed alone, an entry of a pop-up
// would stay on the modal stack and take every later key.
void Press(GuiMenuItem* entry) {
    const GuiWatch watch(entry);
    GuiMenuSend(entry, GuiMsg::kPenDown);
    if (watch) GuiMenuSend(entry, GuiMsg::kPenUp);
}

}  // namespace

uint16_t GuiMenu::HandleKey(GuiMessage& m) {
    GuiMenuItem* cursor = GuiMenuCursorEntry(this);
    if (!cursor) return 0;
    switch (m.data) {
        case kUp:
        case kDown:
            GuiMenuMoveCursor(cursor, GuiMenuStep(cursor, m.data == kDown));
            return 0;
        case kLeft:
            if (GuiMenuItem* owner = OwnerOf(cursor)) {
                GuiMenuSend(cursor, GuiMsg::kPointerLeave);
                GuiMenuSend(owner, GuiMsg::kPointerEnter);
                Press(owner);
            }
            return 0;
        case kRight:
            if (cursor->IsSubmenuOpen())
                GuiMenuMoveCursor(cursor, GuiMenuFirstSelectable(cursor->Submenu()));
            return 0;
        case kExe:
            Press(cursor);
            return 0;
        case kEsc: {
            GuiMenuSend(cursor, GuiMsg::kPointerLeave);
            const bool targeted = cursor->Target() != nullptr;
            if (parent_) parent_->Remove(this, true);
            GuiPresentationManager* pm = GuiGetPresentationManager();
            if (targeted && pm) pm->ReleaseCapture();
            return 0;
        }
        default:
            return 0;
    }
}

uint16_t GuiMenuBar::HandleKey(GuiMessage& m) {
    GuiMenuItem* cursor = GuiMenuCursorEntry(this);
    if (m.data == kMenuKey) {
        GuiMenuItem* first = GuiAsMenuItem(firstChild_);
        if (first) GuiMenuMoveCursor(cursor, first);
        return 0;
    }
    if (!cursor) {
        if (m.data != kEsc) return 0;
        GuiMenuItem* open = nullptr;
        for (GuiObject* menu = this; menu;) {
            GuiObject* deeper = nullptr;
            for (GuiObject* c = menu->FirstChild(); c; c = c->NextSibling()) {
                GuiMenuItem* e = GuiAsMenuItem(c);
                if (e && e->IsSubmenuOpen()) {
                    open = e;
                    deeper = e->Submenu();
                }
            }
            menu = deeper;
        }
        if (open) {
            open->CloseSubmenu();
            open->TakeCursor();
        }
        return 0;
    }
    const bool inBar = cursor->Parent() == this;
    // Opens the entry's submenu and puts the cursor on its top entry.
    auto openDown = [this](GuiMenuItem* entry) {
        if (!entry->HasSubmenu()) return;
        SetActive(1);
        entry->OpenSubmenu();
        if (entry->IsSubmenuOpen())
            GuiMenuMoveCursor(entry, GuiMenuFirstSelectable(entry->Submenu()));
    };
    switch (m.data) {
        case kUp:
        case kDown:
            if (!inBar) {
                cursor->CloseSubmenu();
                GuiMenuMoveCursor(cursor, GuiMenuStep(cursor, m.data == kDown));
            } else if (m.data == kDown) {
                openDown(cursor);
            }
            return 0;
        case kLeft:
        case kRight: {
            const bool right = m.data == kRight;
            if (inBar) {
                SetActive(1);
                GuiMenuMoveCursor(cursor, GuiMenuStep(cursor, right));
                return 0;
            }
            if (right && cursor->HasSubmenu()) {
                openDown(cursor);
                return 0;
            }
            GuiMenuItem* owner = OwnerOf(cursor);
            if (!right && owner && owner->Parent() != this) {
                GuiMenuSend(cursor, GuiMsg::kPointerLeave);
                owner->CloseSubmenu();
                owner->TakeCursor();
                return 0;
            }
            // To the neighbour of the chain's bar entry.
            GuiMenuItem* top = cursor;
            while (top && top->Parent() != this) top = OwnerOf(top);
            if (!top) return 0;
            GuiMenuSend(cursor, GuiMsg::kPointerLeave);
            SetActive(1);
            GuiMenuMoveCursor(top, GuiMenuStep(top, right));
            return 0;
        }
        case kExe: {
            const GuiWatch watch(cursor);
            GuiMenuSend(cursor, GuiMsg::kPenUp);
            if (watch) openDown(cursor);
            return 0;
        }
        case kEsc:
            if (cursor->IsSubmenuOpen()) {
                cursor->CloseSubmenu();
            } else if (inBar) {
                GuiMenuSend(cursor, GuiMsg::kPointerLeave);
                if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->ReleaseCapture();
            } else if (GuiMenuItem* owner = OwnerOf(cursor)) {
                GuiMenuSend(cursor, GuiMsg::kPointerLeave);
                owner->CloseSubmenu();
                owner->TakeCursor();
                if (GuiPresentationManager* pm = GuiGetPresentationManager())
                    pm->CaptureKeys(owner);
            }
            return 0;
        default:
            return 0;
    }
}

}  // namespace tl
