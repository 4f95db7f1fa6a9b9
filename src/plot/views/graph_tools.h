// The graph view's two pen tools. Both act only on a GraphView that holds a
// plot object; on anything else they do nothing.
#pragma once

#include <cstdint>

#include "base/gui_point.h"
#include "gui/gui_drag_tool.h"
#include "gui/gui_tool.h"

namespace tl {

class GraphView;

// Zooms to the rectangle dragged with the pen (a rubber band), and ends a
// running drag on the view's zoom and axes keys, which it keeps for itself.
class GraphZoomBoxTool : public GuiRectDragTool {
public:
    using GuiRectDragTool::GuiRectDragTool;

    std::uint16_t Kind() const override;
    // The rubber band again after the view has been drawn under it.
    void DrawOverlay() override;
    void PenDown(const GuiEvent& event) override;
    // Ends the drag; a rectangle at least 3 pixels each way becomes the window.
    void PenUp(const GuiEvent& event) override;
    // 1 for "+", "-", "=" and "x" (ending a running drag), else 0.
    std::uint16_t Char(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new GraphZoomBoxTool(*this); }
};

// Moves the window with the pen once it has gone two pixels along an axis.
class GraphPanTool : public GuiTool {
public:
    using GuiTool::GuiTool;

    std::uint16_t Kind() const override;
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    // The same owner, last point and panning state.
    GuiTool* Clone() const override { return new GraphPanTool(*this); }

    GuiPoint Last() const { return last_; }
    bool Panning() const { return panning_ != 0; }

private:
    GuiPoint last_;
    std::uint8_t panning_ = 0;
};

// The tool's owner as a graph view holding a plot object; null otherwise.
GraphView* GraphToolView(const GuiTool& tool);

}  // namespace tl
