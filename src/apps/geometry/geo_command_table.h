// The Geometry window's command table: every command of its menus, tool bar
// and animation bar, with its menu text, flags, tool-bar group and the code
// that carries it out.
#pragma once

#include <cstdint>
#include <span>

#include "gui/gui_command_table.h"

namespace tl {

class GeoWindow;
struct GuiIconChoice;

// Carries the command out on the window: true when it took the command.
using GeoCommandRun = bool (*)(GeoWindow& window, std::uint16_t command);
// The row's tool is its tool-bar group (GeoToolGroup; kGuiNoToolGroup: none).
using GeoCommandRow = GuiCommandRow<GeoCommandRun, std::int8_t>;

// The tool-bar groups: the four drop-down tool buttons, then the animation
// bar's button.
namespace GeoToolGroup {
constexpr std::int8_t kView = 0;
constexpr std::int8_t kDraw = 1;
constexpr std::int8_t kConstruct = 2;
constexpr std::int8_t kShapes = 3;
constexpr std::int8_t kAnimation = 4;
}  // namespace GeoToolGroup

std::span<const GeoCommandRow> GeoCommandRows();
const GeoCommandRow* GeoFindCommand(std::uint16_t command);
// The choices of a tool-bar group in table order, with their pictures, ended
// by an empty choice; made on first use.
const GuiIconChoice* GeoToolChoices(std::int8_t group);

}  // namespace tl
