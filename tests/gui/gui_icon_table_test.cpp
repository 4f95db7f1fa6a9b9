// The lookup of generated picture tables: the variant asked for, else the
// command's first picture, served over the table's own bytes.
#include "gui/gui_icon_table.h"

#include <gtest/gtest.h>

#include <iterator>

namespace tl {
namespace {

TEST(GuiIconTableTest, FindsTheVariantOrFallsBackToTheCommandsFirstPicture) {
    std::uint8_t on[4] = {1, 2, 3, 4}, off[4] = {5, 6, 7, 8}, only[4] = {9};
    const GuiIconTableEntry table[] = {{7, 1, on}, {7, 0, off}, {9, 1, only}};
    GuiBitmap slots[std::size(table)];
    const GuiBitmap* b = GuiIconTableFind(table, slots, std::size(table), 7, 0, 15, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b, &slots[1]);
    EXPECT_EQ(b->data, off);
    EXPECT_EQ(b->width, 15);
    EXPECT_EQ(b->height, 2);
    EXPECT_TRUE(b->flags & GuiBitmap::kNotOwned);
    EXPECT_EQ(GuiIconTableFind(table, slots, std::size(table), 7, 1, 15, 2)->data, on);
    // No picture of that variant: the command's first one.
    EXPECT_EQ(GuiIconTableFind(table, slots, std::size(table), 9, 0, 15, 2)->data, only);
    EXPECT_EQ(GuiIconTableFind(table, slots, std::size(table), 8, 0, 15, 2), nullptr);
}

}  // namespace
}  // namespace tl
