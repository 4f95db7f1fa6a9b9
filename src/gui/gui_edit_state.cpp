#include "gui/gui_edit_state.h"

#include "gui/gui_message.h"

namespace tl {

OwnerHandle OwnerHandle::Of(const GuiMessage& message) {
    return OwnerHandle(static_cast<GuiModalContext**>(message.Pointer0()));
}

void OwnerHandle::DeleteObject() {
    if (!slot_) return;
    delete *slot_;
    *slot_ = nullptr;
}

void OwnerHandle::AssignClone(const GuiEditState& state) {
    if (!slot_) return;
    DeleteObject();
    *slot_ = state.Clone().release();
}

}  // namespace tl
