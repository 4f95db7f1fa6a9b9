// Sorting 999 rows by a key column of numbers: SortCommand (its stable
// insertion sort of the row order, then the cycle walk that moves the cells)
// beside std::stable_sort of the same row order with the same comparison.
// vs_stable_sort reports the ratio measured in the same run: what the
// quadratic sort and moving the cells cost over the library's sort alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_sort_command.h"
#include "base/mcs_store.h"
#include "handheld/handheld.h"

namespace tl {
namespace {

struct Rows {
    Rows() {
        HandheldResetAll();
        HandheldRegisterAll();
        McsInit();
        CasTextBufferOpen();
        // Keys in a scrambled order (a multiplicative walk), with repeats.
        for (int r = 1; r <= kSheetRows; ++r) {
            const int key = (r * 7919) % 500;
            original.SetCellText(std::to_string(key), r, 1, 2);
            original.SetCellText(std::to_string(r), r, 2, 2);
        }
        SheetRecalcAll(&original);
    }
    ~Rows() {
        CasTextBufferClose();
        HandheldResetAll();
    }
    double Command() {
        SheetDocument doc(0, 0);
        doc.CopyFrom(original);
        const auto start = std::chrono::steady_clock::now();
        SortCommand(doc, SheetRange::Make(1, 1, kSheetRows, 2), true, 1).Execute();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double Library() {
        SortCommand compare(original, SheetRange::Make(1, 1, kSheetRows, 2), true, 1);
        std::vector<int> order(kSheetRows);
        std::iota(order.begin(), order.end(), 1);
        const auto start = std::chrono::steady_clock::now();
        compare.PrepareKeys();
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare.CompareRows(a, b) < 0; });
        benchmark::DoNotOptimize(order.data());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    SheetDocument original;
};

void BM_SheetSort999Rows(benchmark::State& state) {
    Rows rows;
    double command = 0;
    double library = 0;
    for (auto _ : state) {
        const double seconds = rows.Command();
        state.SetIterationTime(seconds);
        command += seconds;
        library += rows.Library();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["sort_ms"] = command * 1000.0 / n;
    state.counters["stable_sort_ms"] = library * 1000.0 / n;
    state.counters["vs_stable_sort"] = library > 0 ? command / library : 0;
}
BENCHMARK(BM_SheetSort999Rows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tl
