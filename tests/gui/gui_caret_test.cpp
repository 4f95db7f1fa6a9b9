// The shared caret: where it draws, blinking by the toolkit timer, putting
// back the pixels under it, suspension for scrolled content and its count.
#include <gtest/gtest.h>

#include "gui/gui_caret.h"
#include "support/gui_pixels.h"
#include "support/gui_screen_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class GuiCaretTest : public GuiScreenFixture {
protected:
    GuiCaretTest() {
        widget = new GuiObject(GuiRect(0, 0, 99, 59), 0, 0);
        root->GuiObject::Add(widget, false);
        caret = GuiGetCaret();
    }
    ~GuiCaretTest() override { GuiCaretDestroy(); }

    void Attach(int shape, int height) {
        GuiCaretShape record;
        record.height = int16_t(height);
        caret->Attach(widget, shape, record);
        caret->Enable(true);
    }
    // Runs the clock and delivers what the timers queued.
    void Ticks(int n) {
        host.AdvanceClock(uint32_t(n) * HeadlessHost::kTickMs);
        GuiMessage m;
        while (queue->Take([](const GuiMessage&) { return true; }, m))
            if (m.target) m.target->Message(m);
    }
    test::PbmImage Shot() const { return test::PbmFromRaster(Raster()); }

    GuiObject* widget = nullptr;
    GuiCaret* caret = nullptr;
};

TEST_F(GuiCaretTest, TheBlockShowsAsAWidthTwoLineBelowThePoint) {
    Attach(GuiCaretKind::kBlock, 12);
    EXPECT_EQ(caret->Height(), 10);
    EXPECT_EQ(caret->ShapeKind(), 2);
    ASSERT_EQ(caret->Show(GuiPoint{20, 30}, 0, -1), 1);
    const GuiRect& r = caret->CaretRect();
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int>{19, 31, 20, 41}));
    EXPECT_EQ(caret->BlinkState(), GuiCaret::kDrawnOn);
    EXPECT_TRUE(test::IsExactlyBlock(Raster(), 19, 31, 20, 41));
}

TEST_F(GuiCaretTest, APointLeftOfTheScreenIsRefusedAndTheEdgeNeedsTheClipTest) {
    Attach(GuiCaretKind::kBar, 12);
    EXPECT_EQ(caret->Show(GuiPoint{-1, 10}, 1, -1), 0);
    EXPECT_FALSE(caret->Placed());
    // At x 0 the bar lies at x -1: outside a clip that starts at 0 ...
    EXPECT_EQ(caret->Show(GuiPoint{0, 10}, 1, -1), 0);
    // ... and shown when the clip reaches left of the screen.
    widget->SetVisible(GuiRect(-5, 0, 99, 59));
    EXPECT_EQ(caret->Show(GuiPoint{0, 10}, 1, -1), 1);
    EXPECT_EQ(test::CountSet(Raster()), 0);
    // A caret reaching the right edge of the screen is refused too.
    widget->SetVisible(GuiRect(0, 0, 200, 59));
    Attach(GuiCaretKind::kBlock, 12);
    EXPECT_EQ(caret->Show(GuiPoint{160, 10}, 1, -1), 0);
}

TEST_F(GuiCaretTest, ModeZeroWantsTheWholeCaretInsideTheInsetClip) {
    GuiCaretShape record;
    record.height = 12;
    record.insetTop = 5;
    caret->Attach(widget, GuiCaretKind::kBlock, record);
    caret->Enable(true);
    EXPECT_EQ(caret->Show(GuiPoint{20, 3}, 0, -1), 0);  // the top lies in the inset
    EXPECT_EQ(caret->Show(GuiPoint{20, 3}, 1, -1), 1);  // overlapping is enough
    EXPECT_EQ(caret->Show(GuiPoint{20, 50}, 0, -1), 0);  // the end lies below the widget
    EXPECT_EQ(caret->Show(GuiPoint{20, 10}, 0, 8), 1);   // a new height
    EXPECT_EQ(caret->CaretRect().bottom, 11 + 6);
}

TEST_F(GuiCaretTest, ItBlinksEveryNineTicksAndPutsBackWhatItCovered) {
    BeginWholeScreen();
    screen->DrawRectangle(nullptr, GuiRect(10, 35, 30, 36), GuiPen{1, 1, GuiPen::kFilled}, 0,
                          kGuiModeCopy);
    screen->EndDraw();
    const test::PbmImage before = Shot();
    Attach(GuiCaretKind::kBlock, 12);
    ASSERT_EQ(caret->Show(GuiPoint{20, 30}, 0, -1), 1);
    const test::PbmImage on = Shot();
    EXPECT_NE(on, before);
    Ticks(8);
    EXPECT_EQ(Shot(), on);
    Ticks(1);
    EXPECT_EQ(caret->BlinkState(), GuiCaret::kDrawnOff);
    EXPECT_EQ(Shot(), before);
    Ticks(9);
    EXPECT_EQ(Shot(), on);
    // Hidden while drawn on: the pixels come back; while drawn off: nothing drawn.
    caret->Hide();
    EXPECT_EQ(Shot(), before);
    ASSERT_EQ(caret->Show(GuiPoint{20, 30}, 0, -1), 1);
    Ticks(9);
    const size_t blits = screenHost.Blits().size();
    caret->Hide();
    EXPECT_EQ(screenHost.Blits().size(), blits);
    EXPECT_EQ(Shot(), before);
    // Not placed: the timer runs on without drawing.
    Ticks(18);
    EXPECT_EQ(Shot(), before);
}

TEST_F(GuiCaretTest, DetachingStopsTheTimerAndForgetsTheWidget) {
    Attach(GuiCaretKind::kBlock, 12);
    ASSERT_EQ(caret->Show(GuiPoint{20, 30}, 0, -1), 1);
    EXPECT_EQ(GuiGetActiveEdit(), widget);
    EXPECT_TRUE(GuiCaretOwnedBy(widget));
    EXPECT_TRUE(GuiCaretWithin(root.get()));
    caret->Detach();
    EXPECT_EQ(test::CountSet(Raster()), 0);
    EXPECT_EQ(caret->BlinkState(), GuiCaret::kDetached);
    EXPECT_EQ(GuiGetActiveEdit(), nullptr);
    EXPECT_FALSE(GuiCaretWithin(root.get()));
    host.AdvanceClock(20 * HeadlessHost::kTickMs);
    EXPECT_EQ(queue->Count(), 0u);
}

TEST_F(GuiCaretTest, ASuspendedCaretStaysHiddenAndResumesAtTheMovedPoint) {
    Attach(GuiCaretKind::kBlock, 12);
    ASSERT_EQ(caret->Show(GuiPoint{20, 30}, 0, -1), 1);
    GuiCaretSuspend();
    EXPECT_EQ(test::CountSet(Raster()), 0);
    EXPECT_EQ(caret->Show(GuiPoint{20, 30}, 0, -1), 0);
    EXPECT_EQ(test::CountSet(Raster()), 0);
    GuiCaretOffset(5, -10);
    GuiCaretResume(0);
    EXPECT_FALSE(GuiCaretSuspended());
    EXPECT_TRUE(test::IsExactlyBlock(Raster(), 24, 21, 25, 31));
}

TEST_F(GuiCaretTest, OnlyAddRefRaisesTheCount) {
    GuiCaretDestroy();
    EXPECT_FALSE(GuiCaretExists());
    GuiCaret* c = GuiGetCaret();
    EXPECT_EQ(GuiGetCaret(), c);  // made by the first call, counted once
    GuiCaretAddRef();
    GuiCaretUnref();
    EXPECT_TRUE(GuiCaretExists());
    GuiCaretUnref();
    EXPECT_FALSE(GuiCaretExists());
    GuiCaretAddRef();
    EXPECT_TRUE(GuiCaretExists());
    GuiCaretUnref();
    EXPECT_FALSE(GuiCaretExists());
}

TEST_F(GuiCaretTest, AReleasedWidgetIsNoLongerDrawnInto) {
    Attach(GuiCaretKind::kBlock, 12);
    ASSERT_EQ(caret->Show(GuiPoint{20, 30}, 0, -1), 1);
    GuiCaretRelease(widget);
    EXPECT_EQ(GuiGetActiveEdit(), nullptr);
    delete widget;
    Ticks(27);  // the blinks find no widget
    EXPECT_EQ(caret->Show(GuiPoint{20, 30}, 0, -1), 0);
}

}  // namespace
}  // namespace tl
