// The Geometry command table: one row per command, and each tool-bar group
// offers every row of its group, with a picture, in table order.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "apps/geometry/geo_command_table.h"
#include "apps/geometry/geo_commands.h"
#include "apps/geometry/geo_tool_pictures.h"
#include "gui/gui_icon_button.h"

namespace tl {
namespace {

TEST(GeoCommandTable, EachCommandHasOneRowThatDispatchFinds) {
    std::set<std::uint16_t> seen;
    for (const GeoCommandRow& row : GeoCommandRows()) {
        EXPECT_TRUE(seen.insert(row.command).second) << "a second row for " << row.command;
        EXPECT_EQ(GeoFindCommand(row.command), &row) << row.command;
        // Undo/Redo alone is carried out by the window's input handler.
        if (row.command != GeoCmd::kUndo) EXPECT_NE(row.run, nullptr) << row.command;
    }
    EXPECT_EQ(GeoFindCommand(GeoCmd::kFirstMeasureCode), nullptr) << "codes are no rows";
}

TEST(GeoCommandTable, EveryToolGroupOffersAllItsRowsWithPictures) {
    for (std::int8_t group = GeoToolGroup::kView; group <= GeoToolGroup::kAnimation; ++group) {
        std::vector<std::uint16_t> rows;
        for (const GeoCommandRow& row : GeoCommandRows())
            if (row.tool == group) rows.push_back(row.command);
        std::vector<std::uint16_t> offered;
        const GuiIconChoice* choices = GeoToolChoices(group);
        ASSERT_NE(choices, nullptr);
        for (; choices->id != 0; ++choices) {
            EXPECT_NE(choices->picture, nullptr) << choices->id;
            EXPECT_EQ(choices->picture, GeoToolPicture(choices->id));
            offered.push_back(choices->id);
        }
        EXPECT_EQ(offered, rows) << "group " << int(group);
        EXPECT_FALSE(rows.empty());
    }
    EXPECT_EQ(GeoToolChoices(GeoToolGroup::kAnimation + 1), nullptr);
}

}  // namespace
}  // namespace tl
