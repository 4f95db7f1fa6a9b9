#include "apps/notefolio/nfo_zoom_frame.h"

#include "apps/notefolio/nfo_strip_row.h"

#include <algorithm>

#include "gui/gui_message_queue.h"
#include "gui/gui_os_services.h"
#include "gui/gui_pen.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

std::int16_t Between(int from, int to, int step, int total) {
    return GuiClamp16(from + (to - from) * step / total);
}

GuiRect ScreenFrame() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm != nullptr ? pm->Frame() : GuiRect(0, 0, 159, 239);
}

}  // namespace

NfoZoomFrame::NfoZoomFrame(const GuiRect& start, const GuiRect& end, int total)
    : GuiWindow(ScreenFrame(), 0),
      start_(start),
      current_(start),
      end_(end),
      total_(std::max(total, 1)) {
    // It only shows the outline: the focus stays where it is.
    RemoveStatus(GuiStatus::kCanFocus);
}

void NfoZoomFrame::Invert(const GuiRect& rect) {
    GuiScreen* screen = GuiGetScreen();
    if (screen == nullptr) return;
    screen->BeginDraw(this);
    screen->Invalidate(rect);
    GuiPen pen;
    screen->DrawRectangle(this, rect, pen, 1, kGuiModeInvert);
    screen->EndDraw();
}

void NfoZoomFrame::Draw() {
    Invert(current_);
}

void NfoZoomFrame::EraseOldest() {
    if (shown_.empty()) return;
    Invert(shown_.front());
    shown_.pop_front();
}

void NfoZoomFrame::Run() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiObject* focus = pm != nullptr ? pm->GetFocusObject() : nullptr;
    const NfoZoomTiming timing = NfoZoomTimingFor(total_);
    const int step = std::max(timing.step, 1);
    const auto wait = static_cast<std::uint32_t>(timing.delay);
    for (int done = 0; done < total_; done += step) {
        current_ = GuiRect(Between(start_.left, end_.left, done, total_),
                           Between(start_.top, end_.top, done, total_),
                           Between(start_.right, end_.right, done, total_),
                           Between(start_.bottom, end_.bottom, done, total_));
        Draw();
        shown_.push_back(current_);
        if (ShownCount() > kMostShown) EraseOldest();
        GuiOsDelayMs(wait);
    }
    while (!shown_.empty()) {
        EraseOldest();
        GuiOsDelayMs(wait / 2);
    }
    GuiDestroyObject(this, this);
    if (focus != nullptr && focus != this) {
        // The key-owner messages queued meanwhile are dropped when the focus
        // goes back.
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->PurgeType(GuiMsg::kSetKeyOwner);
        GuiSetFocus(focus);
    }
}

}  // namespace tl
