// A whole-screen drawing sequence for the curve tests, with snapshots of the
// frame buffer and the helpers that compare clipped and unclipped drawing.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <ostream>
#include <random>

#include "support/gui_screen_fixture.h"
#include "support/pbm_golden.h"

namespace tl {

namespace test {
// Failures name the size and the pixels set rather than the raw bytes.
inline void PrintTo(const PbmImage& image, std::ostream* out) {
    int set = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) set += image.Pixel(x, y);
    *out << image.width << "x" << image.height << " image, " << set << " pixels set";
}
}  // namespace test

struct CurveFixture : GuiScreenFixture {
    CurveFixture() { BeginWholeScreen(); }
    ~CurveFixture() override { screen->EndDraw(); }

    void Clear() { screen->FrameBuffer().Fill(0); }
    test::PbmImage Snapshot() const { return test::PbmFromRaster(Raster()); }
    int Pixel(int x, int y) const { return GuiRasterGetPixel(Raster(), x, y); }
    int SetCount() const {
        int n = 0;
        for (int y = 0; y < Raster().height; ++y)
            for (int i = 0; i < Raster().stride; ++i) n += std::popcount(Raster().rows[y][i]);
        return n;
    }

    // What draw puts on a blank screen, drawn alone.
    test::PbmImage Drawn(const std::function<void()>& draw) {
        Clear();
        draw();
        test::PbmImage image = Snapshot();
        Clear();
        return image;
    }

    // The image limited to the clip.
    static test::PbmImage Within(test::PbmImage image, const GuiRect& clip) {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (!clip.ContainsXY(x, y) && image.Pixel(x, y))
                    image.bits[size_t(y) * image.RowBytes() + size_t(x >> 3)] ^=
                        uint8_t(0x80 >> (x & 7));
        return image;
    }

    // A clip rectangle anywhere on the screen or a little past its edges.
    static GuiRect RandomClip(std::mt19937& rng) {
        std::uniform_int_distribution<int> x(-10, 170), y(-10, 250);
        const int x1 = x(rng), x2 = x(rng), y1 = y(rng), y2 = y(rng);
        return GuiRect(int16_t(std::min(x1, x2)), int16_t(std::min(y1, y2)),
                       int16_t(std::max(x1, x2)), int16_t(std::max(y1, y2)));
    }
};

}  // namespace tl
