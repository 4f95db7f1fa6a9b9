// The screen: invalid area, drawing sequences and blits, capture, palette and
// host placement.
#include <gtest/gtest.h>

#include "support/gui_pixels.h"
#include "support/gui_screen_fixture.h"

namespace tl {
namespace {

using ScreenTest = GuiScreenFixture;

TEST_F(ScreenTest, InvalidationsGatherIntoOneBlit) {
    screen->BeginDraw(nullptr);
    screen->Invalidate(GuiRect(0, 0, 9, 9));
    screen->Invalidate(GuiRect(100, 100, 101, 101));
    // Off the screen, or empty: ignored.
    screen->Invalidate(GuiRect(170, 0, 180, 10));
    screen->Invalidate(GuiRect(50, 50, 40, 60));
    EXPECT_EQ(screen->InvalidationCount(), 2);
    EXPECT_TRUE(screenHost.Blits().empty());
    screen->EndDraw();
    ASSERT_EQ(screenHost.Blits().size(), 1u);
    const auto& b = screenHost.Blits()[0];
    EXPECT_EQ(b.source, GuiRect(0, 0, 101, 101));
    EXPECT_EQ(b.destX, 0);
    EXPECT_EQ(b.destY, 0);
    EXPECT_EQ(b.destWidth, 102);
    EXPECT_EQ(b.destHeight, 102);
    EXPECT_EQ(screen->InvalidationCount(), 0);
    // Nothing invalid: the next sequence does not blit.
    screen->BeginDraw(nullptr);
    screen->EndDraw();
    EXPECT_EQ(screenHost.Blits().size(), 1u);
}

TEST_F(ScreenTest, NestedSequenceBlitsOnceAtTheOutermostEnd) {
    screen->BeginDraw(nullptr);
    screen->BeginDraw(nullptr);
    screen->Invalidate(GuiRect(5, 6, 7, 8));
    screen->EndDraw();
    EXPECT_TRUE(screenHost.Blits().empty());
    EXPECT_EQ(screen->NestingCount(), 1);
    screen->EndDraw();
    ASSERT_EQ(screenHost.Blits().size(), 1u);
    EXPECT_EQ(screenHost.Blits()[0].source, GuiRect(5, 6, 7, 8));
    EXPECT_EQ(screen->InvalidationCount(), 0);
    EXPECT_EQ(screen->NestingCount(), 0);
}

TEST_F(ScreenTest, UnmatchedEndDrawHoldsBackTheBlit) {
    screen->EndDraw();
    screen->Invalidate(GuiRect(0, 0, 3, 3));
    screen->BeginDraw(nullptr);
    screen->EndDraw();
    EXPECT_TRUE(screenHost.Blits().empty());
    EXPECT_EQ(screen->NestingCount(), -1);
    screen->BeginDraw(nullptr);
    screen->BeginDraw(nullptr);
    screen->EndDraw();
    EXPECT_EQ(screenHost.Blits().size(), 1u);
}

TEST_F(ScreenTest, BlitClipsToTheScreenAndSendsAllWhenItReachesTheBottom) {
    screen->BeginDraw(nullptr);
    screen->Invalidate(GuiRect(-20, 150, 300, 238));
    screen->EndDraw();
    screen->BeginDraw(nullptr);
    screen->Invalidate(GuiRect(40, 239, 41, 239));
    screen->EndDraw();
    ASSERT_EQ(screenHost.Blits().size(), 2u);
    EXPECT_EQ(screenHost.Blits()[0].source, GuiRect(0, 150, 159, 238));
    EXPECT_EQ(screenHost.Blits()[1].source, GuiRect(0, 0, 159, 239));
    EXPECT_EQ(screenHost.Blits()[1].destHeight, 240);
}

TEST_F(ScreenTest, BlitCarriesThePixelsAndPalette) {
    BeginWholeScreen();
    screen->PutPixel(11, 20, 1, kGuiModeCopy);
    screen->EndDraw();
    screenHost.ClearBlits();
    const uint8_t colours[9] = {10, 20, 30, 40, 50, 60, 70, 80, 90};  // a third entry has no place
    screen->CreatePalette(0, 3, colours);
    screen->BeginDraw(nullptr);
    screen->Invalidate(GuiRect(10, 20, 12, 21));
    screen->EndDraw();
    ASSERT_EQ(screenHost.Blits().size(), 1u);
    const auto& b = screenHost.Blits()[0];
    EXPECT_EQ(b.pixels, (std::vector<uint8_t>{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(b.palette, (GuiPaletteColours{{{10, 20, 30}, {40, 50, 60}}}));
    screen->DefaultPalette();
    EXPECT_EQ(screen->Palette(), GuiScreen::kDefaultPalette);
    EXPECT_EQ(screen->ColorCount(), 2u);
    EXPECT_EQ(screen->RowStride(), 20);
}

TEST_F(ScreenTest, LcdIsCentredInTheHostWindow) {
    GuiHeadlessScreenHost wide(201, 250);
    GuiScreen centred(&wide, GuiRect(0, 0, 159, 239));
    EXPECT_EQ(centred.XOffset(), 20);
    EXPECT_EQ(centred.YOffset(), 5);
    GuiHeadlessScreenHost narrow(151, 240);
    GuiScreen cut(&narrow, GuiRect(0, 0, 159, 239));
    EXPECT_EQ(cut.XOffset(), -4);  // truncated toward zero
    centred.BeginDraw(nullptr);
    centred.Invalidate(GuiRect(3, 4, 5, 6));
    centred.EndDraw();
    ASSERT_EQ(wide.Blits().size(), 1u);
    EXPECT_EQ(wide.Blits()[0].destX, 23);
    EXPECT_EQ(wide.Blits()[0].destY, 9);
}

TEST_F(ScreenTest, CaptureWidensToWholeBytes) {
    for (int x = 0; x < 16; ++x)
        screen->PutPixel(x, 5, x % 3 == 0, kGuiModeCopy);  // 1001 0010 0100 1001
    screen->PutPixel(15, 6, 1, kGuiModeCopy);
    CapturedImage capture;
    GuiRect r(3, 5, 10, 6);
    screen->CaptureRect(capture, r);
    EXPECT_EQ(r, GuiRect(0, 5, 15, 6));
    EXPECT_EQ(capture.area, GuiRect(0, 5, 15, 6));
    ASSERT_EQ(capture.valid, 1u);
    EXPECT_EQ(capture.image.width, 16);
    EXPECT_EQ(capture.image.height, 2);
    EXPECT_EQ(capture.image.bitsPerPixel, 1);
    EXPECT_GE(capture.capacity, 4u);
    EXPECT_EQ(std::vector<uint8_t>(capture.image.data, capture.image.data + 4),
              (std::vector<uint8_t>{0x92, 0x49, 0x00, 0x01}));

    // Clipped to the screen first; the buffer is reused when big enough.
    GuiRect edge(150, 238, 400, 300);
    screen->CaptureRect(capture, edge);
    EXPECT_EQ(edge, GuiRect(144, 238, 159, 239));
    EXPECT_EQ(capture.valid, 1u);

    GuiRect off(170, 0, 200, 10);
    screen->CaptureRect(capture, off);
    EXPECT_EQ(capture.valid, 0u);
    capture.Clear();
    EXPECT_EQ(capture.capacity, 0u);
    EXPECT_EQ(capture.image.data, nullptr);
}

}  // namespace
}  // namespace tl
