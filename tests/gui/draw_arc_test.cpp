// Circle arcs and filled sectors: the ends and octant codes, thin arcs on the
// ring, thick arcs and sectors by angle, fill patterns on the screen's phase,
// clipping and the wrapper.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "curve_fixture.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_circle_geometry.h"
#include "gui/gui_fill_pattern.h"

namespace tl {
namespace {

const GuiPen kInk{1, 0, 0};

// Where a point at angle theta lies against the arc from start to end, by
// angle alone: +1 well inside, -1 well outside, 0 within margin of an end.
int Side(double theta, double start, double end, double margin) {
    auto mod = [](double a) { return std::fmod(std::fmod(a, 360) + 360, 360); };
    const double sweep = mod(end - start), along = mod(theta - start);
    if (along >= margin && along <= sweep - margin) return 1;
    if (along >= sweep + margin && along <= 360 - margin) return -1;
    return 0;
}

double AngleOf(int dx, int dy) {
    const double a = std::atan2(double(dy), double(dx)) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
}

struct DrawArc : CurveFixture {
    static constexpr int kX = 80, kY = 120;
    const GuiRect kWhole{0, 0, 159, 239};
};

TEST(ArcGeometry, EndsAndOctantCodes) {
    const GuiArcEnd start = GuiArcEndPoint(80, 120, 20, 300), end = GuiArcEndPoint(80, 120, 20, 60);
    EXPECT_EQ(start.x, 90);
    EXPECT_EQ(start.y, 103);
    EXPECT_EQ(start.octant, 6);
    EXPECT_EQ(end.x, 90);
    EXPECT_EQ(end.y, 137);
    EXPECT_EQ(end.octant, 1);
    EXPECT_EQ(GuiArcOctantCodes(6, 1, false), (GuiArcCodes{2, 3, 0, 0, 0, 0, 1, 2}));
    EXPECT_EQ(GuiArcOctantCodes(2, 2, true), (GuiArcCodes{0, 0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GuiArcOctantCodes(2, 2, false), (GuiArcCodes{2, 2, 5, 2, 2, 2, 2, 2}));
    EXPECT_EQ(GuiArcEndPoint(0, 0, 10, 359.99f).octant, 7);
    EXPECT_EQ(GuiArcEndPoint(0, 0, 10, 45).octant, 1);
}

TEST_F(DrawArc, ThinArcIsTheRingBetweenItsEndsThroughTheXAxis) {
    const auto ring = Drawn([&] { screen->DrawRing(kX, kY, 20, 1, 1, kGuiModeCopy); });
    screen->DrawArcRaw(kX, kY, 20, 300, 60, kInk, 1, kWhole, kGuiModeInvert);
    const auto arc = Snapshot();
    EXPECT_EQ(Within(arc, kWhole), arc);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 160; ++x)
            if (arc.Pixel(x, y)) {
                ASSERT_TRUE(ring.Pixel(x, y)) << x << "," << y;
            }
    EXPECT_EQ(Pixel(90, 103), 1);  // both ends
    EXPECT_EQ(Pixel(90, 137), 1);
    EXPECT_EQ(Pixel(kX + 20, kY), 1);  // across the positive x axis
    EXPECT_EQ(Pixel(kX - 20, kY), 0);
    EXPECT_EQ(Pixel(kX, kY + 20), 0);
}

TEST_F(DrawArc, ArcsCoverTheirAnglesOnceAndNothingElse) {
    std::mt19937 rng(26);
    std::uniform_real_distribution<float> angle(0, 359.9f);
    std::uniform_int_distribution<int> radius(8, 70), width(0, 1);
    for (int i = 0; i < 150; ++i) {
        const float start = angle(rng), end = angle(rng);
        const int r = radius(rng), w = width(rng);
        const auto ring = Drawn([&] { screen->DrawRing(kX, kY, r, 1, 1, kGuiModeCopy); });
        const auto arc = Drawn([&] { screen->DrawArcRaw(kX, kY, r, start, end, kInk, w, kWhole, 0); });
        ASSERT_EQ(Drawn([&] { screen->DrawArcRaw(kX, kY, r, start, end, kInk, w, kWhole, 2); }), arc);
        const double margin = 2 * 57.3 / r + 1;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 160; ++x) {
                const int side = Side(AngleOf(x - kX, y - kY), start, end, margin);
                if (arc.Pixel(x, y)) {
                    ASSERT_TRUE(ring.Pixel(x, y)) << x << "," << y;
                    ASSERT_NE(side, -1) << start << ".." << end << " r " << r << " at " << x << "," << y;
                } else if (ring.Pixel(x, y)) {
                    ASSERT_NE(side, 1) << start << ".." << end << " r " << r << " at " << x << "," << y;
                }
            }
    }
}

TEST_F(DrawArc, ThickArcsAreTheBandOfTheSector) {
    std::mt19937 rng(126);
    std::uniform_real_distribution<float> angle(0, 359.9f);
    std::uniform_int_distribution<int> radius(20, 70), width(2, 14);
    for (int i = 0; i < 80; ++i) {
        const float start = angle(rng), end = angle(rng);
        const int r = radius(rng), w = width(rng);
        const auto arc = Drawn([&] { screen->DrawArcRaw(kX, kY, r, start, end, kInk, w, kWhole, 0); });
        ASSERT_EQ(Drawn([&] { screen->DrawArcRaw(kX, kY, r, start, end, kInk, w, kWhole, 2); }), arc);
        const auto disk = Drawn([&] { screen->FillDisk(kX, kY, r, 1, kGuiModeCopy); });
        const double margin = 2 * 57.3 / (r - w) + 1;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 160; ++x) {
                const double d = std::hypot(x - kX, y - kY);
                const int side = Side(AngleOf(x - kX, y - kY), start, end, margin);
                if (arc.Pixel(x, y)) {
                    ASSERT_TRUE(disk.Pixel(x, y)) << x << "," << y;
                    ASSERT_GE(d, r - w - 1) << start << ".." << end << " at " << x << "," << y;
                    ASSERT_NE(side, -1) << start << ".." << end << " at " << x << "," << y;
                } else if (d >= r - w + 1.5 && d <= r - 1) {
                    ASSERT_NE(side, 1) << start << ".." << end << " r " << r << " w " << w
                                       << " at " << x << "," << y;
                }
            }
    }
}

TEST_F(DrawArc, FilledSectorsKeepTheScreensPatternPhase) {
    for (const auto& [x, y] : {std::pair{80, 120}, {83, 117}, {61, 150}}) {
        Clear();
        screen->DrawArcRaw(x, y, 30, 20, 250, GuiPen{1, 5, GuiPen::kFilled}, 2, kWhole, 0);
        const GuiBitmap& p = GuiGetFillPattern(5);
        int inside = 0;
        for (int yy = 0; yy < 240; ++yy)
            for (int xx = 0; xx < 160; ++xx) {
                const double d = std::hypot(xx - x, yy - y);
                if (d > 25 || d < 3 || Side(AngleOf(xx - x, yy - y), 20, 250, 8) != 1) continue;
                ++inside;
                ASSERT_EQ(Pixel(xx, yy), (p.data[yy & 7] >> (7 - (xx & 7))) & 1) << xx << "," << yy;
            }
        EXPECT_GT(inside, 1000);
        EXPECT_EQ(Pixel(x + 26, y + 15), 1);  // the outline at 30 degrees
    }
    // The fill byte is taken mod 9: 10 is pattern 1, solid.
    Clear();
    screen->DrawArcRaw(kX, kY, 30, 0, 90, GuiPen{1, 10, GuiPen::kFilled}, 1, kWhole, 0);
    EXPECT_EQ(Pixel(kX + 10, kY + 10), 1);
    EXPECT_EQ(Pixel(kX + 11, kY + 10), 1);
}

TEST(FillPattern, NinePatternsIndexedModNine) {
    const uint8_t firstRows[9][2] = {{0xAA, 0x55}, {0xFF, 0xFF}, {0x33, 0x33}, {0xEE, 0xDD},
                                     {0xAA, 0xAA}, {0x11, 0x22}, {0x77, 0xBB}, {0xFF, 0x00},
                                     {0x88, 0x44}};
    for (int i = 0; i < 9; ++i) {
        const GuiBitmap& p = GuiGetFillPattern(i);
        EXPECT_EQ(p.width, 8);
        EXPECT_EQ(p.height, 8);
        EXPECT_EQ(p.bitsPerPixel, 1);
        EXPECT_EQ(p.colorKey, 255u);
        EXPECT_EQ(p.data[0], firstRows[i][0]) << i;
        EXPECT_EQ(p.data[1], firstRows[i][1]) << i;
        EXPECT_EQ(&GuiGetFillPattern(i + 9), &p);
    }
    EXPECT_EQ(GuiGetFillPattern(2).data[2], 0xCC);
    EXPECT_EQ(GuiGetFillPattern(7).data[6], 0xFF);
}

TEST_F(DrawArc, PatternTilesAlignWithTheScreenWithinRectangleAndClip) {
    screen->FrameBuffer().Fill(0xFF);
    const GuiBitmap& p = GuiGetFillPattern(8);
    screen->FillPatternRaw(GuiRect(3, 5, 40, 30), p, GuiRect(10, 0, 159, 20));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            const bool in = x >= 10 && x <= 40 && y >= 5 && y <= 20;
            ASSERT_EQ(Pixel(x, y), in ? (p.data[y & 7] >> (7 - (x & 7))) & 1 : 1) << x << "," << y;
        }
}

TEST_F(DrawArc, ClippedArcsDrawTheWholeSetWithinTheClip) {
    std::mt19937 rng(226);
    std::uniform_real_distribution<float> angle(0, 359.9f);
    std::uniform_int_distribution<int> cx(-20, 180), cy(-20, 260), radius(1, 60), width(0, 12);
    std::uniform_int_distribution<int> fill(0, 9), filled(0, 1), mode(0, 4);
    for (int i = 0; i < 150; ++i) {
        const float start = angle(rng), end = angle(rng);
        const int x = cx(rng), y = cy(rng), r = radius(rng), w = width(rng), m = mode(rng);
        const GuiPen pen{1, uint8_t(fill(rng)), uint8_t(filled(rng))};
        const GuiRect clip = RandomClip(rng);
        ASSERT_EQ(Drawn([&] { screen->DrawArcRaw(x, y, r, start, end, pen, w, clip, m); }),
                  Within(Drawn([&] { screen->DrawArcRaw(x, y, r, start, end, pen, w, kWhole, m); }),
                         clip))
            << x << "," << y << " r " << r << " w " << w << " " << start << ".." << end;
    }
}

TEST_F(DrawArc, WrapperNormalisesAnglesAndDrawsThroughTheRecordsOutsideASequence) {
    const auto expected = Drawn([&] { screen->DrawArcRaw(kX, kY, 30, 300, 60, kInk, 3, kWhole, 0); });
    screen->EndDraw();
    for (const auto& [start, end] : {std::pair{-60.0f, 60.0f}, {60.0f, -60.0f}, {-420.0f, 420.0f}}) {
        screen->DrawArc(root.get(), kX, kY, 30, start, end, kInk, 3, 0);
        EXPECT_EQ(Snapshot(), expected) << start << ".." << end;
        Clear();
    }
    // A window in front keeps its pixels.
    AddWindow(root.get(), GuiRect(100, 100, 119, 139));
    Clear();
    screen->DrawArc(root.get(), kX, kY, 30, 300, 60, kInk, 3, 0);
    auto uncovered = expected;
    for (int y = 100; y <= 139; ++y)
        for (int x = 100; x <= 119; ++x)
            if (uncovered.Pixel(x, y))
                uncovered.bits[size_t(y * uncovered.RowBytes() + (x >> 3))] ^= uint8_t(0x80 >> (x & 7));
    EXPECT_NE(uncovered, expected);
    EXPECT_EQ(Snapshot(), uncovered);
    Clear();
    // No width beyond the radius: a one-pixel arc of radius 1; no angle that is not a number.
    screen->DrawArc(root.get(), kX, kY, 3, 0, 90, kInk, 8, 0);
    EXPECT_EQ(SetCount(), 3);  // the ring of radius 1 is its whole disk
    EXPECT_EQ(Pixel(kX, kY) + Pixel(kX + 1, kY) + Pixel(kX, kY + 1), 3);
    Clear();
    screen->DrawArc(root.get(), kX, kY, 30, NAN, 90, kInk, 1, 0);
    screen->DrawArc(root.get(), kX, kY, 30, 0, INFINITY, kInk, 1, 0);
    EXPECT_EQ(SetCount(), 0);
    BeginWholeScreen();
}

TEST_F(DrawArc, RedirectedCurvesLandInTheBitmapAsOnTheScreen) {
    GuiObject* o = root.get();
    auto draw = [&] {
        screen->DrawCircle(o, 30, 20, 14, GuiPen{1, 0, GuiPen::kFilled}, 2, kGuiModeCopy);
        screen->DrawEllipse(o, GuiRect(5, 25, 70, 60), kInk, 2, kGuiModeCopy);
        screen->DrawArc(o, 40, 30, 25, 100, 300, GuiPen{1, 3, GuiPen::kFilled}, 3, kGuiModeCopy);
    };
    // On the screen, limited to the bitmap's size.
    const auto expected = Within(Drawn(draw), GuiRect(0, 0, 59, 49));
    GuiBitmap* bitmap = screen->CreateBitmap(60, 50);
    screen->BeginBitmapDraw(o, bitmap);
    draw();
    screen->EndBitmapDraw(o);
    EXPECT_EQ(SetCount(), 0);
    std::vector<uint8_t*> rows;
    const GuiRaster target = GuiBitmapTarget(*bitmap, rows);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 70; ++x)
            ASSERT_EQ(GuiRasterGetPixel(target, x, y), x < 60 && y < 50 ? expected.Pixel(x, y) : 0)
                << x << "," << y;
    screen->DestroyBitmap(bitmap);
}

TEST_F(DrawArc, PatternSectorsCountCounterClockwiseWithYUp) {
    screen->EndDraw();
    const GuiPen solid{1, 1, GuiPen::kFilled};
    // Each sector against the screen-clockwise arc that must cover the same pixels.
    const struct {
        float start, end, screenStart, screenEnd;
    } cases[] = {
        {20, 110, 250, 340},    // upper right into upper left
        {30, -30, 330, 30},     // exchanged: across the positive x axis
        {-270, 0, 0, 270},      // three quarters, all but the upper right
        {-400, -320, 320, 40},  // both brought into [0, 360)
    };
    for (const auto& c : cases) {
        const auto expected =
            Drawn([&] { screen->DrawArcRaw(kX, kY, 30, c.screenStart, c.screenEnd, solid, 0, kWhole, 0); });
        Clear();
        screen->DrawPatternRect(root.get(), kX, kY, 30, c.start, c.end, 10);  // 10 mod 9: solid
        EXPECT_EQ(Snapshot(), expected) << c.start << ".." << c.end;
        Clear();
    }
    screen->DrawPatternRect(root.get(), kX, kY, 30, 20, 110, 1);
    EXPECT_EQ(Pixel(kX + 5, kY - 15), 1);  // 72 degrees, above the centre
    EXPECT_EQ(Pixel(kX + 5, kY + 15), 0);  // -72 degrees
    EXPECT_EQ(Pixel(kX - 15, kY - 5), 0);  // 162 degrees
    Clear();
    // The sector carries the pattern, not an outline.
    screen->DrawPatternRect(root.get(), kX, kY, 30, 0, 180, 7);
    const GuiBitmap& lines = GuiGetFillPattern(7);
    for (int y = kY - 20; y < kY - 2; ++y)
        EXPECT_EQ(Pixel(kX, y), (lines.data[y & 7] >> (7 - (kX & 7))) & 1) << y;
}

}  // namespace
}  // namespace tl
