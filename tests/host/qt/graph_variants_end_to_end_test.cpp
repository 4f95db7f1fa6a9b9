// The sequence and statistics graph windows through the real program, opened
// in a running Main: the sequence graph zoomed in with the "+" key, then
// Cls from the menus; and Cls in the statistics graph window with no
// StatGraph on and no graph function selected. The session checks after every
// step that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "algebra/text/txt_tokenize.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graph/shared/window/graph_window_variants.h"
#include "base/mcs_list.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_text_box.h"
#include "handheld_session.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"
#include "os/os_application.h"
#include "os/os_messages.h"
#include "os/os_shared_functions.h"
#include "os/os_window_factory.h"
#include "stats/stat_sys_vars.h"

namespace tl {
namespace {

class GraphVariantsEndToEnd : public test::HandheldSession {
protected:
    static GraphWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GraphWindow*>(app->WindowOfType(GraphWindow::kWindowType))
                   : nullptr;
    }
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
    static double ViewValue(int index) {
        BcdReal r{};
        GrfReadCodeNumber(kGrfViewCodes[index], &r);
        char out[kBcdTextCapacity] = {};
        BcdToTextNormalZ(r, out);
        return std::stod(out);
    }
    // The sequence table the Sequence application would have made: n, a and
    // the sum of a.
    static void SequenceTable() {
        const char* rows[4][3] = {{"1", "1", "1"}, {"2", "3", "4"}, {"3", "2", "6"}, {"4", "4", "10"}};
        char name[9] = "\xE4\x47";
        char folder[9] = "system";
        ASSERT_EQ(OsCreateMatrix(folder, name, kOsRealBytes, 4, 5, kMcsKindReal), 0);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c) {
                std::uint8_t bytes[kOsRealBytes];
                OsRealToBytes(GrfRealInt(c < 3 ? std::atoi(rows[r][c]) : 0), bytes);
                ASSERT_EQ(OsSetMatrixElement("system", name, kOsRealBytes, r, c, kMcsKindReal,
                                             bytes),
                          0);
            }
    }
};

TEST_F(GraphVariantsEndToEnd, SequenceGraphZoomedInThenCleared) {
    StartIn(1);
    double width = 0;
    Then([] {
        // The sequence editor is not part of this program yet: its first
        // sequence is answered here.
        GrfGlobals().sequences.readSettingForCommand = [](int sequence, std::string& text,
                                                          bool& selected, int) {
            if (sequence != 1) return 0;
            text = "\x61\xEC\xFE";
            selected = true;
            return 1;
        };
        SequenceTable();
        ASSERT_NE(OsOpenWindowOfType(3111, 0, 1), nullptr);
    });
    Tick(2);
    Then([&width] {
        auto* w = dynamic_cast<GraphWindowVariant3000*>(Window());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->PendingPlot(), 3135);
        EXPECT_EQ(w->Controller().ItemCount, 1);
        width = ViewValue(kGrfXMax) - ViewValue(kGrfXMin);
    });
    ExpectScreen("sequence_graph_plotted");
    Type("+");
    Tick(2);
    Then([&width] {
        EXPECT_NEAR((ViewValue(kGrfXMax) - ViewValue(kGrfXMin)) / width, 0.5, 1e-9);
    });
    ExpectScreen("sequence_graph_zoomed");
    // Cls: Analysis, Sketch, Cls draws the pending sequence graph again
    // (its item made anew).
    Then([] { Window()->Controller().ClearItemCache(); });
    for (const int text : {759, 701, 694}) TapOnMenuItem(text);
    Tick(2);
    Then([] {
        GraphWindow* w = Window();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->PendingPlot(), 3135);
        EXPECT_EQ(w->Controller().ItemCount, 1);
    });
    ExpectScreen("sequence_graph_cls");
    ASSERT_TRUE(Run());
}

TEST_F(GraphVariantsEndToEnd, StatisticsClsWithNothingToDrawSaysSo) {
    StartIn(1);
    Then([] {
        // No StatGraph on, and the graph functions asked for with them:
        // none is selected either.
        for (int i = 0; i < 10; ++i) {
            StatGraphSetting s;
            ASSERT_EQ(s.Read(i), 0);
            s.on = 0;
            ASSERT_EQ(s.Write(i), 0);
        }
        StatSysWriteFlag(true);
        ASSERT_NE(OsOpenWindowOfType(3002, 0, 1), nullptr);
    });
    Tick(2);
    for (const int text : {759, 701, 694}) TapOnMenuItem(text);
    Tick(2);
    Then([] {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        GuiMessageWindow* box = nullptr;
        for (GuiObject* c = pm->FirstChild(); c && !box; c = c->NextSibling())
            if (c->TypeCode() == GuiType::kMessageWindow) box = static_cast<GuiMessageWindow*>(c);
        ASSERT_NE(box, nullptr) << "no message box";
        ASSERT_NE(box->MessageBox(), nullptr);
        EXPECT_EQ(std::string(box->MessageBox()->Text()), OsGetMessage(OsErrorMessageId(49)));
    });
    ExpectScreen("stat_graph_no_graphs");
    Key(Qt::Key_Return);
    Tick(2);
    Then([] {
        GraphWindow* w = Window();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Controller().ItemCount, 0);
    });
    ExpectScreen("stat_graph_after_box");
    ASSERT_TRUE(Run());
}

// The README's picture of plotted graphs, taken by scripts/screenshot-graph
// under Xvfb, which names the file; skipped otherwise.
TEST_F(GraphVariantsEndToEnd, PlottedGraphPicture) {
    const char* out = std::getenv("TL_GRAPH_PICTURE");
    if (!out) GTEST_SKIP() << "taken by scripts/screenshot-graph";
    StartIn(1);
    Then([] {
        // The graph editor is not part of this program yet: its sheet is
        // answered here with the rows it would hold.
        GrfGlobals().editor.readSheetRow = [](int row, GrfSheetRow& r) {
            static const char* const rows[] = {"x^2-3", "2sin(x)"};
            if (row < 1 || row > 2) return 0;
            std::vector<char> tokens(64);
            int length = 0, position = 0;
            if (TxtToTokens(rows[row - 1], tokens.data(), &length, &position) != 0) return 0;
            r.typeCommand = GrfGraphType::kY;
            r.text.assign(tokens.data(), std::size_t(length));
            r.selected = true;
            return 1;
        };
        ASSERT_NE(OsOpenWindowOfType(3097, 0, 1), nullptr);
    });
    Tick(2);
    // Trace on the parabola, two steps right.
    for (const int text : {759, 674}) TapOnMenuItem(text);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Then([this, out] {
        GraphWindow* w = Window();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Controller().ItemCount, 2);
        EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG"));
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
