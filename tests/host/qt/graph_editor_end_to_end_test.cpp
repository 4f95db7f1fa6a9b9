// Graph & Table's editor through the real program: opened from the icon menu
// with the cursor keys, the third sheet chosen by its tab, x^2 typed into its
// fifth row and stored with EXE, then the status bar's angle field tapped
// three times. The session checks after every event that
// the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <string>

#include "algebra/text/txt_text_var.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/editor/graph_editor_window.h"
#include "apps/graph/shared/editor/graph_function_row.h"
#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/shared/window/graph_window.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "gui/gui_presentation_manager.h"
#include "handheld_session.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_tool_panel.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class GraphEditorEndToEnd : public test::HandheldSession {
protected:
    static GraphEditorWindow* Editor() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GraphEditorWindow*>(
                         app->WindowOfType(GraphEditorWindow::kWindowType))
                   : nullptr;
    }
    void TapOn(std::function<GuiObject*()> find) {
        Then([this, find] {
            GuiObject* object = find();
            ASSERT_NE(object, nullptr);
            const GuiRect& f = object->Frame();
            Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
        });
    }
};

TEST_F(GraphEditorEndToEnd, StoresAFunctionOnTheThirdSheet) {
    // Graph & Table is the fifth icon: two columns, Main first.
    Key(Qt::Key_Right);  // the first key chooses the first icon
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    Then([] {
        EXPECT_EQ(OsCurrentAppNumber(), OsApp::kGraphTable);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->Panel()->Sheet(), 0);
    });
    // The third tab.
    Then([this] {
        GraphSheetPanel* panel = Editor()->Panel();
        const int x = panel->Frame().left + panel->TabWidth() * 2 + panel->TabWidth() / 2;
        const int y = panel->Frame().top + panel->TabHeight() / 2;
        Tap(x, y);
    });
    Then([] {
        EXPECT_EQ(Editor()->Panel()->Sheet(), 2);
        EXPECT_EQ(GrfGetGraph2DSetting0(), 2);
        EXPECT_EQ(Editor()->Panel()->Rows()[4]->Number(), 45);
    });
    TapOn([] { return Editor()->Panel()->Rows()[4]->MainBox(); });
    Type("x^2");
    ExpectScreen("graph_editor_typed");
    Key(Qt::Key_Return);
    Then([] {
        GraphSheetPanel* panel = Editor()->Panel();
        GraphFunctionRow* row = panel->Rows()[4];
        std::uint32_t word = 0;
        ASSERT_EQ(TxtReadVarWord("system", "y45", &word), 0);
        EXPECT_EQ(GrfWordType(word), 3123);
        EXPECT_EQ(GrfWordStyle(word), 0);
        EXPECT_TRUE(GrfWordSelected(word));
        EXPECT_EQ(row->Label(), "y45=");
        GuiPresentationManager* pm = GuiGetPresentationManager();
        ASSERT_NE(pm, nullptr);
        EXPECT_EQ(pm->KeyOwner(), panel->Rows()[5]->MainBox()->GetEditor());
        EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "editor_sheet3", "graph"));
    });
    // Three taps on the status bar's angle field, from Deg.
    Then([] {
        OsSetSetupFlag(kFlagAngleUnit, 0);
        Editor()->StatusBar()->UpdateSettings();
        EXPECT_STREQ(Editor()->StatusBar()->FieldText(GraphStatusBar::kAngleField), "Deg");
    });
    for (const char* unit : {"Gra", "Rad", "Deg"}) {
        TapOn([] { return Editor()->StatusBar()->Find(GraphStatusBar::kAngleField, true); });
        Then([unit] {
            EXPECT_STREQ(Editor()->StatusBar()->FieldText(GraphStatusBar::kAngleField), unit);
        });
    }
    ASSERT_TRUE(Run());
}


// Keys typed right after the application opens reach y1, and the tool bar's
// draw button draws it.
TEST_F(GraphEditorEndToEnd, TypesIntoTheFirstRowAtOnceAndDrawsIt) {
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    Type("x^2-2");
    Key(Qt::Key_Return);
    Then([] {
        ASSERT_NE(Editor(), nullptr);
        std::string text, yt;
        std::uint32_t word = 0;
        ASSERT_TRUE(GrfFindRowFunction(1, text, yt, word));
        EXPECT_EQ(text, "x^2-2");
        EXPECT_TRUE(GrfWordSelected(word));
    });
    TapOn([]() -> GuiObject* { return Editor()->IconPanel()->Find(3097, true); });
    Then([] {
        OsApplication* app = OsCurrentApplication();
        ASSERT_NE(app, nullptr);
        auto* graph = dynamic_cast<GraphWindow*>(app->ActiveWindow());
        ASSERT_NE(graph, nullptr) << "no graph window is active";
    });
    ExpectScreen("graph_table_typed_at_once_drawn");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
