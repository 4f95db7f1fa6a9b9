// One scroll step of a full word-wrapped text box (61440 bytes, shown on the
// screen): SetTopLine by one line, which lays the text out again from its
// start and redraws the box. Reported beside one plain scan of the same bytes
// (vs_plain_scan), the floor of any walk over the text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "gui/gui_object.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_box.h"

namespace tl {
namespace {

// Words of 1 to 9 letters, a line break now and then, up to the box's limit.
std::string WrappedText() {
    std::string text;
    unsigned seed = 12345;
    while (text.size() < GuiTextBox::kMaxLength) {
        seed = seed * 1103515245u + 12345u;
        const int letters = 1 + int((seed >> 16) % 9);
        for (int i = 0; i < letters; ++i) text += char('a' + (seed >> (i + 3)) % 26);
        text += (seed >> 24) % 23 == 0 ? '\n' : ' ';
    }
    text.resize(GuiTextBox::kMaxLength);
    return text;
}

struct Scene {
    Scene()
        : screen(nullptr, GuiRect(0, 0, 159, 239)),
          root(GuiRect(0, 0, 159, 239), 0, 0),
          text(WrappedText()) {
        GuiResetState();
        GuiSetScreen(&screen);
        root.AddStatus(GuiStatus::kShown | GuiStatus::kHasViewports);
        box = new GuiTextBox(GuiRect(0, 0, 159, 239), 0,
                             GuiBorder::kThin | GuiTextBoxStyle::kWordWrap, text.c_str(),
                             GuiTextBox::kMaxLength);
        root.Add(box, true);
    }
    ~Scene() {
        delete box;
        GuiResetState();
    }

    GuiScreen screen;
    GuiObject root;
    std::string text;
    GuiTextBox* box = nullptr;
};

size_t PlainScan(const std::string& text) {
    size_t breaks = 0;
    for (const char c : text) breaks += c == '\n' || c == ' ';
    return breaks;
}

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

void BM_TextBoxScrollStep(benchmark::State& state) {
    Scene scene;
    const int last = scene.box->LineCount() - scene.box->LinesPerPage();
    int line = 0;
    double total = 0;
    for (auto _ : state) {
        line = line >= last ? 0 : line + 1;
        const auto start = std::chrono::steady_clock::now();
        scene.box->SetTopLine(line);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(scene.screen.FrameBuffer().Bits());
    }
    const double scan = Seconds([&] { benchmark::DoNotOptimize(PlainScan(scene.text)); });
    state.counters["vs_plain_scan"] = total / double(state.iterations()) / scan;
    state.counters["lines"] = scene.box->LineCount();
}
BENCHMARK(BM_TextBoxScrollStep)->Unit(benchmark::kMillisecond);

void BM_PlainScan(benchmark::State& state) {
    const std::string text = WrappedText();
    for (auto _ : state) benchmark::DoNotOptimize(PlainScan(text));
}
BENCHMARK(BM_PlainScan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
