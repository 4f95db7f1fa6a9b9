#include "gui/gui_dragged_clip.h"

#include "gui/gui_object.h"

namespace tl {

std::unique_ptr<OsClipData> GuiRequestDraggedClip(GuiObject* owner, GuiObject* asker) {
    std::unique_ptr<OsClipData> slot;
    if (owner == nullptr) return slot;
    GuiMessage request;
    request.type = GuiMsg::kDraggedClip;
    request.target = owner;
    request.source = asker;
    request.SetPointer0(&slot);
    owner->Message(request);
    return slot;
}

}  // namespace tl
