// The function table of Graph & Table: its items from the editor's rows, the
// range and list tables in "FResult", the columns and their labels, the
// cells, the cursor, value entry and the row commands.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/function_table_window.h"
#include "apps/graph/shared/window/graph_window.h"
#include "base/mb_string.h"
#include "base/mcs_vars.h"
#include "base/os_clip_data.h"
#include "graph_app_fixture.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_prompt.h"
#include "os/os_window_factory.h"

namespace tl {
namespace {

constexpr const char* kFResult = "\xE4\x2F";

class FunctionTableTest : public GraphAppFixture {
protected:
    // Row n of the editor: its type, formula (typed) and selection.
    static void Row(int number, const char* formula, bool selected = true, int type = GrfType::kY,
                    const char* formula2 = nullptr) {
        GrfSheetRow row;
        row.typeCommand = type;
        row.text = Tokens(formula);
        if (formula2) row.text2 = Tokens(formula2);
        row.selected = selected;
        ASSERT_EQ(GrfWriteSheetRow(number, row), 0) << formula;
    }
    static void Range(const char* start, const char* end, const char* step) {
        ASSERT_EQ(GrfWriteCodeNumber(FunctionTableWindow::kStartCode, Real(start)), 0);
        ASSERT_EQ(GrfWriteCodeNumber(FunctionTableWindow::kEndCode, Real(end)), 0);
        ASSERT_EQ(GrfWriteCodeNumber(FunctionTableWindow::kStepCode, Real(step)), 0);
    }
    FunctionTableWindow* Open() {
        auto* w = dynamic_cast<FunctionTableWindow*>(OsOpenWindowOfType(205, 0, 1));
        EXPECT_NE(w, nullptr);
        if (GuiMessageQueue* q = GuiGetMessageQueue())
            q->PurgeMatching([](const GuiMessage&) { return true; });
        return w;
    }
    static std::uint16_t Command(TableWindow* w, int command, GuiObject* source = nullptr,
                                 std::uint16_t data = 0) {
        GuiMessage m;
        m.type = GuiSignalType(std::uint16_t(command), 8);
        m.data = data ? data : std::uint16_t(command);
        m.target = w;
        m.source = source;
        return w->Message(m);
    }
    static void Key(TableWindow* w, std::uint16_t key) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.SetKeyCode(key);
        m.target = w;
        w->Message(m);
    }
    // The generate command; with a code the error box it shows is answered.
    std::uint16_t Generate(FunctionTableWindow* w, bool expectBox = false) {
        if (expectBox) AnswerBox();
        const std::uint16_t answer = Command(w, 3102);
        return answer;
    }
    static std::string Cell(int row, int column) {
        BcdReal r{};
        if (GrfReadResultCell("system", kFResult, row, column, &r) != 0) return "missing";
        return Text(r);
    }
    static int ResultRows() {
        std::uint32_t size = 0;
        McsAddr data = 0, record = 0;
        int rows = 0, columns = 0;
        if (OsGetMatrixSize("system", kFResult, &size, &data, &record, &rows, &columns) != 0) return -1;
        return rows;
    }
    static std::string Shown(TableWindow* w, int column, int row) {
        GuiPrompt* cell = w->Panel()->Cell(column, row);
        return cell && cell->Text() ? cell->Text() : "<none>";
    }
    static std::string Header(TableWindow* w, int column) {
        GuiPrompt* h = w->Panel()->Header(column);
        return h && h->Text() ? h->Text() : "<none>";
    }
};

TEST_F(FunctionTableTest, ARangeTableTurnsAWrongStepAndKeepsExactArguments) {
    Row(1, "x^2");
    Range("0", "1", "-0.1");
    FunctionTableWindow* w = Open();
    ASSERT_EQ(Generate(w), 0);
    BcdReal step{};
    GrfReadCodeNumber(FunctionTableWindow::kStepCode, &step);
    EXPECT_EQ(Text(step), "0.1");
    EXPECT_EQ(ResultRows(), 11);
    BcdReal x{};
    ASSERT_EQ(GrfReadResultCell("system", kFResult, 4, 1, &x), 0);
    EXPECT_TRUE(GrfSameBytes(x, Real("0.3")));
    EXPECT_EQ(Cell(4, 2), "0.09");
    EXPECT_EQ(w->GeneratedBy(), 3114);
    EXPECT_EQ(Header(w, 0), "x");
    EXPECT_EQ(Header(w, 1), "y1");
    EXPECT_EQ(Shown(w, 0, 4), "0.3");
    // A range across zero has an exact zero in its middle.
    Range("-1", "1", "0.1");
    ASSERT_EQ(Generate(w), 0);
    ASSERT_EQ(GrfReadResultCell("system", kFResult, 11, 1, &x), 0);
    EXPECT_TRUE(GrfSameBytes(x, GrfRealInt(0))) << Text(x);
}

TEST_F(FunctionTableTest, LimitsAndMissingInputsGiveTheirCodes) {
    Row(1, "x");
    FunctionTableWindow* w = Open();
    struct Case {
        const char* start;
        const char* end;
        const char* step;
        int rows;  // -1: refused
    };
    for (const Case& c : {Case{"0", "9999", "1", -1}, Case{"0", "9998", "1", 9999},
                          Case{"2", "2", "0.5", 1}, Case{"0", "1", "0", -1}}) {
        Range(c.start, c.end, c.step);
        const bool refused = c.rows < 0;
        EXPECT_EQ(Generate(w, refused), refused ? 1 : 0) << c.end;
        EXPECT_EQ(ResultRows(), c.rows) << c.end;
    }
    EXPECT_EQ(boxes, (std::vector<std::string>{"Invalid Table Input Value",
                                               "Invalid Table Input Value"}));
    boxes.clear();
    Range("0", "1", "1");
    // Lists: List1 empty, List2 missing.
    char folder[9] = "system", name[9] = "\xE4\x5D";
    ASSERT_EQ(OsCreateList(folder, name, 12, 0, kMcsKindReal), 0);
    OsSetSetupFlag(8, 1);
    EXPECT_EQ(Generate(w, true), 1);
    OsSetSetupFlag(8, 2);
    McsDeleteVar("system", "\xE4\x5E");
    EXPECT_EQ(Generate(w, true), 1);
    OsSetSetupFlag(8, 0);
    // A selected row of another type, then no selected row at all.
    Row(1, "y^2", true, GrfType::kX);
    EXPECT_EQ(Generate(w, true), 1);
    Row(1, "x", false);
    EXPECT_EQ(Generate(w, true), 1);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Invalid Dimension", "Undefined Variable",
                                               "Function Type", "No Item(s) Checked"}));
    EXPECT_EQ(ResultRows(), -1);
    EXPECT_EQ(Shown(w, 1, 1), "Null");
}

TEST_F(FunctionTableTest, AListTableTakesItsArgumentsFromTheList) {
    Row(1, "2x");
    char folder[9] = "system", name[9] = "\xE4\x5F";
    ASSERT_EQ(OsCreateList(folder, name, 12, 3, kMcsKindReal), 0);
    for (int i = 0; i < 3; ++i) {
        std::uint8_t bytes[12];
        OsRealToBytes(Real(std::vector<const char*>{"5", "-1", "0.25"}[std::size_t(i)]), bytes);
        ASSERT_EQ(OsSetListElement("system", name, 12, i, kMcsKindReal, bytes), 0);
    }
    OsSetSetupFlag(8, 3);
    FunctionTableWindow* w = Open();
    ASSERT_EQ(Generate(w), 0);
    EXPECT_EQ(ResultRows(), 3);
    EXPECT_EQ(Cell(1, 2), "10");
    EXPECT_EQ(Cell(2, 2), "-2");
    EXPECT_EQ(Cell(3, 2), "0.5");
}

TEST_F(FunctionTableTest, ParametricDerivativeColumnsComeInTheirOrder) {
    OsSetSetupFlag(31, 1);
    OsSetSetupFlag(22, 1);
    Row(3, "t^2", true, GrfType::kParam, "t^3");
    Range("1", "2", "1");
    FunctionTableWindow* w = Open();
    ASSERT_EQ(Generate(w), 0);
    // xt, yt, dx/dt, dy/dt, dy/dx at t = 2.
    EXPECT_EQ(Cell(2, 2), "4");
    EXPECT_EQ(Cell(2, 3), "8");
    EXPECT_NEAR(std::stod(Cell(2, 4)), 4, 1e-6);
    EXPECT_NEAR(std::stod(Cell(2, 5)), 12, 1e-6);
    EXPECT_NEAR(std::stod(Cell(2, 6)), 3, 1e-6);
    std::vector<std::string> labels;
    for (int c = 0; c <= 5; ++c) labels.push_back(w->ColumnLabel(c));
    EXPECT_EQ(labels, (std::vector<std::string>{"t", "xt3", "yt3", "xt\xED\xE1" "3",
                                                "yt\xED\xE1" "3", "y\xED\xE1" "3"}));
    // A dropped formula does not join a parametric table.
    GuiMessage lose;
    lose.type = GuiMsg::kLoseFocus;
    lose.target = w;
    w->Message(lose);
    GuiMessage up;
    up.type = GuiMsg::kPenUp;
    up.target = w;
    w->Message(up);
    EXPECT_EQ(w->ItemCount(), 1);
}

TEST_F(FunctionTableTest, AnUndefinedValueIsStoredAndShowsErrorLeftAligned) {
    Row(1, "1/x");
    Range("-1", "1", "1");
    FunctionTableWindow* w = Open();
    ASSERT_EQ(Generate(w), 0);
    EXPECT_EQ(Cell(1, 2), "-1");
    EXPECT_EQ(Cell(2, 2), "Undefined");
    EXPECT_EQ(Cell(3, 2), "1");
    GuiPrompt* cell = w->Panel()->Cell(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->Text(), "Error");
    EXPECT_NE(cell->GetStyle() & GuiPromptStyle::kTextLeft, 0);
    EXPECT_NE(w->Panel()->Cell(1, 1)->GetStyle() & GuiPromptStyle::kTextRight, 0);
}

TEST_F(FunctionTableTest, TheColumnPatternSetsColumnsDigitsAndDecimals) {
    Row(1, "x/3");
    Row(2, "x/7");
    Row(3, "x/9");
    Range("1", "2", "1");
    OsSetSetupFlag(6, 2);
    OsSetSetupFlag(0, 1);  // fixed with 5 decimals: cut to 2
    OsSetSetupFlag(1, 5);
    FunctionTableWindow* w = Open();
    ASSERT_EQ(Generate(w), 0);
    EXPECT_EQ(w->VisibleColumns(), 4);
    EXPECT_EQ(w->CellDigits(), 4);
    EXPECT_EQ(w->Panel()->Columns(), 4);
    EXPECT_EQ(Shown(w, 1, 1), "0.33");
    EXPECT_EQ(Shown(w, 3, 2), "0.22");
    // Two columns of data leave no empty column on screen.
    Row(3, "x/9", false);
    Row(2, "x/7", false);
    ASSERT_EQ(Generate(w), 0);
    EXPECT_EQ(w->Panel()->Columns(), 2);
}

TEST_F(FunctionTableTest, TheCursorStopsAtBothEndsAndTheEditLineHasTheFullValue) {
    Row(1, "x/3");
    Row(2, "x^2");
    Range("1", "3", "1");
    OsSetSetupFlag(6, 0);
    FunctionTableWindow* w = Open();
    ASSERT_EQ(Generate(w), 0);
    Key(w, 608);  // left from the very first cell
    EXPECT_TRUE(w->OnArgument());
    EXPECT_EQ(w->AbsoluteRow(), 1);
    Key(w, 609);
    EXPECT_EQ(w->CursorDataColumn(), 1);
    EXPECT_EQ(Shown(w, 1, 1), "0.3333333");
    EXPECT_STREQ(w->EditLine()->Text(), "0.333333333333333");
    // Right from the last column wraps to the next row's argument.
    Key(w, 609);
    Key(w, 609);
    EXPECT_TRUE(w->OnArgument());
    EXPECT_EQ(w->AbsoluteRow(), 2);
    // Left from there goes back to the last column of the row above.
    Key(w, 608);
    EXPECT_EQ(w->CursorDataColumn(), 2);
    EXPECT_EQ(w->AbsoluteRow(), 1);
    for (int i = 0; i < 8; ++i) Key(w, 609);
    EXPECT_EQ(w->AbsoluteRow(), 3);
    EXPECT_EQ(w->CursorDataColumn(), 2);
    Key(w, 609);  // the last cell of the last row
    EXPECT_EQ(w->AbsoluteRow(), 3);
    EXPECT_EQ(w->CursorDataColumn(), 2);
    Key(w, 607);
    EXPECT_EQ(w->AbsoluteRow(), 3);
}

TEST_F(FunctionTableTest, AReplacedResultShowsAnEmptyGrid) {
    Row(1, "x");
    Range("1", "3", "1");
    FunctionTableWindow* w = Open();
    ASSERT_EQ(Generate(w), 0);
    // A program puts a list, then an empty matrix, in its place.
    McsDeleteVar("system", kFResult);
    char folder[9] = "system", name[9] = "\xE4\x2F";
    ASSERT_EQ(OsCreateList(folder, name, 12, 2, kMcsKindReal), 0);
    GuiMessage gain;
    gain.type = GuiMsg::kGainFocus;
    gain.target = w;
    w->Message(gain);
    w->DrawCells();
    for (int c = 0; c < w->Panel()->Columns(); ++c)
        for (int r = 1; r <= w->Panel()->RowsIn(c); ++r) EXPECT_EQ(Shown(w, c, r), "Null");
    McsDeleteVar("system", kFResult);
    // A matrix of no rows and no columns: the two counts and nothing else.
    McsAddr data = 0;
    ASSERT_EQ(OsCreateZeroedVar("system", kFResult, kMcsTypeMatrix, 4, &data), 0);
    w->MarkActive();
    w->BuildGrid();
    w->DrawCells();
    EXPECT_EQ(w->Rows(), 1);
    EXPECT_EQ(Shown(w, 0, 1), "Null");
    EXPECT_EQ(Shown(w, 1, 1), "Null");
    Key(w, 607);
    Key(w, 609);
    EXPECT_EQ(w->AbsoluteRow(), 1);
}

TEST_F(FunctionTableTest, RowCommandsInsertAddAndDeleteLines) {
    Row(1, "x^2");
    Range("1", "3", "1");
    FunctionTableWindow* w = Open();
    ASSERT_EQ(Generate(w), 0);
    Key(w, 607);  // row 2
    Command(w, 3116);
    EXPECT_EQ(ResultRows(), 4);
    EXPECT_EQ(Cell(2, 1), "2");
    EXPECT_EQ(Cell(3, 1), "2");
    EXPECT_EQ(Cell(2, 2), "4");
    EXPECT_EQ(w->AbsoluteRow(), 3);
    Command(w, 3117);
    EXPECT_EQ(ResultRows(), 5);
    EXPECT_EQ(w->AbsoluteRow(), 3);
    Command(w, 3118);
    Command(w, 3118);
    EXPECT_EQ(ResultRows(), 3);
    for (int i = 0; i < 3; ++i) Key(w, 607);
    Command(w, 3118);
    EXPECT_EQ(ResultRows(), 2);
    EXPECT_EQ(w->AbsoluteRow(), 2);
    EXPECT_EQ(Cell(2, 1), "2");
}

// A value the functions cannot take shows its error and keeps the table.
TEST_F(FunctionTableTest, ABadValueEntryLeavesTheTableAsItWas) {
    char folder[9] = "main", name[9] = "a";
    std::uint8_t two[12];
    OsRealToBytes(Real("2"), two);
    ASSERT_EQ(OsStoreNumberVar(folder, name, two), 0);
    Row(1, "a*x");
    Range("1", "3", "1");
    FunctionTableWindow* w = Open();
    ASSERT_EQ(Generate(w), 0);
    Key(w, 607);
    // A good value first: the row is computed again at 5.
    // The pressed key is the dialog's first input; EXE twice is OK.
    script.Key(13);
    script.Key(13);
    Key(w, '5');
    EXPECT_EQ(Cell(2, 1), "5");
    EXPECT_EQ(Cell(2, 2), "10");
    // With "a" gone the formula gives no number.
    ASSERT_EQ(McsDeleteVar("main", "a"), 0);
    script.Key(13);
    script.Key(13);
    AnswerBox();
    Key(w, '7');
    EXPECT_EQ(ResultRows(), 3);
    EXPECT_EQ(Cell(2, 1), "5");
    EXPECT_EQ(Cell(3, 2), "6");
    EXPECT_EQ(boxes.size(), 1u);
}

// Linked with the graph of its rows (request 3009), the table's cursor
// moves the trace to the point of its row.
TEST_F(FunctionTableTest, TheCursorRowMovesTheLinkedTrace) {
    Row(1, "x^2");
    Range("1", "3", "1");
    FunctionTableWindow* w = Open();
    ASSERT_EQ(Generate(w), 0);
    auto* graph = dynamic_cast<GraphWindow*>(OsOpenWindowOfType(3009, 0, 0));
    ASSERT_NE(graph, nullptr);
    script.Ticks(3);
    script.Run(*pm);
    ASSERT_EQ(graph->Mode(), GrfMode::kTrace);
    GraphController& c = graph->Controller();
    ASSERT_NE(c.Session, nullptr);
    Key(w, 607);
    Key(w, 607);
    Key(w, 609);  // onto the value column: the row is linked
    script.Ticks(3);
    script.Run(*pm);
    ASSERT_NE(c.Session, nullptr);
    EXPECT_EQ(c.Session->SubItem, 3);
    EXPECT_EQ(Text(c.Session->X), "3");
    EXPECT_EQ(Text(c.Session->Y), "9");
    // ESC ends the link.
    Key(w, 27);
    script.Ticks(3);
    script.Run(*pm);
    EXPECT_EQ(graph->Mode(), GrfMode::kIdle);
}

// The cursor column into a list: reals as reals, Undefined as the stored
// expression.
TEST_F(FunctionTableTest, AColumnGoesIntoAListWithUndefinedAsAnExpression) {
    Row(1, "1/x");
    Range("-1", "1", "1");
    FunctionTableWindow* w = Open();
    ASSERT_EQ(Generate(w), 0);
    Key(w, 609);
    ASSERT_EQ(w->CursorDataColumn(), 1);
    char folder[9] = "main", name[9] = "col";
    ASSERT_EQ(OsCreateList(folder, name, 12, 3, kMcsKindReal), 0);
    EXPECT_EQ(w->TableColumnToList("main", "col"), 0);
    int kinds[3] = {};
    for (int i = 0; i < 3; ++i) {
        std::uint32_t size = 0;
        McsAddr at = 0;
        ASSERT_EQ(OsGetListElement("main", "col", i, &size, &at, &kinds[i]), 0);
        if (kinds[i] == kMcsKindStoredExpr) EXPECT_EQ(size % 4, 0u);
    }
    EXPECT_EQ(kinds[0], kMcsKindReal);
    EXPECT_EQ(kinds[1], kMcsKindStoredExpr);
    EXPECT_EQ(kinds[2], kMcsKindReal);
    std::uint8_t bytes[12];
    int kind = 0;
    ASSERT_EQ(OsReadListElement("main", "col", 12, 0, &kind, bytes), 0);
    EXPECT_EQ(Text(OsRealFromBytes(bytes)), "-1");
}

// A formula dropped from another field joins the table as an item of no
// number; a point the graph offers is appended as a row.
TEST_F(FunctionTableTest, DroppedFormulasAndOfferedPointsJoinTheTable) {
    Row(1, "x^2");
    Range("1", "2", "1");
    FunctionTableWindow* w = Open();
    ASSERT_EQ(Generate(w), 0);
    struct Source : GuiObject {
        Source() : GuiObject(GuiRect(0, 0, 5, 5), 77, 0) {}
        std::uint16_t Message(GuiMessage& m) override {
            if (m.type != GuiMsg::kDraggedClip) return GuiObject::Message(m);
            *static_cast<std::unique_ptr<OsClipData>*>(m.Pointer0()) =
                OsClipText::OsClipTextFromString(MbString("x+10"));
            return 0;
        }
    };
    auto* source = new Source;
    pm->Add(source, false);
    pm->MoveFocusTo(source);
    GuiMessage lose;
    lose.type = GuiMsg::kLoseFocus;
    lose.target = w;
    w->Message(lose);
    GuiMessage up;
    up.type = GuiMsg::kPenUp;
    up.target = w;
    w->Message(up);
    ASSERT_EQ(w->ItemCount(), 2);
    EXPECT_EQ(w->ColumnLabel(2), "y");
    EXPECT_EQ(Cell(2, 3), "12");
    // The graph offers x = 1.5 for a function of x.
    auto* graph = dynamic_cast<GraphWindow*>(OsOpenWindowOfType(204, 0, 0));
    ASSERT_NE(graph, nullptr);
    graph->Controller().TraceValue = Real("1.5");
    Command(w, 3186, graph, 0x108);
    EXPECT_EQ(ResultRows(), 3);
    EXPECT_EQ(Cell(3, 1), "1.5");
    EXPECT_EQ(Cell(3, 2), "2.25");
    EXPECT_EQ(Cell(3, 3), "11.5");
    EXPECT_EQ(w->AbsoluteRow(), 3);
    // A point of a parametric graph does not fit the table.
    Command(w, 3186, graph, 0x401);
    EXPECT_EQ(ResultRows(), 3);
}

// Against numpy (tools/gen_function_table_oracle.py): values to 10
// significant digits, the central-difference derivatives to 6.
TEST_F(FunctionTableTest, SineAndACubicMatchTheNumpyOracle) {
    Row(1, "sin(x)");
    Row(2, "x^3-2x");
    Range("-3", "3", "0.25");
    OsSetSetupFlag(22, 1);
    FunctionTableWindow* w = Open();
    ASSERT_EQ(Generate(w), 0);
    std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/graph/function_table_oracle.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int row = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ++row;
        std::istringstream fields(line);
        for (int column = 1; column <= 5; ++column) {
            double expected = 0;
            fields >> expected;
            const double actual = std::stod(Cell(row, column));
            const bool derivative = column == 3 || column == 5;
            const double tolerance = (derivative ? 1e-6 : 1e-10) * std::max(1.0, std::fabs(expected));
            EXPECT_NEAR(actual, expected, tolerance) << "row " << row << " column " << column;
        }
    }
    EXPECT_EQ(row, 25);
    EXPECT_EQ(ResultRows(), 25);
}

}  // namespace
}  // namespace tl
