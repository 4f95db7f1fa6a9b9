// The chart window's pen tools. The select tool picks what lies under the
// pen while it moves and commits the pick on release; pressing on the
// object already selected hands the stroke to a drag tool, which moves a
// box with the pen (along the axes the point may change) and drags the
// point's value on release.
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

}  // namespace tl
