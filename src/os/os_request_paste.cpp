#include "os/os_request_paste.h"

#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "os/os_application.h"

namespace tl {

OsRequestPaste::OsRequestPaste() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (pm == nullptr || queue == nullptr) return;
    pm->FlushClipboardText();
    GuiMessage m;
    m.type = GuiMsg::kCopy;
    m.data = GuiMsg::kCopy;
    queue->Push(m);
    OsDrainQueue();
}

}  // namespace tl
