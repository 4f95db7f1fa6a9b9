// The handheld ready for the graph library: the toolkit with its event loop,
// a fresh main memory with the "system" data that the OS reset makes (view
// window, graph records), the algebra's memory and text buffer, and the
// handheld registered as at start-up. Angles in radians unless a test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/solve/cas_solve_register.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/editor/grf_editor_dialogs.h"
#include "apps/graph/grf_services.h"
#include "base/base_state.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "gui/gui_message_window.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"
#include "os/os_app_data.h"
#include "os/os_services.h"
#include "os/os_shared_functions.h"
#include "os/os_state.h"
#include "os/os_window_holder.h"
#include "support/gui_loop_fixture.h"
#include "support/handheld_algebra.h"

namespace tl {

class GraphFixture : public GuiLoopFixture {
protected:
    // The toolkit fixture resets the handheld on the way in and out.
    GraphFixture() {
        test::OpenAlgebra();
        EXPECT_EQ(OsRegisterAppData(), 0);
        EXPECT_EQ(OsResetAllAppData(), 0);
        SetAngle(1);
        GuiGlobals().os.delayMs = [](uint32_t) {};
    }
    ~GraphFixture() override {
        while (GuiObject* child = pm->FirstChild()) delete child;
        test::CloseAlgebra();
    }

    static void SetAngle(int unit) { OsSetSetupFlag(kFlagAngleUnit, std::uint8_t(unit)); }

    // A plain number text; "E" stands for the exponent token.
    static BcdReal Real(const char* text) {
        std::string tokens;
        for (const char* p = text; *p; ++p) {
            if (*p == 'E')
                tokens += "\xE4\x04";
            else
                tokens += *p;
        }
        return GrfReal(tokens.c_str());
    }
    // A typed formula in token form ("sin(" and the like as their tokens).
    static std::string Tokens(const std::string& typed) {
        std::vector<char> out(typed.size() * 2 + 16);
        int length = 0, position = 0;
        EXPECT_EQ(TxtToTokens(typed.c_str(), out.data(), &length, &position), 0) << typed;
        return std::string(out.data(), static_cast<std::size_t>(length));
    }
    static std::string Text(const BcdReal& r) {
        char out[kBcdTextCapacity] = {};
        BcdToTextNormalZ(r, out);
        return out;
    }
    // The view-window variable of the block index, as text.
    static std::string ViewVar(int index) {
        BcdReal r{};
        GrfReadCodeNumber(kGrfViewCodes[index], &r);
        return Text(r);
    }
    static void SetViewVar(int index, const char* text) {
        ASSERT_EQ(GrfWriteCodeNumber(kGrfViewCodes[index], Real(text)), 0) << index;
    }
    static std::vector<std::uint8_t> VarBytes(const char* folder, const char* name) {
        McsAddr data = 0;
        std::uint32_t size = 0;
        if (McsFindVar(folder, name, nullptr, nullptr, &data, &size)) return {};
        const std::uint8_t* p = McsPtr(data, size);
        return std::vector<std::uint8_t>(p, p + size);
    }

    // A real matrix of folder "system", row by row.
    static void Matrix(const char* name, const std::vector<std::vector<const char*>>& rows) {
        char folder[9] = "system";
        char n[9] = {};
        std::snprintf(n, sizeof n, "%s", name);
        const int columns = int(rows[0].size());
        ASSERT_EQ(OsCreateMatrix(folder, n, kOsRealBytes, int(rows.size()), columns, kMcsKindReal), 0);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < columns; ++c) {
                std::uint8_t bytes[kOsRealBytes];
                OsRealToBytes(Real(rows[r][std::size_t(c)]), bytes);
                ASSERT_EQ(OsSetMatrixElement("system", n, kOsRealBytes, int(r), c, kMcsKindReal,
                                             bytes),
                          0);
            }
    }
    // Runs the window as the callers do; every scripted step must have run.
    std::uint16_t RunModal(GuiWindow* window) {
        OsWindowHolder holder(window);
        const std::uint16_t answer = holder.Execute();
        holder.DestroyWindow();
        EXPECT_TRUE(script.UsedUp());
        return answer;
    }
    // A pen press in the middle of the object, pushed now (for use inside a
    // scripted step: a step scripted there would run after all the others).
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
    // The same, queued once the loop runs.
    void Press(GuiObject* object) {
        script.Then([object] { PushPress(object); });
    }
    // The button of the id in the window, pressed once the loop runs.
    void PressButton(GuiObject* window, std::uint16_t id) {
        script.Then([window, id] { PushPress(window->Find(id, true)); });
    }
    // A message to the window, queued once the loop runs.
    void PostTo(GuiObject* window, std::uint16_t type, std::uint16_t data = 0) {
        GuiMessage m;
        m.type = type;
        m.data = data;
        m.target = window;
        script.Post(m);
    }
    void Type(const std::string& text) {
        for (unsigned char c : text) script.Key(c);
    }
    // The next message box is read and closed with OK; its text is kept.
    void AnswerBox() {
        script.Then([this] {
            GuiMessageWindow* box = nullptr;
            for (GuiObject* c = pm->FirstChild(); c && !box; c = c->NextSibling())
                if (c->TypeCode() == GuiType::kMessageWindow)
                    box = static_cast<GuiMessageWindow*>(c);
            ASSERT_NE(box, nullptr) << "no message box";
            boxes.push_back(box->MessageBox() ? box->MessageBox()->Text() : "");
            PushPress(box->Find(GuiButtonId::kOk, true));
        });
        script.Ticks(2);
    }

    // Answers the Modify bar that Modify opens first: the step typed into
    // it (none: as it stands), then OK tapped with the pen.
    void AnswerModifyBar(const char* step) {
        script.Then([this, step] {
            DynamicStepDialog* bar = nullptr;
            for (GuiObject* c = pm->FirstChild(); c && !bar; c = c->NextSibling())
                bar = dynamic_cast<DynamicStepDialog*>(c);
            ASSERT_NE(bar, nullptr) << "no Modify bar";
            modifyBars.push_back(bar->Frame());
            if (step) bar->Field()->SetText(step);
            PushPress(bar->Find(GuiButtonId::kOk, true));
        });
        script.Ticks(2);
    }

    std::vector<std::string> boxes;
    std::vector<GuiRect> modifyBars;
};

}  // namespace tl
