// The Zoom commands and the replot of everything: item lists made from the
// editor's rows (through its hook), statistics graphs with stacked box
// plots, table and sequence graphs.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "base/mcs_list.h"
#include "base/setup_flags.h"
#include "graph_layer_fixture.h"
#include "gui/gui_widget_paint.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "os/os_shared_functions.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class GraphZoomReplotTest : public GraphLayerFixture {
protected:
    void SetUp() override {
        Build(true);
        controller = std::make_unique<GraphController>(&window);
        ASSERT_EQ(controller->PrepareView(controller->View, false), 0);
    }
    void Add(const std::string& typed) {
        controller->AddItem(std::make_unique<GraphItem>(
            GrfGraphTypeToItemFlags(GrfGraphType::kY) | GrfItemFlag::kOwnsText,
            Tokens(typed).c_str(), controller->ItemCount + 1, 0));
    }
    std::string V(int index) const { return Text(controller->View[index]); }
    std::string Width() const {
        return Text(num::Sub(controller->View[kGrfXMax], controller->View[kGrfXMin]));
    }
    std::string Height() const {
        return Text(num::Sub(controller->View[kGrfYMax], controller->View[kGrfYMin]));
    }
    // The editor's rows, served through its hook.
    void Rows(std::vector<GrfSheetRow> rows) {
        GrfGlobals().editor.readSheetRow = [rows](int n, GrfSheetRow& out) {
            if (n < 1 || n > int(rows.size()) || rows[std::size_t(n - 1)].typeCommand == 0)
                return 0;
            out = rows[std::size_t(n - 1)];
            return 1;
        };
    }
    static GrfSheetRow Row(int type, const std::string& text, const std::string& text2 = "") {
        GrfSheetRow r;
        r.typeCommand = type;
        r.text = Tokens(text);
        r.text2 = text2.empty() ? "" : Tokens(text2);
        r.selected = true;
        return r;
    }
};

TEST_F(GraphZoomReplotTest, ZoomCommandsBuildTheirViews) {
    const std::string height = Height();
    Add("3");
    EXPECT_EQ(controller->Zoom().Command(3039), 0);  // Auto on y = 3
    EXPECT_EQ(Height(), height);
    EXPECT_EQ(Text(num::Div(num::Add(controller->View[kGrfYMin], controller->View[kGrfYMax]),
                          GrfRealInt(2))),
              "3");
    EXPECT_EQ(Width(), "15.4");

    EXPECT_EQ(controller->Zoom().Command(3043), 0);  // Integer
    EXPECT_EQ(Width(), "154");
    EXPECT_EQ(Height(), "176");
    EXPECT_EQ(V(kGrfXScl), "10");

    SetViewVar(kGrfXMin, "-10");
    SetViewVar(kGrfXMax, "10");
    ASSERT_EQ(controller->PrepareView(controller->View, false), 0);
    EXPECT_EQ(controller->Zoom().Command(3042), 0);  // Round
    EXPECT_EQ(V(kGrfXDot), "0.13");
    EXPECT_EQ(V(kGrfXMin), "-10.01");
    EXPECT_EQ(V(kGrfXMax), "10.01");

    // Previous goes back one step; Original to the start-up view.
    EXPECT_EQ(controller->Zoom().Command(3044), 0);
    EXPECT_EQ(V(kGrfXMin), "-10");
    EXPECT_EQ(controller->Zoom().Command(3040), 0);
    EXPECT_EQ(V(kGrfXMin), "-7.7");
}

TEST_F(GraphZoomReplotTest, SquareMatchesTheDotsAndPresetsReplaceTheView) {
    SetViewVar(kGrfYMin, "-1");
    SetViewVar(kGrfYMax, "1");
    ASSERT_EQ(controller->PrepareView(controller->View, false), 0);
    EXPECT_NE(V(kGrfXDot), V(kGrfYDot));
    EXPECT_EQ(controller->Zoom().Command(3041), 0);
    EXPECT_EQ(V(kGrfXDot), V(kGrfYDot));
    EXPECT_EQ(Text(num::Add(controller->View[kGrfXMin], controller->View[kGrfXMax])), "0");

    EXPECT_EQ(controller->Zoom().Command(3051), 0);  // Quick Standard
    EXPECT_EQ(V(kGrfXMin), "-10");
    EXPECT_EQ(V(kGrfXMax), "10");
    EXPECT_EQ(controller->Zoom().Command(3045), 0);  // Quick Initialize, fitted
    EXPECT_EQ(V(kGrfXMin), "-7.7");
    EXPECT_EQ(V(kGrfYDot), "0.1");
    EXPECT_EQ(Height(), "17.6");
}

TEST_F(GraphZoomReplotTest, FactorZoomsAndTheThingsThatDoNothing) {
    // Previous right after start-up: nothing stored, nothing changes.
    EXPECT_EQ(controller->Zoom().Command(3044), 0);
    EXPECT_EQ(ViewVar(kGrfXMin), "-7.7");
    // A box drawn as a line.
    EXPECT_EQ(controller->Zoom().ZoomBox(10, 40, 90, 40), 0);
    EXPECT_EQ(ViewVar(kGrfXMin), "-7.7");

    ASSERT_EQ(GrfWriteCodeNumber(0xE424, Real("2")), 0);  // xfact
    ASSERT_EQ(GrfWriteCodeNumber(0xE425, Real("2")), 0);
    EXPECT_EQ(controller->Zoom().InOrOut(true), 0);
    EXPECT_EQ(Width(), "7.7");
    ASSERT_EQ(GrfWriteCodeNumber(0xE424, Real("-2")), 0);
    EXPECT_EQ(controller->Zoom().InOrOut(true), 0);
    EXPECT_EQ(Width(), "15.4");

    // A box in pixels: columns 1 and 78 span the left half.
    EXPECT_EQ(controller->Zoom().ZoomBox(1, 20, 78, 60), 0);
    EXPECT_EQ(V(kGrfXMin), "-7.7");
    EXPECT_EQ(V(kGrfXMax), "0");
}

TEST_F(GraphZoomReplotTest, ZoomByFactorsScalesAboutTheCentreAndRefusesAnEmptyRange) {
    SetViewVar(kGrfXMin, "-2");
    SetViewVar(kGrfXMax, "6");
    ASSERT_EQ(controller->PrepareView(controller->View, false), 0);
    const BcdReal height = num::Sub(controller->View[kGrfYMax], controller->View[kGrfYMin]);
    EXPECT_EQ(controller->Zoom().ZoomByFactors(Real("3"), Real("0.5")), 0);
    EXPECT_EQ(ViewVar(kGrfXMin), "-10");
    EXPECT_EQ(ViewVar(kGrfXMax), "14");
    EXPECT_EQ(Height(), Text(num::Div(height, GrfRealInt(2))));
    // Nothing left between the bounds: the check's error, the view kept.
    AnswerBox();
    EXPECT_EQ(controller->Zoom().ZoomByFactors(Real("0"), Real("1")), 1);
    EXPECT_EQ(ViewVar(kGrfXMin), "-10");
    // Previous goes back to the view before the factor zoom.
    EXPECT_EQ(controller->Zoom().Command(3044), 0);
    EXPECT_EQ(ViewVar(kGrfXMin), "-2");
}

TEST_F(GraphZoomReplotTest, ResetViewToInitialStoresQuickInitializeAndTheAnglesTheta) {
    SetAngle(kBcdDegrees);
    SetViewVar(kGrfXMin, "-20");
    SetViewVar(kGrfYMax, "40");
    SetViewVar(kGrfTMax, "1");
    ASSERT_EQ(controller->PrepareView(controller->View, false), 0);
    controller->Zoom().ResetViewToInitial();
    EXPECT_EQ(ViewVar(kGrfXMin), "-7.7");
    EXPECT_EQ(ViewVar(kGrfXMax), "7.7");
    EXPECT_EQ(ViewVar(kGrfYMax), "3.8");
    EXPECT_EQ(ViewVar(kGrfTMin), "0");
    EXPECT_EQ(ViewVar(kGrfTMax), "360");
}

TEST_F(GraphZoomReplotTest, PanningMovesBothBoundsAndKeepsThePreviousView) {
    EXPECT_EQ(controller->Zoom().PanView(10, -5, true), 0);
    EXPECT_EQ(ViewVar(kGrfXMin), "-6.7");
    EXPECT_EQ(ViewVar(kGrfXMax), "8.7");
    EXPECT_EQ(controller->Zoom().Command(3044), 0);  // Previous
    EXPECT_EQ(ViewVar(kGrfXMin), "-7.7");
}

// The trace at the right edge: the view moves 8 columns, the trace column
// 7 back, and the exposed strip is drawn again.
TEST_F(GraphZoomReplotTest, ScrollingForTheTraceMovesTheViewByEightColumns) {
    Add("x");
    ASSERT_EQ(controller->PlotAll(true), 0);
    int column = 150;
    EXPECT_EQ(controller->Zoom().ScrollForTrace(column, 609), 0);
    EXPECT_EQ(column, 143);
    EXPECT_EQ(V(kGrfXMin), "-6.9");
    EXPECT_EQ(V(kGrfXMax), "8.5");
    // y = x after the shift: x = 0 now at column 70, so (0.5, 0.5) at
    // column 75, row 83.
    EXPECT_TRUE(Graph().count({75, 83}));
    EXPECT_FALSE(Graph().count({83, 83}));
    EXPECT_EQ(controller->Zoom().ScrollForTrace(column, 608), 0);
    EXPECT_EQ(column, 150);
    EXPECT_EQ(V(kGrfXMin), "-7.7");
}

TEST_F(GraphZoomReplotTest, SheetRowsComeThroughTheEditorsHook) {
    // The default editor has no rows.
    AnswerBox();
    EXPECT_EQ(controller->DrawAll(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(controller->ItemCount, 0);

    GrfSheetRow off = Row(3123, "x");
    off.selected = false;
    Rows({Row(3123, "x^2"), off, Row(3124, "cos(t)", "sin(t)"), Row(3125, "2"),
          Row(3199, "x"), Row(3131, "x")});
    controller->BuildItemsFromSheet();
    ASSERT_EQ(controller->ItemCount, 5);
    EXPECT_EQ(controller->Items[0]->Row, 1);
    EXPECT_EQ(controller->Items[1]->Flags & GrfItemFlag::kParametric, 1u);
    EXPECT_EQ(controller->Items[1]->Row, 3);
    EXPECT_EQ(controller->Items[2]->Flags & 0x40A, 0x40Au);
    EXPECT_NE(controller->Items[3]->Flags & GrfItemFlag::kShadeType, 0u);
    EXPECT_EQ(controller->Items[4]->Flags & 0xFF, 0xB8u);

    Rows({Row(3123, "x^2"), off, Row(3124, "cos(t)", "sin(t)"), Row(3125, "2")});
    EXPECT_EQ(controller->DrawAll(), 0);
    EXPECT_EQ(controller->ItemCount, 3);
    EXPECT_TRUE(Graph().count({77, 88}));  // x^2 at the origin

    // The second sheet starts at row 21.
    ASSERT_EQ(GrfSetGraph2DSetting0(1), 0);
    AnswerBox();
    EXPECT_EQ(controller->DrawAll(), 1);
}

TEST_F(GraphZoomReplotTest, AnAutomaticViewWithoutItsServiceKeepsTheStoredView) {
    GrfGlobals().editor.computeAutoView = [](GraphController*) { return kGrfAutoViewUnavailable; };
    ASSERT_EQ(GrfSetViewWindowSetting0(1), 0);
    Add("x");
    EXPECT_EQ(controller->PlotAll(true), 0);
    EXPECT_EQ(ViewVar(kGrfXMin), "-7.7");
    EXPECT_EQ(controller->ItemCount, 1);

    GrfGlobals().editor.computeAutoView = [](GraphController*) { return 28; };
    EXPECT_EQ(controller->PlotAll(true), 1);
    EXPECT_EQ(controller->ItemCount, 0);
    EXPECT_EQ(GrfGetViewWindowSetting0(), 0);
}

TEST_F(GraphZoomReplotTest, BoxPlotsStackByTheirCount) {
    for (const int count : {7, 5}) {
        std::array<StatPlotData, 10> records;
        for (int i = 0; i < count; ++i) {
            records[std::size_t(i)].Type = 5;
            for (int k = 0; k < 5; ++k)
                records[std::size_t(i)].Summary[std::size_t(k)] = GrfRealInt(k - 2);
        }
        EXPECT_EQ(controller->DrawStatGraphs(3091, records), 0);
        ASSERT_EQ(controller->ItemCount, count);
        const int first = count > 5 ? 10 : 12, step = count > 5 ? 7 : 12;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(controller->Items[i]->Aux1, first + step * i) << count;
            EXPECT_EQ((controller->Items[i]->Flags2 & 0x8) != 0, count > 5) << count;
        }
    }
    std::array<StatPlotData, 10> none;
    AnswerBox();
    EXPECT_EQ(controller->DrawStatGraphs(3091, none), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Stat"), std::string::npos) << boxes[0];
}

TEST_F(GraphZoomReplotTest, TableGraphsTakeTheRowsOfTheTablesType) {
    AnswerBox();
    EXPECT_EQ(controller->DrawTableGraphs(true), 1);  // no table yet
    Matrix("\xE4\x2F", {{"0", "0", "1", "0", "0"}, {"1", "1", "0", "1", "1"}});
    OsSetSetupFlag(31, 1);  // parametric
    Rows({Row(3124, "t", "t^2"), Row(3124, "t", ""), Row(3123, "x")});
    EXPECT_EQ(controller->DrawTableGraphs(false), 0);
    ASSERT_EQ(controller->ItemCount, 1);
    EXPECT_EQ(controller->Items[0]->Flags, 0xC09u);
    EXPECT_EQ(controller->Items[0]->Row, 1);
    EXPECT_EQ(controller->Items[0]->Aux2, 21);
    EXPECT_EQ(controller->Items[0]->GraphCount, 2);
}

TEST_F(GraphZoomReplotTest, AWebSequenceGraphAlsoDrawsTheDiagonal) {
    GrfGlobals().sequences.readSettingForCommand = [](int sequence, std::string& text,
                                                      bool& selected, int) {
        if (sequence != 1) return 0;
        text = "\x61\xEC\xFE/2+1";  // a(n)/2 + 1
        selected = true;
        return 1;
    };
    EXPECT_EQ(controller->DrawSequenceGraphs(1, 0, true, true), 0);
    ASSERT_EQ(controller->ItemCount, 2);
    EXPECT_EQ(controller->Items[0]->Flags, 0x80108u);
    EXPECT_EQ(controller->Items[0]->Kind, 9);
    EXPECT_EQ(controller->Items[0]->ReadoutClass, 5);
    EXPECT_EQ(controller->Items[0]->Marker, 5);
    EXPECT_EQ(controller->Items[1]->Text, "x");
    EXPECT_EQ(controller->Items[1]->Flags, 0x108u);
    // At x = -1 (column 67): the web's function at y = 1/2 (row 83) and the
    // diagonal at y = -1 (row 99).
    const Pixels g = Graph();
    EXPECT_TRUE(g.count({67, 83}));
    EXPECT_TRUE(g.count({67, 99}));

    // Without a web the sequence table must exist.
    AnswerBox();
    EXPECT_EQ(controller->DrawSequenceGraphs(1, 0, true, false), 1);
}

// Sequence graphs read the sequence table by groups of columns: n, then for
// each sequence its term and (with the sum setting) its running sum.
TEST_F(GraphZoomReplotTest, SequenceItemsReadTheirTermOrItsSum) {
    Matrix("\xE4\x47", {{"1", "10", "10", "5", "5"}, {"2", "20", "30", "6", "11"}});
    struct Case {
        int column;
        bool sum;
        int position;
        const char* y2;
        int readout;
    };
    for (const Case& c : {Case{1, false, 0, "20", 5}, Case{1, true, 0, "30", 8},
                          Case{2, false, 1, "6", 6}, Case{2, true, 1, "11", 9}}) {
        GraphItem item(GraphItem::SequenceTableTag{}, "a", c.column, 3136, 2, c.sum, false, false);
        EXPECT_EQ(item.GraphCount, 2);
        EXPECT_EQ(item.Flags, 0x908u);
        EXPECT_EQ(item.ReadoutClass, c.readout);
        BcdReal x{}, y{};
        ASSERT_EQ(item.GetPoint(2, x, y, c.position), 0);
        EXPECT_EQ(Text(x), "2");
        EXPECT_EQ(Text(y), c.y2) << c.column << c.sum;
    }
    GraphItem explicitForm(GraphItem::SequenceTableTag{}, "a", 3, 3140, 1, true, false, false);
    EXPECT_EQ(explicitForm.Kind, 11);
    EXPECT_EQ(explicitForm.ReadoutClass, 16);
}

// What the user sees: seven compact box plots from row 10, and a web
// sequence's function with the diagonal.
TEST_F(GraphZoomReplotTest, Goldens) {
    std::array<StatPlotData, 10> records;
    for (int i = 0; i < 7; ++i) {
        StatPlotData& r = records[std::size_t(i)];
        r.Type = 5;
        const char* const low[] = {"-6", "-5", "-4.5", "-3", "-6.5", "-5.5", "-4"};
        r.Summary = {Real(low[i]), GrfRealInt(-1 - i % 3), GrfRealInt(0), GrfRealInt(1 + i % 4),
                     GrfRealInt(4 + i % 3)};
    }
    controller->Format = GrfFormat::kAxes;
    ASSERT_EQ(controller->DrawStatGraphs(3091, records), 0);
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "graph_box_plots_compact"));

    GrfGlobals().sequences.readSettingForCommand = [](int sequence, std::string& text,
                                                      bool& selected, int) {
        if (sequence != 1) return 0;
        text = "\x61\xEC\xFE/2+1";
        selected = true;
        return 1;
    };
    ASSERT_EQ(controller->DrawSequenceGraphs(1, 0, true, true), 0);
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "graph_web_sequence"));
}

}  // namespace
}  // namespace tl
