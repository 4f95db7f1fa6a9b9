// A menu built only while it is open, through the real program: the
// Spreadsheet greys the commands that make no sense while a cell is edited,
// from code while its Edit menu is closed, and the menu opened then shows
// them greyed; once the entry is committed they are back. Under Xvfb with
// TL_SCREENSHOT_DIR set, the open menu is also taken as a picture. The session checks
// after every event that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <string>

#include "apps/spreadsheet/sheet_window.h"
#include "gui/gui_menu_item.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"

namespace tl {
namespace {

class DeferredMenuEndToEnd : public test::HandheldSession {
protected:
    static SheetWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<SheetWindow*>(app->WindowOfType(SheetWindow::kWindowType)) : nullptr;
    }
    // "on", "grey" or "none" for the entry of the open pop-up.
    static std::string State(const char* text) {
        const GuiMenuItem* e = ShownMenuEntry(text);
        return e ? (e->IsEnabled() ? "on" : "grey") : "none";
    }
};

TEST_F(DeferredMenuEndToEnd, TheSpreadsheetEditMenuShowsTheCommandsGreyedWhileACellIsEdited) {
    for (int i = 0; i < OsApp::kSpreadsheet; ++i) Key(Qt::Key_Right);
    Click(HostCmd::kExe);
    Then([] { ASSERT_NE(Window(), nullptr); });
    Type("2");
    Then([] { EXPECT_TRUE(Window()->IsEditing()); });
    TapMenu({"Edit"});
    Then([] {
        EXPECT_EQ(State("Goto Cell"), "grey");
        EXPECT_EQ(State("Number Format"), "grey");
        EXPECT_EQ(State("Options"), "on");
    });
    Screenshot("deferred-menu-editing");
    // One escape closes the pop-up, the second releases the keyboard.
    Click(HostCmd::kEscape);
    Click(HostCmd::kEscape);
    Then([] { EXPECT_EQ(BarEntry("Edit")->Submenu(), nullptr); });
    Click(HostCmd::kExe);
    Then([] { EXPECT_FALSE(Window()->IsEditing()); });
    TapMenu({"Edit"});
    Then([] {
        EXPECT_EQ(State("Goto Cell"), "on");
        EXPECT_EQ(State("Number Format"), "on");
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
