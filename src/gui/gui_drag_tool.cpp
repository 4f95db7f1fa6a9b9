#include "gui/gui_drag_tool.h"

#include <algorithm>

#include "gui/gui_presentation_manager.h"
#include "gui/gui_tool_view.h"

namespace tl {

void GuiDragTool::BeginAt(const GuiEvent& event) {
    if (dragging_) return;
    dragging_ = 1;
    start_ = current_ = GuiPoint::FromPacked(event.point);
    // The view holds the pen until the release, wherever the pen goes:
    // otherwise a release outside it would leave the drag and its feedback.
    if (GuiToolView* view = GetOwner()) GuiPushModal(view);
    ShowFeedback();
}

void GuiDragTool::Move(const GuiEvent& event) {
    if (!dragging_) return;
    HideFeedback();
    current_ = GuiPoint::FromPacked(event.point);
    if (const GuiToolView* view = GetOwner()) {
        const GuiRect& c = view->Client();
        const GuiRegion area(0, 0, int16_t(c.Width() - 1), int16_t(c.Height() - 1));
        GuiSegment line;
        line.x0 = start_.x;
        line.y0 = start_.y;
        line.x1 = current_.x;
        line.y1 = current_.y;
        const GuiClipResult clipped = GuiClipLine(line, area);
        if (clipped.visible) {
            start_ = GuiPoint::FromPacked(clipped.p0);
            current_ = GuiPoint::FromPacked(clipped.p1);
        }
    }
    ShowFeedback();
}

void GuiDragTool::End(const GuiEvent& event) {
    if (!dragging_) return;
    HideFeedback();
    current_ = GuiPoint::FromPacked(event.point);
    dragging_ = 0;
    if (GuiToolView* view = GetOwner()) GuiPopModal(view);
}

void GuiDragTool::LetPenGo() {
    if (GuiToolView* view = GetOwner()) GuiPopModal(view);
}

void GuiDrawXorBox(GuiToolView* view, const GuiRect& box) {
    if (view == nullptr) return;
    const auto edge = [view](int x0, int y0, int x1, int y1) {
        GuiSegment g;
        g.x0 = static_cast<std::int16_t>(x0);
        g.y0 = static_cast<std::int16_t>(y0);
        g.x1 = static_cast<std::int16_t>(x1);
        g.y1 = static_cast<std::int16_t>(y1);
        view->DrawSegment(g, false);
    };
    const int left = box.left, top = box.top, right = box.right, bottom = box.bottom;
    // Top, right, bottom and left, each pixel once: a corner drawn twice in
    // exclusive-or would vanish.
    edge(left, top, right, top);
    if (bottom == top) return;
    edge(right, top + 1, right, bottom);
    if (right == left) return;
    edge(right - 1, bottom, left, bottom);
    if (bottom - top >= 2) edge(left, bottom - 1, left, top + 1);
}

void GuiRectDragTool::DrawFeedback() {
    GuiRect box;
    box.left = static_cast<std::int16_t>(std::min(Start().x, Current().x));
    box.right = static_cast<std::int16_t>(std::max(Start().x, Current().x));
    box.top = static_cast<std::int16_t>(std::min(Start().y, Current().y));
    box.bottom = static_cast<std::int16_t>(std::max(Start().y, Current().y));
    GuiDrawXorBox(GetOwner(), box);
}

}  // namespace tl
