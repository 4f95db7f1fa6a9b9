// The numeric equation solver over an interval.
//
// BM_NumSolve/<n>: solve(EXPRESSION=0, x, 0, LOWER, UPPER) on line n of
// tests/data/num_solve_bench_cases.txt (parsed once outside the timing), the
// roots found by the walk, bracketing and Newton refinement. The same
// equations over the same brackets are timed with mpmath's findroot by
// tools/bench_mpmath_num_solve.py; the target is under a second each.
//
// BM_SolveEquation/<n>: solve(TYPED,x) on the n-th equation ("E|" line) of
// tests/data/solve_cases.txt: the inverted functions, the polynomial in e^x
// and the numeric fallback. tools/bench_sympy_solveset.py times sympy's
// solveset over the reals on the same equations; the target is no case
// slower than it, and the numeric fallback (cos(x)=x/k, cases 97 to 106)
// within 20 ms. "evaluations" counts the interval search's evaluations of
// the equation (0 when it did not run).
//
// BM_GiacSolveEquation/<n>: when the build found the library, giac's solve on
// the same equation in the same run, numbered the same way; "roots" counts
// its answers, which must be as many as the table's. Where giac gives no list
// of roots, or another number of them, the benchmark says so and has no figure.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/solve/cas_solve_state.h"
#include "../../bench_reference_missing.h"
#include "bench_kernel.h"

#ifdef TL_BENCH_GIAC
#include <giac/config.h>
#include <giac/giac.h>

#include <sstream>
#endif

namespace {

using namespace tl;

struct Case {
    std::string expr, lower, upper;
};

std::vector<Case> Cases() {
    std::ifstream in(TL_BENCH_DATA_DIR "/num_solve_bench_cases.txt");
    std::vector<Case> out;
    for (std::string line; std::getline(in, line);) {
        const std::size_t a = line.find('|');
        const std::size_t b = line.find('|', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        out.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return out;
}

// The table's * is the handheld's multiplication sign.
std::string Typed(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '*' ? std::string("\xEE\x92") : std::string(1, c);
    return out;
}

std::vector<std::string> Equations() {
    std::ifstream in(TL_BENCH_DATA_DIR "/solve_cases.txt");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("E|", 0) != 0) continue;
        const std::size_t end = line.find('|', 2);
        if (end != std::string::npos) out.push_back(line.substr(2, end - 2));
    }
    return out;
}

// The equation table also writes the exponential as e^.
std::string TypedEquation(const std::string& text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text.compare(k, 2, "e^") == 0) {
            out += "\xEE\x02";
            continue;
        }
        out += text[k] == '*' ? std::string("\xEE\x92") : std::string(1, text[k]);
    }
    return out;
}

void RunSolve(benchmark::State& state, const std::string& typed) {
    bench::StartKernel();
    ExprNode* tree = bench::ParseTyped(typed);
    if (!tree) {
        state.SkipWithError("input not parsed");
        return;
    }
    for (auto _ : state) {
        CasSolveGlobals().numSolveEvaluations = 0;
        ExprNode* result = nullptr;
        if (CasWithErrorLevel([&] { result = CasEvaluate(CasCopyTree(tree)); }) != 0) {
            state.SkipWithError("solve raised an error");
            CasMemoryReset();
            return;
        }
        state.counters["roots"] = result->kind == kExprList ? result->argc : 0;
        state.counters["evaluations"] = CasSolveGlobals().numSolveEvaluations;
        benchmark::DoNotOptimize(result);
        CasFreeTree(result);
    }
    CasFreeTree(tree);
}

void BM_NumSolve(benchmark::State& state) {
    const std::vector<Case> cases = Cases();
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    if (n >= cases.size()) {
        state.SkipWithError("no such case");
        return;
    }
    const Case& c = cases[n];
    RunSolve(state, Typed("solve(" + c.expr + "=0,x,0," + c.lower + "," + c.upper + ")"));
}
BENCHMARK(BM_NumSolve)->DenseRange(0, 20)->Unit(benchmark::kMillisecond);

void BM_SolveEquation(benchmark::State& state) {
    const std::vector<std::string> equations = Equations();
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    if (n >= equations.size()) {
        state.SkipWithError("no such case");
        return;
    }
    RunSolve(state, "solve(" + TypedEquation(equations[n]) + ",x)");
}
BENCHMARK(BM_SolveEquation)->DenseRange(0, 106)->Unit(benchmark::kMicrosecond);

#ifdef TL_BENCH_GIAC
// How many roots each equation of the table has ("E|" lines, in order): the
// roots follow the second bar, comma-separated.
std::vector<std::size_t> ExpectedRootCounts() {
    std::ifstream in(TL_BENCH_DATA_DIR "/solve_cases.txt");
    std::vector<std::size_t> out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("E|", 0) != 0) continue;
        const std::size_t end = line.find('|', 2);
        if (end == std::string::npos) continue;
        const std::string roots = line.substr(end + 1);
        std::size_t count = roots.empty() ? 0 : 1;
        for (char c : roots) count += c == ',' ? 1 : 0;
        out.push_back(count);
    }
    return out;
}

// The table's implied products (2x, 3(x+1)) with giac's explicit sign.
std::string GiacEquation(const std::string& text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        out += text[k];
        const bool digit = text[k] >= '0' && text[k] <= '9';
        const char next = k + 1 < text.size() ? text[k + 1] : '\0';
        if (digit && ((next >= 'a' && next <= 'z') || next == '(')) out += '*';
    }
    return out;
}

void BM_GiacSolveEquation(benchmark::State& state) {
    const std::vector<std::string> equations = Equations();
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    if (n >= equations.size()) {
        state.SkipWithError("no such case");
        return;
    }
    const std::vector<std::size_t> counts = ExpectedRootCounts();
    const std::size_t expected = n < counts.size() ? counts[n] : 0;
    giac::context ctx;
    // giac reports its switch to approximate roots on its log; keep the table clean.
    std::ostringstream log;
    giac::logptr(&log, &ctx);
    const giac::gen input("solve(" + GiacEquation(equations[n]) + ",x)", &ctx);
    for (auto _ : state) {
        giac::gen result;
        try {
            result = giac::eval(input, 1, &ctx);
        } catch (const std::exception&) {
            state.SkipWithError("giac raised an error");
            return;
        }
        if (result.type != giac::_VECT || result._VECTptr->empty()) {
            state.SkipWithError("giac gives no roots");
            return;
        }
        if (result._VECTptr->size() != expected) {
            state.SkipWithError("giac's roots differ in number from the table's");
            return;
        }
        state.counters["roots"] = static_cast<double>(result._VECTptr->size());
        benchmark::DoNotOptimize(result);
        log.str(std::string());
    }
}
#else
void BM_GiacSolveEquation(benchmark::State& state) {
    bench::ReferenceMissing(state, "giac (Debian's libgiac-dev)");
}
#endif
BENCHMARK(BM_GiacSolveEquation)->DenseRange(0, 106)->Unit(benchmark::kMicrosecond);

}  // namespace
