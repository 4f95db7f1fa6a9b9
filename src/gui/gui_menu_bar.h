// GuiMenuBar: the row of top-level menu entries under a window's title bar.
// While it holds the keyboard it drives its pop-ups with the cursor keys, EXE
// and ESC; chosen entries signal the bar's parent window.
#pragma once

#include <cstdint>

#include "gui/gui_menu_table.h"
#include "gui/gui_object.h"

namespace tl {

class GuiMenuItem;

class GuiMenuBar : public GuiObject {
public:
    // Keys the bar handles.
    static constexpr uint16_t kMenuKey = 650;

    // type 9, or 32 for the compact bar.
    GuiMenuBar(const GuiMenuEntry* table, uint8_t type);
    GuiMenuBar(const GuiMenuTextEntry* table, uint8_t type);

    // Geometry, type, colours, status and style, then one entry per table
    // entry: command 55 the icon entry, command 1 a deferred entry, any other
    // an entry with its submenu built; all in font 2.
    void Build(const GuiMenuEntry* table, uint8_t type);

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    // ---- the bar's own operations ----
    virtual void SetActive(uint32_t active) { active_ = active; }
    virtual uint32_t GetActive() const { return active_; }
    // Every entry but the given one closes its submenu.
    virtual void CloseOtherEntries(GuiMenuItem* keep);
    // Under the parent's title bar, inside its border.
    virtual void PlaceInParent();
    virtual void LayOutEntries();
    virtual uint16_t HandleKey(GuiMessage& message);

    GuiMenuItem* FindItemByText(const char* text);
    void SetItemText(uint16_t command, const char* text);
    void SelectItemQuiet(uint16_t command, bool on);
    void CheckItemQuiet(uint16_t command, bool on);

private:
    // Geometry and status shared by both forms.
    void SetUp(uint8_t type);
    bool IsCompact() const { return type_ == GuiType::kCompactMenuBar; }
    // Every submenu closes, the bar goes inactive and its cursor entry is left.
    void Deactivate();

    uint32_t active_ = 0;
};

}  // namespace tl
