#include "apps/geometry/geo_tools.h"

#include <cmath>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_tool_view.h"

namespace tl {

// --- the pen tool -----------------------------------------------------------------

std::uint32_t GeoPenTool::Packed(GuiPoint p) { return p.Packed(); }

void GeoIdleTool::PenUp(const GuiEvent& event) {
    const bool fromElsewhere = !pressed_;
    pressed_ = false;
    if (!fromElsewhere) return;
    HideHighlight();
    window_->Clipboard().DropAt(event.point);
    GuiSetFocus(window_);
}

void GeoIdleTool::PenDownDirect(uintptr_t) {
    if (!highlight_ && window_->Clipboard().IsDragOffered()) {
        window_->Clipboard().ToggleDropHighlight();
        highlight_ = true;
    }
}

void GeoIdleTool::PenUpDirect(uintptr_t) {
    HideHighlight();
    pressed_ = false;
}

void GeoIdleTool::HideHighlight() {
    if (!highlight_) return;
    window_->Clipboard().ToggleDropHighlight();
    highlight_ = false;
}

void GeoPenTool::EndDrag() {
    if (!Dragging()) return;
    GuiEvent event;
    event.point = Packed(Current());
    End(event);
}

void GeoPenTool::DrawSegmentFeedback(GuiPoint a, GuiPoint b) {
    GuiToolView* view = GetOwner();
    if (view == nullptr) return;
    GuiSegment s;
    s.x0 = a.x;
    s.y0 = a.y;
    s.x1 = b.x;
    s.y1 = b.y;
    view->DrawSegment(s, false);
}

void GeoPenTool::DrawCross(GuiPoint p) {
    // Two strokes two pixels each way; the centre is drawn once, by the
    // first, so that exclusive-or leaves it inked.
    DrawSegmentFeedback(GuiPoint{static_cast<std::int16_t>(p.x - 2), p.y},
                        GuiPoint{static_cast<std::int16_t>(p.x + 2), p.y});
    DrawSegmentFeedback(GuiPoint{p.x, static_cast<std::int16_t>(p.y - 2)},
                        GuiPoint{p.x, static_cast<std::int16_t>(p.y - 1)});
    DrawSegmentFeedback(GuiPoint{p.x, static_cast<std::int16_t>(p.y + 1)},
                        GuiPoint{p.x, static_cast<std::int16_t>(p.y + 2)});
}

int GeoFeedbackRadius(int dx, int dy) {
    const int squared = dx * dx + dy * dy;
    if (squared < 4) return 2;
    int r = static_cast<int>(std::sqrt(static_cast<double>(squared)));
    while (r * r < squared) ++r;
    while (r > 0 && (r - 1) * (r - 1) >= squared) --r;
    return r;
}

void GeoPenTool::DrawCircleFeedback(GuiPoint centre, GuiPoint on) {
    GuiToolView* view = GetOwner();
    if (view == nullptr) return;
    view->DrawCircleXor(centre, GeoFeedbackRadius(on.x - centre.x, on.y - centre.y), false);
}

// --- the point tool ------------------------------------------------------------------

void GeoPointTool::PenDown(const GuiEvent& event) {
    BeginAt(event);
    window_->Services().ClearSnapTargets();
    window_->Services().TrackSnapTarget(event.point);
    window_->Services().ShowPenStatus(event.point);
}

void GeoPointTool::PenMove(const GuiEvent& event) {
    if (!Dragging()) return;
    Move(event);
    window_->Services().TrackSnapTarget(event.point);
    window_->Services().ShowPenStatus(event.point);
}

void GeoPointTool::PenUp(const GuiEvent& event) {
    if (!Dragging()) return;
    End(event);
    window_->Services().TrackSnapTarget(event.point);
    window_->ClearPrompt();
    window_->Services().PlacePoint(event.point, true);
}

// --- the two-tap machine -------------------------------------------------------------------

void GeoTwoTapTool::TrackAndShow(std::uint32_t packed) {
    window_->Services().TrackSnapTarget(packed);
    window_->Services().ShowPenStatus(packed);
}

void GeoTwoTapTool::PenDown(const GuiEvent& event) {
    if (Dragging()) return;
    if (prepares_) window_->PrepareDocument();
    if (state_ == 0) {
        HideFeedback();
        state_ = 1;
    } else {
        state_ = 0;
    }
    BeginAt(event);
    window_->Services().ClearSnapTargets();
    TrackAndShow(event.point);
}

void GeoTwoTapTool::PenMove(const GuiEvent& event) {
    if (!Dragging()) return;
    Move(event);
    TrackAndShow(event.point);
}

void GeoTwoTapTool::PenUp(const GuiEvent& event) {
    if (!Dragging()) return;
    End(event);
    window_->Services().TrackSnapTarget(event.point);
    window_->ClearPrompt();
    if (state_ == 0) {
        ShowFeedback();
        window_->Services().ClearSnapHighlight();
        first_ = Packed(Current());
    } else if (state_ == 1) {
        if (CommitPoints(first_, event.point)) {
            state_ = kIdle;
            window_->Services().ClearSnapTargets();
        } else {
            ShowFeedback();
        }
    }
}

void GeoTwoTapTool::PenUpDirect(uintptr_t) {
    EndDrag();
    if (FeedbackShown()) HideFeedback();
    state_ = kIdle;
}

void GeoTwoTapTool::DrawFeedback() {
    if (state_ == 0)
        DrawCross(Current());
    else if (state_ == 1)
        DrawSegmentFeedback(GuiPoint::FromPacked(first_), Current());
}

bool GeoLineTool::CommitPoints(std::uint32_t first, std::uint32_t second) {
    window_->Services().AddTwoPointFigure(first, second, type_);
    return true;
}

bool GeoCircleTool::CommitPoints(std::uint32_t first, std::uint32_t second) {
    window_->Services().AddCircle(first, second);
    return true;
}

void GeoCircleTool::DrawFeedback() {
    if (state_ != 1) {
        GeoTwoTapTool::DrawFeedback();
        return;
    }
    const GuiPoint centre = GuiPoint::FromPacked(first_);
    DrawCircleFeedback(centre, Current());
    DrawCross(centre);
}

// --- the arc ---------------------------------------------------------------------------

void GeoArcTool::PenDown(const GuiEvent& event) {
    if (!third_) {
        GeoTwoTapTool::PenDown(event);
        return;
    }
    if (Dragging()) return;
    HideFeedback();
    BeginAt(event);
    window_->Services().ClearSnapTargets();
    window_->Services().ShowPenStatus(event.point);
}

void GeoArcTool::PenMove(const GuiEvent& event) {
    if (!third_) {
        GeoTwoTapTool::PenMove(event);
        return;
    }
    if (!Dragging()) return;
    Move(event);
    window_->Services().ShowPenStatus(event.point);
}

void GeoArcTool::PenUp(const GuiEvent& event) {
    if (!third_) {
        GeoTwoTapTool::PenUp(event);
        return;
    }
    if (!Dragging()) return;
    End(event);
    CommitPoints(first_, event.point);
    state_ = kIdle;
    window_->Services().ClearSnapTargets();
    window_->ClearPrompt();
}

bool GeoArcTool::CommitPoints(std::uint32_t first, std::uint32_t second) {
    if (!third_) {
        second_ = second;
        third_ = true;
        return false;
    }
    third_ = false;
    window_->Services().AddArc(first, second_, second);
    return true;
}

void GeoArcTool::DrawFeedback() {
    if (!third_) {
        GeoTwoTapTool::DrawFeedback();
        return;
    }
    const GuiPoint centre = GuiPoint::FromPacked(first_);
    const GuiPoint start = GuiPoint::FromPacked(second_);
    DrawCircleFeedback(centre, start);
    DrawSegmentFeedback(centre, start);
    DrawSegmentFeedback(centre, Current());
}

// --- the polygon -------------------------------------------------------------------------

void GeoPolygonTool::PenDown(const GuiEvent& event) {
    if (Dragging()) return;
    if (state_ == kIdle) {
        window_->PrepareDocument();
        state_ = 0;
        firstVertex_.Release();
    } else if (state_ == 0) {
        HideFeedback();
        state_ = 1;
    } else {
        HideFeedback();
        ++state_;
    }
    BeginAt(event);
    window_->Services().ClearSnapTargets();
    TrackAndShow(event.point);
}

void GeoPolygonTool::PenUp(const GuiEvent& event) {
    if (!Dragging()) return;
    End(event);
    window_->Services().TrackSnapTarget(event.point);
    window_->ClearPrompt();
    if (state_ == 0) {
        ShowFeedback();
        window_->Services().ClearSnapHighlight();
        first_ = Packed(Current());
        return;
    }
    if (state_ < 1) return;
    GeoFigure* made = window_->Services().AddTwoPointFigure(first_, event.point, GeoType::kSegment);
    if (auto* side = dynamic_cast<GeoSegment*>(made)) {
        sides_.Append(side);
        if (!firstVertex_.IsSet()) firstVertex_.Assign(side->EndA());
        GeoFigure* end = side->EndB();
        BcdPoint at;
        end->GetPoint(at);
        first_ = window_->Services().WorldToPixel(at);
        if (end == firstVertex_.Get()) {
            state_ = kIdle;
            sides_.Clear();
            firstVertex_.Release();
            window_->Services().ClearSnapTargets();
            return;
        }
    } else if (made != nullptr && made->TypeCode() == GeoType::kPoint && !firstVertex_.IsSet()) {
        firstVertex_.Assign(made);
    }
    ShowFeedback();
}

void GeoPolygonTool::DrawFeedback() {
    if (state_ == 0)
        DrawCross(Current());
    else if (state_ > 0)
        DrawSegmentFeedback(GuiPoint::FromPacked(first_), Current());
}

// --- the ellipse by its axes ------------------------------------------------------------------

GuiPoint GeoEllipseAxesTool::Projected(GuiPoint pen) const {
    const BcdPoint p = window_->Services().PixelToWorld(Packed(pen));
    const BcdValue along = (p.x - centre_.x) * normal_.x + (p.y - centre_.y) * normal_.y;
    const BcdPoint q(centre_.x + along * normal_.x, centre_.y + along * normal_.y);
    return GuiPoint::FromPacked(window_->Services().WorldToPixel(q));
}

bool GeoEllipseAxesTool::CommitPoints(std::uint32_t first, std::uint32_t second) {
    if (third_) return true;
    centre_ = window_->Services().PixelToWorld(first);
    const BcdPoint end = window_->Services().PixelToWorld(second);
    normal_ = BcdPoint(BcdValNegate(end.y - centre_.y), end.x - centre_.x);
    normal_.Normalize();
    second_ = second;
    third_ = true;
    return false;
}

void GeoEllipseAxesTool::PenDown(const GuiEvent& event) {
    if (!third_) {
        GeoTwoTapTool::PenDown(event);
        return;
    }
    if (Dragging()) return;
    HideFeedback();
    BeginAt(event);
    window_->Services().ShowPenStatus(event.point);
}

void GeoEllipseAxesTool::PenMove(const GuiEvent& event) {
    if (!third_) {
        GeoTwoTapTool::PenMove(event);
        return;
    }
    if (!Dragging()) return;
    const GuiPoint pen = GuiPoint::FromPacked(event.point);
    const GuiPoint now = Projected(pen);
    const GuiPoint before = Projected(Current());
    if (now.x != before.x || now.y != before.y) Move(event);
    window_->Services().ShowPenStatus(event.point);
}

void GeoEllipseAxesTool::PenUp(const GuiEvent& event) {
    if (!third_) {
        GeoTwoTapTool::PenUp(event);
        return;
    }
    if (!Dragging()) return;
    End(event);
    const GuiPoint third = Projected(GuiPoint::FromPacked(event.point));
    third_ = false;
    window_->Services().AddEllipseByAxes(first_, second_, Packed(third));
    state_ = kIdle;
    window_->Services().ClearSnapTargets();
    window_->ClearPrompt();
}

void GeoEllipseAxesTool::DrawFeedback() {
    if (!third_) {
        GeoTwoTapTool::DrawFeedback();
        return;
    }
    const GuiPoint centre = GuiPoint::FromPacked(first_);
    DrawSegmentFeedback(centre, GuiPoint::FromPacked(second_));
    DrawSegmentFeedback(centre, Projected(Current()));
}

// --- the conics by three points ---------------------------------------------------------------

bool GeoConicTool::CommitPoints(std::uint32_t first, std::uint32_t second) {
    (void)first;
    if (third_) return true;
    second_ = second;
    third_ = true;
    return false;
}

void GeoConicTool::PenDown(const GuiEvent& event) {
    if (!third_) {
        GeoTwoTapTool::PenDown(event);
        return;
    }
    if (Dragging()) return;
    HideFeedback();
    BeginAt(event);
    window_->Services().ClearSnapTargets();
    TrackAndShow(event.point);
}

void GeoConicTool::PenMove(const GuiEvent& event) {
    if (!third_) {
        GeoTwoTapTool::PenMove(event);
        return;
    }
    if (!Dragging()) return;
    Move(event);
    TrackAndShow(event.point);
}

void GeoConicTool::PenUp(const GuiEvent& event) {
    if (!third_) {
        GeoTwoTapTool::PenUp(event);
        return;
    }
    if (!Dragging()) return;
    End(event);
    third_ = false;
    window_->Services().AddConicByPoints(first_, second_, event.point, variant_);
    state_ = kIdle;
    window_->Services().ClearSnapTargets();
    window_->ClearPrompt();
}

void GeoConicTool::DrawFeedback() {
    if (!third_) {
        GeoTwoTapTool::DrawFeedback();
        return;
    }
    const GuiPoint a = GuiPoint::FromPacked(first_);
    const GuiPoint b = GuiPoint::FromPacked(second_);
    if (variant_ == 2) {
        DrawSegmentFeedback(a, b);
        DrawCross(Current());
    } else {
        DrawSegmentFeedback(a, Current());
        DrawSegmentFeedback(b, Current());
    }
}

}  // namespace tl
