// The picture-grid window and its holder: the grid's shape from the count and
// the per-row flag, the entry limit, hit testing, the signal sent on release,
// dragging by the title strip within the parent, and closing.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gui/gui_icon_picker.h"
#include "gui/gui_popup_holder.h"
#include "gui/gui_probes.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

constexpr std::array<uint8_t, 8> kDot = {0x00, 0x00, 0x18, 0x3C, 0x3C, 0x18, 0x00, 0x00};

class IconPickerTest : public GuiLoopFixture {
protected:
    IconPickerTest() {
        picture.flags = GuiBitmap::kNotOwned;
        picture.width = 8;
        picture.height = 8;
        picture.data = const_cast<uint8_t*>(kDot.data());
        owner = new Probe("owner", GuiRect(0, 0, 159, 239));
        pm->Add(owner, false);
    }
    // n entries valued 11, 12, ..., ended by the sender id.
    std::vector<GuiIconChoice> Table(int n, uint16_t sender = 0) const {
        std::vector<GuiIconChoice> t;
        for (int i = 0; i < n; ++i) t.push_back({&picture, uint16_t(11 + i)});
        t.push_back({nullptr, sender});
        return t;
    }
    GuiIconPicker* Make(const std::vector<GuiIconChoice>& t, int count, bool perRow,
                        uint16_t style = 0x8902, GuiRect at = GuiRect(10, 20, 31, 34)) {
        auto* p = new GuiIconPicker(at, owner, t.data(), count, 0, perRow, style);
        pm->Add(p, false);
        return p;
    }
    // What the owner got, delivered or still queued.
    std::vector<std::pair<uint16_t, uint32_t>> Received(uint16_t fromType) {
        std::vector<std::pair<uint16_t, uint32_t>> out;
        for (const GuiMessage& m : owner->received)
            if (m.type >= fromType) out.emplace_back(m.type, m.Word0());
        GuiMessage m;
        while (queue->Pop(m))
            if (m.target == owner && m.type >= fromType) out.emplace_back(m.type, m.Word0());
        return out;
    }
    GuiBitmap picture;
    Probe* owner = nullptr;
};

TEST_F(IconPickerTest, ShapeFollowsTheCountAndThePerRowFlag) {
    const auto t = Table(15);
    GuiIconPicker* byRow = Make(t, 2, true);
    EXPECT_EQ(byRow->Rows(), 8);
    EXPECT_EQ(byRow->Columns(), 2);
    EXPECT_EQ(byRow->LastIndex(), 14);
    // Cells of 21 x 15 sharing their lines, under the title strip.
    const GuiRect f = byRow->Frame();
    EXPECT_EQ(f.left, 10);
    EXPECT_EQ(f.top, 20);
    EXPECT_EQ(f.right, 10 + 2 * 21 + 1);
    EXPECT_EQ(f.bottom, 20 + byRow->TitleHeight() + 8 * 15 + 1);
    GuiIconPicker* byColumn = Make(t, 2, false);
    EXPECT_EQ(byColumn->Rows(), 2);
    EXPECT_EQ(byColumn->Columns(), 8);
    int row = 0, column = 0;
    byRow->IndexToCell(5, row, column);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(byRow->CellToIndex(row, column), 5);
}

TEST_F(IconPickerTest, AtMost256EntriesAndAWideGridMovesLeftOfTheScreenEdge) {
    const auto big = Table(300);
    GuiRect at(100, 0, 109, 9);
    auto* p = new GuiIconPicker(at, owner, big.data(), 16, 0, true, 0x8902);
    EXPECT_EQ(p->LastIndex(), 255);
    EXPECT_EQ(p->Rows(), 16);
    EXPECT_EQ(p->Frame().right, 160);
    EXPECT_EQ(at, p->Frame());
    // Shown, it keeps inside its parent's client area.
    pm->Add(p, false);
    EXPECT_EQ(p->Frame().right, 159);
}

TEST_F(IconPickerTest, ReleaseOnAnotherCellSignalsThatCellsValue) {
    const auto t = Table(15, 2251);
    GuiIconPicker* p = Make(t, 2, true);
    const uint32_t first = p->CellOrigin(0), fifth = p->CellOrigin(4);
    script.PenDown(GuiPackedX(first) + 5, GuiPackedY(first) + 5)
        .PenMove(GuiPackedX(fifth) + 5, GuiPackedY(fifth) + 5)
        .PenUp(GuiPackedX(fifth) + 5, GuiPackedY(fifth) + 5);
    script.Run(*pm);
    EXPECT_EQ(p->Selected(), 4);
    EXPECT_FALSE(p->Tracking());
    const auto got = Received(GuiMsg::kFirstSignal);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, 128 + 16 * 2251 + 8);
    EXPECT_EQ(got[0].second, 15u);
}

TEST_F(IconPickerTest, HitTestKnowsCellsTitleAndOutside) {
    const auto t = Table(3);
    GuiIconPicker* p = Make(t, 2, true);
    const uint32_t o = p->CellOrigin(3);
    EXPECT_EQ(p->HitTest(GuiPackPoint(int16_t(GuiPackedX(o) + 3), int16_t(GuiPackedY(o) + 3))), 3);
    EXPECT_EQ(p->HitTest(GuiPackPoint(12, 22)), -1);  // the title strip
    EXPECT_EQ(p->HitTest(GuiPackPoint(5, 60)), -1);
    // A cell past the last entry is hit but cannot be selected.
    p->Select(3, false);
    EXPECT_EQ(p->Selected(), 0);
}

TEST_F(IconPickerTest, DraggedByTheTitleStopsAboveTheParentsBottomMargin) {
    const auto t = Table(4);
    GuiIconPicker* p = Make(t, 2, true);
    const int height = p->Frame().Height();
    script.PenDown(14, 24).PenMove(14, 300).PenUp(14, 300);
    script.Run(*pm);
    EXPECT_EQ(p->Frame().bottom, 239 - 13);
    EXPECT_EQ(p->Frame().Height(), height);
}

TEST_F(IconPickerTest, CloseRemovesThePickerAndTellsTheOwner) {
    const auto t = Table(4);
    GuiIconPicker* p = Make(t, 2, true);
    GuiMessage close;
    close.type = GuiMsg::kClose;
    close.target = p;
    p->Message(close);
    EXPECT_EQ(p->Parent(), nullptr);
    const auto got = Received(GuiMsg::kPickerClosed);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].first, GuiMsg::kPickerClosed);
    delete p;
}

TEST_F(IconPickerTest, HolderShowsAndHidesItsWindowAtTheTop) {
    const auto t = Table(4);
    GuiRect at(10, 20, 31, 34);
    GuiPopupHolder holder;
    holder.Init(new GuiIconPicker(at, owner, t.data(), 2, 0, true, 0x8902));
    holder.Show(true);
    ASSERT_TRUE(holder.Shown());
    EXPECT_EQ(holder.Window()->Parent(), pm);
    holder.Show(false);
    EXPECT_EQ(holder.Window()->Parent(), nullptr);
    holder.Show(true);
}

}  // namespace
}  // namespace tl
