// Pasting a tree of 15,000 characters into an empty math editor, beside one
// plain copy of that tree (the copy every paste makes of outside data). The
// tree is a matrix of one column: 150 lines of 100 characters (a single line
// that long would be wider than an edit may make the tree). Each side is the
// best of 50 runs in the same process (vs_copy; target at most 3). The tree
// is pasted as built (never laid out) and as a copy and paste hands it over:
// a copy of another editor's laid-out content.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_services.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"

namespace tl {
namespace {

constexpr int kLines = 150;
constexpr int kLineChars = 100;

RefHandle Matrix() {
    auto* grid = new MthGridBox(kLines, 1);
    for (int r = 0; r < kLines; ++r) {
        std::string text;
        for (int i = 0; i < kLineChars; ++i) text += i % 8 == 7 ? ' ' : char('a' + (r + i) % 26);
        grid->SetCell(r, 0, RefHandle(MthTextBox::FromString(MbString(text.c_str()))));
    }
    return RefHandle(new MthBracketBox(RefHandle(grid)));
}

template <typename Setup, typename Work>
double BestSeconds(Setup setup, Work work) {
    double best = 1e9;
    for (int round = 0; round < 50; ++round) {
        setup();
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void Run(benchmark::State& state, bool fromEditor) {
    GuiResetState();
    MthRegisterServices();
    MthEditor editor(GuiRect(0, 0, 199, 99), false, 1, false, 0, 15360, 15360);
    editor.Caret().SetCursor(MthCursorPos(editor.GetContent(), 0));
    RefHandle tree = Matrix();
    MthEditor source(GuiRect(0, 0, 199, 99), false, 2, false, 0, 15360, 15360);
    if (fromEditor) {
        if (!source.SetExpression(tree, false)) {
            state.SkipWithError("the source editor refused the tree");
            return;
        }
        tree = RefHandle();
        source.GetContent().DetachedCopy(tree);
    }
    int32_t counts[2] = {0, 0};
    MthBoxOf(tree)->CountSize(counts);
    if (counts[1] != kLines * kLineChars) {
        state.SkipWithError("the tree does not hold 15,000 characters");
        return;
    }
    bool pasted = false;
    // Undo takes the paste out again, so every round pastes into an empty editor.
    auto setup = [&] {
        if (pasted) editor.History().Undo();
        pasted = false;
    };
    auto paste = [&] {
        pasted = editor.Clipboard().PasteBox(tree) != 0 && editor.Root()->Length() != 0;
    };
    for (auto _ : state) {
        setup();
        paste();
    }
    const double pasting = BestSeconds(setup, paste);
    if (!pasted) state.SkipWithError("the tree was not pasted");
    const double copy = BestSeconds([] {},
                                    [&] {
                                        RefHandle out;
                                        tree.DetachedCopy(out);
                                        benchmark::DoNotOptimize(out.Raw());
                                    });
    state.counters["vs_copy"] = pasting / copy;
    state.counters["paste_ms"] = pasting * 1000.0;
}

void BM_PasteBuiltTree(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_PasteBuiltTree)->Unit(benchmark::kMicrosecond);

void BM_PasteCopiedTree(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_PasteCopiedTree)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
