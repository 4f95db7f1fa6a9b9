// The Spreadsheet's function names through the real program: the Calc
// menu's Q1, Q3 and List-Calculation > Δlist drawn with the handheld's own
// characters and inserted as names the sheet takes, and formulas read back
// in the edit line as they were typed.
#include <gtest/gtest.h>

#include <string>

#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_edit_bar.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_window.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"

namespace tl {
namespace {

// The handheld's subscript one and three, and its delta.
constexpr char kQ1[] = "Q\xEC\xF1";
constexpr char kQ3[] = "Q\xEC\xF3";
constexpr char kDeltaList[] = "\xEE\x78list";

class SpreadsheetFunctionsEndToEnd : public test::HandheldSession {
protected:
    static SheetWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<SheetWindow*>(app->WindowOfType(SheetWindow::kWindowType)) : nullptr;
    }
    static SheetGridView* Grid() { return Window()->Grid(); }
    static std::string Line() { return Window()->EditBar()->Line()->Text(); }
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
    void TapCell(int row, int column) {
        Then([this, row, column] {
            const GuiPoint p = Middle(row, column);
            Tap(p.x, p.y);
        });
    }
    // 4 in A1 and 2-A1 in A2.
    void TwoValues() {
        Open();
        Enter("4");
        Enter("=2-A1");
    }
};

// Each function of the Calc menu, tapped over an empty cell and given the
// range, gives its value: the name it put in the edit line is one the sheet
// knows.
TEST_F(SpreadsheetFunctionsEndToEnd, QuartilesAndDeltaListFromTheCalcMenuGiveTheirValues) {
    struct Case {
        std::vector<std::string> menu;
        int row;
        const char* line;
        const char* value;
    };
    const std::vector<Case> cases = {
        {{"Calc", kQ1}, 3, "=Q\xEC\xF1(A1:A2)", "-2"},
        {{"Calc", kQ3}, 4, "=Q\xEC\xF3(A1:A2)", "4"},
        {{"Calc", "List-Calculation", kDeltaList}, 5, "=\xEE\x78list(A1:A2)", "{-6}"},
    };
    TwoValues();
    for (const Case& c : cases) {
        TapCell(c.row, 1);
        TapMenu(c.menu);
        Then([name = c.menu.back()] { EXPECT_EQ(Line(), "=" + name + "("); });
        Enter("A1:A2)");
        Then([c] {
            EXPECT_FALSE(Window()->IsEditing()) << c.line << " was refused";
            EXPECT_EQ(Shown(c.row, 1), c.value) << c.line;
        });
        TapCell(c.row, 1);
        Then([c] { EXPECT_EQ(Line(), c.line); });
    }
    ExpectScreen("spreadsheet_quartiles_and_delta_list");
    // The menus draw the names as they are typed.
    TapMenu({"Calc"});
    ExpectScreen("spreadsheet_calc_menu_quartiles");
    TapOn([]() -> GuiObject* { return ShownMenuEntry("List-Calculation"); });
    ExpectScreen("spreadsheet_list_calculation_menu");
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    ASSERT_TRUE(Run());
}

// A formula that subtracts a cell or a function reads back in the edit
// line as it was typed, and keeps its value.
TEST_F(SpreadsheetFunctionsEndToEnd, ASubtractionReadsBackAsTyped) {
    TwoValues();
    TapCell(1, 2);
    Enter("=max(A1:A10)-min(A1:A10)");
    Enter("=-A1");
    Enter("=A1-2*A2");
    struct Case {
        int row, column;
        const char* line;
        const char* value;
    };
    for (const Case& c : std::vector<Case>{{2, 1, "=2-A1", "-2"},
                                           {1, 2, "=max(A1:A10)-min(A1:A10)", "6"},
                                           {2, 2, "=-A1", "-4"},
                                           {3, 2, "=A1-2\xEE\x92" "A2", "8"}}) {
        TapCell(c.row, c.column);
        Then([c] {
            EXPECT_EQ(Line(), c.line);
            EXPECT_EQ(Shown(c.row, c.column), c.value) << c.line;
        });
    }
    TapCell(2, 1);
    ExpectScreen("spreadsheet_subtraction_read_back");
    // Committed again unchanged, the formula keeps its value.
    TapOn([] { return Window()->EditBar()->Line(); });
    Click(HostCmd::kExe);
    Then([] {
        EXPECT_EQ(Shown(2, 1), "-2");
        EXPECT_EQ(Shown(1, 2), "6");
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
