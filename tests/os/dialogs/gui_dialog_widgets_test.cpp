// The dialog widgets: a picture list that draws like a list box until it has
// pictures, the group box's frame, title gap and greying, the tab panel's
// resize and shift, and the cell grid's scroll bars.
#include "os/dialogs/kit/gui_dialog_widgets.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/gui_bitmap.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_font.h"
#include "gui/gui_raster.h"
#include "gui/gui_scroll_thumb.h"
#include "gui/gui_tab_panel.h"
#include "kit_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class CountingWindow : public GuiWindow {
public:
    explicit CountingWindow(const GuiRect& r) : GuiWindow(r, 1) {}
    void Draw() override {
        ++draws;
        GuiWindow::Draw();
    }
    int draws = 0;
};

class WidgetsTest : public KitFixture {
protected:
    CountingWindow* Window() {
        auto* w = new CountingWindow(GuiRect(0, 0, 159, 239));
        pm->Add(w, false);
        return w;
    }
    test::PbmImage Screen() { return test::PbmFromRaster(Raster()); }
    void Redraw() {
        GuiPostRedraw(pm);
        GuiRunModalLoop(queue.get());
    }
};

constexpr std::uint16_t kItems[] = {93, 94, 0};
// A 4 x 3 block at the picture position.
constexpr std::uint8_t kBlockRows[] = {0xF0, 0xF0, 0xF0};

TEST_F(WidgetsTest, APictureListWithoutPicturesDrawsExactlyLikeAListBox) {
    CountingWindow* w = Window();
    auto* plain = new GuiListBox(GuiRect(10, 20, 90, 31), 5, 2);
    plain->SetItemsById(kItems);
    w->GuiObject::Add(plain, false);
    Redraw();
    const test::PbmImage listBox = Screen();
    delete plain;
    auto* pictures = new GuiPictureList(GuiRect(10, 20, 90, 31), 5, 2);
    pictures->SetItemsById(kItems, nullptr);
    w->GuiObject::Add(pictures, false);
    Redraw();
    EXPECT_EQ(Screen(), listBox);
    EXPECT_FALSE(pictures->HasPictures());
}

TEST_F(WidgetsTest, TheSelectedEntrysPictureIsDrawnOnTheParent) {
    CountingWindow* w = Window();
    GuiBitmap block;
    block.flags = GuiBitmap::kNotOwned;
    block.width = 4;
    block.height = 3;
    block.data = const_cast<std::uint8_t*>(kBlockRows);
    const GuiBitmap* pictures[] = {&block, &block, nullptr};
    auto* list = new GuiPictureList(GuiRect(10, 20, 90, 31), 5, 2);
    list->SetItemsById(kItems, pictures);
    list->SetPicturePos(100, 100);
    EXPECT_EQ(list->PictureCount(), 2u);
    w->GuiObject::Add(list, false);
    const int x = w->Client().left + 100, y = w->Client().top + 100;
    list->SelectByIndex(0x8000);
    Redraw();
    EXPECT_EQ(list->SelectedPosition(), -1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), x, y), 0);
    list->SelectByIndex(1);
    Redraw();
    EXPECT_EQ(list->SelectedPosition(), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), x, y), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), x + 3, y + 2), 1);
    // A message that leaves the selection alone redraws nothing more.
    const int draws = w->draws;
    GuiMessage other;
    other.type = 5000;
    other.target = list;
    list->Message(other);
    EXPECT_EQ(w->draws, draws);
}

TEST_F(WidgetsTest, AGroupBoxCutsAGapForItsTitleEvenWhenEmpty) {
    CountingWindow* w = Window();
    auto* group = new GuiGroupBox(GuiRect(10, 50, 109, 99), "", 0x2000);
    w->GuiObject::Add(group, false);
    const GuiFont* font = group->TitleFont();
    const int half = GuiFontTextHeight(font, "A") / 2;
    EXPECT_EQ(group->Client(), GuiRect(12, 52 + half, 107, 97));
    Redraw();
    const int y = group->Client().top - 2;
    const int x0 = 10 + GuiFontTextWidth(font, "E");
    std::vector<int> line;
    for (int x = 10; x <= 109; ++x) line.push_back(GuiRasterGetPixel(Raster(), x, y));
    for (int x = 10; x <= 109; ++x) {
        const bool gap = x > x0 && x < x0 + 4;
        EXPECT_EQ(line[std::size_t(x - 10)], gap ? 0 : 1) << x;
    }
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 10, 99), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 109, 80), 1);
}

TEST_F(WidgetsTest, GreyingPressesTheButtonsOnceAndUngreyingReleasesThem) {
    CountingWindow* w = Window();
    auto* group = new GuiGroupBox(GuiRect(10, 50, 109, 99), "Format", 0x2000);
    w->GuiObject::Add(group, false);
    auto* check = new GuiButton(GuiRect(20, 70, 30, 80), 7, GuiButtonStyle::kEnabled);
    auto* label = new GuiObject(GuiRect(40, 70, 50, 80), 8, 0);
    label->AddStatus(GuiStatus::kHasViewports);
    group->Add(check, false);
    group->Add(label, false);
    EXPECT_FALSE(label->HasStatus(GuiStatus::kHasViewports));
    for (int round = 0; round < 2; ++round) {
        group->SetGreyed(true);
        EXPECT_TRUE(group->IsGreyed());
        EXPECT_TRUE(check->IsPressed());
    }
    Redraw();
    const test::PbmImage greyed = Screen();
    group->SetGreyed(true);
    Redraw();
    EXPECT_EQ(Screen(), greyed);
    for (int round = 0; round < 2; ++round) {
        group->SetGreyed(false);
        EXPECT_FALSE(group->IsGreyed());
        EXPECT_FALSE(check->IsPressed());
    }
}

TEST_F(WidgetsTest, AResizedTabPanelFitsItsCurrentPageToThePageArea) {
    CountingWindow* w = Window();
    auto* panel = new GuiTabPanel(GuiRect(10, 20, 149, 139), GuiTabPanelStyle::kTextTabs, 2, 6);
    for (int i = 0; i < 2; ++i) {
        panel->SetTabText(i, i ? "Two" : "One");
        panel->SetPage(i, new GuiObject(GuiRect(0, 0, 9, 9), std::uint16_t(300 + i), 0));
    }
    w->GuiObject::Add(panel, false);
    panel->SelectTab(1);
    GuiTabPanelResize(panel, GuiRect(0, 30, 119, 129));
    EXPECT_EQ(panel->Frame(), GuiRect(0, 30, 119, 129));
    ASSERT_NE(panel->PageAt(1), nullptr);
    EXPECT_EQ(panel->PageAt(1)->Frame(), panel->PageArea());
    const GuiRect area = panel->PageArea();
    GuiTabPanelShift(panel, 5, 7);
    EXPECT_EQ(panel->Frame(), GuiRect(5, 37, 124, 136));
    EXPECT_EQ(panel->PageArea(), GuiRect(area).Shift(5, 7));
}

TEST_F(WidgetsTest, GridScrollBarsKeepTheFocusWhereItWasOnAPress) {
    GuiScrollInfo range;
    range.maximum = 100;
    range.visible = 10;
    GuiGridVScrollBar v(GuiRect(0, 0, 10, 99), range, 1);
    GuiGridHScrollBar h(GuiRect(0, 0, 99, 10), range, 2);
    for (GuiScrollBar* bar : {static_cast<GuiScrollBar*>(&v), static_cast<GuiScrollBar*>(&h)}) {
        EXPECT_TRUE(bar->HasStatus(GuiStatus::kKeepFocusOnPen));
        EXPECT_TRUE(bar->FirstArrow()->HasStatus(GuiStatus::kKeepFocusOnPen));
        EXPECT_TRUE(bar->SecondArrow()->HasStatus(GuiStatus::kKeepFocusOnPen));
        ASSERT_NE(bar->Thumb(), nullptr);
        EXPECT_TRUE(bar->Thumb()->HasStatus(GuiStatus::kKeepFocusOnPen));
    }
}

}  // namespace
}  // namespace tl
