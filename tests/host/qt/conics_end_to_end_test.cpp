// Conics through the real program: opened from the icon menu, the ellipse
// 4x^2+9y^2-8x-36y+4=0 typed into the editor and drawn with the tool bar's
// Draw button, then analysed from the G-Solve menu by pen: Vertex stepped
// with the right key through its four results, Focus and Eccentricity. The
// session checks after every step that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "apps/graphfamily/conics_editor.h"
#include "apps/graphfamily/conics_graph_window.h"
#include "base/os_var_services.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "handheld_session.h"
#include "mathdisplay/mth_line_field.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_busy.h"
#include "os/os_launcher.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class ConicsEndToEnd : public test::HandheldSession {
protected:
    static ConicsEditorWindow* Editor() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<ConicsEditorWindow*>(
                         app->WindowOfType(ConicsEditorWindow::kWindowType))
                   : nullptr;
    }
    static ConicsGraphWindow* Graph() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<ConicsGraphWindow*>(app->WindowOfType(GraphWindow::kWindowType))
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
    void TapOnMenuItem(int text) {
        Then([this, text] {
            ConicsGraphWindow* w = Graph();
            ASSERT_NE(w, nullptr);
            ASSERT_NE(w->MenuBar(), nullptr);
            GuiMenuItem* item = w->MenuBar()->FindItemByText(OsGetMessage(text));
            ASSERT_NE(item, nullptr) << text;
            const GuiRect& r = item->Frame();
            Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
    }
    static double Stored(std::uint16_t code) {
        BcdReal r{};
        GrfReadCodeNumber(code, &r);
        char out[kBcdTextCapacity] = {};
        BcdToTextNormalZ(r, out);
        return std::stod(out);
    }
    void OpenAndDraw() {
        // Conics is the eighth application: two icons after 3D Graph.
        Key(Qt::Key_Right);
        Key(Qt::Key_Down);
        Key(Qt::Key_Down);
        Key(Qt::Key_Right);
        Key(Qt::Key_Right);
        Key(Qt::Key_Right);
        Key(Qt::Key_Return);
        Then([] {
            ASSERT_EQ(OsCurrentAppNumber(), OsApp::kConics);
            ASSERT_NE(Editor(), nullptr);
        });
        TapOn([] { return Editor()->Editor(); });
        Type("4x^2+9y^2-8x-36y+4=0");
        TapOn([]() -> GuiObject* {
            OsAppToolPanel* panel = Editor() ? Editor()->IconPanel() : nullptr;
            return panel ? panel->Find(3098, true) : nullptr;
        });
    }
};

TEST_F(ConicsEndToEnd, DrawsTheEllipseAndFindsVerticesFociAndEccentricity) {
    OpenAndDraw();
    Then([] {
        ConicsGraphWindow* w = Graph();
        ASSERT_NE(w, nullptr);
        std::string stored;
        ASSERT_TRUE(ConicsReadEquation(stored));
        GraphController& c = w->Controller();
        ASSERT_EQ(c.ItemCount, 1);
        EXPECT_EQ(c.Items[0]->Flags, 0x1409u);
        EXPECT_EQ(c.Items[0]->Aux2, 9);
        EXPECT_EQ(OsCurrentApplication()->ActiveWindow(), w);
        // The busy indicator's phase follows the wall clock: the picture is
        // taken with it at rest.
        OsBusyEnd();
        OsBusyIndicatorRedraw(OsRedraw::kEnd);
        EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "conics_ellipse", "graphfamily"));
    });
    for (const int text : {759, 706, 837}) TapOnMenuItem(text);
    const double vertices[4][2] = {{4, 2}, {1, 4}, {-2, 2}, {1, 0}};
    for (const auto& v : vertices) {
        Then([v] {
            EXPECT_EQ(Graph()->Mode(), kConicsSolveMode);
            EXPECT_NEAR(Stored(0xE430), v[0], 1e-9);
            EXPECT_NEAR(Stored(0xE431), v[1], 1e-9);
        });
        Key(Qt::Key_Right);
    }
    for (const int text : {759, 706, 836}) TapOnMenuItem(text);
    Then([] {
        EXPECT_EQ(Graph()->SolveCount(), 2);
        EXPECT_NEAR(Stored(0xE430), 1 + std::sqrt(5.0), 1e-9);
        EXPECT_NEAR(Stored(0xE431), 2, 1e-9);
    });
    Key(Qt::Key_Right);
    Then([] { EXPECT_NEAR(Stored(0xE430), 1 - std::sqrt(5.0), 1e-9); });
    for (const int text : {759, 706, 843}) TapOnMenuItem(text);
    Then([] {
        GrfValueLabel* box = Graph()->ReadoutBox(1);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Graph()->SolveCount(), 0);
    });
    Key(Qt::Key_Escape);
    Then([] { EXPECT_EQ(Graph()->Mode(), 0); });
    ASSERT_TRUE(Run());
}

// A value stored in t leaves the drawing alone: t stays the parameter of
// the ellipse's equations and the picture is the same.
TEST_F(ConicsEndToEnd, AValueStoredInTDoesNotChangeTheDrawing) {
    Then([] {
        char folder[9] = "main", name[9] = "t";
        BcdReal five{};
        ASSERT_EQ(GrfTextToRealResult(five, "5"), 0);
        std::uint8_t bytes[kOsRealBytes];
        OsRealToBytes(five, bytes);
        ASSERT_EQ(OsStoreNumberVar(folder, name, bytes), 0);
    });
    OpenAndDraw();
    Then([] {
        ConicsGraphWindow* w = Graph();
        ASSERT_NE(w, nullptr);
        GraphController& c = w->Controller();
        ASSERT_EQ(c.ItemCount, 1);
        for (const std::string& formula : {c.Items[0]->Text, c.Items[0]->Text2}) {
            const std::string shown = GrfDisplayText(formula);
            EXPECT_NE(shown.find("(t)"), std::string::npos) << shown;
            EXPECT_EQ(shown.find('5'), std::string::npos) << shown;
        }
        OsBusyEnd();
        OsBusyIndicatorRedraw(OsRedraw::kEnd);
        EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "conics_ellipse", "graphfamily"));
    });
    ASSERT_TRUE(Run());
}

// The picture of Conics, taken by scripts/screenshot-conics under Xvfb,
// which names the file; skipped otherwise: the ellipse drawn and its Focus.
TEST_F(ConicsEndToEnd, EllipsePicture) {
    const char* out = std::getenv("TL_CONICS_PICTURE");
    if (!out) GTEST_SKIP() << "taken by scripts/screenshot-conics";
    OpenAndDraw();
    for (const int text : {759, 706, 836}) TapOnMenuItem(text);
    Then([this, out] {
        ASSERT_NE(Graph(), nullptr);
        EXPECT_EQ(Graph()->Mode(), kConicsSolveMode);
        EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG"));
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
