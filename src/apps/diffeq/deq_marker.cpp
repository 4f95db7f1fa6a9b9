#include "apps/diffeq/deq_marker.h"

#include <cstdlib>

#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

int HalfSize(DeqMarker::Kind kind) {
    return kind == DeqMarker::Kind::kBlink ? 3 : 4;
}

GuiRect Around(GuiPoint p, int half) {
    return GuiRect(std::int16_t(p.x - half), std::int16_t(p.y - half), std::int16_t(p.x + half),
                   std::int16_t(p.y + half));
}

}  // namespace

DeqMarker::DeqMarker(GuiPoint pixel, Kind kind) : GuiObject(Around(pixel, HalfSize(kind)), 0, 0), kind_(kind) {
    AddStatus(GuiStatus::kTopmost);
    RemoveStatus(GuiStatus::kCanFocus);
    if (kind_ == Kind::kBlink)
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->SetTimer(this, kBlinkTimer, kBlinkTicks, kBlinkTicks);
}

DeqMarker::~DeqMarker() {
    if (kind_ == Kind::kBlink)
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->KillTimer(this, kBlinkTimer);
}

bool DeqMarker::Covers(int dx, int dy) const {
    if (kind_ == Kind::kBlink) {
        // Three-pixel bars whose middle line stays light.
        const bool across = std::abs(dy) == 1 && std::abs(dx) <= 3;
        const bool down = std::abs(dx) == 1 && std::abs(dy) <= 3;
        return across || down;
    }
    const int r2 = dx * dx + dy * dy;
    const bool ring = r2 >= 13 && r2 <= 20;  // the pixels about 4 from the centre
    const bool cross = (dx == 0 && std::abs(dy) <= 2) || (dy == 0 && std::abs(dx) <= 2);
    return ring || cross;
}

void DeqMarker::DrawPattern(GuiScreen& screen) {
    const GuiRect& f = Frame();
    const int cx = (f.left + f.right) / 2;
    const int cy = (f.top + f.bottom) / 2;
    const int half = HalfSize(kind_);
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx)
            if (Covers(dx, dy)) screen.PutPixelClipped(this, cx + dx, cy + dy, 1, kGuiModeXor);
}

void DeqMarker::DrawSelf(GuiScreen& screen) {
    (void)screen;
    // The view has just drawn the picture under it afresh; the tool shows
    // the marker again after the view's children.
    shown_ = 0;
}

void DeqMarker::Toggle() {
    GuiScreen* screen = GuiGetScreen();
    if (!screen || !IsShown()) return;
    screen->BeginDraw(this);
    // Only what is invalid is drawn, then put on the screen.
    screen->Invalidate(Frame());
    DrawPattern(*screen);
    screen->EndDraw();
    shown_ = shown_ != 0 ? 0 : 1;
}

void DeqMarker::Show() {
    if (shown_ == 0) Toggle();
}

void DeqMarker::Hide() {
    if (shown_ != 0) Toggle();
}

void DeqMarker::CenterOn(GuiPoint pixel) {
    const GuiRect& f = Frame();
    if ((f.left + f.right) / 2 == pixel.x && (f.top + f.bottom) / 2 == pixel.y) return;
    Hide();
    Resize(Around(pixel, HalfSize(kind_)));
    Show();
}

std::uint16_t DeqMarker::Message(GuiMessage& message) {
    if (message.type == GuiMsg::kTimer && message.data == kBlinkTimer) {
        // It blinks while its view holds the focus.
        if (Parent() && Parent()->HasStatus(GuiStatus::kInFocusChain)) Toggle();
        return 1;
    }
    return GuiObject::Message(message);
}

void DeqRemoveMarker(DeqMarker*& marker) {
    if (!marker) return;
    marker->Hide();
    if (GuiObject* parent = marker->Parent()) parent->Remove(marker, false);
    delete marker;
    marker = nullptr;
}

}  // namespace tl
