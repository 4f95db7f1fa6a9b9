// The LCD output of the desktop host. A full-LCD blit at zoom 1 to 4 beside a
// plain loop that expands the same bits into the same image (time_vs_plain;
// the aim is 1.5 or less), and one handheld boot up to its first blit beside
// what any boot must do: a fresh main memory and the frame buffer's
// allocation (time_vs_floor; the boot to the icon menu's first blit should
// stay under 100 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "base/mcs_store.h"
#include "base/mcs_state.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_frame_buffer.h"
#include "gui/gui_state.h"
#include "host/host_state.h"
#include "host/qt/calculator_window.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_screen.h"
#include "paired_timing.h"

namespace tl {
namespace {

class BareView final : public HostLcdTarget {
public:
    explicit BareView(int zoom) : zoom_(zoom), back_(160 * zoom, 240 * zoom, QImage::Format_RGB32) {}
    GuiRect LcdRect() const override { return GuiRect(0, 0, 159, 239); }
    int Zoom() const override { return zoom_; }
    QImage& BackBuffer() override { return back_; }
    void UpdateLcdArea(const QRect&) override {}

private:
    int zoom_;
    QImage back_;
};

// Bit by bit, pixel by pixel: the floor any conversion has to beat.
void PlainExpand(const GuiFrameBuffer& fb, QImage& image, int zoom) {
    for (int y = 0; y < 240 * zoom; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uint8_t* row = fb.Row(y / zoom);
        for (int x = 0; x < 160 * zoom; ++x) {
            const int sx = x / zoom;
            out[x] = (row[sx >> 3] >> (7 - (sx & 7))) & 1 ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
}

void BM_FullLcdBlit(benchmark::State& state) {
    const int zoom = int(state.range(0));
    HostScreen screen(GuiRect(0, 0, 1919, 1087));
    BareView view(zoom);
    screen.AddView(&view);
    // A checkered LCD, so neither colour is all there is.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 160; ++x) screen.PutPixel(x, y, (x ^ y) & 1, 0);
    QImage plain(160 * zoom, 240 * zoom, QImage::Format_RGB32);
    bench::MeasurePaired(
        state, "time_vs_plain",
        [&] {
            screen.BeginDraw(nullptr);
            screen.Invalidate(GuiRect(0, 0, 159, 239));
            screen.EndDraw();
            benchmark::DoNotOptimize(view.BackBuffer().constBits());
        },
        [&] {
            PlainExpand(screen.FrameBuffer(), plain, zoom);
            benchmark::DoNotOptimize(plain.constBits());
        });
}
BENCHMARK(BM_FullLcdBlit)->DenseRange(1, 4);

void BM_BootToFirstBlit(benchmark::State& state) {
    CQCalculatorWindow frame;
    bench::MeasurePaired(
        state, "time_vs_floor",
        [&] {
            HostBootContext c;
            c.frame = &frame;
            c.desktop = QSize(1920, 1080);
            for (const HostBootStep& step : HostBootSteps()) {
                const std::string name = step.name;
                if (name == "show frame" || name == "event loop" || name == "hide frame") continue;
                if (name == "teardown") {
                    // The first blit: the launched icon menu drawn, and the
                    // whole LCD into the frame's view.
                    c.screen->BeginDraw(nullptr);
                    c.handheld.presentation->Draw();
                    c.screen->Invalidate(GuiRect(0, 0, 159, 239));
                    c.screen->EndDraw();
                }
                step.run(c);
            }
            HostResetState();
        },
        [&] {
            McsInit();
            auto fb = std::make_unique<GuiFrameBuffer>(1920, 1088);
            benchmark::DoNotOptimize(fb->Bits());
            McsResetState();
        });
}
BENCHMARK(BM_BootToFirstBlit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
