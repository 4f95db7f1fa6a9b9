#include "apps/geometry/geo_select_tools.h"

#include <cstdlib>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/geo_window.h"

namespace tl {

bool GeoPenMovedPastJitter(std::uint32_t from, std::uint32_t to) {
    const int dx = GuiPackedX(to) - GuiPackedX(from);
    const int dy = GuiPackedY(to) - GuiPackedY(from);
    return std::abs(dx) > 1 || std::abs(dy) > 1;
}

bool GeoSelectTool::Moved(std::uint32_t packed) const { return GeoPenMovedPastJitter(last_, packed); }

void GeoSelectTool::PenDown(const GuiEvent& event) {
    if (pressed_) return;
    BeginAt(event);
    window_->ClearPrompt();
    pressed_ = true;
    window_->ClearSnapTargets();
    start_ = last_ = event.point;
    GeoFigure* picked = nullptr;
    moving_ = window_->PickFigure(event.point, false, &picked);
}

void GeoSelectTool::PenMove(const GuiEvent& event) {
    if (!pressed_ || !Moved(event.point)) return;
    Move(event);
    last_ = event.point;
    if (moving_) {
        window_->ShowMoveVector(start_, last_);
    } else {
        GeoFigure* picked = nullptr;
        window_->PickFigure(event.point, false, &picked);
    }
}

void GeoSelectTool::PenUp(const GuiEvent& event) {
    if (!pressed_) return;
    pressed_ = false;
    End(event);
    if (moving_) {
        moving_ = false;
        // A move that ends where it began changes nothing.
        if (event.point != start_) {
            if (mode_ == 0) {
                window_->DragFigures(start_, event.point);
            } else {
                window_->MoveSelectionBy(start_, event.point);
            }
        }
        window_->ClearPrompt();
        window_->RestoreCurrentTool();
        return;
    }
    GeoFigure* picked = nullptr;
    window_->PickFigure(event.point, true, &picked);
}

void GeoSelectTool::PenUpDirect(uintptr_t) {
    pressed_ = false;
    moving_ = false;
    EndDrag();
}

void GeoToggleSelectTool::PenDown(const GuiEvent& event) {
    if (pressed_) return;
    BeginAt(event);
    window_->ClearPrompt();
    pressed_ = true;
    window_->ClearSnapTargets();
    last_ = event.point;
    GeoFigure* picked = nullptr;
    window_->PickFigure(event.point, false, &picked);
}

void GeoToggleSelectTool::PenMove(const GuiEvent& event) {
    if (!pressed_ || !GeoPenMovedPastJitter(last_, event.point)) return;
    Move(event);
    last_ = event.point;
    GeoFigure* picked = nullptr;
    window_->PickFigure(event.point, false, &picked);
}

void GeoToggleSelectTool::PenUp(const GuiEvent& event) {
    if (!pressed_) return;
    pressed_ = false;
    End(event);
    GeoFigure* picked = nullptr;
    window_->PickFigure(event.point, false, &picked);
    if (picked == nullptr) return;
    picked->SetFlagsB(static_cast<std::uint16_t>(picked->FlagsB() ^ kGeoBSelected));
    window_->ClearSnapTargets();
    window_->Redraw();
}

GeoFigure* GeoPickTool::Pick(std::uint32_t packed) {
    window_->SetPickFilter(filter_);
    GeoFigure* picked = nullptr;
    window_->PickFigure(packed, false, &picked);
    window_->SetPickFilter(GeoDocument::kAllKinds);
    return picked;
}

void GeoPickTool::PenDown(const GuiEvent& event) {
    if (pressed_) return;
    BeginAt(event);
    pressed_ = true;
    window_->ClearSnapTargets();
    Pick(event.point);
}

void GeoPickTool::PenMove(const GuiEvent& event) {
    if (!pressed_) return;
    Move(event);
    Pick(event.point);
}

void GeoPickTool::PenUp(const GuiEvent& event) {
    if (!pressed_) return;
    pressed_ = false;
    End(event);
    GeoFigure* picked = Pick(event.point);
    Act(event.point, picked);
    window_->RestoreCurrentTool();
}

void GeoReflectionTool::Act(std::uint32_t pen, GeoFigure* figure) {
    (void)pen;
    window_->ClearPrompt();
    const int type = figure != nullptr ? figure->TypeCode() : 0;
    if (type == 6 || type == 10 || type == 11) window_->ReflectSelection(figure);
}

}  // namespace tl
