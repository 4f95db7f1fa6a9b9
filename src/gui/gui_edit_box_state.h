// The edit box's memento (message 51): cursor, selection, the view and the
// editing flags, put back when the dialog that asked for it has closed and
// the box still holds a text of the same length.
#pragma once

#include <cstdint>
#include <memory>

#include "base/gui_point.h"
#include "gui/gui_edit_box.h"
#include "gui/gui_edit_state.h"
#include "gui/gui_object_watch.h"

namespace tl {

class GuiEditBoxState : public GuiEditState {
public:
    explicit GuiEditBoxState(GuiEditBox& box);
    GuiEditBoxState(const GuiEditBoxState& other);

    void Restore() override;
    std::unique_ptr<GuiEditState> Clone() const override;

private:
    // The box may be deleted while the dialog runs.
    GuiWatch owner_;
    GuiTextPosition cursor_, anchor_, selEnd_, prevCursor_;
    GuiPoint cursorPoint_, prevCursorPoint_;
    int16_t firstLine_, highlighted_, hOffset_, hShift_;
    uint16_t length_;
    uint16_t flags_;
};

}  // namespace tl
