#include "apps/graph/shared/window/grf_trace_cursor.h"

#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_pen.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

// Set, set, clear, repeated along the line.
constexpr std::uint32_t kCrossPattern = 0xDB6DB6DB;

}  // namespace

GrfTraceCursor::GrfTraceCursor(int x, int y, bool small)
    : GuiObject(GuiRect(std::int16_t(x), std::int16_t(y), std::int16_t(x + SizeFor(small) - 1),
                        std::int16_t(y + SizeFor(small) - 1)),
                0, 0) {
    type_ = kTypeCode;
    AddStatus(GuiStatus::kTopmost);
    RemoveStatus(GuiStatus::kCanFocus);
    if (GuiMessageQueue* queue = GuiGetMessageQueue())
        queue->SetTimer(this, kBlinkTimer, kBlinkTicks, kBlinkTicks);
}

GrfTraceCursor::~GrfTraceCursor() {
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->KillTimer(this, kBlinkTimer);
}

std::uint16_t GrfTraceCursor::Message(GuiMessage& message) {
    if (message.type == GuiMsg::kTimer && message.data == kBlinkTimer) {
        if (Parent() && Parent()->HasStatus(GuiStatus::kInFocusChain)) Draw();
        return 1;
    }
    return GuiObject::Message(message);
}

void GrfTraceCursor::DrawSelf(GuiScreen& screen) {
    const GuiRect& f = Frame();
    const int cx = (f.left + f.right) / 2;
    const int cy = (f.top + f.bottom) / 2;
    const GuiPen pen;
    screen.DrawPatternLine(this, f.left, cy, f.right, cy, pen, 1, kCrossPattern, kGuiModeCopy);
    screen.DrawPatternLine(this, cx, f.top, cx, f.bottom, pen, 1, kCrossPattern, kGuiModeCopy);
    // The short line one row below the top.
    screen.DrawPatternLine(this, cx - 1, f.top + 1, cx + 1, f.top + 1, pen, 1, kCrossPattern, kGuiModeCopy);
}

}  // namespace tl
