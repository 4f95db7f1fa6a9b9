#include "apps/system/bitmap/bmp_canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "apps/system/bitmap/bmp_commands.h"
#include "apps/system/bitmap/bmp_geometry.h"
#include "apps/system/bitmap/bmp_state.h"
#include "apps/system/bitmap/bmp_tool.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"

namespace tl {

namespace {

constexpr std::uint8_t kPatternRows[BmpCanvas::kPatternCount][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
    {0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55},
    {0x33, 0x33, 0xcc, 0xcc, 0x33, 0x33, 0xcc, 0xcc},
    {0xee, 0xdd, 0xbb, 0x77, 0xee, 0xdd, 0xbb, 0x77},
    {0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa},
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},
    {0x77, 0xbb, 0xdd, 0xee, 0x77, 0xbb, 0xdd, 0xee},
    {0xff, 0x00, 0xff, 0x00, 0xff, 0x00, 0xff, 0x00},
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},
};

BmpDrawTarget& Target() {
    return BmpGlobals().drawTarget;
}

void Redirect(GuiObject* object, GuiBitmap* bitmap) {
    if (GuiScreen* s = GuiGetScreen()) s->BeginBitmapDraw(object, bitmap);
}

void EndRedirect(GuiObject* object) {
    if (GuiScreen* s = GuiGetScreen()) s->EndBitmapDraw(object);
}

bool BitAt(const GuiBitmap& b, int x, int y) {
    const int stride = (b.width + 7) / 8;
    return (b.data[std::size_t(y) * std::size_t(stride) + std::size_t(x / 8)] & (0x80 >> (x % 8))) != 0;
}

void SetBit(GuiBitmap& b, int x, int y, bool on) {
    const int stride = (b.width + 7) / 8;
    std::uint8_t& byte = b.data[std::size_t(y) * std::size_t(stride) + std::size_t(x / 8)];
    const std::uint8_t bit = std::uint8_t(0x80 >> (x % 8));
    byte = on ? std::uint8_t(byte | bit) : std::uint8_t(byte & ~bit);
}

}  // namespace

const GuiBitmap& BmpPatternBitmap(int n) {
    static GuiBitmap patterns[BmpCanvas::kPatternCount];
    int index = n % BmpCanvas::kPatternCount;
    if (index < 0) index = 9;
    GuiBitmap& b = patterns[index];
    if (b.data == nullptr) {
        b = GuiPictureOver(kPatternRows[index], 8, 8);
    }
    return b;
}

void BmpBeginBitmapDraw(GuiObject* object, GuiBitmap* bitmap) {
    BmpDrawTarget& t = Target();
    if (t.count == 0) {
        Redirect(object, bitmap);
        t.object = object;
        t.bitmap = bitmap;
        t.count = 1;
    } else if (t.bitmap == bitmap) {
        ++t.count;
    } else {
        EndRedirect(t.object);
        t.savedObject = t.object;
        t.savedBitmap = t.bitmap;
        Redirect(object, bitmap);
        t.object = object;
        t.bitmap = bitmap;
    }
}

void BmpEndBitmapDraw(GuiObject* /*object*/, GuiBitmap* bitmap) {
    BmpDrawTarget& t = Target();
    if (t.count == 0 || t.bitmap != bitmap) return;
    if (--t.count > 0) return;
    EndRedirect(t.object);
    t.object = nullptr;
    t.bitmap = nullptr;
    if (t.savedBitmap) {
        t.object = t.savedObject;
        t.bitmap = t.savedBitmap;
        t.count = 1;
        t.savedObject = nullptr;
        t.savedBitmap = nullptr;
        Redirect(t.object, t.bitmap);
    }
}

// ---- undo record ----

BmpUndoRecord::BmpUndoRecord(BmpCanvas* canvas, GuiPicture* picture)
    : copy_(picture ? picture->CloneBitmap() : nullptr), canvas_(canvas), picture_(picture) {}

BmpUndoRecord::~BmpUndoRecord() {
    Finish();
    if (canvas_) canvas_->UndoRecordGone(this);
}

void BmpUndoRecord::Finish() {
    GuiBitmapDelete(copy_);
    copy_ = nullptr;
}

void BmpUndoRecord::Run() {
    // Without a copy (no memory was left for it) there is nothing to swap.
    if (!canvas_ || !picture_ || !copy_) return;
    const std::uint16_t tool = canvas_->CurrentToolId();
    canvas_->SelectTool(tool);
    GuiBitmap* current = picture_->TakeBitmap();
    picture_->SetBitmap(copy_);
    copy_ = current;
    canvas_->SelectTool(tool);
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
        GuiMessage m;
        m.type = GuiSignalType(BmpCmd::kRefreshAll, 8);
        m.target = canvas_->Parent();
        queue->PushOrMerge(m);
    }
    canvas_->SyncSize();
    canvas_->Redraw();
}

// ---- canvas ----

BmpCanvas::BmpCanvas(const GuiRect& area, GuiPicture* picture, const std::uint8_t* options)
    : GuiToolView(area, 0), picture_(picture) {
    reserved_ = options ? options[2] : 0;
    SetTool(new BmpPencilTool(this, BmpCmd::kPencil, reserved_));
}

BmpCanvas::~BmpCanvas() {
    GuiToolRef tool;
    GetTool(tool);
    if (auto* t = dynamic_cast<BmpTool*>(tool.Get())) {
        t->End();
        t->SetCanvas(nullptr);
    }
    tool.Drop();
    SetTool(nullptr);
    ReleasePen();
    if (undo_) undo_->ForgetCanvas();
    undo_ = nullptr;
    ownedUndo_.reset();
    DropScratch();
}

BmpTool* BmpCanvas::CurrentTool() {
    GuiToolRef tool;
    GetTool(tool);
    return dynamic_cast<BmpTool*>(tool.Get());
}

std::uint16_t BmpCanvas::CurrentToolId() {
    BmpTool* tool = CurrentTool();
    return tool ? tool->Id() : 0;
}

void BmpCanvas::FinishTool() {
    if (BmpTool* tool = CurrentTool()) tool->Finish();
}

void BmpCanvas::RefreshTool() {
    if (BmpTool* tool = CurrentTool()) tool->Refresh();
    Redraw();
}

GuiPlacedPicture* BmpCanvas::FloatingPicture() {
    auto* select = dynamic_cast<BmpSelectTool*>(CurrentTool());
    return select && select->Floating() ? &select->FloatingPicture() : nullptr;
}

void BmpCanvas::SelectTool(std::uint16_t command) {
    FinishTool();
    DropScratch();
    SetTool(BmpMakeTool(this, command));
}

void BmpCanvas::ReplaceTool(BmpTool* tool) {
    GuiToolRef old;
    GetTool(old);
    if (auto* t = dynamic_cast<BmpTool*>(old.Get())) t->End();
    old.Drop();
    SetTool(tool);
}

// ---- zoom ----

void BmpCanvas::SyncSize() {
    if (picture_ && picture_->Bitmap() && parent_) {
        const GuiRect r(frame_.left, frame_.top, BmpC16(frame_.left + picture_->Width() * factor_ - 1),
                        BmpC16(frame_.top + picture_->Height() * factor_ - 1));
        if (r != frame_) Resize(r);
    }
    FinishTool();
}

void BmpCanvas::Resize(const GuiRect& frame) {
    ++resizeDepth_;
    GuiToolView::Resize(frame);
    if (resizeDepth_ < 10) FitParentScrollBars();
    --resizeDepth_;
}

void BmpCanvas::FitParentScrollBars() {
    auto* window = dynamic_cast<GuiWindow*>(parent_);
    if (!window || !window->IsShown()) return;
    const GuiObject* vBefore = window->VerticalBar();
    const GuiObject* hBefore = window->HorizontalBar();
    window->CheckScrollBars();
    if (window->VerticalBar() != vBefore || window->HorizontalBar() != hBefore)
        GuiToolView::Resize(frame_);
}

void BmpCanvas::SetZoom(int level) {
    level = std::clamp(level, 1, kMaxZoomLevel);
    GuiRect client = parent_ ? parent_->Client() : frame_;
    const int cx = ((client.left + client.right) / 2 - frame_.left) / factor_;
    const int cy = ((client.top + client.bottom) / 2 - frame_.top) / factor_;
    level_ = level;
    factor_ = 1 << (level - 1);
    SyncSize();
    ScrollToCentre(GuiPackPoint(BmpC16(cx * factor_), BmpC16(cy * factor_)));
    if (parent_) {
        parent_->InvalidateClient();
        parent_->Draw();
    }
}

void BmpCanvas::ZoomIn() {
    if (level_ + 1 <= kMaxZoomLevel) SetZoom(level_ + 1);
}

void BmpCanvas::ZoomOut() {
    if (level_ - 1 >= 1) SetZoom(level_ - 1);
}

void BmpCanvas::MoveTo(int left, int top) {
    const int dx = left - frame_.left, dy = top - frame_.top;
    if (dx == 0 && dy == 0) return;
    GuiRect r(BmpC16(left), BmpC16(top), BmpC16(frame_.right + dx), BmpC16(frame_.bottom + dy));
    GuiToolView::Resize(r);
}

void BmpCanvas::ScrollToCentre(std::uint32_t point) {
    if (!parent_) return;
    const GuiRect& c = parent_->Client();
    const int width = frame_.right - frame_.left, height = frame_.bottom - frame_.top;
    int left = (c.left + c.right) / 2 - GuiPackedX(point);
    int top = (c.top + c.bottom) / 2 - GuiPackedY(point);
    if (left + width < c.right) left = c.right - width;
    if (left > c.left) left = c.left;
    if (top + height < c.bottom) top = c.bottom - height;
    if (top > c.top) top = c.top;
    MoveTo(left, top);
    if (auto* window = dynamic_cast<GuiWindow*>(parent_)) window->CheckScrollBars();
}

void BmpCanvas::ScrollIntoView(const GuiRect& r) {
    if (!parent_) return;
    const GuiRect& c = parent_->Client();
    int dx = 0, dy = 0;
    if (r.right > c.right) dx = c.right - r.right;
    if (r.left + dx < c.left) dx = c.left - r.left;
    if (r.bottom > c.bottom) dy = c.bottom - r.bottom;
    if (r.top + dy < c.top) dy = c.top - r.top;
    if (dx || dy) {
        MoveTo(frame_.left + dx, frame_.top + dy);
        if (auto* window = dynamic_cast<GuiWindow*>(parent_)) window->CheckScrollBars();
        parent_->InvalidateClient();
        parent_->Draw();
    }
}

// ---- pen ----

void BmpCanvas::SetWidth(std::uint16_t value) {
    if (value >= BmpCmd::kWidth1 && value <= BmpCmd::kWidth4) penWidth_ = std::uint8_t(value - 2266);
}

void BmpCanvas::SetColour(std::uint16_t value) {
    penColour_ = value == BmpCmd::kBlack ? 1 : 0;
}

void BmpCanvas::SetFill(std::uint16_t value) {
    if (value == BmpCmd::kFillWhite) {
        fillFlag_ = true, fillColour_ = 0, pattern_ = 0;
    } else if (value == BmpCmd::kFillBlack) {
        fillFlag_ = true, fillColour_ = 1, pattern_ = 1;
    } else if (value > BmpCmd::kFillBlack && value < BmpCmd::kFillLast) {
        fillFlag_ = true, fillColour_ = 1, pattern_ = std::uint8_t(value - BmpCmd::kFillWhite);
    } else if (value == BmpCmd::kFillLast) {
        fillFlag_ = false, fillColour_ = 0, pattern_ = 9;
    }
}

std::uint16_t BmpCanvas::FillCommand() const {
    if (!fillFlag_) return BmpCmd::kFillLast;
    return std::uint16_t(BmpCmd::kFillWhite + pattern_);
}

int BmpCanvas::DrawMode() const {
    const int mode = CanvasMode();
    return mode == 4 && penColour_ == 0 ? 0 : mode;
}

// ---- scratch ----

void BmpCanvas::TakeScratch() {
    if (!picture_ || !picture_->Bitmap()) {
        scratch_.reset();
        return;
    }
    GuiBitmap* copy = picture_->CloneBitmap();
    if (!copy) {
        scratch_.reset();
        return;
    }
    if (scratch_)
        scratch_->SetBitmap(copy);
    else
        scratch_ = std::make_unique<GuiPicture>(copy);
}

void BmpCanvas::DropScratch() {
    scratch_.reset();
}

GuiBitmap* BmpCanvas::TargetBitmap() const {
    if (drawTarget_) return drawTarget_;
    if (scratch_ && scratch_->Bitmap()) return scratch_->Bitmap();
    return picture_ ? picture_->Bitmap() : nullptr;
}

void BmpCanvas::BeginDraw(bool preview) {
    if (preview && scratch_ && scratch_->Bitmap() && picture_) {
        scratch_->Assign(*picture_);
        drawTarget_ = scratch_->Bitmap();
    } else {
        drawTarget_ = picture_ ? picture_->Bitmap() : nullptr;
    }
    if (drawTarget_) BmpBeginBitmapDraw(this, drawTarget_);
}

void BmpCanvas::EndDraw(bool /*preview*/) {
    if (drawTarget_) BmpEndBitmapDraw(this, drawTarget_);
    drawTarget_ = nullptr;
}

void BmpCanvas::Commit() {
    if (scratch_ && scratch_->Bitmap() && picture_) picture_->Assign(*scratch_);
}

// ---- undo ----

void BmpCanvas::SnapshotUndo() {
    auto* record = new BmpUndoRecord(this, picture_);
    const BmpUndoRecord* previous = undo_;
    undo_ = record;
    record->OsSetInputHandlerToApp();
    const auto& current = GuiGlobals().os.inputHandler;
    if (current && current() == record) {
        // The application owns it now (and dropped the previous record).
        if (ownedUndo_.get() == previous) ownedUndo_.reset();
        undo_ = record;
        return;
    }
    ownedUndo_.reset(record);
    undo_ = record;
}

void BmpCanvas::UndoRecordGone(BmpUndoRecord* record) {
    if (undo_ == record) undo_ = nullptr;
}

// ---- primitives ----

void BmpCanvas::InvalidatePictureRect(const GuiRect& r) {
    if (GuiScreen* s = GuiGetScreen()) s->Invalidate(ToScreen(r));
}

void BmpCanvas::PaintTarget(const GuiRect& pictureRect, const std::function<void(GuiScreen&)>& paint) {
    GuiBitmap* target = TargetBitmap();
    GuiScreen* s = GuiGetScreen();
    if (!target || !s) return;
    BmpBeginBitmapDraw(this, target);
    paint(*s);
    BmpEndBitmapDraw(this, target);
    InvalidatePictureRect(pictureRect);
}

void BmpCanvas::DrawDot(std::uint32_t point, int colour, int width) {
    GuiBitmap* target = TargetBitmap();
    GuiScreen* s = GuiGetScreen();
    if (!target || !s) return;
    const int x = GuiPackedX(point), y = GuiPackedY(point);
    BmpBeginBitmapDraw(this, target);
    if (width <= 1) {
        // A one-pixel block: the clipped pixel operation also asks for the
        // screen's drawing area, which a bitmap target does not have.
        const int mode = colour == 0 && CanvasMode() == 4 ? 0 : CanvasMode();
        s->DrawRectangle(this, GuiRect(BmpC16(x), BmpC16(y), BmpC16(x), BmpC16(y)),
                         GuiPen{std::uint8_t(colour), std::uint8_t(colour), GuiPen::kFilled}, 0, mode);
    } else {
        const int left = x - width / 2, top = y - width / 2;
        const GuiRect r(BmpC16(left), BmpC16(top), BmpC16(left + width - 1), BmpC16(top + width - 1));
        s->DrawRectangle(this, r, GuiPen{std::uint8_t(colour), std::uint8_t(colour), GuiPen::kFilled}, 0,
                         kGuiModeCopy);
    }
    BmpEndBitmapDraw(this, target);
    GuiRect r(BmpC16(x - width), BmpC16(y - width), BmpC16(x + width), BmpC16(y + width));
    InvalidatePictureRect(r);
}

void BmpCanvas::DrawLineTo(std::uint32_t a, std::uint32_t b, const GuiPen& pen, int width) {
    GuiBitmap* target = TargetBitmap();
    GuiScreen* s = GuiGetScreen();
    if (!target || !s) return;
    BmpBeginBitmapDraw(this, target);
    s->DrawLine(this, GuiPackedX(a), GuiPackedY(a), GuiPackedX(b), GuiPackedY(b), pen, width, DrawMode());
    BmpEndBitmapDraw(this, target);
    InvalidatePictureRect(BmpSpan(a, b).Inflate(width));
}

void BmpCanvas::DrawArrow(std::uint32_t a, std::uint32_t b, const GuiPen& pen, int width) {
    DrawLineTo(a, b, pen, width);
    const int dx = GuiPackedX(b) - GuiPackedX(a);
    const int dy = GuiPackedY(a) - GuiPackedY(b);
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    const double theta = std::atan2(double(dy), double(dx)) / kDegree;
    const int length = width + 7;
    for (const double turn : {225.0, 135.0}) {
        const double angle = (turn - theta) * kDegree;
        const int x = GuiPackedX(b) + int(length * std::cos(angle));
        const int y = GuiPackedY(b) + int(length * std::sin(angle));
        DrawLineTo(b, GuiPackPoint(BmpC16(x), BmpC16(y)), pen, width);
    }
}

void BmpCanvas::DrawHandle(std::uint32_t point, int radius) {
    GuiBitmap* target = TargetBitmap();
    GuiScreen* s = GuiGetScreen();
    if (!target || !s) return;
    BmpBeginBitmapDraw(this, target);
    s->DrawCircle(this, GuiPackedX(point), GuiPackedY(point), radius, GuiPen{1, 1, 0}, 1, kGuiModeCopy);
    BmpEndBitmapDraw(this, target);
    InvalidatePictureRect(BmpSpan(point, point).Inflate(radius + 1));
}

void BmpCanvas::DrawPolygon(std::span<const std::uint32_t> points, const GuiPen& pen, int width) {
    GuiBitmap* target = TargetBitmap();
    GuiScreen* s = GuiGetScreen();
    if (!target || !s || points.empty()) return;
    BmpBeginBitmapDraw(this, target);
    s->DrawPolygon(this, points, pen, width);
    BmpEndBitmapDraw(this, target);
    GuiRect r = BmpSpan(points.front(), points.front());
    for (std::uint32_t p : points) r.UnionWith(BmpSpan(p, p));
    InvalidatePictureRect(r.Inflate(width));
}

void BmpCanvas::FillPatternRect(const GuiRect& rect, int pattern, int width) {
    GuiBitmap* target = TargetBitmap();
    if (!target || !target->data) return;
    if (!(rect.Width() > width && rect.Height() > width)) return;
    const GuiBitmap& tile = BmpPatternBitmap(pattern);
    const int mode = DrawMode();
    const int left = std::max(rect.left + width, 0), top = std::max(rect.top + width, 0);
    const int right = std::min(rect.right - width, int(target->width) - 1);
    const int bottom = std::min(rect.bottom - width, int(target->height) - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const bool ink = BitAt(tile, (x - rect.left) % 8, (y - rect.top) % 8);
            if (ink || mode != 4) SetBit(*target, x, y, ink);
        }
    InvalidatePictureRect(rect);
}

void BmpCanvas::WipeRect(const GuiRect& rect) {
    GuiScreen* s = GuiGetScreen();
    if (!picture_ || !picture_->Bitmap() || !s) return;
    BmpBeginBitmapDraw(this, picture_->Bitmap());
    s->DrawRectangle(this, rect, GuiPen{0, 0, GuiPen::kFilled}, 0, kGuiModeCopy);
    BmpEndBitmapDraw(this, picture_->Bitmap());
    InvalidatePictureRect(rect);
}

// ---- coordinates ----

std::uint32_t BmpCanvas::ToPicture(std::uint32_t p) const {
    return GuiPackPoint(BmpC16((GuiPackedX(p) - frame_.left) / factor_),
                        BmpC16((GuiPackedY(p) - frame_.top) / factor_));
}

std::uint32_t BmpCanvas::EventToPicture(std::uint32_t p) const {
    return GuiPackPoint(BmpC16(GuiPackedX(p) / factor_), BmpC16(GuiPackedY(p) / factor_));
}

GuiRect BmpCanvas::ToScreen(const GuiRect& r) const {
    return GuiRect(BmpC16(r.left * factor_ + frame_.left), BmpC16(r.top * factor_ + frame_.top),
                   BmpC16((r.right + 1) * factor_ - 1 + frame_.left),
                   BmpC16((r.bottom + 1) * factor_ - 1 + frame_.top));
}

// ---- whole-picture commands ----

void BmpCanvas::ClearAll() {
    if (CurrentToolId() != BmpCmd::kSelect) SelectTool(BmpCmd::kSelect);
    if (auto* select = dynamic_cast<BmpSelectTool*>(CurrentTool())) select->FloatingPicture().Free();
    DropScratch();
    if (picture_ && picture_->Bitmap()) {
        SnapshotUndo();
        WipeRect(GuiRect(0, 0, BmpC16(picture_->Width()), BmpC16(picture_->Height())));
    }
    Redraw();
}

void BmpCanvas::SelectAll() {
    if (CurrentToolId() != BmpCmd::kSelect) SelectTool(BmpCmd::kSelect);
    BmpTool* tool = CurrentTool();
    if (!tool) return;
    GuiEvent down{GuiEventType::kPenDown, 0, GuiPackPoint(0, 0)};
    tool->PenDown(down);
    GuiEvent up{GuiEventType::kPenUp, 0,
                GuiPackPoint(BmpC16(frame_.right - frame_.left), BmpC16(frame_.bottom - frame_.top))};
    tool->PenUp(up);
}

void BmpCanvas::InvertSelection() {
    if (GuiPlacedPicture* f = FloatingPicture()) {
        f->Invert();
        RefreshTool();
    }
}

void BmpCanvas::FlipVertical() {
    if (GuiPlacedPicture* f = FloatingPicture()) {
        f->FlipVertical();
        RefreshTool();
    }
}

void BmpCanvas::FlipHorizontal() {
    if (GuiPlacedPicture* f = FloatingPicture()) {
        f->FlipHorizontal();
        RefreshTool();
    }
}

void BmpCanvas::Rotate180() {
    if (GuiPlacedPicture* f = FloatingPicture()) {
        f->FlipHorizontal();
        f->FlipVertical();
        RefreshTool();
    }
}

// ---- pen capture, drawing ----

bool BmpCanvas::PenCaptured() const {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm && pm->TopModal() == this;
}

void BmpCanvas::CapturePen() {
    if (!PenCaptured()) GuiPushModal(this);
}

void BmpCanvas::ReleasePen() {
    if (PenCaptured()) GuiPopModal(this);
}

void BmpCanvas::Redraw() {
    if (!IsShown()) return;
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    s->BeginDraw(this);
    s->Invalidate(Visible());
    DrawSelf(*s);
    s->EndDraw();
}

// Only the visible part is magnified: a large picture at zoom 4 would need a
// magnified copy far bigger than the screen.
void BmpCanvas::DrawSelf(GuiScreen& s) {
    const GuiPicture* shown = Shown();
    const GuiBitmap* bitmap = shown ? shown->Bitmap() : nullptr;
    if (!bitmap || !bitmap->data) return;
    if (factor_ == 1) {
        s.DrawBitmap(this, frame_.left, frame_.top, bitmap, 0, kGuiModeCopy);
        return;
    }
    GuiRect area = GuiRect::Intersection(Visible(), frame_);
    if (s.InvalidationCount() != 0) area.IntersectWith(s.InvalidRect());
    if (area.IsEmpty()) return;
    const int x0 = std::max(0, (area.left - frame_.left) / factor_);
    const int y0 = std::max(0, (area.top - frame_.top) / factor_);
    const int x1 = std::min(int(bitmap->width) - 1, (area.right - frame_.left) / factor_);
    const int y1 = std::min(int(bitmap->height) - 1, (area.bottom - frame_.top) / factor_);
    if (x1 < x0 || y1 < y0) return;
    const int width = (x1 - x0 + 1) * factor_, height = (y1 - y0 + 1) * factor_;
    const int stride = (width + 7) / 8;
    std::vector<std::uint8_t> rows(std::size_t(stride) * std::size_t(height), 0);
    for (int y = y0; y <= y1; ++y) {
        std::uint8_t* row = &rows[std::size_t((y - y0) * factor_) * std::size_t(stride)];
        for (int x = x0; x <= x1; ++x) {
            if (!BitAt(*bitmap, x, y)) continue;
            for (int k = 0; k < factor_; ++k) {
                const int bx = (x - x0) * factor_ + k;
                row[bx / 8] = std::uint8_t(row[bx / 8] | (0x80 >> (bx % 8)));
            }
        }
        for (int k = 1; k < factor_; ++k)
            std::copy(row, row + stride, row + std::size_t(k) * std::size_t(stride));
    }
    GuiBitmap magnified;
    magnified.flags = GuiBitmap::kNotOwned;
    magnified.width = std::uint16_t(width);
    magnified.height = std::uint16_t(height);
    magnified.data = rows.data();
    s.DrawBitmap(this, frame_.left + x0 * factor_, frame_.top + y0 * factor_, &magnified, 0, kGuiModeCopy);
}

uint16_t BmpCanvas::Message(GuiMessage& m) {
    if (m.type == GuiMsg::kShow) {
        const uint16_t answer = GuiToolView::Message(m);
        SyncSize();
        return answer;
    }
    return GuiToolView::Message(m);
}

}  // namespace tl
