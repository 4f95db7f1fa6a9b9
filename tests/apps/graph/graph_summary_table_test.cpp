// The summary table: its points and ranges from the algebra, the matrix
// "summary" it writes, the window over it, and the automatic view window.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/summary_compute.h"
#include "apps/graph/summary_table_window.h"
#include "apps/graph/shared/window/graph_window.h"
#include "base/mcs_vars.h"
#include "graph_app_fixture.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_prompt.h"
#include "os/os_window_factory.h"

#ifndef TL_TEST_DATA_DIR
#define TL_TEST_DATA_DIR "tests/data"
#endif

namespace tl {
namespace {

constexpr const char* kDown = "\xEE\x6B";
constexpr const char* kUp = "\xEE\x6A";

class SummaryTableTest : public GraphAppFixture {
protected:
    SummaryTableTest() { GrfSetViewWindowSetting0(1); }

    static std::vector<double> Values(const SummaryPoints& p) {
        std::vector<double> out;
        for (const BcdReal& v : p.values) out.push_back(std::stod(Text(v)));
        return out;
    }
    static int Compute(const char* f, SummaryPoints& out, bool second = false) {
        return SummaryTableCompute(f, second, out);
    }
    // Row r, summary column c of "summary": its text.
    static std::string TextAt(int row, int column) {
        std::uint32_t size = 0;
        McsAddr at = 0;
        int kind = 0;
        if (OsGetMatrixElement("system", "summary", row, 2 * column, &size, &at, &kind)) return "?";
        const std::uint8_t* p = McsPtr(at, size);
        return std::string(reinterpret_cast<const char*>(p),
                           strnlen(reinterpret_cast<const char*>(p), size));
    }
    static void Row(int number, const char* formula, int type = GrfType::kY) {
        GrfSheetRow row;
        row.typeCommand = type;
        row.text = Tokens(formula);
        row.selected = true;
        ASSERT_EQ(GrfWriteSheetRow(number, row), 0);
    }
};

TEST_F(SummaryTableTest, XSquaredHasOnePointFramedBySevenPointSeven) {
    SummaryPoints p;
    ASSERT_EQ(SummaryFill("x^2", false, p), 0);
    EXPECT_EQ(p.d1, "2*x");
    EXPECT_EQ(Values(p), std::vector<double>{0});
    EXPECT_EQ(Text(p.p), "-7.7");
    EXPECT_EQ(Text(p.q), "7.7");
    // Columns: labels, interval, point, interval.
    EXPECT_EQ(TextAt(0, 0), "x");
    EXPECT_EQ(TextAt(1, 1), "-");
    EXPECT_EQ(TextAt(2, 1), kDown);
    EXPECT_EQ(TextAt(0, 2), "0");
    EXPECT_EQ(TextAt(1, 2), "0");
    EXPECT_EQ(TextAt(1, 3), "+");
    EXPECT_EQ(TextAt(2, 3), kUp);
    // The view window is framed on the points.
    EXPECT_EQ(ViewVar(kGrfXMin), "-7.7");
    EXPECT_EQ(ViewVar(kGrfXMax), "7.7");
    EXPECT_EQ(ViewVar(kGrfXScl), "1");
    EXPECT_EQ(GrfGetViewWindowSetting0(), 0);
}

TEST_F(SummaryTableTest, PolesStayAndUnsolvableFunctionsAreRefused) {
    SummaryPoints p;
    ASSERT_EQ(Compute("1/x", p), 0);
    EXPECT_EQ(Values(p), std::vector<double>{0});
    EXPECT_EQ(Compute("piecewise(x<0,-x,x)", p), SummaryCode::kCantSolve);
}

TEST_F(SummaryTableTest, AConstantHasNoSignsBetweenTheViewEnds) {
    GrfSetViewWindowSetting0(0);
    SetViewVar(kGrfXMin, "-2");
    SetViewVar(kGrfXMax, "3");
    SummaryPoints p;
    ASSERT_EQ(SummaryFill("5", false, p), 0);
    EXPECT_EQ(p.d1, "0");
    EXPECT_EQ(Values(p), (std::vector<double>{-2, 3}));
    // Point, interval, point.
    EXPECT_EQ(TextAt(0, 1), "-2");
    EXPECT_EQ(TextAt(1, 2), "");
    EXPECT_EQ(TextAt(2, 2), "");
    EXPECT_EQ(TextAt(2, 3), "5");
}

// The periodic solutions fail the range of 1E100 and come from three
// periods on either side of 0.
TEST_F(SummaryTableTest, PeriodicSolutionsComeFromThreePeriods) {
    SummaryPoints p;
    ASSERT_EQ(Compute("sin(x)", p, true), 0);
    ASSERT_EQ(p.values.size(), 13u);
    EXPECT_NEAR(Values(p).front(), -3 * M_PI, 1e-9);
    EXPECT_NEAR(Values(p).back(), 3 * M_PI, 1e-9);
    // Without the automatic range a wide view holds too many points.
    GrfSetViewWindowSetting0(0);
    SetViewVar(kGrfXMin, "-50");
    SetViewVar(kGrfXMax, "50");
    EXPECT_EQ(Compute("sin(x)", p), SummaryCode::kDimension);
}

// In degrees the same three periods: the zeros and extrema of sin(x) from
// -540 to 540, every 90.
TEST_F(SummaryTableTest, PeriodicSolutionsInDegrees) {
    SetAngle(kBcdDegrees);
    SummaryPoints p;
    ASSERT_EQ(Compute("sin(x)", p, true), 0);
    std::vector<double> expected;
    for (int x = -540; x <= 540; x += 90) expected.push_back(x);
    EXPECT_EQ(Values(p), expected);
}

// Against sympy (tools/gen_summary_cases.py): the points and the range.
TEST_F(SummaryTableTest, PointsAndRangesMatchTheSympyOracle) {
    std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/graph/summary_cases.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string f, points, p, q;
        std::getline(fields, f, '\t');
        std::getline(fields, points, '\t');
        std::getline(fields, p, '\t');
        std::getline(fields, q, '\t');
        ++cases;
        SummaryPoints out;
        const int code = Compute(f.c_str(), out);
        if (points == "none") {
            EXPECT_EQ(code, SummaryCode::kCantSolve) << f;
            continue;
        }
        ASSERT_EQ(code, 0) << f;
        std::vector<double> expected;
        std::istringstream list(points);
        for (std::string v; std::getline(list, v, ',');) expected.push_back(std::stod(v));
        const std::vector<double> actual = Values(out);
        ASSERT_EQ(actual.size(), expected.size()) << f;
        for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << f;
        EXPECT_NEAR(std::stod(Text(out.p)), std::stod(p), 1e-9) << f;
        EXPECT_NEAR(std::stod(Text(out.q)), std::stod(q), 1e-9) << f;
    }
    EXPECT_EQ(cases, 8);
}

// The window over "summary": labels, signs and arrows centred, points
// right-aligned, the derivative in the edit line on its label.
TEST_F(SummaryTableTest, TheWindowShowsTheSummaryOfTheSelectedFunction) {
    Row(1, "x^2");
    OsSetSetupFlag(10, 0);  // three rows: no second derivative
    auto* w = dynamic_cast<SummaryTableWindow*>(OsOpenWindowOfType(218, 0, 1));
    ASSERT_NE(w, nullptr);
    GuiMessage m;
    m.type = GuiSignalType(3103, 8);
    m.target = w;
    ASSERT_EQ(w->Message(m), 0);
    EXPECT_EQ(w->FunctionText(), "x^2");
    EXPECT_STREQ(w->Panel()->PromptLine()->Text(), "y1=x^2");
    auto shown = [w](int c, int r) {
        GuiPrompt* cell = w->Panel()->Cell(c, r);
        return cell && cell->Text() ? std::string(cell->Text()) : std::string("<none>");
    };
    EXPECT_EQ(w->Panel()->Columns(), 4);
    EXPECT_EQ(shown(0, 2), "f\xED\xE1(x)");
    EXPECT_EQ(shown(1, 2), "-");
    EXPECT_EQ(shown(1, 3), kDown);
    EXPECT_EQ(shown(2, 1), "0");
    EXPECT_EQ(shown(3, 3), kUp);
    EXPECT_EQ(w->Panel()->Cell(1, 2)->GetStyle() &
                  (GuiPromptStyle::kTextLeft | GuiPromptStyle::kTextRight),
              0);
    EXPECT_NE(w->Panel()->Cell(2, 1)->GetStyle() & GuiPromptStyle::kTextRight, 0);
    // The f' label puts the derivative into the edit line.
    GuiMessage label;
    label.type = GuiSignalType(1201, 8);
    label.target = w;
    w->Message(label);
    EXPECT_STREQ(w->EditLine()->Text(), "2*x");
    // A program replaces "summary": a list, then an empty matrix.
    McsDeleteVar("system", "summary");
    char folder[9] = "system", name[9] = "summary";
    ASSERT_EQ(OsCreateList(folder, name, 12, 2, kMcsKindReal), 0);
    w->BuildGrid();
    w->DrawCells();
    EXPECT_EQ(w->Panel()->Columns(), 1);
    McsDeleteVar("system", "summary");
    ASSERT_EQ(OsCreateMatrix(folder, name, 4, 3, 1, kMcsKindStoredExpr), 0);
    w->BuildGrid();
    w->DrawCells();
    EXPECT_EQ(w->Panel()->Columns(), 1);
    EXPECT_EQ(w->SummaryCellText(5, 7, true), "Error");
    EXPECT_EQ(w->SummaryCellText(5, 7, false), "");
}

// The graph's automatic view frames the points of f and f''.
TEST_F(SummaryTableTest, TheAutomaticViewWindowFramesThePoints) {
    Row(1, "x^3-3x");
    auto* graph = dynamic_cast<GraphWindow*>(OsOpenWindowOfType(204, 0, 1));
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->Controller().PlotAll(true), 0);
    EXPECT_EQ(ViewVar(kGrfXMin), "-2");
    EXPECT_EQ(ViewVar(kGrfXMax), "2");
    EXPECT_EQ(GrfGetViewWindowSetting0(), 0);
    // A function it cannot solve shows 85.
    Row(1, "piecewise(x<0,-x,x)");
    GrfSetViewWindowSetting0(1);
    AnswerBox();
    EXPECT_EQ(GrfAutoViewWindow(&graph->Controller()), 1);
    EXPECT_EQ(boxes, std::vector<std::string>{"Failed in Undefined Window Calculation"});
}

}  // namespace
}  // namespace tl
