// The math fields under a fake owner on the headless host with its event
// loop: fonts of fixed 6 x 8 characters, a formatted main memory, and
// records of what the owner and the OS boxes were given.
#pragma once

#include <string>
#include <vector>

#include "algebra/kernel/cas_state.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "gui/gui_container.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_services.h"
#include "mth_fixture.h"
#include "support/gui_loop_fixture.h"

namespace tl::test {

class FieldOwner : public GuiContainer {
public:
    using GuiContainer::GuiContainer;
};

class FieldFixture : public GuiLoopFixture {
protected:
    FieldFixture() {
        McsInit();
        GuiSetFontEntry(kMthFontId, &FakeFont());
        GuiSetFontEntry(kMthAltFontId, &FakeFont());
        MthRegisterServices();
        owner = Make<FieldOwner>(pm, GuiRect(0, 0, 159, 239), uint16_t(0));
        BaseOsHooks& os = BaseGlobals().os;
        os.messageBox = [](const char* title, const char* text, int) -> uint16_t {
            Boxes().push_back(std::string(title) + "|" + text);
            return 1002;
        };
        os.errorBox = [](int code, bool) -> uint16_t {
            Boxes().push_back("error " + std::to_string(code));
            return ErrorAnswer();
        };
        Boxes().clear();
        ErrorAnswer() = 1002;
    }

    static std::vector<std::string>& Boxes() {
        static std::vector<std::string> boxes;
        return boxes;
    }
    static uint16_t& ErrorAnswer() {
        static uint16_t answer = 1002;
        return answer;
    }

    // Dispatches what is queued.
    static void Drain() { GuiRunModalLoop(GuiGetMessageQueue()); }

    MthLineField* NewField(GuiRect frame, int alignment, bool readOnly = false,
                           uint16_t style = 0) {
        return Make<MthLineField>(owner, GuiPoint{frame.left, frame.top},
                                  GuiPoint{frame.right, frame.bottom}, alignment, uint16_t(5),
                                  style, readOnly, kMthFieldBoxLimit, kMthFieldTextLimit);
    }

    static void Focus(MthScrollView* view) {
        GuiSetFocus(view->GetEditor());
        Drain();
    }

    static std::string Text(const MthScrollView* view) {
        return view->GetEditor()->GetText(false).Text();
    }

    FieldOwner* owner = nullptr;
};

}  // namespace tl::test
