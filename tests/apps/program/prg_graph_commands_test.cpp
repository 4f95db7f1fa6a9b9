// The graph drawing commands run as programs in the running Program
// application: what they draw on the graph window's layer, the arguments
// they refuse, and the families whose windows are not in the system yet.
#include <gtest/gtest.h>

#include <string>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graphfamily/graph3d_rows.h"
#include "apps/graphfamily/graph3d_window.h"
#include "apps/graphfamily/seq_definitions.h"
#include "apps/graphfamily/seq_table_compute.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/program/commands/prg_graph_refresh.h"
#include "apps/statistics/stat_result_window.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_dispatch.h"
#include "base/gui_bitmap.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "os/os_app_data.h"
#include "os/os_application.h"
#include "program_app_fixture.h"

namespace tl::test {
namespace {

class GraphCommandTest : public ProgramAppTest {
protected:
    // The graph settings records exist as the OS's reset makes them.
    GraphCommandTest() {
        EXPECT_EQ(OsRegisterAppData(), 0);
        EXPECT_EQ(OsResetAllAppData(), 0);
        EXPECT_NE(Launch(), nullptr);
    }

    // Runs a one-program body inside the event loop, as the Loader does;
    // the run's status.
    int RunBody(std::string_view body) {
        Store("g", "", body);
        int status = -1;
        script.Then([this, &status] { status = ProgramAppTest::Run("g", ""); });
        Run();
        return status;
    }
    static GraphWindow* Graph() {
        OsApplication* app = OsCurrentApplication();
        if (!app) return nullptr;
        OsAppView* active = app->ActiveWindow();
        for (OsAppView* v : {active, app->OtherWindow(active)})
            if (auto* g = dynamic_cast<GraphWindow*>(v)) return g;
        return nullptr;
    }
    // A pixel of the drawing area (row 0 its top row) on the graph layer,
    // which holds the half-screen picture lower down.
    static bool Pixel(int column, int row) {
        if (!Graph()->FullHeight()) row += GraphSubView::HalfLayoutOffset();
        const GuiBitmap* b = Graph()->SubView()->GraphLayer();
        const int rowBytes = (b->width + 7) / 8;
        return (b->data[row * rowBytes + column / 8] & (0x80 >> (column % 8))) != 0;
    }
    static int Count() {
        GraphWindow* g = Graph();
        if (!g) return -1;
        const GuiBitmap* b = g->SubView()->GraphLayer();
        int n = 0;
        for (int i = 0; i < b->height * ((b->width + 7) / 8); ++i) n += __builtin_popcount(b->data[i]);
        return n;
    }
    static bool Exists(const char* name, const char* folder = "main") {
        return McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) == 0;
    }
};

TEST_F(GraphCommandTest, PxlOnSetsThePixelOfTheRowAbove) {
    ASSERT_EQ(RunBody("ClrGraph\nPxlOn 10,1"), kPrgDone);
    ASSERT_NE(Graph(), nullptr);
    EXPECT_TRUE(Pixel(10, 0));
    ASSERT_EQ(RunBody("PxlOff 10,1"), kPrgDone);
    EXPECT_FALSE(Pixel(10, 0));
    ASSERT_EQ(RunBody("PxlChg 10,1"), kPrgDone);
    EXPECT_TRUE(Pixel(10, 0));
    EXPECT_EQ(RunBody("PxlOn 10.5,1"), 16);
    EXPECT_EQ(RunBody("PxlOn 10,\"a\""), 32);
}

// The algebra's pxlTest and plotTest read the graph window's picture: -1
// before there is one, -2 outside its drawing area or view.
TEST_F(GraphCommandTest, PixelTestsReadTheGraphWindow) {
    EXPECT_EQ(Value("pxlTest(10,1)"), "-1");
    EXPECT_EQ(Value("plotTest(2,3)"), "-1");
    ASSERT_EQ(RunBody("ClrGraph\nCls\nPxlOn 10,1\nPlotOn 2,3"), kPrgDone);
    EXPECT_EQ(Value("pxlTest(10,1)"), "1");
    EXPECT_EQ(Value("pxlTest(11,1)"), "0");
    EXPECT_EQ(Value("pxlTest(10,0)"), "-2");
    EXPECT_EQ(Value("plotTest(2,3)"), "1");
    EXPECT_EQ(Value("plotTest(2.5,3.5)"), "0");
    EXPECT_EQ(Value("plotTest(100,3)"), "-2");
    // Names keep the test unevaluated; a fraction of a pixel is refused.
    EXPECT_EQ(Value("pxlTest(a,1)"), "pxlTest(a,1)");
    EXPECT_EQ(Value("pxlTest(10.5,1)"), "?");
    // In a program, as its conditions use it.
    ASSERT_EQ(RunBody("If pxlTest(10,1)=1\nThen\n5->r\nElse\n6->r\nIfEnd"), kPrgDone);
    EXPECT_EQ(Value("r"), "5");
    ASSERT_EQ(RunBody("PxlOff 10,1\npxlTest(10,1)->r"), kPrgDone);
    EXPECT_EQ(Value("r"), "0");
}

// The run loop's pass of the interface: what waits in the queue is handled.
TEST_F(GraphCommandTest, PumpingTheInterfaceEmptiesTheQueue) {
    ASSERT_EQ(RunBody("ClrGraph"), kPrgDone);
    ASSERT_NE(Graph(), nullptr);
    GuiPostRedraw(Graph());
    ASSERT_NE(GuiGetMessageQueue()->Head(), nullptr);
    PrgPumpGuiOnce();
    EXPECT_EQ(GuiGetMessageQueue()->Head(), nullptr);
}

TEST_F(GraphCommandTest, PlotOutsideTheViewChangesNothing) {
    ASSERT_EQ(RunBody("ClrGraph\nCls\nPlot 1,1"), kPrgDone);
    const int drawn = Count();
    EXPECT_EQ(Value("xc"), "1");
    ASSERT_EQ(RunBody("Plot 100,100"), kPrgDone);
    EXPECT_EQ(Count(), drawn);
    EXPECT_EQ(Value("xc"), "1");
}

TEST_F(GraphCommandTest, CircleAndLineUnderLogAxesDoNothing) {
    // Under x-log they succeed without even opening the graph window.
    ASSERT_EQ(GrfSetViewXLog(1), 0);
    EXPECT_EQ(RunBody("Circle 0,0,2\nLine -3,-3,3,3"), kPrgDone);
    EXPECT_EQ(Graph(), nullptr);
    GrfSetViewXLog(0);
    ASSERT_EQ(RunBody("ClrGraph\nCls"), kPrgDone);
    const int before = Count();
    ASSERT_EQ(RunBody("Circle 0,0,2\nLine -3,-3,3,3"), kPrgDone);
    EXPECT_GT(Count(), before);
}

TEST_F(GraphCommandTest, ClrGraphPlotsTheInitialView) {
    ASSERT_EQ(RunBody("ViewWindow 0,20,5,0,10,5\nCls"), kPrgDone);
    const int shifted = Count();
    ASSERT_EQ(RunBody("ClrGraph"), kPrgDone);
    EXPECT_EQ(Value("xmin"), "-77/10");
    EXPECT_EQ(Value("ymax"), "19/5");
    // The axes cross in the middle now: another picture.
    EXPECT_NE(Count(), shifted);
}

TEST_F(GraphCommandTest, DrawingArgumentCounts) {
    EXPECT_EQ(RunBody("Circle 1,,2"), 8);
    // DrawGraph followed by a comma, as compiled text from outside may hold
    // it (a typed line is refused when it is read).
    const std::string text = ",";
    PrgCursor c;
    c.base = reinterpret_cast<const std::uint8_t*>(text.c_str());
    c.size = static_cast<std::uint32_t>(text.size() + 1);
    EXPECT_EQ(PrgCmdTable()[0xE835 - kPrgFirstTableToken](c), 8);
    EXPECT_EQ(RunBody("Text 300,10,\"a\""), 8);
}

TEST_F(GraphCommandTest, DrawShadeShadesBetweenItsExpressions) {
    ASSERT_EQ(RunBody("ClrGraph\nCls"), kPrgDone);
    const int before = Count();
    ASSERT_EQ(RunBody("DrawShade x^2-2 , x+1 "), kPrgDone);
    EXPECT_GT(Count(), before + 100);
    EXPECT_EQ(RunBody("DrawShade x,x+1,,2"), 8);
}

TEST_F(GraphCommandTest, DrawGraphAndTextDrawOnTheLayer) {
    ASSERT_EQ(RunBody("ClrGraph\nCls"), kPrgDone);
    const int before = Count();
    ASSERT_EQ(RunBody("DrawGraph x^2"), kPrgDone);
    const int curve = Count();
    EXPECT_GT(curve, before);
    ASSERT_EQ(RunBody("Text 20,10,\"AB\""), kPrgDone);
    EXPECT_GT(Count(), curve);
}

TEST_F(GraphCommandTest, PicturesAndViewWindowsAreStoredAndRecalled) {
    ASSERT_EQ(RunBody("ClrGraph\nCls\nPxlOn 20,20\nStoPict pic\nStoVWin vw"), kPrgDone);
    EXPECT_TRUE(Exists("pic"));
    EXPECT_TRUE(Exists("vw"));
    ASSERT_EQ(RunBody("Cls\nPxlOff 20,20\nRclPict pic"), kPrgDone);
    EXPECT_TRUE(Pixel(20, 19));
    EXPECT_EQ(RunBody("RclPict nopic"), 65);
    // The view window and the graph memory come back as stored.
    ASSERT_EQ(RunBody("StoGMem gm\nViewWindow -1,1,1,-1,1,1\nRclVWin vw"), kPrgDone);
    EXPECT_EQ(Value("xmin"), "-77/10");
    std::uint8_t type = 0;
    ASSERT_EQ(McsFindVar("main", "gm", &type, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(type, 80);
    EXPECT_EQ(RunBody("RclGMem gm"), kPrgDone);
    EXPECT_EQ(RunBody("RclGMem vw"), 32);
}

TEST_F(GraphCommandTest, Draw3DDrawsTheFirstSelectedSurface) {
    int position = 0;
    ASSERT_EQ(Graph3DStoreText("z3", "x*y", 3123u | 0u << 16, &position), 0);
    // Stored but not selected.
    EXPECT_EQ(RunBody("Draw3D"), 49);
    ASSERT_EQ(Graph3DStoreText("z3", "x*y", 3123u | 1u << 24, &position), 0);
    ASSERT_EQ(RunBody("Draw3D"), kPrgDone);
    OsApplication* app = OsCurrentApplication();
    ASSERT_NE(app, nullptr);
    bool shown = false;
    for (OsAppView* v : {app->ActiveWindow(), app->OtherWindow(app->ActiveWindow())})
        shown = shown || (v && v->TypeCode() == Graph3DWindow::kWindowType);
    EXPECT_TRUE(shown);
}

TEST_F(GraphCommandTest, FunctionTableDisplayAndGraph) {
    ASSERT_EQ(RunBody("Define y1(x)=x^2\n1->FStart\n3->FEnd\n1->FStep\nDispFTable"), kPrgDone);
    OsApplication* app = OsCurrentApplication();
    ASSERT_NE(app, nullptr);
    const auto open = [app](int type) {
        for (OsAppView* v : {app->ActiveWindow(), app->OtherWindow(app->ActiveWindow())})
            if (v && v->TypeCode() == type) return true;
        return false;
    };
    EXPECT_TRUE(open(205));
    EXPECT_EQ(Value("FResult"), "[[1,1],[2,4],[3,9]]");
    ASSERT_EQ(RunBody("DrawFTGCon"), kPrgDone);
    EXPECT_TRUE(open(GraphWindow::kWindowType));
    ASSERT_EQ(RunBody("DispSmryTbl"), kPrgDone);
    EXPECT_TRUE(open(218));
}

TEST_F(GraphCommandTest, ConicsWithoutAnEquationAndTheSequenceTable) {
    EXPECT_EQ(RunBody("DrawConics"), 49);
    EXPECT_EQ(RunBody("DispSeqTbl"), kPrgDone);
}

// DispStat in the running application: the results of the last
// calculation in the statistics result window.
TEST_F(GraphCommandTest, DispStatShowsTheResultsInTheResultWindow) {
    EXPECT_EQ(RunBody("DispStat"), 33);
    ASSERT_EQ(RunBody("{1,2,3,4}->list1\nOneVariable list1\nDispStat"), kPrgDone);
    OsApplication* app = OsCurrentApplication();
    ASSERT_NE(app, nullptr);
    bool shown = false;
    for (OsAppView* v : {app->ActiveWindow(), app->OtherWindow(app->ActiveWindow())})
        shown = shown || (v && v->TypeCode() == StatResultWindow::kWindowType);
    EXPECT_TRUE(shown);
}

// aₙ₊₁ = aₙ + 1 from a₀ = 1 over n = 0..5, built into the
// sequence table and drawn by the sequence graph window.
class SequenceGraphCommandTest : public GraphCommandTest {
protected:
    SequenceGraphCommandTest() {
        EXPECT_EQ(SeqWriteDefinition(1, SeqType::kNext, "a\xEC\xFE+1"), 0);
        GrfWriteCodeNumber(SeqDefinitionCode(SeqType::kNext, 1, 1), GrfRealInt(1));
        GrfWriteCodeNumber(kSeqStartCode, GrfRealInt(0));
        GrfWriteCodeNumber(kSeqEndCode, GrfRealInt(5));
    }
    static int Columns() {
        std::uint32_t size = 0;
        McsAddr data = 0, record = 0;
        int rows = 0, columns = 0;
        if (OsGetMatrixSize("system", kSeqResultName, &size, &data, &record, &rows, &columns) != 0)
            return -1;
        return rows * 100 + columns;
    }
};

TEST_F(SequenceGraphCommandTest, DrawsTheTableOfTheSelectedSequences) {
    // Defined but not selected: nothing to draw, no table built.
    EXPECT_EQ(RunBody("DrawSeqCon"), 52);
    EXPECT_EQ(Columns(), -1);
    ASSERT_EQ(SeqSetSelected(1, SeqType::kNext, true), 0);
    ASSERT_EQ(RunBody("DrawSeqCon"), kPrgDone);
    ASSERT_NE(Graph(), nullptr);
    EXPECT_EQ(Graph()->WindowVariant(), 3000);
    EXPECT_EQ(Graph()->PendingPlot(), 3135);
    EXPECT_EQ(Columns(), 602);  // n and aₙ, six rows
    const int connected = Count();
    ASSERT_EQ(RunBody("DrawSeqPlt"), kPrgDone);
    EXPECT_EQ(Graph()->PendingPlot(), 3183);
    // The same six points without the segments between them.
    EXPECT_LT(Count(), connected);
    EXPECT_GT(Count(), 0);
}

TEST_F(SequenceGraphCommandTest, EntryFormsDrawTheSumsAndRestoreTheSumSetting) {
    ASSERT_EQ(SeqSetSelected(1, SeqType::kNext, true), 0);
    OsSetSetupFlag(7, 0);
    ASSERT_EQ(RunBody("DrawSeqEtrCon"), kPrgDone);
    EXPECT_EQ(Graph()->PendingPlot(), 3184);
    EXPECT_EQ(Columns(), 603);  // the running sum beside each term
    EXPECT_EQ(OsGetSetupFlag(7), 0);
    ASSERT_EQ(RunBody("DrawSeqEtrPlt"), kPrgDone);
    EXPECT_EQ(Graph()->PendingPlot(), 3185);
    EXPECT_EQ(OsGetSetupFlag(7), 0);
    // A range the table refuses: its error, the setting restored all the same.
    GrfWriteCodeNumber(kSeqStartCode, GrfRealInt(4));
    GrfWriteCodeNumber(kSeqEndCode, GrfRealInt(2));
    EXPECT_EQ(RunBody("DrawSeqEtrPlt"), 118);
    EXPECT_EQ(OsGetSetupFlag(7), 0);
    EXPECT_EQ(Columns(), -1);
}

}  // namespace
}  // namespace tl::test
