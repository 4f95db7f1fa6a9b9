#include "gui/gui_app_handover.h"

#include <utility>

#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

GuiHandover& Handover() {
    return GuiGlobals().handover;
}

void Keep(std::optional<std::string>& slot, const char* text) {
    if (text) {
        slot = text;
    } else {
        slot.reset();
    }
}

const char* Text(const std::optional<std::string>& slot) {
    return slot ? slot->c_str() : nullptr;
}

}  // namespace

void OsRememberLauncher(std::function<void(GuiPresentationManager*)> launcher) {
    Handover().restart = std::move(launcher);
}

bool OsRestartPending() {
    return Handover().restartPending;
}

int OsRequestRestart() {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!Handover().restart || !queue) return 0;
    Handover().restartPending = true;
    GuiMessage close;
    close.type = GuiMsg::kCloseApplication;
    return queue->Push(close) ? 1 : 0;
}

int OsPerformRestart() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!pm || !queue || !Handover().restart) return 0;
    queue->SetQuitFlag(false);
    GuiMessage m;
    while (queue->Take(
        [pm](const GuiMessage& q) {
            return q.type == GuiMsg::kDeleteObject && q.target && q.target != pm;
        },
        m))
        m.target->Message(m);
    // A copy: the launcher may store the next one.
    const auto launcher = Handover().restart;
    launcher(pm);
    Handover().restartPending = false;
    return 1;
}

void GuiSetLastFileNames(const char* folder, const char* file) {
    Keep(Handover().lastFolder, folder);
    Keep(Handover().lastFile, file);
}

const char* GuiLastFolderName() {
    return Text(Handover().lastFolder);
}

const char* GuiLastFileName() {
    return Text(Handover().lastFile);
}

bool GuiTakeLastFileNames(std::string& folder, std::string& file) {
    const char* lastFolder = GuiLastFolderName();
    const char* lastFile = GuiLastFileName();
    if (lastFolder == nullptr || *lastFolder == 0 || lastFile == nullptr || *lastFile == 0)
        return false;
    folder = lastFolder;
    file = lastFile;
    GuiSetLastFileNames(nullptr, nullptr);
    return true;
}

}  // namespace tl
