#include "gui/gui_window.h"

#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr uint16_t kCloseKey = 653;
constexpr uint16_t kCloseKeyModifier = 0x04;

uint16_t Modifiers(const GuiMessage& m) {
    return uint16_t(m.Word0() & 0xFFFF);
}

// A press (signal 8) of a standard button closes the window with its id.
bool IsClosingButton(uint16_t id) {
    using namespace GuiButtonId;
    return id == kClose || (id >= kOk && id <= kRetry) || (id >= kExe && id <= kCopy);
}

void DrawLine(GuiObject* o, int x1, int y1, int x2, int y2, uint8_t colour) {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    const GuiPen pen{colour, colour, 0};
    s->DrawLine(o, x1, y1, x2, y2, pen, 1, kGuiModeCopy);
}

}  // namespace

GuiWindow::GuiWindow(const GuiRect& frame, uint16_t style) : GuiObject(frame, 0, style) {
    type_ = GuiType::kWindow;
    colors_[0] = 0;
    status_ |= GuiStatus::kHasViewports | GuiStatus::kWindow;
    if (style & kStyleDraggable) status_ |= GuiStatus::kEdgeResizable | GuiStatus::kFrameDraggable;
    InitClient();
}

GuiWindow::GuiWindow(uint16_t style) : GuiWindow(GuiRect(0, 0, 20, 20), style) {}

// ---- drawing ----

void GuiWindow::Draw() {
    GuiScreen* s = GuiGetScreen();
    if (!IsShown() || !s) return;
    s->BeginDraw(this);
    DrawSelf(*s);
    DrawChildren();
    if (vBar_ && hBar_) DrawScrollCorner();
    s->EndDraw();
}

void GuiWindow::DrawSelf(GuiScreen&) {
    DrawFrame(true);
}

void GuiDrawFrameOutline(GuiObject* object) {
    GuiScreen* s = GuiGetScreen();
    if (!s || !object) return;
    const uint16_t border = object->GetStyle() & GuiBorder::kMask;
    const int width = border == GuiBorder::kThin ? 1 : border == GuiBorder::kThick ? 5 : 0;
    const GuiPen pen{1, object->Color(0), GuiPen::kFilled};
    s->DrawRectangle(object, object->Frame(), pen, width, kGuiModeCopy);
}

void GuiWindow::DrawFrame(bool outline) {
    if (outline) GuiDrawFrameOutline(this);
    if ((style_ & GuiBorder::kMask) != GuiBorder::kThick) return;
    // The bevel: light lines top and left, dark lines bottom and right, and
    // an inner groove around the client.
    const GuiRect& f = frame_;
    const GuiRect& c = client_;
    DrawLine(this, f.left + 1, f.top + 1, f.left + 1, f.bottom, 0);
    DrawLine(this, f.left + 2, f.top + 1, f.right - 1, f.top + 1, 0);
    DrawLine(this, f.right - 1, f.top + 1, f.right - 1, f.bottom - 1, 1);
    DrawLine(this, f.left + 1, f.bottom - 1, f.right - 1, f.bottom - 1, 1);
    DrawLine(this, f.right, f.top, f.right, f.bottom, 1);
    DrawLine(this, f.left, f.bottom, f.right, f.bottom, 1);
    DrawLine(this, f.right - 3, f.top + 4, f.right - 3, f.bottom - 3, 0);
    DrawLine(this, f.left + 4, f.bottom - 3, f.right - 3, f.bottom - 3, 0);
    DrawLine(this, f.left + 4, c.top - 1, f.right - 5, c.top - 1, 1);
    DrawLine(this, c.left - 1, c.top, c.left - 1, f.bottom - 4, 1);
}

void GuiWindow::DrawScrollCorner() {
    GuiScreen* s = GuiGetScreen();
    if (!s || !vBar_ || !hBar_) return;
    const GuiRect corner(int16_t(hBar_->Frame().right + 1), int16_t(vBar_->Frame().bottom + 1),
                         int16_t(vBar_->Frame().right - 1), int16_t(hBar_->Frame().bottom - 1));
    s->DrawRectangle(this, corner, GuiPen{0, 0, GuiPen::kFilled}, 0, kGuiModeCopy);
}

// ---- tree ----

void GuiWindowAddFocus(GuiObject* window, GuiObject* child, bool redraw) {
    if (!window || !child || child == window->FirstChild()) return;
    const bool wasHidden = !child->IsShown();
    window->GuiObject::Add(child, redraw);
    if (wasHidden && window->IsShown() && window->HasStatus(GuiStatus::kInFocusChain) &&
        child->HasStatus(GuiStatus::kCanFocus) && !child->HasStatus(GuiStatus::kNonClient))
        GuiSetFocus(child);
}

void GuiWindow::Add(GuiObject* child, bool redraw) {
    GuiWindowAddFocus(this, child, redraw);
}

void GuiSendParentResized(GuiObject* parent) {
    GuiMessage parentResized;
    parentResized.type = GuiMsg::kParentResized;
    parent->BroadcastMessage(parentResized);
}

void GuiWindow::Resize(const GuiRect& frame) {
    GuiObject::Resize(frame);
    if ((scrollMode_ & GuiScrollMode::kAuto) && CheckScrollBars()) {
        ClipChildren();
        GuiScreen* s = GuiGetScreen();
        if (IsShown() && s) {
            s->RebuildViewports(this);
            s->Invalidate(frame_);
        }
    }
    GuiSendParentResized(this);
}

void GuiWindow::InitClient() {
    GuiObject::InitClient();
    GuiMessage parentResized;
    parentResized.type = GuiMsg::kParentResized;
    if (vBar_) client_.right = int16_t(client_.right - kScrollBarWidth);
    if (hBar_) client_.bottom = int16_t(client_.bottom - kScrollBarWidth);
    if (!IsShown()) return;
    if (vBar_ && hBar_) {
        vBar_->Message(parentResized);
        hBar_->Message(parentResized);
    } else if (hBar_) {
        hBar_->Message(parentResized);
    }
}

// ---- focus ----

GuiObject* GuiDefaultFocusOf(GuiObject* container) {
    GuiObject* candidate = nullptr;
    for (GuiObject* c = container ? container->FirstChild() : nullptr; c;) {
        if (!c->HasStatus(GuiStatus::kCanFocus) || c->HasStatus(GuiStatus::kNonClient)) {
            c = c->NextSibling();
            continue;
        }
        candidate = c;
        if (c->HasStatus(GuiStatus::kFocusStop)) break;
        c = c->FirstChild();
    }
    if (candidate && candidate->HasStatus(GuiStatus::kInFocusChain)) return nullptr;
    return candidate;
}

GuiObject* GuiWindow::DefaultFocus() {
    return GuiDefaultFocusOf(this);
}

void GuiWindow::FocusDefault() {
    GuiObject* target = FocusTarget();
    if (!target || target->HasStatus(GuiStatus::kInFocusChain)) return;
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(target);
}

void GuiWindow::PostRedraw() {
    GuiPostRedraw(this);
}

uint8_t GuiWindow::EdgeHitTest(uint32_t point) const {
    if (!HasStatus(GuiStatus::kEdgeResizable)) return 0;
    const int x = GuiPackedX(point);
    const int y = GuiPackedY(point);
    uint8_t edges = 0;
    if (x >= frame_.left && x <= frame_.left + 5) {
        edges = GuiDragEdge::kLeft;
    } else if (x >= frame_.right - 5 && x <= frame_.right) {
        edges = GuiDragEdge::kRight;
    }
    if (y >= frame_.top && y <= frame_.top + 5) {
        edges |= GuiDragEdge::kTop;
    } else if (y >= frame_.bottom - 5 && y <= frame_.bottom) {
        edges |= GuiDragEdge::kBottom;
    }
    return edges;
}

// ---- messages ----

uint16_t GuiWindow::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kClose:
            GuiDestroyObject(this, this);
            return GuiButtonId::kClose;
        case GuiMsg::kShow:
            GuiObject::Message(m);
            if (scrollMode_ & GuiScrollMode::kAuto) CheckScrollBars();
            return 0;
        case GuiMsg::kPenDown:
            // A pen-down on the window's own area does nothing.
            return 0;
        case GuiMsg::kPenMove:
            if (dragEdges_ && m.Point() != dragCurrent_) {
                DrawDragOutline(true);
                dragCurrent_ = m.Point();
                DrawDragOutline(false);
            }
            return 0;
        case GuiMsg::kPenUp:
            if (!dragEdges_) break;
            EndDrag(m.Point());
            return 0;
        case GuiMsg::kGainFocus: {
            GuiObject::Message(m);
            GuiDispatcher* d = GuiGetDispatcher();
            if (d && d->KeyOwner() == this && !HasStatus(GuiStatus::kFocusStop)) FocusDefault();
            return 0;
        }
        case GuiMsg::kStartFrameDrag:
            if (dragEdges_ || !HasStatus(GuiStatus::kFrameDraggable)) return 0;
            dragEdges_ = uint8_t(m.data & 0xFF);
            outlineShown_ = false;
            GuiPushModal(this);
            dragStart_ = dragCurrent_ = m.Point();
            return 0;
        case GuiMsg::kScrollVertical:
            ScrollBy(0, int16_t(m.data) - int16_t(m.Word0() & 0xFFFF), true);
            return 0;
        case GuiMsg::kScrollHorizontal:
            ScrollBy(int16_t(m.data) - int16_t(m.Word0() & 0xFFFF), 0, true);
            return 0;
        case GuiMsg::kKey:
            if (m.data == kCloseKey && (Modifiers(m) & kCloseKeyModifier) && parent_ &&
                parent_ == GuiGetPresentation()) {
                if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
                    GuiMessage close;
                    close.type = GuiMsg::kClose;
                    close.target = this;
                    queue->Push(close);
                }
                return 0;
            }
            break;
        default: {
            uint16_t id = 0;
            uint16_t n = 0;
            if (GuiDecodeSignal(m.type, &id, &n) && n == 8 && IsClosingButton(id)) {
                GuiDestroyObject(this, this);
                return m.data;
            }
            break;
        }
    }
    return GuiObject::Message(m);
}

}  // namespace tl
