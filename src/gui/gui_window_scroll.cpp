// Scrolling a window's children: the scroll ranges, bringing a rectangle into
// view, and moving the content.
#include <algorithm>
#include <optional>

#include "gui/gui_caret.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_screen.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"

namespace tl {

namespace {

// The range of one axis over the client children: near and far edges of the
// client and of each child's frame.
template <typename Near, typename Far>
void ScrollRange(const GuiObject& w, int clientNear, int clientLength, Near nearOf, Far farOf,
                 GuiScrollInfo& out) {
    int maximum = 0;
    int minimum = clientNear;
    for (const GuiObject* c = w.FirstChild(); c; c = c->NextSibling()) {
        if (c->HasStatus(GuiStatus::kNonClient)) continue;
        maximum = std::max(maximum, farOf(c->Frame()) + 1);
        minimum = std::min(minimum, nearOf(c->Frame()));
    }
    out.visible = int16_t(clientLength);
    out.maximum = int16_t(maximum);
    out.minimum = int16_t(minimum);
    out.position = int16_t(clientNear);
    out.step = int16_t(clientLength / 10);
}

}  // namespace

void GuiWindow::VerticalScrollRange(GuiScrollInfo& out) const {
    ScrollRange(
        *this, client_.top, client_.Height(), [](const GuiRect& r) { return int(r.top); },
        [](const GuiRect& r) { return int(r.bottom); }, out);
}

void GuiWindow::HorizontalScrollRange(GuiScrollInfo& out) const {
    ScrollRange(
        *this, client_.left, client_.Width(), [](const GuiRect& r) { return int(r.left); },
        [](const GuiRect& r) { return int(r.right); }, out);
}

bool GuiWindow::ScrollAxis(int nearEdge, int farEdge, bool vertical) {
    GuiScrollInfo info;
    if (vertical) {
        VerticalScrollRange(info);
    } else {
        HorizontalScrollRange(info);
    }
    const int position = info.position;
    const int visible = info.visible;
    std::optional<int> n;
    if (visible < farEdge - nearEdge) {
        // Longer than the view: fill the view with as much of it as fits.
        if (position < nearEdge) n = nearEdge;
        if (farEdge < position + visible) n = farEdge - visible;
    } else {
        if (nearEdge < position) n = nearEdge;
        if (farEdge > position + visible) n = farEdge - visible;
    }
    if (!n) return false;
    if (*n + visible > info.maximum) n = info.maximum - visible;
    if (*n < info.minimum) n = int(info.minimum);
    GuiMessage scroll;
    scroll.type = vertical ? GuiMsg::kScrollVertical : GuiMsg::kScrollHorizontal;
    scroll.target = this;
    scroll.data = uint16_t(position);
    scroll.SetWord0(uint16_t(*n));
    Message(scroll);
    // The bar shows the new place at the window's next drawing, not only
    // once something else hands it a range.
    if (GuiObject* bar = vertical ? vBar_ : hBar_) {
        info.position = int16_t(*n);
        static_cast<GuiScrollBar*>(bar)->SetRange(info);
    }
    return true;
}

void GuiWindow::ScrollIntoView(const GuiRect& rect) {
    ScrollRectIntoView(rect, 2);
}

void GuiWindow::ScrollRectIntoView(const GuiRect& rect, int axes) {
    if (!IsShown()) return;
    // A copy: the rectangle may be a child's frame, which the first axis moves.
    const GuiRect r = rect;
    bool scrolled = false;
    if (axes & 2) scrolled |= ScrollAxis(r.top, r.bottom, true);
    if (axes & 1) scrolled |= ScrollAxis(r.left, r.right, false);
    if (!scrolled) return;
    if (GuiScreen* s = GuiGetScreen()) s->Invalidate(frame_);
    GuiPostRedraw(this);
}

namespace {

// One axis of a scroll by d: the source loses the d pixels that leave the view
// and goes d further; the band keeps only the d pixels of the view that come
// into it.
void ScrollSpan(int d, int16_t& sourceNear, int16_t& sourceFar, int& to, int16_t& bandNear,
                int16_t& bandFar) {
    if (d > 0) {
        sourceFar = int16_t(sourceFar - d);
        to += d;
        bandFar = int16_t(bandNear + d);
    } else if (d < 0) {
        sourceNear = int16_t(sourceNear - d);
        bandNear = int16_t(bandFar + d);
    }
}

}  // namespace

void GuiWindow::ScrollBy(int dx, int dy, bool redraw) {
    // The caret of a field in here moves with the content: hidden before the
    // pixels move, shown again at its new place.
    const bool caretHere = GuiCaretWithin(this);
    GuiObject* edit = GuiGetActiveEdit();
    const bool suspend = redraw && caretHere && !edit->HasStatus(GuiStatus::kNonClient);
    if (suspend) GuiCaretSuspend();
    auto resumeCaret = [&] {
        if (!suspend) return;
        GuiCaretOffset(dx, dy);
        GuiCaretResume(0);
    };
    if (IsShown()) InvalidateClient();
    for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        if (c->HasStatus(GuiStatus::kNonClient)) continue;
        GuiRect r = c->Frame();
        r.Shift(dx, dy);
        c->Resize(r);
    }
    GuiScreen* s = GuiGetScreen();
    if (!redraw || !s || !IsShown()) {
        resumeCaret();
        return;
    }
    if (!HasStatus(GuiStatus::kInFocusChain)) {
        resumeCaret();
        Draw();
        return;
    }
    // The pixels that stay in view move at once; only the band that comes into
    // view is drawn.
    GuiRect view = GuiRect::Intersection(client_, visible_);
    if (view.IsEmpty()) view = client_;
    GuiRect source = client_, band = view;
    int toX = client_.left, toY = client_.top;
    ScrollSpan(dx, source.left, source.right, toX, band.left, band.right);
    ScrollSpan(dy, source.top, source.bottom, toY, band.top, band.bottom);
    const GuiRect saved = visible_;
    s->BeginDraw(this);
    s->ScrollRect(this, source, toX, toY);
    s->Invalidate(band);
    visible_ = band;
    Draw();
    visible_ = saved;
    s->EndDraw();
    resumeCaret();
}

namespace {

// The shift of one axis that brings near..far inside the client's span, to
// its edge or centred, without pulling the content's edge into the client.
int CentreShift(int nearEdge, int farEdge, int clientNear, int clientFar, int contentNear,
                int contentFar, bool edge) {
    if (farEdge - nearEdge >= clientFar - clientNear) return 0;
    const int centre = (clientNear + clientFar) / 2;
    int d = 0;
    if (nearEdge < clientNear)
        d = std::min(edge ? clientNear - nearEdge : centre - nearEdge, clientNear - contentNear);
    if (farEdge > clientFar)
        d = std::max(edge ? clientFar - farEdge : centre - farEdge, clientFar - contentFar);
    return d;
}

}  // namespace

int GuiCenterInRect(GuiObject* view, GuiObject* content, const GuiRect& rect, bool edge) {
    if (!view || !content) return 0;
    const GuiRect& c = view->Client();
    const GuiRect& f = content->Frame();
    const int dx = CentreShift(rect.left, rect.right, c.left, c.right, f.left, f.right, edge);
    const int dy = CentreShift(rect.top, rect.bottom, c.top, c.bottom, f.top, f.bottom, edge);
    if (dx == 0 && dy == 0) return 0;
    GuiRect moved = f;
    moved.Shift(dx, dy);
    content->Resize(moved);
    return 1;
}

}  // namespace tl
