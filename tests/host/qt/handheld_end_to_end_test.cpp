// The virtual handheld as a person uses it, through the real program: after
// every key, click and tap the LCD views show exactly what the handheld drew
// (the session checks that), and the states a person meets match goldens.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "apps/main/main_work_area.h"
#include "apps/main/var_manager_window.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_list_box.h"
#include "gui/gui_presentation_manager.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "host/qt/resizable_lcd_window.h"
#include "host/qt/tallimor_document.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_application.h"
#include "os/os_launcher.h"

namespace tl {
namespace {

class HandheldEndToEnd : public test::HandheldSession {};

TEST_F(HandheldEndToEnd, TypedCharactersAndTheCaretShowBeforeExe) {
    StartIn(1);
    Type("12+34");
    ExpectScreen("main_typed");
    Key(Qt::Key_Return);
    ExpectScreen("main_result");
    ASSERT_TRUE(Run());
}

// The error box of a syntax error shows, takes the keys of its modal loop
// and closes with the PC's Escape and with the keypad's; Main goes on.
TEST_F(HandheldEndToEnd, AnErrorBoxShowsAndClosesAndMainGoesOn) {
    StartIn(1);
    Type("2+");
    Key(Qt::Key_Return);
    ExpectScreen("main_error_box");
    Key(Qt::Key_Escape);
    ExpectScreen("main_after_error_box");
    Key(Qt::Key_Return);
    Click(HostCmd::kEscape);
    ExpectScreen("main_after_error_box");
    Key(Qt::Key_Backspace);
    Type("3");
    Key(Qt::Key_Return);
    ExpectScreen("main_going_on");
    ASSERT_TRUE(Run());
}

class VariableManagerEndToEnd : public test::HandheldSession {
protected:
    // The Variable Manager on the screen, or null.
    static VarManagerWindow* OpenWindow() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (auto* w = dynamic_cast<VarManagerWindow*>(o)) return w;
        return nullptr;
    }
    // From Main's empty screen: the settings menu's first entry.
    void OpenVariableManager() {
        Click(HostCmd::kSettings);
        ExpectScreen("main_settings_menu");
        // The first EXE highlights the menu's first entry, the second chooses it.
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        ExpectScreen("variable_manager");
    }
};

// It closes with the PC's Escape, the keypad's ESC and its title bar's close
// box, and Main takes keys again each time.
TEST_F(VariableManagerEndToEnd, OpensFromTheSettingsMenuAndClosesWithEscOrThePen) {
    StartIn(1);
    ExpectScreen("main_empty");
    OpenVariableManager();
    Key(Qt::Key_Escape);
    ExpectScreen("main_empty");
    OpenVariableManager();
    Click(HostCmd::kEscape);
    ExpectScreen("main_empty");
    OpenVariableManager();
    Tap(152, 5);
    ExpectScreen("main_empty");
    Type("3");
    Key(Qt::Key_Return);
    Then([] {
        auto* area = dynamic_cast<MainWorkArea*>(OsCurrentApplication()->MainWindow());
        ASSERT_NE(area, nullptr);
        EXPECT_GE(area->RowCount(), 2);
    });
    ASSERT_TRUE(Run());
}

// An open folder list folds with the first ESC; the second closes the window.
TEST_F(VariableManagerEndToEnd, EscFoldsTheOpenFolderListBeforeClosingTheWindow) {
    StartIn(1);
    OpenVariableManager();
    // The folder list's drop button, with the pen.
    Tap(147, 19);
    Then([] { EXPECT_TRUE(OpenWindow()->FolderList()->IsOpen()); });
    ExpectScreen("variable_manager_folder_list_open");
    Key(Qt::Key_Escape);
    Then([] {
        ASSERT_NE(OpenWindow(), nullptr);
        EXPECT_FALSE(OpenWindow()->FolderList()->IsOpen());
    });
    ExpectScreen("variable_manager");
    Click(HostCmd::kEscape);
    Then([] { EXPECT_EQ(OpenWindow(), nullptr); });
    ExpectScreen("main_empty");
    ASSERT_TRUE(Run());
}

// Without a pen: the cursor keys walk the icons, EXE opens the one chosen.
TEST_F(HandheldEndToEnd, IconMenuCursorKeysAndExeOpenTheChosenIcon) {
    ExpectScreen("icon_menu");
    Key(Qt::Key_Right);  // the first key chooses the first icon
    ExpectScreen("icon_menu_cursor_on_main");
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    ExpectScreen("icon_menu_cursor_on_spreadsheet");
    Key(Qt::Key_Up);
    Key(Qt::Key_Left);
    ExpectScreen("icon_menu_cursor_on_main");
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    ExpectScreen("icon_menu_cursor_on_geometry");
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    Key(Qt::Key_Return);
    ExpectScreen("main_empty");
    Then([] { EXPECT_EQ(OsCurrentAppNumber(), 1); });
    ASSERT_TRUE(Run());
}

// The pen reaches the handheld with the view's zoom taken out: a tap on
// Main's icon opens Main.
class PenTapEndToEnd : public test::HandheldSession {
protected:
    void TapMainIcon(int zoom) {
        Then([this, zoom] { EXPECT_EQ(View()->Zoom(), zoom); });
        Tap(37, 34);
        ExpectScreen("main_empty");
        Then([] { EXPECT_EQ(OsCurrentAppNumber(), 1); });
        ASSERT_TRUE(Run());
    }
};

TEST_F(PenTapEndToEnd, OnTheHandheldShapedWindowAtZoom1) {
    TapMainIcon(1);
}

TEST_F(PenTapEndToEnd, OnTheResizableWindowAtZoom2) {
    StartResizable();
    TapMainIcon(2);
}

TEST_F(HandheldEndToEnd, TheResizableWindowTakesTheKeyboardAndARelayout) {
    StartIn(1);
    StartResizable();
    Type("12+34");
    Key(Qt::Key_Return);
    ExpectScreen("main_result");
    // A wider and shorter window: the handheld's LCD follows, and the
    // application's window takes the new LCD.
    Then([this] {
        QWidget* w = Frame()->Widget();
        w->resize(w->width() + 80, w->height() - 60);
    });
    Then([] {
        EXPECT_EQ(HostGlobals().lcdWidth, 200);
        EXPECT_EQ(HostGlobals().lcdHeight, 210);
        OsApplication* app = OsCurrentApplication();
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(app->Frame().right, 199);
        EXPECT_EQ(app->Frame().bottom, 209);
        // The rows take the new width.
        auto* area = dynamic_cast<MainWorkArea*>(app->MainWindow());
        ASSERT_NE(area, nullptr);
        ASSERT_GE(area->RowCount(), 2);
        for (int i = 0; i < area->RowCount(); ++i)
            EXPECT_EQ(area->Row(i)->Frame().right, area->Client().right) << i;
    });
    Type("5");
    Key(Qt::Key_Return);
    ExpectScreen("resizable_resized_result");
    // The status line stands in the new LCD's lower right corner.
    Then([] {
        const GuiRaster lcd = LcdRaster();
        int ink = 0;
        for (int y = lcd.height - 8; y < lcd.height; ++y)
            for (int x = lcd.width - 29; x < lcd.width; ++x)
                ink += (lcd.rows[y][x >> 3] >> (7 - (x & 7))) & 1;
        EXPECT_GT(ink, 20);
    });
    ASSERT_TRUE(Run());
}

// Each tick of the 55 ms timer may toggle the caret; what it draws reaches
// the LCD like everything else (the session checks the views after each).
TEST_F(HandheldEndToEnd, TheCaretBlinksOnTheTick) {
    StartIn(1);
    Type("1");
    std::vector<test::PbmImage> seen;
    for (int i = 0; i < 30; ++i) {
        Tick();
        Then([&seen] { seen.push_back(test::PbmFromRaster(LcdRaster())); });
    }
    ASSERT_TRUE(Run());
    ASSERT_EQ(seen.size(), 30u);
    int changes = 0;
    std::vector<test::PbmImage> distinct{seen[0]};
    for (size_t i = 1; i < seen.size(); ++i) {
        if (seen[i] != seen[i - 1]) ++changes;
        if (std::find(distinct.begin(), distinct.end(), seen[i]) == distinct.end())
            distinct.push_back(seen[i]);
    }
    // On and off, several times, and nothing else changes.
    EXPECT_GE(changes, 3);
    EXPECT_EQ(distinct.size(), 2u);
}

// After Save As the title names the new file, which the next Save writes.
TEST_F(HandheldEndToEnd, SaveAsRenamesTheWindow) {
    Then([this] {
        const std::string path = HostSettingsFolder() + "/work1.vtl";
        ui.files.push_back(path);
        EXPECT_TRUE(Frame()->OnCommand(DocCmd::kSaveAs));
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(Frame()->Widget()->windowTitle().toStdString(), "Tallimor Manager - work1.vtl");
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
