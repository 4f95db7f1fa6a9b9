// A clip record: one rectangle of a window that nothing in front covers.
#pragma once

#include "base/gui_rect.h"

namespace tl {

struct GuiViewport {
    GuiRect rect;  // screen coordinates
    GuiViewport* next = nullptr;
};

}  // namespace tl
