// The transcendental entries of back-end 1 (slots 38 to 62), each beside the
// standard library's double function of its family measured in the same run:
// logarithms beside std::log, exponentials, powers and hyperbolic functions
// beside std::exp, trigonometric functions and their inverses beside
// std::sin. The counter vs_double is the entry's time over the double's.
#include <array>
#include <chrono>
#include <cmath>

#include <benchmark/benchmark.h>

#include "numbers/sh_round.h"
#include "numbers/sh_transcendental.h"
#include "numbers/sh_wide.h"

namespace tl {
namespace {

constexpr int kValues = 64;

enum class Ref { kLog, kExp, kSin };

// Arguments in (0.1, 0.9) with fifteen varied digits; acosh takes 1 + x.
struct Arguments {
    std::array<double, kValues> x{};
    std::array<BcdWork, kValues> w{}, onePlus{};

    Arguments() {
        for (int i = 0; i < kValues; ++i) {
            std::int64_t digits = 100000000000000 + (i * 12345678901234LL) % 800000000000000;
            ShWide v = ShWideScale(ShWideFromInt(digits), -15);
            x[i] = static_cast<double>(digits) * 1e-15;
            ShWideToWork(v, &w[i]);
            ShWideToWork(ShWideAdd(v, ShWideFromInt(1)), &onePlus[i]);
        }
    }
};

const Arguments& Args() {
    static const Arguments args;
    return args;
}

double Reference(Ref ref, double x) {
    switch (ref) {
        case Ref::kLog:
            return std::log(x);
        case Ref::kExp:
            return std::exp(x);
        case Ref::kSin:
            return std::sin(x);
    }
    return x;
}

double DoubleNs(Ref ref) {
    const Arguments& a = Args();
    constexpr int kOps = 1 << 18;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kOps; ++i) benchmark::DoNotOptimize(Reference(ref, a.x[i % kValues]));
    std::chrono::duration<double, std::nano> d = std::chrono::steady_clock::now() - start;
    return d.count() / kOps;
}

template <typename F>
void Run(benchmark::State& state, Ref ref, F&& entry) {
    const Arguments& a = Args();
    double doubleNs = DoubleNs(ref);
    int i = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        BcdWork w = a.w[i];
        entry(&w, a.onePlus[i]);
        ShFinish(&w);
        benchmark::DoNotOptimize(w);
        i = (i + 1) % kValues;
    }
    std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    double ns = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["vs_double"] = ns / doubleNs;
}

void BM_Double(benchmark::State& state, Ref ref) {
    const Arguments& a = Args();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Reference(ref, a.x[i]));
        i = (i + 1) % kValues;
    }
}

using One = void (*)(BcdWork*);
using Unit = void (*)(BcdWork*, int);

void BM_One(benchmark::State& state, Ref ref, One fn) {
    Run(state, ref, [fn](BcdWork* w, const BcdWork&) { fn(w); });
}

void BM_Acosh(benchmark::State& state) {
    Run(state, Ref::kExp, [](BcdWork* w, const BcdWork& onePlus) {
        *w = onePlus;
        ShAcosh(w);
    });
}

void BM_Angle(benchmark::State& state, Unit fn, int unit) {
    Run(state, Ref::kSin, [fn, unit](BcdWork* w, const BcdWork&) { fn(w, unit); });
}

void BM_Power(benchmark::State& state) {
    // (1 + x)^x
    Run(state, Ref::kExp, [](BcdWork* w, const BcdWork& onePlus) {
        BcdWork base = onePlus;
        ShPower(&base, w);
        *w = base;
    });
}

BENCHMARK_CAPTURE(BM_Double, log, Ref::kLog);
BENCHMARK_CAPTURE(BM_Double, exp, Ref::kExp);
BENCHMARK_CAPTURE(BM_Double, sin, Ref::kSin);

BENCHMARK_CAPTURE(BM_One, log10, Ref::kLog, ShLog10);
BENCHMARK_CAPTURE(BM_One, ln, Ref::kLog, ShLn);
BENCHMARK_CAPTURE(BM_One, log10_one_plus, Ref::kLog, ShLog10OnePlus);
BENCHMARK_CAPTURE(BM_One, ln_one_plus, Ref::kLog, ShLnOnePlus);
BENCHMARK_CAPTURE(BM_One, pow10, Ref::kExp, ShPow10);
BENCHMARK_CAPTURE(BM_One, pow10_minus_one, Ref::kExp, ShPow10MinusOne);
BENCHMARK_CAPTURE(BM_One, exp, Ref::kExp, ShExp);
BENCHMARK(BM_Power);
BENCHMARK_CAPTURE(BM_Angle, sin_degrees, ShSin, kBcdDegrees);
BENCHMARK_CAPTURE(BM_Angle, sin_radians, ShSin, kBcdRadians);
BENCHMARK_CAPTURE(BM_Angle, cos_radians, ShCos, kBcdRadians);
BENCHMARK_CAPTURE(BM_Angle, tan_grads, ShTan, kBcdGrads);
BENCHMARK_CAPTURE(BM_One, asin, Ref::kSin, ShAsin);
BENCHMARK_CAPTURE(BM_One, acos, Ref::kSin, ShAcos);
BENCHMARK_CAPTURE(BM_One, atan, Ref::kSin, ShAtan);
BENCHMARK_CAPTURE(BM_One, sinh, Ref::kExp, ShSinh);
BENCHMARK_CAPTURE(BM_One, cosh, Ref::kExp, ShCosh);
BENCHMARK_CAPTURE(BM_One, tanh, Ref::kExp, ShTanh);
BENCHMARK_CAPTURE(BM_One, asinh, Ref::kLog, ShAsinh);
BENCHMARK(BM_Acosh);
BENCHMARK_CAPTURE(BM_One, atanh, Ref::kLog, ShAtanh);
BENCHMARK_CAPTURE(BM_One, sinh_small, Ref::kExp, ShSinhSmall);
BENCHMARK_CAPTURE(BM_One, tanh_small, Ref::kExp, ShTanhSmall);
BENCHMARK_CAPTURE(BM_One, asinh_small, Ref::kLog, ShAsinhSmall);
BENCHMARK_CAPTURE(BM_One, atanh_small, Ref::kLog, ShAtanhSmall);

}  // namespace
}  // namespace tl
