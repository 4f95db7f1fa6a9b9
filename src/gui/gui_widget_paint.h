// Small drawing steps that the widgets share: repainting an object at once
// and the fixed-colour rectangles, lines and pixels of their faces, in screen
// coordinates and clipped to the object.
#pragma once

#include <cstdint>

#include "gui/gui_object.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

// Invalidates the object's frame and draws it now (nothing when it is hidden).
inline void GuiRepaint(GuiObject* object) {
    GuiScreen* s = GuiGetScreen();
    if (!s || !object->IsShown()) return;
    s->Invalidate(object->Frame());
    object->Draw();
}

// Outline width 0 fills without an outline; 1 and 2 outline in the ink colour
// and fill the inside.
inline void GuiPaintRect(GuiScreen& s, GuiObject* object, const GuiRect& r, uint8_t ink,
                         uint8_t fill, int width, int mode = kGuiModeCopy) {
    const GuiPen pen{ink, fill, GuiPen::kFilled};
    s.DrawRectangle(object, r, pen, width, mode);
}

inline void GuiPaintLine(GuiScreen& s, GuiObject* object, int x1, int y1, int x2, int y2,
                         uint8_t colour) {
    const GuiPen pen{colour, colour, 0};
    s.DrawLine(object, x1, y1, x2, y2, pen, 1, kGuiModeCopy);
}

}  // namespace tl
