// A program that draws, run in the real program: Program opened from the
// icon menu, the program chosen in the Loader and run with EXE; it clears
// the graph window and draws a circle and a line. The session checks after
// every key and pen event that the LCD views show the frame buffer; the
// picture after the run matches its golden. A second program draws the
// table of a sequence in the sequence graph window.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graphfamily/seq_definitions.h"
#include "apps/program/prg_writer.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "prg_program_run_script.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class ProgramDrawingEndToEnd : public test::HandheldSession {
protected:
    class Driver : public test::PrgRunDriver {
    public:
        explicit Driver(ProgramDrawingEndToEnd& session) : s_(session) {}
        void Tap(int x, int y) override { s_.Tap(x, y); }
        void Key(std::uint16_t code) override {
            if (code == 13)
                s_.Click(HostCmd::kExe);
            else if (code >= '0' && code <= '9')
                s_.Click(HostCmd::kDigit0 + (code - '0'));
        }
        void Then(std::function<void()> step) override { s_.Then(std::move(step)); }

    private:
        ProgramDrawingEndToEnd& s_;
    };

    // Program is the fourteenth icon: the first key chooses Main, one to the
    // right and six down.
    void OpenProgram() {
        Key(Qt::Key_Right);
        Key(Qt::Key_Right);
        for (int i = 0; i < 6; ++i) Key(Qt::Key_Down);
        Click(HostCmd::kExe);
        Then([] { EXPECT_EQ(OsCurrentAppNumber(), OsApp::kProgram); });
    }
};

TEST_F(ProgramDrawingEndToEnd, ARunDrawsACircleAndALineInTheGraphWindow) {
    Then([] {
        // Beside the scripted run's programs: the name list shows "alpha"
        // until it is opened.
        test::PrgStoreRunScriptPrograms();
        int position = 0;
        const char* body = "ClrGraph\rCls\rCircle 0,0,r\rLine -5,-2,5,3";
        EXPECT_EQ(PrgWriteProgramText("main", "drawing", kPrgModeProgramText, body, "r", &position), 0)
            << position;
    });
    Driver driver(*this);
    test::PrgScriptProgramRun(driver, [this] { OpenProgram(); }, "drawing", "2");
    Then([] {
        OsApplication* app = OsCurrentApplication();
        ASSERT_NE(app, nullptr);
        bool graph = false;
        for (OsAppView* v : {app->ActiveWindow(), app->OtherWindow(app->ActiveWindow())})
            graph = graph || (v && v->TypeCode() == GraphWindow::kWindowType);
        EXPECT_TRUE(graph) << "the run opened no graph window";
    });
    ExpectScreen("program_draws_circle_and_line");
    // A picture of the whole window for a person to look at, under Xvfb.
    if (const char* out = std::getenv("TL_PROGRAM_DRAWING_PICTURE"))
        Then([this, out] { EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG")); });
    ASSERT_TRUE(Run());
}

// aₙ₊₁ = -0.8aₙ from a₀ = 3 for n = 0 to the parameter, drawn connected.
TEST_F(ProgramDrawingEndToEnd, ARunDrawsTheTableOfASequence) {
    Then([] {
        test::PrgStoreRunScriptPrograms();
        ASSERT_EQ(SeqWriteDefinition(1, SeqType::kNext, "-0.8*a\xEC\xFE"), 0);
        ASSERT_EQ(SeqSetSelected(1, SeqType::kNext, true), 0);
        ASSERT_EQ(GrfWriteCodeNumber(SeqDefinitionCode(SeqType::kNext, 1, 1), GrfRealInt(3)), 0);
        int position = 0;
        const char* body = "0\xEE\x0FSqStart\rk\xEE\x0FSqEnd\rDrawSeqCon";
        EXPECT_EQ(PrgWriteProgramText("main", "drawing", kPrgModeProgramText, body, "k", &position), 0)
            << position;
    });
    Driver driver(*this);
    test::PrgScriptProgramRun(driver, [this] { OpenProgram(); }, "drawing", "7");
    Then([] {
        OsApplication* app = OsCurrentApplication();
        ASSERT_NE(app, nullptr);
        GraphWindow* graph = nullptr;
        for (OsAppView* v : {app->ActiveWindow(), app->OtherWindow(app->ActiveWindow())})
            if (auto* g = dynamic_cast<GraphWindow*>(v)) graph = g;
        ASSERT_NE(graph, nullptr) << "the run opened no graph window";
        EXPECT_EQ(graph->WindowVariant(), 3000);
        EXPECT_EQ(graph->PendingPlot(), 3135);
    });
    ExpectScreen("program_draws_sequence");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
