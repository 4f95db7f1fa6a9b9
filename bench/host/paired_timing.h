// Times a body and its reference in turns, so that a busy machine slows both
// alike, and reports the body's time as a ratio to the reference's.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace tl::bench {

template <typename F, typename R>
void MeasurePaired(benchmark::State& state, const char* counter, F&& body, R&& reference) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double bodyTime = 0, refTime = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        body();
        bodyTime += seconds(start);
        state.PauseTiming();
        start = Clock::now();
        reference();
        refTime += seconds(start);
        state.ResumeTiming();
    }
    state.counters[counter] = bodyTime / refTime;
}

}  // namespace tl::bench
