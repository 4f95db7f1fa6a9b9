// The handheld ready to run the Statistics application: the toolkit with its
// event loop, a fresh main memory, the algebra's memory and text buffer, and
// every library registered as the program's start-up does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_message_window.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "handheld/handheld.h"
#include "mathdisplay/mth_editor.h"
#include "numbers/os_real_bytes.h"
#include "support/gui_loop_fixture.h"

namespace tl {

class StatAppFixture : public GuiLoopFixture {
protected:
    StatAppFixture() {
        HandheldRegisterAll();
        EXPECT_EQ(McsInit(), 0);
        CasMemoryReset();
        CasTextBufferOpen();
    }
    ~StatAppFixture() override {
        while (GuiObject* child = pm->FirstChild()) delete child;
        CasTextBufferClose();
    }

    // A pen press in the middle of the object, pushed now.
    static void PushPress(GuiObject* object) {
        ASSERT_NE(object, nullptr);
        const GuiRect& f = object->Frame();
        for (std::uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
            GuiMessage m;
            m.type = type;
            m.SetWord0(GuiPackPoint(std::int16_t((f.left + f.right) / 2),
                                    std::int16_t((f.top + f.bottom) / 2)));
            GuiGetMessageQueue()->Push(m);
        }
    }
    // The next message box that shows is read and closed with its first
    // button; its title and text are kept in boxes.
    void AnswerBox() {
        script.Then([this] {
            GuiMessageWindow* box = nullptr;
            for (GuiObject* c = pm->FirstChild(); c && !box; c = c->NextSibling())
                if (c->TypeCode() == GuiType::kMessageWindow) box = static_cast<GuiMessageWindow*>(c);
            ASSERT_NE(box, nullptr) << "no message box";
            std::string title = box->TitleBar() ? box->TitleBar()->Title().Text() : "";
            std::string text = box->MessageBox() ? box->MessageBox()->Text() : "";
            boxes.push_back(title + ": " + text);
            PushPress(box->Find(GuiButtonId::kOk, true));
        });
        script.Ticks(2);
    }

    std::vector<std::string> boxes;

    // A list of reals from plain decimal texts, replacing any variable of the name.
    static void MakeList(const char* folder, const char* name, const std::vector<std::string>& values) {
        char f[9] = {}, n[9] = {};
        std::snprintf(f, sizeof f, "%s", folder);
        std::snprintf(n, sizeof n, "%s", name);
        McsDeleteVar(folder, name);
        ASSERT_EQ(OsCreateList(f, n, 12, static_cast<int>(values.size()), 1), 0);
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::uint8_t bytes[kOsRealBytes];
            OsRealTextToBytes(values[i].c_str(), bytes);
            ASSERT_EQ(OsSetListElement(folder, name, kOsRealBytes, static_cast<int>(i), 1, bytes), 0);
        }
    }
};

}  // namespace tl
