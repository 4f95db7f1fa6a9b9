// The statistics calculations on 9999-element lists, as a user waits for
// them after EXE: one-variable statistics with frequencies (sums,
// quartiles, median and modes), LinearReg, ExpReg and MedMed, each a whole
// StatCalcSetup run. The one-variable figures, ExpReg and MedMed keep two
// work lists beside their two data lists, and four lists of 9999 reals do
// not fit in the main memory: they run on the first kWorkListCount points
// (the largest round count that fits), numpy too. The reference is the same
// work in numpy, timed by bench/stats/numpy_reference.py on the same data,
// which this program runs once per run; the counter x_reference is this
// program's time over numpy's. Each runs on both arithmetic back-ends.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "base/base_state.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_text.h"
#include "os/os_state.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_element.h"

namespace {

using namespace tl;

constexpr int kCount = 9999;
constexpr int kWorkListCount = 7000;

struct Data {
    std::string x[kCount], y[kCount], f[kCount];
};

// Deterministic data: x with two decimals, y about 2 e^(0.0002 x) with
// noise (positive, for ExpReg), frequencies 1 to 5.
const Data& TheData() {
    static const Data* data = [] {
        auto* d = new Data;
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) & 0xFFFF;
        };
        for (int i = 0; i < kCount; ++i) {
            char text[32];
            const double x = (next() % 100000) / 100.0;
            std::snprintf(text, sizeof text, "%.2f", x);
            d->x[i] = text;
            std::snprintf(text, sizeof text, "%.4f",
                          2 * std::exp(0.0002 * x) * (0.9 + (next() % 2000) / 10000.0));
            d->y[i] = text;
            d->f[i] = std::to_string(1 + next() % 5);
        }
        return d;
    }();
    return *data;
}

void MakeList(const char* name, const std::string* values, int count) {
    StatVarName names("main", name);
    OsCreateList(names.folder, names.name, 12, count, kMcsKindReal);
    for (int i = 0; i < count; ++i) {
        BcdReal r{};
        BcdFromText(values[i].c_str(), r);
        StatSetElementReal({"main", name}, i, r);
    }
}

// The lists one calculation reads: three lists of 9999 reals and the work
// lists of a fit do not all fit in the main memory at once.
void StartHandheld(bool withFreq, int count, int backend) {
    HandheldResetAll();
    McsInit();
    HandheldRegisterAll();
    BcdSetBackend(backend);
    const Data& d = TheData();
    MakeList("x", d.x, count);
    MakeList(withFreq ? "f" : "y", withFreq ? d.f : d.y, count);
}

// numpy's seconds per calculation, from one run of the reference script.
const std::map<std::string, double>& Reference() {
    static const std::map<std::string, double> times = [] {
        std::map<std::string, double> out;
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() /
            ("tl_bench_stat_calc_" + std::to_string(getpid()) + ".txt");
        {
            std::ofstream data(file);
            const Data& d = TheData();
            for (int i = 0; i < kCount; ++i) data << d.x[i] << ' ' << d.y[i] << ' ' << d.f[i] << '\n';
        }
        const std::string python =
            std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        const std::string command =
            python + " " TL_BENCH_SOURCE_DIR "/numpy_reference.py " + file.string() + " " +
            std::to_string(kWorkListCount);
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char name[32];
            double seconds = 0;
            while (std::fscanf(pipe, "%31s %lf", name, &seconds) == 2) out[name] = seconds;
            pclose(pipe);
        }
        std::filesystem::remove(file);
        return out;
    }();
    return times;
}

void Calculation(benchmark::State& state, const char* reference, int kind, bool withFreq,
                 int count = kCount) {
    StartHandheld(withFreq, count, static_cast<int>(state.range(0)));
    StatCalcSetup s;
    s.SetXList("main", "x", true);
    s.SetYList("main", "y", false);
    if (withFreq)
        s.SetFreq("main", "f", 0, false);
    else
        s.SetFreq(nullptr, nullptr, 1, false);
    s.SetKind(kind, false);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int code = s.Run(true);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        s.DeleteWorkCopies();
        if (code != 0) {
            state.SkipWithError(("the calculation failed: " + std::to_string(code)).c_str());
            break;
        }
        benchmark::DoNotOptimize(s.values);
    }
    const auto found = Reference().find(reference);
    if (found == Reference().end() || found->second <= 0) return;
    state.counters["numpy_us"] = found->second * 1e6;
    // This program's time per calculation over numpy's.
    if (state.iterations() > 0)
        state.counters["x_reference"] =
            seconds / static_cast<double>(state.iterations()) / found->second;
}

void BM_OneVariableWithFrequenciesAndMode(benchmark::State& state) {
    Calculation(state, "onevar", kStatKindOneVar, true, kWorkListCount);
}
void BM_LinearReg(benchmark::State& state) {
    Calculation(state, "linear", kStatKindLinear, false);
}
void BM_ExpReg(benchmark::State& state) {
    Calculation(state, "exp", kStatKindExp, false, kWorkListCount);
}
void BM_MedMed(benchmark::State& state) {
    Calculation(state, "medmed", kStatKindMedMed, false, kWorkListCount);
}

// Argument: the arithmetic back-end, 0 the program's default (double
// precision), 1 the handheld's own routines.
BENCHMARK(BM_OneVariableWithFrequenciesAndMode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinearReg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpReg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MedMed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
