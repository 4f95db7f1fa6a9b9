#include "apps/notefolio/presentation/pres_state.h"

#include "apps/notefolio/presentation/pres_storage.h"
#include "apps/notefolio/presentation/pres_window.h"
#include "gui/gui_capture_picture.h"
#include "os/os_boxes.h"
#include "os/os_state.h"

namespace tl {

PresState& PresGlobals() {
    static PresState state;
    return state;
}

void PresResetState() {
    PresGlobals() = PresState{};
    GuiScreenCaptureCommand() = nullptr;
}

void PresRegisterServices() {
    GuiScreenCaptureCommand() = PresCaptureCommand;
    OsWindows().applications[kPresApplicationNumber] = [](const GuiRect& frame) -> OsApplication* {
        return new PresApplication(frame);
    };
    OsRegisterWindowMaker(kPresWindowType,
                          [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
                              return new PresWindow(rect, app);
                          });
}

std::uint16_t PresErrorBox(int code) {
    const auto& hook = PresGlobals().errorBox;
    return hook ? hook(code) : OsErrorBox(code, false);
}

std::uint16_t PresConfirm(const char* title, const char* text) {
    const auto& hook = PresGlobals().confirm;
    return hook ? hook(title, text) : OsConfirmBox(title, text);
}

std::uint16_t PresMessage(const char* text) {
    const auto& hook = PresGlobals().message;
    return hook ? hook(text) : OsMessageBox("", text, false);
}

bool PresFolderNameParses(const char* name) {
    if (!name || !name[0]) return false;
    const auto& check = PresGlobals().folderNameParses;
    return check ? check(name) : true;
}

}  // namespace tl
