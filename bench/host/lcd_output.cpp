// The LCD output of the desktop host. A full-LCD blit at zoom 1 to 4 beside a
// plain loop that expands the same bits into the same image (time_vs_plain;
// the aim is 1.5 or less), and one handheld boot up to its first blit beside
// what any boot must do: a fresh main memory and the frame buffer's
// allocation (time_vs_floor; the boot to the icon menu's first blit should
// stay under 100 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "base/mcs_store.h"
#include "base/mcs_state.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_frame_buffer.h"
#include "gui/gui_state.h"
#include "documents/host_state.h"
#include "host/qt/calculator_window.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_screen.h"
#include "host/qt/tallimor_document.h"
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

void BlitWholeLcd(HostScreen& screen) {
    screen.BeginDraw(nullptr);
    screen.Invalidate(GuiRect(0, 0, 159, 239));
    screen.EndDraw();
}

void BM_FullLcdBlit(benchmark::State& state) {
    const int zoom = int(state.range(0));
    // The views show the document's handheld: without one the blit does nothing.
    std::optional<CQTallimorDocument> document;
    document.emplace();
    HostScreen screen(GuiRect(0, 0, 1919, 1087));
    BareView view(zoom);
    view.BackBuffer().fill(Qt::gray);
    screen.AddView(&view);
    // A checkered LCD, so neither colour is all there is.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 160; ++x) screen.PutPixel(x, y, (x ^ y) & 1, 0);
    QImage plain(160 * zoom, 240 * zoom, QImage::Format_RGB32);
    // Once, outside the timing: the blit really draws the whole LCD.
    BlitWholeLcd(screen);
    const QImage& shown = view.BackBuffer();
    const QRgb gray = QColor(Qt::gray).rgb();
    const QRgb first = shown.pixel(0, 0), second = shown.pixel(zoom, 0),
               last = shown.pixel(160 * zoom - 1, 240 * zoom - 1);
    if (first == gray || second == gray || last == gray || first == second) {
        state.SkipWithError("the blit did not draw the LCD into the view");
        return;
    }
    bench::MeasurePaired(
        state, "time_vs_plain",
        [&] {
            BlitWholeLcd(screen);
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
    // The boot reads and writes settings and a home folder: keep them out of the
    // user's own.
    char home[] = "/tmp/tl-bench-lcd-XXXXXX";
    if (!mkdtemp(home)) return 1;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        setenv(name, home, 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(home).removeRecursively();
    return 0;
}
