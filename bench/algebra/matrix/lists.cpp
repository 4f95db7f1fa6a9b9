// sortA and median of 999 random reals, beside Python's sorted and
// statistics.median on the same values, and FFT of 1024 points beside numpy's
// fft (list_reference.py, run once in the same process). Targets: sortA and
// median under 50 ms each; the decimal FFT only has to stay clear of a gross
// miss (200 ms). `ratio_to_python` is our time over the reference's.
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
#include "algebra/matrix/cas_fft.h"
#include "algebra/matrix/cas_list_stats.h"
#include "algebra/matrix/cas_sort.h"
#include "bench_sanitized.h"
#include "numbers/os_real_bytes.h"

namespace {

using namespace tl;

#ifdef TL_BENCH_SANITIZED
constexpr int kCount = 99;
constexpr int kPoints = 64;
#else
constexpr int kCount = 999;
constexpr int kPoints = 1024;
#endif

// The values as text with 9 significant digits, the same in both programs.
const std::vector<std::string>& Values() {
    static const std::vector<std::string> values = [] {
        std::mt19937 rng(20261216);
        std::uniform_int_distribution<int> digits(100000000, 999999999);
        std::uniform_int_distribution<int> point(1, 8);
        std::vector<std::string> v;
        for (int i = 0; i < 999 + 1024; ++i) {
            std::string s = std::to_string(digits(rng));
            s.insert(static_cast<std::size_t>(point(rng)), ".");
            if (i % 3 == 0) s.insert(0, "-");
            v.push_back(s);
        }
        return v;
    }();
    return values;
}

const std::map<std::string, double>& ReferenceSeconds() {
    static const std::map<std::string, double> times = [] {
        std::map<std::string, double> t;
        const char* path = "/tmp/tl_bench_lists_values.txt";
        FILE* out = std::fopen(path, "w");
        if (!out) return t;
        for (const std::string& s : Values()) std::fprintf(out, "%s\n", s.c_str());
        std::fclose(out);
        const std::string command = std::string("/usr/bin/python3 ") + TL_BENCH_MATRIX_DIR +
                                    "/list_reference.py " + path + " 2>/dev/null";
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

ExprNode* ListOf(int first, int count) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (int i = first; i < first + count; ++i)
        CasAppendArg(list, CasBcdToNode(OsRealFromText(Values()[i].c_str())));
    return list;
}

void Run(benchmark::State& state, const char* name, int first, int count,
         ExprNode* (*handler)(ExprNode*), int kind) {
    bench::StartKernel();
    ReferenceSeconds();
    double seconds = 0;
    int resultKind = 0;
    for (auto _ : state) {
        ExprNode* call = CasNewNode1(kind, ListOf(first, count));
        const auto start = std::chrono::steady_clock::now();
        CasWithErrorLevel([&] {
            ExprNode* r = handler(call);
            resultKind = r->kind;
            CasFreeTree(r);
        });
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["ms_per_run"] = perRun * 1000;
    state.counters["result_kind"] = resultKind;
    const auto& reference = ReferenceSeconds();
    if (auto it = reference.find(name); it != reference.end() && it->second > 0)
        state.counters["ratio_to_python"] = perRun / it->second;
}

void BM_SortA(benchmark::State& state) {
    Run(state, "sort", 0, kCount, CasFnSortA, kExprSortA);
}

void BM_Median(benchmark::State& state) {
    Run(state, "median", 0, kCount, CasFnMedian, kExprMedian);
}

void BM_FFT(benchmark::State& state) {
    Run(state, "fft", 999, kPoints, CasFnFFTForward, kExprFFT);
}

BENCHMARK(BM_SortA)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Median)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FFT)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
