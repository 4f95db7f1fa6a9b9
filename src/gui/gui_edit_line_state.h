// The edit line's memento (message 51): cursor, selection, shown part and
// flags, put back when the dialog that asked for it has closed and the field
// still holds a text of the same length.
#pragma once

#include <memory>

#include "gui/gui_edit_state.h"
#include "gui/gui_object_watch.h"

namespace tl {

class GuiEditLine;

class GuiEditLineState : public GuiEditState {
public:
    explicit GuiEditLineState(GuiEditLine& field);
    GuiEditLineState(const GuiEditLineState& other);

    void Restore() override;
    std::unique_ptr<GuiEditState> Clone() const override;

private:
    // The field may be deleted while the dialog runs.
    GuiWatch owner_;
    int16_t cursor_, anchor_, selStart_, selEnd_, firstShown_, lastPenX_, lastShown_, endX_;
    int firstDragStep_;
    uint16_t flags_;
    uint16_t length_;
    // Kept when the field asks for it: the text and the undo copy.
    bool keptText_ = false;
    std::unique_ptr<char[]> text_;
    std::unique_ptr<char[]> undo_;
};

}  // namespace tl
