// Moving and resizing a window by dragging its frame: message 22 starts the
// drag, the window stays on the modal stack (so every pen message reaches it)
// and shows a dotted outline while the pen moves, and the pen-up applies the
// new frame.
#include <algorithm>

#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"

namespace tl {

uint32_t GuiWindow::ClampToParentClient(uint32_t point) const {
    if (!parent_) return point;
    const GuiRect& c = parent_->Client();
    const int x = std::clamp<int>(GuiPackedX(point), c.left, std::max(c.left, c.right));
    const int y = std::clamp<int>(GuiPackedY(point), c.top, std::max(c.top, c.bottom));
    return GuiPackPoint(int16_t(x), int16_t(y));
}

GuiRect GuiWindow::DraggedFrame(uint32_t point) const {
    const int dx = GuiPackedX(point) - GuiPackedX(dragStart_);
    const int dy = GuiPackedY(point) - GuiPackedY(dragStart_);
    GuiRect r = frame_;
    if (dragEdges_ & GuiDragEdge::kMove) {
        r.Shift(dx, dy);
        return r;
    }
    if (dragEdges_ & GuiDragEdge::kTop) r.top = int16_t(r.top + dy);
    if (dragEdges_ & GuiDragEdge::kBottom) r.bottom = int16_t(r.bottom + dy);
    if (dragEdges_ & GuiDragEdge::kLeft) r.left = int16_t(r.left + dx);
    if (dragEdges_ & GuiDragEdge::kRight) r.right = int16_t(r.right + dx);
    LimitDragFrame(r);
    return r;
}

void GuiWindow::LimitDragFrame(GuiRect& r) const {
    if (dragEdges_ & GuiDragEdge::kMove) return;
    const int maxNarrower =
        type_ == GuiType::kWindow ? client_.Width() - 3 : frame_.Width() - 49;
    const int minWidth = frame_.Width() - maxNarrower;
    if (r.Width() < minWidth) {
        if (dragEdges_ & GuiDragEdge::kLeft) {
            r.left = int16_t(r.right - minWidth + 1);
        } else {
            r.right = int16_t(r.left + minWidth - 1);
        }
    }
    const int minHeight = frame_.Height() - client_.Height();
    if (r.Height() < minHeight) {
        if (dragEdges_ == 1 || dragEdges_ == 5 || dragEdges_ == 9) {
            r.top = int16_t(r.bottom - minHeight + 1);
        } else {
            r.bottom = int16_t(r.top + minHeight - 1);
        }
    }
}

void GuiWindow::DrawDragOutline(bool erase) {
    if (erase != outlineShown_) return;
    outlineShown_ = !erase;
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    dragCurrent_ = ClampToParentClient(dragCurrent_);
    const GuiRect outline = DraggedFrame(dragCurrent_);
    // The outline may cover anything in the parent's client area.
    const GuiRect saved = visible_;
    if (parent_) visible_ = GuiRect::Intersection(parent_->Visible(), parent_->Client());
    s->BeginDraw(this);
    s->Invalidate(GuiRect::Intersection(outline, visible_));
    s->XorDottedRect(this, outline);
    s->EndDraw();
    visible_ = saved;
}

void GuiWindow::EndDrag(uint32_t point) {
    DrawDragOutline(true);
    GuiPopModal(this);
    const uint32_t end = ClampToParentClient(point);
    if (end != dragStart_) {
        const GuiRect old = frame_;
        const GuiRect moved = DraggedFrame(end);
        GuiSendResize(this, moved);
        if (IsShown()) {
            if (old.ContainsRect(moved) || !parent_) {
                Draw();
            } else {
                parent_->Draw();
            }
        }
    }
    dragEdges_ = 0;
}

}  // namespace tl
