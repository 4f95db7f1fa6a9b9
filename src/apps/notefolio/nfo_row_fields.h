// The notebook's calculation and text rows and the strips' titles: the math
// fields whose editors' keys that the editor cannot use (a cursor key at an
// edge, backspace at the start, delete at the end) go on to the notebook
// window, which moves between rows or joins them.
#pragma once

#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_line_field.h"

namespace tl {

class NfoCalcField : public MthLineField {
public:
    using MthLineField::MthLineField;
    uint16_t HandleMessage(GuiMessage& message) override;
};

class NfoTextField : public MthBracketField {
public:
    // Wrap mode off.
    NfoTextField(GuiPoint topLeft, GuiPoint bottomRight, uint16_t id, uint16_t style)
        : MthBracketField(topLeft, bottomRight, id, style, 0) {}
    uint16_t HandleMessage(GuiMessage& message) override;
};

// A strip's title: its editor's up and down keys at the line's edge, and the
// page keys, go on to the notebook window through the strip's row, so that
// the cursor moves on to the neighbouring rows. Other keys stay here: a
// strip joins no row.
class NfoTitleField : public MthBracketField {
public:
    NfoTitleField() : MthBracketField({0, 0}, {0, 0}, 0, 0, 0) {}
    uint16_t HandleMessage(GuiMessage& message) override;
};

}  // namespace tl
