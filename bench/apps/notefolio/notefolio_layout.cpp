// A 1000-row notebook (calculation pairs and text rows) laid out from rows
// all out of place, then scrolled through page by page, beside the same
// number of rows laid out as one Main history (the work area's own layout)
// as the reference (vs_main_history; layout_vs_main compares the two layouts
// alone). full_layout_ms is one full layout of
// the notebook: a user waits for it when a notebook opens, and it must stay
// under 200 ms.
//
// BM_NotebookOpen: what a user waits for when a 200-row notebook opens: its
// stored form read, the window made on it and the queue run until the rows
// are laid out and drawn. The budget is a command's 100 ms (open_ms,
// within_budget).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "support/memory_stream_device.h"

#include "../../host/paired_timing.h"
#include "apps/main/main_work_area.h"
#include "apps/notefolio/nfo_window.h"
#include "mathdisplay/mth_line_field.h"
#include "notebook_rows.h"

namespace tl {
namespace {

constexpr int kRows = bench::kNotebookRows;
const GuiRect kArea(0, 20, 159, 219);

class History : public MainWorkArea {
public:
    History() : MainWorkArea(kArea, nullptr) {
        while (RowCount() < kRows) AddRowPair();
    }
    void Layout() { Relayout(); }
};

// Every row moved to the top, so the layout places each one again.
template <typename Row>
void Scatter(Row row, int count) {
    for (int i = 0; i < count; ++i) {
        GuiObject* r = row(i);
        const GuiRect& f = r->Frame();
        r->Resize(GuiRect(f.left, kArea.top, f.right, GuiClamp16(kArea.top + f.bottom - f.top)));
    }
}

void BM_NotebookLayoutVsMainHistory(benchmark::State& state) {
    {
        bench::NotebookWorld world;
        auto* window = new NfoWindow(kArea, nullptr, bench::MakeNotebook());
        auto* history = new History();
        GuiRunModalLoop(&world.queue);
        double layoutSeconds = 0;
        double historySeconds = 0;
        long layouts = 0;
        long pages = 0;
        bench::MeasurePaired(
            state, "vs_main_history",
            [&] {
                std::vector<GuiObject*> rows;
                window->WalkRows([&](GuiObject* r) {
                    rows.push_back(r);
                    return false;
                });
                Scatter([&](int i) { return rows[std::size_t(i)]; }, int(rows.size()));
                const auto start = std::chrono::steady_clock::now();
                window->LayoutRows(false, false, 0);
                layoutSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                ++layouts;
                // Page by page to the end and back to the top.
                GuiScrollInfo info;
                window->VerticalScrollRange(info);
                const int page = info.visible;
                for (int y = 0; y + page < window->ContentHeightTotal(); y += page) {
                    window->ScrollBy(0, -page, false);
                    ++pages;
                }
                window->VerticalScrollRange(info);
                window->ScrollBy(0, info.position - info.minimum, false);
            },
            [&] {
                Scatter([&](int i) { return static_cast<GuiObject*>(history->Row(i)); }, history->RowCount());
                const auto start = std::chrono::steady_clock::now();
                history->Layout();
                historySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            });
        state.counters["full_layout_ms"] = layouts ? 1000.0 * layoutSeconds / double(layouts) : 0;
        // The layout alone beside the history's layout.
        state.counters["layout_vs_main"] = historySeconds > 0 ? layoutSeconds / historySeconds : 0;
        state.counters["pages"] = layouts ? double(pages) / double(layouts) : 0;
        state.counters["rows"] = window->RowCount();
        delete history;
        delete window;
    }
}
BENCHMARK(BM_NotebookLayoutVsMainHistory)->Unit(benchmark::kMillisecond);

constexpr int kOpenedRows = 200;
constexpr double kOpenBudgetMs = 100;

std::vector<std::uint8_t> StoredNotebook() {
    NfoDocument* document = bench::MakeNotebook(kOpenedRows);
    auto* device = new test::MemoryStreamDevice(false);
    DataOutStream out(device);
    NfoWriteDocument(out, *document);
    document->SetOwnsRows(true);
    delete document;
    return device->Bytes();
}

void BM_NotebookOpen(benchmark::State& state) {
    bench::NotebookWorld world;
    // The presentation manager routes and forgets objects, as in the program,
    // so that a window deleted with the focus leaves nothing behind.
    GuiSetPresentation(&world.root, &world.root);
    const std::vector<std::uint8_t> stored = StoredNotebook();
    double best = 1e9;
    int rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DataInStream in(new test::MemoryStreamDevice(true, stored));
        NfoDocument* document = NfoReadDocument(in);
        if (document == nullptr) {
            state.SkipWithError("the stored notebook does not read back");
            return;
        }
        auto* window = new NfoWindow(kArea, nullptr, document);
        world.root.Add(window, true);  // shown, as an opened window is
        GuiRunModalLoop(&world.queue);
        best = std::min(best, std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - start)
                                  .count());
        rows = window->RowCount();
        state.PauseTiming();
        delete window;
        GuiRunModalLoop(&world.queue);
        state.ResumeTiming();
    }
    state.counters["open_ms"] = best;
    state.counters["within_budget"] = best < kOpenBudgetMs ? 1 : 0;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_NotebookOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
