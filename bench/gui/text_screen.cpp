// A full screen of text, 26 lines of 26 characters in font 29, drawn through
// the clipped text drawing (one window, one clip record) and through the raw
// glyph drawing alone, beside a plain loop that sets the same pixels of the
// frame buffer from a prepared image. Each text benchmark reports its time as
// a ratio to that loop measured in the same run (vs_pixel_loop).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "gui/gui_font_table.h"
#include "gui/gui_object.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {
namespace {

constexpr int kLines = 26;
constexpr int kColumns = 26;
constexpr int kLineHeight = 9;
const GuiPen kOpaque{1, 0, GuiPen::kFilled};

std::vector<std::string> ScreenText() {
    std::vector<std::string> lines;
    for (int i = 0; i < kLines; ++i) {
        std::string line;
        for (int j = 0; j < kColumns; ++j) line += char('!' + (i * kColumns + j) % 94);
        lines.push_back(line);
    }
    return lines;
}

// The screen, its root window and the text, with drawing allowed everywhere.
struct Scene {
    Scene() : screen(nullptr, GuiRect(0, 0, 159, 239)), root(GuiRect(0, 0, 159, 239), 0, 0) {
        GuiResetState();
        GuiSetScreen(&screen);
        root.AddStatus(GuiStatus::kShown | GuiStatus::kHasViewports);
        lines = ScreenText();
    }
    ~Scene() { GuiResetState(); }

    void DrawClipped() {
        screen.BeginDraw(&root);
        screen.Invalidate(GuiRect(0, 0, 159, 239));
        for (int i = 0; i < kLines; ++i)
            screen.DrawText(&root, 0, i * kLineHeight, lines[size_t(i)].c_str(), kOpaque,
                            GuiBuiltinFont(29));
        screen.EndDraw();
    }
    void DrawRaw() {
        const GuiRect clip(0, 0, 159, 239);
        for (int i = 0; i < kLines; ++i)
            screen.TextRaw(0, i * kLineHeight, lines[size_t(i)].c_str(), kOpaque,
                           GuiBuiltinFont(29), -1, clip);
    }

    GuiScreen screen;
    GuiObject root;
    std::vector<std::string> lines;
};

// The pixels the text covers (each line's box), as (x, y, ink) in drawing order.
struct Pixel {
    int x, y, ink;
};

std::vector<Pixel> CoveredPixels(Scene& scene) {
    scene.DrawClipped();
    std::vector<Pixel> out;
    for (int i = 0; i < kLines; ++i) {
        const int w = GuiTextWidth(scene.lines[size_t(i)].c_str(), 29);
        for (int y = i * kLineHeight; y < (i + 1) * kLineHeight; ++y)
            for (int x = 0; x < w; ++x) out.push_back({x, y, scene.screen.GetPixel(x, y)});
    }
    return out;
}

void PixelLoop(const GuiRaster& r, const std::vector<Pixel>& pixels) {
    for (const Pixel& p : pixels) {
        uint8_t& b = r.rows[p.y][p.x >> 3];
        b = p.ink ? uint8_t(b | kGuiSetMasks[p.x & 7]) : uint8_t(b & kGuiClearMasks[p.x & 7]);
    }
}

// Seconds per call, the best of a few runs.
template <typename F>
double Seconds(F&& f) {
    double best = 1e9;
    for (int i = 0; i < 50; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

template <typename Draw>
void TextScreen(benchmark::State& state, Draw draw) {
    Scene scene;
    const std::vector<Pixel> pixels = CoveredPixels(scene);
    const GuiRaster raster = scene.screen.Target();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        draw(scene);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(scene.screen.FrameBuffer().Bits());
    }
    const double loop = Seconds([&] {
        PixelLoop(raster, pixels);
        benchmark::DoNotOptimize(scene.screen.FrameBuffer().Bits());
    });
    state.counters["vs_pixel_loop"] = total / double(state.iterations()) / loop;
    state.counters["pixels"] = double(pixels.size());
}

void BM_TextScreenClipped(benchmark::State& state) {
    TextScreen(state, [](Scene& s) { s.DrawClipped(); });
}
BENCHMARK(BM_TextScreenClipped)->Unit(benchmark::kMicrosecond);

void BM_TextScreenRaw(benchmark::State& state) {
    TextScreen(state, [](Scene& s) { s.DrawRaw(); });
}
BENCHMARK(BM_TextScreenRaw)->Unit(benchmark::kMicrosecond);

void BM_PixelLoop(benchmark::State& state) {
    Scene scene;
    const std::vector<Pixel> pixels = CoveredPixels(scene);
    const GuiRaster raster = scene.screen.Target();
    for (auto _ : state) {
        PixelLoop(raster, pixels);
        benchmark::DoNotOptimize(scene.screen.FrameBuffer().Bits());
    }
    state.counters["pixels"] = double(pixels.size());
}
BENCHMARK(BM_PixelLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
