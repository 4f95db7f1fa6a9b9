// A full repaint of the bitmap editor's canvas: a 1000 x 1000 picture at
// zoom 4, scrolled across it in steps, beside one copy of the 160 x 240 frame
// buffer's rows. The ratio (vs_frame_copy) says how many such copies a
// repaint costs; the time per repaint must stay well within a 55 ms tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "apps/system/bitmap/bmp_canvas.h"
#include "base/headless_host.h"
#include "base/host_services.h"
#include "gui/gui_headless_screen_host.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"

namespace tl {
namespace {

struct Scene {
    static constexpr int kSide = 1000;

    Scene() {
        HandheldResetAll();
        HostSetCurrent(&host);
        GuiSetMessageQueue(&queue);
        screen = std::make_unique<GuiScreen>(&screenHost, GuiRect(0, 0, 159, 239));
        GuiSetScreen(screen.get());
        pm = std::make_unique<GuiPresentationManager>(GuiRect(0, 0, 159, 239));
        pm->AddStatus(GuiStatus::kShown);
        GuiSetPresentation(pm.get(), pm.get());
        auto* bitmap = new GuiBitmap;
        bitmap->width = kSide;
        bitmap->height = kSide;
        bitmap->data = new std::uint8_t[GuiBitmapDataSize(*bitmap)];
        for (std::uint32_t i = 0; i < GuiBitmapDataSize(*bitmap); ++i) bitmap->data[i] = std::uint8_t(i * 37 + (i >> 7));
        picture = std::make_unique<GuiPicture>(bitmap);
        window = new GuiWindow(GuiRect(0, 0, 159, 239), 0);
        pm->GuiObject::Add(window, false);
        canvas = new BmpCanvas(GuiRect(0, 0, kSide - 1, kSide - 1), picture.get(), nullptr);
        window->GuiObject::Add(canvas, false);
        canvas->SetZoom(3);
    }
    ~Scene() {
        window->Remove(canvas, false);
        delete canvas;
        pm.reset();
        GuiSetScreen(nullptr);
        HandheldResetAll();
    }
    void CopyFrame(std::vector<std::uint8_t>& out) {
        const GuiRaster& r = screen->Target();
        for (int y = 0; y < 240; ++y) std::memcpy(out.data() + y * 20, r.rows[y], 20);
    }

    HeadlessHost host;
    GuiMessageQueue queue;
    GuiHeadlessScreenHost screenHost;
    std::unique_ptr<GuiScreen> screen;
    std::unique_ptr<GuiPresentationManager> pm;
    std::unique_ptr<GuiPicture> picture;
    GuiWindow* window = nullptr;
    BmpCanvas* canvas = nullptr;
};

void BM_CanvasRepaintAtZoom4(benchmark::State& state) {
    Scene scene;
    const int span = Scene::kSide * 4 - 160;
    int step = 0;
    double total = 0;
    for (auto _ : state) {
        const int x = (step * 97) % span, y = (step * 61) % (Scene::kSide * 4 - 240);
        ++step;
        scene.canvas->MoveTo(-x, -y);
        scene.canvas->SetVisible(GuiRect(0, 0, 159, 239));
        const auto start = std::chrono::steady_clock::now();
        scene.canvas->Redraw();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::vector<std::uint8_t> frame(20 * 240);
    double copy = 1e9;
    for (int i = 0; i < 200; ++i) {
        const auto start = std::chrono::steady_clock::now();
        scene.CopyFrame(frame);
        benchmark::DoNotOptimize(frame.data());
        copy = std::min(copy, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const double repaint = total / double(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["repaint_ms"] = repaint * 1e3;
    state.counters["vs_frame_copy"] = repaint / copy;
}
BENCHMARK(BM_CanvasRepaintAtZoom4);

}  // namespace
}  // namespace tl
