// Raw lines: end points, symmetry, thickness and dash patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "gui/gui_frame_buffer.h"
#include "gui/gui_line_raster.h"
#include "support/gui_pixels.h"

namespace tl {
namespace {

using test::CountSet;
using test::RowRuns;
using test::SetPixels;
using Runs = std::vector<std::pair<int, int>>;

const GuiClipBox kWholeScreen{0, 0, 159, 239};

struct LineFixture : ::testing::Test {
    GuiFrameBuffer fb{160, 240};
    GuiRaster r = fb.Raster();
};

using DrawLine = LineFixture;

TEST_F(DrawLine, ShallowLineRowsAndEndPointOrder) {
    GuiRasterLine(r, 2, 2, 20, 9, kWholeScreen, 1, 1, kGuiModeCopy);
    EXPECT_EQ(CountSet(r), 19);
    const Runs rows[] = {{{2, 3}},   {{4, 5}},   {{6, 8}},   {{9, 10}},
                         {{11, 13}}, {{14, 16}}, {{17, 18}}, {{19, 20}}};
    for (int y = 2; y <= 9; ++y) EXPECT_EQ(RowRuns(r, y), rows[y - 2]) << "row " << y;

    GuiFrameBuffer reversed(160, 240);
    GuiRasterLine(reversed.Raster(), 20, 9, 2, 2, kWholeScreen, 1, 1, kGuiModeCopy);
    EXPECT_EQ(SetPixels(reversed.Raster()), SetPixels(r));
}

// For many lines: one pixel per step of the major axis, the same pixels in
// both directions, and the near half placed by the closed form
// y1 + sy * floor(((adx >> 1) + k * ady) / adx).
TEST_F(DrawLine, EveryLineIsReversibleAndFollowsTheClosedForm) {
    const int ends[][4] = {{0, 0, 17, 5},    {40, 3, 5, 30},    {10, 100, 11, 7}, {3, 3, 50, 50},
                           {150, 10, 0, 12}, {80, 80, 79, 200}, {7, 9, 64, 8},    {30, 30, 20, 29}};
    for (const auto& e : ends) {
        GuiFrameBuffer a(160, 240), b(160, 240);
        GuiRasterLine(a.Raster(), e[0], e[1], e[2], e[3], kWholeScreen, 1, 1, kGuiModeCopy);
        GuiRasterLine(b.Raster(), e[2], e[3], e[0], e[1], kWholeScreen, 1, 1, kGuiModeCopy);
        const int adx = std::abs(e[2] - e[0]), ady = std::abs(e[3] - e[1]);
        EXPECT_EQ(CountSet(a.Raster()), std::max(adx, ady) + 1);
        EXPECT_EQ(SetPixels(a.Raster()), SetPixels(b.Raster()));
        if (adx >= ady) {
            const bool swap = e[0] > e[2];
            const int x1 = swap ? e[2] : e[0], y1 = swap ? e[3] : e[1], y2 = swap ? e[1] : e[3];
            const int sy = (y2 > y1) - (y2 < y1);
            for (int k = 0; k <= adx / 2; ++k)
                EXPECT_EQ(
                    GuiRasterGetPixel(a.Raster(), x1 + k, y1 + sy * (((adx >> 1) + k * ady) / adx)),
                    1)
                    << "line " << e[0] << "," << e[1] << " - " << e[2] << "," << e[3] << " step "
                    << k;
        }
    }
}

TEST_F(DrawLine, ThicknessAcrossTheMajorAxis) {
    struct Case {
        bool pattern;
        int width, across, above;  // pixels per column, and how many lie above the centre
    };
    const Case cases[] = {{false, 1, 1, 0}, {false, 2, 3, 1}, {false, 3, 4, 1}, {false, 4, 5, 2},
                          {true, 1, 1, 0},  {true, 2, 3, 1},  {true, 3, 3, 1},  {true, 4, 5, 2}};
    for (const Case& c : cases) {
        GuiFrameBuffer fb2(160, 240);
        GuiRaster t = fb2.Raster();
        if (c.pattern)
            GuiRasterPatternLine(t, 10, 50, 90, 60, kWholeScreen, 1, c.width, 0xFFFFFFFF,
                                 kGuiModeCopy);
        else
            GuiRasterLine(t, 10, 50, 90, 60, kWholeScreen, 1, c.width, kGuiModeCopy);
        GuiFrameBuffer thin(160, 240);
        GuiRasterLine(thin.Raster(), 10, 50, 90, 60, kWholeScreen, 1, 1, kGuiModeCopy);
        for (int x = 10; x <= 90; ++x) {
            int count = 0, top = 999, centre = -1;
            for (int y = 0; y < 240; ++y) {
                if (GuiRasterGetPixel(t, x, y)) {
                    ++count;
                    top = std::min(top, y);
                }
                if (GuiRasterGetPixel(thin.Raster(), x, y)) centre = y;
            }
            ASSERT_EQ(count, c.across)
                << "width " << c.width << " pattern " << c.pattern << " column " << x;
            ASSERT_EQ(centre - top, c.above) << "width " << c.width << " column " << x;
        }
    }
}

TEST_F(DrawLine, AxisLinesAreTheClipRun) {
    // The caller passes the clipped bounding box: its run is drawn, width rows down.
    GuiRasterLine(r, 5, 7, 40, 7, GuiClipBox{12, 7, 30, 7}, 1, 3, kGuiModeCopy);
    EXPECT_EQ(CountSet(r), 19 * 3);
    EXPECT_EQ(RowRuns(r, 9), (Runs{{12, 30}}));
    fb.Fill(0);
    GuiRasterLine(r, 4, 0, 4, 100, GuiClipBox{4, 10, 4, 20}, 1, 2, kGuiModeCopy);
    EXPECT_EQ(CountSet(r), 11 * 2);
    EXPECT_EQ(RowRuns(r, 10), (Runs{{4, 5}}));
}

TEST_F(DrawLine, DiagonalsAreClippedPixelByPixel) {
    const GuiClipBox clip{10, 5, 15, 100};
    GuiRasterLine(r, 2, 2, 20, 9, clip, 1, 1, kGuiModeCopy);
    EXPECT_EQ(SetPixels(r),
              (test::PixelList{{10, 5}, {11, 6}, {12, 6}, {13, 6}, {14, 7}, {15, 7}}));
}

TEST_F(DrawLine, PatternRunsFromBothEnds) {
    // A set bit 31 only: steps 0 and 32 from each end; the middle (step 50) uses bit 13.
    GuiRasterPatternLine(r, 0, 0, 100, 0, kWholeScreen, 1, 1, 0x80000000u, kGuiModeCopy);
    EXPECT_EQ(SetPixels(r), (test::PixelList{{0, 0}, {32, 0}, {68, 0}, {100, 0}}));
    fb.Fill(0);
    GuiRasterPatternLine(r, 0, 0, 100, 0, kWholeScreen, 1, 1, 1u << 13, kGuiModeCopy);
    EXPECT_EQ(SetPixels(r), (test::PixelList{{18, 0}, {50, 0}, {82, 0}}));
    fb.Fill(0);
    GuiRasterPatternLine(r, 7, 3, 7, 3, kWholeScreen, 1, 1, 0x80000000u, kGuiModeCopy);
    EXPECT_EQ(SetPixels(r), (test::PixelList{{7, 3}}));
}

}  // namespace
}  // namespace tl
