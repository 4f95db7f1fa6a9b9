// The regressions on the normal-equation solver on 9999 points, as a user
// waits for them after EXE: QuartReg (exact fractions where the sums allow),
// SinReg and Logistic, each a whole StatCalcSetup run on both arithmetic
// back-ends. The reference is numpy.polyfit and scipy's curve_fit on the
// same data, timed by bench/stats/scipy_reference.py, which this program
// runs once; the counter x_reference is this program's time over scipy's.
// SinReg also reports how many trial frequencies it evaluated. A command has
// 100 ms: within_budget is 1 when the fit's processor time (this thread's, so
// that other load on the machine does not count) stays under it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../bench_reference_missing.h"
#include "bench_sanitized.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_text.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_element.h"
#include "stats/stat_fit_sin.h"

namespace {

using namespace tl;

// The sanitizer build only proves that the benchmark runs: a smaller set
// keeps that quick.
#ifdef TL_BENCH_SANITIZED
constexpr int kCount = 1500;
#else
constexpr int kCount = 9999;
#endif

struct Series {
    std::vector<std::string> x, y;
};

struct Data {
    Series quart, sin, logistic;
};

const Data& TheData() {
    static const Data* data = [] {
        auto* d = new Data;
        std::uint32_t seed = 2026;
        auto noise = [&seed](double scale) {
            seed = seed * 1103515245u + 12345u;
            return scale * (static_cast<double>((seed >> 8) & 0xFFFF) / 65535.0 - 0.5);
        };
        auto text = [](const char* format, double v) {
            char out[40];
            std::snprintf(out, sizeof out, format, v);
            return std::string(out);
        };
        for (int i = 0; i < kCount; ++i) {
            // Equal steps over about the same ranges whatever the count.
            const double step = kCount == 9999 ? 0.001 : 0.005;
            const double xq = i * step * 10 - 50, xs = i * step, xl = i * step;
            d->quart.x.push_back(text("%.2f", xq));
            d->quart.y.push_back(
                text("%.4f", 0.001 * xq * xq * xq * xq - 0.05 * xq * xq * xq + xq - 7 + noise(2)));
            d->sin.x.push_back(text("%.3f", xs));
            d->sin.y.push_back(text("%.4f", 2 * std::sin(1.3 * xs + 0.4) + 5 + noise(0.2)));
            d->logistic.x.push_back(text("%.3f", xl));
            d->logistic.y.push_back(text("%.4f", 10 / (1 + 9 * std::exp(-xl)) + noise(0.2)));
        }
        return d;
    }();
    return *data;
}

void MakeList(const char* name, const std::vector<std::string>& values) {
    StatVarName names("main", name);
    McsDeleteVar("main", name);
    OsCreateList(names.folder, names.name, 12, static_cast<int>(values.size()), kMcsKindReal);
    for (std::size_t i = 0; i < values.size(); ++i) {
        BcdReal r{};
        BcdFromText(values[i].c_str(), r);
        StatSetElementReal({"main", name}, static_cast<int>(i), r);
    }
}

// scipy's seconds per fit, from one run of the reference script.
const std::map<std::string, double>& Reference() {
    static const std::map<std::string, double> times = [] {
        std::map<std::string, double> out;
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / "tl_bench_stat_fits.txt";
        {
            std::ofstream data(file);
            const Data& d = TheData();
            for (int i = 0; i < kCount; ++i)
                data << d.quart.x[i] << ' ' << d.quart.y[i] << ' ' << d.sin.x[i] << ' '
                     << d.sin.y[i] << ' ' << d.logistic.x[i] << ' ' << d.logistic.y[i] << '\n';
        }
        const std::string command = "/usr/bin/python3 " TL_BENCH_STATS_DIR
                                    "/scipy_reference.py fits " +
                                    file.string() + " 2>/dev/null";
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

constexpr double kBudgetMs = 100;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Fit(benchmark::State& state, const char* name, const Series& data, int kind) {
    HandheldResetAll();
    McsInit();
    HandheldRegisterAll();
    BcdSetBackend(static_cast<int>(state.range(0)));
    OsSetSetupFlag(kFlagAngleUnit, kBcdRadians);
    MakeList("x", data.x);
    MakeList("y", data.y);
    StatCalcSetup s;
    s.SetXList("main", "x", true);
    s.SetYList("main", "y", false);
    s.SetFreq(nullptr, nullptr, 1, false);
    s.SetKind(kind, false);
    double seconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadSeconds();
        const int code = s.Run(true);
        cpuSeconds += ThreadSeconds() - cpuStart;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        s.DeleteWorkCopies();
        if (code != 0) {
            state.SkipWithError(("the fit failed: " + std::to_string(code)).c_str());
            break;
        }
        benchmark::DoNotOptimize(s.values);
    }
    if (state.iterations() > 0) {
        const double cpuMs = cpuSeconds * 1e3 / static_cast<double>(state.iterations());
        state.counters["cpu_ms"] = cpuMs;
        state.counters["within_budget"] = cpuMs < kBudgetMs ? 1 : 0;
    }
    if (kind == kStatKindSin) {
        BcdReal values[7] = {};
        int evaluations = 0;
        StatFitSin({"main", "x"}, {"main", "y"}, values, &evaluations);
        state.counters["evaluations"] = evaluations;
    }
    const auto found = Reference().find(name);
    if (found == Reference().end() || found->second <= 0)
        return bench::ReferenceMissing(state, "scipy (bench/stats/scipy_reference.py)");
    if (state.iterations() == 0) return;
    state.counters["scipy_us"] = found->second * 1e6;
    state.counters["x_reference"] =
        seconds / static_cast<double>(state.iterations()) / found->second;
}

void BM_QuartReg(benchmark::State& state) {
    Fit(state, "QuartReg", TheData().quart, kStatKindQuart);
}
void BM_SinReg(benchmark::State& state) {
    Fit(state, "SinReg", TheData().sin, kStatKindSin);
}
void BM_Logistic(benchmark::State& state) {
    Fit(state, "Logistic", TheData().logistic, kStatKindLogistic);
}

// Argument: the back-end (0 fallback, 1 handheld).
BENCHMARK(BM_QuartReg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SinReg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Logistic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
