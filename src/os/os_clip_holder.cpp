#include "os/os_clip_holder.h"

#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "os/os_application.h"

namespace tl {

void OsCaptureCopy(OsClipHolder& holder, GuiObject* target) {
    holder.Reset();
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm) return;
    pm->TakeClipboardText("", holder.Slot());
    if (GuiMessageQueue* q = GuiGetMessageQueue()) {
        GuiMessage m;
        m.type = GuiMsg::kCopy;
        m.data = GuiMsg::kCopy;
        m.target = target;
        q->Push(m);
    }
    OsDrainQueue();
}

}  // namespace tl
