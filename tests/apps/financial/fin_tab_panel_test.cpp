// The collapsible Help and Format panel: tapping its tabs, its state labels
// and where it sits in its parent.
#include <gtest/gtest.h>

#include <string>

#include "apps/financial/fin_tab_panel.h"
#include "gui/gui_window.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

const GuiRect kPanelRect(0, 150, 159, 239);

class FinTabPanelTest : public GuiLoopFixture {
protected:
    FinTabPanelTest() {
        window = Make<GuiWindow>(pm, GuiRect(0, 0, 159, 239), std::uint16_t{0});
        panel = new FinTabPanel(kPanelRect, 2, FinTabPanel::kWindowId);
        window->GuiObject::Add(panel, false);
        panel->SetPlainText(0, "Help");
        panel->SetPlainText(1, "\xEE\x87" "Format");
        panel->SetRelayout([this] { ++relayouts; });
    }

    void TapTab(int index) {
        const int x = panel->Frame().left + index * panel->TabWidth() + panel->TabWidth() / 2;
        script.Tap(x, panel->Frame().top + 3);
        script.Run(*pm);
    }

    std::string Label(int index) const {
        const char* t = panel->TabText(index);
        return t != nullptr ? t : "";
    }

    GuiWindow* window = nullptr;
    FinTabPanel* panel = nullptr;
    int relayouts = 0;
};

TEST_F(FinTabPanelTest, StartsCollapsedWithOnlyTheTabRowAboveTheBottom) {
    EXPECT_TRUE(panel->Collapsed());
    EXPECT_EQ(panel->Frame().top, kPanelRect.bottom - FinTabPanel::kRowHeight);
    EXPECT_EQ(Label(0), "\xEE\x85Help");
    EXPECT_EQ(Label(1), "Format");  // a stored state character is dropped
}

TEST_F(FinTabPanelTest, TappingTheCurrentTabTwiceRestoresTheFirstState) {
    const GuiRect first = panel->Frame();
    TapTab(0);
    EXPECT_FALSE(panel->Collapsed());
    EXPECT_EQ(panel->Frame().top, kPanelRect.top);
    EXPECT_EQ(Label(0), "\xEE\x87Help");
    EXPECT_GE(relayouts, 1);
    TapTab(0);
    EXPECT_TRUE(panel->Collapsed());
    EXPECT_EQ(panel->Frame(), first);
    EXPECT_EQ(Label(0), "\xEE\x85Help");
}

TEST_F(FinTabPanelTest, TappingTheOtherTabWhileCollapsedSelectsAndExpandsIt) {
    const GuiRect format(0, 120, 159, 239);
    panel->SetTabRect(1, format);
    TapTab(1);
    EXPECT_EQ(panel->CurrentTab(), 1);
    EXPECT_FALSE(panel->Collapsed());
    EXPECT_EQ(panel->Frame().top, format.top);
    EXPECT_EQ(Label(0), "Help");
    EXPECT_EQ(Label(1), "\xEE\x87" "Format");
    panel->CollapseTab(0);
    EXPECT_EQ(panel->CurrentTab(), 0);
    EXPECT_TRUE(panel->Collapsed());
    EXPECT_EQ(panel->Frame().top, kPanelRect.bottom - FinTabPanel::kRowHeight);
    panel->ShowTab(0);
    EXPECT_EQ(panel->Frame().top, kPanelRect.top);
}

TEST_F(FinTabPanelTest, AResizedParentMovesEveryTabRectToItsBottom) {
    window->Resize(GuiRect(0, 0, 159, 199));
    GuiMessage m;
    m.type = GuiMsg::kParentResized;
    panel->Message(m);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(panel->TabRect(i).bottom, 199) << i;
    EXPECT_EQ(panel->TabRect(0).top, kPanelRect.top - 40);
}

}  // namespace
}  // namespace tl
