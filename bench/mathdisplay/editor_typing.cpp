// One typed character in a math editor holding 15,000 characters, beside one
// plain copy of its tree (the floor that the undo snapshot costs). Unwrapped,
// the content is a one-column matrix of 150 lines of 100 characters (a single
// line of 15,000 would be wider than an edit may make the tree); wrapped, it
// is one text of 15,000 characters in lines of 200 pixels. Each side is the
// best of 50 runs in the same process (vs_copy; target at most 3, and the
// typed character under 5 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_services.h"
#include "mathdisplay/mth_text_box.h"

namespace tl {
namespace {

constexpr int kLines = 150;
constexpr int kLineChars = 100;

std::string Line(int n) {
    std::string text;
    for (int i = 0; i < kLineChars; ++i) text += i % 8 == 7 ? ' ' : char('a' + (n + i) % 26);
    return text;
}

RefHandle MatrixContent() {
    auto* grid = new MthGridBox(kLines, 1);
    for (int r = 0; r < kLines; ++r)
        grid->SetCell(r, 0, RefHandle(MthTextBox::FromString(MbString(Line(r).c_str()))));
    return RefHandle(grid);
}

RefHandle TextContent() {
    std::string text;
    for (int r = 0; r < kLines; ++r) text += Line(r);
    return RefHandle(MthTextBox::FromString(MbString(text.c_str())));
}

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

void Run(benchmark::State& state, bool wrap) {
    GuiResetState();
    MthRegisterServices();
    MthEditor editor(GuiRect(0, 0, 199, 99), false, 1, false, wrap ? 1 : 0, 15360, 15360);
    if (wrap) editor.Layout().SetWrapWidth(200);
    if (!editor.SetExpression(wrap ? TextContent() : MatrixContent(), false)) {
        state.SkipWithError("the content was refused");
        return;
    }
    // The cursor in the middle of the middle line.
    MthBox* target = editor.Root();
    if (!wrap) target = editor.Root()->BoxAtIndex(1 + kLines / 2);
    if (target == nullptr) {
        state.SkipWithError("no middle line");
        return;
    }
    const int at = wrap ? kLines * kLineChars / 2 : kLineChars / 2;
    editor.Caret().SetCursor(MthCursorPos(target, at));
    int32_t counts[2] = {0, 0};
    editor.Root()->CountSize(counts);
    if (counts[1] != kLines * kLineChars) {
        state.SkipWithError("the content does not hold 15,000 characters");
        return;
    }
    bool typed = false;
    auto setup = [&](int) {
        // Undo takes the last character out again, so every round types
        // into the same content.
        if (typed) editor.History().Undo();
        typed = false;
    };
    auto type = [&] { typed = editor.Editing().TypeChar('x'); };
    for (auto _ : state) {
        setup(0);
        type();
    }
    const double typing = BestSeconds(setup, type);
    if (!typed) state.SkipWithError("the character was not typed");
    const double copy = BestSeconds([](int) {},
                                    [&] {
                                        RefHandle out;
                                        editor.GetContent().DetachedCopy(out);
                                        benchmark::DoNotOptimize(out.Raw());
                                    });
    state.counters["vs_copy"] = typing / copy;
    state.counters["typed_ms"] = typing * 1000.0;
}

void BM_TypeCharUnwrapped(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_TypeCharUnwrapped)->Unit(benchmark::kMicrosecond);

void BM_TypeCharWrapped(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_TypeCharWrapped)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
