#include "plot/views/gui_marks.h"

#include "base/gui_rect.h"
#include "gui/gui_container.h"
#include "gui/gui_pen.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr GuiPen kMarkPen{1, 1, 0};

}  // namespace

void GuiDrawSquareMark(GuiContainer* target, GuiPoint point, int inPass, int half) {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    GuiRect square;
    square.SetSaturated(point.x - half, point.y - half, point.x + half, point.y + half);
    if (inPass != 0) {
        s->DrawRectangle(target, square, kMarkPen, 1, kGuiModeCopy);
        return;
    }
    s->BeginDraw(target);
    s->Invalidate(square);
    s->DrawRectangle(target, square, kMarkPen, 1, kGuiModeCopy);
    s->EndDraw();
}

}  // namespace tl
