// The canvas: zoom levels, the fill and pen settings, drawing modes, the
// one-level undo and the magnified view on the screen.
#include <gtest/gtest.h>

#include "bmp_fixture.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {
namespace {

using test::BmpCanvasFixture;
using namespace BmpCmd;

class BmpCanvasTest : public BmpCanvasFixture {};

TEST_F(BmpCanvasTest, ZoomStaysWithinOneToFour) {
    for (int i = 0; i < 3; ++i) canvas->ZoomIn();
    EXPECT_EQ(canvas->ZoomLevel(), 3);
    EXPECT_EQ(canvas->Factor(), 4);
    EXPECT_EQ(canvas->Frame().Width(), 4 * kWidth);
    EXPECT_EQ(canvas->Frame().Height(), 4 * kHeight);
    for (int i = 0; i < 3; ++i) canvas->ZoomOut();
    EXPECT_EQ(canvas->Factor(), 1);
    EXPECT_EQ(canvas->Frame().Width(), kWidth);
}

TEST_F(BmpCanvasTest, FillChoicesSetFlagColourAndPattern) {
    struct Case {
        std::uint16_t value;
        bool filled;
        int pattern;
    };
    for (const Case c : {Case{2275, true, 0}, Case{2276, true, 1}, Case{2279, true, 4},
                         Case{2283, true, 8}, Case{2284, false, 9}}) {
        canvas->SetFill(c.value);
        EXPECT_EQ(canvas->FillFlag(), c.filled) << c.value;
        EXPECT_EQ(canvas->Pattern(), c.pattern) << c.value;
        EXPECT_EQ(canvas->FillCommand(), c.value);
    }
    canvas->SetWidth(2269);
    EXPECT_EQ(canvas->PenWidth(), 3);
    canvas->SetWidth(2271);  // not a width: unchanged
    EXPECT_EQ(canvas->WidthCommand(), 2269);
    canvas->SetColour(2272);
    EXPECT_EQ(canvas->ColourCommand(), 2272);
    EXPECT_EQ(BmpPatternBitmap(-3).data, BmpPatternBitmap(9).data);
    EXPECT_EQ(BmpPatternBitmap(12).data, BmpPatternBitmap(2).data);
}

TEST_F(BmpCanvasTest, UnfilledRectangleDrawsOnlyItsOutline) {
    canvas->SetFill(2284);
    Use(kRectangle);
    Tap(5, 5);
    Tap(20, 15);
    canvas->FinishTool();
    EXPECT_TRUE(Ink(5, 5));
    EXPECT_TRUE(Ink(20, 10));
    EXPECT_EQ(InkCount(GuiRect(6, 6, 19, 14)), 0);
    // Filled black, the inside is ink too.
    canvas->SetFill(2276);
    Use(kRectangle);
    Tap(25, 5);
    Tap(35, 15);
    canvas->FinishTool();
    EXPECT_EQ(InkCount(GuiRect(26, 6, 34, 14)), 9 * 9);
}

TEST_F(BmpCanvasTest, WhiteWithDrawOpaqueOffStillPaintsWhite) {
    Fill(GuiRect(0, 0, kWidth - 1, kHeight - 1));
    canvas->SetCanvasMode(4);
    canvas->SetColour(kWhite);
    EXPECT_EQ(canvas->DrawMode(), 0);
    Use(kLine);
    Tap(2, 10);
    Tap(30, 10);
    canvas->FinishTool();
    EXPECT_FALSE(Ink(15, 10));
    canvas->SetColour(kBlack);
    EXPECT_EQ(canvas->DrawMode(), 4);
}

TEST_F(BmpCanvasTest, UndoRedoTwiceGivesTheImageBack) {
    Use(kLine);
    Tap(2, 2);
    Tap(30, 20);
    canvas->FinishTool();
    const auto drawn = Bytes();
    ASSERT_NE(canvas->UndoRecord(), nullptr);
    canvas->UndoRecord()->Run();
    EXPECT_EQ(InkCount(GuiRect(0, 0, kWidth - 1, kHeight - 1)), 0);
    canvas->UndoRecord()->Run();
    EXPECT_EQ(Bytes(), drawn);
    EXPECT_EQ(canvas->CurrentToolId(), kLine);
}

TEST_F(BmpCanvasTest, ClearAllLeavesTheSelectionToolAndUndoes) {
    Fill(GuiRect(3, 3, 9, 9));
    const auto before = Bytes();
    canvas->ClearAll();
    EXPECT_EQ(canvas->CurrentToolId(), kSelect);
    EXPECT_EQ(InkCount(GuiRect(0, 0, kWidth - 1, kHeight - 1)), 0);
    canvas->UndoRecord()->Run();
    EXPECT_EQ(Bytes(), before);
}

TEST_F(BmpCanvasTest, InvertWithThePencilChangesNothing) {
    Fill(GuiRect(3, 3, 9, 9));
    const auto before = Bytes();
    canvas->InvertSelection();
    EXPECT_EQ(Bytes(), before);
}

// The screen shows the picture magnified four times, only where visible.
TEST_F(BmpCanvasTest, TheScreenShowsThePictureMagnified) {
    Fill(GuiRect(1, 1, 2, 1));
    canvas->SetZoom(3);
    window->AddStatus(GuiStatus::kShown);
    canvas->AddStatus(GuiStatus::kShown);
    canvas->SetVisible(GuiRect::Intersection(canvas->Frame(), window->Frame()));
    canvas->Redraw();
    const GuiRaster& r = GuiGetScreen()->FrameBuffer().Raster();
    auto screenInk = [&](int x, int y) { return (r.rows[y][x / 8] & (0x80 >> (x % 8))) != 0; };
    const GuiRect f = canvas->Frame();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(screenInk(f.left + x, f.top + y), x >= 4 && x < 12 && y >= 4 && y < 8) << x << "," << y;
}

}  // namespace
}  // namespace tl
