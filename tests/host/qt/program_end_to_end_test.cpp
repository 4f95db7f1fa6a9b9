// The Program application through the real program: opened from the icon
// menu with the cursor keys and EXE, a program chosen in the Loader's name
// list with the pen, its parameter typed on the keypad, EXE, and the "Done"
// box closed. The session checks after every key and pen event that the LCD
// views show the frame buffer; the output window is the one the headless
// run shows.
#include <gtest/gtest.h>

#include <cstdint>

#include "apps/program/prg_loader_window.h"
#include "apps/program/prg_output_window.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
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

}  // namespace
}  // namespace tl
