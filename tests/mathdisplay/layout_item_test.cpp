// The layout kit: lines on one baseline, stacks, groups and tables.
#include <gtest/gtest.h>

#include <initializer_list>

#include "mathdisplay/mth_layout_item.h"

namespace tl {
namespace {

struct Items {
    Items(std::initializer_list<MthLayoutItem*> items) {
        for (MthLayoutItem* item : items) list.Add(item);
    }
    PtrArray list;
};

TEST(MthLayoutKit, LineOfOneItemKeepsItsRectangleAndDescent) {
    MthLayoutDescentItem item(GuiRect(30, 40, 10, 20), 3);
    EXPECT_EQ(item.rect, GuiRect(10, 20, 30, 40));
    Items items{&item};
    const MthLayoutDescentItem line = MthLayoutLine(items.list, {5, 6});
    EXPECT_EQ(item.rect, GuiRect(5, 6, 25, 26));
    EXPECT_EQ(line.rect, item.rect);
    EXPECT_EQ(line.ItemDescent(), 3);
}

TEST(MthLayoutKit, LineAlignsBaselines) {
    MthLayoutDescentItem tall(GuiRect(0, 0, 4, 12), 2);   // ascent 10
    MthLayoutItem plain(GuiRect(50, 50, 56, 55));          // ascent 5, descent 0
    MthLayoutDescentItem deep(GuiRect(0, 0, 3, 6), 4);     // ascent 2
    Items items{&tall, &plain, &deep};
    const MthLayoutDescentItem line = MthLayoutLine(items.list, {0, 0});
    EXPECT_EQ(tall.rect, GuiRect(0, 0, 4, 12));
    EXPECT_EQ(plain.rect, GuiRect(4, 5, 10, 10));
    EXPECT_EQ(deep.rect, GuiRect(10, 8, 13, 14));
    EXPECT_EQ(line.rect, GuiRect(0, 0, 13, 14));
    EXPECT_EQ(line.descent, 4);
}

TEST(MthLayoutKit, NegativeAscentPutsTheTopBelowTheBaseline) {
    MthLayoutDescentItem normal(GuiRect(0, 0, 5, 10), 0);  // baseline at 10
    MthLayoutDescentItem low(GuiRect(0, 0, 5, 2), 6);      // ascent -4
    Items items{&normal, &low};
    MthLayoutLine(items.list, {0, 0});
    EXPECT_EQ(low.rect.top, 14);
}

TEST(MthLayoutKit, Stacks) {
    struct Case {
        int alignment;
        bool advance;
        GuiRect narrow, wide, result;
    };
    const Case cases[] = {
        {0, true, GuiRect(1, 2, 5, 6), GuiRect(1, 6, 11, 9), GuiRect(1, 2, 11, 9)},
        {1, true, GuiRect(7, 2, 11, 6), GuiRect(1, 6, 11, 9), GuiRect(1, 2, 11, 9)},
        {2, true, GuiRect(4, 2, 8, 6), GuiRect(1, 6, 11, 9), GuiRect(1, 2, 11, 9)},
        // Without advance only x changes; the result still spans the first to the last.
        {0, false, GuiRect(1, 30, 5, 34), GuiRect(1, 0, 11, 3), GuiRect(1, 2, 11, -25)},
    };
    for (const Case& c : cases) {
        MthLayoutItem narrow(GuiRect(100, 30, 104, 34));
        MthLayoutItem wide(GuiRect(-50, 0, -40, 3));
        Items items{&narrow, &wide};
        const MthLayoutItem stack = MthLayoutStack(items.list, {1, 2}, c.alignment, c.advance);
        EXPECT_EQ(narrow.rect, c.narrow) << c.alignment << c.advance;
        EXPECT_EQ(wide.rect, c.wide) << c.alignment << c.advance;
        EXPECT_EQ(stack.rect, c.result) << c.alignment << c.advance;
    }
}

TEST(MthLayoutKit, GroupsMoveTheirMembers) {
    MthLayoutItem a(GuiRect(0, 0, 2, 2));
    MthLayoutDescentItem b(GuiRect(5, 1, 8, 9), 1);
    Items items{&a, &b};
    MthLayoutGroup group(items.list);
    EXPECT_EQ(group.rect, GuiRect(0, 0, 8, 9));
    group.Shift({10, -1});
    EXPECT_EQ(group.rect, GuiRect(10, -1, 18, 8));
    EXPECT_EQ(a.rect, GuiRect(10, -1, 12, 1));
    EXPECT_EQ(b.rect, GuiRect(15, 0, 18, 8));
    EXPECT_EQ(group.ItemDescent(), 0);
}

TEST(MthLayoutKit, ShiftsClamp) {
    MthLayoutItem item(GuiRect(32000, -32000, 32100, -31900));
    item.Shift({2000, -2000});
    EXPECT_EQ(item.rect, GuiRect(32767, -32768, 32767, -32768));
}

TEST(MthLayoutKit, MeasuresTakeTheFirstOfEqualValues) {
    MthLayoutItem a(GuiRect(0, 0, 5, 3));
    MthLayoutDescentItem b(GuiRect(0, 0, 9, 3), 2);
    MthLayoutItem c(GuiRect(0, 0, 9, 8));
    Items items{&a, &b, &c};
    EXPECT_EQ(MthWidestItem(items.list).index, 1);
    EXPECT_EQ(MthWidestItem(items.list).value, 9);
    EXPECT_EQ(MthLargestAscent(items.list).index, 2);
    EXPECT_EQ(MthLargestDescent(items.list).index, 1);
    PtrArray none;
    EXPECT_EQ(MthWidestItem(none).index, -1);
}

TEST(MthLayoutKit, TableStartsCleared) {
    MthLayoutTable table(2, 3);
    EXPECT_EQ(table.Cell(1, 2).rect, GuiRect());
    EXPECT_EQ(table.Cell(1, 2).descent, 0);
    EXPECT_EQ(table.RowBottoms().size(), 2u);
    EXPECT_EQ(table.ColumnRights().size(), 3u);
}

}  // namespace
}  // namespace tl
