// GeoToolManager: the stylus tool the Geometry window's graph view holds. The
// four drop-down tool buttons and the axes button of the tool bar, the select
// tool the window comes back to, and the resting tool that stands in while
// the window is without the focus.
#pragma once

#include <cstdint>
#include <string>

#include "apps/geometry/geo_commands.h"
#include "gui/gui_tool.h"

namespace tl {

class GeoWindow;
class GuiBitmapButton;
class GuiIconButton;
class OsAppToolPanel;

class GeoToolManager {
public:
    explicit GeoToolManager(GeoWindow& window) : window_(window) {}
    GeoToolManager(const GeoToolManager&) = delete;
    GeoToolManager& operator=(const GeoToolManager&) = delete;

    // The select tool the window comes back to: Select, Select Moving or
    // Toggle Select.
    std::uint16_t CurrentToolCommand() const { return toolCommand_; }
    void SetToolCommand(std::uint16_t command) { toolCommand_ = command; }
    GuiIconButton* ToolButton(int index) const { return index >= 0 && index < 4 ? toolButtons_[index] : nullptr; }
    GuiBitmapButton* AxesButton() const { return axesButton_; }

    // The tool buttons and the axes button appended to the new tool bar.
    void MakeButtons(OsAppToolPanel& panel);
    // The bars go: a button held out of them is deleted here.
    void ForgetButtons();
    // The buttons show the command's face where they offer it.
    void UpdateToolButtons(std::uint16_t command);
    void InstallTool(GuiTool* tool, std::uint16_t command);
    // The select tool of the current command, its button showing it.
    void RestoreTool();
    // Without the focus the view holds the resting tool; the tool it stood
    // in for comes back with the focus, and its prompt, unless a command
    // replaced it. With none to bring back, the tool of the current tool
    // command comes. True when the tool brought back still waits for what
    // its prompt asks.
    void RestInIdleTool();
    bool LeaveIdleTool();
    // The window ends: the tool the resting one stood in for goes.
    void DropToolBeforeIdle() { toolBeforeIdle_.Drop(); }

private:
    GeoWindow& window_;
    std::uint16_t toolCommand_ = GeoCmd::kSelect;
    GuiIconButton* toolButtons_[4] = {};
    GuiBitmapButton* axesButton_ = nullptr;
    GuiToolRef toolBeforeIdle_;
    std::string promptBeforeIdle_;
};

}  // namespace tl
