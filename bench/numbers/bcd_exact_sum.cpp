// A sum of 9,999 products with the exact add, as the statistics fits form
// their sums (sum of k[i] x s[i]), on the double-precision back-end (0) and on
// the handheld routines (1): the plain loop of BcdMul and BcdAddExact, the
// same written with value operators, and the BcdExactSum accumulator, beside
// a loop of doubles doing the same products and sums in the same run (the
// floor). Every row reports the best time per element (ns) of each, the
// accumulator's speed-up over the plain loop and the plain loop's ratio to the
// doubles; a row whose accumulator disagrees with the plain loop fails.
//
// The factors look like a fit's: abscissas from 0 to 100 and values of a
// sine with an offset, 15 digits each, so the products keep close exponents
// and the sum cancels now and then.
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

struct Factors {
    std::vector<BcdReal> k, s;
    std::vector<BcdValue> kv, sv;
    std::vector<double> kd, sd;

    Factors() {
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> noise(-0.3, 0.3);
        for (int i = 0; i < kElements; ++i) {
            const double x = 100.0 * i / kElements;
            const double y = 2 * std::sin(1.3 * x + 0.4) + 5 + noise(rng);
            // Derivative-like factors of both signs, as a fit's normal equations have.
            const double kx = std::cos(1.3 * x + 0.4) * x;
            BcdReal a{}, b{};
            BcdFallbackDoubleToReal(kx, a);
            BcdFallbackDoubleToReal(y, b);
            k.push_back(a);
            s.push_back(b);
            kv.emplace_back(a);
            sv.emplace_back(b);
            kd.push_back(BcdFallbackRealToDouble(a));
            sd.push_back(BcdFallbackRealToDouble(b));
        }
    }
};

const Factors& Data() {
    static const Factors data;
    return data;
}

BcdReal Plain(const Factors& d) {
    BcdReal sum{};
    for (int i = 0; i < kElements; ++i) {
        BcdReal t = d.k[i];
        BcdMul(t, d.s[i]);
        BcdAddExact(sum, t);
    }
    return sum;
}

BcdReal Values(const Factors& d) {
    BcdReal sum{};
    for (int i = 0; i < kElements; ++i) BcdAddExact(sum, (d.kv[i] * d.sv[i]).Real());
    return sum;
}

BcdReal Fused(const Factors& d) {
    BcdExactSum sum;
    for (int i = 0; i < kElements; ++i) sum.AddProduct(d.k[i], d.s[i]);
    return sum.Value();
}

double Doubles(const Factors& d) {
    double sum = 0;
    for (int i = 0; i < kElements; ++i) sum += d.kd[i] * d.sd[i];
    return sum;
}

template <typename F>
double NsPerElement(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f());
    const std::chrono::duration<double, std::nano> t = std::chrono::steady_clock::now() - start;
    return t.count() / kElements;
}

void BM_SumOfProducts(benchmark::State& state, int backend) {
    const Factors& d = Data();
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
        plainNs = std::min(plainNs, NsPerElement([&] { return Plain(d); }));
        valuesNs = std::min(valuesNs, NsPerElement([&] { return Values(d); }));
        fusedNs = std::min(fusedNs, NsPerElement([&] { return Fused(d); }));
        doubleNs = std::min(doubleNs, NsPerElement([&] { return Doubles(d); }));
    }
    state.counters["plain_ns"] = plainNs;
    state.counters["values_ns"] = valuesNs;
    state.counters["fused_ns"] = fusedNs;
    state.counters["double_ns"] = doubleNs;
    state.counters["speedup"] = plainNs / fusedNs;
    state.counters["plain_vs_double"] = plainNs / doubleNs;
    BcdResetEngineState();
}

BENCHMARK_CAPTURE(BM_SumOfProducts, fallback, kBcdBackendFallback);
BENCHMARK_CAPTURE(BM_SumOfProducts, handheld, kBcdBackendHandheld);

}  // namespace
}  // namespace tl
