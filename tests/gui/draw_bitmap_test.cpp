// Bitmaps through the clipping: direct and clipped drawing, tiling, drawing
// redirected into a bitmap, captures drawn back, and moving screen areas.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/gui_bitmap_raster.h"
#include "gui/gui_font_table.h"
#include "support/gui_pixels.h"
#include "support/gui_screen_fixture.h"

namespace tl {
namespace {

using test::IsExactlyBlock;
using test::PixelList;
using test::SetPixels;

const GuiPen kInk{1, 0, 0};

struct BitmapDeleter {
    void operator()(GuiBitmap* b) const { GuiBitmapDelete(b); }
};
using BitmapPtr = std::unique_ptr<GuiBitmap, BitmapDeleter>;

struct DrawBitmap : GuiScreenFixture {
    // A one-bit bitmap of ink.
    BitmapPtr Solid(int w, int h) {
        BitmapPtr b(screen->CreateBitmap(w, h));
        std::fill(b->data, b->data + GuiBitmapDataBytes(*b), 0xFF);
        return b;
    }
    void Clear() { screen->FrameBuffer().Fill(0); }
    // The set pixels of a bitmap.
    static PixelList BitmapPixels(const GuiBitmap& b) {
        std::vector<uint8_t*> rows;
        return SetPixels(GuiBitmapTarget(b, rows));
    }
};

TEST_F(DrawBitmap, DirectDrawsAtOnceClippedToTheClient) {
    auto* box = new GuiObject(GuiRect(20, 20, 59, 59), 0, GuiBorder::kThin);
    box->InitClient();  // (21, 21)-(58, 58)
    root->Add(box, false);
    const BitmapPtr b = Solid(16, 16);
    // No drawing sequence is open.
    screen->DrawBitmap(box, 50, 10, b.get(), 1, kGuiModeCopy);
    EXPECT_TRUE(IsExactlyBlock(Raster(), 50, 21, 58, 25));
    Clear();
    screen->DrawBitmap(box, 50, 10, b.get(), 0, kGuiModeCopy);
    EXPECT_EQ(test::CountSet(Raster()), 0);
    // Nothing for a hidden object, a null object or a null bitmap.
    box->RemoveStatus(GuiStatus::kShown);
    screen->DrawBitmap(box, 50, 10, b.get(), 1, kGuiModeCopy);
    screen->DrawBitmap(nullptr, 50, 10, b.get(), 1, kGuiModeCopy);
    screen->DrawBitmap(root.get(), 50, 10, nullptr, 1, kGuiModeCopy);
    EXPECT_EQ(test::CountSet(Raster()), 0);
}

TEST_F(DrawBitmap, ClippedDrawingLeavesWhatAWindowInFrontCovers) {
    GuiObject* back = AddWindow(root.get(), GuiRect(10, 10, 69, 69));
    AddWindow(root.get(), GuiRect(40, 0, 100, 100));
    const BitmapPtr b = Solid(48, 48);
    BeginWholeScreen();
    screen->DrawBitmap(back, 10, 10, b.get(), 0, kGuiModeCopy);
    EXPECT_TRUE(IsExactlyBlock(Raster(), 10, 10, 39, 57));
    // Drawn directly, the bitmap ignores the window in front.
    Clear();
    screen->DrawBitmap(back, 10, 10, b.get(), 1, kGuiModeCopy);
    EXPECT_TRUE(IsExactlyBlock(Raster(), 10, 10, 57, 57));
    screen->EndDraw();
}

TEST_F(DrawBitmap, TilesStartAtTheRectanglesCorner) {
    // Each 3 x 2 tile has only its top-left pixel set.
    const BitmapPtr tile(screen->CreateBitmap(3, 2));
    tile->data[0] = 0x80;
    auto* box = new GuiObject(GuiRect(0, 0, 12, 239), 0, 0);
    root->Add(box, false);
    BeginWholeScreen();
    screen->TileBitmap(box, GuiRect(5, 7, 15, 11), tile.get());
    screen->EndDraw();
    PixelList expected;
    for (int y : {7, 9, 11})
        for (int x : {5, 8, 11}) expected.emplace_back(x, y);  // x = 14 is outside the box
    EXPECT_EQ(SetPixels(Raster()), expected);
    EXPECT_EQ(box->Visible(), GuiRect(0, 0, 12, 239));
}

TEST_F(DrawBitmap, RedirectedDrawingLandsInTheBitmapOnly) {
    const std::vector<uint32_t> triangle = {GuiPackPoint(30, 2), GuiPackPoint(38, 20),
                                            GuiPackPoint(22, 20), GuiPackPoint(30, 2)};
    auto drawScene = [&] {
        screen->DrawLine(root.get(), 0, 0, 39, 29, kInk, 1, kGuiModeCopy);
        screen->DrawRectangle(root.get(), GuiRect(2, 15, 50, 26), kInk, 1, kGuiModeCopy);
        screen->FillPolygon(root.get(), GuiRect(22, 2, 38, 20), triangle, 1);
        screen->DrawText(root.get(), 4, 4, "Pq", kInk, GuiBuiltinFont(29));
    };
    // The same scene on the screen, for comparison.
    BeginWholeScreen();
    drawScene();
    screen->EndDraw();
    PixelList onScreen;
    for (auto [x, y] : SetPixels(Raster()))
        if (x < 40 && y < 30) onScreen.emplace_back(x, y);
    Clear();

    BitmapPtr target(screen->CreateBitmap(40, 30));
    BitmapPtr other(screen->CreateBitmap(40, 30));
    // Neither a drawing sequence nor an invalid area is needed.
    screen->BeginBitmapDraw(root.get(), target.get());
    screen->BeginBitmapDraw(root.get(), other.get());  // ignored
    EXPECT_TRUE(screen->IsRedirected());
    EXPECT_EQ(screen->BitmapTargetRect(), GuiRect(0, 0, 39, 29));
    drawScene();
    screen->EndBitmapDraw(root.get());
    EXPECT_FALSE(screen->IsRedirected());
    EXPECT_EQ(BitmapPixels(*target), onScreen);
    EXPECT_TRUE(BitmapPixels(*other).empty());
    EXPECT_EQ(test::CountSet(Raster()), 0);

    // Drawing is back on the screen.
    BeginWholeScreen();
    screen->DrawLine(root.get(), 0, 0, 5, 0, kInk, 1, kGuiModeCopy);
    screen->EndDraw();
    EXPECT_TRUE(IsExactlyBlock(Raster(), 0, 0, 5, 0));
}

TEST_F(DrawBitmap, OnlyAOneBitBitmapWithPixelsReceivesDrawing) {
    BitmapPtr eight(screen->GuiDisplay::CreateBitmap(16, 4));
    BitmapPtr coded(screen->CreateBitmap(16, 4));
    coded->flags = GuiBitmap::kRunLength;
    coded->codedSize = 8;
    GuiBitmap empty;
    for (GuiBitmap* b : {eight.get(), coded.get(), &empty}) {
        const std::vector<uint8_t> before(b->data, b->data + GuiBitmapDataBytes(*b));
        screen->BeginBitmapDraw(root.get(), b);
        EXPECT_FALSE(screen->IsRedirected());
        BeginWholeScreen();
        screen->DrawLine(root.get(), 0, 0, 15, 0, kInk, 1, kGuiModeCopy);
        screen->EndDraw();
        EXPECT_TRUE(IsExactlyBlock(Raster(), 0, 0, 15, 0));
        EXPECT_EQ(std::vector<uint8_t>(b->data, b->data + before.size()), before);
        screen->EndBitmapDraw(root.get());  // nothing to end
        Clear();
    }
}

TEST_F(DrawBitmap, SinglePixelsIntoABitmapStillNeedTheInvalidArea) {
    BitmapPtr target(screen->CreateBitmap(16, 16));
    screen->BeginBitmapDraw(root.get(), target.get());
    screen->PutPixelClipped(root.get(), 3, 3, 1, kGuiModeCopy);
    EXPECT_TRUE(BitmapPixels(*target).empty());
    screen->Invalidate(GuiRect(0, 0, 30, 4));
    screen->PutPixelClipped(root.get(), 3, 3, 1, kGuiModeCopy);
    screen->PutPixelClipped(root.get(), 20, 3, 1, kGuiModeCopy);  // outside the bitmap
    EXPECT_EQ(screen->GetPixelClipped(root.get(), 3, 3), 1);
    screen->EndBitmapDraw(root.get());
    EXPECT_EQ(BitmapPixels(*target), (PixelList{{3, 3}}));
    EXPECT_EQ(test::CountSet(Raster()), 0);
}

TEST_F(DrawBitmap, ACaptureDrawnBackRestoresThePixels) {
    for (int i = 0; i < 40; ++i) screen->PutPixel(2 + i * 3 % 29, 5 + i % 6, 1, kGuiModeCopy);
    const PixelList before = SetPixels(Raster());
    CapturedImage capture;
    GuiRect r(3, 5, 30, 10);
    screen->CaptureRect(capture, r);
    ASSERT_EQ(capture.valid, 1u);
    Clear();
    screen->DrawCapturedImage(root.get(), capture, 1);
    EXPECT_EQ(SetPixels(Raster()), before);

    // An invalid capture draws nothing.
    Clear();
    capture.valid = 0;
    screen->DrawCapturedImage(root.get(), capture, 1);
    EXPECT_EQ(test::CountSet(Raster()), 0);
}

TEST_F(DrawBitmap, CapturesWhileRedirectedStayInsideTheBitmap) {
    BitmapPtr target(screen->CreateBitmap(10, 4));
    target->data[2] = 0x40;  // pixel (1, 1)
    screen->BeginBitmapDraw(root.get(), target.get());
    CapturedImage capture;
    GuiRect r(0, 0, 159, 239);
    screen->CaptureRect(capture, r);
    EXPECT_EQ(r, GuiRect(0, 0, 15, 3));
    ASSERT_EQ(capture.valid, 1u);
    EXPECT_EQ(capture.image.data[2], 0x40);
    // Moved within the bitmap.
    screen->ScrollRect(root.get(), GuiRect(0, 0, 9, 1), 0, 2);
    screen->EndBitmapDraw(root.get());
    EXPECT_EQ(BitmapPixels(*target), (PixelList{{1, 1}, {1, 3}}));
}

// A mark in rows 20..27 of columns 16..31 is moved 20 rows down, to where a
// window in front covers columns 24..31.
TEST_F(DrawBitmap, ScrollingMovesAtOnceOrOnlyWhereDrawingMayGo) {
    const struct {
        bool visibleOnly;
        int invalidBottom;
        int lastColumn, lastRow;  // of the moved mark
    } cases[] = {
        {false, 239, 31, 47},
        {false, 43, 31, 47},  // the source lies in the invalid area; the move is at once
        {true, 239, 23, 47},
        {true, 43, 23, 43},
    };
    AddWindow(root.get(), GuiRect(24, 40, 60, 60));
    for (const auto& c : cases) {
        Clear();
        screen->HorizontalLineRaw(16, 31, 20, 1, 8, kGuiModeCopy);
        screen->BeginDraw(root.get());
        screen->Invalidate(GuiRect(0, 0, 159, int16_t(c.invalidBottom)));
        if (c.visibleOnly)
            screen->ScrollRectVisible(root.get(), GuiRect(16, 20, 31, 27), 16, 40);
        else
            screen->ScrollRect(root.get(), GuiRect(16, 20, 31, 27), 16, 40);
        screen->EndDraw();
        PixelList moved;
        for (auto [x, y] : SetPixels(Raster()))
            if (y >= 40) moved.emplace_back(x, y);
        PixelList expected;
        for (int y = 40; y <= c.lastRow; ++y)
            for (int x = 16; x <= c.lastColumn; ++x) expected.emplace_back(x, y);
        EXPECT_EQ(moved, expected) << c.visibleOnly << " " << c.invalidBottom;
    }
    // Outside a drawing sequence nothing moves.
    Clear();
    screen->HorizontalLineRaw(16, 31, 20, 1, 8, kGuiModeCopy);
    screen->ScrollRect(root.get(), GuiRect(16, 20, 31, 27), 16, 40);
    EXPECT_TRUE(IsExactlyBlock(Raster(), 16, 20, 31, 27));
}

}  // namespace
}  // namespace tl
