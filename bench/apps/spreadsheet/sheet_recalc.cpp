// A full 999 x 64 sheet of formulas, each the cell above plus 1, recalculated
// in full by SheetRecalcAll, beside the floor: the same 63,936 formulas
// evaluated one by one with the value of the cell above already put in
// (CasEvalForAppSafe on plus(value, 1)). vs_direct_eval reports the ratio
// measured in the same run: what dependency tracking, reference replacement
// and storing cost on top of the algebra's own work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/cas_app_tree_services.h"
#include "algebra/text/txt_tree_copy.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_formula.h"
#include "apps/spreadsheet/sheet_parse.h"
#include "base/mcs_store.h"
#include "handheld/handheld.h"

namespace tl {
namespace {

struct Sheet {
    Sheet() {
        HandheldResetAll();
        HandheldRegisterAll();
        McsInit();
        CasTextBufferOpen();
        for (int c = 1; c <= kSheetColumns; ++c) doc.SetCellText("1", 1, c, 2);
        ExprNode* pattern = nullptr;
        SheetParseCellText("A1+1", nullptr, &pattern);
        for (int c = 1; c <= kSheetColumns; ++c) {
            for (int r = 2; r <= kSheetRows; ++r) {
                SheetMakeCellRefLeaf(pattern->args.first, SheetCellRef::Make(r - 1, c));
                doc.SetCellFormula(pattern, r, c);
            }
        }
        CasFreeTreeWith(pattern, std::free);
        // The floor's formulas: plus(value of the cell above, 1).
        for (int c = 1; c <= kSheetColumns; ++c) {
            for (int r = 2; r <= kSheetRows; ++r) {
                ExprNode* sum = nullptr;
                const std::string text = std::to_string(r - 1) + ".+1";
                SheetParseCellText(text.c_str(), nullptr, &sum);
                direct.push_back(sum);
            }
        }
    }
    ~Sheet() {
        for (ExprNode* t : direct) CasFreeTreeWith(t, std::free);
        CasTextBufferClose();
        HandheldResetAll();
    }
    double Recalc() {
        doc.SetRecalcInterrupted(true);  // every cell calculated again
        const auto start = std::chrono::steady_clock::now();
        SheetRecalcAll(&doc);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double Direct() {
        const auto start = std::chrono::steady_clock::now();
        for (const ExprNode* t : direct) {
            ExprNode* copy = CasCopyTreeWith(t, std::malloc, std::free);
            CasFreeTreeWith(CasEvalForAppSafe(copy, 1), std::free);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    SheetDocument doc;
    std::vector<ExprNode*> direct;
};

void BM_SheetRecalcAllFullSheet(benchmark::State& state) {
    Sheet sheet;
    double recalc = 0;
    double direct = 0;
    for (auto _ : state) {
        const double seconds = sheet.Recalc();
        state.SetIterationTime(seconds);
        recalc += seconds;
        direct += sheet.Direct();
    }
    state.counters["per_recalc_ms"] = recalc * 1000.0 / static_cast<double>(state.iterations());
    state.counters["direct_eval_ms"] = direct * 1000.0 / static_cast<double>(state.iterations());
    state.counters["vs_direct_eval"] = direct > 0 ? recalc / direct : 0;
}
BENCHMARK(BM_SheetRecalcAllFullSheet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tl
