// The one-line entry field that graph and table windows keep along their
// bottom edge: a clip edit line that lays itself out again on every resize,
// so it stays one row high with its buttons at its new right end.
#pragma once

#include "gui/gui_clip_edit_line.h"

namespace tl {

class GuiFormulaLine : public GuiClipEditLine {
public:
    GuiFormulaLine(const GuiRect& frame, const char* text, uint16_t id, uint16_t style,
                   int maxLength)
        : GuiClipEditLine(frame, text, id, style, maxLength) {}

    // The corners are taken as they are; Layout fixes the height and places
    // the buttons and the text.
    void Resize(const GuiRect& frame) override;
};

}  // namespace tl
