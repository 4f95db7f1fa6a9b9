#include "apps/graph/shared/grf_window_commands.h"

#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"
#include "mathdisplay/mth_editor.h"
#include "os/os_frames.h"
#include "os/os_window_holder.h"

namespace tl {

int GrfCommandOf(const GuiMessage& m) {
    // -1 for no command at all: 0 is one.
    if (m.type < GuiMsg::kFirstSignal || (m.type & 0xF) != 8) return -1;
    return OsCommandOf(m);
}

void GrfPostCommand(GuiObject* target, std::uint16_t command) {
    GuiMessageQueue* q = GuiGetMessageQueue();
    if (!q || !target) return;
    GuiMessage m;
    m.type = GuiSignalType(command, 8);
    m.data = command;
    m.target = target;
    m.source = target;
    q->Push(m);
}

std::uint16_t GrfRunBox(GuiWindow* window) {
    OsWindowHolder holder(window);
    const std::uint16_t answer = holder.Execute();
    holder.DestroyWindow();
    return answer;
}

bool GrfConfirmClearSheet() {
    constexpr std::uint16_t kTitle = 758, kSure = 161, kYesNoStyle = 1058;
    auto* box = new GuiMessageWindow(GuiMessageWindow::kShortForm, GuiOsMessageText(kTitle),
                                     GuiOsMessageText(kSure), kYesNoStyle, 0, nullptr, nullptr);
    return GrfRunBox(box) == GuiButtonId::kOk;
}

void GrfClearKeyEditor() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm || !dynamic_cast<MthEditor*>(pm->KeyOwner())) return;
    GuiMessage clear;
    clear.type = GuiMsg::kKeypadCommand;
    clear.target = pm->KeyOwner();
    pm->KeyOwner()->Message(clear);
}

}  // namespace tl
