// A full-screen one-bit bitmap drawn raw in copy mode at a byte boundary
// (whole bytes) and one pixel beside it (pixel by pixel), beside a plain
// copy of the same rows into the frame buffer. Each blit reports its time as
// a ratio to that copy measured in the same run (vs_row_copy).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "gui/gui_bitmap_raster.h"
#include "gui/gui_screen.h"

namespace tl {
namespace {

struct Scene {
    Scene() : screen(nullptr, GuiRect(0, 0, 159, 239)), bitmap(screen.CreateBitmap(160, 240)) {
        for (uint32_t i = 0; i < GuiBitmapDataBytes(*bitmap); ++i)
            bitmap->data[i] = uint8_t(i * 37 + (i >> 5));
    }
    ~Scene() { screen.DestroyBitmap(bitmap); }

    void Blit(int x) { screen.BitmapRaw(x, 0, *bitmap, GuiRect(0, 0, 159, 239), kGuiModeCopy); }
    void CopyRows() {
        const GuiRaster& r = screen.Target();
        for (int y = 0; y < 240; ++y) std::memcpy(r.rows[y], bitmap->data + y * 20, 20);
    }

    GuiScreen screen;
    GuiBitmap* bitmap;
};

// Seconds per call, the best of a few runs.
template <typename F>
double Seconds(F&& f) {
    double best = 1e9;
    for (int i = 0; i < 200; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BlitAt(benchmark::State& state, int x) {
    Scene scene;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.Blit(x);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(scene.screen.FrameBuffer().Bits());
    }
    const double copy = Seconds([&] {
        scene.CopyRows();
        benchmark::DoNotOptimize(scene.screen.FrameBuffer().Bits());
    });
    state.counters["vs_row_copy"] = total / double(state.iterations()) / copy;
}

void BM_BitmapBlitAligned(benchmark::State& state) {
    BlitAt(state, 0);
}
BENCHMARK(BM_BitmapBlitAligned)->Unit(benchmark::kMicrosecond);

void BM_BitmapBlitUnaligned(benchmark::State& state) {
    BlitAt(state, 1);
}
BENCHMARK(BM_BitmapBlitUnaligned)->Unit(benchmark::kMicrosecond);

void BM_RowCopy(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.CopyRows();
        benchmark::DoNotOptimize(scene.screen.FrameBuffer().Bits());
    }
}
BENCHMARK(BM_RowCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
