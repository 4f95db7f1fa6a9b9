// The graph window through the real program: opened in a running Main on
// y = x^2 - 2 with its graphs drawn and the trace started (request 3011),
// the cursor moved right three times with the PC's cursor key, Root chosen
// from the menus by pen and the next root looked for; fMin and fMax of another
// parabola by G-Solve. The session checks after every step that the LCD views
// show the frame buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "algebra/text/txt_tokenize.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/editor/grf_editor_dialogs.h"
#include "apps/graph/shared/window/graph_window.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_presentation_manager.h"
#include "handheld_session.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"
#include "os/os_application.h"
#include "os/os_messages.h"
#include "os/os_window_factory.h"

namespace tl {
namespace {

class GraphWindowEndToEnd : public test::HandheldSession {
protected:
    static GraphWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GraphWindow*>(app->WindowOfType(GraphWindow::kWindowType))
                   : nullptr;
    }
    // A tap on the middle of the graph window's menu item of the text.
    void TapOnMenuItem(int text) {
        Then([this, text] {
            GraphWindow* w = Window();
            ASSERT_NE(w, nullptr);
            ASSERT_NE(w->MenuBar(), nullptr);
            GuiMenuItem* item = w->MenuBar()->FindItemByText(OsGetMessage(text));
            ASSERT_NE(item, nullptr) << text;
            const GuiRect& r = item->Frame();
            Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
    }
    static DynamicStepDialog* Bar() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* c = pm ? pm->FirstChild() : nullptr; c; c = c->NextSibling())
            if (auto* bar = dynamic_cast<DynamicStepDialog*>(c)) return bar;
        return nullptr;
    }
    static std::string Formula() {
        GraphWindow* w = Window();
        const char* text = w && w->FormulaLine() ? w->FormulaLine()->Text() : nullptr;
        return text ? text : "";
    }
    // The graph editor is not part of this program yet: its sheet is
    // answered here with the one row it would hold.
    static void AnswerSheetWith(const char* formula) {
        static const char* first = nullptr;
        first = formula;
        GrfGlobals().editor.readSheetRow = [](int row, GrfSheetRow& out) {
            if (row != 1) return 0;
            std::vector<char> tokens(64);
            int length = 0, position = 0;
            if (TxtToTokens(first, tokens.data(), &length, &position) != 0) return 0;
            out.typeCommand = GrfGraphType::kY;
            out.text.assign(tokens.data(), std::size_t(length));
            out.selected = true;
            return 1;
        };
    }
    static std::string Stored(std::uint16_t code) {
        BcdReal r{};
        GrfReadCodeNumber(code, &r);
        char out[kBcdTextCapacity] = {};
        BcdToTextNormalZ(r, out);
        return out;
    }
};

TEST_F(GraphWindowEndToEnd, TracesAndFindsRootsOfAParabola) {
    StartIn(1);
    Then([] {
        AnswerSheetWith("x^2-2");
        ASSERT_NE(OsOpenWindowOfType(3011, 0, 1), nullptr);
    });
    Then([] {
        GraphWindow* w = Window();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Mode(), GrfMode::kTrace);
        EXPECT_EQ(Stored(GrfSysVar::kXc), "0");
    });
    ExpectScreen("graph_window_trace_start");
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Right);
    Then([] {
        EXPECT_EQ(Stored(GrfSysVar::kXc), "0.3");
        EXPECT_EQ(Stored(GrfSysVar::kYc), "-1.91");
    });
    ExpectScreen("graph_window_trace_right3");
    // Root from the menus by pen: Analysis, G-Solve, Root.
    for (const int text : {759, 706, 711}) TapOnMenuItem(text);
    Then([] { EXPECT_EQ(Stored(GrfSysVar::kXc).rfind("-1.41421356", 0), 0u); });
    ExpectScreen("graph_window_root");
    Key(Qt::Key_Right);
    Then([] { EXPECT_EQ(Stored(GrfSysVar::kXc).rfind("1.41421356", 0), 0u); });
    ExpectScreen("graph_window_root_next");
    ASSERT_TRUE(Run());
}

// Modify through the real program: y1 = 2x+1 stored in the editor's first
// row, drawn, Analysis > Modify chosen by pen, the Modify bar's step set on
// the keypad and accepted with a tap on OK, then the right key steps the
// whole formula by it.
TEST_F(GraphWindowEndToEnd, ModifiesAGraphWithTheStepOfItsBar) {
    StartIn(1);
    Then([] {
        std::vector<char> tokens(64);
        int length = 0, position = 0;
        ASSERT_EQ(TxtToTokens("2x+1", tokens.data(), &length, &position), 0);
        GrfSheetRow row;
        row.typeCommand = GrfGraphType::kY;
        row.text.assign(tokens.data(), std::size_t(length));
        row.selected = true;
        ASSERT_EQ(GrfGlobals().editor.writeSheetRow(1, row), 0);
        ASSERT_NE(OsOpenWindowOfType(3097, 0, 1), nullptr);
    });
    for (const int text : {759, 751}) TapOnMenuItem(text);
    Then([] {
        DynamicStepDialog* bar = Bar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->Frame(), GuiRect(5, 0, 154, 66));
        bar->Field()->SetText("");
    });
    Type("3");
    ExpectScreen("graph_window_modify_bar");
    Then([this] {
        DynamicStepDialog* bar = Bar();
        ASSERT_NE(bar, nullptr);
        EXPECT_STREQ(bar->Field()->Text(), "3");
        GuiObject* ok = bar->Find(GuiButtonId::kOk, true);
        ASSERT_NE(ok, nullptr);
        const GuiRect& f = ok->Frame();
        Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
    });
    Then([] {
        EXPECT_EQ(Bar(), nullptr);
        EXPECT_EQ(Stored(0xE428), "3");
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->Mode(), GrfMode::kModify);
        EXPECT_EQ(Formula(), "2\xEE\x92x+1");
    });
    Key(Qt::Key_Right);
    Then([] { EXPECT_EQ(Formula(), "2*x+4"); });
    ExpectScreen("graph_window_modified");
    ASSERT_TRUE(Run());
}

// G-Solve's fMin and fMax through the real program: y1 = x^2 - 2x drawn on
// the x range -5 to 5 with the trace started, fMin chosen from the menus by
// pen (Analysis, G-Solve, fMin) and answered by the algebra's extremum
// analysis, then fMax on the same graph.
TEST_F(GraphWindowEndToEnd, FMinAndFMaxOfAParabolaComeFromTheAlgebra) {
    StartIn(1);
    Then([] {
        AnswerSheetWith("x^2-2x");
        ASSERT_EQ(GrfWriteCodeNumber(kGrfViewCodes[kGrfXMin], OsRealFromText("-5")), 0);
        ASSERT_EQ(GrfWriteCodeNumber(kGrfViewCodes[kGrfXMax], OsRealFromText("5")), 0);
        ASSERT_NE(OsOpenWindowOfType(3011, 0, 1), nullptr);
    });
    Then([] {
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->Mode(), GrfMode::kTrace);
    });
    // fMin: the minimum -1 at x = 1, no Unavailable box.
    for (const int text : {759, 706, 1318}) TapOnMenuItem(text);
    Then([] {
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->Mode(), GrfMode::kResult);
        EXPECT_EQ(Stored(GrfSysVar::kXc), "1");
        EXPECT_EQ(Stored(GrfSysVar::kYc), "-1");
    });
    ExpectScreen("graph_fmin_parabola");
    // Under Xvfb a picture of the whole window can be asked for.
    Then([this] {
        if (const char* out = std::getenv("TL_FMIN_PICTURE"))
            EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG"));
    });
    // fMax over the same range: 35 at the left end.
    for (const int text : {759, 706, 1320}) TapOnMenuItem(text);
    Then([] {
        EXPECT_EQ(Stored(GrfSysVar::kXc), "-5");
        EXPECT_EQ(Stored(GrfSysVar::kYc), "35");
    });
    ExpectScreen("graph_fmax_parabola");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
