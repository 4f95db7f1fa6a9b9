// The chart window's pen tools. The select tool picks what lies under the
// pen while it moves and commits the pick on release; pressing on the
// object already selected hands the stroke to a drag tool, which moves a
// box with the pen (along the axes the point may change) and drags the
// point's value on release. The drop tool is what a chart without the
// focus keeps: an object dragged from another window and released over the
// chart is pasted as a curve.
#pragma once

#include <cstdint>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "plot/views/sheet_chart_support.h"

namespace tl {

class ChartWindow;
class GuiToolView;

class ChartSelectTool : public SheetChartTool {
public:
    // Active when the pen is already held (a drag given back to selection).
    ChartSelectTool(GuiToolView* owner, ChartWindow* window, bool active = false);

    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    // The pen leaving the view ends the stroke as a release.
    void PenUpDirect(uintptr_t argument) override;
    GuiTool* Clone() const override { return new ChartSelectTool(GetOwner(), window_, false); }

    bool Active() const { return active_; }

private:
    void Finish(GuiPoint at);

    bool active_ = false;
    ChartWindow* window_;
};

// The drag mask is the value: bit 0 x may change, bit 1 y.
class ChartDragTool : public SheetChartValueTool {
public:
    ChartDragTool(GuiToolView* owner, ChartWindow* window, const GuiRect& box, std::uint16_t mask);

    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void PenUpDirect(uintptr_t argument) override;
    GuiTool* Clone() const override { return new ChartDragTool(*this); }

    // The box's four edges in exclusive-or: drawn twice it is gone.
    void DrawBox();
    bool Active() const { return flag1_ != 0; }
    const GuiRect& Box() const { return box_; }

private:
    ChartWindow* window_;
    GuiPoint start_, current_, end_;
    GuiRect box_;
};

class ChartDropTool : public SheetChartTool {
public:
    // The pressed word starts as given.
    ChartDropTool(GuiToolView* owner, ChartWindow* window, std::uint32_t pressed = 0)
        : SheetChartTool(owner), window_(window), pressed_(pressed) {}

    // Drag enter: the frame shows when the chart can take what is offered.
    void PenDownDirect(uintptr_t argument) override;
    // Drag leave: the frame goes.
    void PenUpDirect(uintptr_t argument) override;
    void PenDown(const GuiEvent& event) override;
    // A tap does nothing; a drag released here pastes what is offered.
    void PenUp(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new ChartDropTool(GetOwner(), window_, pressed_); }

    bool FrameShown() const { return flag_ != 0; }

private:
    ChartWindow* window_;
    std::uint32_t pressed_;
};

}  // namespace tl
