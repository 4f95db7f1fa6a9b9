// The Statistics application through the real program: opened from the icon
// menu with the cursor keys and EXE, the cursor moved to row 3 of list3,
// "5" typed on the keypad and EXE. The session checks after every key that
// the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <string>

#include "algebra/text/txt_token_table.h"
#include "apps/statistics/stat_app_window.h"
#include "apps/statistics/stat_list_grid.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_real_bytes.h"
#include "stats/stat_cell_value.h"
#include "stats/stat_list_columns.h"

namespace tl {
namespace {

class StatisticsEndToEnd : public test::HandheldSession {};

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

}  // namespace
}  // namespace tl
