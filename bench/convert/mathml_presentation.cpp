// Presentation MathML of two large boxes, beside appending the same number of
// characters one by one to a string (vs_append; target at most 20: every text
// character is looked up in the entity table, and each power box inserts its
// opening tags before its base, which moves the text after them).
//   - a 50 x 50 matrix in brackets, each cell a text of three characters;
//   - a sum of 200 terms x^k, a text box and a power box for each.
#include <benchmark/benchmark.h>

#include <string>

#include "../host/paired_timing.h"
#include "convert/mathml/mml_converter.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_services.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"

namespace tl {
namespace {

RefHandle Text(const std::string& text) {
    return RefHandle(MthTextBox::FromString(MbString(text.c_str())));
}

RefHandle Matrix() {
    constexpr int kSize = 50;
    auto* grid = new MthGridBox(kSize, kSize);
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            grid->SetCell(r, c, Text(std::string(1, char('a' + r % 26)) + std::to_string(10 + c)));
    return RefHandle(new MthBracketBox(RefHandle(grid)));
}

RefHandle Sum() {
    std::vector<RefHandle> terms;
    for (int k = 1; k <= 200; ++k) {
        terms.push_back(Text(k == 1 ? "x" : "+x"));
        terms.push_back(RefHandle(new MthPowerBox(Text(std::to_string(k)))));
    }
    return MthJoinRow(std::move(terms));
}

void Run(benchmark::State& state, const RefHandle& box) {
    MthRegisterServices();
    std::u16string markup;
    if (!CMathMLConverter().WriteDocument(box, markup, 1, false)) {
        state.SkipWithError("no markup");
        return;
    }
    const std::u16string source(markup.size(), u'x');
    bench::MeasurePaired(
        state, "vs_append",
        [&] {
            std::u16string out;
            CMathMLConverter().WriteDocument(box, out, 1, false);
            benchmark::DoNotOptimize(out.data());
        },
        [&] {
            std::u16string out;
            for (char16_t u : source) out.push_back(u);
            benchmark::DoNotOptimize(out.data());
        });
    state.counters["units"] = static_cast<double>(markup.size());
}

void BM_MatrixPresentation(benchmark::State& state) {
    Run(state, Matrix());
}
BENCHMARK(BM_MatrixPresentation)->Unit(benchmark::kMillisecond);

void BM_SumPresentation(benchmark::State& state) {
    Run(state, Sum());
}
BENCHMARK(BM_SumPresentation)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
