// Timing beside the references: the engine's computation against a plain
// double loop doing the same steps (counter vs_double) and against Python's
// decimal module running the same steps in a script started once per program
// (counter vs_python, absent when the script cannot run).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace tl::bench {

// Microseconds per call of each reference computation, read once.
inline const std::map<std::string, double>& PythonTimes(const char* script) {
    static const std::map<std::string, double> times = [script] {
        std::map<std::string, double> out;
        const std::string command = std::string(TL_PYTHON) + " " + script;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return out;
        char name[32];
        double micros = 0;
        char answer[64];
        while (std::fscanf(pipe, "%31s %lf %63s", name, &micros, answer) == 3) out[name] = micros;
        pclose(pipe);
        return out;
    }();
    return times;
}

// Runs the engine's computation and reports its time beside the double loop
// and the Python reference.
template <typename Engine, typename Plain>
void Measure(benchmark::State& state, const char* script, const char* name, Engine&& engine, Plain&& plain) {
    using Clock = std::chrono::steady_clock;
    const auto engineStart = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(engine());
    const double engineMicros = std::chrono::duration<double, std::micro>(Clock::now() - engineStart).count() /
                                static_cast<double>(state.iterations());
    // The floor: the same steps in double.
    constexpr int kRounds = 50;
    const auto plainStart = Clock::now();
    double sink = 0;
    for (int k = 0; k < kRounds; ++k) sink += plain();
    benchmark::DoNotOptimize(sink);
    const double doubleMicros =
        std::chrono::duration<double, std::micro>(Clock::now() - plainStart).count() / kRounds;
    state.counters["engine_ms"] = engineMicros / 1000;
    state.counters["vs_double"] = engineMicros / doubleMicros;
    const auto& python = PythonTimes(script);
    if (auto it = python.find(name); it != python.end()) state.counters["vs_python"] = engineMicros / it->second;
}

}  // namespace tl::bench
