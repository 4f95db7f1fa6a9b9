#include "apps/spreadsheet/chart/chart_tools.h"

#include <cstdlib>

#include "apps/spreadsheet/chart/chart_window.h"
#include "gui/gui_drag_tool.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_tool_view.h"

namespace tl {

namespace {

GuiPoint PointOf(const GuiEvent& event) {
    return GuiPoint::FromPacked(event.point);
}

}  // namespace

// ---- ChartSelectTool ----------------------------------------------------------

ChartSelectTool::ChartSelectTool(GuiToolView* owner, ChartWindow* window, bool active)
    : SheetChartTool(owner), active_(active), window_(window) {}

void ChartSelectTool::PenDown(const GuiEvent& event) {
    if (active_ || window_ == nullptr) return;
    window_->ClearStatus();
    active_ = true;
    point_ = PointOf(event);
    // The view keeps the pen until the release, wherever it goes.
    if (GuiToolView* view = GetOwner()) GuiPushModal(view);
    if (!window_->SelectAt(point_, false)) return;
    // On the selection already: the stroke drags it.
    rect_ = window_->SelectionPixelRect();
    auto* drag = new ChartDragTool(GetOwner(), window_, rect_, window_->DragAxes());
    flag_ = 1;
    drag->DrawBox();
    active_ = false;
    if (GuiToolView* view = GetOwner()) view->SetPendingTool(drag);
    drag->PenDown(event);
}

void ChartSelectTool::PenMove(const GuiEvent& event) {
    if (!active_ || window_ == nullptr) return;
    const GuiPoint at = PointOf(event);
    if (std::abs(at.x - point_.x) <= 1 && std::abs(at.y - point_.y) <= 1) return;
    point_ = at;
    window_->SelectAt(at, false);
}

void ChartSelectTool::Finish(GuiPoint at) {
    active_ = false;
    if (GuiToolView* view = GetOwner()) GuiPopModal(view);
    window_->SelectAt(at, true);
    window_->ShowTitle();
}

void ChartSelectTool::PenUp(const GuiEvent& event) {
    if (active_ && window_ != nullptr) Finish(PointOf(event));
}

void ChartSelectTool::PenUpDirect(uintptr_t) {
    if (active_ && window_ != nullptr) Finish(point_);
}

// ---- ChartDragTool ------------------------------------------------------------

ChartDragTool::ChartDragTool(GuiToolView* owner, ChartWindow* window, const GuiRect& box,
                             std::uint16_t mask)
    : SheetChartValueTool(owner, mask), window_(window), box_(box) {}

void ChartDragTool::DrawBox() {
    GuiDrawXorBox(GetOwner(), box_);
}

void ChartDragTool::PenDown(const GuiEvent& event) {
    flag1_ = 1;
    start_ = current_ = PointOf(event);
    if (window_ != nullptr) window_->ShowDragValue(0, 0);
}

void ChartDragTool::PenMove(const GuiEvent& event) {
    if (flag1_ == 0 || window_ == nullptr) return;
    const GuiPoint at = PointOf(event);
    const int dx = (value_ & 1) != 0 ? at.x - current_.x : 0;
    const int dy = (value_ & 2) != 0 ? at.y - current_.y : 0;
    if (dx != 0 || dy != 0) {
        DrawBox();
        box_.SetSaturated(box_.left + dx, box_.top + dy, box_.right + dx, box_.bottom + dy);
        DrawBox();
        current_ = at;
    }
    window_->ShowDragValue(at.x - start_.x, at.y - start_.y);
}

void ChartDragTool::PenUp(const GuiEvent& event) {
    if (flag1_ == 0 || window_ == nullptr) return;
    flag1_ = 0;
    DrawBox();
    if (GuiToolView* view = GetOwner()) GuiPopModal(view);
    end_ = PointOf(event);
    if (end_ == start_)
        window_->SelectAt(end_, true);
    else
        window_->DragBy(end_.x - start_.x, end_.y - start_.y);
    window_->ShowTitle();
    window_->SelectTool();
}

void ChartDragTool::PenUpDirect(uintptr_t) {
    if (flag1_ == 0 || flag2_ != 0 || window_ == nullptr) return;
    // The pen left the chart: the drag is given up, the pen still held.
    DrawBox();
    flag1_ = 0;
    flag2_ = 1;
    if (GuiToolView* view = GetOwner()) view->SetPendingTool(new ChartSelectTool(view, window_, true));
    window_->ShowTitle();
}

// ---- ChartDropTool ------------------------------------------------------------

void ChartDropTool::PenDownDirect(uintptr_t) {
    if (flag_ != 0 || window_ == nullptr || !window_->CanPaste()) return;
    window_->DrawDropFrame();
    flag_ = 1;
}

void ChartDropTool::PenUpDirect(uintptr_t) {
    if (flag_ != 0 && window_ != nullptr) window_->DrawDropFrame();
    flag_ = 0;
    pressed_ = 0;
}

void ChartDropTool::PenDown(const GuiEvent&) {
    pressed_ = 1;
}

void ChartDropTool::PenUp(const GuiEvent&) {
    if (pressed_ != 0) {
        pressed_ = 0;
        return;
    }
    if (window_ == nullptr) return;
    if (flag_ != 0) window_->DrawDropFrame();
    flag_ = 0;
    window_->PasteFromFocus();
}

}  // namespace tl
