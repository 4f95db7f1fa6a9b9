// The StatGraph tests' handheld: the Statistics fixture with "STATSYS" made
// anew, and helpers that set a StatGraph, read numbers and lists back as text
// and answer the "Set Interval" dialog.
#pragma once

#include <string>
#include <vector>

#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/statistics/stat_auto_view.h"
#include "base/setup_flags.h"
#include "gui/gui_button.h"
#include "numbers/bcd_text.h"
#include "stat_app_fixture.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_list_input.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"

namespace tl {

class StatGraphFixture : public StatAppFixture {
protected:
    StatGraphFixture() {
        EXPECT_EQ(StatSysReset(10), 0);
        // Every graph off, so that each test switches on what it draws.
        for (int i = 0; i < 10; ++i) Set(i, [](StatGraphSetting& s) { s.on = 0; });
        OsSetSetupFlag(kFlagRegression, 0);
    }

    template <typename F>
    static void Set(int index, F change) {
        StatGraphSetting s;
        ASSERT_EQ(s.Read(index), 0);
        change(s);
        ASSERT_EQ(s.Write(index), 0);
    }
    // StatGraph index on with the type and the lists of "main".
    static void Graph(int index, int type, const char* x, const char* y = "", const char* f = "") {
        Set(index, [&](StatGraphSetting& s) {
            s.on = 1;
            s.type = type;
            for (char* folder : {s.xFolder, s.yFolder, s.freqFolder}) std::snprintf(folder, 9, "main");
            std::snprintf(s.xName, 9, "%s", x);
            std::snprintf(s.yName, 9, "%s", y);
            std::snprintf(s.freqName, 9, "%s", f);
        });
    }

    static std::string Text(const BcdReal& v) {
        char text[kBcdTextCapacity] = {};
        BcdToTextNormalZ(v, text);
        return text;
    }
    static BcdReal Real(const char* text) {
        BcdReal v{};
        BcdFromText(text, v);
        return v;
    }
    static std::string Code(std::uint16_t code) {
        BcdReal v{};
        if (GrfReadCodeNumber(code, &v) != 0) return "missing";
        return Text(v);
    }
    static std::string Result(StatResult r) {
        BcdReal v{};
        return StatReadResultVar(StatResultCode(r), v) ? Text(v) : "missing";
    }
    // A list as "a,b,c"; "missing" when there is none.
    static std::string ListText(const char* folder, const char* name) {
        const int n = StatListLength(folder, name);
        if (n < 0) return "missing";
        std::string out;
        for (int i = 1; i <= n; ++i) {
            BcdReal v{};
            StatReadListElement(folder, name, i, v);
            out += (i > 1 ? "," : "") + Text(v);
        }
        return out;
    }
    static std::vector<std::string> Range(int from, int to) {
        std::vector<std::string> v;
        for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
        return v;
    }

    // The next "Set Interval" dialog is ended by a press of its button (OK
    // or Cancel); a loop still open after that is ended so that no test can
    // hang on it.
    void AnswerInterval(std::uint16_t button) {
        script.Then([this, button] {
            StatIntervalDialog* d = nullptr;
            for (GuiObject* c = pm->FirstChild(); c && !d; c = c->NextSibling())
                d = dynamic_cast<StatIntervalDialog*>(c);
            ASSERT_NE(d, nullptr) << "no interval dialog";
            PushPress(d->Find(button, true));
        });
        script.Ticks(2);
        script.Then([this] {
            for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
                if (dynamic_cast<StatIntervalDialog*>(c)) {
                    ADD_FAILURE() << "the interval dialog stayed open";
                    GuiMessage end;
                    end.type = GuiMsg::kEndLoop;
                    end.target = pm;
                    GuiGetMessageQueue()->Push(end);
                }
        });
    }
};

}  // namespace tl
