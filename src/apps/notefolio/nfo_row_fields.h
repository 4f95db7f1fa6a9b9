// The notebook's calculation and text rows and the fields inside rows (a
// strip's title, a Geometry Link row's entry): the math fields whose
// editors' keys that the editor cannot use (a cursor key at an edge,
// backspace at the start, delete at the end) go on to the notebook window,
// which moves between rows or joins them.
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

// A field inside a row, a strip's title or a Geometry Link row's entry: the
// cursor keys its editor passes on at the edges, and the page keys, go on to
// the notebook window through the row, so that the cursor moves on to the
// neighbouring rows. Other keys stay here: such a row joins no row.
class NfoInnerField : public MthBracketField {
public:
    // Wrap mode off.
    explicit NfoInnerField(GuiPoint topLeft = {0, 0}, GuiPoint bottomRight = {0, 0})
        : MthBracketField(topLeft, bottomRight, 0, 0, 0) {}
    uint16_t HandleMessage(GuiMessage& message) override;
};

}  // namespace tl
