// The entries of menus: a text with an optional check or select mark that
// opens a submenu or, when chosen, posts a signal to its target. A submenu is
// not a child of its entry: while open it is a top-level child of the
// presentation manager, placed next to the entry.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/gui_menu_table.h"
#include "gui/gui_object.h"
#include "gui/gui_text_holder.h"

namespace tl {

class GuiMenu;

class GuiMenuItem : public GuiObject {
public:
    static constexpr int kPopupFont = 19;
    static constexpr int kBarFont = 2;

    // Takes the submenu (may be null). id = command, style = flags.
    GuiMenuItem(const char* text, uint16_t command, uint16_t flags, GuiMenu* submenu);
    ~GuiMenuItem() override;

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
    // Searches the submenu (not a deferred entry's).
    GuiObject* Find(uint16_t id, bool deep) override;

    // ---- the entry's own operations ----
    // The size for a parent of the type (3 pop-up, 9 or 32 bar).
    virtual GuiRect GetSize(uint8_t parentType) const;
    virtual void CloseSubmenu();
    virtual void SetSelected(bool on);
    virtual void SetChecked(bool on);
    // Also makes the entry take the pen or not.
    virtual void SetEnabled(bool on);
    // The target of the entry's signals and of its submenu's.
    virtual void SetTarget(GuiObject* target);
    virtual bool IsSeparator() const { return (style_ & GuiMenuFlag::kSeparator) != 0; }
    virtual bool IsChecked() const { return (style_ & GuiMenuFlag::kChecked) != 0; }
    virtual bool IsSelected() const { return (style_ & GuiMenuFlag::kSelected) != 0; }
    // From the pen or the keys: in a bar only while the bar is active.
    virtual void OpenSubmenu();
    virtual bool HasSubmenu() const { return submenu_ != nullptr; }

    // Chooses the entry (pen up over it, or EXE): toggles, selects or posts
    // signal 8, then releases the key capture.
    void Activate();
    // Places and shows the submenu: below a bar entry, right of a pop-up entry.
    void ShowSubmenu(bool barEntry);
    void SetSelectedQuiet(bool on);
    void SetCheckedQuiet(bool on);
    // Searches the submenu by text (not a deferred entry's).
    GuiMenuItem* FindItemByText(const char* text);

    // Shows the cursor, without opening anything.
    void TakeCursor();
    // Called by a submenu being deleted (with the presentation manager's tree).
    void ForgetSubmenu() {
        submenu_ = nullptr;
        submenuOpen_ = 0;
    }

    void SetText(const char* text) { text_.SetText(text); }
    const char* Text() const { return text_.Text(); }
    GuiTextHolder& Holder() { return text_; }
    uint16_t Command() const { return id_; }
    bool IsEnabled() const { return (style_ & GuiMenuFlag::kEnabled) != 0; }
    bool ShowsCursor() const { return cursor_ != 0; }
    bool IsSubmenuOpen() const { return submenuOpen_ != 0; }
    GuiMenu* Submenu() const { return submenu_; }
    GuiObject* Target() const { return target_; }
    bool InBar() const;
    bool IsDeferred() const { return type_ == GuiType::kDeferredMenuItem; }

protected:
    // Builds a deferred entry's pop-up; nothing for the others.
    virtual void BuildSubmenu() {}
    // Sets or clears a style bit with a repaint and, when it changed, the
    // signal of the new state.
    void ChangeState(uint16_t bit, bool on, unsigned onSignal, unsigned offSignal);
    void PostSignal(unsigned n);
    void SetCursor(bool on) { cursor_ = on ? 1 : 0; }
    // Hands the entry's enabled, checked and selected bits to the deferred
    // entry whose pop-up holds it, so that they outlive the pop-up.
    void KeepState();
    // The other entries of the parent close their submenus.
    void CloseSiblings();

    GuiTextHolder text_;
    GuiMenu* submenu_ = nullptr;
    GuiObject* target_ = nullptr;
    uint32_t submenuOpen_ = 0;
    uint32_t cursor_ = 0;

private:
    void PenDown();
    void PenUp();
    void DeselectGroup();
};

// An entry whose pop-up exists only while it is open.
class GuiDeferredMenuItem : public GuiMenuItem {
public:
    GuiDeferredMenuItem(const char* text, uint16_t command, uint16_t flags,
                        const GuiMenuEntry* table);

    bool HasSubmenu() const override { return table_ != nullptr; }
    void CloseSubmenu() override;

    // The pop-up's table, or one nested in it, holds an entry of the command.
    bool Reaches(uint16_t command) const;
    // The bits (of enabled, checked, selected) the command's entry has, set
    // from code or by a choice; laid on the entry each time the pop-up is
    // built, and passed up to a deferred entry holding this one.
    void Keep(uint16_t command, uint16_t bits, uint16_t values);

protected:
    void BuildSubmenu() override;

private:
    struct Kept {
        uint16_t command;
        uint16_t bits;
        uint16_t values;
    };

    const GuiMenuEntry* table_;
    std::vector<Kept> kept_;
};

// A bar's icon entry (command 55): the 11 x 9 icon in place of its text,
// inverted while it shows the cursor.
class GuiMenuIconItem : public GuiDeferredMenuItem {
public:
    using GuiDeferredMenuItem::GuiDeferredMenuItem;

    GuiRect GetSize(uint8_t parentType) const override;
    void DrawSelf(GuiScreen& screen) override;
};

}  // namespace tl
