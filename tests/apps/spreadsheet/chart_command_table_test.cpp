// The chart window's command table against the menus and icon menus built
// from it: one row per command, every menu command a row with the same text
// and flags, and every icon-menu choice a row with a picture.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "apps/spreadsheet/chart/chart_tool_pictures.h"
#include "apps/spreadsheet/chart/chart_window_commands.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu_table.h"

namespace tl {
namespace {

void CheckLeaves(const GuiMenuEntry* list, int& count) {
    for (; list && !list->IsTerminator(); ++list) {
        if (list->submenu) {
            CheckLeaves(list->submenu, count);
            continue;
        }
        if (list->command == 0) continue;
        ++count;
        const ChartCommandRow* row = ChartCommand(list->command);
        ASSERT_NE(row, nullptr) << "command " << list->command;
        EXPECT_EQ(std::string(row->text), std::string(list->text));
        EXPECT_EQ(row->messageId, list->messageId) << list->text;
        EXPECT_EQ(row->flags, list->flags) << list->text;
    }
}

TEST(ChartCommandTable, EachCommandHasOneRow) {
    std::set<int> seen;
    for (const ChartCommandRow& row : ChartCommands())
        EXPECT_TRUE(seen.insert(row.command).second) << "command " << row.command << " twice";
}

TEST(ChartCommandTable, MenusShowTheRowsOfTheirCommands) {
    int count = 0;
    CheckLeaves(ChartMenus(), count);
    EXPECT_GT(count, 40);
}

TEST(ChartCommandTable, IconMenuChoicesHaveTheirRowsPictures) {
    for (const GuiIconChoice* choices : {ChartViewChoices(), ChartCalcChoices()}) {
        int count = 0;
        for (; choices->picture != nullptr; ++choices, ++count) {
            const ChartCommandRow* row = ChartCommand(choices->id);
            ASSERT_NE(row, nullptr) << "command " << choices->id;
            EXPECT_NE(row->tool, 0) << "command " << choices->id;
            EXPECT_EQ(choices->picture, ChartToolPicture(row->tool)) << "command " << choices->id;
        }
        EXPECT_GT(count, 5);
    }
}

}  // namespace
}  // namespace tl
