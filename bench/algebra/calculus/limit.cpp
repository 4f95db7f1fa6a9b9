// lim over the limits of tests/data/limit_cases.txt (made by
// tools/gen_limit_cases.py), one benchmark per case (BM_Limit/<n>, n counting
// the limits from 0): the lim command on the typed call, parsed once outside
// the timing. The reference is sympy's limit on the same cases, timed by
// tools/bench_sympy_limit.py, which prints the same case numbers; the ratio
// per case is this program's time over sympy's.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/text/txt_services.h"
#include "../solve/bench_kernel.h"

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

// The limit calls in typed text, in the order of the table.
std::vector<std::string> LimitCalls() {
    std::ifstream in(TL_BENCH_DATA_DIR "/limit_cases.txt");
    std::vector<std::string> calls;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("L|", 0) != 0) continue;
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string part; std::getline(s, part, '|');) f.push_back(part);
        calls.push_back("lim(" + f[1] + ",x," + f[2] + (f[3] == "0" ? "" : "," + f[3]) + ")");
    }
    return calls;
}

void BM_Limit(benchmark::State& state, std::string text) {
    bench::StartKernel();
    CasWithErrorLevel([&] {
        ExprNode* input = bench::ParseTyped(text);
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

const bool kRegistered = [] {
    const std::vector<std::string> calls = LimitCalls();
    for (std::size_t i = 0; i < calls.size(); ++i)
        benchmark::RegisterBenchmark(("BM_Limit/" + std::to_string(i)).c_str(), BM_Limit,
                                     Bytes(calls[i]))
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
