// Clipped lines, rectangles and polygons on the screen.
#include <gtest/gtest.h>

#include <vector>

#include "support/gui_pixels.h"
#include "support/gui_screen_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

using test::CountSet;
using test::IsExactlyBlock;
using test::RowRuns;
using Runs = std::vector<std::pair<int, int>>;

struct DrawShapes : GuiScreenFixture {
    DrawShapes() { BeginWholeScreen(); }
    ~DrawShapes() override { screen->EndDraw(); }
    GuiObject* Root() { return root.get(); }
};

const GuiPen kInk{1, 0, 0};
const GuiPen kSolid{1, 1, GuiPen::kFilled};

std::vector<uint32_t> Points(std::initializer_list<std::pair<int, int>> xy) {
    std::vector<uint32_t> out;
    for (auto [x, y] : xy) out.push_back(GuiPackPoint(int16_t(x), int16_t(y)));
    return out;
}

TEST_F(DrawShapes, ThickLinesShorterThanTheirWidthAreBlocks) {
    screen->DrawLine(Root(), 10, 10, 12, 40, kInk, 5, kGuiModeCopy);
    EXPECT_TRUE(IsExactlyBlock(Raster(), 9, 10, 13, 40));
    screen->FrameBuffer().Fill(0);
    // dy = 3 < 5: six rows from the centre row 52 less two.
    screen->DrawLine(Root(), 30, 50, 90, 53, kInk, 6, kGuiModeCopy);
    EXPECT_TRUE(IsExactlyBlock(Raster(), 30, 50, 90, 55));
}

TEST_F(DrawShapes, ThickAxisLinesGrowDownAndRight) {
    screen->DrawLine(Root(), 40, 50, 10, 50, kInk, 3, kGuiModeCopy);
    EXPECT_TRUE(IsExactlyBlock(Raster(), 10, 50, 40, 52));
    screen->FrameBuffer().Fill(0);
    screen->DrawLine(Root(), 7, 90, 7, 60, kInk, 2, kGuiModeCopy);
    EXPECT_TRUE(IsExactlyBlock(Raster(), 7, 60, 8, 90));
    screen->FrameBuffer().Fill(0);
    screen->DrawLine(Root(), 7, 60, 7, 60, kInk, 1, kGuiModeCopy);
    EXPECT_TRUE(IsExactlyBlock(Raster(), 7, 60, 7, 60));
    screen->DrawLine(Root(), 0, 0, 50, 50, kInk, 0, kGuiModeCopy);  // no width: nothing
    EXPECT_EQ(CountSet(Raster()), 1);
}

TEST_F(DrawShapes, ThickDiagonalIsCutAtItsCentreLineBox) {
    screen->DrawLine(Root(), 20, 20, 60, 30, kInk, 4, kGuiModeCopy);
    int inside = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 160; ++x)
            if (GuiRasterGetPixel(Raster(), x, y)) {
                ASSERT_TRUE(x >= 20 && x <= 60 && y >= 20 && y <= 30) << x << "," << y;
                ++inside;
            }
    // Five pixels across (width 4) in every column, less what the box cuts at
    // both ends: the first column keeps its centre row and the two below.
    EXPECT_EQ(RowRuns(Raster(), 20).front().first, 20);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 20, 22), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 20, 23), 0);
    EXPECT_LT(inside, 41 * 5);
}

TEST_F(DrawShapes, ThickRectangleFrameAndFill) {
    screen->DrawRectangle(Root(), GuiRect(10, 10, 29, 19), GuiPen{1, 0, GuiPen::kFilled}, 3,
                          kGuiModeCopy);
    for (int y : {10, 11, 12, 17, 18, 19}) EXPECT_EQ(RowRuns(Raster(), y), (Runs{{10, 29}})) << y;
    for (int y = 13; y <= 16; ++y) EXPECT_EQ(RowRuns(Raster(), y), (Runs{{10, 12}, {27, 29}})) << y;
    EXPECT_EQ(CountSet(Raster()), 200 - 14 * 4);
    screen->FrameBuffer().Fill(0);
    screen->DrawRectangle(Root(), GuiRect(10, 10, 29, 19), GuiPen{0, 1, GuiPen::kFilled}, 3,
                          kGuiModeCopy);
    EXPECT_TRUE(IsExactlyBlock(Raster(), 13, 13, 26, 16));
    // Without the fill flag only the frame is drawn.
    screen->FrameBuffer().Fill(0xFF);
    screen->DrawRectangle(Root(), GuiRect(10, 10, 29, 19), GuiPen{0, 0, 0}, 3, kGuiModeCopy);
    EXPECT_EQ(CountSet(Raster()), 160 * 240 - (200 - 14 * 4));
}

TEST_F(DrawShapes, ThinRectangleDrawsOnlyTheSidesItsPieceTouches) {
    GuiObject* back = AddWindow(Root(), GuiRect(0, 0, 159, 239));
    AddWindow(Root(), GuiRect(40, 0, 159, 239));  // hides the right part of the rectangle
    screen->DrawRectangle(back, GuiRect(10, 10, 59, 29), GuiPen{1, 0, GuiPen::kFilled}, 1,
                          kGuiModeCopy);
    EXPECT_EQ(RowRuns(Raster(), 10), (Runs{{10, 39}}));
    EXPECT_EQ(RowRuns(Raster(), 20), (Runs{{10, 10}}));  // no right side at x = 39
    EXPECT_EQ(RowRuns(Raster(), 29), (Runs{{10, 39}}));
    EXPECT_EQ(CountSet(Raster()), 30 + 30 + 18);
}

TEST_F(DrawShapes, DottedRectangleUndoesItselfAndKeepsClippedSidesOff) {
    screen->XorDottedRect(Root(), GuiRect(3, 3, 20, 12));
    const int once = CountSet(Raster());
    EXPECT_GT(once, 0);
    // Odd x of the top row; the sides' first dots invert the corner at x = 3 back.
    EXPECT_EQ(RowRuns(Raster(), 3),
              (Runs{{5, 5}, {7, 7}, {9, 9}, {11, 11}, {13, 13}, {15, 15}, {17, 17}, {19, 20}}));
    screen->XorDottedRect(Root(), GuiRect(3, 3, 20, 12));
    EXPECT_EQ(CountSet(Raster()), 0);
    screen->XorDottedRect(Root(), GuiRect(-10, 3, 20, 12));  // left side clipped away
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 0, 5), 0);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 20, 5), 1);
}

TEST_F(DrawShapes, TriangleFillRows) {
    screen->FillPolygon(Root(), GuiRect(10, 10, 20, 20), Points({{10, 10}, {20, 10}, {10, 20}}), 1);
    EXPECT_EQ(RowRuns(Raster(), 10), (Runs{{10, 19}}));
    EXPECT_EQ(RowRuns(Raster(), 19), (Runs{{10, 10}}));
    EXPECT_TRUE(RowRuns(Raster(), 20).empty());
    EXPECT_EQ(CountSet(Raster()), 55);
}

TEST_F(DrawShapes, PolygonOutlineAndFill) {
    // Same outline and fill colour: the fill alone (an open point list is closed).
    screen->DrawPolygon(Root(), Points({{10, 10}, {20, 10}, {10, 20}}),
                        GuiPen{1, 1, GuiPen::kFilled}, 1);
    EXPECT_EQ(CountSet(Raster()), 55);
    // An outline of another colour is drawn over the fill, edges included.
    screen->FrameBuffer().Fill(0);
    screen->DrawPolygon(Root(), Points({{10, 10}, {20, 10}, {10, 20}}),
                        GuiPen{1, 0, GuiPen::kFilled}, 1);
    EXPECT_EQ(RowRuns(Raster(), 10), (Runs{{10, 20}}));
    EXPECT_EQ(RowRuns(Raster(), 15), (Runs{{10, 10}, {15, 15}}));
    EXPECT_EQ(RowRuns(Raster(), 20), (Runs{{10, 10}}));
    // Unfilled: edges only; a single point draws nothing.
    screen->FrameBuffer().Fill(0);
    screen->DrawPolygon(Root(), Points({{30, 30}, {50, 30}, {50, 50}, {30, 30}}), kInk, 1);
    EXPECT_EQ(RowRuns(Raster(), 30), (Runs{{30, 50}}));
    EXPECT_EQ(RowRuns(Raster(), 40), (Runs{{40, 40}, {50, 50}}));
    screen->FrameBuffer().Fill(0);
    screen->DrawPolygon(Root(), Points({{30, 30}}), kInk, 1);
    EXPECT_EQ(CountSet(Raster()), 0);
}

TEST_F(DrawShapes, PatternLinesIgnoreTheShownState) {
    GuiObject* w = AddWindow(Root(), GuiRect(0, 0, 159, 239));
    w->RemoveStatus(GuiStatus::kShown);
    screen->DrawLine(w, 0, 5, 100, 5, kInk, 1, kGuiModeCopy);
    EXPECT_EQ(CountSet(Raster()), 0);
    screen->DrawPatternLine(w, 0, 5, 100, 5, kInk, 1, 0xF0F0F0F0u, kGuiModeCopy);
    // Steps 0-3, 8-11, ... from each end (26 steps of 50), and the middle
    // step 50 takes bit 13, which is set.
    EXPECT_EQ(CountSet(Raster()), 2 * 26 + 1);
    screen->FrameBuffer().Fill(0);
    screen->DrawPatternFrame(w, GuiRect(10, 10, 30, 20), kInk, 1, 0xFFFFFFFFu);
    EXPECT_EQ(CountSet(Raster()), 2 * 21 + 2 * 9);
}

TEST_F(DrawShapes, SceneGolden) {
    screen->DrawRectangle(Root(), GuiRect(4, 4, 155, 235), kInk, 1, kGuiModeCopy);
    screen->DrawRectangle(Root(), GuiRect(10, 10, 69, 49), GuiPen{1, 0, GuiPen::kFilled}, 3,
                          kGuiModeCopy);
    screen->DrawRectangle(Root(), GuiRect(80, 10, 149, 49), kSolid, 1, kGuiModeCopy);
    screen->DrawRectangle(Root(), GuiRect(90, 20, 139, 39), kSolid, 0, kGuiModeInvert);
    for (int w = 1; w <= 4; ++w)
        screen->DrawLine(Root(), 10, 60 + w * 12, 70, 64 + w * 22, kInk, w, kGuiModeCopy);
    screen->DrawLine(Root(), 10, 10 + 170, 12, 40 + 170, kInk, 5, kGuiModeCopy);
    screen->DrawPolygon(Root(), Points({{90, 70}, {150, 90}, {100, 130}}),
                        GuiPen{1, 0, GuiPen::kFilled}, 1);
    screen->DrawPolygon(Root(),
                        Points({{120, 140},
                                {130, 170},
                                {150, 175},
                                {130, 185},
                                {120, 215},
                                {110, 185},
                                {90, 175},
                                {110, 170}}),
                        kSolid, 1);
    screen->DrawPatternLine(Root(), 20, 225, 140, 200, kInk, 1, 0xFF00FF00u, kGuiModeCopy);
    screen->XorDottedRect(Root(), GuiRect(30, 180, 70, 215));
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 85, 15), 1);   // solid rectangle
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 100, 30), 0);  // inverted inside it
    // Row 196: frame, bar, dotted sides (even offset from 180), the star
    // between x = 110 + ceil(11 * 10 / 30) and 130 + ceil(-11 * 10 / 30) - 1, frame.
    EXPECT_EQ(RowRuns(Raster(), 196),
              (Runs{{4, 4}, {9, 13}, {30, 30}, {70, 70}, {114, 126}, {155, 155}}));
    EXPECT_TRUE(test::MatchesGolden(Raster(), "draw_scene"));
}

}  // namespace
}  // namespace tl
