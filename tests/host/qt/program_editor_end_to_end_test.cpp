// The Program Editor through the real program on a program longer than its
// body area holds (as a transfer or an old memory image brings one): chosen
// in the Loader's name list and opened with Edit > Open Editor, it shows a
// warning and the program's beginning; a change, then the icon menu, answered
// No when asked to save, leaves the stored program whole.
#include <gtest/gtest.h>

#include <string>

#include "apps/program/prg_codes.h"
#include "apps/program/prg_editor_window.h"
#include "apps/program/prg_loader_window.h"
#include "apps/program/prg_writer.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_box.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message_window.h"
#include "gui/gui_prompt.h"
#include "gui/gui_text_box.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"

namespace tl {
namespace {

class ProgramEditorEndToEnd : public test::HandheldSession {
protected:
    static PrgLoaderWindow* Loader() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<PrgLoaderWindow*>(app->MainWindow()) : nullptr;
    }
    static PrgEditorWindow* Editor() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<PrgEditorWindow*>(app->ActiveWindow()) : nullptr;
    }
    static GuiMessageWindow* Box() {
        for (GuiObject* o = GuiGetPresentationManager()->FirstChild(); o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown())
                return static_cast<GuiMessageWindow*>(o);
        return nullptr;
    }
    static std::string Stored(const char* name) {
        McsAddr data = 0;
        std::uint32_t size = 0;
        if (McsFindVar("main", name, nullptr, nullptr, &data, &size) != 0) return "<none>";
        return std::string(reinterpret_cast<const char*>(McsPtr(data, size)), size);
    }
    static bool Exists(const char* folder, const char* name) {
        return McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) == 0;
    }
};

TEST_F(ProgramEditorEndToEnd, AProgramLongerThanTheEditorOpensWithAWarningAndStaysWhole) {
    std::string body;
    for (int i = 0; body.size() < 31000; ++i) body += "Print " + std::to_string(i % 1000) + "\r";
    body.resize(31000);
    auto stored = std::make_shared<std::string>();
    Then([body, stored] {
        ASSERT_EQ(PrgWriteProgramText("main", "long", kPrgModeText, body.c_str(), ""), 0);
        *stored = Stored("long");
    });
    // Program is the fourteenth icon: one to the right twice and six down.
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    for (int i = 0; i < 6; ++i) Key(Qt::Key_Down);
    Click(HostCmd::kExe);
    Then([] { ASSERT_EQ(OsCurrentAppNumber(), OsApp::kProgram); });
    TapOn([]() -> GuiObject* { return Loader() ? Loader()->NameList()->DropButton() : nullptr; });
    TapOn([]() -> GuiObject* {
        for (GuiObject* c = Loader()->NameList()->FirstChild(); c; c = c->NextSibling())
            if (c->TypeCode() == GuiType::kPrompt && static_cast<GuiPrompt*>(c)->Text() &&
                std::string(static_cast<GuiPrompt*>(c)->Text()) == "long")
                return c;
        return nullptr;
    });
    TapMenu({"Edit", "Open Editor"});
    Then([] {
        ASSERT_NE(Box(), nullptr) << "no warning";
        ASSERT_NE(Box()->MessageBox(), nullptr);
        EXPECT_EQ(std::string(Box()->MessageBox()->Text()).substr(0, 35),
                  "This program is longer than the edi");
    });
    ExpectScreen("program_editor_cut_warning");
    Click(HostCmd::kExe);  // OK
    Then([body] {
        ASSERT_EQ(Box(), nullptr);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_TRUE(Editor()->ShowsCutProgram());
        EXPECT_EQ(Editor()->Body()->Text(), body.substr(0, kPrgEditorBodyBytes));
    });
    ExpectScreen("program_editor_cut_program");
    Type("x");
    Then([] { EXPECT_TRUE(Editor()->Modified()); });
    // Leaving the application asks; No keeps the stored program.
    Click(HostCmd::kMenu);
    Then([] {
        ASSERT_NE(Box(), nullptr);
        ASSERT_NE(Box()->MessageBox(), nullptr);
        EXPECT_STREQ(Box()->MessageBox()->Text(), "Save changes?");
    });
    TapOn([]() -> GuiObject* { return Box() ? Box()->Find(GuiButtonId::kNo, true) : nullptr; });
    Then([stored] {
        EXPECT_NE(OsCurrentAppNumber(), OsApp::kProgram);
        EXPECT_FALSE(Exists(kPrgParkFolder, kPrgParkHeader)) << "nothing parked to write back";
        EXPECT_EQ(Stored("long"), *stored);
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
