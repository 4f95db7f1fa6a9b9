// The kernel as the solve library's benchmarks start it: the handheld reset
// and registered through its two calls, radians, back-end 0 (the arithmetic
// the program runs on); and typed text parsed once.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_heap.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/text/txt_services.h"
#include "base/mcs_store.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"

namespace tl::bench {

// The median of a set of timings or ratios (0 for none).
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline void StartKernel() {
    HandheldResetAll();
    McsInit();
    HandheldRegisterAll();
    CasSetAngleMode(kCasAngleRadian);
    BcdSetBackend(kBcdBackendFallback);
    CasHeapDestroy();
    CasMemoryReset();
    CasTextBufferOpen();
}

// The typed text as an unevaluated tree; null when it does not parse.
inline ExprNode* ParseTyped(const std::string& text) {
    const CasTextServices& services = CasGetServices().text;
    int length = 0, position = 0, status = 0;
    if (services.textToTokens(text.c_str(), CasTextBuffer(), &length, &position)) return nullptr;
    ExprNode* tree = services.parseExpr(&status);
    return tree && status == 0 ? tree : nullptr;
}

// The typed text parsed once on a started kernel, then evaluated from a copy
// in every timed iteration.
inline void TimeEvaluation(benchmark::State& state, const std::string& text) {
    StartKernel();
    CasWithErrorLevel([&] {
        ExprNode* input = ParseTyped(text);
        if (!input) {
            state.SkipWithError("the input does not parse");
            return;
        }
        for (auto _ : state) {
            ExprNode* result = CasEvaluate(CasCopyTree(input));
            benchmark::DoNotOptimize(result);
            CasFreeTree(result);
        }
        CasFreeTree(input);
    });
}

// "{EE92}" as the bytes EE 92, as the tests write handheld text.
inline std::string NotationBytes(const std::string& notation) {
    std::string out;
    for (std::size_t i = 0; i < notation.size(); ++i) {
        if (notation[i] != '{') {
            out += notation[i];
            continue;
        }
        const std::size_t close = notation.find('}', i);
        for (std::size_t j = i + 1; j + 1 < close; j += 2)
            out += static_cast<char>(std::stoi(notation.substr(j, 2), nullptr, 16));
        i = close;
    }
    return out;
}

}  // namespace tl::bench
