// Sums of 9,999 products with the exact add, as the statistics fits form
// their normal equations, on the double-precision back-end (0) and on the
// handheld routines (1): the plain loop of BcdMul and BcdAddExact, the same
// written with value operators, and the BcdExactSum accumulator, beside a
// loop of doubles doing the same products and sums in the same run (the
// floor). Every row reports the best time per element (ns) of each, the
// accumulator's speed-up over the plain loop and the plain loop's ratio to the
// doubles; a row whose accumulator disagrees with the plain loop fails.
//
// The factors are a sine fit's: k = cos(1.3x + 0.4) and s = sin(1.3x + 0.4)
// at 9,999 abscissas from 0 to 100, and data y = 2s + 5 plus noise, 13 to 15
// digits each. "squares" sums k x k (positive terms well below the sum),
// "cross" k x s (terms of both signs, a sum that keeps cancelling to about
// their size) and "data" y x k (between the two).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_exact_sum.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_value.h"

namespace tl {
namespace {

constexpr int kElements = 9999;

enum class Kind { Squares, Cross, Data };

struct Factors {
    std::vector<BcdReal> a, b;
    std::vector<BcdValue> av, bv;
    std::vector<double> ad, bd;

    explicit Factors(Kind kind) {
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> noise(-0.3, 0.3);
        for (int i = 0; i < kElements; ++i) {
            const double x = 100.0 * i / kElements;
            const double k = std::cos(1.3 * x + 0.4), s = std::sin(1.3 * x + 0.4);
            const double y = 2 * s + 5 + noise(rng);
            const double first = kind == Kind::Data ? y : k;
            const double second = kind == Kind::Cross ? s : k;
            BcdReal p{}, q{};
            BcdFallbackDoubleToReal(first, p);
            BcdFallbackDoubleToReal(second, q);
            a.push_back(p);
            b.push_back(q);
            av.emplace_back(p);
            bv.emplace_back(q);
            ad.push_back(BcdFallbackRealToDouble(p));
            bd.push_back(BcdFallbackRealToDouble(q));
        }
    }
};

const Factors& Data(Kind kind) {
    static const Factors squares(Kind::Squares), cross(Kind::Cross), data(Kind::Data);
    return kind == Kind::Squares ? squares : kind == Kind::Cross ? cross : data;
}

BcdReal Plain(const Factors& d) {
    BcdReal sum{};
    for (int i = 0; i < kElements; ++i) {
        BcdReal t = d.a[i];
        BcdMul(t, d.b[i]);
        BcdAddExact(sum, t);
    }
    return sum;
}

BcdReal Values(const Factors& d) {
    BcdReal sum{};
    for (int i = 0; i < kElements; ++i) BcdAddExact(sum, (d.av[i] * d.bv[i]).Real());
    return sum;
}

BcdReal Fused(const Factors& d) {
    BcdExactSum sum;
    for (int i = 0; i < kElements; ++i) sum.AddProduct(d.a[i], d.b[i]);
    return sum.Value();
}

double Doubles(const Factors& d) {
    double sum = 0;
    for (int i = 0; i < kElements; ++i) sum += d.ad[i] * d.bd[i];
    return sum;
}

void BM_SumOfProducts(benchmark::State& state, int backend, Kind kind) {
    const Factors& d = Data(kind);
    BcdResetEngineState();
    BcdSetBackend(backend);
    const BcdReal plain = Plain(d), fused = Fused(d), values = Values(d);
    if (std::memcmp(&plain, &fused, sizeof plain) != 0 ||
        std::memcmp(&plain, &values, sizeof plain) != 0) {
        state.SkipWithError("the accumulator's sum differs from the plain loop's");
        BcdResetEngineState();
        return;
    }
    double plainNs = 1e300, valuesNs = 1e300, fusedNs = 1e300, doubleNs = 1e300;
    // Alternating rounds meet the same load on a shared machine; the best counts.
    for (auto _ : state) {
        plainNs = std::min(plainNs, bench::NsPerElement(kElements, [&] { return Plain(d); }));
        valuesNs = std::min(valuesNs, bench::NsPerElement(kElements, [&] { return Values(d); }));
        fusedNs = std::min(fusedNs, bench::NsPerElement(kElements, [&] { return Fused(d); }));
        doubleNs = std::min(doubleNs, bench::NsPerElement(kElements, [&] { return Doubles(d); }));
    }
    state.counters["plain_ns"] = plainNs;
    state.counters["values_ns"] = valuesNs;
    state.counters["fused_ns"] = fusedNs;
    state.counters["double_ns"] = doubleNs;
    state.counters["speedup"] = plainNs / fusedNs;
    state.counters["plain_vs_double"] = plainNs / doubleNs;
    BcdResetEngineState();
}

BENCHMARK_CAPTURE(BM_SumOfProducts, fallback_squares, kBcdBackendFallback, Kind::Squares);
BENCHMARK_CAPTURE(BM_SumOfProducts, fallback_cross, kBcdBackendFallback, Kind::Cross);
BENCHMARK_CAPTURE(BM_SumOfProducts, fallback_data, kBcdBackendFallback, Kind::Data);
BENCHMARK_CAPTURE(BM_SumOfProducts, handheld_squares, kBcdBackendHandheld, Kind::Squares);
BENCHMARK_CAPTURE(BM_SumOfProducts, handheld_cross, kBcdBackendHandheld, Kind::Cross);
BENCHMARK_CAPTURE(BM_SumOfProducts, handheld_data, kBcdBackendHandheld, Kind::Data);

}  // namespace
}  // namespace tl
