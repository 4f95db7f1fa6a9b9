// A window's own scroll bars: permanent ones by the scroll mode and automatic
// ones that follow the content.
#include <gtest/gtest.h>

#include "gui/gui_probes.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_window.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

class GuiWindowBars : public GuiLoopFixture {
protected:
    GuiWindowBars() {
        w = Make<GuiWindow>(root.get(), GuiRect(0, 0, 99, 99), uint16_t{GuiBorder::kPlainFrame});
    }
    Probe* Child(const GuiRect& frame) { return Make<Probe>(w, "child", frame); }
    const GuiScrollBar* VBar() const { return static_cast<GuiScrollBar*>(w->VerticalBar()); }
    const GuiScrollBar* HBar() const { return static_cast<GuiScrollBar*>(w->HorizontalBar()); }

    GuiWindow* w = nullptr;
};

TEST_F(GuiWindowBars, AChildBelowTheClientBringsTheVerticalBarAndTellsEveryChild) {
    w->SetScrollMode(GuiScrollMode::kAutoVertical);
    Probe* small = Child(GuiRect(10, 10, 50, 50));
    EXPECT_FALSE(w->CheckScrollBars());
    EXPECT_EQ(w->VerticalBar(), nullptr);
    EXPECT_EQ(w->Client(), GuiRect(0, 0, 99, 99));

    Probe* tall = Child(GuiRect(10, 80, 50, 150));
    EXPECT_TRUE(w->CheckScrollBars());
    ASSERT_NE(VBar(), nullptr);
    EXPECT_EQ(w->HorizontalBar(), nullptr);
    EXPECT_EQ(w->Client(), GuiRect(0, 0, 89, 99));
    EXPECT_EQ(VBar()->Frame(), GuiRect(90, 0, 100, 99));
    EXPECT_EQ(VBar()->Range().maximum, 151);
    EXPECT_EQ(VBar()->Range().visible, 100);
    EXPECT_TRUE(VBar()->IsShown());
    EXPECT_EQ(small->Count(GuiMsg::kParentResized), 1);
    EXPECT_EQ(tall->Count(GuiMsg::kParentResized), 1);
    // Once there, the bar only follows the range.
    EXPECT_FALSE(w->CheckScrollBars());
}

TEST_F(GuiWindowBars, TheHorizontalCheckCountsTheRoomOfAVerticalBarThatCouldGo) {
    w->SetScrollMode(GuiScrollMode::kAutoVertical | GuiScrollMode::kAutoHorizontal);
    Child(GuiRect(0, 0, 94, 94));
    Probe* wide = Child(GuiRect(0, 0, 149, 10));
    EXPECT_TRUE(w->CheckScrollBars());
    ASSERT_NE(w->HorizontalBar(), nullptr);
    ASSERT_NE(w->VerticalBar(), nullptr);
    EXPECT_EQ(w->Client(), GuiRect(0, 0, 89, 89));
    EXPECT_EQ(HBar()->Frame(), GuiRect(0, 90, 89, 100));

    // 95 x 95 fits the window without bars, though not beside either one.
    delete wide;
    EXPECT_TRUE(w->CheckScrollBars());
    EXPECT_EQ(w->HorizontalBar(), nullptr);
    EXPECT_EQ(w->VerticalBar(), nullptr);
    EXPECT_EQ(w->Client(), GuiRect(0, 0, 99, 99));
}

TEST_F(GuiWindowBars, RemovingTheLastLongChildDropsTheBarAndScrollsBackToTheStart) {
    w->SetScrollMode(GuiScrollMode::kAutoVertical);
    Probe* top = Child(GuiRect(0, 10, 50, 40));
    Probe* tall = Child(GuiRect(0, 50, 50, 299));
    EXPECT_TRUE(w->CheckScrollBars());
    GuiMessage scroll;
    scroll.type = GuiMsg::kScrollVertical;
    scroll.data = 0;
    scroll.SetWord0(100);
    w->Message(scroll);
    EXPECT_EQ(top->Frame().top, -90);

    delete tall;
    EXPECT_TRUE(w->CheckScrollBars());
    EXPECT_EQ(w->VerticalBar(), nullptr);
    EXPECT_EQ(top->Frame().top, 0);
    EXPECT_EQ(w->Client().right, 99);
}

TEST_F(GuiWindowBars, APositionPastTheShrunkContentScrollsBackIntoRange) {
    w->SetScrollMode(GuiScrollMode::kAutoVertical);
    Probe* tall = Child(GuiRect(0, 0, 50, 299));
    w->CheckScrollBars();
    GuiMessage scroll;
    scroll.type = GuiMsg::kScrollVertical;
    scroll.data = 0;
    scroll.SetWord0(200);
    w->Message(scroll);
    ASSERT_EQ(tall->Frame().top, -200);
    // The content now ends above the client: it comes down to end at the
    // client bottom, and the bar stands at the range's end.
    GuiRect shorter = tall->Frame();
    shorter.bottom = int16_t(shorter.bottom - 100);
    tall->Resize(shorter);
    EXPECT_FALSE(w->CheckScrollBars());
    EXPECT_EQ(tall->Frame().bottom, 99);
    const GuiScrollInfo& range = VBar()->Range();
    EXPECT_EQ(range.position, range.maximum - range.visible);
    EXPECT_GT(range.position, range.minimum);
}

TEST_F(GuiWindowBars, ResizingAWindowChecksItsAutomaticBars) {
    w->SetScrollMode(GuiScrollMode::kAutoHorizontal);
    Child(GuiRect(0, 0, 79, 20));
    EXPECT_EQ(w->HorizontalBar(), nullptr);
    w->Resize(GuiRect(0, 0, 59, 99));
    ASSERT_NE(HBar(), nullptr);
    EXPECT_EQ(HBar()->Frame(), GuiRect(0, 90, 59, 100));
    w->Resize(GuiRect(0, 0, 99, 99));
    EXPECT_EQ(w->HorizontalBar(), nullptr);
}

TEST_F(GuiWindowBars, AHiddenWindowChecksItsBarsWhenShown) {
    auto* hidden = new GuiWindow(GuiRect(0, 0, 49, 49), GuiBorder::kThin);
    hidden->SetScrollMode(GuiScrollMode::kAutoVertical);
    hidden->GuiObject::Add(new GuiObject(GuiRect(5, 5, 20, 120), 0, 0), false);
    EXPECT_EQ(hidden->VerticalBar(), nullptr);
    root->GuiObject::Add(hidden, false);
    ASSERT_NE(hidden->VerticalBar(), nullptr);
    // Beside a thin border the bar is a pixel longer at each end.
    EXPECT_EQ(hidden->VerticalBar()->Frame(), GuiRect(39, 0, 49, 49));
}

TEST_F(GuiWindowBars, PermanentBarsComeAndGoWithTheModeAndLeaveTheCornerBetweenThem) {
    w->SetScrollMode(GuiScrollMode::kVertical | GuiScrollMode::kHorizontal);
    ASSERT_NE(VBar(), nullptr);
    ASSERT_NE(HBar(), nullptr);
    EXPECT_EQ(w->Client(), GuiRect(0, 0, 89, 89));
    EXPECT_EQ(HBar()->Frame(), GuiRect(0, 90, 89, 100));
    EXPECT_EQ(VBar()->Frame(), GuiRect(90, 0, 100, 89));
    EXPECT_FALSE(w->HasStatus(GuiStatus::kScrollMode80));

    w->SetScrollMode(GuiScrollMode::kLive);
    EXPECT_EQ(w->VerticalBar(), nullptr);
    EXPECT_EQ(w->HorizontalBar(), nullptr);
    EXPECT_EQ(w->Client(), GuiRect(0, 0, 99, 99));
    EXPECT_TRUE(w->HasStatus(GuiStatus::kScrollMode80));
    EXPECT_EQ(Children(*w).size(), 0u);
}

}  // namespace
}  // namespace tl
