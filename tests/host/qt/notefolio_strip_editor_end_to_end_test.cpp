// A notebook's Graph strip through the real program: its graph's y= tool
// opens the Graph Editor, typing there defines a function and the draw tool
// draws it, as in Graph & Table. The session checks after every event that
// the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <string>

#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/shared/editor/graph_editor_window.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "handheld_session.h"
#include "notefolio_session.h"
#include "os/os_application.h"
#include "os/os_tool_panel.h"

namespace tl {
namespace {

class NotefolioGraphStripEndToEnd : public test::NotefolioSession {
protected:
    static OsAppView* WindowOfType(std::uint8_t type) {
        OsApplication* app = OsCurrentApplication();
        return app != nullptr ? app->WindowOfType(type) : nullptr;
    }
    static bool MessageShown() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown()) return true;
        return false;
    }
};

TEST_F(NotefolioGraphStripEndToEnd, TheStripsGraphEditorTakesTypingAndDrawsIt) {
    OpenNotefolio();
    TapMenu({"Insert", "Strip", "Graph"});
    Then([] { ASSERT_NE(WindowOfType(GraphWindow::kWindowType), nullptr); });
    TapOn([]() -> GuiObject* { return WindowOfType(GraphWindow::kWindowType)->IconPanel()->Find(208, true); });
    Then([] { ASSERT_NE(WindowOfType(GraphEditorWindow::kWindowType), nullptr); });
    Type("x^2-2");
    Key(Qt::Key_Return);
    Then([] {
        std::string text, yt;
        std::uint32_t word = 0;
        ASSERT_TRUE(GrfFindRowFunction(1, text, yt, word));
        EXPECT_EQ(text, "x^2-2");
        EXPECT_TRUE(GrfWordSelected(word));
    });
    ExpectScreen("notefolio_graph_strip_typed");
    TapOn([]() -> GuiObject* {
        OsAppView* editor = WindowOfType(GraphEditorWindow::kWindowType);
        return editor != nullptr ? editor->IconPanel()->Find(3097, true) : nullptr;
    });
    Then([] {
        EXPECT_FALSE(MessageShown()) << "the draw tool answered with a message";
        auto* graph = dynamic_cast<GraphWindow*>(OsCurrentApplication()->ActiveWindow());
        ASSERT_NE(graph, nullptr) << "no graph window is active";
    });
    ExpectScreen("notefolio_graph_strip_drawn");
    Screenshot("notefolio-graph-strip-drawn");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
