// The picture chooser: its table, the grid's place and shape, choosing with
// the pen and with keys, the signals it sends and the open grid's look.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gui/gui_icon_button.h"
#include "gui/gui_probes.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

constexpr uint16_t kEnabled = 0x8000;

// Five 8 x 8 pictures: a box, a cross, a dot, stripes and a filled square.
constexpr std::array<std::array<uint8_t, 8>, 5> kRows = {{
    {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
    {0x00, 0x00, 0x18, 0x3C, 0x3C, 0x18, 0x00, 0x00},
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
}};

class IconButtonTest : public GuiLoopFixture {
protected:
    IconButtonTest() {
        for (size_t i = 0; i < kRows.size(); ++i) {
            pictures[i].flags = GuiBitmap::kNotOwned;
            pictures[i].width = 8;
            pictures[i].height = 8;
            pictures[i].data = const_cast<uint8_t*>(kRows[i].data());
        }
        parent = new Probe("parent", GuiRect(0, 0, 159, 239));
        pm->Add(parent, false);
    }

    // n choices with ids 11, 12, ..., ended by the given id.
    std::vector<GuiIconChoice> Table(int n, uint16_t endId = 0) const {
        std::vector<GuiIconChoice> t;
        for (int i = 0; i < n; ++i)
            t.push_back({&pictures[size_t(i) % pictures.size()], uint16_t(11 + i)});
        t.push_back({nullptr, endId});
        return t;
    }
    GuiIconButton* MakeButton(const std::vector<GuiIconChoice>& t, int x = 10, int gridSize = 2,
                              bool layoutBit = false) {
        return Make<GuiIconButton>(parent, x, 30, t.data(), gridSize, layoutBit, kEnabled);
    }
    void Key(GuiIconButton* b, uint16_t code) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.target = b;
        m.SetKeyCode(code);
        b->Message(m);
    }
    void Run() {
        script.Run(*pm);
        ASSERT_TRUE(script.UsedUp());
    }
    // The signals the parent got: type and word.
    std::vector<std::pair<uint16_t, uint32_t>> Signals() const {
        std::vector<std::pair<uint16_t, uint32_t>> out;
        for (const GuiMessage& m : parent->received)
            if (m.type >= GuiMsg::kFirstSignal) out.emplace_back(m.type, m.Word0());
        return out;
    }

    std::array<GuiBitmap, 5> pictures;
    Probe* parent = nullptr;
};

TEST_F(IconButtonTest, TheTableCountsAtMost256AndClampIndexKeepsAnInvalidChoice) {
    const auto big = Table(300);
    GuiIconButton* b = MakeButton(big);
    EXPECT_EQ(b->TypeCode(), GuiType::kIconButton);
    EXPECT_EQ(b->Frame(), GuiRect(10, 30, 41, 45));
    EXPECT_EQ(b->Face()->Frame(), GuiRect(10, 30, 30, 45));
    EXPECT_EQ(b->Arrow()->Frame(), GuiRect(30, 30, 41, 45));
    EXPECT_EQ(b->LastIndex(), 255);
    EXPECT_EQ(b->ClampIndex(3), 3);
    EXPECT_EQ(b->CurrentIndex(), 3);
    EXPECT_EQ(b->Face()->Bitmap(), &pictures[3]);
    EXPECT_EQ(b->ClampIndex(256), 255);
    EXPECT_EQ(b->ClampIndex(-1), 0);
    EXPECT_EQ(b->CurrentIndex(), 3);
    EXPECT_EQ(b->CurrentId(), 14);

    // A new table keeps the choice by id, or falls back to the first entry.
    const auto small = Table(5);
    EXPECT_EQ(b->SetItems(small.data(), 2, false), 0);
    EXPECT_EQ(b->CurrentIndex(), 3);
    auto other = Table(2);
    EXPECT_EQ(b->SetItems(other.data(), 2, false), 1);
    EXPECT_EQ(b->CurrentIndex(), 0);
    b->SelectByKey(12, true);
    EXPECT_EQ(b->CurrentIndex(), 1);
    EXPECT_TRUE(b->Face()->IsPressed());
    b->SelectByKey(99, false);
    EXPECT_EQ(b->CurrentIndex(), 1);

    // Disabled, it stays hidden whatever shows it.
    EXPECT_EQ(b->SetDisabled(true, false), 0);
    EXPECT_FALSE(b->IsShown());
    GuiMessage show;
    show.type = GuiMsg::kShow;
    show.target = b;
    b->Message(show);
    EXPECT_FALSE(b->IsShown());
    EXPECT_EQ(b->SetDisabled(false, true), 1);
    EXPECT_TRUE(b->IsShown());
}

TEST_F(IconButtonTest, TheGridSitsBelowAndMovesLeftNearTheRightEdge) {
    const auto t = Table(5);
    struct Case {
        int x, gridSize;
        bool layoutBit;
        int rows, columns;
        GuiRect frame;
    };
    const Case cases[] = {
        // Layout bit clear: the grid size counts rows.
        {10, 2, false, 2, 3, GuiRect(10, 46, 71, 77)},
        {10, 2, true, 3, 2, GuiRect(10, 46, 51, 92)},
        {10, 0, false, 1, 5, GuiRect(10, 46, 111, 62)},
        {120, 2, false, 2, 3, GuiRect(99, 46, 160, 77)},
    };
    for (const Case& c : cases) {
        GuiIconButton* b = MakeButton(t, c.x, c.gridSize, c.layoutBit);
        b->OpenGrid();
        ASSERT_NE(b->Grid(), nullptr);
        EXPECT_EQ(b->Grid()->Rows(), c.rows);
        EXPECT_EQ(b->Grid()->Columns(), c.columns);
        EXPECT_EQ(b->Grid()->Frame(), c.frame) << c.x;
        EXPECT_EQ(b->Grid()->Parent(), pm);
        EXPECT_EQ(b->Grid()->Highlighted(), 0);
        EXPECT_TRUE(b->Arrow()->IsPressed());
        Key(b, 27);
        EXPECT_EQ(b->Grid(), nullptr);
        EXPECT_FALSE(b->Arrow()->IsPressed());
        delete b;
    }
    EXPECT_TRUE(Signals().empty());
}

TEST_F(IconButtonTest, CursorKeysWrapAndSkipCellsPastTheLastChoice) {
    const auto t = Table(5);
    // Two columns, three rows: 0 1 / 2 3 / 4.
    GuiIconButton* b = MakeButton(t, 10, 2, true);
    struct Case {
        int from;
        uint16_t key;
        int to;
    };
    const Case cases[] = {
        {3, 607, 1},  // the last row has no cell here: on to the first row
        {4, 607, 0},  // from the last row to the first
        {1, 606, 3},  // up from the first row wraps over the missing cell
        {4, 609, 4},  // alone in its row
        {3, 609, 2}, {2, 608, 3},
    };
    for (const Case& c : cases) {
        b->ClampIndex(c.from);
        b->OpenGrid();
        Key(b, c.key);
        EXPECT_EQ(b->Grid()->Highlighted(), c.to) << c.from << " " << c.key;
        Key(b, 27);
    }
}

TEST_F(IconButtonTest, EnterChoosesAndSignalsWithTheTablesOrTheEntrysId) {
    for (uint16_t endId : {uint16_t(0), uint16_t(77)}) {
        const auto t = Table(5, endId);
        GuiIconButton* b = MakeButton(t);
        parent->received.clear();
        b->OpenGrid();
        Key(b, 609);
        Key(b, 13);
        EXPECT_EQ(b->Grid(), nullptr);
        EXPECT_EQ(b->CurrentIndex(), 1);
        GuiRunModalLoop(queue.get());
        const uint16_t id = endId ? endId : 12;
        EXPECT_EQ(Signals(),
                  (std::vector<std::pair<uint16_t, uint32_t>>{{GuiSignalType(id, 8), 12u}}));
        delete b;
    }
}

TEST_F(IconButtonTest, TappingTheArrowOpensTheGridAndTappingACellChooses) {
    const auto t = Table(5);
    GuiIconButton* b = MakeButton(t);
    const GuiRect arrow = b->Arrow()->Frame();
    script.Tap((arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
    Run();
    ASSERT_NE(b->Grid(), nullptr);
    EXPECT_EQ(pm->TopModal(), nullptr);
    // Row 2, column 2: index 4.
    const GuiRect g = b->Grid()->Frame();
    const int x = g.left + 20 + 10, y = g.top + 15 + 7;
    script.PenDown(x, y);
    script.Then([b] { EXPECT_EQ(b->Grid()->Highlighted(), 4); });
    script.PenUp(x, y);
    Run();
    EXPECT_EQ(b->Grid(), nullptr);
    EXPECT_EQ(b->CurrentIndex(), 4);
    EXPECT_EQ(b->Face()->Bitmap(), &pictures[4]);
    EXPECT_EQ(Signals(), (std::vector<std::pair<uint16_t, uint32_t>>{{GuiSignalType(15, 8), 15u}}));
    EXPECT_EQ(pm->TopModal(), nullptr);
}

TEST_F(IconButtonTest, AnOpenGridWithItsHighlightLooksAsDrawn) {
    const auto t = Table(5);
    GuiIconButton* b = MakeButton(t);
    b->ClampIndex(2);
    b->OpenGrid();
    GuiPostRedraw(pm);
    GuiRunModalLoop(queue.get());
    Key(b, 609);
    EXPECT_EQ(b->Grid()->Highlighted(), 0);
    Key(b, 607);
    EXPECT_EQ(b->Grid()->Highlighted(), 3);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "icon_grid_open"));
}

}  // namespace
}  // namespace tl
