// A window's own scroll bars: permanent ones by the scroll mode, automatic
// ones that come and go with the content.
#include "gui/gui_screen.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"

namespace tl {

namespace {

// Deeper than two passes only when the content fits one way and not the
// other; a fourth pass changes nothing the third did not.
constexpr int kMaxCheckDepth = 4;

void ScrollTo(GuiWindow* w, bool vertical, int16_t from, int16_t to) {
    GuiMessage m;
    m.type = vertical ? GuiMsg::kScrollVertical : GuiMsg::kScrollHorizontal;
    m.target = w;
    m.data = uint16_t(from);
    m.SetWord0(uint16_t(to));
    w->Message(m);
}

void SendParentResized(GuiObject* bar) {
    if (!bar) return;
    GuiMessage m;
    m.type = GuiMsg::kParentResized;
    m.target = bar;
    bar->Message(m);
}

GuiScrollBar* NewBar(bool vertical) {
    if (vertical) return new GuiVScrollBar();
    return new GuiHScrollBar();
}

}  // namespace

void GuiWindow::RemoveScrollBar(bool vertical, bool redraw) {
    GuiObject*& bar = vertical ? vBar_ : hBar_;
    if (!bar) return;
    GuiObject* gone = bar;
    bar = nullptr;
    if (vertical) {
        client_.right = int16_t(client_.right + kScrollBarWidth);
    } else {
        client_.bottom = int16_t(client_.bottom + kScrollBarWidth);
    }
    Remove(gone, redraw);
    // Deleting it purges its queued messages and timers too.
    delete gone;
}

bool GuiWindow::CheckScrollBar(bool vertical) {
    GuiScrollInfo r;
    if (vertical) {
        VerticalScrollRange(r);
    } else {
        HorizontalScrollRange(r);
        // Content that fits vertically once this bar is gone gives it the room.
        if ((scrollMode_ & GuiScrollMode::kAutoVertical) && vBar_) {
            GuiScrollInfo v;
            VerticalScrollRange(v);
            if (v.visible + kScrollBarWidth >= v.maximum - v.minimum)
                r.visible = int16_t(r.visible + kScrollBarWidth);
        }
    }
    GuiObject*& bar = vertical ? vBar_ : hBar_;
    GuiObject* other = vertical ? hBar_ : vBar_;
    if (r.visible >= r.maximum - r.minimum) {
        if (!bar) return false;
        RemoveScrollBar(vertical, false);
        if (IsShown()) SendParentResized(other);
        // The content goes back to its start.
        ScrollTo(this, vertical, r.position, r.minimum);
        return true;
    }
    if (bar) {
        if (r.maximum < r.visible + r.position) {
            const int16_t to = int16_t(r.maximum - r.visible);
            ScrollTo(this, vertical, r.position, to);
            r.position = to;
        }
        static_cast<GuiScrollBar*>(bar)->SetRange(r);
        return false;
    }
    GuiScrollBar* fresh = NewBar(vertical);
    bar = fresh;
    if (vertical) {
        client_.right = int16_t(client_.right - kScrollBarWidth);
    } else {
        client_.bottom = int16_t(client_.bottom - kScrollBarWidth);
    }
    Add(fresh, false);
    if (vertical) fresh->SetRange(r);
    if (IsShown()) SendParentResized(other);
    return true;
}

bool GuiWindow::CheckScrollBars() {
    return CheckScrollBarsAt(0);
}

bool GuiWindow::CheckScrollBarsAt(int depth) {
    bool changed = false;
    if (scrollMode_ & GuiScrollMode::kAutoHorizontal) changed |= CheckScrollBar(false);
    if (scrollMode_ & GuiScrollMode::kAutoVertical) changed |= CheckScrollBar(true);
    if (!changed) return false;
    if (depth + 1 < kMaxCheckDepth) CheckScrollBarsAt(depth + 1);
    GuiSendParentResized(this);
    return true;
}

void GuiWindow::SetFixedBar(bool vertical, bool wanted, bool shortened) {
    GuiObject*& bar = vertical ? vBar_ : hBar_;
    if (!wanted) {
        RemoveScrollBar(vertical, !vertical);
        return;
    }
    if (bar) return;
    bar = NewBar(vertical);
    int16_t& edge = vertical ? client_.right : client_.bottom;
    edge = int16_t(edge - kScrollBarWidth);
    // A horizontal bar stops short of a vertical bar that is about to come.
    if (shortened) client_.right = int16_t(client_.right - kScrollBarWidth);
    Add(bar, true);
    if (shortened) client_.right = int16_t(client_.right + kScrollBarWidth);
}

void GuiWindow::SetScrollMode(uint8_t mode) {
    scrollMode_ = mode;
    if (mode & GuiScrollMode::kLive) {
        AddStatus(GuiStatus::kScrollMode80);
    } else {
        RemoveStatus(GuiStatus::kScrollMode80);
    }
    if (mode & GuiScrollMode::kAuto) {
        if (IsShown()) CheckScrollBars();
    } else {
        const bool vertical = (mode & GuiScrollMode::kVertical) != 0;
        SetFixedBar(false, (mode & GuiScrollMode::kHorizontal) != 0, vertical && !vBar_);
        SetFixedBar(true, vertical, false);
    }
    GuiScreen* s = GuiGetScreen();
    if (!IsShown() || !s) return;
    s->Invalidate(frame_);
    if (vBar_ && hBar_) {
        s->BeginDraw(this);
        DrawScrollCorner();
        s->EndDraw();
    } else {
        Draw();
    }
}

}  // namespace tl
