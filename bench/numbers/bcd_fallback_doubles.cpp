// Back-end 0's operations on the digits against the same chain carried on the
// doubles the fallback reads (numbers/bcd_fallback_doubles.h), over 9,999
// elements of a residual sum as the statistics fits form it:
//
//     sum += (y - (a x + b))^2
//
// four operations and a running sum per element: a multiply, an add, a
// subtract, a square and the add into the sum. The digits' loop is the plain
// operations; the doubles' loop reads x and y from their digits at each
// element and takes the digits' route for an element where a step does not
// settle. Each row reports the best time per element (ns) of both and the
// speed-up, and fails when the two sums differ in a byte.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_fallback_doubles.h"
#include "numbers/bcd_real.h"

namespace tl {
namespace {

constexpr int kElements = 9999;

struct Data {
    std::vector<BcdReal> x, y;
    BcdReal a{}, b{};

    Data() {
        std::mt19937_64 rng(11);
        std::uniform_real_distribution<double> noise(-2, 2);
        for (int i = 0; i < kElements; ++i) {
            const double xi = i * 0.01 - 50;
            BcdReal p{}, q{};
            BcdFallbackDoubleToReal(xi, p);
            BcdFallbackDoubleToReal(std::round((2.5 * xi + 7 + noise(rng)) * 1e4) / 1e4, q);
            x.push_back(p);
            y.push_back(q);
        }
        BcdFallbackDoubleToReal(2.500013457812, a);
        BcdFallbackDoubleToReal(6.998712345678, b);
    }
};

// The residual of one element on the digits.
BcdReal Residual(const Data& d, int i) {
    BcdReal model = d.a, r = d.y[i];
    BcdMul(model, d.x[i]);
    BcdAdd(model, d.b);
    BcdSub(r, model);
    BcdReal square = r;
    BcdMul(square, r);
    return square;
}

BcdReal OnDigits(const Data& d) {
    BcdReal sum{};
    for (int i = 0; i < kElements; ++i) BcdAdd(sum, Residual(d, i));
    return sum;
}

BcdReal OnDoubles(const Data& d) {
    double a = 0, b = 0, sum = 0;
    BcdFallbackReadDouble(d.a, &a);
    BcdFallbackReadDouble(d.b, &b);
    for (int i = 0; i < kElements; ++i) {
        double x = 0, y = 0, t = 0, square = 0;
        const bool settled = BcdFallbackReadDouble(d.x[i], &x) &&
                             BcdFallbackReadDouble(d.y[i], &y) && BcdFallbackRound(a * x, &t) &&
                             BcdFallbackRound(t + b, &t) && BcdFallbackRound(y - t, &t) &&
                             BcdFallbackRound(t * t, &square);
        double next = 0;
        if (settled && BcdFallbackRound(sum + square, &next)) {
            sum = next;
            continue;
        }
        BcdReal digits{};
        BcdFallbackStoreRounded(sum, &digits);
        BcdAdd(digits, Residual(d, i));
        BcdFallbackReadDouble(digits, &sum);
    }
    BcdReal out{};
    BcdFallbackStoreRounded(sum, &out);
    return out;
}

void BM_ResidualChain(benchmark::State& state) {
    static const Data d;
    BcdResetEngineState();
    BcdSetBackend(kBcdBackendFallback);
    const BcdReal digits = OnDigits(d), doubles = OnDoubles(d);
    if (std::memcmp(&digits, &doubles, sizeof digits) != 0) {
        state.SkipWithError("the doubles' sum differs from the digits'");
        BcdResetEngineState();
        return;
    }
    double digitsNs = 1e300, doublesNs = 1e300;
    for (auto _ : state) {
        digitsNs = std::min(digitsNs, bench::NsPerElement(kElements, [&] { return OnDigits(d); }));
        doublesNs =
            std::min(doublesNs, bench::NsPerElement(kElements, [&] { return OnDoubles(d); }));
    }
    state.counters["digits_ns"] = digitsNs;
    state.counters["doubles_ns"] = doublesNs;
    state.counters["speedup"] = digitsNs / doublesNs;
    BcdResetEngineState();
}

BENCHMARK(BM_ResidualChain)->Iterations(20);

}  // namespace
}  // namespace tl
