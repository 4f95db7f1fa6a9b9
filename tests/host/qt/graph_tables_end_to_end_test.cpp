// Graph & Table's function and summary tables through the real program:
// opened from the icon menu, x^2 typed into the editor's first row, the
// table of 0 to 1 (with the step given the wrong sign) opened with the
// editor's tool button and walked down with the cursor key, then the
// editor again from the table's tool bar and the summary table from the
// editor's. The session checks after every event that the LCD views show
// the frame buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/editor/graph_editor_window.h"
#include "apps/graph/shared/editor/graph_function_row.h"
#include "apps/graph/function_table_window.h"
#include "apps/graph/summary_table_window.h"
#include "base/mcs_list.h"
#include "base/setup_flags.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_prompt.h"
#include "handheld_session.h"
#include "numbers/bcd_text.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_tool_panel.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class GraphTablesEndToEnd : public test::HandheldSession {
protected:
    template <typename T>
    static T* Window(std::uint8_t type) {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<T*>(app->WindowOfType(type)) : nullptr;
    }
    static GraphEditorWindow* Editor() {
        return Window<GraphEditorWindow>(GraphEditorWindow::kWindowType);
    }
    static FunctionTableWindow* Table() {
        return Window<FunctionTableWindow>(FunctionTableWindow::kWindowType);
    }
    static SummaryTableWindow* Summary() {
        return Window<SummaryTableWindow>(SummaryTableWindow::kWindowType);
    }
    void TapOn(std::function<GuiObject*()> find) {
        Then([this, find] {
            GuiObject* object = find();
            ASSERT_NE(object, nullptr);
            const GuiRect& f = object->Frame();
            Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
        });
    }
    // The tool-bar button of the command on the active window's icon panel.
    static GuiObject* ToolButton(OsAppView* window, std::uint16_t command) {
        return window && window->IconPanel() ? window->IconPanel()->Find(command, true) : nullptr;
    }
    static std::string Number(std::uint16_t code) {
        BcdReal r{};
        GrfReadCodeNumber(code, &r);
        char out[kBcdTextCapacity] = {};
        BcdToTextNormalZ(r, out);
        return out;
    }
    static std::string Shown(TableWindow* w, int column, int row) {
        GuiPrompt* cell = w ? w->Panel()->Cell(column, row) : nullptr;
        return cell && cell->Text() ? cell->Text() : "<none>";
    }
};

TEST_F(GraphTablesEndToEnd, TablesOfXSquared) {
    // Graph & Table is the fifth icon: two columns, Main first.
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    Then([] {
        ASSERT_EQ(OsCurrentAppNumber(), OsApp::kGraphTable);
        ASSERT_NE(Editor(), nullptr);
    });
    TapOn([]() -> GuiObject* { return Editor()->Panel()->Rows()[0]->MainBox(); });
    Type("x^2");
    Key(Qt::Key_Return);
    Then([] {
        // The range as the Table Input dialog leaves it, the step turned round.
        ASSERT_EQ(GrfWriteCodeNumber(FunctionTableWindow::kStartCode, GrfRealInt(0)), 0);
        ASSERT_EQ(GrfWriteCodeNumber(FunctionTableWindow::kEndCode, GrfRealInt(1)), 0);
        ASSERT_EQ(GrfWriteCodeNumber(FunctionTableWindow::kStepCode, GrfReal("-0.1")), 0);
        OsSetSetupFlag(6, 0);
        OsSetSetupFlag(22, 0);
    });
    TapOn([] { return ToolButton(Editor(), 3102); });
    Then([] {
        FunctionTableWindow* t = Table();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Number(FunctionTableWindow::kStepCode), "0.1");
        EXPECT_EQ(t->Rows(), 11);
        EXPECT_EQ(Shown(t, 1, 1), "0");
    });
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Then([] {
        FunctionTableWindow* t = Table();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->AbsoluteRow(), 4);
        EXPECT_EQ(Shown(t, 0, 4), "0.3");
        EXPECT_STREQ(t->EditLine()->Text(), "0.09");
        EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "function_table", "graph"));
    });
    // The picture of the program under Xvfb, when asked for (docs/graph-table.png):
    //   TL_TABLES_PICTURE=$PWD/docs/graph-table.png scripts/test-clipboard-xvfb
    //       build/dev/tests/host/qt/tl_host_qt_tests GraphTablesEndToEnd.*
    Then([this] {
        if (const char* out = std::getenv("TL_TABLES_PICTURE"))
            EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG"));
    });
    // The editor from the table's tool bar, then the summary from the
    // editor's: it takes the table's place.
    TapOn([] { return ToolButton(Table(), 208); });
    Then([] {
        OsSetSetupFlag(10, 0);
        GrfSetViewWindowSetting0(1);
    });
    TapOn([] { return ToolButton(Editor(), 3103); });
    Then([] {
        SummaryTableWindow* s = Summary();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(Table(), nullptr);
        EXPECT_EQ(s->FunctionText(), "x^2");
        EXPECT_EQ(Shown(s, 1, 2), "-");
        EXPECT_EQ(Shown(s, 1, 3), "\xEE\x6B");
        EXPECT_EQ(Shown(s, 2, 1), "0");
        EXPECT_EQ(Shown(s, 3, 2), "+");
        EXPECT_EQ(Shown(s, 3, 3), "\xEE\x6A");
        EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "summary_x2", "graph"));
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
