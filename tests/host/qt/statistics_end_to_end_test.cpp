// The Statistics application through the real program: opened from the icon
// menu with the cursor keys and EXE, the cursor moved to row 3 of list3,
// "5" typed on the keypad and EXE. The session checks after every key that
// the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "algebra/text/txt_token_table.h"
#include "apps/statistics/stat_app_commands.h"
#include "apps/statistics/stat_app_window.h"
#include "apps/statistics/stat_list_grid.h"
#include "apps/statistics/stat_wizard_window.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "numbers/os_real_bytes.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_tool_panel.h"
#include "stats/stat_cell_value.h"
#include "stats/stat_list_columns.h"

namespace tl {
namespace {

class StatisticsEndToEnd : public test::HandheldSession {
protected:
    static StatAppWindow* Editor() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<StatAppWindow*>(app->MainWindow()) : nullptr;
    }
    // A pen tap on the middle of the object found when the step runs.
    void TapOn(std::function<GuiObject*()> find) {
        Then([this, find] {
            GuiObject* object = find();
            ASSERT_NE(object, nullptr);
            const GuiRect& f = object->Frame();
            Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
        });
    }
    void TapMenuItem(std::uint16_t command) {
        TapOn([command]() -> GuiObject* { return GuiMenuFindItem(Editor()->MenuBar(), command); });
    }
};

TEST_F(StatisticsEndToEnd, OpensFromTheIconMenuAndTypesAnElementOnRowThree) {
    // Statistics is the third icon: the first key chooses Main, then one row
    // down (two icons a row).
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Click(HostCmd::kExe);
    Then([] {
        EXPECT_EQ(OsCurrentAppNumber(), OsApp::kStatistics);
        OsApplication* app = OsCurrentApplication();
        ASSERT_NE(app, nullptr);
        ASSERT_NE(dynamic_cast<StatAppWindow*>(app->MainWindow()), nullptr);
    });
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Click(HostCmd::kDigit0 + 5);
    Click(HostCmd::kExe);
    Then([] {
        auto* w = dynamic_cast<StatAppWindow*>(OsCurrentApplication()->MainWindow());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Grid()->Column(), 3);
        EXPECT_EQ(w->Grid()->Row(), 4);
        std::vector<std::string> cells;
        for (int r = 1; r <= StatColumnLength(3); ++r) {
            StatCellValue v;
            const char* t = StatReadColumnCell(3, r, v) ? v.LinearText() : nullptr;
            cells.push_back(t ? t : "?");
        }
        EXPECT_EQ(cells, (std::vector<std::string>{"Undefined", "Undefined", "5"}));
    });
    ExpectScreen("statistics_list3_typed");
    ASSERT_TRUE(Run());
}

TEST_F(StatisticsEndToEnd, ClearAllFromTheEditMenuAndTheWidthButton) {
    StartIn(OsApp::kStatistics);
    Then([] {
        ASSERT_NE(Editor(), nullptr);
        // Set away from the defaults, for Clear All to put back.
        OsSetSetupFlag(6, 2);
        ASSERT_TRUE(StatSetColumnFormula(2, "list1*2"));
        Editor()->Grid()->LoadFormulas();
        Editor()->RefreshMenus();
        Editor()->Grid()->RefreshCells();
        EXPECT_EQ(Editor()->Grid()->VisibleColumns(), 4);
    });
    ExpectScreen("statistics_editor_bars");
    TapOn([]() -> GuiObject* { return GuiMenuFindItemByText(Editor()->MenuBar(), "Edit"); });
    ExpectScreen("statistics_edit_menu");
    TapMenuItem(StatCmd::kClearAll);
    Then([] {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        ASSERT_NE(pm, nullptr);
        EXPECT_EQ(pm->FirstChild()->TypeCode(), GuiType::kMessageWindow) << "the Clear All question";
    });
    Key(Qt::Key_Return);
    Then([] {
        StatAppWindow* w = Editor();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(McsFindVar("system", "LISTCAL", nullptr, nullptr, nullptr, nullptr) == 0);
        EXPECT_EQ(StatColumnCount(), 6);
        EXPECT_EQ(w->Grid()->VisibleColumns(), 3);
        EXPECT_EQ(w->Grid()->Column(), 1);
        EXPECT_EQ(w->Grid()->Row(), 1);
    });
    // The width button, on the tool bar's second page: 3 columns go to 4,
    // 2, then 3 again.
    TapOn([]() -> GuiObject* { return Editor()->IconPanel()->PageButton(); });
    for (int columns : {4, 2, 3}) {
        TapOn([]() -> GuiObject* { return Editor()->WidthButton(); });
        Then([columns] {
            EXPECT_EQ(Editor()->Grid()->VisibleColumns(), columns);
            EXPECT_EQ(Editor()->WidthButton()->Index(), StatWidthChoiceIndex(Editor()->Grid()->WidthCode()));
        });
        if (columns == 2) ExpectScreen("statistics_two_columns");
    }
    // SetGraph shows StatGraph1 checked and Stat Window Auto on.
    TapOn([]() -> GuiObject* { return GuiMenuFindItemByText(Editor()->MenuBar(), "SetGraph"); });
    TapOn([]() -> GuiObject* { return GuiMenuFindItemByText(Editor()->MenuBar(), "Stat Window Auto"); });
    ExpectScreen("statistics_setgraph_menu");
    // ESC closes the submenu, then the menu.
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    Then([] {
        for (GuiObject* c = GuiGetPresentationManager()->FirstChild(); c; c = c->NextSibling())
            EXPECT_NE(c->TypeCode(), GuiType::kMenu) << "a menu is still open";
    });
    ASSERT_TRUE(Run());
}


// Calc > Test, Interval, Distribution and Inv. Distribution each open the
// wizard on its own page, tapped on the menu as a person does, with the
// lists empty and with data in list1.
struct CalcMenuCase {
    std::uint16_t command;
    int mode;
    bool data;
};

class StatisticsCalcMenu : public StatisticsEndToEnd, public ::testing::WithParamInterface<CalcMenuCase> {};

TEST_P(StatisticsCalcMenu, OpensTheWizardOnItsPage) {
    const CalcMenuCase c = GetParam();
    StartIn(OsApp::kStatistics);
    if (c.data) {
        for (int d = 1; d <= 3; ++d) {
            Click(HostCmd::kDigit0 + std::uint32_t(d));
            Click(HostCmd::kExe);
        }
    }
    TapOn([]() -> GuiObject* { return GuiMenuFindItemByText(Editor()->MenuBar(), "Calc"); });
    TapMenuItem(c.command);
    Then([c] {
        OsApplication* app = OsCurrentApplication();
        auto* wizard = app ? dynamic_cast<StatWizardWindow*>(app->ActiveWindow()) : nullptr;
        ASSERT_NE(wizard, nullptr) << "no wizard";
        EXPECT_EQ(wizard->CommandPage()->Mode(), c.mode);
        EXPECT_EQ(wizard->State(), StatWizardState::kCommand);
    });
    if (c.command == StatCmd::kDistribution && !c.data) {
        ExpectScreen("statistics_distribution_page");
        Screenshot("stat-distribution");
    }
    ASSERT_TRUE(Run());
}

INSTANTIATE_TEST_SUITE_P(CalcCommands, StatisticsCalcMenu,
                         ::testing::Values(CalcMenuCase{StatCmd::kTest, 0, false},
                                           CalcMenuCase{StatCmd::kInterval, 1, false},
                                           CalcMenuCase{StatCmd::kDistribution, 2, false},
                                           CalcMenuCase{StatCmd::kInvDistribution, 3, false},
                                           CalcMenuCase{StatCmd::kTest, 0, true},
                                           CalcMenuCase{StatCmd::kDistribution, 2, true}));

}  // namespace
}  // namespace tl
