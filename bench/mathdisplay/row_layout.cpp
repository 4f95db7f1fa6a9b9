// Layout of a row of 15,360 characters in 1,000 text runs (the handheld's
// whole text buffer) beside measuring the same text in one call, the floor
// for any layout of it. Neighbouring runs alternate their display mode so
// that the row keeps them apart. The layout benchmark reports its time as a
// ratio to the one measuring call, each the best of 50 runs in the same
// process (vs_measure; target at most 3).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "gui/gui_container.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"

namespace tl {
namespace {

constexpr int kChars = 15360;
constexpr int kRuns = 1000;

std::string RunText(int run, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += char('!' + (run * 31 + i) % 94);
    return text;
}

struct Scene {
    Scene() {
        GuiResetState();
        std::vector<RefHandle> runs;
        for (int i = 0; i < kRuns; ++i) {
            // 360 runs of 16 characters and 640 of 15.
            const std::string text = RunText(i, i < kChars - 15 * kRuns ? 16 : 15);
            all += text;
            runs.emplace_back(MthTextBox::FromStringStyled(MbString(text.c_str()), i % 2));
        }
        row = MthJoinRow(std::move(runs));
        whole = MbString(all.c_str());
    }
    std::string all;
    MbString whole;
    RefHandle row;
};

// The best of a few runs: on a loaded machine the least disturbed one.
template <typename Work>
double BestSeconds(Work work) {
    double best = 1e9;
    for (int round = 0; round < 50; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void Measure(const MbString& text) {
    int width = 0, height = 0;
    GuiMeasureText(text, &width, &height, nullptr);
    benchmark::DoNotOptimize(width);
}

void BM_RowLayout(benchmark::State& state) {
    Scene scene;
    MthBox* row = MthBoxOf(scene.row);
    if (static_cast<MthRowBox*>(row)->ChildCount() != kRuns || row->Length() != kChars) {
        state.SkipWithError("the row does not hold the runs it was built from");
        return;
    }
    auto layout = [&] {
        row->Layout(0);
        row->MoveTo({0, 0});
        benchmark::DoNotOptimize(row->Bounds());
    };
    for (auto _ : state) layout();
    state.counters["vs_measure"] = BestSeconds(layout) / BestSeconds([&] { Measure(scene.whole); });
}
BENCHMARK(BM_RowLayout)->Unit(benchmark::kMicrosecond);

void BM_MeasureWholeText(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) Measure(scene.whole);
}
BENCHMARK(BM_MeasureWholeText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
