#include "apps/system/bitmap/bmp_tool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "apps/system/bitmap/bmp_canvas.h"
#include "apps/system/bitmap/bmp_commands.h"
#include "apps/system/bitmap/bmp_geometry.h"
#include "apps/system/bitmap/bmp_state.h"
#include "gui/gui_container.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_application.h"

namespace tl {

namespace {

constexpr std::uint16_t kBackspace = GuiEditKeys::Key::kBackspace;
constexpr std::uint16_t kUp = 606, kDown = 607, kLeft = 608, kRight = 609;

bool InBox(std::uint32_t centre, int margin, std::uint32_t p) {
    return std::abs(GuiPackedX(p) - GuiPackedX(centre)) <= margin &&
           std::abs(GuiPackedY(p) - GuiPackedY(centre)) <= margin;
}

// The nearest scroll bar of the type among the children of the focus object
// and of each of its ancestors.
GuiObject* FindScrollBar(std::uint8_t type) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    for (GuiObject* o = pm ? pm->GetFocusObject() : nullptr; o; o = o->Parent())
        for (GuiObject* c = o->FirstChild(); c; c = c->NextSibling())
            if (c->TypeCode() == type) return c;
    return nullptr;
}

}  // namespace

BmpAskTextFn& BmpAskText() {
    return BmpGlobals().askText;
}

// ---- base ----

BmpTool::BmpTool(BmpCanvas* canvas, std::uint16_t id) : GuiTool(canvas), canvas_(canvas), id_(id) {
    if (canvas_) start_ = end_ = GuiPackPoint(0, 0);
}

GuiPen BmpTool::GetPen() const {
    return canvas_ ? canvas_->Pen() : GuiPen{};
}

int BmpTool::GetWidth() const {
    return canvas_ ? canvas_->PenWidth() : 1;
}

int BmpTool::GetPattern() const {
    return canvas_ ? canvas_->Pattern() : 0;
}

std::uint16_t BmpTool::ColourCommand() const {
    return canvas_ ? canvas_->ColourCommand() : BmpCmd::kBlack;
}

int BmpTool::DrawModeOf() const {
    return canvas_ ? canvas_->DrawMode() : 0;
}

void BmpTool::Store(std::uint32_t point) {
    (movingStart_ ? start_ : end_) = point;
}

std::uint32_t BmpTool::MapPoint(const GuiEvent& event) {
    const std::uint32_t p = canvas_ ? canvas_->EventToPicture(event.point) : event.point;
    Store(p);
    return p;
}

std::uint32_t BmpTool::MapPointRaw(const GuiEvent& event) {
    const GuiRect& f = canvas_->Frame();
    const std::uint32_t p = BmpPack(event.X() + f.left, event.Y() + f.top);
    Store(p);
    return p;
}

GuiRect BmpTool::Bounds() const {
    return BmpSpan(start_, end_);
}

void BmpTool::RedrawCanvas() {
    if (canvas_) canvas_->Redraw();
}

void BmpTool::Render(int mode, bool invalidate) {
    if (!canvas_) return;
    renderMode_ = mode;
    canvas_->BeginDraw(mode == 1);
    if (invalidate) canvas_->InvalidatePictureRect(Bounds());
    DrawShape();
    if (showHandles_) {
        canvas_->DrawHandle(start_, kHandleRadius);
        canvas_->DrawHandle(end_, kHandleRadius);
    }
    canvas_->EndDraw(mode == 1);
}

void BmpTool::Refresh() {
    if (count_ == 2) {
        Render(1, true);
        RedrawCanvas();
    }
}

void BmpTool::Finish() {
    if (!canvas_) return;
    if (count_ == 2) {
        showHandles_ = false;
        Render(1, true);
        canvas_->Commit();
    }
    count_ = 0;
    showHandles_ = false;
    canvas_->DropScratch();
    RedrawCanvas();
}

void BmpTool::PenDown(const GuiEvent& event) {
    if (!canvas_) return;
    movingStart_ = false;
    const std::uint32_t p = canvas_->EventToPicture(event.point);
    if (count_ >= 1 && InBox(start_, kGrabMargin, p)) {
        if (count_ == 1)
            count_ = 0;
        else
            movingStart_ = true;
    }
    const bool grabbedEnd = !movingStart_ && count_ == 2 && InBox(end_, kGrabMargin, p);
    if (!movingStart_ && !grabbedEnd) {
        if (count_ == 2) {
            showHandles_ = false;
            Render(1, true);
            canvas_->Commit();
            count_ = 0;
        }
        canvas_->DropScratch();
        RedrawCanvas();
        const std::uint32_t q = MapPoint(event);
        showHandles_ = true;
        count_ = count_ + 1 > 2 ? 1 : count_ + 1;
        if (count_ == 1) start_ = q;
        canvas_->SnapshotUndo();
        canvas_->TakeScratch();
    }
    canvas_->CapturePen();
    dragging_ = true;
    PenMove(event);
}

void BmpTool::PenMove(const GuiEvent& event) {
    if (!dragging_ || !canvas_) return;
    const std::uint32_t p = MapPoint(event);
    if (count_ == 1) start_ = end_ = p;
    Render(1, true);
    RedrawCanvas();
}

void BmpTool::PenUp(const GuiEvent&) {
    dragging_ = false;
    if (!canvas_) return;
    canvas_->ReleasePen();
    RedrawCanvas();
}

std::uint16_t BmpTool::OnChar(const GuiEvent& event) {
    if (!canvas_) return 0;
    if (event.code == '+') {
        canvas_->ZoomIn();
        return 1;
    }
    if (event.code == '-') {
        canvas_->ZoomOut();
        return 1;
    }
    return 0;
}

void BmpTool::PostUndo() {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    OsApplication* app = OsCurrentApplication();
    if (!queue || !app) return;
    GuiMessage m;
    m.type = GuiSignalType(BmpCmd::kUndoRedo, 8);
    m.target = app;
    queue->Push(m);
}

void BmpTool::Scroll(std::uint16_t key) {
    const bool vertical = key == kUp || key == kDown;
    GuiObject* bar = FindScrollBar(vertical ? GuiType::kVScrollBar : GuiType::kHScrollBar);
    if (!bar) return;
    const bool first = key == kUp || key == kLeft;
    GuiMessage m;
    m.type = GuiSignalType(first ? GuiScrollBar::kFirstArrowId : GuiScrollBar::kSecondArrowId, 8);
    m.target = bar;
    bar->Message(m);
}

std::uint16_t BmpTool::OnKey(const GuiEvent& event) {
    switch (event.code) {
        case kBackspace:
            Finish();
            PostUndo();
            return 1;
        case kUp:
        case kDown:
        case kLeft:
        case kRight:
            Scroll(std::uint16_t(event.code));
            return 1;
        default:
            return 0;
    }
}

// ---- pencil and eraser ----

BmpPencilTool::BmpPencilTool(BmpCanvas* canvas, std::uint16_t id, std::uint8_t reserved)
    : BmpTool(canvas, id), reserved_(reserved) {}

GuiPen BmpPencilTool::StrokePen() const {
    return GetPen();
}

int BmpPencilTool::StrokeWidth() const {
    return GetWidth();
}

int BmpEraserTool::StrokeWidth() const {
    return 2 * GetWidth();
}

void BmpPencilTool::PenDown(const GuiEvent& event) {
    if (!canvas_) return;
    canvas_->SnapshotUndo();
    renderMode_ = 0;
    canvas_->BeginDraw(false);
    start_ = MapPoint(event);
    canvas_->DrawDot(start_, StrokePen().outline, StrokeWidth());
    dragging_ = true;
    canvas_->CapturePen();
    canvas_->EndDraw(false);
    RedrawCanvas();
}

void BmpPencilTool::PenMove(const GuiEvent& event) {
    if (!dragging_ || !canvas_) return;
    const std::uint32_t previous = end_;
    const std::uint32_t p = MapPoint(event);
    if (p == previous) return;
    canvas_->BeginDraw(false);
    const int mode = canvas_->CanvasMode();
    canvas_->SetCanvasMode(0);
    canvas_->DrawLineTo(previous, p, StrokePen(), StrokeWidth());
    canvas_->SetCanvasMode(mode);
    canvas_->EndDraw(false);
    RedrawCanvas();
}

void BmpPencilTool::PenUp(const GuiEvent&) {
    dragging_ = false;
    if (canvas_) canvas_->ReleasePen();
}

// ---- lines ----

void BmpLineTool::DrawShape() {
    if (count_ == 0 || start_ == end_ || !canvas_) return;
    canvas_->DrawLineTo(start_, end_, GetPen(), GetWidth());
}

void BmpVectorTool::DrawShape() {
    if (count_ == 0 || start_ == end_ || !canvas_) return;
    canvas_->DrawArrow(start_, end_, GetPen(), GetWidth());
}

std::uint32_t BmpSnapLineTool::MapPoint(const GuiEvent& event) {
    std::uint32_t p = BmpTool::MapPoint(event);
    if (!dragging_ || count_ != 2) return p;
    const std::uint32_t c = movingStart_ ? end_ : start_;
    const int cx = GuiPackedX(c), cy = GuiPackedY(c);
    const int dx = cx - GuiPackedX(p), dy = cy - GuiPackedY(p);
    const int ratio = dy == 0 ? 99999 : dx * 100 / dy;
    if (std::abs(ratio) >= 42 && std::abs(ratio) <= 241)
        p = BmpPack(ratio < 0 ? cx + dy : cx - dy, GuiPackedY(p));
    else if (std::abs(dy) < std::abs(dx))
        p = BmpPack(GuiPackedX(p), cy);
    else
        p = BmpPack(cx, GuiPackedY(p));
    Store(p);
    return p;
}

// ---- polygon ----

void BmpPolygonTool::PenDown(const GuiEvent& event) {
    if (!canvas_) return;
    movingStart_ = false;
    const std::uint32_t p = canvas_->EventToPicture(event.point);
    if (points_.empty()) {
        canvas_->SnapshotUndo();
        canvas_->TakeScratch();
    }
    int hit = -1;
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (InBox(points_[i], kPointMargin, p)) {
            hit = int(i);
            break;
        }
    if (hit < 0) {
        points_.push_back(MapPoint(event));
        showHandles_ = true;
        grabbed_ = int(points_.size()) - 1;
    } else if (hit == 0 && points_.size() >= 2) {
        Finish();
        return;
    } else {
        grabbed_ = hit;
    }
    canvas_->CapturePen();
    dragging_ = true;
}

void BmpPolygonTool::PenMove(const GuiEvent& event) {
    if (!dragging_ || !canvas_) return;
    const std::uint32_t p = MapPoint(event);
    if (grabbed_ >= 0 && grabbed_ < int(points_.size())) points_[std::size_t(grabbed_)] = p;
    Render(1, true);
    RedrawCanvas();
}

void BmpPolygonTool::PenUp(const GuiEvent&) {
    dragging_ = false;
    grabbed_ = -1;
    if (!canvas_) return;
    canvas_->ReleasePen();
    Render(1, true);
    RedrawCanvas();
}

void BmpPolygonTool::Finish() {
    if (canvas_ && points_.size() >= 2) {
        points_.push_back(points_.front());
        showHandles_ = false;
        Render(1, true);
        canvas_->Commit();
    }
    points_.clear();
    count_ = 0;
    showHandles_ = false;
    grabbed_ = -1;
    if (canvas_) {
        canvas_->DropScratch();
        RedrawCanvas();
    }
}

GuiRect BmpPolygonTool::Bounds() const {
    if (points_.empty()) return BmpTool::Bounds();
    GuiRect r = BmpSpan(points_.front(), points_.front());
    for (std::uint32_t p : points_) r.UnionWith(BmpSpan(p, p));
    return r;
}

void BmpPolygonTool::DrawShape() {
    if (!points_.empty() && canvas_) canvas_->DrawPolygon(points_, GetPen(), GetWidth());
}

void BmpPolygonTool::Render(int mode, bool invalidate) {
    if (!canvas_) return;
    renderMode_ = mode;
    canvas_->BeginDraw(mode == 1);
    if (invalidate) canvas_->InvalidatePictureRect(Bounds());
    DrawShape();
    if (showHandles_)
        for (std::uint32_t p : points_) canvas_->DrawHandle(p, kHandleRadius);
    canvas_->EndDraw(mode == 1);
}

// ---- rectangles, ellipses, circles ----

void BmpRectTool::DrawShape() {
    if (count_ == 0 || start_ == end_ || !canvas_) return;
    const GuiRect r = Bounds();
    const GuiPen pen = GetPen();
    if (pen.Filled()) canvas_->FillPatternRect(r, GetPattern(), GetWidth());
    const GuiPen outline{pen.outline, pen.fill, 0};
    const int width = GetWidth(), mode = DrawModeOf();
    canvas_->PaintTarget(r, [&](GuiScreen& s) { s.DrawRectangle(canvas_, r, outline, width, mode); });
}

std::uint32_t BmpSquareTool::MapPoint(const GuiEvent& event) {
    std::uint32_t p = BmpTool::MapPoint(event);
    if (!dragging_ || count_ != 2) return p;
    const std::uint32_t c = movingStart_ ? end_ : start_;
    const int dx = GuiPackedX(p) - GuiPackedX(c), dy = GuiPackedY(p) - GuiPackedY(c);
    const int side = std::min(std::abs(dx), std::abs(dy));
    p = BmpPack(dx >= 0 ? GuiPackedX(c) + side : GuiPackedX(c) - side,
             dy >= 0 ? GuiPackedY(c) + side : GuiPackedY(c) - side);
    Store(p);
    return p;
}

GuiRect BmpEllipseTool::Bounds() const {
    GuiRect r = BmpSpan(start_, end_);
    if ((r.bottom - r.top) % 2 != 0) r.bottom = std::int16_t(r.bottom + 1);
    return r;
}

void BmpEllipseTool::DrawShape() {
    if (count_ == 0 || start_ == end_ || !canvas_) return;
    const GuiRect r = Bounds();
    const GuiPen pen = GetPen();
    const int width = GetWidth(), mode = DrawModeOf();
    canvas_->PaintTarget(r, [&](GuiScreen& s) { s.DrawEllipse(canvas_, r, pen, width, mode); });
}

int BmpCircleTool::Radius() const {
    const double w = std::abs(GuiPackedX(end_) - GuiPackedX(start_)) + 1;
    const double h = std::abs(GuiPackedY(end_) - GuiPackedY(start_)) + 1;
    return int(std::sqrt(w * w + h * h));
}

GuiRect BmpCircleTool::Bounds() const {
    const int r = Radius();
    return GuiRect(BmpC16(GuiPackedX(start_) - r), BmpC16(GuiPackedY(start_) - r), BmpC16(GuiPackedX(start_) + r),
                   BmpC16(GuiPackedY(start_) + r));
}

void BmpCircleTool::DrawShape() {
    if (count_ == 0 || start_ == end_ || !canvas_) return;
    const int radius = Radius();
    const GuiPen pen = GetPen();
    const int width = GetWidth(), mode = DrawModeOf();
    const int x = GuiPackedX(start_), y = GuiPackedY(start_);
    canvas_->PaintTarget(Bounds(), [&](GuiScreen& s) { s.DrawCircle(canvas_, x, y, radius, pen, width, mode); });
}

// ---- hand ----

void BmpHandTool::PenDown(const GuiEvent& event) {
    if (!canvas_) return;
    frame_ = canvas_->Frame();
    start_ = MapPointRaw(event);
    dragging_ = true;
    canvas_->CapturePen();
}

void BmpHandTool::PenMove(const GuiEvent& event) {
    if (!dragging_ || !canvas_ || !canvas_->Parent()) return;
    const std::uint32_t p = MapPointRaw(event);
    const GuiRect& c = canvas_->Parent()->Client();
    const int width = frame_.Width(), height = frame_.Height();
    int left = frame_.left + GuiPackedX(p) - GuiPackedX(start_);
    int top = frame_.top + GuiPackedY(p) - GuiPackedY(start_);
    left = std::max(left, c.right - width + 1);
    top = std::max(top, c.bottom - height + 1);
    left = std::min<int>(left, c.left);
    top = std::min<int>(top, c.top);
    canvas_->MoveTo(left, top);
    if (auto* window = dynamic_cast<GuiWindow*>(canvas_->Parent())) window->CheckScrollBars();
    canvas_->Parent()->InvalidateClient();
    canvas_->Parent()->Draw();
}

void BmpHandTool::PenUp(const GuiEvent& event) {
    if (dragging_) {
        MapPointRaw(event);
        dragging_ = false;
    }
    if (canvas_) canvas_->ReleasePen();
}

// ---- the factory ----

BmpTool* BmpMakeTool(BmpCanvas* canvas, std::uint16_t command) {
    switch (command) {
        case BmpCmd::kSelect: return new BmpSelectTool(canvas);
        case BmpCmd::kHand: return new BmpHandTool(canvas);
        case BmpCmd::kEraser: return new BmpEraserTool(canvas);
        case BmpCmd::kLine: return new BmpLineTool(canvas);
        case BmpCmd::kVector: return new BmpVectorTool(canvas);
        case BmpCmd::kSnapLine: return new BmpSnapLineTool(canvas);
        case BmpCmd::kPolygon: return new BmpPolygonTool(canvas);
        case BmpCmd::kText: return new BmpTextTool(canvas);
        case BmpCmd::kRectangle: return new BmpRectTool(canvas);
        case BmpCmd::kSquare: return new BmpSquareTool(canvas);
        case BmpCmd::kEllipse: return new BmpEllipseTool(canvas);
        case BmpCmd::kCircle: return new BmpCircleTool(canvas);
        default: return new BmpPencilTool(canvas, BmpCmd::kPencil, canvas ? canvas->ReservedFlag() : 0);
    }
}

}  // namespace tl
