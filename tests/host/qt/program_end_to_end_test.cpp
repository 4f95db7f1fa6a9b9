// The Program application through the real program: opened from the icon
// menu with the cursor keys and EXE, a program chosen in the Loader's name
// list with the pen, its parameter typed on the keypad, EXE, and the "Done"
// box closed. The session checks after every key and pen event that the LCD
// views show the frame buffer; the output window is the one the headless
// run shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "apps/program/prg_editor_window.h"
#include "apps/program/prg_loader_window.h"
#include "apps/program/prg_new_file_dialog.h"
#include "apps/program/prg_output_window.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_box.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_list_box.h"
#include "gui/gui_prompt.h"
#include "gui/gui_message_window.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_tool_panel.h"
#include "prg_program_run_script.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class ProgramEndToEnd : public test::HandheldSession {
protected:
    // The scripted run's pen and keys as session steps: taps on the LCD view,
    // digits and EXE clicked on the keypad, other characters typed on the PC.
    class Driver : public test::PrgRunDriver {
    public:
        explicit Driver(ProgramEndToEnd& session) : s_(session) {}
        void Tap(int x, int y) override { s_.Tap(x, y); }
        void Key(std::uint16_t code) override {
            if (code == 13)
                s_.Click(HostCmd::kExe);
            else if (code >= '0' && code <= '9')
                s_.Click(HostCmd::kDigit0 + (code - '0'));
            else
                s_.Type(std::string(1, char(code)));
        }
        void Then(std::function<void()> step) override { s_.Then(std::move(step)); }

    private:
        ProgramEndToEnd& s_;
    };

    // Program is the fourteenth icon: with two icons a row, the first key
    // chooses Main, one to the right and six down (the grid scrolls).
    void OpenProgramFromTheIconMenu() {
        Key(Qt::Key_Right);
        Key(Qt::Key_Right);
        for (int i = 0; i < 6; ++i) Key(Qt::Key_Down);
        ExpectScreen("icon_menu_cursor_on_program");
        Click(HostCmd::kExe);
        Then([] {
            EXPECT_EQ(OsCurrentAppNumber(), OsApp::kProgram);
            OsApplication* app = OsCurrentApplication();
            ASSERT_NE(app, nullptr);
            EXPECT_NE(dynamic_cast<PrgLoaderWindow*>(app->MainWindow()), nullptr);
            // The Loader with its folder of three, as the headless run shows it,
            // with the status indicator in its corner.
            EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "program_loader_three", "host/e2e"));
        });
    }
};

TEST_F(ProgramEndToEnd, OpensFromTheIconMenuChoosesAProgramTypesItsParameterAndRunsIt) {
    Then([] { test::PrgStoreRunScriptPrograms(); });
    Driver driver(*this);
    test::PrgScriptProgramRun(driver, [this] { OpenProgramFromTheIconMenu(); }, "show", "2");
    Then([] {
        OsApplication* app = OsCurrentApplication();
        ASSERT_NE(app, nullptr);
        PrgOutputWindow* out = PrgFindOutputWindow();
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(app->ActiveWindow(), out);
        // The same screen as the headless run's.
        EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "program_output_three_prints"));
    });
    ASSERT_TRUE(Run());
    EXPECT_GT(StepsRun(), 15);
}


// Edit > New File, the name sq and Enter: the editor takes the upper half and
// what is typed is drawn in its body; Run while the editor has the program
// open says why it does not run, and after the editor is closed the
// program runs.
TEST_F(ProgramEndToEnd, ANewProgramIsTypedInItsEditorAndRuns) {
    StartIn(OsApp::kProgram);
    TapMenu({"Edit", "New File"});
    Type("sq");
    // The PC's Enter is EXE: in the name entry it answers as OK.
    Key(Qt::Key_Return);
    Type("Print \"hi\"");
    Key(Qt::Key_Return);
    Type("Print 2^10");
    Then([] {
        OsApplication* app = OsCurrentApplication();
        ASSERT_NE(app, nullptr);
        auto* editor = dynamic_cast<PrgEditorWindow*>(app->ActiveWindow());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(app->UpperWindow(), editor);
        EXPECT_STREQ(editor->Name(), "sq");
        ASSERT_NE(editor->Body(), nullptr);
        EXPECT_STREQ(editor->Body()->Text(), "Print \"hi\"\rPrint 2^10");
        // The body lies in the editor, inside the upper half.
        const GuiRect& body = editor->Body()->Frame();
        const GuiRect& frame = editor->Frame();
        EXPECT_GE(body.top, frame.top);
        EXPECT_LE(body.bottom, frame.bottom);
        // Its text is drawn there: ink on the body's first text line.
        const GuiRaster lcd = LcdRaster();
        int ink = 0;
        for (int y = body.top + 1; y < std::min<int>(body.top + 10, body.bottom); ++y)
            for (int x = body.left + 1; x < body.right; ++x) ink += (lcd.rows[y][x >> 3] >> (7 - (x & 7))) & 1;
        EXPECT_GT(ink, 20) << "the body shows no text";
    });
    ExpectScreen("program_editor_typed");
    Screenshot("program-editor");
    // Run from the Loader's menu, the Loader tapped first.
    TapOn([]() -> GuiObject* { return OsCurrentApplication()->LowerWindow(); });
    TapMenu({"Run", "Run Program"});
    Then([] {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        GuiObject* box = nullptr;
        for (GuiObject* o = pm->FirstChild(); o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown()) box = o;
        ASSERT_NE(box, nullptr) << "no box says why the program does not run";
    });
    ExpectScreen("program_run_while_editing");
    Key(Qt::Key_Return);
    // The editor's close tool, Yes to saving, and Run again: the program runs.
    TapOn([]() -> GuiObject* { return OsCurrentApplication()->UpperWindow(); });
    TapOn([]() -> GuiObject* {
        OsAppView* editor = OsCurrentApplication()->ActiveWindow();
        return editor && editor->IconPanel() ? editor->IconPanel()->Find(OsMsg::kCloseWindow, true) : nullptr;
    });
    TapOn([]() -> GuiObject* {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm->FirstChild(); o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown()) return o->Find(GuiButtonId::kYes, true);
        return nullptr;
    });
    Then([] {
        OsApplication* app = OsCurrentApplication();
        EXPECT_EQ(app->OtherWindow(app->MainWindow()), nullptr) << "the editor is still open";
    });
    TapMenu({"Run", "Run Program"});
    Then([] {
        PrgOutputWindow* out = PrgFindOutputWindow();
        ASSERT_NE(out, nullptr);
        std::vector<std::string> lines;
        for (const PrgOutputItem& item : out->Content().items) lines.push_back(item.text);
        EXPECT_EQ(lines, (std::vector<std::string>{"hi", "1024"}));
    });
    ASSERT_TRUE(Run());
}

// A new program saved from its editor and run: the Loader's name list holds
// each program once, however often it is filled again, and its header
// shows the program just made.
TEST_F(ProgramEndToEnd, TheLoaderListsEachProgramOnceAndShowsTheNewOne) {
    Then([] { test::PrgStoreRunScriptPrograms(); });
    OpenProgramFromTheIconMenu();
    auto expectListed = [this](const char* when) {
        Then([when] {
            PrgLoaderWindow* loader = dynamic_cast<PrgLoaderWindow*>(OsCurrentApplication()->MainWindow());
            ASSERT_NE(loader, nullptr);
            auto items = [](GuiListBox* list) {
                std::vector<std::string> listed;
                for (GuiObject* c = list->FirstChild(); c; c = c->NextSibling())
                    if (c != list->Header() && c->TypeCode() == GuiType::kPrompt)
                        listed.push_back(static_cast<GuiPrompt*>(c)->Text());
                return listed;
            };
            GuiListBox* list = loader->NameList();
            EXPECT_EQ(items(list), (std::vector<std::string>{"a1", "alpha", "show", "zeta"})) << when;
            const std::vector<std::string> folders = items(loader->FolderList());
            EXPECT_EQ(std::set<std::string>(folders.begin(), folders.end()).size(), folders.size()) << when;
            EXPECT_EQ(std::count(folders.begin(), folders.end(), "main"), 1) << when;
            ASSERT_NE(list->Header()->Text(), nullptr);
            EXPECT_STREQ(list->Header()->Text(), "a1") << when;
            EXPECT_EQ(loader->SelectedName(), "a1") << when;
        });
    };
    TapMenu({"Edit", "New File"});
    Type("a1");
    Key(Qt::Key_Return);
    Type("Print 1");
    TapOn([]() -> GuiObject* {
        OsAppView* editor = OsCurrentApplication()->ActiveWindow();
        return editor && editor->IconPanel() ? editor->IconPanel()->Find(OsMsg::kCloseWindow, true) : nullptr;
    });
    TapOn([]() -> GuiObject* {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm->FirstChild(); o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown()) return o->Find(GuiButtonId::kYes, true);
        return nullptr;
    });
    expectListed("after the editor closed");
    ExpectScreen("program_loader_new_program_listed");
    // Run, the box's OK, and the output window closed: back in the Loader,
    // which fills its lists again.
    TapMenu({"Run", "Run Program"});
    Key(Qt::Key_Return);
    Then([] { ASSERT_EQ(OsCurrentApplication()->ActiveWindow(), PrgFindOutputWindow()); });
    TapOn([]() -> GuiObject* {
        OsAppView* out = OsCurrentApplication()->ActiveWindow();
        return out && out->MenuBar() ? out->MenuBar()->Find(OsCommand::kCloseItem, true) : nullptr;
    });
    Then([] { ASSERT_EQ(OsCurrentApplication()->ActiveWindow(), OsCurrentApplication()->MainWindow()); });
    expectListed("after a run");
    TapOn([]() -> GuiObject* {
        return dynamic_cast<PrgLoaderWindow*>(OsCurrentApplication()->MainWindow())->NameList()->DropButton();
    });
    ExpectScreen("program_loader_names_after_run");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
