// The list editor's grid paged down over a 9999-element list, redrawing a
// full screen of four columns at each page, beside a full screen of text
// drawn through the same clipped text drawing as the floor. Each redraw must
// stay within a 20 ms frame; per_redraw_ms reports it and vs_text_screen
// the ratio to the floor measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "apps/statistics/stat_list_grid.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"
#include "handheld/handheld.h"
#include "numbers/bcd_real.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_element.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_list_ref.h"

namespace tl {
namespace {

constexpr int kElements = 9999;
const GuiPen kOpaque{1, 0, GuiPen::kFilled};

struct Scene {
    Scene() : screen(nullptr, GuiRect(0, 0, 159, 239)), root(GuiRect(0, 0, 159, 239), 0) {
        HandheldResetAll();
        McsInit();
        HandheldRegisterAll();
        GuiSetScreen(&screen);
        StatEnsureListSys();
        StatVarName names("main", "data");
        OsCreateList(names.folder, names.name, 12, kElements, 1);
        for (int i = 0; i < kElements; ++i) {
            BcdReal r{};
            BcdFromInt(i * 7 - 3000, r);
            StatSetElementReal({"main", "data"}, i, r);
        }
        for (int c = 1; c <= 4; ++c) StatSetColumnList(c, "main", "data");
        root.AddStatus(GuiStatus::kShown | GuiStatus::kHasViewports);
        grid = new StatListGrid(GuiRect(0, 0, 159, 200), 4, 1, 1);
        root.GuiObject::Add(grid, false);
        grid->AddStatus(GuiStatus::kHasViewports);
        // Shown with its cell widgets and bars.
        GuiMessage show;
        show.type = GuiMsg::kShow;
        grid->Message(show);
    }
    ~Scene() {
        GuiResetState();
        HandheldResetAll();
    }
    void Redraw() {
        screen.BeginDraw(&root);
        screen.Invalidate(GuiRect(0, 0, 159, 239));
        grid->Draw();
        screen.EndDraw();
    }
    GuiScreen screen;
    GuiWindow root;
    StatListGrid* grid = nullptr;
};

// The floor: 26 lines of 26 characters through the clipped text drawing.
double TextScreenSeconds(GuiScreen& screen, GuiObject& root) {
    std::string line(26, 'A');
    const auto start = std::chrono::steady_clock::now();
    constexpr int kRounds = 50;
    for (int round = 0; round < kRounds; ++round) {
        screen.BeginDraw(&root);
        screen.Invalidate(GuiRect(0, 0, 159, 239));
        for (int i = 0; i < 26; ++i) screen.DrawText(&root, 0, i * 9, line.c_str(), kOpaque, GuiBuiltinFont(29));
        screen.EndDraw();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_PageDownAndRedraw(benchmark::State& state) {
    Scene scene;
    const double floor = TextScreenSeconds(scene.screen, scene.root);
    double seconds = 0, worst = 0;
    long redraws = 0;
    for (auto _ : state) {
        scene.grid->MoveCursor(1, 1);
        for (int row = 1; row <= kElements; row += scene.grid->VisibleRows()) {
            // The move fills the cell widgets from the list; the redraw paints them.
            const auto start = std::chrono::steady_clock::now();
            scene.grid->MoveCursor(1, row);
            scene.Redraw();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            seconds += s;
            worst = std::max(worst, s);
            ++redraws;
        }
    }
    state.counters["per_redraw_ms"] = redraws ? 1000.0 * seconds / double(redraws) : 0;
    state.counters["worst_redraw_ms"] = 1000.0 * worst;
    state.counters["vs_text_screen"] = redraws && floor > 0 ? seconds / double(redraws) / floor : 0;
}

BENCHMARK(BM_PageDownAndRedraw)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tl


