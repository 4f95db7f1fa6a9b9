// Every regression on 9999 points (7000 for the four lines through
// transformed data, which need two more lists), as a user waits for it
// after EXE: the linear to quartic polynomials (exact fractions where the
// sums allow), the logarithmic, exponential, ab-exponential and power
// lines, SinReg on a noisy wave and Logistic, each a whole StatCalcSetup run on both arithmetic
// back-ends. The reference is numpy.polyfit (on the transformed data for the
// four lines) and scipy's curve_fit from a good start on the same data,
// timed by bench/stats/scipy_reference.py, which this program runs once;
// the counter x_reference is this program's best time over the reference's,
// both the best of five runs (the first run of either pays for cold caches;
// the time of every run is in the ms column). A fit
// whose answer is not the reference's fails the benchmark with both
// answers. SinReg also reports how many trial frequencies it evaluated. A
// command has 100 ms: within_budget is 1 when the fit's processor time (this
// thread's, so that other load on the machine does not count) stays under it.
// TL_FIT_ITERS=n runs each fit n times instead (for a profiler); TL_FIT_DUMP prints
// each fit's result bytes to stderr, so that two builds' answers can be
// compared digit for digit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../bench_reference_missing.h"
#include "bench_sanitized.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_fallback.h"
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
// The four lines through transformed data keep two work lists beside their
// two data lists, and four lists of 9999 reals do not fit in the main
// memory: they run on the first kWorkListCount points (the largest round
// count that fits), the reference too.
constexpr int kWorkListCount = kCount == 9999 ? 7000 : kCount;

struct Fit {
    const char* name;
    int kind;
};

constexpr Fit kFits[] = {{"LinearReg", kStatKindLinear}, {"QuadReg", kStatKindQuad},
                         {"CubicReg", kStatKindCubic},   {"QuartReg", kStatKindQuart},
                         {"LogReg", kStatKindLog},       {"ExpReg", kStatKindExp},
                         {"abExpReg", kStatKindAbExp},   {"PowerReg", kStatKindPower},
                         {"SinReg", kStatKindSin},       {"Logistic", kStatKindLogistic}};

struct Series {
    const char* name;
    int kind;
    std::vector<std::string> x, y;
};

// Every regression on its own data: equal steps over about the same ranges
// whatever the count, and noise from one seeded generator.
const std::vector<Series>& TheData() {
    static const std::vector<Series>* data = [] {
        auto* d = new std::vector<Series>;
        for (const Fit& f : kFits) d->push_back({f.name, f.kind, {}, {}});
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
        const double step = kCount == 9999 ? 0.001 : 0.005;
        for (int i = 0; i < kCount; ++i) {
            const double xq = i * step * 10 - 50, xs = i * step, xp = (i + 1) * step;
            const double ys[] = {
                2.5 * xq + 7 + noise(4),
                0.3 * xq * xq - 2 * xq + 5 + noise(4),
                0.01 * xq * xq * xq - 0.2 * xq * xq + xq - 3 + noise(4),
                0.001 * xq * xq * xq * xq - 0.05 * xq * xq * xq + xq - 7 + noise(2),
                2 + 3 * std::log(xp) + noise(0.2),
                2 * std::exp(0.3 * xp) * (1 + noise(0.05)),
                1.5 * std::pow(1.2, xp) * (1 + noise(0.05)),
                3 * std::pow(xp, 1.7) * (1 + noise(0.05)),
                2 * std::sin(1.3 * xs + 0.4) + 5 + noise(0.2),
                10 / (1 + 9 * std::exp(-xs)) + noise(0.2)};
            for (std::size_t k = 0; k < d->size(); ++k) {
                Series& series = (*d)[k];
                const bool polynomial = series.kind >= kStatKindLinear && series.kind <= kStatKindQuart;
                const bool positive = series.kind >= kStatKindLog && series.kind <= kStatKindPower;
                if (positive && i >= kWorkListCount) continue;
                series.x.push_back(polynomial ? text("%.2f", xq) : text("%.3f", positive ? xp : xs));
                // Eight decimals keep the power curve's small values above 0.
                series.y.push_back(text(positive ? "%.8f" : "%.4f", ys[k]));
            }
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

// The reference's seconds per fit and its answer (the result values in
// this program's order), from one run of the reference script.
struct Answer {
    double seconds = 0;
    std::vector<double> values;
};

const std::map<std::string, Answer>& Reference() {
    static const std::map<std::string, Answer> answers = [] {
        std::map<std::string, Answer> out;
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() /
            ("tl_bench_stat_fits_" + std::to_string(getpid()) + ".txt");
        {
            std::ofstream data(file);
            for (const Series& s : TheData())
                for (std::size_t i = 0; i < s.x.size(); ++i)
                    data << s.name << ' ' << s.x[i] << ' ' << s.y[i] << '\n';
        }
        const std::string command = "/usr/bin/python3 " TL_BENCH_STATS_DIR
                                    "/scipy_reference.py fits " +
                                    file.string() + " 2>/dev/null";
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char line[512];
            while (std::fgets(line, sizeof line, pipe)) {
                std::istringstream in(line);
                std::string name;
                Answer a;
                if (!(in >> name >> a.seconds)) continue;
                for (double v; in >> v;) a.values.push_back(v);
                out[name] = a;
            }
            pclose(pipe);
        }
        std::filesystem::remove(file);
        return out;
    }();
    return answers;
}

// The model with the result values v at x.
double Model(int kind, const std::vector<double>& v, double x) {
    switch (kind) {
        case kStatKindLinear: return v[0] * x + v[1];
        case kStatKindLog: return v[0] + v[1] * std::log(x);
        case kStatKindExp: return v[0] * std::exp(v[1] * x);
        case kStatKindAbExp: return v[0] * std::pow(v[1], x);
        case kStatKindPower: return v[0] * std::pow(x, v[1]);
        case kStatKindSin: return v[0] * std::sin(v[1] * x + v[2]) + v[3];
        case kStatKindLogistic: return v[2] / (1 + v[0] * std::exp(-v[1] * x));
        default: {
            // Quad to Quart: the coefficients from the highest power down.
            const int degree = kind - kStatKindQuad + 2;
            double y = 0;
            for (int i = 0; i <= degree; ++i) y = y * x + v[static_cast<std::size_t>(i)];
            return y;
        }
    }
}

// The fit's curve against the reference's: at every x of the data within
// the tolerance times the spread of y (least squares solved in 15 decimal
// digits against numpy's doubles; curve_fit's own convergence for SinReg
// and Logistic). Empty when they agree, else both answers.
std::string WrongAnswer(const Series& data, const StatCalcSetup& s, const Answer& ref, double tolerance) {
    if (ref.values.empty()) return "the reference gave no answer";
    std::vector<double> got;
    for (std::size_t i = 0; i < ref.values.size(); ++i)
        got.push_back(BcdFallbackRealToDouble(s.values.Get(static_cast<int>(i))));
    double low = 0, high = 0, worst = 0;
    for (std::size_t i = 0; i < data.x.size(); ++i) {
        const double x = std::stod(data.x[i]);
        const double y = std::stod(data.y[i]);
        low = i == 0 ? y : std::min(low, y);
        high = i == 0 ? y : std::max(high, y);
        worst = std::max(worst, std::abs(Model(data.kind, got, x) - Model(data.kind, ref.values, x)));
    }
    if (worst <= tolerance * (high - low) && got.size() == ref.values.size()) return {};
    std::ostringstream why;
    why << "the curves differ by up to " << worst << "; this program:";
    for (double v : got) why << ' ' << v;
    why << ", the reference:";
    for (double v : ref.values) why << ' ' << v;
    return why.str();
}

constexpr double kBudgetMs = 100;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void RunFit(benchmark::State& state, const Series& data) {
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
    s.SetKind(data.kind, false);
    double best = 0, cpuSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadSeconds();
        const int code = s.Run(true);
        cpuSeconds += ThreadSeconds() - cpuStart;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = best == 0 ? seconds : std::min(best, seconds);
        s.DeleteWorkCopies();
        if (code != 0) {
            state.SkipWithError(("the fit failed: " + std::to_string(code)).c_str());
            return;
        }
        benchmark::DoNotOptimize(s.values);
    }
    if (std::getenv("TL_FIT_DUMP")) {
        std::fprintf(stderr, "%s/%d", data.name, static_cast<int>(state.range(0)));
        const auto* p = reinterpret_cast<const unsigned char*>(s.values.Bytes());
        for (std::size_t i = 0; i < sizeof s.values; ++i) std::fprintf(stderr, "%02x", p[i]);
        std::fprintf(stderr, "\n");
    }
    if (state.iterations() > 0) {
        const double cpuMs = cpuSeconds * 1e3 / static_cast<double>(state.iterations());
        state.counters["cpu_ms"] = cpuMs;
        state.counters["within_budget"] = cpuMs < kBudgetMs ? 1 : 0;
    }
    if (data.kind == kStatKindSin) {
        BcdReal values[7] = {};
        int evaluations = 0;
        StatFitSin({"main", "x"}, {"main", "y"}, values, &evaluations);
        state.counters["evaluations"] = evaluations;
    }
    const auto found = Reference().find(data.name);
    if (found == Reference().end() || found->second.seconds <= 0)
        return bench::ReferenceMissing(state, "scipy (bench/stats/scipy_reference.py)");
    if (state.iterations() == 0) return;
    const bool curve = data.kind == kStatKindSin || data.kind == kStatKindLogistic;
    const std::string wrong = WrongAnswer(data, s, found->second, curve ? 1e-6 : 1e-8);
    if (!wrong.empty()) {
        state.SkipWithError(("the answer is not the reference's: " + wrong).c_str());
        return;
    }
    state.counters["scipy_us"] = found->second.seconds * 1e6;
    state.counters["best_ms"] = best * 1e3;
    state.counters["x_reference"] = best / found->second.seconds;
}

void BM_Fit(benchmark::State& state, std::size_t index) {
    RunFit(state, TheData()[index]);
}

// One benchmark a fit, BM_LinearReg to BM_Logistic; argument: the back-end
// (0 fallback, 1 handheld).
const bool registered = [] {
    for (std::size_t i = 0; i < std::size(kFits); ++i)
        benchmark::RegisterBenchmark((std::string("BM_") + kFits[i].name).c_str(), BM_Fit, i)
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(std::getenv("TL_FIT_ITERS") ? std::atoi(std::getenv("TL_FIT_ITERS")) : 5);
    return true;
}();

}  // namespace
