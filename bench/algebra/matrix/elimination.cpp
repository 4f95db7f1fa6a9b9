// Symbolic det and inverse of 6 x 6 to 8 x 8 matrices of small integers and
// of one symbol, ref of an 11 x 11 integer matrix, beside sympy on the same
// matrices, and eigVl of a 10 x 10 numeric matrix beside numpy's eigvals
// (elimination_reference.py, run once in the same process). Targets: no
// slower than sympy for det, inverse and ref; eigVl under 2 s.
// `ratio_to_python` is our time over the reference's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../solve/bench_kernel.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/matrix/cas_determinant.h"
#include "algebra/matrix/cas_eigen.h"
#include "algebra/matrix/cas_inverse.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_row_reduce.h"
#include "bench_sanitized.h"

namespace {

using namespace tl;

struct Case {
    const char* name;
    const char* kind;
    int n;
    bool symbol;
};

#ifdef TL_BENCH_SANITIZED
constexpr Case kCases[] = {{"det6", "det", 6, false}, {"det6x", "det", 6, true},
                           {"inv6", "inv", 6, false}, {"ref11", "ref", 11, false},
                           {"eig10", "eig", 10, false}};
#else
constexpr Case kCases[] = {{"det6", "det", 6, false}, {"det7", "det", 7, false},
                           {"det8", "det", 8, false}, {"det6x", "det", 6, true},
                           {"det7x", "det", 7, true}, {"inv6", "inv", 6, false},
                           {"inv7", "inv", 7, false}, {"inv6x", "inv", 6, true},
                           {"ref11", "ref", 11, false}, {"eig10", "eig", 10, false}};
#endif

// Entries of the case, the same in both programs: small integers, with the
// symbol x on the diagonal for symbolic cases; symmetric for eigenvalues.
std::vector<std::vector<std::string>> Entries(const Case& c) {
    std::mt19937 rng(20261216u + static_cast<unsigned>(c.n) * 7u + (c.symbol ? 1u : 0u));
    std::uniform_int_distribution<int> small(-9, 9);
    std::vector<std::vector<std::string>> e(static_cast<std::size_t>(c.n),
                                            std::vector<std::string>(static_cast<std::size_t>(c.n)));
    for (int r = 0; r < c.n; ++r)
        for (int k = 0; k < c.n; ++k) {
            auto& cell = e[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
            cell = std::to_string(small(rng));
            if (c.symbol && r == k) cell = "x";
        }
    if (std::string(c.kind) == "eig")
        for (int r = 0; r < c.n; ++r)
            for (int k = 0; k < r; ++k)
                e[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] =
                    e[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)];
    return e;
}

const std::map<std::string, double>& ReferenceSeconds() {
    static const std::map<std::string, double> times = [] {
        std::map<std::string, double> t;
        const char* path = "/tmp/tl_bench_elimination.txt";
        FILE* out = std::fopen(path, "w");
        if (!out) return t;
        for (const Case& c : kCases) {
            std::fprintf(out, "%s %s %d\n", c.name, c.kind, c.n);
            for (const auto& row : Entries(c)) {
                for (const std::string& e : row) std::fprintf(out, "%s ", e.c_str());
                std::fprintf(out, "\n");
            }
        }
        std::fclose(out);
        const std::string command = std::string("/usr/bin/python3 ") + TL_BENCH_MATRIX_DIR +
                                    "/elimination_reference.py " + path + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return t;
        char name[32];
        double seconds = 0;
        while (std::fscanf(pipe, "%31s %lf", name, &seconds) == 2) t[name] = seconds;
        pclose(pipe);
        std::remove(path);
        return t;
    }();
    return times;
}

ExprNode* MatrixOf(const Case& c) {
    ExprNode* m = CasNewMatrixNode();
    for (const auto& row : Entries(c)) {
        ExprNode* r = CasNewMatrixNode();
        for (const std::string& e : row)
            CasAppendArg(r, e == "x" ? CasNewName("x") : CasIntegerFromLong(std::stoi(e)));
        CasAppendArg(m, r);
    }
    return m;
}

ExprNode* RunCase(const Case& c, ExprNode* m) {
    const std::string kind = c.kind;
    if (kind == "det") return CasMatDetService(m);
    if (kind == "inv") return CasMatInverse(m);
    if (kind == "ref") return CasFnRef(CasNewNode1(kExprRef, m));
    ExprNode* values = CasEigenValues(m, c.n);
    CasFreeTree(m);
    return values;
}

void BM_Elimination(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    bench::StartKernel();
    ReferenceSeconds();
    double seconds = 0;
    int resultKind = 0;
    for (auto _ : state) {
        ExprNode* m = MatrixOf(c);
        const auto start = std::chrono::steady_clock::now();
        CasWithErrorLevel([&] {
            ExprNode* r = RunCase(c, m);
            resultKind = r->kind;
            CasFreeTree(r);
        });
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.SetLabel(c.name);
    state.counters["ms_per_run"] = perRun * 1000;
    state.counters["result_kind"] = resultKind;
    const auto& reference = ReferenceSeconds();
    if (auto it = reference.find(c.name); it != reference.end() && it->second > 0)
        state.counters["ratio_to_python"] = perRun / it->second;
}

BENCHMARK(BM_Elimination)
    ->DenseRange(0, static_cast<int>(sizeof(kCases) / sizeof(kCases[0])) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
