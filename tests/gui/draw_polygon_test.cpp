// Scan-line polygon fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gui/gui_frame_buffer.h"
#include "gui/gui_polygon_fill.h"
#include "support/gui_pixels.h"

namespace tl {
namespace {

using test::CountSet;
using test::RowRuns;
using Runs = std::vector<std::pair<int, int>>;

const GuiClipBox kWholeScreen{0, 0, 159, 239};

std::vector<std::uint32_t> Points(std::initializer_list<std::pair<int, int>> xy) {
    std::vector<std::uint32_t> out;
    for (auto [x, y] : xy) out.push_back(GuiPackPoint(int16_t(x), int16_t(y)));
    return out;
}

TEST(DrawPolygon, TriangleRows) {
    GuiFrameBuffer fb(160, 240);
    GuiRaster r = fb.Raster();
    GuiRasterFillPolygon(r, kWholeScreen, Points({{10, 10}, {20, 10}, {10, 20}}), 1);
    EXPECT_EQ(RowRuns(r, 10), (Runs{{10, 19}}));
    EXPECT_EQ(RowRuns(r, 19), (Runs{{10, 10}}));
    EXPECT_TRUE(RowRuns(r, 20).empty());
    for (int y = 10; y <= 19; ++y)
        EXPECT_EQ(RowRuns(r, y), (Runs{{10, 19 - (y - 10)}})) << "row " << y;
    EXPECT_EQ(CountSet(r), 55);
}

// An independent even-odd model: in row y each edge with y_upper <= y < y_lower
// crosses at x_upper + ceil((y - y_upper) dx / dy); pairs fill [a, b - 1].
std::vector<std::vector<int>> ModelFill(const std::vector<std::uint32_t>& pts, int height) {
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(height));
    const std::size_t n = pts.size();
    for (int y = 0; y < height; ++y) {
        std::vector<int> xs;
        for (std::size_t i = 0; i < n; ++i) {
            int ux = GuiPackedX(pts[(i + n - 1) % n]), uy = GuiPackedY(pts[(i + n - 1) % n]);
            int lx = GuiPackedX(pts[i]), ly = GuiPackedY(pts[i]);
            if (uy == ly) continue;
            if (uy > ly) {
                std::swap(ux, lx);
                std::swap(uy, ly);
            }
            if (y < uy || y >= ly) continue;
            const long num = static_cast<long>(y - uy) * (lx - ux), den = ly - uy;
            const long q = num >= 0 ? (num + den - 1) / den : -((-num) / den);
            xs.push_back(ux + static_cast<int>(q));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = xs[i]; x <= xs[i + 1] - 1; ++x)
                rows[static_cast<std::size_t>(y)].push_back(x);
    }
    return rows;
}

TEST(DrawPolygon, CrossingsMatchTheEvenOddModel) {
    const std::vector<std::vector<std::uint32_t>> shapes = {
        Points({{10, 10}, {20, 10}, {10, 20}}),
        Points({{5, 5}, {150, 40}, {60, 200}}),  // shallow and steep edges
        Points({{80, 10},
                {100, 70},
                {150, 75},
                {105, 110},
                {125, 170},  // a star whose
                {80, 130},
                {35, 170},
                {55, 110},
                {10, 75},
                {60, 70}}),  // edges cross
        Points(
            {{20, 20}, {140, 20}, {140, 60}, {100, 60}, {100, 30}, {60, 30}, {60, 60}, {20, 60}}),
        Points({{70, 5}, {74, 230}, {66, 100}}),  // nearly vertical
        Points({{10, 50}, {80, 20}, {150, 50}, {80, 80}}),
    };
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        GuiFrameBuffer fb(160, 240);
        GuiRaster r = fb.Raster();
        GuiRasterFillPolygon(r, kWholeScreen, shapes[s], 1);
        const auto model = ModelFill(shapes[s], 240);
        for (int y = 0; y < 240; ++y) {
            std::vector<int> drawn;
            for (int x = 0; x < 160; ++x)
                if (GuiRasterGetPixel(r, x, y)) drawn.push_back(x);
            std::vector<int> want = model[static_cast<std::size_t>(y)];
            std::sort(want.begin(), want.end());
            want.erase(std::unique(want.begin(), want.end()), want.end());
            ASSERT_EQ(drawn, want) << "shape " << s << " row " << y;
        }
    }
}

TEST(DrawPolygon, NeighboursSharingAnEdgeDoNotOverlap) {
    GuiFrameBuffer a(160, 240), b(160, 240);
    GuiRasterFillPolygon(a.Raster(), kWholeScreen, Points({{10, 10}, {70, 10}, {10, 50}}), 1);
    GuiRasterFillPolygon(b.Raster(), kWholeScreen, Points({{70, 10}, {70, 50}, {10, 50}}), 1);
    int both = 0, either = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 160; ++x) {
            const int pa = GuiRasterGetPixel(a.Raster(), x, y),
                      pb = GuiRasterGetPixel(b.Raster(), x, y);
            both += pa & pb;
            either += pa | pb;
        }
    EXPECT_EQ(both, 0);
    EXPECT_EQ(either, 60 * 40);  // the square less its right column and bottom row
}

TEST(DrawPolygon, ClipAndDegenerateInput) {
    GuiFrameBuffer fb(160, 240);
    GuiRaster r = fb.Raster();
    GuiRasterFillPolygon(r, GuiClipBox{12, 12, 14, 13}, Points({{10, 10}, {20, 10}, {10, 20}}), 1);
    EXPECT_EQ(CountSet(r), 6);
    EXPECT_EQ(RowRuns(r, 12), (Runs{{12, 14}}));
    fb.Fill(0);
    GuiRasterFillPolygon(r, kWholeScreen, Points({{10, 10}, {50, 10}}), 1);  // flat: no edges
    GuiRasterFillPolygon(r, kWholeScreen, Points({{10, 10}}), 1);
    GuiRasterFillPolygon(r, kWholeScreen, {}, 1);
    EXPECT_EQ(CountSet(r), 0);
    // Colour 0 paints paper.
    fb.Fill(0xFF);
    GuiRasterFillPolygon(r, kWholeScreen, Points({{0, 0}, {8, 0}, {8, 2}, {0, 2}}), 0);
    EXPECT_EQ(CountSet(r), 160 * 240 - 16);
}

}  // namespace
}  // namespace tl
