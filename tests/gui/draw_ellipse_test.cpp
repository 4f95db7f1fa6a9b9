// Ellipses inscribed in rectangles: the one-pixel outline, span drawing of
// thick and filled ellipses, clipping, and the wrapper's small shapes.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "curve_fixture.h"
#include "gui/gui_circle_geometry.h"
#include "gui_probes.h"
#include "support/gui_pixels.h"

namespace tl {
namespace {

using Runs = std::vector<std::pair<int, int>>;

const GuiPen kInk{1, 0, 0};

struct DrawEllipse : CurveFixture {
    Runs Row(int y) const { return test::RowRuns(Raster(), y); }
};

TEST_F(DrawEllipse, OnePixelOutlineOfAnOddRectangle) {
    screen->DrawEllipseRaw(GuiRect(10, 10, 30, 20), kInk, 1, kGuiModeInvert);
    EXPECT_EQ(SetCount(), 52);
    EXPECT_EQ(Row(10), (Runs{{16, 24}}));
    EXPECT_EQ(Row(20), (Runs{{16, 24}}));
    EXPECT_EQ(Row(15), (Runs{{10, 10}, {30, 30}}));
    // Symmetric about the centre (20, 15).
    for (int y = 10; y <= 20; ++y)
        for (int x = 10; x <= 30; ++x) ASSERT_EQ(Pixel(x, y), Pixel(40 - x, 30 - y)) << x << "," << y;
}

TEST_F(DrawEllipse, EveryOutlineAndSpanShapeInvertsEachPixelOnce) {
    // Drawn in the inverting mode over ink, a pixel drawn twice would stay ink.
    for (int w = 3; w <= 40; w += 3)
        for (int h = 3; h <= 40; h += 5)
            for (const auto& [shape, thickness] :
                 {std::pair{kInk, 1}, {kInk, 3}, {GuiPen{1, 1, GuiPen::kFilled}, 1},
                  {GuiPen{1, 1, GuiPen::kFilled}, 12}}) {
                const GuiPen pen = shape;
                const int width = thickness;
                const GuiRect r(20, 30, int16_t(20 + w - 1), int16_t(30 + h - 1));
                const auto copied = Drawn([&] { screen->DrawEllipseRaw(r, pen, width, kGuiModeCopy); });
                const auto inverted = Drawn([&] {
                    screen->DrawEllipseRaw(r, pen, width, kGuiModeInvert);
                });
                ASSERT_EQ(inverted, copied) << w << "x" << h << " width " << width;
                if (w > 5 && h > 5) {
                    ASSERT_NE(copied, Snapshot()) << w << "x" << h;  // not blank
                }
            }
}

TEST_F(DrawEllipse, EvenSizedRectangleLosesItsLastRowAndColumn) {
    screen->DrawEllipseRaw(GuiRect(10, 10, 31, 21), GuiPen{1, 1, GuiPen::kFilled}, 1, kGuiModeCopy);
    const auto even = Snapshot();
    Clear();
    screen->DrawEllipseRaw(GuiRect(10, 10, 30, 20), GuiPen{1, 1, GuiPen::kFilled}, 1, kGuiModeCopy);
    EXPECT_EQ(even, Snapshot());
    EXPECT_TRUE(Row(21).empty());
    EXPECT_EQ(Row(15), (Runs{{10, 30}}));
    // Half-axes of 1 or less draw nothing.
    Clear();
    screen->DrawEllipseRaw(GuiRect(10, 10, 13, 40), GuiPen{1, 1, GuiPen::kFilled}, 2, kGuiModeCopy);
    screen->DrawEllipseRaw(GuiRect(10, 10, 40, 12), kInk, 1, kGuiModeCopy);
    EXPECT_EQ(SetCount(), 0);
}

TEST_F(DrawEllipse, SpanTableOfTheFilledEllipse) {
    GuiSpanTable spans(10, 20);
    GuiDisplay::EllipseSpans(GuiRect(10, 10, 30, 20), spans);
    EXPECT_EQ(spans.Low(10), 16);
    EXPECT_EQ(spans.High(10), 24);
    EXPECT_EQ(spans.Low(15), 10);
    EXPECT_EQ(spans.High(15), 30);
    for (int y = 10; y <= 20; ++y) {
        EXPECT_EQ(spans.Low(y) + spans.High(y), 40) << y;
        EXPECT_LE(spans.Low(y), 16) << y;
    }
}

// A screen that counts the raw pieces of each row.
class CountingScreen : public RecordingScreen {
public:
    void PutPixel(int x, int y, int colour, int mode) override {
        ++pixels;
        RecordingScreen::PutPixel(x, y, colour, mode);
    }
    void HorizontalLineRaw(int x1, int x2, int y, int colour, int rows, int mode) override {
        spans.push_back({y, colour});
        RecordingScreen::HorizontalLineRaw(x1, x2, y, colour, rows, mode);
    }
    int pixels = 0;
    std::vector<std::pair<int, int>> spans;  // (row, colour)
};

TEST(DrawEllipseSpans, ThickAndFilledEllipsesDrawEachRowAsOneSpanPerColour) {
    CountingScreen s;
    s.DrawEllipseRaw(GuiRect(10, 10, 60, 40), GuiPen{1, 0, GuiPen::kFilled}, 4, kGuiModeCopy);
    EXPECT_EQ(s.pixels, 0);
    std::map<std::pair<int, int>, int> perRowAndColour;
    for (auto rc : s.spans) ++perRowAndColour[rc];
    for (auto [rc, n] : perRowAndColour) {
        // The outline is one piece on each side, the fill one piece.
        EXPECT_LE(n, rc.second == 1 ? 2 : 1) << "row " << rc.first;
    }
    EXPECT_EQ(perRowAndColour.count({25, 0}), 1u);
    EXPECT_EQ(GuiRasterGetPixel(s.Target(), 35, 25), 0);  // filled in paper
    EXPECT_EQ(GuiRasterGetPixel(s.Target(), 10, 25), 1);
    EXPECT_EQ(GuiRasterGetPixel(s.Target(), 14, 25), 0);  // past the four outline pixels
}

TEST_F(DrawEllipse, ClippedFormDrawsTheRawSetWithinTheClip) {
    std::mt19937 rng(26);
    std::uniform_int_distribution<int> x(-30, 170), y(-30, 250), size(2, 90), width(0, 9);
    std::uniform_int_distribution<int> flags(0, 1), mode(0, 4);
    for (int i = 0; i < 300; ++i) {
        const int left = x(rng), top = y(rng);
        const GuiRect r(int16_t(left), int16_t(top), int16_t(left + size(rng)),
                        int16_t(top + size(rng)));
        const GuiPen pen{1, uint8_t(flags(rng)), uint8_t(flags(rng))};
        const int w = width(rng), m = mode(rng);
        const GuiRect clip = RandomClip(rng);
        ASSERT_EQ(Drawn([&] { screen->DrawEllipseClipped(r, pen, w, clip, m); }),
                  Within(Drawn([&] { screen->DrawEllipseRaw(r, pen, w, m); }), clip))
            << r.left << "," << r.top << "-" << r.right << "," << r.bottom << " width " << w;
    }
}

TEST_F(DrawEllipse, NarrowShapesAreCapsulesAndSmallOnesRectangles) {
    screen->DrawEllipse(root.get(), GuiRect(10, 10, 12, 30), kInk, 1, kGuiModeCopy);
    EXPECT_EQ(Pixel(10, 20), 1);
    EXPECT_EQ(Pixel(12, 20), 1);
    for (int yy = 10; yy <= 30; ++yy) EXPECT_EQ(Row(yy), yy == 20 ? (Runs{{10, 12}}) : (Runs{{11, 11}}));
    EXPECT_EQ(SetCount(), 21 + 2);
    Clear();
    screen->DrawEllipse(root.get(), GuiRect(10, 10, 40, 13), kInk, 1, kGuiModeCopy);  // flat
    EXPECT_EQ(Pixel(25, 10), 1);
    EXPECT_EQ(Pixel(25, 13), 1);
    EXPECT_EQ(Row(11), (Runs{{10, 40}}));
    EXPECT_EQ(Row(12), (Runs{{10, 40}}));
    Clear();
    screen->DrawEllipse(root.get(), GuiRect(10, 10, 12, 40), kInk, 2, kGuiModeCopy);  // 3 < 2 + 2
    const auto rectangle = Snapshot();
    Clear();
    screen->DrawRectangle(root.get(), GuiRect(10, 10, 12, 40), kInk, 2, kGuiModeCopy);
    EXPECT_EQ(Snapshot(), rectangle);
}

TEST_F(DrawEllipse, DrawsOutsideADrawingSequenceThroughTheClipRecords) {
    screen->EndDraw();
    AddWindow(root.get(), GuiRect(60, 60, 99, 99));
    Clear();
    const GuiRect r(20, 40, 140, 120);
    const auto whole = Drawn([&] { screen->DrawEllipseRaw(r, kInk, 2, kGuiModeCopy); });
    screen->DrawEllipse(root.get(), r, kInk, 2, kGuiModeCopy);
    EXPECT_EQ(Snapshot(), whole);  // the window lies inside the ellipse
    Clear();
    const GuiRect inside(50, 50, 110, 110);
    screen->DrawEllipse(root.get(), inside, GuiPen{1, 1, GuiPen::kFilled}, 1, kGuiModeCopy);
    EXPECT_EQ(Pixel(80, 80), 0);  // behind the window
    EXPECT_EQ(Pixel(80, 55), 1);
    const int clipped = SetCount();
    Clear();
    screen->DrawEllipseRaw(inside, GuiPen{1, 1, GuiPen::kFilled}, 1, kGuiModeCopy);
    EXPECT_EQ(clipped + 40 * 40, SetCount());
    BeginWholeScreen();
}

}  // namespace
}  // namespace tl
