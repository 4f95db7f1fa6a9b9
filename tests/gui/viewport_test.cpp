// Clip records of windows and drawing through them.
#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_state.h"
#include "support/gui_pixels.h"
#include "support/gui_screen_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

using ViewportTest = GuiScreenFixture;

std::vector<GuiRect> Records(const GuiObject* window) {
    std::vector<GuiRect> out;
    for (GuiViewport* v = window->Viewports(); v; v = v->next) out.push_back(v->rect);
    return out;
}

const GuiPen kInk{1, 0, 0};

TEST_F(ViewportTest, RootAroundOneChild) {
    GuiObject* child = AddWindow(root.get(), GuiRect(10, 10, 59, 49));
    EXPECT_EQ(Records(root.get()),
              (std::vector<GuiRect>{GuiRect(0, 10, 9, 49), GuiRect(60, 10, 159, 49),
                                    GuiRect(0, 50, 159, 239), GuiRect(0, 0, 159, 9)}));
    EXPECT_EQ(Records(child), (std::vector<GuiRect>{GuiRect(10, 10, 59, 49)}));
}

// Records are built by the screen that draws: the root's at its first drawing,
// and after a change made while no screen was installed.
TEST_F(ViewportTest, TheDrawingScreenBuildsRecordsItLacks) {
    const GuiRect whole(0, 0, 159, 239);
    EXPECT_EQ(root->Viewports(), nullptr);
    BeginWholeScreen();
    screen->DrawRectangle(root.get(), whole, GuiPen{1, 1, GuiPen::kFilled}, 0, kGuiModeCopy);
    screen->EndDraw();
    EXPECT_TRUE(test::IsExactlyBlock(Raster(), 0, 0, 159, 239));

    GuiSetScreen(nullptr);
    AddWindow(root.get(), GuiRect(10, 10, 59, 49));
    GuiSetScreen(screen.get());
    screen->FrameBuffer().Fill(0x00);
    BeginWholeScreen();
    screen->DrawRectangle(root.get(), whole, GuiPen{1, 1, GuiPen::kFilled}, 0, kGuiModeCopy);
    screen->EndDraw();
    EXPECT_EQ(test::CountSet(Raster()), 160 * 240 - 50 * 40);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 10, 10), 0);
}

TEST_F(ViewportTest, ResizingTheRootRebuildsItsOwnRecords) {
    root->Resize(GuiRect(0, 0, 79, 119));
    EXPECT_EQ(Records(root.get()), (std::vector<GuiRect>{GuiRect(0, 0, 79, 119)}));
    root->Resize(GuiRect(0, 0, 159, 239));
    EXPECT_EQ(Records(root.get()), (std::vector<GuiRect>{GuiRect(0, 0, 159, 239)}));
}

TEST_F(ViewportTest, WindowCoveredByOneInFrontOfItsAncestorHasNoRecords) {
    GuiObject* back = AddWindow(root.get(), GuiRect(10, 60, 150, 200));
    GuiObject* inner = AddWindow(back, GuiRect(20, 70, 60, 110));
    GuiObject* front = AddWindow(root.get(), GuiRect(0, 0, 159, 120));
    EXPECT_TRUE(Records(inner).empty());
    EXPECT_EQ(Records(back), (std::vector<GuiRect>{GuiRect(10, 121, 150, 200)}));
    EXPECT_EQ(Records(front), (std::vector<GuiRect>{GuiRect(0, 0, 159, 120)}));

    BeginWholeScreen();
    screen->DrawLine(inner, 20, 70, 60, 110, kInk, 1, kGuiModeCopy);
    screen->DrawRectangle(inner, GuiRect(20, 70, 60, 110), GuiPen{1, 1, GuiPen::kFilled}, 1,
                          kGuiModeCopy);
    EXPECT_EQ(test::CountSet(Raster()), 0);
    EXPECT_EQ(screen->GetPixelClipped(inner, 30, 80), 0);
    // The back window draws only below the front one.
    screen->DrawLine(back, 10, 100, 10, 200, kInk, 1, kGuiModeCopy);
    screen->EndDraw();
    EXPECT_EQ(test::CountSet(Raster()), 80);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 10, 120), 0);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 10, 121), 1);
}

TEST_F(ViewportTest, LinesCrossingAWindowInFrontSkipIt) {
    GuiObject* back = AddWindow(root.get(), GuiRect(0, 0, 159, 239));
    GuiObject* front = AddWindow(root.get(), GuiRect(40, 40, 119, 119));
    EXPECT_EQ(Records(back).size(), 4u);
    BeginWholeScreen();
    for (int i = 0; i < 160; i += 8)
        screen->DrawLine(back, i, 0, 159 - i, 239, kInk, 1, kGuiModeCopy);
    screen->DrawRectangle(front, GuiRect(40, 40, 119, 119), GuiPen{1, 0, GuiPen::kFilled}, 1,
                          kGuiModeCopy);
    screen->DrawLine(front, 0, 0, 159, 159, kInk, 3, kGuiModeCopy);
    screen->EndDraw();
    // Inside the front window only its own drawing shows: the frame and the
    // diagonal, clipped to its visible rectangle.
    for (int y = 41; y <= 118; ++y)
        for (int x = 41; x <= 118; ++x) {
            const int d = y - x;
            const bool onDiagonal = d >= -2 && d <= 2;
            if (!onDiagonal) {
                ASSERT_EQ(GuiRasterGetPixel(Raster(), x, y), 0) << x << "," << y;
            }
        }
    EXPECT_TRUE(test::MatchesGolden(Raster(), "viewport_front_window"));
}

TEST_F(ViewportTest, ReleaseReturnsRecordsOnce) {
    GuiObject* a = AddWindow(root.get(), GuiRect(10, 10, 59, 49));
    AddWindow(a, GuiRect(20, 20, 30, 30));
    const size_t freeBefore = screen->FreeViewportCount();
    const size_t held = Records(a).size() + Records(a->FirstChild()).size();
    EXPECT_EQ(held, 5u);
    screen->ReleaseViewports(a);
    EXPECT_TRUE(Records(a).empty());
    EXPECT_TRUE(Records(a->FirstChild()).empty());
    EXPECT_EQ(screen->FreeViewportCount(), freeBefore + held);
    screen->ReleaseViewports(a);
    EXPECT_EQ(screen->FreeViewportCount(), freeBefore + held);
    // Records are recycled, and removing the window gives the root its whole area back.
    screen->RebuildViewports(a);
    root->Remove(a, false);
    EXPECT_EQ(Records(root.get()), (std::vector<GuiRect>{GuiRect(0, 0, 159, 239)}));
    EXPECT_EQ(screen->ViewportRecordCount(), 32);
    delete a;
}

TEST_F(ViewportTest, PoolGrowsAndSurvivesAFailedBlock) {
    // Each small window in a row splits the root further.
    for (int y : {100, 130})
        for (int i = 0; i < 12; ++i)
            AddWindow(root.get(), GuiRect(int16_t(2 + i * 13), int16_t(y), int16_t(10 + i * 13),
                                          int16_t(y + 10)));
    EXPECT_EQ(screen->ViewportRecordCount(), 64);
    size_t total = Records(root.get()).size();
    for (GuiObject* c = root->FirstChild(); c; c = c->NextSibling()) total += Records(c).size();
    EXPECT_GT(total, 32u);
    EXPECT_EQ(screen->FreeViewportCount() + total, 64u);

    // With no block to be had the build keeps what it could take, and drawing
    // stays inside the records that exist.
    GuiGlobals().allocationBudget = 0;
    for (int i = 0; i < 12; ++i)
        AddWindow(root.get(), GuiRect(int16_t(2 + i * 13), 150, int16_t(10 + i * 13), 160));
    EXPECT_EQ(screen->ViewportRecordCount(), 64);
    EXPECT_EQ(screen->FreeViewportCount(), 0u);
    BeginWholeScreen();
    screen->DrawRectangle(root.get(), GuiRect(0, 0, 159, 239), GuiPen{1, 1, GuiPen::kFilled}, 0,
                          kGuiModeCopy);
    screen->EndDraw();
    EXPECT_LT(test::CountSet(Raster()), 160 * 240);
}

TEST_F(ViewportTest, DrawAreaClip) {
    GuiRect r(-5, -5, 300, 300);
    EXPECT_FALSE(screen->ClipToDrawArea(r, root->Visible()));  // outside a sequence
    EXPECT_EQ(r, GuiRect(-5, -5, 300, 300));
    screen->BeginDraw(nullptr);
    EXPECT_FALSE(screen->ClipToDrawArea(r, root->Visible()));  // nothing invalid
    screen->Invalidate(GuiRect(10, 20, 100, 200));
    EXPECT_TRUE(screen->ClipToDrawArea(r, GuiRect(0, 0, 50, 239)));
    EXPECT_EQ(r, GuiRect(10, 20, 50, 200));
    GuiRect apart(120, 0, 130, 10);
    EXPECT_FALSE(screen->ClipToDrawArea(apart, root->Visible()));
    GuiRect o(-5, -5, 300, 300);
    EXPECT_TRUE(screen->ClipToObject(o, GuiRect(0, 0, 50, 239)));
    EXPECT_EQ(o, GuiRect(0, 0, 50, 239));
    screen->EndDraw();
    // Outside a sequence a line draws nothing.
    screen->DrawLine(root.get(), 0, 0, 159, 239, kInk, 1, kGuiModeCopy);
    screen->DrawRectangle(root.get(), GuiRect(0, 0, 9, 9), GuiPen{1, 1, GuiPen::kFilled}, 1,
                          kGuiModeCopy);
    EXPECT_EQ(test::CountSet(Raster()), 0);
}

TEST_F(ViewportTest, SinglePixelsThroughRecords) {
    GuiObject* back = AddWindow(root.get(), GuiRect(0, 0, 99, 99));
    GuiObject* front = AddWindow(root.get(), GuiRect(50, 50, 149, 149));
    screen->BeginDraw(nullptr);
    screen->Invalidate(GuiRect(0, 0, 79, 79));
    screen->PutPixelClipped(back, 10, 10, 1, kGuiModeCopy);  // visible
    screen->PutPixelClipped(back, 60, 60, 1, kGuiModeCopy);  // under the front window
    screen->PutPixelClipped(front, 60, 60, 1, kGuiModeCopy);
    screen->PutPixelClipped(front, 90, 60, 1, kGuiModeCopy);  // outside the invalid area
    screen->PutPixelClipped(back, 120, 10, 1, kGuiModeCopy);  // outside its visible rectangle
    EXPECT_EQ(test::SetPixels(Raster()), (test::PixelList{{10, 10}, {60, 60}}));
    EXPECT_EQ(screen->GetPixelClipped(back, 10, 10), 1);
    EXPECT_EQ(screen->GetPixelClipped(back, 60, 60), 0);
    EXPECT_EQ(screen->GetPixelClipped(front, 60, 60), 1);
    screen->EndDraw();
    // Once blitted the invalid area counts as empty.
    screen->PutPixelClipped(back, 11, 11, 1, kGuiModeCopy);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 11, 11), 0);
    // A hidden object neither draws nor reads.
    front->RemoveStatus(GuiStatus::kShown);
    EXPECT_EQ(screen->GetPixelClipped(front, 60, 60), 0);
}

}  // namespace
}  // namespace tl
