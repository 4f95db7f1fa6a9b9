#include "gui/gui_tool.h"

#include <utility>

namespace tl {

void GuiToolRef::Attach(GuiTool* tool) {
    if (tool) ++tool->uses_;
    // The tool held before is dropped when this goes out of scope.
    GuiToolRef old;
    old.tool_ = std::exchange(tool_, tool);
}

void GuiToolRef::Drop() {
    GuiTool* tool = tool_;
    if (!tool) return;
    // Emptied first: the tool's destructor may reach this reference.
    tool_ = nullptr;
    if (tool->uses_ < 2) {
        delete tool;
    } else {
        --tool->uses_;
    }
}

void GuiToolRef::Assign(GuiTool* tool) {
    if (tool == tool_) return;
    Drop();
    Attach(tool);
}

GuiTool* GuiToolRef::MakeUnique() {
    if (tool_ && tool_->uses_ > 1) {
        GuiTool* clone = tool_->Clone();
        --tool_->uses_;
        tool_ = nullptr;
        Attach(clone);
    }
    return tool_;
}

void GuiToolRef::CopyTool(GuiToolRef& out) const {
    out.Assign(tool_ ? tool_->Clone() : nullptr);
}

}  // namespace tl
