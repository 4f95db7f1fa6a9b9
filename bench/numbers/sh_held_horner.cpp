// One held Horner pass of three sums (the value, the derivative and half the
// second derivative) over 30 coefficients, as the root finder's iteration runs
// it on each step, of two (the value and the derivative) and of one sum (a
// residual): at a complex point over complex coefficients, and at a real point
// over real ones. Beside them, Laguerre's step on held sums, which follows each
// three-sum pass.
#include <algorithm>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "numbers/sh_complex_ops.h"
#include "numbers/sh_held_vector.h"
#include "numbers/sh_real_ops.h"

namespace tl {
namespace {

constexpr int kTerms = 30;
constexpr int kPoints = 64;

bool NeverUndecided(ShHeldComplex*, const ShHeldComplex&) {
    return false;
}
constexpr ShHeldFlushRule kRule{12, 16, 900, NeverUndecided};

ShHeldComplex Held(std::mt19937_64& rng, int eLo, int eHi, bool real) {
    const BcdReal re = bench::RandomDecimal(rng, eLo, eHi, 0.5).ToReal();
    const BcdReal im = real ? BcdReal{} : bench::RandomDecimal(rng, eLo, eHi, 0.5).ToReal();
    ShHeldComplex h;
    if (!ShHold(re, im, &h)) return {};
    return h;
}

void BM_HeldHornerPass(benchmark::State& state) {
    const bool real = state.range(0) != 0;
    const int count = static_cast<int>(state.range(1));
    // 0: the pass as the program calls it; 1: the scalar form; 2: the vector form
    const int form = static_cast<int>(state.range(2));
    if (form == 2 && !ShHeldVectorSupported()) {
        state.SkipWithError("no vector instructions for the pass here");
        return;
    }
    auto pass = form == 0   ? ShHeldHornerPass
                : form == 1 ? ShHeldHornerPassScalar
                            : ShHeldHornerPassVector;
    std::mt19937_64 rng(61);
    std::vector<ShHeldComplex> coef(kTerms + 1), points(kPoints);
    for (ShHeldComplex& c : coef) c = Held(rng, -2, 2, real);
    for (ShHeldComplex& z : points) z = Held(rng, -1, -1, real);
    long steps = 0;
    int i = 0;
    for (auto _ : state) {
        ShHeldComplex sums[3] = {{}, {}, {}};
        sums[count - 1] = coef[kTerms];
        const bool ok = pass(coef.data() + kTerms - 1, kTerms, -1,
                             points[static_cast<std::size_t>(i++ % kPoints)], count, sums, kRule);
        if (!ok) {
            state.SkipWithError("the pass fell back");
            break;
        }
        benchmark::DoNotOptimize(sums);
        steps += count * kTerms;
    }
    state.counters["ns_per_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeldHornerPass)
    ->ArgsProduct({{0, 1}, {3, 2, 1}, {0, 1, 2}})
    ->ArgNames({"real", "count", "form"});

// The step from random complex sums at random points, degree 30; the steps
// that decline (an undecided flush, an imaginary root) count apart.
void BM_HeldLaguerreStep(benchmark::State& state) {
    std::mt19937_64 rng(67);
    struct Sums {
        ShHeldComplex b, d, f, z;
    };
    std::vector<Sums> sums(kPoints);
    for (Sums& s : sums)
        s = {Held(rng, -6, 0, false), Held(rng, -1, 2, false), Held(rng, -1, 2, false),
             Held(rng, -1, 0, false)};
    long declined = 0;
    int i = 0;
    for (auto _ : state) {
        const Sums& s = sums[static_cast<std::size_t>(i++ % kPoints)];
        ShHeldComplex dx, z1;
        declined += ShLaguerreStep(s.b, s.d, s.f, s.z, kTerms, kRule, &dx, &z1) ? 0 : 1;
        benchmark::DoNotOptimize(dx);
        benchmark::DoNotOptimize(z1);
    }
    state.counters["declined"] = static_cast<double>(declined) /
                                 static_cast<double>(std::max<long>(1, state.iterations()));
}
BENCHMARK(BM_HeldLaguerreStep);

}  // namespace
}  // namespace tl
