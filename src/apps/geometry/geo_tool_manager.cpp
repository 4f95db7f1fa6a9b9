#include "apps/geometry/geo_tool_manager.h"

#include "apps/geometry/geo_command_table.h"
#include "apps/geometry/geo_select_tools.h"
#include "apps/geometry/geo_tool_pictures.h"
#include "apps/geometry/geo_tools.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_icon_button.h"
#include "os/os_tool_panel.h"
#include "plot/views/graph_view.h"

namespace tl {

void GeoToolManager::MakeButtons(OsAppToolPanel& panel) {
    for (int i = 0; i < 4; ++i) {
        toolButtons_[i] = new GuiIconButton(0, 0, GeoToolChoices(static_cast<std::int8_t>(i)), 4, true, GuiButtonStyle::kEnabled);
        panel.AppendAtRight(toolButtons_[i], false);
    }
    axesButton_ = new GuiBitmapButton(GuiRect(100, 0, 120, 14), GeoToolPicture(GeoCmd::kToggleAxes),
                                      GeoCmd::kToggleAxes, GuiButtonStyle::kEnabled, GuiType::kToolBarButton, true);
    panel.AppendAtRight(axesButton_, false);
}

void GeoToolManager::ForgetButtons() {
    if (axesButton_ != nullptr && axesButton_->Parent() == nullptr) delete axesButton_;
    for (auto*& b : toolButtons_) b = nullptr;
    axesButton_ = nullptr;
}

void GeoToolManager::UpdateToolButtons(std::uint16_t command) {
    for (GuiIconButton* button : toolButtons_) {
        if (button == nullptr) continue;
        const int index = button->FindIndex(command);
        if (index >= 0 && index != button->CurrentIndex()) {
            button->ClampIndex(index);
            if (button->IsShown()) button->Draw();
        }
    }
}

void GeoToolManager::InstallTool(GuiTool* tool, std::uint16_t command) {
    (void)command;
    window_.View()->SetTool(tool);
}

void GeoToolManager::RestoreTool() {
    UpdateToolButtons(toolCommand_);
    if (toolCommand_ == GeoCmd::kToggleSelect) {
        InstallTool(new GeoToggleSelectTool(&window_), toolCommand_);
    } else {
        InstallTool(new GeoSelectTool(&window_, toolCommand_ == GeoCmd::kSelectMoving ? 1 : 0), toolCommand_);
    }
}

void GeoToolManager::RestInIdleTool() {
    GuiToolRef current;
    window_.View()->GetTool(current);
    if (current && dynamic_cast<GeoIdleTool*>(current.Get()) != nullptr) return;
    toolBeforeIdle_.Assign(current.Get());
    promptBeforeIdle_ = window_.PromptText();
    // The selection's caption is no question of the tool: the focus gain
    // names the selection as it then is.
    const MbString caption = window_.Measure().SelectionText();
    if (promptBeforeIdle_ == (caption.Text() != nullptr ? caption.Text() : "")) promptBeforeIdle_.clear();
    window_.View()->SetTool(new GeoIdleTool(&window_));
}

bool GeoToolManager::LeaveIdleTool() {
    GuiToolRef current;
    window_.View()->PeekTool(current);
    // A command chosen meanwhile installed a tool of its own.
    const bool resting = (!current || dynamic_cast<GeoIdleTool*>(current.Get()) != nullptr) &&
                         window_.View()->PendingTool() == nullptr;
    const bool waiting = resting && toolBeforeIdle_ && !promptBeforeIdle_.empty();
    if (resting && toolBeforeIdle_) {
        window_.View()->SetTool(toolBeforeIdle_.Get());
        // The tool still waits for what its prompt asked: a command that
        // emptied the status line meanwhile (Edit Animations) took the
        // question away, not the tool.
        if (window_.PromptText().empty()) window_.ShowPromptText(MbString(promptBeforeIdle_.c_str()));
    } else if (resting) {
        // Nothing to bring back (the window's first focus): the tool of the
        // current tool command, so that the pen selects and drags at once.
        RestoreTool();
    }
    toolBeforeIdle_.Drop();
    promptBeforeIdle_.clear();
    return waiting;
}

}  // namespace tl
