// The graph windows' command table: every command of their menus and tool
// bars with its menu text, its tool-bar picture, its flags and the member of
// GraphWindow that carries it out. The menus, the tool bar, the enabling of
// the menu items and RunCommand read it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "apps/graph/shared/controller/grf_commands.h"
#include "gui/gui_command_table.h"
#include "gui/gui_text_ids.h"

namespace tl {

class GraphWindow;

// A 19 x 13 tool-bar picture, '#' for ink. The 21 x 15 button shows its top
// 12 rows; the button's edge covers the last.
inline constexpr int kGrfToolWidth = 19;
inline constexpr int kGrfToolHeight = 13;
inline constexpr int kGrfToolButtonWidth = 21;
inline constexpr int kGrfToolButtonHeight = 15;
using GrfToolPicture = std::array<std::string_view, kGrfToolHeight>;

using GraphCommandRun = int (GraphWindow::*)(int command, std::uint32_t value);
using GraphCommandRow = GuiCommandRow<GraphCommandRun, const GrfToolPicture*>;

// The window's own flag bit: the entry is left out of the menus without the
// algebra's symbolic mode.
namespace GrfCommandFlag {
constexpr std::uint16_t kFullOnly = 0x0002;
}  // namespace GrfCommandFlag

// The rows, and the row of a command (null: none).
std::span<const GraphCommandRow> GraphWindowCommands();
const GraphCommandRow* GraphWindowCommand(int command);

// The menu titles of the graph windows that are not commands.
namespace GrfTitle {
struct Text {
    const char* text;
    std::int32_t messageId;
};
inline constexpr Text kSketch{"Sketch", GuiText::kSketch};
inline constexpr Text kGSolve{"G-Solve", GuiText::kGSolve};
inline constexpr Text kBuiltIn{"Built-In", GuiText::kBuiltIn};
inline constexpr Text kInequality{"Inequality Plot", GuiText::kInequalityPlot};
inline constexpr Text kCalc{"Calc", GuiText::kCalc};
}  // namespace GrfTitle

}  // namespace tl
