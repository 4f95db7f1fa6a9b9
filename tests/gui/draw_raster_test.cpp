// Single pixels, spans and dotted lines on a one-bit target.
#include <gtest/gtest.h>

#include "gui/gui_frame_buffer.h"
#include "gui/gui_raster.h"
#include "support/gui_pixels.h"

namespace tl {
namespace {

using test::CountSet;
using test::RowRuns;

TEST(DrawRaster, FrameBufferRowsArePaddedToFourBytes) {
    EXPECT_EQ(GuiFrameBuffer::StrideFor(160), 20);
    EXPECT_EQ(GuiFrameBuffer::StrideFor(32), 4);
    // A width that is not a multiple of 8 still gets a byte for its last pixels.
    EXPECT_EQ(GuiFrameBuffer::StrideFor(161), 24);
    EXPECT_EQ(GuiFrameBuffer::StrideFor(33), 8);

    GuiFrameBuffer fb(161, 3);
    GuiRaster r = fb.Raster();
    GuiRasterPutPixel(r, 160, 0, 1, kGuiModeCopy);
    EXPECT_EQ(fb.Row(0)[20], 0x80);
    EXPECT_EQ(fb.Row(1)[0], 0x00);
    EXPECT_EQ(fb.Row(1) - fb.Row(0), 24);
}

TEST(DrawRaster, PixelModes) {
    struct Case {
        int old, colour, mode, put, plot;  // expected pixel after PutPixel and after PlotPixel
    };
    const Case cases[] = {
        {0, 1, kGuiModeCopy, 1, 1},
        {1, 0, kGuiModeCopy, 0, 0},
        {0, 2, kGuiModeCopy, 1, 1},  // any non-zero colour is ink
        {0, 1, kGuiModeInverseCopy, 0, 0},
        {0, 0, kGuiModeInverseCopy, 1, 1},
        {1, 1, kGuiModeInverseCopy, 0, 0},
        {0, 0, kGuiModeInvert, 1, 1},
        {1, 1, kGuiModeInvert, 0, 0},
        {1, 1, kGuiModeXor, 0, 0},
        {0, 1, kGuiModeXor, 1, 1},
        {1, 0, kGuiModeXor, 0, 0},  // single pixels: colour 0 clears
        {0, 0, kGuiModeXor, 0, 0},
        {0, 1, kGuiModeOr, 1, 1},
        {1, 0, kGuiModeOr, 1, 1},
        {0, 0, kGuiModeOr, 0, 0},
    };
    for (const Case& c : cases) {
        for (int x : {0, 5, 7, 8, 159}) {
            GuiFrameBuffer fb(160, 4);
            GuiRaster r = fb.Raster();
            GuiRasterPutPixel(r, x, 2, c.old, kGuiModeCopy);
            GuiRasterPutPixel(r, x, 2, c.colour, c.mode);
            EXPECT_EQ(GuiRasterGetPixel(r, x, 2), c.put)
                << "put old " << c.old << " colour " << c.colour << " mode " << c.mode;
            EXPECT_EQ(CountSet(r), c.put);
            GuiRasterPutPixel(r, x, 2, c.old, kGuiModeCopy);
            GuiRasterPlotPixel(r, x, 2, c.colour, c.mode);
            EXPECT_EQ(GuiRasterGetPixel(r, x, 2), c.plot)
                << "plot old " << c.old << " colour " << c.colour << " mode " << c.mode;
        }
    }
}

TEST(DrawRaster, PixelBitIsMostSignificantFirst) {
    GuiFrameBuffer fb(160, 2);
    GuiRaster r = fb.Raster();
    GuiRasterPutPixel(r, 9, 1, 1, kGuiModeCopy);
    EXPECT_EQ(fb.Row(1)[1], 0x40);
}

// The byte-wise span against a pixel-by-pixel model: every mode and colour on
// a patterned background, for runs starting and ending at every bit position.
TEST(DrawRaster, HorizontalSpanMatchesPixelModel) {
    for (int mode = 0; mode <= 4; ++mode)
        for (int colour = 0; colour <= 1; ++colour)
            for (int x1 = 0; x1 < 18; ++x1)
                for (int x2 = x1; x2 < x1 + 30; ++x2) {
                    GuiFrameBuffer fb(64, 4);
                    GuiFrameBuffer model(64, 4);
                    GuiRaster r = fb.Raster(), m = model.Raster();
                    for (int x = 0; x < 64; ++x)
                        for (int y = 0; y < 4; ++y) {
                            const int v = ((x * 7 + y * 3) % 5) < 2;
                            GuiRasterPutPixel(r, x, y, v, kGuiModeCopy);
                            GuiRasterPutPixel(m, x, y, v, kGuiModeCopy);
                        }
                    GuiRasterHorizontalLine(r, x1, x2, 1, colour, 2, mode);
                    const bool shortRun = x2 - x1 + 1 < 8 - (x1 & 7);
                    for (int y = 1; y <= 2; ++y)
                        for (int x = x1; x <= x2; ++x) {
                            const bool pixelPath = shortRun || (x == x1 && (x1 & 7) == 7);
                            // Whole and partial bytes leave pixels alone for XOR with colour 0.
                            if (!pixelPath && mode == kGuiModeXor && colour == 0) continue;
                            GuiRasterPlotPixel(m, x, y, colour, mode);
                        }
                    for (int y = 0; y < 4; ++y)
                        for (int x = 0; x < 64; ++x)
                            ASSERT_EQ(GuiRasterGetPixel(r, x, y), GuiRasterGetPixel(m, x, y))
                                << "mode " << mode << " colour " << colour << " span " << x1 << ".."
                                << x2 << " at (" << x << ", " << y << ")";
                }
}

TEST(DrawRaster, XorSpanWithPaperTouchesOnlyThePixelPath) {
    GuiFrameBuffer fb(160, 4);
    fb.Fill(0xFF);
    GuiRaster r = fb.Raster();
    GuiRasterHorizontalLine(r, 7, 20, 1, 0, 1, kGuiModeXor);
    EXPECT_EQ(RowRuns(r, 1), (std::vector<std::pair<int, int>>{{0, 6}, {8, 159}}));
    // A run shorter than its first byte goes pixel by pixel, on a boundary too.
    GuiRasterHorizontalLine(r, 8, 10, 2, 0, 1, kGuiModeXor);
    EXPECT_EQ(RowRuns(r, 2), (std::vector<std::pair<int, int>>{{0, 7}, {11, 159}}));
    GuiRasterHorizontalLine(r, 8, 15, 3, 0, 1, kGuiModeXor);
    EXPECT_EQ(RowRuns(r, 3), (std::vector<std::pair<int, int>>{{0, 159}}));
}

TEST(DrawRaster, SpansOfNothing) {
    GuiFrameBuffer fb(160, 8);
    GuiRaster r = fb.Raster();
    GuiRasterHorizontalLine(r, 10, 9, 0, 1, 1, kGuiModeCopy);
    GuiRasterHorizontalLine(r, 0, 9, 0, 1, 0, kGuiModeCopy);
    GuiRasterHorizontalLine(r, 0, 9, 0, 1, -3, kGuiModeCopy);
    GuiRasterVerticalLine(r, 0, 5, 3, 1, 0, kGuiModeCopy);
    GuiRasterVerticalLine(r, 5, 4, 3, 1, 2, kGuiModeCopy);
    EXPECT_EQ(CountSet(r), 0);
}

TEST(DrawRaster, VerticalSpanColumns) {
    GuiFrameBuffer fb(160, 20);
    GuiRaster r = fb.Raster();
    GuiRasterVerticalLine(r, 2, 11, 6, 1, 3, kGuiModeCopy);
    EXPECT_EQ(CountSet(r), 30);
    EXPECT_EQ(RowRuns(r, 2), (std::vector<std::pair<int, int>>{{6, 8}}));
    EXPECT_EQ(RowRuns(r, 11), (std::vector<std::pair<int, int>>{{6, 8}}));
    EXPECT_TRUE(RowRuns(r, 12).empty());
    // XOR with paper leaves the column alone.
    GuiRasterVerticalLine(r, 2, 11, 6, 0, 3, kGuiModeXor);
    EXPECT_EQ(CountSet(r), 30);
    GuiRasterVerticalLine(r, 0, 19, 7, 1, 1, kGuiModeInvert);
    EXPECT_EQ(CountSet(r), 30 - 10 + 10);
    EXPECT_EQ(GuiRasterGetPixel(r, 7, 5), 0);
    EXPECT_EQ(GuiRasterGetPixel(r, 7, 0), 1);
}

TEST(DrawRaster, DottedLinesAreFixedToTheScreenAndUndoThemselves) {
    GuiFrameBuffer fb(160, 20);
    GuiRaster r = fb.Raster();
    GuiRasterXorDottedHLine(r, 3, 9, 4);
    EXPECT_EQ(test::SetPixels(r), (test::PixelList{{3, 4}, {5, 4}, {7, 4}, {9, 4}}));
    GuiRasterXorDottedHLine(r, 3, 9, 4);
    GuiRasterXorDottedHLine(r, 4, 8, 0);  // even start: the dots stay on odd x
    EXPECT_EQ(test::SetPixels(r), (test::PixelList{{5, 0}, {7, 0}}));
    fb.Fill(0);
    GuiRasterXorDottedVLine(r, 3, 9, 2);
    EXPECT_EQ(test::SetPixels(r), (test::PixelList{{2, 3}, {2, 5}, {2, 7}, {2, 9}}));
    GuiRasterXorDottedVLine(r, 3, 9, 2);
    GuiRasterXorDottedVLine(r, 9, 3, 2);
    EXPECT_EQ(CountSet(r), 0);
}

TEST(DrawRaster, WritesOutsideTheTargetAreDropped) {
    GuiFrameBuffer fb(160, 10);
    GuiRaster r = fb.Raster();
    GuiRasterHorizontalLine(r, -20, 300, 8, 1, 5, kGuiModeCopy);
    EXPECT_EQ(CountSet(r), 2 * 160);
    GuiRasterVerticalLine(r, -5, 50, 158, 1, 10, kGuiModeCopy);
    GuiRasterPutPixel(r, -1, 0, 1, kGuiModeCopy);
    GuiRasterPlotPixel(r, 160, 0, 1, kGuiModeOr);
    EXPECT_EQ(CountSet(r), 2 * 160 + 2 * 8);
    EXPECT_EQ(GuiRasterGetPixel(r, 200, 0), 0);
}

}  // namespace
}  // namespace tl
