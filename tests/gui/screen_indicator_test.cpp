// The status indicator in the lower-right corner.
#include <gtest/gtest.h>

#include <string>

#include "gui/gui_state.h"
#include "support/gui_pixels.h"
#include "support/gui_screen_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

struct IndicatorTest : GuiScreenFixture {
    IndicatorTest() {
        GuiGlobals().os.indicatorBytes = [this] { return bytes; };
    }

    // The 29 pixels of indicator row i as '#' and '.'.
    std::string Row(int i) const {
        std::string s;
        for (int x = 131; x <= 159; ++x) s += GuiRasterGetPixel(Raster(), x, 232 + i) ? '#' : '.';
        return s;
    }

    GuiIndicatorBytes bytes;
};

// Cap nibble, body, middle and symbol bytes, as the rows of the battery read.
std::string Expected(int cap, int body, int middle, int symbol) {
    std::string s;
    for (int b = 3; b >= 0; --b) s += (cap >> b) & 1 ? '#' : '.';
    for (int v : {body, middle, symbol})
        for (int b = 7; b >= 0; --b) s += (v >> b) & 1 ? '#' : '.';
    return s + '.';
}

TEST_F(IndicatorTest, RowsForEachState) {
    const int cap[8] = {0, 0, 3, 2, 2, 3, 0, 0};
    const int body[8] = {0xFF, 0x80, 0xB6, 0x36, 0x36, 0xB6, 0x80, 0xFF};
    struct Case {
        const char* name;
        GuiIndicatorBytes bytes;
        uint8_t pause;
        int middle[8];
        int symbol[8];
    };
    const Case cases[] = {
        {"idle",
         {0, 0, 0, 0},
         0,
         {0xF0, 0x10, 0xD0, 0xD0, 0xD0, 0xD0, 0x10, 0xF0},
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"shift",
         {0, 0, 3, 0},
         0,
         {0xF0, 0x10, 0xD0, 0xD0, 0xD0, 0xD0, 0x10, 0xF0},
         {0x10, 0x38, 0x7C, 0xFE, 0x38, 0x38, 0x38, 0x38}},
        {"busy 1",
         {1, 0, 3, 0},
         0,
         {0xF3, 0x12, 0xD2, 0xD2, 0xD2, 0xD2, 0x12, 0xF3},
         {0xFC, 0x04, 0xF4, 0xF4, 0xF4, 0xF4, 0x04, 0xFC}},
        {"busy 2",
         {2, 0, 0, 0},
         0,
         {0xF3, 0x12, 0xD2, 0xD2, 0xD2, 0xD2, 0x12, 0xF3},
         {0xFC, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0xFC}},
        {"program",
         {1, 1, 3, 0},
         0,
         {0xF2, 0x12, 0xD2, 0xD2, 0xD2, 0xD2, 0x12, 0xF2},
         {0xC0, 0xF0, 0xFC, 0xFF, 0xFF, 0xFC, 0xF0, 0xC0}},
        {"paused",
         {1, 1, 3, 0},
         1,
         {0xF3, 0x12, 0xD2, 0xD2, 0xD2, 0xD2, 0x12, 0xF3},
         {0xFC, 0x04, 0x64, 0x64, 0x04, 0x64, 0x04, 0xFC}},
    };
    for (const Case& c : cases) {
        bytes = c.bytes;
        host.SetPauseByte(c.pause);
        screen->FrameBuffer().Fill(0xFF);  // the last column is cleared too
        screenHost.ClearBlits();
        screen->DrawStatusIndicator();
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Row(i), Expected(cap[i], body[i], c.middle[i], c.symbol[i]))
                << c.name << " row " << i;
        EXPECT_EQ(GuiRasterGetPixel(Raster(), 130, 236), 1) << c.name;
        EXPECT_EQ(GuiRasterGetPixel(Raster(), 140, 231), 1) << c.name;
        // Blitted at once; the corner reaches the bottom row, so the whole screen goes.
        ASSERT_EQ(screenHost.Blits().size(), 1u) << c.name;
        EXPECT_EQ(screenHost.Blits()[0].source, GuiRect(0, 0, 159, 239));
    }
}

TEST_F(IndicatorTest, WholeScreenGoldens) {
    bytes = {1, 0, 0, 0};
    screen->DrawStatusIndicator();
    EXPECT_TRUE(test::MatchesGolden(Raster(), "screen_indicator_busy"));
    host.SetPauseByte(1);
    screen->DrawStatusIndicator();
    EXPECT_TRUE(test::MatchesGolden(Raster(), "screen_indicator_paused"));
}

TEST_F(IndicatorTest, LeavesAnOpenSequenceAsItWas) {
    screen->BeginDraw(nullptr);
    screen->Invalidate(GuiRect(10, 10, 20, 20));
    bytes = {1, 0, 0, 0};
    screen->DrawStatusIndicator();
    EXPECT_EQ(screenHost.Blits().size(), 1u);
    EXPECT_EQ(screen->NestingCount(), 1);
    EXPECT_EQ(screen->InvalidationCount(), 1);
    EXPECT_EQ(screen->InvalidRect(), GuiRect(10, 10, 20, 20));
    screen->EndDraw();
    ASSERT_EQ(screenHost.Blits().size(), 2u);
    EXPECT_EQ(screenHost.Blits()[1].source, GuiRect(10, 10, 20, 20));
}

TEST_F(IndicatorTest, PowerOffDrawingPaintsNothing) {
    bytes = {1, 0, 0, 1};
    screen->DrawStatusIndicator();
    EXPECT_EQ(test::CountSet(Raster()), 0);
}

}  // namespace
}  // namespace tl
