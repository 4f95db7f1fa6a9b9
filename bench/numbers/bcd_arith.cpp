// Add, multiply and divide of decimal reals on the double-precision back-end,
// beside a plain double loop (the floor) and GCC's decimal64 doing the same
// work. Each decimal-real benchmark reports its time as a ratio to both
// references, measured in the same run: vs_double and vs_decimal64.
#include <array>
#include <chrono>
#include <decimal/decimal>

#include <benchmark/benchmark.h>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"

namespace tl {
namespace {

enum class Op { Add, Mul, Div };

constexpr int kValues = 64;

// Operands with varied digits and exponents, none of them zero.
struct Operands {
    std::array<double, kValues> x{}, y{};
    std::array<BcdReal, kValues> bx{}, by{};
    std::array<std::decimal::decimal64, kValues> dx{}, dy{};

    Operands() {
        BcdResetEngineState();
        for (int i = 0; i < kValues; ++i) {
            std::int32_t p = 1000003 + i * 7919, q = -(104729 + i * 613);
            x[i] = p / 1000.0;
            y[i] = q / 100.0;
            BcdFromInt(p, bx[i]);
            BcdScalePow10(bx[i], -3);
            BcdFromInt(q, by[i]);
            BcdScalePow10(by[i], -2);
            dx[i] = std::decimal::decimal64(p) / std::decimal::decimal64(1000);
            dy[i] = std::decimal::decimal64(q) / std::decimal::decimal64(100);
        }
    }
};

const Operands& Data() {
    static const Operands data;
    return data;
}

template <typename T>
T Apply(Op op, T a, const T& b) {
    switch (op) {
        case Op::Add:
            return a + b;
        case Op::Mul:
            return a * b;
        case Op::Div:
            return a / b;
    }
    return a;
}

BcdReal ApplyBcd(Op op, BcdReal a, const BcdReal& b) {
    switch (op) {
        case Op::Add:
            BcdAdd(a, b);
            break;
        case Op::Mul:
            BcdMul(a, b);
            break;
        case Op::Div:
            BcdDiv(a, b);
            break;
    }
    return a;
}

// Nanoseconds per operation of one pass of `n` operations.
template <typename F>
double TimePerOp(F&& f, int n) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f(i % kValues);
    std::chrono::duration<double, std::nano> d = std::chrono::steady_clock::now() - start;
    return d.count() / n;
}

double DoubleNs(Op op, int n) {
    const Operands& d = Data();
    return TimePerOp([&](int i) { benchmark::DoNotOptimize(Apply(op, d.x[i], d.y[i])); }, n);
}

double Decimal64Ns(Op op, int n) {
    const Operands& d = Data();
    return TimePerOp([&](int i) { benchmark::DoNotOptimize(Apply(op, d.dx[i], d.dy[i])); }, n);
}

void BM_Double(benchmark::State& state, Op op) {
    const Operands& d = Data();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Apply(op, d.x[i], d.y[i]));
        i = (i + 1) % kValues;
    }
}

void BM_Decimal64(benchmark::State& state, Op op) {
    const Operands& d = Data();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Apply(op, d.dx[i], d.dy[i]));
        i = (i + 1) % kValues;
    }
}

void BM_BcdFallback(benchmark::State& state, Op op) {
    const Operands& d = Data();
    BcdResetEngineState();  // back-end 0
    constexpr int kReferenceOps = 1 << 18;
    double doubleNs = DoubleNs(op, kReferenceOps);
    double decimalNs = Decimal64Ns(op, kReferenceOps);

    int i = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ApplyBcd(op, d.bx[i], d.by[i]));
        i = (i + 1) % kValues;
    }
    std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    double bcdNs = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["vs_double"] = bcdNs / doubleNs;
    state.counters["vs_decimal64"] = bcdNs / decimalNs;
}

BENCHMARK_CAPTURE(BM_Double, add, Op::Add);
BENCHMARK_CAPTURE(BM_Double, mul, Op::Mul);
BENCHMARK_CAPTURE(BM_Double, div, Op::Div);
BENCHMARK_CAPTURE(BM_Decimal64, add, Op::Add);
BENCHMARK_CAPTURE(BM_Decimal64, mul, Op::Mul);
BENCHMARK_CAPTURE(BM_Decimal64, div, Op::Div);
BENCHMARK_CAPTURE(BM_BcdFallback, add, Op::Add);
BENCHMARK_CAPTURE(BM_BcdFallback, mul, Op::Mul);
BENCHMARK_CAPTURE(BM_BcdFallback, div, Op::Div);

}  // namespace
}  // namespace tl
