// Tools that press, drag with feedback and release. The feedback is drawn in
// exclusive-or, so drawing it a second time takes it away again.
#pragma once

#include <cstdint>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "gui/gui_tool.h"

namespace tl {

class GuiDragTool : public GuiTool {
public:
    using GuiTool::End;
    using GuiTool::GuiTool;

    void PenDown(const GuiEvent& event) override { BeginAt(event); }
    void PenUp(const GuiEvent& event) override { End(event); }
    void PenMove(const GuiEvent& event) override { Move(event); }
    GuiTool* Clone() const override { return new GuiDragTool(*this); }

    // Starts a drag at the event's point; ignored while dragging. The owner
    // holds the pen until End.
    void BeginAt(const GuiEvent& event);
    // Follows the pen, keeping the line from the start to the pen inside the
    // owner's client area.
    void Move(const GuiEvent& event);
    // Takes the feedback away and ends the drag.
    void End(const GuiEvent& event);
    // The owner stops holding the pen while the drag goes on, so that the pen
    // can carry what is dragged out to the object under it.
    void LetPenGo();

    virtual void ToggleFeedback() { DrawFeedback(); }
    virtual void DrawFeedback() {}
    virtual void ShowFeedback() { ToggleFeedback(); }
    virtual void HideFeedback() { ToggleFeedback(); }

    GuiPoint Start() const { return start_; }
    GuiPoint Current() const { return current_; }
    bool Dragging() const { return dragging_ != 0; }

private:
    GuiPoint start_;
    GuiPoint current_;
    uint8_t dragging_ = 0;
};

class GuiToolView;

// Inverts a box's outline on a view, each pixel once, so drawing it a second
// time takes it away again.
void GuiDrawXorBox(GuiToolView* view, const GuiRect& box);

// Drags a rubber-band rectangle between the start and the pen.
class GuiRectDragTool : public GuiDragTool {
public:
    using GuiDragTool::GuiDragTool;

    void DrawFeedback() override;
    GuiTool* Clone() const override { return new GuiRectDragTool(*this); }
};

}  // namespace tl
