// The chart window's command table: every command of its menus and icon
// menus with its menu text, its picture, its flags and what carries it out.
// The menus, the icon menus and ChartWindow::RunCommand read it.
#pragma once

#include <cstdint>
#include <span>

#include "gui/gui_command_table.h"

namespace tl {

class ChartWindow;
struct GuiIconChoice;

// Runs the command on the window: true when the window served it.
using ChartCommandRun = bool (*)(ChartWindow& window, std::uint16_t command, bool on);
// The icon is the command whose tool picture the row shows (0: none).
using ChartCommandRow = GuiCommandRow<ChartCommandRun, std::uint16_t>;

std::span<const ChartCommandRow> ChartCommands();
const ChartCommandRow* ChartCommand(std::uint16_t command);

// The menu bar, and the View and Calc icon menus (each choice sends its
// own command).
const GuiMenuEntry* ChartMenus();
const GuiIconChoice* ChartViewChoices();
const GuiIconChoice* ChartCalcChoices();

}  // namespace tl
