// Read-outs and the graph selection: the boxes by read-out class and
// command, the relation of inequalities, stepping through items and their
// graphs, the command's masks, the first visible point, the formula line,
// and the automatic bounds of the measuring pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "apps/graph/shared/window/grf_trace_cursor.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_formula_line.h"
#include "numbers/bcd_real.h"
#include "graph_layer_fixture.h"

namespace tl {
namespace {

class GraphReadoutsTest : public GraphLayerFixture {
protected:
    void SetUp() override {
        Build(true);
        auto* frame = Make<GuiWindow>(pm, GuiRect(0, 220, 159, 239), GuiBorder::kPlainFrame);
        readouts.line = new GuiFormulaLine(GuiRect(0, 222, 159, 237), "", 9, 0, 255);
        frame->GuiObject::Add(readouts.line, false);
        readouts.full = true;
        readouts.view = window.view;
    }
    GraphController& Fresh() {
        controller = std::make_unique<GraphController>(&readouts);
        EXPECT_EQ(controller->PrepareView(controller->View, true), 0);
        controller->Session = &session;
        return *controller;
    }
    GraphItem& Add(GraphController& c, int type, const char* text, int row = 1) {
        c.AddItem(std::make_unique<GraphItem>(GrfGraphTypeToItemFlags(std::uint32_t(type)),
                                              Tokens(text).c_str(), row, 0));
        return *c.Items[c.ItemCount - 1];
    }
    // The texts of the four boxes ("-" for a box never filled).
    std::string Boxes() {
        std::string out;
        for (auto& b : readouts.boxes) {
            if (!out.empty()) out += " | ";
            out += b ? b->GetText() : "-";
        }
        return out;
    }
    static std::string Display(const char* tokens) {
        MbString out;
        GrfStrDetokenize(out, MbString(tokens));
        return out.Text() ? out.Text() : "";
    }

    ReadoutWindow readouts;
    GrfPlotSession session;
};

TEST_F(GraphReadoutsTest, BoxesFollowTheReadoutClassAndTheSlopeSetting) {
    GraphController& c = Fresh();
    Add(c, 3125, "2");
    session.X = Real("1.5");
    session.Y = Real("-2");
    session.R = Real("2");
    session.T = Real("0.5");
    session.Aux = Real("3");
    session.LastX = Real("4");
    session.CursorX = Real("5");
    session.Command = GrfCommand::kTrace;
    session.ReadoutClass = 2;
    session.WantSlope = 1;
    c.Readouts().TraceReadout(session);
    EXPECT_EQ(Boxes(), Display("rc=2 | \xED\x6E" "c=0.5 | dr/d\xED\x6E=4 | dy/dx=3"));
    // Parametric with and without the slopes.
    readouts.GraphRemoveReadouts();
    session.ReadoutClass = 3;
    c.Readouts().TraceReadout(session);
    EXPECT_EQ(Boxes(), "tc=0.5 | dy/dx=3 | dx/dt=4 | dy/dt=5");
    readouts.GraphRemoveReadouts();
    session.WantSlope = 0;
    c.Readouts().TraceReadout(session);
    EXPECT_EQ(Boxes(), "xc=1.5 | yc=-2 | tc=0.5 | -");
    // A sequence and a box plot's median.
    readouts.GraphRemoveReadouts();
    session.ReadoutClass = 9;
    c.Readouts().TraceReadout(session);
    EXPECT_EQ(Boxes(), Display("n=1.5 | \xEE\x51" "b\xEC\xFE=-2 | - | -"));
    readouts.GraphRemoveReadouts();
    session.ReadoutClass = 18;
    session.SubItem = 3;
    c.Readouts().TraceReadout(session);
    EXPECT_EQ(Boxes(), "Med=1.5 | - | - | -");
    c.Readouts().RemoveReadoutBoxes();
    EXPECT_EQ(Boxes(), "- | - | - | -");
}

TEST_F(GraphReadoutsTest, InequalitiesShowTheirRelationWhereTheCommandLiesOnIt) {
    GraphController& c = Fresh();
    Add(c, 3127, "x");  // y >
    session.X = Real("1");
    session.Y = Real("2");
    session.ReadoutClass = 1;
    struct Case {
        int command;
        const char* want;
    } const cases[] = {
        {GrfCommand::kTrace, "xc=1 | yc>2 | - | -"},
        {GrfCommand::kRoot, "xc=1 | yc=2 | - | -"},
        {GrfCommand::kFMax, "xc=1 | yc>2 | - | -"},
        {GrfCommand::kFMin, "xc=1 | yc=2 | - | -"},
    };
    for (const Case& k : cases) {
        readouts.GraphRemoveReadouts();
        session.Command = k.command;
        c.Readouts().TraceReadout(session);
        EXPECT_EQ(Boxes(), k.want) << k.command;
    }
    // Root may choose the inequality.
    session.Command = GrfCommand::kRoot;
    int index = -1, found = 0;
    EXPECT_EQ(c.Selection().FindFirstSelectableItem(index, found), 0);
    EXPECT_EQ(found, 1);
    // x < : the relation in box 1 in trace.
    c.ClearItemCache();
    Add(c, 3130, "y");
    readouts.GraphRemoveReadouts();
    session.Command = GrfCommand::kTrace;
    c.Readouts().TraceReadout(session);
    EXPECT_EQ(Boxes(), "xc<1 | yc=2 | - | -");
}

TEST_F(GraphReadoutsTest, SelectionStepsThroughGraphsAndWrapsAround) {
    GraphController& c = Fresh();
    Add(c, 3123, "x");
    Add(c, 3126, "y");
    Add(c, 3123, "{1,2,3}*x");
    session.Command = GrfCommand::kTrace;
    session.Item = 2;
    session.SubItem = 3;
    // Down from the last graph of the last item: the first item, wrapped.
    EXPECT_NE(c.Selection().StepGraphSelection(0), 0);
    EXPECT_EQ(session.Item, 0);
    EXPECT_EQ(session.SubItem, 1);
    // Up from the first: the last graph of the last item, wrapped.
    EXPECT_NE(c.Selection().StepGraphSelection(kGrfKeyUp), 0);
    EXPECT_EQ(session.Item, 2);
    EXPECT_EQ(session.SubItem, 3);
    EXPECT_EQ(c.Selection().StepGraphSelection(kGrfKeyUp), 0);
    EXPECT_EQ(session.SubItem, 2);
    // Root skips the function of y.
    session.Command = GrfCommand::kRoot;
    session.Item = 0;
    session.SubItem = 1;
    EXPECT_EQ(c.Selection().SelectNextGraph(0), 0);
    EXPECT_EQ(session.Item, 2);
    // Inverse takes only plain functions of x or y; none of the list.
    session.Command = GrfCommand::kInverse;
    std::uint32_t include = 0, exclude = 0;
    c.Selection().CommandItemMask(include, exclude);
    EXPECT_EQ(include, 0x300u);
    EXPECT_EQ(exclude, 0x2880u);
    session.Item = 1;
    EXPECT_NE(c.Selection().SelectNextGraph(0), 0);
    EXPECT_EQ(session.Item, 0);
    // Tangent with a line waiting stays.
    session.Command = GrfCommand::kTangent;
    session.OutCode2 = 1;
    EXPECT_EQ(c.Selection().SelectNextGraph(0), 0);
    EXPECT_EQ(session.Item, 0);
    EXPECT_EQ(c.Selection().AllItemsAreFunctionsOfX(), 0);
    // The table link takes sequence graphs only: none to choose.
    session.Command = 3009;
    int index = -1, found = 0;
    EXPECT_EQ(c.Selection().FindFirstSelectableItem(index, found), 1);
    EXPECT_EQ(found, 0);
}

TEST_F(GraphReadoutsTest, TheFirstVisiblePointIsFoundOrTheLastColumnTried) {
    GraphController& c = Fresh();
    int column = 0, row = 0, code = 0;
    // Inside at the first column.
    GraphItem& inside = Add(c, 3123, "x/2");
    EXPECT_EQ(c.Selection().FindFirstVisiblePoint(column, row, code, inside, 0), 0);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 126);  // x = -7.7, y = -3.85: (8.8 - 3.85) / 0.1 rows up
    EXPECT_EQ(code, 0);
    // Defined everywhere but above the view: 0 with the last column.
    GraphItem& above = Add(c, 3123, "x+100");
    EXPECT_EQ(c.Selection().FindFirstVisiblePoint(column, row, code, above, 0), 0);
    EXPECT_EQ(column, 155);
    EXPECT_EQ(code, GrfOutCode::kAbove);
    // Undefined everywhere: 1.
    GraphItem& nowhere = Add(c, 3123, "ln(-1-x^2)");
    EXPECT_EQ(c.Selection().FindFirstVisiblePoint(column, row, code, nowhere, 0), 1);
}

TEST_F(GraphReadoutsTest, TheFormulaLineNamesTheRowAndTheRelation) {
    GraphController& c = Fresh();
    Add(c, 3131, "x^2", 23);  // y >=
    c.Readouts().ShowItemFormula(0, false);
    EXPECT_STREQ(readouts.line->Text(), Display("y23\xEE\x13" "x^2").c_str());
    c.AddItem(std::make_unique<GraphItem>(GrfGraphTypeToItemFlags(3124), Tokens("t").c_str(),
                                          Tokens("2*t").c_str(), 5, 0));
    c.Readouts().ShowItemFormula(0 + 100 * 1, false);
    EXPECT_STREQ(readouts.line->Text(), Display("y23\xEE\x13" "x^2, f5=t,2*t").c_str());
    c.Readouts().ShowItemFormula(0, true);
    EXPECT_STREQ(readouts.line->Text(), "x^2");
    c.Readouts().ShowCommandTitle(3205);
    EXPECT_EQ(readouts.prompt, 708);
    c.Readouts().ShowCommandTitle(3999);
    EXPECT_EQ(readouts.prompt, 3999);
}

TEST_F(GraphReadoutsTest, SlopesOfPolarAndParametricGraphsByCentralDifferences) {
    auto read = [](std::uint16_t code) {
        BcdReal r{};
        GrfReadCodeNumber(code, &r);
        return Text(r);
    };
    // r = theta at 0: r moves by 2h over 2h, y = r sin(theta) is even.
    GraphItem spiral(GrfGraphTypeToItemFlags(3125), Tokens("\xED\x6E").c_str(), 1, 0);
    session.T = Real("0");
    session.R = Real("0");
    session.X = Real("0");
    session.Y = Real("0");
    ASSERT_EQ(spiral.PolarSlope(session, 0, 0), 0);
    EXPECT_EQ(Text(session.LastX), "1");
    EXPECT_EQ(Text(session.Aux), "0");
    EXPECT_EQ(read(GrfSysVar::kThetac), "0");
    // x = t^2, y = t^3 at t = 1: 2, 3 and their ratio.
    GraphItem cusp(GrfGraphTypeToItemFlags(3124), Tokens("t^2").c_str(), Tokens("t^3").c_str(), 1,
                   0);
    session.T = Real("1");
    session.X = Real("1");
    session.Y = Real("1");
    ASSERT_EQ(cusp.ParamSlope(session, 0, 0), 0);
    // Central differences of step 1E-8 keep some eight digits.
    auto near = [](const BcdReal& v, const char* want) {
        const BcdReal d = num::Sub(v, Real(want));
        return GrfLess(d, Real("1E-6")) && GrfGreater(d, Real("-1E-6"));
    };
    EXPECT_TRUE(near(session.LastX, "2")) << Text(session.LastX);
    EXPECT_TRUE(near(session.CursorX, "3")) << Text(session.CursorX);
    EXPECT_TRUE(near(session.Aux, "1.5")) << Text(session.Aux);
    EXPECT_TRUE(near(session.InvSlope, "0.666666667")) << Text(session.InvSlope);
    EXPECT_EQ(read(GrfSysVar::kTc), "1");
    // Undefined beside the point: the slopes are Undefined, with success.
    GraphItem edge(GrfGraphTypeToItemFlags(3124), Tokens("t").c_str(), Tokens("ln(t)").c_str(), 1,
                   0);
    session.T = Real("0");
    ASSERT_EQ(edge.ParamSlope(session, 0, 0), 0);
    BcdReal undefined{};
    BcdSetUndefined(undefined);
    EXPECT_EQ(Text(session.Aux), Text(undefined));
    EXPECT_EQ(Text(session.LastX), Text(undefined));
}

TEST_F(GraphReadoutsTest, SmallRangeHelpers) {
    GraphController& c = Fresh();
    SetViewVar(kGrfTMin, "0");
    SetViewVar(kGrfTMax, "10");
    SetViewVar(kGrfTStep, "2");
    ASSERT_EQ(c.PrepareView(c.View, true), 0);
    EXPECT_EQ(c.Tracer().TraceStepIndex(Real("4.9")), 2);
    EXPECT_EQ(c.Tracer().TraceStepIndex(Real("5")), 3);
    EXPECT_EQ(c.Tracer().TraceStepIndex(Real("-1.5")), -1);
    BcdReal low{}, high{};
    BcdReal t = Real("12");
    c.Tracer().ClampToParameterRange(&t, low, high);
    EXPECT_EQ(Text(t), "10");
    t = Real("-3");
    c.Tracer().ClampToParameterRange(&t, low, high);
    EXPECT_EQ(Text(t), "0");
    session.ItemFlags = 0x108;
    EXPECT_EQ(c.Tracer().IsOutsideViewRange(Real("8")), 0x3000);
    EXPECT_EQ(c.Tracer().IsOutsideViewRange(Real("7")), 0);
    for (int key : {0, 8, 13, 27, 61, 600, 616, 650, 661}) EXPECT_EQ(GrfIsValueKey(key), 0) << key;
    for (int key : {int('1'), 617, 649, 662}) EXPECT_EQ(GrfIsValueKey(key), 1) << key;
    EXPECT_EQ(c.Tracer().ReportUnlessRedraw(9, kGrfKeyRedraw), 0);
}

TEST_F(GraphReadoutsTest, TheMeasuringPassWidensTheAutomaticBoundsOnly) {
    GraphController& c = Fresh();
    BcdMakeError(3, session.Aux);
    BcdMakeError(3, session.LastX);
    BcdMakeError(3, session.CursorX);
    BcdMakeError(3, session.R);
    c.DrawFlags = GrfDrawFlag::kMeasuring;
    c.Format = GrfFormat::kConnect;
    GraphItem& square = Add(c, 3123, "x^2-1");
    ASSERT_EQ(c.Sweeps().PlotFunctionOfX(square, 0), 0);
    EXPECT_TRUE(Graph().empty());
    EXPECT_EQ(Text(session.Aux) + ".." + Text(session.LastX), "-7.7..7.7");
    EXPECT_EQ(Text(session.CursorX) + ".." + Text(session.R), "-1..58.29");
    // A second graph widens them; undefined points take no part.
    GraphItem& log = Add(c, 3123, "ln(x)-10");
    ASSERT_EQ(c.Sweeps().PlotFunctionOfX(log, 0), 0);
    EXPECT_EQ(Text(session.CursorX).substr(0, 9), "-12.30258");  // x = 0.1
    EXPECT_EQ(Text(session.R), "58.29");
    // The parameter sweep: a unit circle.
    SetViewVar(kGrfTMin, "0");
    SetViewVar(kGrfTMax, "6.3");
    SetViewVar(kGrfTStep, "0.1");
    ASSERT_EQ(c.PrepareView(c.View, true), 0);
    BcdMakeError(3, session.LastX);
    BcdMakeError(3, session.R);
    GraphItem& circle = Add(c, 3125, "3");
    ASSERT_EQ(c.Sweeps().PlotParametric(circle, 0), 0);
    EXPECT_EQ(Text(session.LastX), "3");
    EXPECT_EQ(Text(session.Aux).substr(0, 3), "-2.");
    EXPECT_TRUE(Graph().empty());
}

TEST_F(GraphReadoutsTest, ReplotRedrawsTheBackgroundAndClearsTheFormulaLine) {
    GraphController& c = Fresh();
    readouts.line->SetText("y1=x");
    window.view->GraphLayer()->data[5 * 20 + 1] = 0xFF;
    ASSERT_EQ(c.Replot(), 0);
    EXPECT_FALSE(Graph().count({8, 5}));
    EXPECT_TRUE(Graph().count({78, 0}));  // the y axis
    EXPECT_TRUE(readouts.line->Text() == nullptr || *readouts.line->Text() == '\0');
    // A view that cannot be used leaves the layers empty.
    SetViewVar(kGrfXMin, "8");
    ASSERT_EQ(c.Replot(), 0);
    EXPECT_TRUE(Graph().empty());
}

TEST_F(GraphReadoutsTest, AFunctionTextIsDrawnInItsVariable) {
    GraphController& c = Fresh();
    c.Format = GrfFormat::kConnect;
    // y = x/2: from (1, 126) to (155, 49), the item removed afterwards.
    ASSERT_EQ(c.DrawFunctionText("x/2", 0x100, true), 0);
    EXPECT_EQ(c.ItemCount, 0);
    EXPECT_TRUE(Graph().count({1, 126}));
    EXPECT_TRUE(Graph().count({155, 49}));
    // A formula in y becomes a function of y: x = y^2 through (88, 78).
    Clear();
    ASSERT_EQ(c.DrawFunctionText("y^2", 0x100, false), 0);
    ASSERT_EQ(c.ItemCount, 1);
    EXPECT_EQ(c.Items[0]->Flags & 0x700, 0x200u);
    EXPECT_EQ(c.Items[0]->Row, 0);
    EXPECT_TRUE(Graph().count({88, 78}));
    EXPECT_TRUE(Graph().count({88, 98}));
    EXPECT_FALSE(Graph().count({68, 78}));
    // A list: every graph.
    Clear();
    ASSERT_EQ(c.DrawFunctionText("{1,-1}*x", 0x100, true), 0);
    EXPECT_TRUE(Graph().count({88, 78}));
    EXPECT_TRUE(Graph().count({88, 98}));
    EXPECT_EQ(c.ItemCount, 1);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST_F(GraphReadoutsTest, TheTraceCursorIsMadeOnceAndFollowsThePoint) {
    GraphController& c = Fresh();
    session.PixX = 78;
    session.PixY = 88;
    c.Readouts().ShowTraceCursor(false);
    ASSERT_NE(c.Readouts().TraceCursor(), nullptr);
    GrfTraceCursor* cursor = c.Readouts().TraceCursor();
    EXPECT_EQ(cursor->TypeCode(), GrfTraceCursor::kTypeCode);
    EXPECT_TRUE(cursor->HasStatus(GuiStatus::kTopmost));
    EXPECT_FALSE(cursor->HasStatus(GuiStatus::kCanFocus));
    EXPECT_EQ(cursor->Parent(), window.view);
    // 7 x 7 centred on the point, the sub-view's origin at (2, 30).
    EXPECT_EQ(cursor->Frame().left, 2 + 78 - 3);
    EXPECT_EQ(cursor->Frame().top, 30 + 88 - 3);
    EXPECT_EQ(cursor->Frame().right, 2 + 78 + 3);
    // The small one, and outside the area at (0, 0); still the same object.
    session.OutCode = GrfOutCode::kAbove;
    c.Readouts().ShowTraceCursor(true);
    EXPECT_EQ(c.Readouts().TraceCursor(), cursor);
    EXPECT_EQ(cursor->Frame().left, 0);
    EXPECT_EQ(cursor->Frame().bottom, 4);
}

TEST_F(GraphReadoutsTest, TheSelectionMarkIsMadeOnceAndFollowsTheSecondPoint) {
    GraphController& c = Fresh();
    session.PixX2 = 40;
    session.PixY2 = 60;
    c.Readouts().ShowSelectionMark();
    ASSERT_NE(c.Readouts().SelectionMark(), nullptr);
    GuiBitmapButton* mark = c.Readouts().SelectionMark();
    EXPECT_EQ(mark->TypeCode(), GuiType::kBitmapButton);
    EXPECT_EQ(mark->Bitmap(), &GrfSelectionPicture());
    EXPECT_EQ(mark->Parent(), window.view);
    // 11 x 11 (the 7 x 7 picture and its edge) centred on the point.
    EXPECT_EQ(mark->Frame().left, 2 + 40 - 5);
    EXPECT_EQ(mark->Frame().top, 30 + 60 - 5);
    EXPECT_EQ(mark->Frame().right, 2 + 40 + 5);
    EXPECT_EQ(mark->Frame().bottom, 30 + 60 + 5);
    // The first point's code does not move it; its own does, to (0, 0).
    session.OutCode = GrfOutCode::kAbove;
    c.Readouts().ShowSelectionMark();
    EXPECT_EQ(mark->Frame().left, 2 + 40 - 5);
    session.OutCode2 = GrfOutCode::kAbove;
    c.Readouts().ShowSelectionMark();
    EXPECT_EQ(c.Readouts().SelectionMark(), mark);
    EXPECT_EQ(mark->Frame().left, 0);
    EXPECT_EQ(mark->Frame().top, 0);
    EXPECT_EQ(mark->Frame().bottom, 10);
}

}  // namespace
}  // namespace tl
