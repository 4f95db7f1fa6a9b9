// Distribution graphs through the real program: the Statistics application
// opened from the icon menu, the calculation wizard asked for with request
// 3200, a command chosen, its fields tapped and typed, Next, and then a tap
// on the graph button that the wizard's status bar puts in the icon area.
// The session checks after every key and tap that the LCD views show the
// frame buffer; the graph window's half of the screen matches the golden of
// each graph.
#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "algebra/text/txt_token_table.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_input_page.h"
#include "apps/statistics/stat_result_lines.h"
#include "apps/statistics/stat_sheet_entry_bar.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "apps/statistics/stat_wizard_window.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "numbers/bcd_real.h"
#include "os/os_application.h"
#include "os/os_tool_panel.h"
#include "os/os_window_factory.h"
#include "stats/stat_element.h"
#include "stats/stat_list_elements.h"

namespace tl {
namespace {

class StatDistGraphEndToEnd : public test::HandheldSession {
protected:
    static StatWizardWindow* Wizard() {
        OsApplication* app = OsCurrentApplication();
        if (!app) return nullptr;
        for (OsAppView* v : {app->ActiveWindow(), app->ActivePartner()})
            if (auto* w = dynamic_cast<StatWizardWindow*>(v)) return w;
        return nullptr;
    }
    void TapOn(std::function<GuiRect()> where) {
        Then([this, where] {
            const GuiRect r = where();
            ASSERT_LT(r.left, r.right);
            Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
    }
    void TapNext() {
        TapOn([] { return Wizard() ? Wizard()->NextButton()->Frame() : GuiRect(); });
    }
    void TypeInto(const char* caption, const std::string& text) {
        TapOn([caption] {
            StatWizardWindow* w = Wizard();
            StatWizardField* f = w ? StatFindFieldByCaption(*w->InputPage(), caption) : nullptr;
            return f ? f->Bounds() : GuiRect();
        });
        Type(text);
    }
    // The Statistics application with 1 to 8 typed into list1, and the
    // wizard open on its command page.
    void OpenWizard(bool listData) {
        Key(Qt::Key_Right);
        Key(Qt::Key_Down);
        Click(HostCmd::kExe);
        if (listData)
            for (int d = 1; d <= 8; ++d) {
                Click(HostCmd::kDigit0 + std::uint32_t(d));
                Click(HostCmd::kExe);
            }
        Then([] { ASSERT_NE(OsOpenWindowOfType(3200, 0, 1), nullptr); });
    }
    // Picks the command of the Type choice's category.
    void Choose(int category, int command) {
        Then([category, command] {
            StatWizardWindow* w = Wizard();
            ASSERT_NE(w, nullptr);
            w->CommandPage()->ChooseCategory(category);
            for (int i = 0; i < StatCategoryCount(category); ++i)
                if (StatCategoryCommand(category, i) == command) w->CommandPage()->ChooseCommand(i);
            ASSERT_EQ(w->CommandPage()->Command(), command);
        });
    }
    // The graph window's part of the screen against the golden: the result
    // page beside it is the wizard's own business.
    void ExpectGraph(const std::string& name) {
        Then([name] {
            OsApplication* app = OsCurrentApplication();
            ASSERT_NE(app, nullptr);
            OsAppView* graph = app->ActiveWindow();
            ASSERT_NE(graph, nullptr);
            GuiRaster r = LcdRaster();
            r.height = std::min(r.height, graph->Frame().bottom + 1);
            EXPECT_TRUE(test::MatchesGolden(r, name, "host/e2e"));
        });
    }
    // Calculates, then taps the graph button that the result page brings
    // to the icon area.
    void CalculateAndTapGraph() {
        TapNext();
        Then([] {
            StatWizardWindow* w = Wizard();
            ASSERT_NE(w, nullptr);
            ASSERT_EQ(w->State(), StatWizardState::kResult);
        });
        TapGraph();
    }
    void TapGraph() {
        TapOn([] {
            StatWizardWindow* w = Wizard();
            GuiBitmapButton* b =
                w ? SheetEntryBar::FindButton(w->IconPanel(), StatWizardId::kGraph) : nullptr;
            return b ? b->Frame() : GuiRect();
        });
    }
    void CalculateAndGraph() {
        CalculateAndTapGraph();
        Then([] {
            OsApplication* app = OsCurrentApplication();
            ASSERT_NE(app, nullptr);
            OsAppView* active = app->ActiveWindow();
            ASSERT_NE(active, nullptr);
            EXPECT_EQ(active->TypeCode(), 204);
        });
    }
};

TEST_F(StatDistGraphEndToEnd, TwoTailedZTestShadesBothTails) {
    OpenWizard(true);
    TapNext();
    TypeInto("\xED\x72\xEC\xF0", "4");
    TypeInto("\xED\x78", "2");
    CalculateAndGraph();
    ExpectGraph("stat_dist_graph_z_test");
    ASSERT_TRUE(Run());
}

TEST_F(StatDistGraphEndToEnd, ChiCdShadesTheArea) {
    OpenWizard(false);
    Choose(2, 23);
    TapNext();
    TypeInto("Lower", "1");
    TypeInto("Upper", "4");
    TypeInto("df", "3");
    CalculateAndGraph();
    ExpectGraph("stat_dist_graph_chi_cd");
    ASSERT_TRUE(Run());
}

TEST_F(StatDistGraphEndToEnd, BinomialPdDrawsTheBars) {
    OpenWizard(false);
    Choose(2, 26);
    TapNext();
    TypeInto("x", "3");
    TypeInto("Numtrial", "10");
    TypeInto("pos", "0.3");
    TapNext();
    // The result page with the graph button in the icon area above it.
    Then([] {
        StatWizardWindow* w = Wizard();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->State(), StatWizardState::kResult);
        EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "stat_dist_graph_wizard_button", "host/e2e"));
    });
    TapGraph();
    Then([] {
        EXPECT_EQ(StatListLength("system", "DistX"), 12);
        OsApplication* app = OsCurrentApplication();
        ASSERT_NE(app, nullptr);
        ASSERT_NE(app->ActiveWindow(), nullptr);
        EXPECT_EQ(app->ActiveWindow()->WindowVariant(), 3002);
    });
    ExpectGraph("stat_dist_graph_binomial_pd");
    // A picture for a person to look at, taken under Xvfb by
    // scripts/screenshot-stat-dist-graph, which names the file.
    if (const char* out = std::getenv("TL_STAT_DIST_GRAPH_PICTURE"))
        Then([this, out] {
            EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG"));
        });
    ASSERT_TRUE(Run());
}

TEST_F(StatDistGraphEndToEnd, LinRegTTestDrawsTheLineThroughItsPoints) {
    OpenWizard(true);
    // list2 = 2 list1 + 1, with one point off the line.
    Then([] {
        const std::uint16_t token = TxtLookupToken("list2");
        char folder[9] = "system", name[9] = {char(token >> 8), char(token & 0xFF), 0};
        McsDeleteVar(folder, name);
        ASSERT_EQ(OsCreateList(folder, name, 12, 8, kMcsKindReal), 0);
        for (int i = 0; i < 8; ++i) {
            BcdReal y{};
            BcdFromInt(2 * (i + 1) + 1 + (i == 3 ? 2 : 0), y);
            StatSetElementReal({folder, name}, i, y);
        }
    });
    Choose(0, StatCmd::kLinRegTTest);
    TapNext();
    CalculateAndTapGraph();
    Then([] {
        OsApplication* app = OsCurrentApplication();
        ASSERT_NE(app, nullptr);
        ASSERT_NE(app->ActiveWindow(), nullptr);
        EXPECT_EQ(app->ActiveWindow()->WindowVariant(), 3002);
    });
    ExpectGraph("stat_dist_graph_linreg_t_test");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
