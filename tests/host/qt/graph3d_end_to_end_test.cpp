// 3D Graph through the real program: opened from the icon menu, the saddle
// z1 = x^2 - y^2 typed into the editor's first row and stored with EXE
// (which selects it), drawn with the tool bar's Draw button, then turned to
// View-x, zoomed in three times and turned by the right key. The session
// checks after every step that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "algebra/text/txt_text_var.h"
#include "apps/graphfamily/graph3d_editor.h"
#include "apps/graphfamily/graph3d_window.h"
#include "gui/gui_presentation_manager.h"
#include "handheld_session.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_tool_panel.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class Graph3DEndToEnd : public test::HandheldSession {
protected:
    static Graph3DEditorWindow* Editor() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<Graph3DEditorWindow*>(
                         app->WindowOfType(Graph3DEditorWindow::kWindowType))
                   : nullptr;
    }
    static Graph3DWindow* Graph() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<Graph3DWindow*>(app->WindowOfType(Graph3DWindow::kWindowType))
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

TEST_F(Graph3DEndToEnd, DrawsTurnsAndZoomsTheSaddle) {
    // 3D Graph is the sixth icon: two a row, Main first.
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    Then([] {
        EXPECT_EQ(OsCurrentAppNumber(), OsApp::k3DGraph);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->Panel()->Rows()[0]->Number(), 1);
    });
    TapOn([] { return Editor()->Panel()->Rows()[0]->Box(0); });
    Type("x^2-y^2");
    Key(Qt::Key_Return);
    Then([] {
        std::uint32_t word = 0;
        ASSERT_EQ(TxtReadVarWord("system", "z1", &word), 0);
        EXPECT_EQ(word & 0xFFFF, 3123u);
        EXPECT_EQ(word >> 24, 1u);
        EXPECT_TRUE(Editor()->Panel()->Rows()[0]->Selected());
        EXPECT_EQ(Editor()->Panel()->Rows()[0]->Label(0), "z1=");
    });
    // Draw from the editor's tool bar.
    TapOn([]() -> GuiObject* {
        OsAppToolPanel* panel = Editor() ? Editor()->IconPanel() : nullptr;
        return panel ? panel->Find(3101, true) : nullptr;
    });
    Then([] {
        Graph3DWindow* w = Graph();
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->Mesh(), nullptr);
        EXPECT_EQ(w->Mesh()->points.size(), 625u);
        EXPECT_EQ(w->DisplayText(), "z1=x^2-y^2");
        EXPECT_EQ(OsCurrentApplication()->ActiveWindow(), w);
        EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "saddle_default", "graphfamily"));
    });
    Type("x");
    Then([] {
        EXPECT_EQ(Graph()->Theta(), 0);
        EXPECT_EQ(Graph()->Phi(), 90);
    });
    Type("+++");
    Key(Qt::Key_Right);
    Then([] {
        Graph3DWindow* w = Graph();
        EXPECT_EQ(w->Zoom(), 26);
        EXPECT_EQ(w->Theta(), -10);
        EXPECT_EQ(w->Phi(), 90);
        EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "saddle_view_x_zoomed", "graphfamily"));
    });
    ASSERT_TRUE(Run());
}

// Zoom Out from the tool bar, then from the Zoom menu: each step draws the
// surface smaller by the zoom divisor's step, 32 to 34 to 36.
TEST_F(Graph3DEndToEnd, ZoomOutDrawsTheSurfaceSmaller) {
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    Type("x^2-y^2");
    Key(Qt::Key_Return);
    TapOn([]() -> GuiObject* { return Editor()->IconPanel()->Find(3101, true); });
    // The width and height that the drawn points of the mesh span.
    auto span = std::make_shared<std::vector<std::pair<int, int>>>();
    auto measure = [span] {
        const Graph3DMesh* mesh = Graph()->Mesh();
        ASSERT_NE(mesh, nullptr);
        int left = 1 << 20, right = -(1 << 20), top = 1 << 20, bottom = -(1 << 20);
        for (const Graph3DMeshPoint& p : mesh->points) {
            if (p.invalid) continue;
            left = std::min<int>(left, p.sx), right = std::max<int>(right, p.sx);
            top = std::min<int>(top, p.sy), bottom = std::max<int>(bottom, p.sy);
        }
        span->push_back({right - left, bottom - top});
    };
    Then(measure);
    TapOn([]() -> GuiObject* { return Graph()->IconPanel()->Find(3038, true); });
    Then([] { EXPECT_EQ(Graph()->Zoom(), 34); });
    Then(measure);
    TapMenu({"Zoom", "Zoom Out"});
    Then([] { EXPECT_EQ(Graph()->Zoom(), 36); });
    Then(measure);
    ExpectScreen("graph3d_zoomed_out");
    Then([span] {
        ASSERT_EQ(span->size(), 3u);
        const int zooms[] = {32, 34, 36};
        for (std::size_t i = 1; i < 3; ++i) {
            EXPECT_LT((*span)[i].first, (*span)[i - 1].first);
            EXPECT_LT((*span)[i].second, (*span)[i - 1].second);
            // Points move toward the centre as the divisor grows, within the
            // rounding of both ends.
            EXPECT_NEAR((*span)[i].first * zooms[i], (*span)[0].first * 32, 2 * zooms[i]);
            EXPECT_NEAR((*span)[i].second * zooms[i], (*span)[0].second * 32, 2 * zooms[i]);
        }
    });
    ASSERT_TRUE(Run());
}

// The picture of 3D Graph, taken by scripts/screenshot-graph3d under Xvfb,
// which names the file; skipped otherwise. The saddle is drawn as above and
// traced from the tool bar, one step right.
TEST_F(Graph3DEndToEnd, SaddlePicture) {
    const char* out = std::getenv("TL_GRAPH3D_PICTURE");
    if (!out) GTEST_SKIP() << "taken by scripts/screenshot-graph3d";
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    TapOn([] { return Editor()->Panel()->Rows()[0]->Box(0); });
    Type("x^2-y^2");
    Key(Qt::Key_Return);
    TapOn([]() -> GuiObject* { return Editor()->IconPanel()->Find(3101, true); });
    TapOn([]() -> GuiObject* { return Graph()->IconPanel()->Find(3008, true); });
    Key(Qt::Key_Right);
    Then([this, out] {
        Graph3DWindow* w = Graph();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Mode(), GrfMode::kTrace);
        EXPECT_EQ(w->Trace().i, 13);
        EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG"));
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
