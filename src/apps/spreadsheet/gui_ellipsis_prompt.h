// A prompt that cuts its text with an ellipsis where the box ends: the cells
// and headers of the sheet grid are drawn through one of these.
#pragma once

#include <cstdint>

#include "gui/gui_prompt.h"

namespace tl {

class GuiEllipsisPrompt : public GuiPrompt {
public:
    GuiEllipsisPrompt(const GuiRect& rect, const char* text, std::uint16_t id, std::uint16_t style)
        : GuiPrompt(rect, text, id, style) {}

    void DrawSelf(GuiScreen& screen) override;

    // Moves the painter to the box without redrawing it.
    void Place(const GuiRect& box);
    // The text drawn into the box at once (the painter's frame, no background).
    void Paint(GuiScreen& screen, GuiObject* onto);
    // Where the text starts in a box, by the style's alignment bits.
    static int TextLeft(const GuiRect& box, int textWidth, std::uint16_t style);
};

}  // namespace tl
