// The running application for the Spreadsheet's dialogs: message and error
// boxes are recorded (and answered OK) instead of shown, and a dialog is
// opened on the presentation manager without a modal loop of its own.
#pragma once

#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "base/base_state.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "os/os_app_fixture.h"
#include "os/os_messages.h"

namespace tl {

struct SheetSeenBoxes {
    std::vector<std::string> texts;
    std::vector<int> codes;
    std::vector<std::string> questions;
    std::uint16_t answer = 1002;
};

inline SheetSeenBoxes& SheetBoxes() {
    static SheetSeenBoxes seen;
    return seen;
}

class SheetDialogFixture : public OsAppFixture {
protected:
    SheetDialogFixture() {
        GuiGlobals().os.delayMs = [](uint32_t) {};
        CasTextBufferOpen();
        SheetBoxes() = SheetSeenBoxes{};
        BaseGlobals().os.messageBox = [](const char*, const char* text, int) -> std::uint16_t {
            SheetBoxes().texts.push_back(text ? text : "");
            return SheetBoxes().answer;
        };
        BaseGlobals().os.errorBox = [](int code, bool) -> std::uint16_t {
            SheetBoxes().codes.push_back(code);
            return 1002;
        };
        BaseGlobals().os.confirmBox = [](const char* title, const char* text) -> std::uint16_t {
            SheetBoxes().questions.push_back(std::string(title ? title : "") + "|" + (text ? text : ""));
            return SheetBoxes().answer;
        };
    }
    ~SheetDialogFixture() override { CasTextBufferClose(); }

    template <typename Dialog>
    Dialog* Show(Dialog* dialog) {
        pm->Add(dialog, false);
        GuiPostRedraw(pm);
        GuiRunModalLoop(queue.get());
        return dialog;
    }
    static std::vector<std::string> Texts() { return SheetBoxes().texts; }
    static std::string LastText() { return SheetBoxes().texts.empty() ? "" : SheetBoxes().texts.back(); }
    static std::vector<int> Codes() { return SheetBoxes().codes; }
    static void ClearBoxes() { SheetBoxes() = SheetSeenBoxes{}; }
};

}  // namespace tl
