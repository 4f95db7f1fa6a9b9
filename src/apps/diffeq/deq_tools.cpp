#include "apps/diffeq/deq_tools.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_marker.h"
#include "apps/diffeq/deq_plot_view.h"
#include "apps/diffeq/deq_sheets.h"
#include "apps/diffeq/deq_solver.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

GuiPoint Centre(const GuiRect& r) {
    return GuiPoint{static_cast<std::int16_t>((r.left + r.right) / 2),
                    static_cast<std::int16_t>((r.top + r.bottom) / 2)};
}

// The event's client point on the screen.
GuiPoint ScreenPixel(const DeqPlotView* view, const GuiEvent& event) {
    const GuiPoint p = GuiPoint::FromPacked(event.point);
    if (!view) return p;
    return GuiPoint{static_cast<std::int16_t>(p.x + view->Client().left),
                    static_cast<std::int16_t>(p.y + view->Client().top)};
}

}  // namespace

// ---- the pen held during a drag ----

void DeqPenHold::Hold(GuiObject* view) {
    if (held_ || !view || view->HasStatus(GuiStatus::kModal)) return;
    GuiPushModal(view);
    if (view->HasStatus(GuiStatus::kModal)) held_ = std::make_unique<GuiWatch>(view);
}

void DeqPenHold::Release() {
    if (!held_) return;
    GuiObject* held = held_->Get();
    held_.reset();
    if (held) GuiPopModal(held);
}

// ---- base ----

DeqPlotView* DeqTool::View() const {
    return DeqToolView(*this);
}

std::uint16_t DeqTool::Key(const GuiEvent& event) {
    if (busy_ != 0) return 1;
    int dx = 0, dy = 0;
    switch (event.code) {
        case DeqToolKey::kUp:
            dy = 1;
            break;
        case DeqToolKey::kDown:
            dy = -1;
            break;
        case DeqToolKey::kLeft:
            dx = -1;
            break;
        case DeqToolKey::kRight:
            dx = 1;
            break;
        default:
            return 0;
    }
    busy_ = 1;
    const bool taken = Step(dx, dy);
    busy_ = 0;
    return taken ? 1 : 0;
}

bool DeqTool::Step(int dx, int dy) {
    DeqPlotView* view = View();
    if (!view) return false;
    view->PanByPixels(GuiPoint{static_cast<std::int16_t>(kKeyPanPixels * dx),
                               static_cast<std::int16_t>(-kKeyPanPixels * dy)});
    return true;
}

std::string DeqTool::ReadoutText() const {
    if (DeqIsNonFinite(readoutPoint_.x) || DeqIsNonFinite(readoutPoint_.y)) return {};
    const MbString point = readoutPoint_.ToText();
    return std::string("x,y:") + (point.Text() ? point.Text() : "");
}

void DeqTool::ShowReadout(bool clear) {
    DeqShowStatusText(clear ? "" : ReadoutText().c_str());
}

// ---- cursor ----

DeqCursorTool::DeqCursorTool(DeqPlotView* view) : DeqTool(view) {
    if (view) pixel_ = Centre(view->Client());
    UpdateFromPixel();
    if (view) {
        marker_ = new DeqMarker(pixel_, DeqMarker::Kind::kBlink);
        view->GuiObject::Add(marker_, false);
        marker_->Show();
    }
    ShowReadout(false);
}

DeqCursorTool::~DeqCursorTool() {
    DeqRemoveMarker(marker_);
}

void DeqCursorTool::PlaceMarker() {
    if (marker_) marker_->CenterOn(pixel_);
}

void DeqCursorTool::HideFeedback() {
    if (marker_) marker_->Hide();
}

std::uint16_t DeqCursorTool::Kind() const {
    return DeqToolKind::kCursor;
}

void DeqCursorTool::SetPixel(const GuiEvent& event) {
    pixel_ = ScreenPixel(View(), event);
    UpdateFromPixel();
    PlaceMarker();
    ShowReadout(false);
}

void DeqCursorTool::PenDown(const GuiEvent& event) {
    dragging_ = 1;
    pen_.Hold(View());
    SetPixel(event);
}

void DeqCursorTool::PenMove(const GuiEvent& event) {
    if (dragging_ != 0) SetPixel(event);
}

void DeqCursorTool::PenUp(const GuiEvent& event) {
    (void)event;
    pen_.Release();
    dragging_ = 0;
}

void DeqCursorTool::StepByPixels(int dx, int dy) {
    pixel_.x = static_cast<std::int16_t>(pixel_.x + dx);
    pixel_.y = static_cast<std::int16_t>(pixel_.y - dy);
}

void DeqCursorTool::UpdateFromPixel() {
    if (DeqPlotView* view = View(); view && view->Canvas()) readoutPoint_ = view->PixelToWorld(pixel_);
}

bool DeqCursorTool::Step(int dx, int dy) {
    DeqPlotView* view = View();
    if (!view) return false;
    HideFeedback();
    StepByPixels(dx, dy);
    readoutPoint_ = view->PixelToWorld(pixel_);
    // The view pans to keep the point: the cursor stays on it.
    if (view->FollowPoint(readoutPoint_)) {
        view->Document()->ApplyViewToCanvas(*view->Canvas());
        pixel_ = view->WorldToPixel(readoutPoint_);
        UpdateFromPixel();
    }
    PlaceMarker();
    if (marker_) marker_->Show();
    ShowReadout(false);
    return true;
}

void DeqCursorTool::ShowFeedback() {
    PlaceMarker();
    if (marker_) marker_->Show();
    ShowReadout(false);
}

// ---- field point ----

DeqFieldPointTool::DeqFieldPointTool(DeqPlotView* view) : DeqCursorTool(view) {
    UpdateFromPixel();
    PlaceMarker();
    ShowReadout(false);
}

std::uint16_t DeqFieldPointTool::Kind() const {
    return DeqToolKind::kFieldPoint;
}

void DeqFieldPointTool::SnapTo(BcdPoint point) {
    DeqPlotView* view = View();
    if (!view || !view->Canvas() || !view->Document()) return;
    BcdValue u, v;
    snapped_ = view->Document()->SnapToFieldSample(*view->Canvas(), point, u, v) ? 1 : 0;
    readoutPoint_ = point;
    if (snapped_ == 0) return;
    worldPoint_ = BcdPoint(u, v);
    pixel_ = view->WorldToPixel(point);
}

void DeqFieldPointTool::UpdateFromPixel() {
    if (DeqPlotView* view = View(); view && view->Canvas()) SnapTo(view->PixelToWorld(pixel_));
}

void DeqFieldPointTool::StepByPixels(int dx, int dy) {
    DeqPlotView* view = View();
    if (!view || !view->Document()) return;
    DeqDocument& doc = *view->Document();
    BcdPoint next = readoutPoint_;
    if (dx != 0) next.x = next.x + doc.FieldCellWidth() * BcdValue::BcdValFromInt(dx);
    if (dy != 0) next.y = next.y + doc.FieldCellHeight() * BcdValue::BcdValFromInt(dy);
    SnapTo(next);
}

bool DeqFieldPointTool::Step(int dx, int dy) {
    DeqPlotView* view = View();
    if (!view) return false;
    HideFeedback();
    StepByPixels(dx, dy);
    PlaceMarker();
    if (marker_) marker_->Show();
    ShowReadout(false);
    return true;
}

std::string DeqFieldPointTool::ReadoutText() const {
    std::string text = DeqTool::ReadoutText();
    DeqPlotView* view = View();
    if (text.empty() || snapped_ == 0 || !view || !view->Document()) return text;
    // A slope field has one component, the slope; a phase plane two.
    if (view->Document()->EquationKind() == 2) {
        const MbString vector = worldPoint_.ToText();
        return text + " x',y':" + (vector.Text() ? vector.Text() : "");
    }
    return text + " y':" + DeqValueText(worldPoint_.x);
}

// ---- trace ----

DeqTraceTool::DeqTraceTool(DeqPlotView* view) : DeqCursorTool(view) {
    UpdateFromPixel();
    ShowReadout(false);
}

std::uint16_t DeqTraceTool::Kind() const {
    return DeqToolKind::kTrace;
}

void DeqTraceTool::StepByPixels(int dx, int dy) {
    DeqPlotView* view = View();
    if (!view) return;
    if (curve_ < 0) {
        UpdateFromPixel();
        if (curve_ < 0) return;
    }
    BcdPoint world = readoutPoint_;
    if (view->StepAlongCurves(dy != 0 ? -dy : 0, dy != 0 ? 0 : dx, curve_, point_, world)) {
        readoutPoint_ = world;
        pixel_ = view->WorldToPixel(world);
    }
}

bool DeqTraceTool::Step(int dx, int dy) {
    DeqPlotView* view = View();
    if (!view) return false;
    StepByPixels(dx, dy);
    if (view->FollowPoint(readoutPoint_)) {
        view->Document()->ApplyViewToCanvas(*view->Canvas());
        pixel_ = view->WorldToPixel(readoutPoint_);
    }
    PlaceMarker();
    if (marker_) marker_->Show();
    ShowReadout(false);
    return true;
}

void DeqTraceTool::UpdateFromPixel() {
    DeqPlotView* view = View();
    if (!view || !view->Canvas()) return;
    GuiPoint pixel = pixel_;
    BcdPoint world;
    if (view->NearestPoint(pixel, world, curve_, point_)) {
        pixel_ = pixel;
        readoutPoint_ = world;
    }
}

// ---- modify and select ----

DeqModifyTool::DeqModifyTool(DeqPlotView* view, bool selectOnly)
    : DeqTool(view), selectOnly_(selectOnly ? 1 : 0) {}

DeqModifyTool::~DeqModifyTool() {
    DeqRemoveMarker(marker_);
}

void DeqModifyTool::HideFeedback() {
    if (marker_) marker_->Hide();
}

std::uint16_t DeqModifyTool::Kind() const {
    return selectOnly_ != 0 ? DeqToolKind::kSelect : DeqToolKind::kModify;
}

void DeqModifyTool::SetPixel(const GuiEvent& event) {
    pixel_ = ScreenPixel(View(), event);
    if (DeqPlotView* view = View(); view && view->Canvas()) readoutPoint_ = view->PixelToWorld(pixel_);
}

void DeqModifyTool::PenDown(const GuiEvent& event) {
    DeqPlotView* view = View();
    if (!view || !view->Document()) return;
    SetPixel(event);
    const GuiPoint pen = pixel_;
    hit_ = view->HitInitialCondition(pen);
    moved_ = hit_ < 0 ? 1 : 0;
    offset_ = GuiPoint{0, 0};
    if (hit_ >= 0) {
        DeqInitialCondition* c = view->Document()->GetInitialCondition(hit_);
        if (c) {
            readoutPoint_ = c->GetPoint();
            const GuiPoint at = view->WorldToPixel(readoutPoint_);
            offset_ = GuiPoint{static_cast<std::int16_t>(at.x - pen.x),
                               static_cast<std::int16_t>(at.y - pen.y)};
            pixel_ = at;
        }
    }
    if (selectOnly_ == 0 || hit_ >= 0) {
        dragging_ = 1;
        DeqRemoveMarker(marker_);
        marker_ = new DeqMarker(pixel_, DeqMarker::Kind::kDrag);
        view->GuiObject::Add(marker_, false);
        marker_->Show();
        ShowReadout(false);
        pen_.Hold(view);
    }
    PenMove(event);
}

void DeqModifyTool::PenMove(const GuiEvent& event) {
    if (dragging_ == 0) return;
    const GuiPoint pen = ScreenPixel(View(), event);
    const int x = pen.x + offset_.x;
    const int y = pen.y + offset_.y;
    if (std::abs(x - pixel_.x) > kMoveSlack || std::abs(y - pixel_.y) > kMoveSlack) moved_ = 1;
    if (moved_ != 0) {
        SetPixel(event);
        pixel_.x = static_cast<std::int16_t>(pixel_.x + offset_.x);
        pixel_.y = static_cast<std::int16_t>(pixel_.y + offset_.y);
        if (DeqPlotView* view = View()) readoutPoint_ = view->PixelToWorld(pixel_);
        if (marker_) marker_->CenterOn(pixel_);
        ShowReadout(false);
    }
}

void DeqModifyTool::PenUp(const GuiEvent& event) {
    DeqRemoveMarker(marker_);
    pen_.Release();
    DeqPlotView* view = View();
    if (dragging_ == 0 || !view) return;
    dragging_ = 0;
    if (moved_ != 0 && (selectOnly_ == 0 || hit_ >= 0)) {
        SetPixel(event);
        pixel_.x = static_cast<std::int16_t>(pixel_.x + offset_.x);
        pixel_.y = static_cast<std::int16_t>(pixel_.y + offset_.y);
        readoutPoint_ = view->PixelToWorld(pixel_);
        GuiRect grown = view->Client();
        grown.left = static_cast<std::int16_t>(grown.left - kMoveSlack);
        grown.top = static_cast<std::int16_t>(grown.top - kMoveSlack);
        grown.right = static_cast<std::int16_t>(grown.right + kMoveSlack);
        grown.bottom = static_cast<std::int16_t>(grown.bottom + kMoveSlack);
        const bool inside = pixel_.x >= grown.left && pixel_.x <= grown.right &&
                            pixel_.y >= grown.top && pixel_.y <= grown.bottom;
        if (inside) {
            if (hit_ < 0)
                view->AddInitialConditionAt(pixel_, true);
            else
                view->MoveInitialCondition(hit_, readoutPoint_);
        }
    }
    if (selectOnly_ == 0) {
        // Modify is for one change: Select takes over.
        if (GuiMessageQueue* queue = GuiGetMessageQueue(); queue && view->Parent()) {
            GuiMessage m;
            m.type = GuiSignalType(DeqToolKind::kSelect, 8);
            m.target = view->Parent();
            m.source = view;
            queue->PushReplace(m);
        }
    }
}

// ---- pan ----

std::uint16_t DeqPanTool::Kind() const {
    return DeqToolKind::kPan;
}

void DeqPanTool::PenDown(const GuiEvent& event) {
    pixel_ = GuiPoint::FromPacked(event.point);
    dragging_ = 1;
    previewShown_ = 0;
    saved_.clear();
    DeqPlotView* view = View();
    GuiScreen* screen = GuiGetScreen();
    if (!view || !screen) return;
    pen_.Hold(view);
    GuiRect r = view->Client();
    r.left = static_cast<std::int16_t>(r.left + kSavedInset);
    r.top = static_cast<std::int16_t>(r.top + kSavedInset);
    r.right = static_cast<std::int16_t>(r.right - kSavedInset);
    r.bottom = static_cast<std::int16_t>(r.bottom - kSavedInset);
    if (r.right < r.left || r.bottom < r.top) return;
    savedRect_ = r;
    saved_.reserve(static_cast<std::size_t>(r.Width()) * static_cast<std::size_t>(r.Height()));
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) saved_.push_back(static_cast<std::uint8_t>(screen->GetPixel(x, y)));
}

void DeqPanTool::PenMove(const GuiEvent& event) {
    DeqPlotView* view = View();
    GuiScreen* screen = GuiGetScreen();
    if (dragging_ == 0 || saved_.empty() || !view || !screen) return;
    const GuiPoint pen = GuiPoint::FromPacked(event.point);
    const int dx = pen.x - pixel_.x;
    const int dy = pen.y - pixel_.y;
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1) return;
    // The live preview: the cleared view, its border, and the saved picture
    // where the movement puts it.
    const GuiRect& c = view->Client();
    screen->BeginDraw(view);
    screen->Invalidate(c);
    for (int y = c.top; y <= c.bottom; ++y)
        for (int x = c.left; x <= c.right; ++x) screen->PutPixelClipped(view, x, y, 0, kGuiModeCopy);
    view->DrawBorder();
    std::size_t i = 0;
    for (int y = savedRect_.top; y <= savedRect_.bottom; ++y)
        for (int x = savedRect_.left; x <= savedRect_.right; ++x, ++i)
            if (saved_[i] != 0) screen->PutPixelClipped(view, x + dx, y + dy, 1, kGuiModeCopy);
    screen->EndDraw();
    previewShown_ = 1;
}

void DeqPanTool::PenUp(const GuiEvent& event) {
    pen_.Release();
    if (dragging_ == 0) return;
    dragging_ = 0;
    saved_.clear();
    const GuiPoint pen = GuiPoint::FromPacked(event.point);
    const int dx = pixel_.x - pen.x;
    const int dy = pixel_.y - pen.y;
    DeqPlotView* view = View();
    // A pixel's wobble is no pan; a preview shown on the way is taken back.
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
        if (previewShown_ != 0 && view) view->InvalidateAndRedraw();
        previewShown_ = 0;
        return;
    }
    previewShown_ = 0;
    if (view) view->PanByPixels(GuiPoint{static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy)});
    pixel_ = pen;
}

// ---- zoom box ----

void DeqZoomBoxTool::PenDown(const GuiEvent& event) {
    if (DeqToolView(*this)) BeginAt(event);
}

void DeqZoomBoxTool::PenUp(const GuiEvent& event) {
    const bool dragged = Dragging();
    End(event);
    DeqPlotView* view = DeqToolView(*this);
    if (!dragged || !view || !view->Canvas()) return;
    GuiRect r;
    r.SetNormalized(Start().Packed(), Current().Packed());
    const GuiRect& client = view->Client();
    r.SetSaturated(r.left + client.left, r.top + client.top, r.right + client.left,
                   r.bottom + client.top);
    if (r.right - r.left < kMinPixels || r.bottom - r.top < kMinPixels) return;
    view->SavePreviousView();
    view->SetViewBox(view->Canvas()->PixelRectToBox(r));
}

GuiTool* DeqMakeTool(std::uint16_t kind, DeqPlotView* view) {
    switch (kind) {
        case kGraphZoomBoxToolKind:
            return new DeqZoomBoxTool(view);
        case DeqToolKind::kCursor:
            return new DeqCursorTool(view);
        case DeqToolKind::kFieldPoint:
            return new DeqFieldPointTool(view);
        case DeqToolKind::kModify:
            return new DeqModifyTool(view, false);
        case DeqToolKind::kPan:
            return new DeqPanTool(view);
        case DeqToolKind::kTrace:
            return new DeqTraceTool(view);
        case DeqToolKind::kSelect:
            return new DeqModifyTool(view, true);
        default:
            return nullptr;
    }
}

}  // namespace tl
