// Menu entries and menus the graph-family windows share. Tables list their
// entries bottom first (the toolkit shows the last entry before the end at
// the top of a pop-up and at the left of a bar), so the bars below name their
// entries right to left.
#pragma once

#include <array>
#include <cstdint>

#include "apps/graph/shared/grf_window_commands.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_text_ids.h"

namespace tl {

namespace GrfMenu {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;

constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};
constexpr GuiMenuEntry kSeparator{"", -1, 0, GuiMenuFlag::kSeparator | kOn, nullptr};
constexpr GuiMenuEntry kClearSheet{"Clear Sheet", GuiText::kClearSheet, GrfSheetCommand::kClearSheet, kOn, nullptr};

constexpr GuiMenuEntry ClearAll(std::uint16_t command) {
    return {"Clear All", GuiText::kClearAll, command, kOn, nullptr};
}

// Bar titles, each put over its pop-up. The icon title opens the
// application's own menu.
struct BarTitle {
    const char* text;
    std::int32_t messageId;
    constexpr GuiMenuEntry Over(const GuiMenuEntry* menu) const {
        return {text, messageId, 0, kOn, menu};
    }
};
inline constexpr BarTitle kIcon{"\xEE\x83", GuiText::kIconTitle}, kEdit{"Edit", GuiText::kEdit}, kAnalysis{"Analysis", GuiText::kAnalysis},
    kZoom{"Zoom", GuiText::kZoom}, kSheet{"Sheet", GuiText::kSheet}, kType{"Type", GuiText::kType};

// An editor's Edit menu: Cut, Copy, Paste, Select All, then Clear All with
// the editor's own command.
constexpr std::array<GuiMenuEntry, 7> EditorEditMenu(std::uint16_t clearAll) {
    return {{ClearAll(clearAll), kSeparator, kGuiMenuSelectAll, kGuiMenuPaste, kGuiMenuCopy,
             kGuiMenuCut, kEnd}};
}
// The same with Delete at the top.
constexpr std::array<GuiMenuEntry, 9> EditorEditMenuWithDelete(std::uint16_t clearAll) {
    std::array<GuiMenuEntry, 9> menu{};
    const std::array<GuiMenuEntry, 7> plain = EditorEditMenu(clearAll);
    for (std::size_t i = 0; i + 1 < plain.size(); ++i) menu[i] = plain[i];
    menu[6] = kSeparator;
    menu[7] = kGuiMenuDelete;
    menu[8] = kEnd;
    return menu;
}

// The Edit menu of the plot windows: Clear All alone.
inline constexpr GuiMenuEntry kPlotEditMenu[] = {ClearAll(kGrfClearAll), kEnd};

// The sheet editors' Sheet menu: Clear Sheet, Default Name.
inline constexpr GuiMenuEntry kSheetMenu[] = {
    {"Default Name", GuiText::kDefaultName, GrfSheetCommand::kDefaultName, kOn, nullptr},
    kClearSheet,
    kEnd,
};

// A plot window's bar: Edit, Zoom, Analysis and the icon menu.
constexpr std::array<GuiMenuEntry, 5> PlotBar(const GuiMenuEntry* icon, const GuiMenuEntry* analysis,
                                              const GuiMenuEntry* zoom) {
    return {{kIcon.Over(icon), kAnalysis.Over(analysis), kZoom.Over(zoom), kEdit.Over(kPlotEditMenu), kEnd}};
}

}  // namespace GrfMenu

// The 2D plot windows' Zoom menu (Box to Quick Standard); the reduced one
// leaves out what needs the algebra's symbolic mode.
const GuiMenuEntry* GrfZoomMenu(bool reduced);
// The Built-In menu of functions to fill in; the reduced one has no
// trigonometric ones.
const GuiMenuEntry* GrfBuiltInMenu(bool reduced);

}  // namespace tl
