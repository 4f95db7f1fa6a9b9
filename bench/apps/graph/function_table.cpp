// The function table of sin(x) with its derivative column over 9999 rows
// (0 to 9998 by 1): the whole "FResult" made by Generate, the table a user
// waits for. Reported per table (ms_per_table), as a ratio to a plain double
// loop over the same 9999 points (vs_double: sin and cos), and as the
// main-memory bytes the matrix takes (fresult_bytes, within the 512 KB
// memory).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "../../host/paired_timing.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_editor_hooks.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/function_table_window.h"
#include "base/mcs_list.h"
#include "base/setup_flags.h"
#include "graph_bench_handheld.h"

namespace {

using namespace tl;

void BM_FunctionTableVsDoubleLoop(benchmark::State& state) {
    bench::BenchHandheld handheld;
    GrfSheetRow row;
    row.typeCommand = GrfType::kY;
    row.text = bench::Tokens("sin(x)");
    row.selected = true;
    if (GrfWriteSheetRow(1, row) != 0) {
        state.SkipWithError("the row does not store");
        return;
    }
    GrfWriteCodeNumber(FunctionTableWindow::kStartCode, GrfRealInt(0));
    GrfWriteCodeNumber(FunctionTableWindow::kEndCode, GrfRealInt(9998));
    GrfWriteCodeNumber(FunctionTableWindow::kStepCode, GrfRealInt(1));
    OsSetSetupFlag(22, 1);
    auto table = std::make_unique<FunctionTableWindow>(GuiRect(0, 120, 159, 219), nullptr);
    if (table->LoadItems() != 0) {
        state.SkipWithError("no item");
        return;
    }
    int failed = 0;
    double seconds = 0, sink = 0;
    int tables = 0;
    bench::MeasurePaired(
        state, "vs_double",
        [&] {
            const auto start = std::chrono::steady_clock::now();
            if (const int code = table->Generate()) failed = code;
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++tables;
        },
        [&] {
            for (int i = 0; i <= 9998; ++i) sink += std::sin(double(i)) + std::cos(double(i));
            benchmark::DoNotOptimize(sink);
        });
    std::uint32_t size = 0;
    McsAddr data = 0, record = 0;
    int rows = 0, columns = 0;
    OsGetMatrixSize("system", kGrfTableResultName, &size, &data, &record, &rows, &columns);
    if (tables > 0) state.counters["ms_per_table"] = 1000 * seconds / tables;
    state.counters["fresult_bytes"] = double(size);
    state.counters["rows"] = rows;
    if (failed) state.SkipWithError(("Generate fails: " + std::to_string(failed)).c_str());
}
BENCHMARK(BM_FunctionTableVsDoubleLoop)->Unit(benchmark::kMillisecond);

}  // namespace
