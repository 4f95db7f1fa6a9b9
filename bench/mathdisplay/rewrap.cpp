// Rewrapping a notebook-sized text row (15,360 characters in 2,000 lines, the
// handheld's whole text buffer) after one typed or deleted character in its
// middle line, beside copying the same text once. The rewrap is reported as
// a ratio to the copy, each the best of 50 runs in the same process
// (vs_copy; target at most 5). The wrap from scratch is listed for scale.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "gui/gui_state.h"
#include "mathdisplay/mth_cursor_pos.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_wrap_row_box.h"

namespace tl {
namespace {

constexpr int kChars = 15360;
constexpr int kLines = 2000;
// Wide enough that only the carriage returns end lines.
constexpr int kWidth = 150;

// 1,360 lines of 8 characters and 640 of 7, each two words and a carriage return.
std::string NotebookText() {
    std::string text;
    for (int line = 0; line < kLines; ++line) {
        const int length = line < kChars - 7 * kLines ? 8 : 7;
        for (int i = 0; i < length - 1; ++i)
            text += i == 3 ? ' ' : static_cast<char>('a' + (line * 7 + i) % 26);
        text += '\r';
    }
    return text;
}

struct Scene {
    Scene() {
        GuiResetState();
        text = NotebookText();
        whole = MbString(text.c_str());
        row = MthBoxOf(RefHandle(MthTextBox::FromString(whole)))->WrapLines(kWidth);
    }
    MthWrapRowBox* Row() const { return MthAsWrapRow(MthBoxOf(row)); }
    // Types a character into the middle line, or takes it out again.
    void Edit(bool type) {
        const int at = kChars / 2 + 2;
        MthCursorPos cursor(row, at);
        if (type)
            row = Row()->InsertText(cursor, MbString("x"));
        else
            row = Row()->DeleteRange(MthRange(row, at, at + 1), cursor);
    }
    std::string text;
    MbString whole;
    RefHandle row;
};

template <typename Setup, typename Work>
double BestSeconds(Setup setup, Work work) {
    double best = 1e9;
    for (int round = 0; round < 50; ++round) {
        setup(round);
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void CopyText(const MbString& text) {
    MbString copy(text);
    benchmark::DoNotOptimize(copy.Text());
}

void BM_RewrapAfterTypedChar(benchmark::State& state) {
    Scene scene;
    if (scene.Row() == nullptr || scene.Row()->LineCount() != kLines ||
        scene.Row()->Length() != kChars) {
        state.SkipWithError("the row is not the notebook text in its lines");
        return;
    }
    bool type = true;
    for (auto _ : state) {
        scene.Edit(type);
        type = !type;
        scene.Row()->WrapLines(kWidth);
    }
    const double rewrap = BestSeconds([&](int round) { scene.Edit(round % 2 == 0); },
                                      [&] { scene.Row()->WrapLines(kWidth); });
    const double copy = BestSeconds([](int) {}, [&] { CopyText(scene.whole); });
    if (scene.Row()->LineCount() != kLines) state.SkipWithError("the rewrap lost lines");
    state.counters["vs_copy"] = rewrap / copy;
}
BENCHMARK(BM_RewrapAfterTypedChar)->Unit(benchmark::kMicrosecond);

void BM_WrapFromScratch(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        RefHandle row = MthBoxOf(RefHandle(MthTextBox::FromString(scene.whole)))->WrapLines(kWidth);
        benchmark::DoNotOptimize(row.Raw());
    }
}
BENCHMARK(BM_WrapFromScratch)->Unit(benchmark::kMicrosecond);

void BM_CopyText(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) CopyText(scene.whole);
}
BENCHMARK(BM_CopyText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
