// Scroll bars for views that keep the focus themselves: standalone bars whose
// arrows and thumb never take the focus, so a tap on them leaves the focus
// where it was.
#pragma once

#include <cstdint>

#include "gui/gui_scroll_bar.h"

namespace tl {

// Every part of the bar stops taking the focus.
void GuiMakePlain(GuiObject& bar);

class GuiPlainVScrollBar : public GuiVScrollBar {
public:
    GuiPlainVScrollBar(const GuiRect& rect, const GuiScrollInfo& range, std::uint16_t id)
        : GuiVScrollBar(rect, range, id) {
        GuiMakePlain(*this);
    }
};

class GuiPlainHScrollBar : public GuiHScrollBar {
public:
    GuiPlainHScrollBar(const GuiRect& rect, const GuiScrollInfo& range, std::uint16_t id)
        : GuiHScrollBar(rect, range, id) {
        GuiMakePlain(*this);
    }
};

}  // namespace tl
