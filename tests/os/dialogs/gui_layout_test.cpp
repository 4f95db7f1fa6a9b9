// Rows share out their width and place their items left to right; columns
// stack rows; a wrapped object is moved into its cell at its own size.
#include "os/dialogs/kit/gui_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/gui_object.h"

namespace tl {
namespace {

struct Cell {
    int width;
    bool fixed;
};

// A row over (left, 10)-(right, 20) of plain items of the given natural
// widths (each 8 high, at 0, 0); the cells after one Apply.
std::vector<GuiRect> LayOutRow(int left, int right, const std::vector<Cell>& cells) {
    GuiLayoutRow row(GuiRect(std::int16_t(left), 10, std::int16_t(right), 20));
    std::vector<GuiLayoutItem*> items;
    for (const Cell& c : cells) {
        auto item = std::make_unique<GuiLayoutItem>(GuiRect(0, 0, std::int16_t(c.width - 1), 7));
        item->SetFixed(c.fixed);
        items.push_back(item.get());
        row.Append(std::move(item));
    }
    row.Apply();
    std::vector<GuiRect> out;
    for (GuiLayoutItem* item : items) out.push_back(item->Assigned());
    return out;
}

TEST(GuiLayoutRowTest, FreeWidthIsSharedInProportionToNaturalWidths) {
    // 160 - 4 x 3 = 148 shared: 30 x 148 / 90 and 60 x 148 / 90.
    const auto cells = LayOutRow(0, 159, {{30, false}, {60, false}});
    EXPECT_EQ(cells[0], GuiRect(4, 10, 53, 17));
    EXPECT_EQ(cells[1], GuiRect(57, 10, 155, 17));
    // A fixed item keeps its width and takes its part off the free width.
    const auto mixed = LayOutRow(20, 179, {{40, true}, {30, false}});
    EXPECT_EQ(mixed[0], GuiRect(24, 10, 63, 17));
    EXPECT_EQ(mixed[1], GuiRect(67, 10, 67 + 108, 17));  // 30 x 108 / 30 + 1 wide
}

TEST(GuiLayoutRowTest, FixedItemsKeepTheirWidthsAndPileUpAtTheRightEdge) {
    const auto cells = LayOutRow(0, 49, {{30, true}, {30, true}, {30, true}});
    ASSERT_EQ(cells.size(), 3u);
    for (const GuiRect& r : cells) EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(cells[0].left, 4);
    EXPECT_EQ(cells[1].left, 37);
    EXPECT_EQ(cells[2].left, 49);  // the cursor stopped at the row's right edge
}

TEST(GuiLayoutRowTest, NoFreeWidthCollapsesSharedCellsToOnePixel) {
    const auto cells = LayOutRow(0, 59, {{80, true}, {25, false}});
    EXPECT_EQ(cells[0].Width(), 80);
    EXPECT_EQ(cells[1].Width(), 1);
}

TEST(GuiLayoutRowTest, NonFixedItemsOfNoNaturalWidthKeepTheirWidths) {
    const auto cells = LayOutRow(0, 99, {{0, false}, {20, true}});
    EXPECT_EQ(cells[0].Width(), 0);
    EXPECT_EQ(cells[1].Width(), 20);
    EXPECT_EQ(cells[1].left, 7);
}

TEST(GuiLayoutColumnTest, RowsStackFromThreeBelowTheTopAtTheColumnsLeft) {
    GuiLayoutColumn column;
    const GuiRect frame(10, 40, 149, 200);
    column.SetNatural(frame);
    column.SetAssigned(frame);
    std::vector<GuiLayoutRow*> rows;
    for (int height : {12, 9}) {
        auto row = GuiLayoutRow::GuiLayoutRowRect(GuiRect(0, 0, 139, std::int16_t(height - 1)));
        row->Append(std::make_unique<GuiLayoutItem>(GuiRect(0, 0, 19, 5)));
        rows.push_back(row.get());
        column.Append(std::move(row));
    }
    column.Apply();
    EXPECT_EQ(rows[0]->Assigned(), GuiRect(10, 43, 149, 54));
    EXPECT_EQ(rows[1]->Assigned(), GuiRect(10, 57, 149, 65));
    // Inside a row, items start 4 in from its left, at its top.
    EXPECT_EQ(rows[1]->Items()[0]->Assigned().left, 14);
    EXPECT_EQ(rows[1]->Items()[0]->Assigned().top, 57);
}

TEST(GuiLayoutWidgetTest, TheObjectIsAlignedInItsCellAtItsOwnSize) {
    struct Case {
        std::uint8_t flags;
        GuiRect expected;
    } const cases[] = {
        {0x00, GuiRect(4, 10, 23, 15)},   // left, top
        {0x01, GuiRect(36, 10, 55, 15)},  // right
        {0x02, GuiRect(20, 10, 39, 15)},  // centre: 4 + (52 - 20) / 2
        {0x03, GuiRect(4, 10, 23, 15)},   // 3 acts as 0
        {0x04, GuiRect(4, 14, 23, 19)},   // bottom
        {0x0A, GuiRect(20, 12, 39, 17)},  // centred both ways: 10 + (10 - 6) / 2
        {0xE0, GuiRect(4, 10, 23, 15)},   // bits 5-7 carry nothing
    };
    for (const Case& c : cases) {
        GuiObject object(GuiRect(0, 0, 19, 5), 1, 0);
        GuiLayoutRow row(GuiRect(0, 10, 59, 19));
        auto widget = std::make_unique<GuiLayoutWidget>(&object);
        widget->SetFlags(std::uint8_t(c.flags | GuiLayoutFlag::kFixed));
        // A cell wider and taller than the object.
        widget->SetNatural(GuiRect(0, 0, 51, 9));
        widget->SetAssigned(GuiRect(0, 0, 51, 9));
        row.Append(std::move(widget));
        row.Apply();
        EXPECT_EQ(object.Frame(), c.expected) << int(c.flags);
    }
}

}  // namespace
}  // namespace tl
