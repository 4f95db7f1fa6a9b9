// Placement of stored positions, the resizable window's sizing rule, the
// frame a zoom asks for, and the LCD size the handheld is told.
#include <gtest/gtest.h>

#include <vector>

#include "desktop_fixture.h"
#include "gui/gui_presentation_manager.h"
#include "documents/host_state.h"
#include "host/qt/frame_geometry.h"
#include "host/qt/host_lcd_size.h"
#include "host/qt/host_screen.h"

namespace tl {
namespace {

const std::vector<HostRect> kOneScreen = {{0, 0, 1024, 740}};

TEST(FrameGeometryTest, FitRectOnScreen) {
    struct Case {
        const char* what;
        std::int32_t x, y, expectX, expectY;
    };
    // A 300 x 200 window against the work area (0, 0)-(1024, 740).
    const Case cases[] = {
        {"right of the area", 2000, 100, 1014 - 300, 100},
        {"below the area", 100, 900, 100, 730 - 200},
        {"right and below", 1024, 740, 714, 530},
        {"left of and above", -400, -250, 10, 10},
        {"overlapping the right edge", 900, 100, 900, 100},
        {"on the margin", 1014, 730, 714, 530},
        {"inside", 50, 60, 50, 60},
    };
    for (const Case& c : cases) {
        std::int32_t x = c.x, y = c.y;
        HostFitRectOnScreen(x, y, 300, 200, kOneScreen);
        EXPECT_EQ(x, c.expectX) << c.what;
        EXPECT_EQ(y, c.expectY) << c.what;
    }
    std::int32_t x = kCwUseDefault, y = 5000;
    HostFitRectOnScreen(x, y, 300, 200, kOneScreen);
    EXPECT_EQ(x, kCwUseDefault);
    EXPECT_EQ(y, 5000);
}

TEST(FrameGeometryTest, FitRectGoesToTheNearestScreen) {
    // Two screens side by side; the window lies below the second one.
    const std::vector<HostRect> screens = {{0, 0, 1024, 768}, {1024, 0, 2048, 600}};
    std::int32_t x = 1500, y = 700;
    HostFitRectOnScreen(x, y, 200, 100, screens);
    EXPECT_EQ(x, 1500);
    EXPECT_EQ(y, 590 - 100);
    EXPECT_EQ(HostNearestWorkArea({900, 10, 1100, 50}, screens), screens[0]);
}

TEST(FrameGeometryTest, PlaceBesideTakesTheFirstSideThatFitsAndNeverCoversTheOther) {
    struct Case {
        const char* what;
        HostRect other, expect;
    };
    // A 320 x 30 window beside another's frame in the area (0, 0)-(1024, 740).
    const Case cases[] = {
        {"room on the right", {0, 0, 400, 600}, {404, 0, 724, 30}},
        {"only on the left", {600, 100, 1000, 600}, {276, 100, 596, 130}},
        {"only below", {0, 0, 1000, 600}, {0, 604, 320, 634}},
        {"only above", {0, 100, 1000, 738}, {0, 66, 320, 96}},
        {"nowhere: on the right", {0, 0, 1024, 740}, {1028, 0, 1348, 30}},
    };
    for (const Case& c : cases) {
        const HostRect r = HostPlaceBeside(c.other, {320, 30}, kOneScreen[0]);
        EXPECT_EQ(r, c.expect) << c.what;
        const bool overlaps = r.left < c.other.right && c.other.left < r.right && r.top < c.other.bottom &&
                              c.other.top < r.bottom;
        EXPECT_FALSE(overlaps) << c.what;
    }
}

TEST(FrameGeometryTest, SizingRuleStopsAtTheSmallestLcdAndAtTheWorkArea) {
    using E = HostSizingEdge;
    const HostSize overhead{16, 100};
    const HostRect work{0, 0, 1000, 900};
    struct Case {
        E edge;
        int zoom;
        HostRect proposed, expected;
    };
    // The smallest window at zoom 2 is 336 x 580, at zoom 1 176 x 340.
    const Case cases[] = {
        {E::kRight, 2, {100, 50, 200, 700}, {100, 50, 436, 700}},
        {E::kLeft, 2, {100, 50, 200, 700}, {-136, 50, 200, 700}},
        {E::kBottom, 2, {100, 50, 500, 300}, {100, 50, 500, 630}},
        {E::kTop, 2, {100, 50, 500, 300}, {100, -280, 500, 300}},
        {E::kBottomRight, 1, {10, 20, 30, 40}, {10, 20, 186, 360}},
        {E::kTopLeft, 1, {10, 20, 30, 40}, {-146, -300, 30, 40}},
        {E::kTopRight, 1, {10, 20, 30, 40}, {10, -300, 186, 40}},
        {E::kBottomLeft, 1, {10, 20, 30, 40}, {-146, 20, 30, 360}},
        // Larger than the work area: cut to it.
        {E::kRight, 1, {10, 20, 1500, 500}, {10, 20, 1010, 500}},
        {E::kLeft, 1, {-600, 20, 1000, 500}, {0, 20, 1000, 500}},
        {E::kBottom, 1, {10, 20, 500, 1200}, {10, 20, 500, 920}},
        {E::kTop, 1, {10, -400, 500, 800}, {10, -100, 500, 800}},
    };
    for (const Case& c : cases) {
        HostRect r = c.proposed;
        EXPECT_FALSE(HostApplySizingRule(c.edge, r, overhead, work, c.zoom)) << int(c.edge);
        EXPECT_EQ(r, c.expected) << int(c.edge) << " zoom " << c.zoom;
    }
    // Within the limits the rectangle stands; its LCD size is what pane 2 shows.
    HostRect r{0, 0, 500, 700};
    EXPECT_TRUE(HostApplySizingRule(E::kBottomRight, r, overhead, work, 2));
    EXPECT_EQ(r, (HostRect{0, 0, 500, 700}));
    EXPECT_EQ(HostLcdSizeOf(r, overhead, 2), (HostSize{242, 300}));
}

TEST(FrameGeometryTest, ZoomThatDoesNotFitShrinksTheLcd) {
    const HostSize overhead{16, 100};
    const HostZoomedFrame fits = HostZoomedFrameRect(2, {160, 240}, overhead, {0, 0, 1024, 740});
    EXPECT_EQ(fits.rect, (HostRect{0, 0, 336, 580}));
    EXPECT_EQ(fits.lcd, (HostSize{160, 240}));
    const HostZoomedFrame cut = HostZoomedFrameRect(4, {160, 240}, overhead, {0, 30, 1024, 740});
    EXPECT_EQ(cut.rect, (HostRect{0, 30, 656, 740}));
    EXPECT_EQ(cut.lcd, (HostSize{160, (710 - 100) / 4}));
}

TEST(FrameGeometryTest, MaximizedWindowNormalRectScalesWithTheZoom) {
    const HostSize overhead{16, 100};
    const HostRect big{0, 0, 2000, 2000}, work{0, 30, 1024, 740};
    struct Case {
        HostRect normal;
        int newZoom, oldZoom;
        HostRect work, expected;
    };
    const Case cases[] = {
        // Up and down, each coordinate rounded half away from zero.
        {{-5, 7, 16 + 300, 100 + 400}, 3, 2, big, {-8, 11, 466, 700}},
        {{7, 8, 16 + 301, 100 + 451}, 2, 3, big, {5, 5, 217, 401}},
        // Cut to the work area only in the direction where it is larger.
        {{100, 0, 16 + 700, 100 + 300}, 2, 1, work, {0, 0, 1024, 700}},
        {{0, 0, 16 + 320, 100 + 480}, 2, 1, work, {0, 30, 656, 740}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostRescaleNormalRect(c.normal, overhead, c.newZoom, c.oldZoom, c.work),
                  c.expected)
            << c.newZoom << "/" << c.oldZoom << " from " << c.normal.left << "," << c.normal.top;
}

TEST(FrameGeometryTest, ZoomFromTheSettingsIsClamped) {
    for (auto [stored, zoom] : {std::pair{0, 1}, {-3, 1}, {1, 1}, {3, 3}, {4, 4}, {9, 4}})
        EXPECT_EQ(HostClampZoom(stored), zoom) << stored;
}

class LcdSizeTest : public test::DesktopFixture {
protected:
    LcdSizeTest() : screen(GuiRect(0, 0, 319, 479)), pm(GuiRect(0, 0, 319, 479)) {
        HostResetState();
        GuiSetScreen(&screen);
        Drain();
    }
    ~LcdSizeTest() override {
        GuiSetScreen(nullptr);
        HostResetState();
    }
    HostScreen screen;
    GuiPresentationManager pm;
};

TEST_F(LcdSizeTest, SameSizeOnlyRedraws) {
    screen.FrameBuffer().Fill(0xFF);
    HostSetLcdSize(160, 240);
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, GuiMsg::kRedraw);
    EXPECT_EQ(sent[0].target, &pm);
    EXPECT_EQ(screen.FrameBuffer().Bits()[0], 0xFF);
}

TEST_F(LcdSizeTest, NewSizeClearsAndResizes) {
    screen.FrameBuffer().Fill(0xFF);
    HostSetLcdSize(200, 300);
    EXPECT_EQ(HostLcdSize(), (HostSize{200, 300}));
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, GuiMsg::kResize);
    EXPECT_EQ(sent[0].target, &pm);
    EXPECT_EQ(sent[0].PayloadRect(), GuiRect(0, 0, 199, 299));
    EXPECT_EQ(sent[1].type, GuiMsg::kRedraw);
    const GuiFrameBuffer& fb = screen.FrameBuffer();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < fb.Stride(); ++x)
            ASSERT_EQ(fb.Bits()[y * fb.Stride() + x], 0) << x << "," << y;
}

}  // namespace
}  // namespace tl
