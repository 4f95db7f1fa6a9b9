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
#include "apps/spreadsheet/sheet_stream.h"
#include "apps/spreadsheet/sheet_window.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/dialogs/filedialog/os_file_dialog.h"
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
    static OsFileDialog* Dialog() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (auto* d = dynamic_cast<OsFileDialog*>(o)) return d;
        return nullptr;
    }
    static GuiMessageWindow* Box() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow) return static_cast<GuiMessageWindow*>(o);
        return nullptr;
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

// The window's File commands: Open on an empty sheet reads a stored sheet
// without asking, Open of a name that is not there says "Not Found" and
// changes nothing, and Save stores the sheet under the name typed.
TEST_F(SpreadsheetEndToEnd, FileOpenAndSaveThroughTheFileDialog) {
    Then([] {
        SheetDocument stored;
        stored.SetCellText("7", 1, 1, 2);
        stored.SetCellText("=A1*2", 2, 1, 2);
        ASSERT_EQ(SheetSaveVar(stored, "kept", "main"), 0);
    });
    for (int i = 0; i < OsApp::kSpreadsheet; ++i) Key(Qt::Key_Right);
    Click(HostCmd::kExe);
    Then([] { ASSERT_NE(Window(), nullptr); });
    TapMenu({"File", "Open"});
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    TapOn([]() -> GuiObject* { return Dialog() ? Dialog()->NameField() : nullptr; });
    Type("kept");
    TapOn([]() -> GuiObject* { return Dialog() ? Dialog()->Find(GuiButtonId::kOk, true) : nullptr; });
    Then([] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(Box(), nullptr) << "an empty sheet is replaced without a question";
        const SheetCell* a2 = Window()->Doc().CellAt(2, 1);
        ASSERT_NE(a2, nullptr);
        EXPECT_EQ(a2->EditText(), "=A1\xEE\x92" "2");
    });
    TapMenu({"File", "Open"});
    TapOn([]() -> GuiObject* { return Dialog() ? Dialog()->NameField() : nullptr; });
    Type("nothere");
    TapOn([]() -> GuiObject* { return Dialog() ? Dialog()->Find(GuiButtonId::kOk, true) : nullptr; });
    Then([] {
        GuiMessageWindow* box = Box();
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(box->TitleBar()->Title().Text(), "ERROR!");
        const char* text = box->MessageBox() ? box->MessageBox()->Text() : box->ShortText();
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "Not Found");
    });
    ExpectScreen("spreadsheet_open_not_found");
    TapOn([]() -> GuiObject* { return Box() ? Box()->Find(GuiButtonId::kOk, true) : nullptr; });
    // The dialog stays for another name; Cancel ends the command.
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    TapOn([]() -> GuiObject* { return Dialog() ? Dialog()->Find(GuiButtonId::kCancel, true) : nullptr; });
    Then([] {
        EXPECT_EQ(Box(), nullptr);
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(Window()->Doc().CellAt(2, 1)->EditText(), "=A1\xEE\x92" "2") << "nothing changed";
    });
    TapMenu({"File", "Save"});
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    TapOn([]() -> GuiObject* { return Dialog() ? Dialog()->NameField() : nullptr; });
    Type("copy2");
    TapOn([]() -> GuiObject* { return Dialog() ? Dialog()->Find(GuiButtonId::kYes, true) : nullptr; });
    Then([] {
        EXPECT_EQ(Dialog(), nullptr);
        SheetDocument back;
        ASSERT_EQ(SheetLoadVar(back, "copy2", "main"), 0);
        ASSERT_NE(back.CellAt(2, 1), nullptr);
        EXPECT_EQ(back.CellAt(2, 1)->EditText(), "=A1\xEE\x92" "2");
    });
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
