// The handheld ready to run Main: the toolkit with its event loop, a fresh
// main memory, the algebra's memory and text buffer, every library registered
// as the program's start-up does, and helpers that type on the focused row,
// answer message boxes and read the rows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/main/main_work_area.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_message_window.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "handheld/handheld.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_state.h"
#include "support/gui_loop_fixture.h"

namespace tl {

class MainFixture : public GuiLoopFixture {
protected:
    MainFixture() {
        HandheldRegisterAll();
        EXPECT_EQ(McsInit(), 0);
        CasMemoryReset();
        CasTextBufferOpen();
        GuiGlobals().os.delayMs = [](uint32_t) {};
    }
    ~MainFixture() override {
        while (GuiObject* child = pm->FirstChild()) delete child;
        CasTextBufferClose();
    }

    // Launches Main as the program does and answers its work area.
    MainWorkArea* Launch() {
        EXPECT_EQ(OsLaunchMain(pm), 1);
        OsApplication* app = OsCurrentApplication();
        if (app == nullptr) return nullptr;
        return dynamic_cast<MainWorkArea*>(app->MainWindow());
    }
    // Closes the running application as the end of a run does.
    void CloseAll() {
        while (GuiObject* child = pm->FirstChild()) delete child;
    }

    // Each character as its key, then EXE when asked.
    void Type(std::string_view text, bool exe = true) {
        for (unsigned char c : text) script.Key(c);
        if (exe) script.Key(13);
    }
    // The next message box that shows is read and closed with its first
    // button; its title and text are kept in boxes.
    void AnswerBox() {
        script.Then([this] {
            GuiMessageWindow* box = nullptr;
            for (GuiObject* c = pm->FirstChild(); c && !box; c = c->NextSibling())
                if (c->TypeCode() == GuiType::kMessageWindow)
                    box = static_cast<GuiMessageWindow*>(c);
            ASSERT_NE(box, nullptr) << "no message box";
            std::string title = box->TitleBar() ? box->TitleBar()->Title().Text() : "";
            std::string text = box->MessageBox() ? box->MessageBox()->Text() : "";
            boxes.push_back(title + ": " + text);
            GuiObject* ok = box->Find(GuiButtonId::kOk, true);
            ASSERT_NE(ok, nullptr);
            const GuiRect& f = ok->Frame();
            for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                GuiMessage m;
                m.type = type;
                m.SetWord0(
                    GuiPackPoint(int16_t((f.left + f.right) / 2), int16_t((f.top + f.bottom) / 2)));
                GuiGetMessageQueue()->Push(m);
            }
        });
        script.Ticks(2);
    }
    void Run() { script.Run(*pm); }

    static std::string RowText(const MainWorkArea& area, int row) {
        MthLineField* field = area.Row(row);
        return field ? std::string(field->GetEditor()->GetText(false).Text()) : "<none>";
    }
    static std::vector<std::string> Rows(const MainWorkArea& area) {
        std::vector<std::string> out;
        for (int i = 0; i < area.RowCount(); ++i) out.push_back(RowText(area, i));
        return out;
    }
    static std::vector<std::uint8_t> VarBytes(const char* folder, const char* name) {
        McsAddr data = 0;
        std::uint32_t size = 0;
        if (McsFindVar(folder, name, nullptr, nullptr, &data, &size)) return {};
        const std::uint8_t* p = McsPtr(data, size);
        return std::vector<std::uint8_t>(p, p + size);
    }

    std::vector<std::string> boxes;
};

}  // namespace tl
