// A benchmark timed beside a reference that the build did not find has
// nothing to compare with. In the optimised build it says so and fails
// rather than timing the project alone; the sanitizer build, which only
// proves that the benchmarks run, skips it.
#pragma once

#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

#if defined(__SANITIZE_ADDRESS__)
#define TL_BENCH_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TL_BENCH_UNDER_SANITIZER 1
#endif
#endif

namespace tl::bench {

inline void ReferenceMissing(benchmark::State& state, const char* reference) {
#ifdef TL_BENCH_UNDER_SANITIZER
    (void)reference;
    state.SkipWithError("no reference in the sanitizer build");
#else
    (void)state;
    std::fprintf(stderr,
                 "the reference %s was not found when this benchmark was built: run "
                 "scripts/setup and configure again\n",
                 reference);
    std::exit(1);
#endif
}

}  // namespace tl::bench
