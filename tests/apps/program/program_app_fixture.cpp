#include "program_app_fixture.h"

#include "algebra/kernel/cas_memory.h"
#include "apps/program/prg_call.h"
#include "apps/program/prg_state.h"
#include "apps/program/prg_writer.h"
#include "base/host_bridge.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "gui/gui_message_window.h"
#include "gui/gui_prompt.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "handheld/handheld.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_services.h"
#include "program_fixture.h"

namespace tl::test {

ProgramAppTest::ProgramAppTest() {
    HandheldRegisterAll();
    EXPECT_EQ(McsInit(), 0);
    CasMemoryReset();
    CasTextBufferOpen();
    OsDefaultSetupFlags();
    GuiGlobals().os.delayMs = [](uint32_t) {};
}

ProgramAppTest::~ProgramAppTest() {
    while (GuiObject* child = pm->FirstChild()) delete child;
    CasTextBufferClose();
}

PrgLoaderWindow* ProgramAppTest::Launch() {
    EXPECT_EQ(OsLaunchProgram(pm), 1);
    OsApplication* app = OsCurrentApplication();
    return app ? dynamic_cast<PrgLoaderWindow*>(app->MainWindow()) : nullptr;
}

void ProgramAppTest::Store(const char* name, std::string_view params, std::string_view body,
                           const char* folder) {
    int position = 0;
    ASSERT_EQ(PrgWriteProgramText(folder, name, kPrgModeProgramText, Src(body).c_str(),
                                  Src(params).c_str(), &position),
              0)
        << name << " at " << position;
}

void ProgramAppTest::TapCentre(const GuiObject* object) {
    const GuiRect& f = object->Frame();
    for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
        GuiMessage m;
        m.type = type;
        m.SetWord0(GuiPackPoint(int16_t((f.left + f.right) / 2), int16_t((f.top + f.bottom) / 2)));
        GuiGetMessageQueue()->Push(m);
    }
}

void ProgramAppTest::AnswerBox(std::uint16_t button) {
    script.Then([this, button] {
        GuiMessageWindow* box = nullptr;
        for (GuiObject* c = pm->FirstChild(); c && !box; c = c->NextSibling())
            if (c->TypeCode() == GuiType::kMessageWindow) box = static_cast<GuiMessageWindow*>(c);
        ASSERT_NE(box, nullptr) << "no message box";
        std::string title = box->TitleBar() ? box->TitleBar()->Title().Text() : "";
        std::string text = box->MessageBox() ? box->MessageBox()->Text() : "";
        boxes.push_back(title + ": " + text);
        GuiObject* answer = box->Find(button, true);
        ASSERT_NE(answer, nullptr);
        TapCentre(answer);
    });
    script.Ticks(2);
}

int ProgramAppTest::Run(const char* name, std::string_view args) {
    PrgValue list;
    if (!args.empty()) {
        const std::string tokens = Tokens(args);
        if (int rc = PrgEvalArgList(tokens.data(), static_cast<std::uint32_t>(tokens.size()), list))
            return rc;
    }
    PrgErrorPlace place;
    return PrgRun("main", name, list, &place, false);
}

std::string ProgramAppTest::Value(const char* expression) {
    const std::string tokens = Tokens(expression);
    PrgValue v;
    if (PrgEvalText(tokens.data(), static_cast<std::uint32_t>(tokens.size()), v, kPrgEvalStored)) return "?";
    return ShownValue(v);
}

std::uint32_t ProgramAppTest::HeaderWord(const char* name, std::uint32_t offset, const char* folder) {
    std::uint8_t w[4] = {};
    if (McsReadBytes(folder, name, offset, 4, w)) return ~0u;
    return w[0] | w[1] << 8 | w[2] << 16 | static_cast<std::uint32_t>(w[3]) << 24;
}

std::vector<std::string> ProgramAppTest::Shown(const PrgOutputWindow& window) {
    std::vector<std::string> out;
    for (const PrgOutputItem& item : window.Content().items)
        out.push_back((item.printLine ? "" : "*") + std::to_string(item.y) + "," +
                      std::to_string(item.x) + ":" + item.text);
    return out;
}

}  // namespace tl::test
