// The one- and two-way analyses of variance on the handheld arithmetic, each
// on lists of the main memory, beside scipy's f_oneway and statsmodels'
// anova_lm on the same data (anova_reference.py, which builds it the same
// way). The counter "vs_reference" is our time over the reference's.
//
// The sizes are the largest that the 512 KB main memory holds together with
// the work variables: one-way keeps three work lists as long as the data,
// two-way a design matrix of one row per observation and a column per cell.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_sanitized.h"
#include "base/base_state.h"
#include "base/headless_host.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"
#include "stats/stat_anova.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_element.h"

namespace tl {
namespace {

// The sanitizer build only proves that the benchmark runs: smaller designs
// keep that quick.
#ifdef TL_BENCH_SANITIZED
constexpr int kOneWayCount = 600;
constexpr int kTwoWayCount = 60;
#else
constexpr int kOneWayCount = 6000;
constexpr int kTwoWayCount = 1000;
#endif
constexpr int kOneWayLevels = 20;
constexpr int kLevelsA = 3;
constexpr int kLevelsB = 6;

// The data of both designs: a small linear congruential generator that the
// reference repeats, values with two decimals.
struct Design {
    std::vector<int> a;
    std::vector<int> b;
    std::vector<double> y;
};

Design Make(int count, int levelsA, int levelsB) {
    Design d;
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % 10000;
    };
    for (int i = 0; i < count; ++i) {
        // Every cell once first, then unevenly: cell (i mod a, (i / a) mod b)
        // for the first a·b, after that cells drawn with weights.
        int ia = i % levelsA;
        int ib = (i / levelsA) % levelsB;
        if (i >= levelsA * levelsB) {
            ia = static_cast<int>(next() % levelsA);
            ib = static_cast<int>(next() % (levelsB + ia)) % levelsB;
        }
        d.a.push_back(ia + 1);
        d.b.push_back(ib + 1);
        d.y.push_back(10 + ia * 0.5 - ib * 0.25 + static_cast<double>(next()) / 1000.0);
    }
    return d;
}

BcdReal Real(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.2f", v);
    return StatLit(text);
}

void Store(const char* name, const std::vector<BcdReal>& values) {
    StatVarName names("main", name);
    McsDeleteVar(names.folder, names.name);
    OsCreateList(names.folder, names.name, 12, static_cast<int>(values.size()), kMcsKindReal);
    for (std::size_t i = 0; i < values.size(); ++i)
        StatSetElementReal({"main", name}, static_cast<int>(i), values[i]);
}

template <typename T>
std::vector<BcdReal> Reals(const std::vector<T>& values) {
    std::vector<BcdReal> out;
    for (T v : values) out.push_back(Real(static_cast<double>(v)));
    return out;
}

// Seconds of the reference run by name; empty without python3 and its
// packages.
const std::map<std::string, double>& ReferenceSeconds() {
    static const std::map<std::string, double> times = [] {
        std::map<std::string, double> t;
        char command[512];
        std::snprintf(command, sizeof command,
                      "/usr/bin/python3 %s/anova_reference.py %d %d %d %d %d 2>/dev/null",
                      TL_BENCH_STATS_DIR, kOneWayCount, kOneWayLevels, kTwoWayCount, kLevelsA,
                      kLevelsB);
        FILE* pipe = popen(command, "r");
        if (!pipe) return t;
        char name[32];
        double seconds = 0;
        while (std::fscanf(pipe, "%31s %lf", name, &seconds) == 2) t[name] = seconds;
        pclose(pipe);
        return t;
    }();
    return times;
}

class Handheld {
public:
    Handheld() {
        HandheldResetAll();
        McsInit();
        HandheldRegisterAll();
        HostSetCurrent(&host_);
        BcdSetBackend(kBcdBackendHandheld);
    }
    ~Handheld() {
        HostResetCurrent();
        HandheldResetAll();
    }

private:
    HeadlessHost host_;
};

// Times `run` (which returns the status) once per iteration and reports the
// time per run beside the reference's.
template <typename Run>
void Measure(benchmark::State& state, const char* name, Run run) {
    double seconds = 0;
    int status = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        status = run();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["ms_per_run"] = perRun * 1e3;
    const auto& reference = ReferenceSeconds();
    if (status != 0) {
        state.SkipWithError(("status " + std::to_string(status)).c_str());
    } else if (reference.count(name)) {
        state.counters["reference_ms"] = reference.at(name) * 1e3;
        state.counters["vs_reference"] = perRun / reference.at(name);
    } else {
        state.SetLabel("no reference");
    }
}

void BM_OneWayANOVA(benchmark::State& state) {
    Handheld handheld;
    Design d = Make(kOneWayCount, kOneWayLevels, 1);
    Store("lv", Reals(d.a));
    Store("y", Reals(d.y));
    Measure(state, "OneWayANOVA", [] {
        StatOneWayANOVAArgs args;
        args.factor = {"main", "lv"};
        args.data = {"main", "y"};
        return StatOneWayANOVA(0, args);
    });
}

void BM_TwoWayANOVA(benchmark::State& state) {
    Handheld handheld;
    Design d = Make(kTwoWayCount, kLevelsA, kLevelsB);
    Store("fa", Reals(d.a));
    Store("fb", Reals(d.b));
    Store("y", Reals(d.y));
    Measure(state, "TwoWayANOVA", [] {
        StatTwoWayANOVAArgs args;
        args.factorA = {"main", "fa"};
        args.factorB = {"main", "fb"};
        args.data = {"main", "y"};
        return StatTwoWayANOVA(0, args);
    });
}

BENCHMARK(BM_OneWayANOVA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoWayANOVA)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
