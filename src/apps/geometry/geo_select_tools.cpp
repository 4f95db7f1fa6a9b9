#include "apps/geometry/geo_select_tools.h"

#include <cstdlib>
#include <memory>

#include "algebra/kernel/cas_modes.h"
#include "apps/geometry/figures/geo_angle.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_window.h"
#include "base/os_clip_data.h"
#include "base/setup_flags.h"
#include "gui/gui_drag_tool.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_tool_view.h"
#include "gui/gui_window.h"
#include "numbers/bcd_constants.h"

namespace tl {

bool GeoPenMovedPastJitter(std::uint32_t from, std::uint32_t to) {
    const int dx = GuiPackedX(to) - GuiPackedX(from);
    const int dy = GuiPackedY(to) - GuiPackedY(from);
    return std::abs(dx) > 1 || std::abs(dy) > 1;
}

bool GeoSelectTool::Moved(std::uint32_t packed) const { return GeoPenMovedPastJitter(last_, packed); }

GuiRect GeoSelectTool::SelectionRect() const {
    GuiRect r = window_->Services().SelectionScreenRect();
    const GuiToolView* view = GetOwner();
    if (view == nullptr) return r;
    // From the window's client origin to the view's.
    const int dx = window_->Client().left - view->Client().left;
    const int dy = window_->Client().top - view->Client().top;
    r.left = static_cast<std::int16_t>(r.left + dx);
    r.right = static_cast<std::int16_t>(r.right + dx);
    r.top = static_cast<std::int16_t>(r.top + dy);
    r.bottom = static_cast<std::int16_t>(r.bottom + dy);
    return r;
}

void GeoSelectTool::DrawRect() { GuiDrawXorBox(GetOwner(), rect_); }

void GeoSelectTool::ShowRect() {
    if (rectShown_) return;
    rectShown_ = true;
    DrawRect();
}

void GeoSelectTool::HideRect() {
    if (!rectShown_) return;
    rectShown_ = false;
    DrawRect();
}

void GeoSelectTool::DrawOverlay() {
    GeoPenTool::DrawOverlay();
    if (rectShown_) DrawRect();
}

void GeoSelectTool::PenDown(const GuiEvent& event) {
    if (pressed_) return;
    BeginAt(event);
    window_->ClearPrompt();
    pressed_ = true;
    window_->Services().ClearSnapTargets();
    start_ = last_ = event.point;
    GeoFigure* picked = nullptr;
    moving_ = window_->Services().PickFigure(event.point, false, &picked);
    if (moving_) {
        // The selection's box goes with the pen until it is lifted.
        HideRect();
        rect_ = SelectionRect();
        ShowRect();
    }
    // The window offers the selection while the pen is down; a press on it
    // may carry it out to another window, so the view does not hold the pen.
    GuiSetPointerOwner(window_);
    if (moving_) LetPenGo();
}

void GeoSelectTool::PenMove(const GuiEvent& event) {
    if (!pressed_) return;
    if (moving_) {
        if (event.point == last_) return;
        Move(event);
        HideRect();
        const int dx = GuiPackedX(event.point) - GuiPackedX(last_);
        const int dy = GuiPackedY(event.point) - GuiPackedY(last_);
        rect_.left = static_cast<std::int16_t>(rect_.left + dx);
        rect_.right = static_cast<std::int16_t>(rect_.right + dx);
        rect_.top = static_cast<std::int16_t>(rect_.top + dy);
        rect_.bottom = static_cast<std::int16_t>(rect_.bottom + dy);
        ShowRect();
        last_ = event.point;
        window_->Services().ShowMoveVector(start_, last_);
        return;
    }
    if (!Moved(event.point)) return;
    Move(event);
    last_ = event.point;
    GeoFigure* picked = nullptr;
    // Over the selection its box shows: a press there would move it.
    if (window_->Services().PickFigure(event.point, false, &picked)) {
        if (!rectShown_) {
            rect_ = SelectionRect();
            ShowRect();
        }
    } else {
        HideRect();
    }
}

void GeoSelectTool::PenUp(const GuiEvent& event) {
    if (!pressed_) return;
    pressed_ = false;
    End(event);
    HideRect();
    if (moving_) {
        moving_ = false;
        // A move that ends where it began changes nothing.
        if (event.point != start_) {
            if (mode_ == 0) {
                window_->Services().DragFigures(start_, event.point);
            } else {
                window_->Services().MoveSelectionBy(start_, event.point);
            }
        }
        // The dragged selection is still selected: the status line names
        // it again in place of the move vector.
        if (mode_ == 0)
            window_->Measure().ShowSelectionText();
        else
            window_->ClearPrompt();
        window_->RestoreCurrentTool();
        return;
    }
    GeoFigure* picked = nullptr;
    window_->Services().PickFigure(event.point, true, &picked);
    // The press emptied the status line; it names what is selected now.
    window_->Measure().ShowSelectionText();
}

void GeoSelectTool::PenDownDirect(uintptr_t) {
    // A new stroke, or the pen back from a drag out: nothing is on offer.
    pressed_ = false;
    moving_ = false;
}

void GeoSelectTool::PenUpDirect(uintptr_t) {
    HideRect();
    // The selection carried out of the sheet stays on offer to the object
    // the pen comes up over; it moves nothing here.
    pressed_ = pressed_ && moving_;
    if (pressed_) window_->ClearPrompt();
    moving_ = false;
    EndDrag();
}

void GeoSelectTool::Hook(uintptr_t slot) {
    auto* answer = reinterpret_cast<std::unique_ptr<OsClipData>*>(slot);
    if (!pressed_ || answer == nullptr || !GuiIsPointerOwner(window_)) return;
    *answer = window_->Clipboard().AnswerDragRequest();
}

void GeoToggleSelectTool::PenDown(const GuiEvent& event) {
    if (pressed_) return;
    BeginAt(event);
    window_->ClearPrompt();
    pressed_ = true;
    window_->Services().ClearSnapTargets();
    last_ = event.point;
    GeoFigure* picked = nullptr;
    window_->Services().PickFigure(event.point, false, &picked);
}

void GeoToggleSelectTool::PenMove(const GuiEvent& event) {
    if (!pressed_ || !GeoPenMovedPastJitter(last_, event.point)) return;
    Move(event);
    last_ = event.point;
    GeoFigure* picked = nullptr;
    window_->Services().PickFigure(event.point, false, &picked);
}

void GeoToggleSelectTool::PenUp(const GuiEvent& event) {
    if (!pressed_) return;
    pressed_ = false;
    End(event);
    GeoFigure* picked = nullptr;
    window_->Services().PickFigure(event.point, false, &picked);
    if (picked == nullptr) return;
    window_->Doc().SetSelected(picked, picked->IsSelected() == 0);
    window_->Services().ClearSnapTargets();
    // The bar, the menus that follow the selection and the status line
    // show the selection as it now is.
    window_->Measure().RefreshSelection();
    window_->Measure().ShowSelectionText();
    window_->Redraw();
}

GeoFigure* GeoPickTool::Pick(std::uint32_t packed) {
    window_->SetPickFilter(filter_);
    GeoFigure* picked = nullptr;
    window_->Services().PickFigure(packed, false, &picked);
    window_->SetPickFilter(GeoDocument::kAllKinds);
    return picked;
}

void GeoPickTool::PenDown(const GuiEvent& event) {
    if (pressed_) return;
    BeginAt(event);
    pressed_ = true;
    window_->Services().ClearSnapTargets();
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
    if (type == GeoType::kLine || type == GeoType::kSegment || type == GeoType::kRay)
        window_->Construction().ReflectSelection(figure);
}

namespace {

constexpr int kMsgDilation = 1166;
constexpr int kMsgScale = 1381;
constexpr int kMsgRotation = 1192;
constexpr int kMsgAngle = 230;

bool FiniteBelowTenMillion(const BcdValue& v) {
    if (!GeoIsPlainReal(v)) return false;
    return BcdValAbs(v) < BcdValue::BcdValFromInt(10000000);
}

bool NotTiny(const BcdValue& v) { return !(BcdValAbs(v) * BcdValue::BcdValFromInt(1000000000) * 10 < BcdValue::BcdValFromInt(1)); }

}  // namespace

bool GeoDilationFactorAccepted(const BcdValue& factor) { return FiniteBelowTenMillion(factor) && NotTiny(factor); }

bool GeoRotationAngleAccepted(const BcdValue& angle, BcdValue& radians) {
    if (!FiniteBelowTenMillion(angle)) return false;
    radians = GeoAngleSettingToRadians(angle);
    return NotTiny(radians);
}

void GeoDilationTool::Act(std::uint32_t pen, GeoFigure* figure) {
    window_->ClearPrompt();
    BcdValue factor = BcdValue::BcdValFromInt(1) / 2;
    std::uint16_t result = 0;
    {
        const GeoAngleUnitScope unit(OsGetFlag39Mode());
        result = window_->Construction().InputValue(kMsgDilation, kMsgScale, factor);
    }
    if (result != GuiButtonId::kOk || !GeoDilationFactorAccepted(factor)) return;
    GeoFigure* centre = figure;
    if (centre == nullptr) {
        centre = window_->Services().PlacePoint(pen, false);
    } else {
        window_->PrepareDocument();
    }
    window_->Construction().DilateSelection(centre, factor);
}

void GeoRotationTool::Act(std::uint32_t pen, GeoFigure* figure) {
    window_->ClearPrompt();
    const int setting = OsGetFlag38Mode();
    BcdValue angle;
    if (setting == 1) {
        BcdReal r;
        BcdMakeHalfPi(r);
        angle = BcdValue(r);
    } else {
        angle = BcdValue::BcdValFromInt(setting == 2 ? 100 : 90);
    }
    std::uint16_t result = 0;
    {
        const GeoAngleUnitScope unit(setting);
        result = window_->Construction().InputValue(kMsgRotation, kMsgAngle, angle);
    }
    BcdValue radians;
    if (result != GuiButtonId::kOk || !GeoRotationAngleAccepted(angle, radians)) return;
    GeoFigure* centre = figure;
    if (centre == nullptr) {
        centre = window_->Services().PlacePoint(pen, false);
    } else {
        window_->PrepareDocument();
    }
    window_->Construction().RotateSelection(centre, radians);
}

}  // namespace tl
