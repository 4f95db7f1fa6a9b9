// The handheld ready to run the notebook: the toolkit with its event loop, a
// fresh main memory, the algebra, every library registered as the program's
// start-up does, Notefolio launched, and helpers that build and read rows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_window.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_message_queue.h"
#include "handheld/handheld.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "support/gui_loop_fixture.h"

namespace tl {

class NfoWindowFixture : public GuiLoopFixture {
protected:
    NfoWindowFixture() {
        HandheldRegisterAll();
        EXPECT_EQ(McsInit(), 0);
        CasMemoryReset();
        CasTextBufferOpen();
        GuiGlobals().os.delayMs = [](uint32_t) {};
        std::uint8_t flags[kOsSetupFlags1] = {};
        McsStoreVar("system", "StupFLG1", kOsTypeSetupFlags, kOsSetupFlags1, flags);
        OsLoadSetupFlags();
    }
    ~NfoWindowFixture() override {
        BaseGlobals().os.checkFreeMemory = nullptr;
        while (GuiObject* child = pm->FirstChild()) delete child;
        CasTextBufferClose();
    }

    NfoWindow* Launch() {
        EXPECT_EQ(OsLaunchNotefolio(pm), 1);
        OsApplication* app = OsCurrentApplication();
        window = app != nullptr ? dynamic_cast<NfoWindow*>(app->MainWindow()) : nullptr;
        return window;
    }
    void Run() { script.Run(*pm); }
    void Drain() {
        script.Then([] {});
        Run();
    }
    void Type(std::string_view text) {
        for (unsigned char c : text) script.Key(c);
    }

    static std::uint16_t Signal(std::uint16_t command) { return std::uint16_t(16 * command + 136); }
    std::uint16_t Send(std::uint16_t type, std::uint16_t data = 0) {
        GuiMessage m;
        m.type = type;
        m.data = data;
        m.target = window;
        return window->Message(m);
    }

    GuiObject* Row(int index) const {
        int i = 0;
        GuiObject* found = nullptr;
        window->WalkRows([&](GuiObject* row) {
            if (i++ == index) {
                found = row;
                return true;
            }
            return false;
        });
        return found;
    }
    // Each row as its kind and text: "R:1+2", "=:3" for a result, "[:text",
    // "\\:204" for a strip.
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        window->WalkRows([&](GuiObject* row) {
            if (auto* strip = dynamic_cast<NfoStripRow*>(row)) {
                out.push_back("\\:" + std::to_string(strip->StoredType()));
            } else {
                const MthEditor* editor = NfoRowEditor(row);
                const std::string text = editor ? editor->GetText(false).Text() : "";
                out.push_back((NfoIsResultRow(row) ? "=:" : NfoIsCalcRow(row) ? "R:" : "[:") + text);
            }
            return false;
        });
        return out;
    }
    // A text or calculation row with the text, appended at the end.
    GuiObject* Append(char kind, const char* text) {
        GuiObject* row = window->Column().NewRow(std::uint8_t(kind), false, nullptr);
        if (MthEditor* editor = NfoRowEditor(row)) editor->SetText(MbString(text), false);
        return row;
    }
    void Focus(GuiObject* row) { window->FocusRow(row, true); }

    NfoWindow* window = nullptr;
};

}  // namespace tl
