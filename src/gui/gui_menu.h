// GuiMenu: a pop-up column of menu entries, shown as a topmost child of the
// presentation manager: a submenu next to its entry, or a context menu at a
// point (ShowAt), which then holds the keyboard.
#pragma once

#include <cstdint>

#include "gui/gui_menu_table.h"
#include "gui/gui_object.h"

namespace tl {

class GuiMenuItem;

class GuiMenu : public GuiObject {
public:
    // Running height total at which a pop-up stops taking entries.
    static constexpr int kMaxHeightTotal = 216;

    // With keepFocus the pop-up can take the input focus, which a context
    // menu needs to hold the keyboard. With deferred every entry builds its
    // submenu only while open; else submenus are built now.
    GuiMenu(const GuiMenuEntry* table, bool keepFocus, bool deferred);
    GuiMenu(const GuiMenuTextEntry* table, bool keepFocus);
    ~GuiMenu() override;

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    // The pop-up's own key handling.
    virtual uint16_t HandleKey(GuiMessage& message);

    // Only for a pop-up without a parent: sized, its top-left at (x, y), added
    // to the presentation manager and given the keyboard. Answers 0.
    int ShowAt(int x, int y);
    void SetTarget(GuiObject* target);
    GuiMenuItem* FindItemByText(const char* text);
    void SetItemText(uint16_t command, const char* text);
    void SelectItemQuiet(uint16_t command, bool on);
    void CheckItemQuiet(uint16_t command, bool on);

    // (0, 0)-(right, bottom) holding every entry.
    GuiRect Size() const;
    // Entries top to bottom from the frame's top + 2.
    void LayOut();
    // Every entry closes its submenu.
    void CloseSubmenus();
    // The entry whose open submenu this is; null for a context menu.
    GuiMenuItem* OwnerEntry() const { return owner_; }
    void SetOwnerEntry(GuiMenuItem* entry) { owner_ = entry; }

private:
    GuiMenu(bool keepFocus);
    // Adds the entry at the front unless the running total reaches the limit
    // (the entry is then deleted); false once the pop-up is full.
    bool AddEntry(GuiMenuItem* entry, int& total);
    void FitIntoResizedParent();

    GuiMenuItem* owner_ = nullptr;
};

// The searches and quiet setters a pop-up and a bar share, over the whole
// tree of entries under the menu.
GuiMenuItem* GuiMenuFindItemByText(GuiObject* menu, const char* text);
GuiMenuItem* GuiMenuFindItem(GuiObject* menu, uint16_t command);
void GuiMenuSetItemText(GuiObject* menu, uint16_t command, const char* text);
void GuiMenuSelectItemQuiet(GuiObject* menu, uint16_t command, bool on);
void GuiMenuCheckItemQuiet(GuiObject* menu, uint16_t command, bool on);
// Enables or greys the command's entry, or sets its check or select mark
// without a signal, wherever it lies: the entry found by a deep search, and
// the entries under deferred entries, whose pop-ups exist only while open
// (a closed one keeps the state for its next build).
enum class GuiMenuState : uint8_t { kEnabled, kChecked, kSelected };
void GuiMenuSetItemState(GuiObject* menu, uint16_t command, GuiMenuState state, bool on);
// The menu's entry on its children list as an entry; null for anything else.
GuiMenuItem* GuiAsMenuItem(GuiObject* object);

}  // namespace tl

namespace tl {

// Cursor steps that the bar's and the pop-up's key handlers share.
// The deepest entry showing the cursor, following open submenus from the menu.
GuiMenuItem* GuiMenuCursorEntry(GuiObject* menu);
// The next (or previous) selectable entry of the entry's menu, wrapping
// around; the entry itself when no other qualifies. Selectable: enabled, not
// a separator, command not 55.
GuiMenuItem* GuiMenuStep(GuiMenuItem* from, bool forward);
// The first selectable entry of the menu, top or left first; null for none.
GuiMenuItem* GuiMenuFirstSelectable(GuiObject* menu);
// Message 19 to the old entry (if any), 18 to the new one.
void GuiMenuMoveCursor(GuiMenuItem* from, GuiMenuItem* to);
// A message of the type straight to the object, with the pen where it last was.
void GuiMenuSend(GuiObject* object, uint16_t type);

}  // namespace tl
