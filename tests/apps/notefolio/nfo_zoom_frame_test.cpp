// The zoom frame's outline run, paced by an injected wait.
#include "apps/notefolio/nfo_zoom_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_raster.h"
#include "gui/gui_state.h"
#include "nfo_fixture.h"

namespace tl {
namespace {

class NfoZoomFrameTest : public test::NfoFixture {
protected:
    std::vector<std::uint8_t> Pixels() const {
        std::vector<std::uint8_t> out;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 160; ++x)
                out.push_back(static_cast<std::uint8_t>(GuiRasterGetPixel(Raster(), x, y)));
        return out;
    }
};

TEST_F(NfoZoomFrameTest, TheOutlineStepsToTheEndShowingAtMostSixAndLeavesTheScreenAsItWas) {
    GuiObject* holder = owner;
    GuiSetFocus(holder);
    ASSERT_EQ(pm->GetFocusObject(), holder);
    const std::vector<std::uint8_t> before = Pixels();

    const GuiRect start(10, 10, 40, 30);
    const GuiRect end(0, 120, 159, 239);
    auto* frame = new NfoZoomFrame(start, end, 100);
    pm->Add(frame, false);
    EXPECT_EQ(pm->GetFocusObject(), holder);
    std::vector<std::uint32_t> waits;
    std::vector<GuiRect> positions;
    GuiGlobals().os.delayMs = [&](std::uint32_t ms) {
        waits.push_back(ms);
        EXPECT_LE(frame->ShownCount(), NfoZoomFrame::kMostShown);
        if (ms == 3) positions.push_back(frame->Current());
    };
    // A key typed meanwhile is not delivered once the focus goes back.
    GuiMessage key;
    key.type = 40;
    key.target = holder;
    GuiGetMessageQueue()->Push(key);
    frame->Run();

    // Steps of 100 / 15 = 6 of the way from the start: 0, 6, ..., 96.
    ASSERT_EQ(positions.size(), 17u);
    EXPECT_EQ(positions.front().top, start.top);
    EXPECT_EQ(positions[1].top, 10 + (120 - 10) * 6 / 100);
    EXPECT_EQ(positions.back().top, 10 + (120 - 10) * 96 / 100);
    EXPECT_EQ(positions.back().right, 40 + (159 - 40) * 96 / 100);
    // Then the six left are taken away at half the wait.
    ASSERT_EQ(waits.size(), 17u + 6u);
    EXPECT_EQ(waits.back(), 1u);
    EXPECT_EQ(frame->ShownCount(), 0);
    EXPECT_EQ(Pixels(), before);
    EXPECT_EQ(pm->GetFocusObject(), holder);
    EXPECT_EQ(GuiGetMessageQueue()->Count(), 1u) << "only the frame's own destruction is queued";
    Drain();
}

}  // namespace
}  // namespace tl
