// The messages a math editor sends its owner: the cursor moved, the
// selection changed, a key it does not use, and plain notices.
#pragma once

#include <cstdint>

#include "base/gui_rect.h"

namespace tl {

class MthCursorModel;
class MthEditor;

class MthEditorNotices {
public:
    MthEditorNotices(MthEditor& editor, const MthCursorModel& model)
        : editor_(editor), model_(model) {}

    // Each clears a pending font toggle; they say where the cursor or the
    // anchor is on the screen.
    void NotifyCursor(uint16_t flag);
    void NotifySelection(uint16_t flag);
    void PostToOwner(uint16_t type);
    // Posted with a point on the screen in the payload.
    void PostToOwnerAt(uint16_t type, GuiPoint screenPoint);
    // Sent at once, without payload.
    void SendToOwner(uint16_t type);
    // A key the editor does not use goes to the owner with the caret line.
    void ForwardKey(uint16_t key);
    // Queued for the owner; with replace it takes the place of a queued one
    // of its type.
    void Post(uint16_t type, uint16_t data, uint32_t word, bool replace);

private:
    MthEditor& editor_;
    const MthCursorModel& model_;
};

}  // namespace tl
