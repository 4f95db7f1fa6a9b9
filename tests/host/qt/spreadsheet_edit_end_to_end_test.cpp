// Editing the Spreadsheet through the real program: a formula written by
// dragging over cells, the reference keyboard in the tool bar, a column's
// border dragged, cells copied to the desktop clipboard and pasted back, and
// the cell viewer beside the grid. The session checks after every event that
// the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cstdlib>
#include <string>

#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_cell_viewer.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_edit_bar.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_ref_keyboard.h"
#include "apps/spreadsheet/sheet_window.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_picture_button.h"
#include "gui/gui_message_queue.h"
#include "handheld_session.h"
#include "os/dialogs/keyboard/os_kbd_key_row.h"
#include "os/dialogs/keyboard/os_kbd_keys.h"
#include "host/qt/host_clipboard.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"

namespace tl {
namespace {

class SpreadsheetEditEndToEnd : public test::HandheldSession {
protected:
    SpreadsheetEditEndToEnd() { HostClipboardResetState(); }
    ~SpreadsheetEditEndToEnd() override { HostClipboardResetState(); }

    static SheetWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<SheetWindow*>(app->WindowOfType(SheetWindow::kWindowType)) : nullptr;
    }
    static SheetGridView* Grid() { return Window()->Grid(); }
    static std::string Line() { return Window()->EditBar()->Line()->Text(); }
    static std::string Cell(int row, int column) {
        const SheetCell* cell = Window()->Doc().CellAt(row, column);
        return cell ? cell->EditText() : std::string();
    }
    // What the grid shows for a cell.
    static std::string Shown(int row, int column) {
        const SheetCell* cell = Window()->Doc().CellAt(row, column);
        return cell ? cell->DisplayText() : std::string();
    }
    static GuiPoint Middle(int row, int column) {
        const GuiRect r = Grid()->CellRect(SheetCellRef::Make(row, column));
        return GuiPoint{std::int16_t((r.left + r.right) / 2), std::int16_t((r.top + r.bottom) / 2)};
    }
    void Open() {
        for (int i = 0; i < OsApp::kSpreadsheet; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] { ASSERT_NE(Window(), nullptr); });
    }
    void Enter(const std::string& text) {
        Type(text);
        Click(HostCmd::kExe);
    }
    // The pen on the LCD: pressed, moved and released, one event a step,
    // each followed by the check.
    void PressAt(std::function<GuiPoint()> at) {
        Then([this, at] {
            const GuiPoint p = at();
            QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, ViewPoint(*View(), p.x, p.y));
        });
    }
    void MoveTo(std::function<GuiPoint()> at) {
        Then([this, at] {
            const GuiPoint p = at();
            QTest::mouseMove(View(), ViewPoint(*View(), p.x, p.y));
        });
    }
    void ReleaseAt(std::function<GuiPoint()> at) {
        Then([this, at] {
            const GuiPoint p = at();
            QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, ViewPoint(*View(), p.x, p.y));
        });
    }
    // A command as the tool bar sends it.
    void Choose(std::uint16_t command) {
        Then([command] {
            GuiMessage m;
            m.type = GuiSignalType(command, 8);
            m.target = Window();
            GuiGetMessageQueue()->Push(m);
        });
    }
    // The sheet's own results in exact form: A1's decimal bit cleared.
    void ExactFraction() {
        Choose(SheetCmd::kDecimalOff);
        Enter("=1/3");
        Key(Qt::Key_Up);
    }
    void ExpectLine(const std::string& text) {
        Then([text] { EXPECT_EQ(Line(), text); });
    }
};

TEST_F(SpreadsheetEditEndToEnd, AFormulaTakesItsRangeFromTheGridAndTheKeyboardShowsItsPages) {
    Open();
    Type("sum(");
    ExpectLine("=sum(");
    Then([] { EXPECT_EQ(Window()->EditBar()->Line()->Cursor(), 5); });
    PressAt([] { return Middle(2, 2); });
    ExpectLine("=sum(B2");
    MoveTo([] { return Middle(3, 3); });
    ExpectLine("=sum(B2:C3");
    MoveTo([] { return Middle(4, 3); });
    ExpectLine("=sum(B2:C4");
    ReleaseAt([] { return Middle(4, 3); });
    ExpectLine("=sum(B2:C4");
    ExpectScreen("spreadsheet_edit_pointing");
    Key(Qt::Key_Backspace);
    ExpectLine("=sum(");
    Key(Qt::Key_Escape);
    Then([] {
        EXPECT_FALSE(Window()->IsEditing());
        EXPECT_EQ(Line(), "");
        EXPECT_EQ(Cell(1, 1), "");
    });
    // The keyboard's second page, reached by its right arrow.
    Type("x");
    Then([] {
        SheetRefKeyboardPane* pane = Window()->KeyboardPane();
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(pane->KeyboardShown());
        EXPECT_FALSE(pane->Keyboard()->LeftEnabled()) << "page 1 has no page to its left";
    });
    TapOn([] { return Window()->KeyboardPane()->Keyboard()->RightArrow(); });
    Then([] { EXPECT_EQ(Window()->KeyboardPane()->Keyboard()->Page(), 1); });
    TapOn([] { return Window()->KeyboardPane()->Keyboard()->Row()->KeyAt(4); });
    ExpectLine("xK");
    ExpectScreen("spreadsheet_edit_keyboard_page2");
    // The enter button commits.
    TapOn([] { return Window()->EditBar()->EnterButton(); });
    Then([] {
        EXPECT_FALSE(Window()->IsEditing());
        EXPECT_EQ(Cell(1, 1), "xK");
        EXPECT_FALSE(Window()->KeyboardPane()->KeyboardShown());
    });
    ASSERT_TRUE(Run());
}

// A formula typed over a cell's entry in the edit line, then a cell picked
// with the pen: ESC takes the edit back, the cell keeps its entry and the
// line shows it again.
TEST_F(SpreadsheetEditEndToEnd, EscAfterPointingRestoresTheTextTypedBefore) {
    Open();
    Then([] { Grid()->SelectCell(SheetCellRef::Make(1, 3)); });
    Enter("7");
    Key(Qt::Key_Up);
    TapOn([] { return Window()->EditBar()->Line(); });
    Then([] { EXPECT_TRUE(Window()->IsEditing()); });
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Backspace);
    Type("=A1+");
    PressAt([] { return Middle(2, 2); });
    ReleaseAt([] { return Middle(2, 2); });
    ExpectLine("=A1+B2");
    Key(Qt::Key_Escape);
    ExpectLine("7");
    Then([] {
        EXPECT_FALSE(Window()->IsEditing());
        EXPECT_FALSE(Grid()->IsEditing());
        EXPECT_EQ(Cell(1, 3), "7") << "ESC stores nothing";
    });
    ASSERT_TRUE(Run());
}

TEST_F(SpreadsheetEditEndToEnd, ABorderDragWidensAColumnAndCopiedCellsGoToTheDesktopAndBack) {
    Open();
    Then([] { QGuiApplication::clipboard()->clear(); });
    Enter("1");
    Enter("3");
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    Key(Qt::Key_Right);
    Enter("2");
    Enter("4");
    // B's right border, 15 pixels to the right.
    auto border = [] {
        const GuiRect b = Grid()->CellRect(SheetCellRef::Make(1, 2));
        return GuiPoint{std::int16_t(b.right - 2), std::int16_t(Grid()->Frame().top + 3)};
    };
    GuiPoint start{0, 0};
    Then([&] { start = border(); });
    PressAt([&] { return start; });
    MoveTo([&] { return GuiPoint{std::int16_t(start.x + 8), start.y}; });
    ReleaseAt([&] { return GuiPoint{std::int16_t(start.x + 15), start.y}; });
    Then([] { EXPECT_EQ(Grid()->ColumnWidth(2), 55); });
    // A1:B2 selected by the pen and copied.
    PressAt([] { return Middle(1, 1); });
    MoveTo([] { return Middle(2, 2); });
    ReleaseAt([] { return Middle(2, 2); });
    Then([] { EXPECT_EQ(Grid()->SelectedRange().ToText(), "A1:B2"); });
    TapMenu({"Edit", "Copy"});
    Then([] { EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "1\t2\r\n3\t4"); });
    // Pasted at D1: the sheet's own copy, selected.
    Then([] { Grid()->SelectCell(SheetCellRef::Make(1, 4)); });
    TapMenu({"Edit", "Paste"});
    Then([] {
        EXPECT_EQ(Cell(1, 4), "1");
        EXPECT_EQ(Cell(2, 5), "4");
        EXPECT_EQ(Grid()->SelectedRange().ToText(), "D1:E2");
        Grid()->MakeVisible(SheetCellRef::Make(1, 4));
    });
    // The selection dragged back onto its own start copies nothing ...
    PressAt([] { return Middle(1, 4); });
    MoveTo([] { return Middle(3, 4); });
    Then([] { EXPECT_TRUE(Grid()->TargetShown()); });
    MoveTo([] { return Middle(1, 4); });
    ReleaseAt([] { return Middle(1, 4); });
    Then([] {
        EXPECT_FALSE(Grid()->TargetShown());
        EXPECT_EQ(Cell(3, 4), "");
    });
    // ... dragged down two rows, it is copied there.
    Then([] { Grid()->SelectRangeAndShow(SheetRange::Make(1, 4, 2, 5)); });
    PressAt([] { return Middle(1, 4); });
    MoveTo([] { return Middle(2, 4); });
    MoveTo([] { return Middle(3, 4); });
    ReleaseAt([] { return Middle(3, 4); });
    Then([] {
        EXPECT_EQ(Cell(3, 4), "1");
        EXPECT_EQ(Cell(4, 5), "4");
    });
    ASSERT_TRUE(Run());
}

TEST_F(SpreadsheetEditEndToEnd, TheCellViewerShowsTheValueAndFormulaBesideTheGrid) {
    Open();
    ExactFraction();
    TapMenu({"Edit", "Cell Viewer"});
    Then([] {
        OsApplication* app = OsCurrentApplication();
        auto* viewer = dynamic_cast<SheetCellViewerView*>(app->OtherWindow(Window()));
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->ShownCell().row, 1);
    });
    ExpectScreen("spreadsheet_cell_viewer");
    ASSERT_TRUE(Run());
}

TEST_F(SpreadsheetEditEndToEnd, PastedFormulasMoveFromWhereTheyWereCopiedAndUndoRecalculates) {
    Open();
    for (const char* v : {"3", "4", "5", "=sum(A1:A3)"}) Enter(v);
    Then([] { Grid()->SelectCell(SheetCellRef::Make(1, 2)); });
    for (const char* v : {"10", "20", "30"}) Enter(v);
    Then([] { Grid()->SelectCell(SheetCellRef::Make(1, 3)); });
    Enter("=A1+B1");
    Key(Qt::Key_Up);
    Then([] {
        EXPECT_EQ(Shown(1, 3), "13");
        EXPECT_EQ(Shown(4, 1), "12");
    });
    // One cell copied from C1 and pasted at C3.
    TapMenu({"Edit", "Copy"});
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    TapMenu({"Edit", "Paste"});
    Then([] {
        EXPECT_EQ(Cell(3, 3), "=A3+B3");
        EXPECT_EQ(Shown(3, 3), "35");
    });
    // A range copied from A3:C3 and pasted at A6.
    Then([] { Grid()->SelectRangeAndShow(SheetRange::Make(3, 1, 3, 3)); });
    TapMenu({"Edit", "Copy"});
    Then([] { Grid()->SelectCell(SheetCellRef::Make(6, 1)); });
    TapMenu({"Edit", "Paste"});
    Then([] {
        EXPECT_EQ(Cell(6, 3), "=A6+B6");
        EXPECT_EQ(Shown(6, 3), "35");
    });
    // A changed value taken back: its dependents follow it back.
    Then([] { Grid()->SelectCell(SheetCellRef::Make(1, 1)); });
    Enter("100");
    Then([] {
        EXPECT_EQ(Shown(1, 3), "110");
        EXPECT_EQ(Shown(4, 1), "109");
    });
    TapMenu({"Edit", "Undo"});
    Then([] {
        EXPECT_EQ(Cell(1, 1), "3");
        EXPECT_EQ(Shown(1, 3), "13");
        EXPECT_EQ(Shown(4, 1), "12");
    });
    // The same after a pen drag-copy of B1 onto A1.
    Then([] { Grid()->SelectRangeAndShow(SheetRange::Make(1, 2, 1, 2)); });
    PressAt([] { return Middle(1, 2); });
    MoveTo([] { return Middle(1, 2); });
    MoveTo([] { return Middle(1, 1); });
    ReleaseAt([] { return Middle(1, 1); });
    Then([] {
        EXPECT_EQ(Cell(1, 1), "10");
        EXPECT_EQ(Shown(1, 3), "20");
        EXPECT_EQ(Shown(4, 1), "19");
    });
    TapMenu({"Edit", "Undo"});
    Then([] {
        EXPECT_EQ(Cell(1, 1), "3");
        EXPECT_EQ(Shown(1, 3), "13");
        EXPECT_EQ(Shown(4, 1), "12");
    });
    ASSERT_TRUE(Run());
}

// The picture of the viewer beside the grid, taken by
// scripts/screenshot-spreadsheet under Xvfb, which names the file.
TEST_F(SpreadsheetEditEndToEnd, CellViewerPicture) {
    const char* out = std::getenv("TL_SPREADSHEET_VIEWER_PICTURE");
    if (!out) GTEST_SKIP() << "taken by scripts/screenshot-spreadsheet";
    Open();
    ExactFraction();
    TapMenu({"Edit", "Cell Viewer"});
    Then([this, out] { EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG")); });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
