// simplify over the simplify cases of tests/data/simplify_cases.txt, one
// benchmark per case (BM_Simplify/<n>, n counting the cases from 0): the
// simplifier on the evaluated input, parsed once outside the timing, as the
// reference parses its input once too. The reference is sympy's
// simplify on the same inputs, timed by tools/bench_sympy_simplify.py, which
// prints the same case numbers; the ratio per case is this program's time
// over sympy's.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"

namespace {

using namespace tl;

// "{EE92}" as the bytes EE 92, as the tests write handheld text.
std::string Bytes(const std::string& notation) {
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

std::vector<std::string> SimplifyInputs() {
    std::ifstream in(TL_BENCH_DATA_DIR "/simplify_cases.txt");
    std::vector<std::string> inputs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("S|", 0) != 0) continue;
        const std::string typed = line.substr(2, line.find('|', 2) - 2);
        if (inputs.empty() || inputs.back() != typed) inputs.push_back(typed);
    }
    return inputs;
}

void StartKernel() {
    HandheldResetAll();
    McsInit();
    HandheldRegisterAll();
    CasSetAngleMode(kCasAngleRadian);
    BcdSetBackend(kBcdBackendFallback);
    CasTextBufferOpen();
}

// The typed text parsed and evaluated, as simplify receives its argument.
ExprNode* EvaluatedInput(const std::string& text) {
    const CasTextServices& services = CasGetServices().text;
    int length = 0, position = 0, status = 0;
    if (services.textToTokens(text.c_str(), CasTextBuffer(), &length, &position)) return nullptr;
    ExprNode* tree = services.parseExpr(&status);
    return status == 0 && tree ? CasEvaluate(tree) : nullptr;
}

void BM_Simplify(benchmark::State& state, std::string text) {
    StartKernel();
    CasWithErrorLevel([&] {
        ExprNode* input = EvaluatedInput(text);
        if (!input) {
            state.SkipWithError("the input does not parse");
            return;
        }
        for (auto _ : state) {
            ExprNode* result = CasSimplifyExpr(CasCopyTree(input));
            benchmark::DoNotOptimize(result);
            CasFreeTree(result);
        }
        CasFreeTree(input);
    });
}

const bool kRegistered = [] {
    const std::vector<std::string> inputs = SimplifyInputs();
    for (std::size_t i = 0; i < inputs.size(); ++i)
        benchmark::RegisterBenchmark(("BM_Simplify/" + std::to_string(i)).c_str(), BM_Simplify,
                                     Bytes(inputs[i]))
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
