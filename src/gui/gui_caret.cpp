#include "gui/gui_caret.h"

#include "gui/gui_message_queue.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

// Every other pixel of the dotted bar.
constexpr uint32_t kDottedPattern = 0xAAAAAAAA;

}  // namespace

// ---- the interface ----

GuiCaretInterface::~GuiCaretInterface() {
    if (GuiGlobals().activeCaret == this) GuiGlobals().activeCaret = nullptr;
}

void GuiCaretInterface::Attach(GuiObject* widget, int shape, const GuiCaretShape& record) {
    GuiGlobals().activeEdit = widget;
    GuiGlobals().activeCaret = this;
    shape_ = shape;
    record_ = record;
    height_ = record.height - 2;
}

int GuiCaretInterface::ShapeKind() const {
    switch (shape_) {
        case GuiCaretKind::kBar:
        case GuiCaretKind::kDottedBar:
            return 1;
        case GuiCaretKind::kBlock:
            return 2;
        default:
            return -1;
    }
}

int GuiCaretInterface::Height() const {
    return height_;
}

// ---- the caret object ----

GuiCaret::GuiCaret() : GuiObject(GuiRect(), 0, 1) {}

GuiCaret::~GuiCaret() {
    Detach();
    GuiState& s = GuiGlobals();
    if (s.caret == this) {
        s.caret = nullptr;
        s.caretRefs = 0;
    }
}

uint16_t GuiCaret::Message(GuiMessage& message) {
    if (message.type == GuiMsg::kTimer && placed_) Toggle();
    return GuiObject::Message(message);
}

void GuiCaret::Attach(GuiObject* widget, int shape, const GuiCaretShape& record) {
    if (placed_) Hide();
    GuiCaretInterface::Attach(widget, shape, record);
    pen_ = GuiPen{1, 0, 0};
    if (!timerRunning_) {
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
            queue->SetTimer(this, kTimerId, kBlinkTicks, kBlinkTicks);
            timerRunning_ = 1;
        }
    }
}

bool GuiCaret::Geometry(GuiPoint kept, GuiRect& rect, GuiPoint& end) const {
    const int x = kept.x, y = kept.y, h = height_;
    switch (shape_) {
        case GuiCaretKind::kBar:
            end.SetSaturated(x - 1, y + h);
            break;
        case GuiCaretKind::kBlock:
            end.SetSaturated(x, y + h);
            break;
        case GuiCaretKind::kDottedBar:
            end.SetSaturated(x, y + h + 1);
            break;
        default:
            return false;
    }
    rect.SetSaturated(x - 1, y, end.x, end.y);
    return true;
}

bool GuiCaret::CaretRectOverlaps(const GuiRect& clip, GuiPoint point) const {
    const int x = point.x, y = point.y, h = height_;
    GuiRect r;
    switch (shape_) {
        case GuiCaretKind::kBar:
        case GuiCaretKind::kDottedBar:
            r.SetSaturated(x - 1, y, x - 1, y + h);
            break;
        case GuiCaretKind::kBlock:
            r.SetSaturated(x - 1, y, x, y + h);
            break;
        default:
            return false;
    }
    return GuiRect::Overlaps(r, clip);
}

int GuiCaret::Show(GuiPoint point, int mode, int height) {
    GuiState& s = GuiGlobals();
    if (!enabled_ || s.caretSuspended) return 0;
    if (placed_) Hide();
    if (height >= 0) height_ = height - 2;
    point_.SetSaturated(point.x, point.y + 1);
    if (!Geometry(point_, caretRect_, end_)) return 0;
    placed_ = 1;
    blink_ = kDrawnOff;
    GuiScreen* screen = GuiGetScreen();
    GuiObject* widget = s.activeEdit;
    // A caret that would start left of the screen or end past its right edge
    // is not shown (and not placed, or a blink would draw it).
    if (point.x < 0 || !screen || caretRect_.right >= screen->Width() || !widget) {
        blink_ = kNotDrawn;
        placed_ = 0;
        return 0;
    }
    GuiRect clip = widget->Visible();
    clip.left = int16_t(clip.left + record_.insetLeft);
    clip.top = int16_t(clip.top + record_.insetTop);
    clip.right = int16_t(clip.right - record_.insetRight);
    clip.bottom = int16_t(clip.bottom - record_.insetBottom);
    const bool fits = mode != 0 ? CaretRectOverlaps(clip, point_)
                                : clip.ContainsXY(point_.x, point_.y) &&
                                      clip.ContainsXY(end_.x, end_.y);
    if (!fits) {
        placed_ = 0;
        saved_ = 0;
        return 0;
    }
    savedRect_ = caretRect_;
    screen->CaptureRect(pixels_, savedRect_);
    saved_ = pixels_.valid ? 1 : 0;
    Toggle();
    return 1;
}

void GuiCaret::Hide() {
    if (placed_ && blink_ == kDrawnOn) Erase();
    blink_ = kNotDrawn;
    placed_ = 0;
    saved_ = 0;
}

void GuiCaret::Detach() {
    if (placed_ && blink_ == kDrawnOn) Erase();
    if (timerRunning_) {
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
            queue->KillTimer(this, kTimerId);
            queue->PurgeTarget(this);
        }
        timerRunning_ = 0;
    }
    GuiGlobals().activeEdit = nullptr;
    placed_ = 0;
    saved_ = 0;
    blink_ = kDetached;
}

void GuiCaret::DrawCaret() {
    GuiScreen* screen = GuiGetScreen();
    GuiObject* widget = GuiGlobals().activeEdit;
    if (!screen || !widget) return;
    screen->Invalidate(caretRect_);
    screen->BeginDraw(widget);
    switch (shape_) {
        case GuiCaretKind::kBar:
            screen->DrawLine(widget, point_.x - 1, point_.y, end_.x, end_.y, pen_, 1, kGuiModeCopy);
            break;
        case GuiCaretKind::kBlock:
            screen->DrawLine(widget, point_.x - 1, point_.y, end_.x, end_.y, pen_, 2, kGuiModeCopy);
            break;
        case GuiCaretKind::kDottedBar:
            screen->DrawPatternLine(widget, point_.x, point_.y, end_.x, end_.y, pen_, 1,
                                    kDottedPattern, kGuiModeCopy);
            break;
        default:
            break;
    }
    screen->EndDraw();
}

void GuiCaret::Erase() {
    GuiScreen* screen = GuiGetScreen();
    GuiObject* widget = GuiGlobals().activeEdit;
    if (!saved_ || !screen || !widget) return;
    screen->Invalidate(savedRect_);
    screen->BeginDraw(widget);
    screen->DrawCapturedImage(widget, pixels_, 0);
    screen->EndDraw();
}

void GuiCaret::Toggle() {
    switch (blink_) {
        case kNotDrawn:
        case kDrawnOff:
            DrawCaret();
            blink_ = kDrawnOn;
            break;
        case kDrawnOn:
            Erase();
            blink_ = kDrawnOff;
            break;
        default:
            break;
    }
}

void GuiCaret::ResetState() {
    saved_ = 0;
    blink_ = kNotDrawn;
}

void GuiCaret::Forget() {
    ResetState();
    placed_ = 0;
}

// ---- the shared caret ----

namespace {

GuiCaret* CreateCaret() {
    GuiState& s = GuiGlobals();
    if (!s.caret) {
        s.caret = new GuiCaret;
        s.caretRefs = 0;
    }
    return s.caret;
}

}  // namespace

GuiCaret* GuiGetCaret() {
    GuiState& s = GuiGlobals();
    if (!s.caret) {
        CreateCaret();
        s.caretRefs = 1;
    }
    return s.caret;
}

void GuiCaretAddRef() {
    CreateCaret();
    ++GuiGlobals().caretRefs;
}

void GuiCaretUnref() {
    GuiState& s = GuiGlobals();
    if (!s.caret) return;
    if (--s.caretRefs <= 0) GuiCaretDestroy();
}

bool GuiCaretExists() {
    return GuiGlobals().caret != nullptr;
}

GuiObject* GuiGetActiveEdit() {
    return GuiGlobals().activeEdit;
}

void GuiCaretRelease(GuiObject* widget) {
    GuiState& s = GuiGlobals();
    if (!widget || s.activeEdit != widget) return;
    if (s.caret) s.caret->Forget();
    s.activeEdit = nullptr;
}

void GuiCaretCommand(GuiObject* edit) {
    GuiState& s = GuiGlobals();
    if (s.activeEdit == nullptr || s.activeEdit == edit || !s.caret) return;
    s.caret->Hide();
    s.caret->Detach();
}

void GuiCaretAttachBlock(GuiObject* widget) {
    // Only a caret some edit keeps alive: none is made here.
    if (!GuiCaretExists()) return;
    GuiGetCaret()->Attach(widget, GuiCaretKind::kBlock, GuiCaretShape{0, 0, 0, 0, 0});
}

bool GuiCaretOwnedBy(const GuiObject* widget) {
    const GuiState& s = GuiGlobals();
    return s.activeCaret && s.activeCaret->Enabled() && widget && s.activeEdit == widget;
}

bool GuiCaretWithin(const GuiObject* object) {
    const GuiState& s = GuiGlobals();
    return s.activeCaret && s.activeCaret->Enabled() && object && s.activeEdit &&
           object->Contains(s.activeEdit);
}

void GuiCaretSuspend() {
    GuiState& s = GuiGlobals();
    if (s.caret && s.caret->Placed() && !s.caretSuspended) s.caret->Hide();
    s.caretSuspended = true;
}

void GuiCaretOffset(int dx, int dy) {
    GuiState& s = GuiGlobals();
    if (s.caret && s.caretSuspended) s.caret->OffsetPoint(dx, dy);
}

void GuiCaretResume(int mode) {
    GuiState& s = GuiGlobals();
    s.caretSuspended = false;
    if (!s.caret) return;
    GuiPoint p = s.caret->Point();
    p.OffsetSaturated(0, -1);
    s.caret->Show(p, mode, -1);
}

bool GuiCaretSuspended() {
    return GuiGlobals().caretSuspended;
}

void GuiCaretDestroy() {
    GuiState& s = GuiGlobals();
    GuiCaret* caret = s.caret;
    s.caret = nullptr;
    s.caretRefs = 0;
    delete caret;
}

}  // namespace tl
