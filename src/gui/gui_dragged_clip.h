// What a drag carries, asked of the object it began in (GuiMsg::kDraggedClip).
// The request's first pointer is the asker's std::unique_ptr<OsClipData>,
// which the answer fills or leaves empty.
#pragma once

#include <memory>

#include "base/os_clip_data.h"
#include "gui/gui_message.h"

namespace tl {

class GuiObject;

// Asks owner for its dragged content on behalf of asker; null when owner is
// null or offers nothing.
std::unique_ptr<OsClipData> GuiRequestDraggedClip(GuiObject* owner, GuiObject* asker);

// The asker's slot in a kDraggedClip request (null when the request has none).
inline std::unique_ptr<OsClipData>* GuiDraggedClipSlot(const GuiMessage& request) {
    return static_cast<std::unique_ptr<OsClipData>*>(request.Pointer0());
}

}  // namespace tl
