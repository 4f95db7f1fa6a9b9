// The Program Editor's keyword menus "Ctrl", "I/O" and "Misc": one table of
// (item text, command) per submenu, from which both the menu bar's entries
// and the text an item inserts are taken.
#pragma once

#include <cstdint>
#include <string>

#include "gui/gui_menu_table.h"

namespace tl {

// The editor's menu bar entries: "Edit", "Ctrl", "I/O", "Misc" (stored in
// reverse display order, as menu tables are).
const GuiMenuEntry* PrgEditorMenus();

// The text the keyword item of the message inserts: the keyword completed
// by its catalog style ("(" after a function, a blank after a command,
// blanks around an infix word). 1 when the message belongs to an item of
// the keyword menus, else 0 and the text untouched.
int PrgEditorInsertMenuCommand(std::uint16_t message, std::string* text);

// The Edit menu's commands as they arrive.
namespace PrgEditMenu {
constexpr std::uint16_t kClearAll = 3000;
constexpr std::uint16_t kNewFile = 3007;
constexpr std::uint16_t kOpenFile = 3008;
constexpr std::uint16_t kSave = 3009;
constexpr std::uint16_t kSaveAs = 3010;
constexpr std::uint16_t kModeProgram = 3011;
constexpr std::uint16_t kModeText = 3012;
constexpr std::uint16_t kCompress = 3013;
constexpr std::uint16_t kCloseFile = 3014;
constexpr std::uint16_t kNewSearch = 3015;
constexpr std::uint16_t kSearchNext = 3016;
constexpr std::uint16_t kTop = 3017;
constexpr std::uint16_t kBottom = 3018;
constexpr std::uint16_t kSelectAll = 3847;
}  // namespace PrgEditMenu

}  // namespace tl
