// The Spreadsheet through the real program: opened from the icon menu, three
// entries typed into the grid, each committed with EXE (which moves down),
// and the up key back to the fraction's cell, whose value the status line
// shows. The session checks after every event that the LCD views show the
// frame buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_window.h"
#include "gui/gui_font_table.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"

namespace tl {
namespace {

class SpreadsheetEndToEnd : public test::HandheldSession {
protected:
    static SheetWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<SheetWindow*>(app->WindowOfType(SheetWindow::kWindowType)) : nullptr;
    }
    void Enter(const std::string& text) {
        Type(text);
        Click(HostCmd::kExe);
    }
    // Opens the Spreadsheet from the icon menu (the fourth icon: the first
    // key selects Main, three more reach it) and types three entries.
    void OpenAndEnter() {
        for (int i = 0; i < OsApp::kSpreadsheet; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] {
            EXPECT_EQ(OsCurrentAppNumber(), OsApp::kSpreadsheet);
            ASSERT_NE(Window(), nullptr);
            EXPECT_EQ(Window()->Grid()->CurrentCell().row, 1);
        });
        Enter("2");
        Then([] { EXPECT_EQ(Window()->Grid()->CurrentCell().row, 2) << "EXE moves down"; });
        Enter("=A1*3");
        // Without expression entry (the default cell's) a bare 1/3 is a
        // text: the formula gives the fraction's decimal value.
        Enter("=1/3");
    }
};

TEST_F(SpreadsheetEndToEnd, EntriesAreCommittedRecalculatedAndShownInTheStatusLine) {
    OpenAndEnter();
    Then([] {
        SheetWindow* w = Window();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Grid()->CurrentCell().row, 4);
        EXPECT_EQ(w->Grid()->CurrentCell().column, 1);
        const SheetCell* a2 = w->Doc().CellAt(2, 1);
        ASSERT_NE(a2, nullptr);
        EXPECT_EQ(a2->ValueText(), "6");
        const SheetCell* a3 = w->Doc().CellAt(3, 1);
        ASSERT_NE(a3, nullptr);
        // Cut to as many characters as "0" fits in the column.
        const int width = w->Grid()->ColumnWidth(1);
        const int chars = (width - 2) / GuiTextWidth("0", 27);
        const std::string shown = a3->ShownText(width);
        EXPECT_EQ(shown.substr(0, 4), "0.33");
        EXPECT_LE(int(shown.size()), chars);
    });
    Key(Qt::Key_Up);
    Then([] {
        SheetWindow* w = Window();
        EXPECT_EQ(w->Grid()->CurrentCell().row, 3);
        const SheetCell* a3 = w->Doc().CellAt(3, 1);
        ASSERT_NE(a3, nullptr);
        EXPECT_EQ(w->StatusText(), "A3 " + a3->ValueText());
    });
    ExpectScreen("spreadsheet_entries");
    ASSERT_TRUE(Run());
}

// The picture of the Spreadsheet, taken by scripts/screenshot-spreadsheet
// under Xvfb, which names the file; skipped otherwise.
TEST_F(SpreadsheetEndToEnd, EntriesPicture) {
    const char* out = std::getenv("TL_SPREADSHEET_PICTURE");
    if (!out) GTEST_SKIP() << "taken by scripts/screenshot-spreadsheet";
    OpenAndEnter();
    Key(Qt::Key_Up);
    Then([this, out] { EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG")); });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
