// Add, multiply, divide and square root of decimal reals on the double-precision
// back-end (0) and on the handheld routines (back-end 1), beside GCC's decimal64
// and a plain double loop doing the same work in the same run. Each decimal-real
// benchmark reports its time per operation as ratios: vs_double and vs_decimal64.
//
// "core" runs the public operation with the back-end selected (classification,
// widening, the entry, finishing, narrowing); "entry" runs only back-end 1's
// widening, entry, finishing and narrowing; "dispatch" is the core with entries
// that do nothing. The runtime has no decimal64 square root, so its reference is a
// double seed refined by two Newton steps in decimal64.
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <decimal/decimal>
#include <random>

#include <benchmark/benchmark.h>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_slots.h"
#include "numbers/bcd_work.h"
#include "numbers/sh_arith.h"
#include "numbers/sh_convert.h"
#include "numbers/sh_round.h"

namespace tl {
namespace {

using std::decimal::decimal64;

enum class Op { Add, Mul, Div, Sqrt };

constexpr int kValues = 64;

// Full 15-digit operands with exponents from -20 to 20; positive, so that the
// square root has a real result, and the add mixes in negative ones.
struct Operands {
    std::array<double, kValues> x{}, y{};
    std::array<decimal64, kValues> dx{}, dy{};
    std::array<BcdReal, kValues> bx{}, by{};

    Operands() {
        BcdBackendScope handheld;  // the fallback's scaling would keep 13 digits
        std::mt19937_64 rng(11);
        for (int i = 0; i < kValues; ++i) {
            Make(rng, false, x[i], dx[i], bx[i]);
            Make(rng, i % 3 == 0, y[i], dy[i], by[i]);
        }
    }

    static void Make(std::mt19937_64& rng, bool negative, double& d, decimal64& dec, BcdReal& r) {
        auto digits = static_cast<long long>(100000000000000LL + rng() % 900000000000000LL);
        int e = static_cast<int>(rng() % 41) - 20;
        if (negative) digits = -digits;
        d = static_cast<double>(digits) * std::pow(10.0, e - 14);
        dec = std::decimal::make_decimal64(digits, e - 14);
        // 15 digits do not fit an int32: build the upper and lower parts.
        BcdReal hi, lo;
        BcdFromInt(static_cast<std::int32_t>(digits / 100000000), hi);
        BcdScalePow10(hi, 8);
        BcdFromInt(static_cast<std::int32_t>(digits % 100000000), lo);
        BcdAddExact(hi, lo);
        BcdScalePow10(hi, static_cast<std::int16_t>(e - 14));
        r = hi;
    }
};

const Operands& Data() {
    static const Operands data;
    return data;
}

decimal64 Decimal64Sqrt(decimal64 a) {
    decimal64 r = std::decimal::make_decimal64(
        static_cast<long long>(std::sqrt(std::decimal::decimal64_to_double(a)) * 1e15), -15);
    const decimal64 half = std::decimal::make_decimal64(5LL, -1);
    r = half * (r + a / r);
    r = half * (r + a / r);
    return r;
}

double ApplyDouble(Op op, double a, double b) {
    switch (op) {
        case Op::Add:
            return a + b;
        case Op::Mul:
            return a * b;
        case Op::Div:
            return a / b;
        case Op::Sqrt:
            return std::sqrt(a);
    }
    return a;
}

decimal64 ApplyDecimal(Op op, decimal64 a, decimal64 b) {
    switch (op) {
        case Op::Add:
            return a + b;
        case Op::Mul:
            return a * b;
        case Op::Div:
            return a / b;
        case Op::Sqrt:
            return Decimal64Sqrt(a);
    }
    return a;
}

BcdReal ApplyCore(Op op, BcdReal a, const BcdReal& b) {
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
        case Op::Sqrt: {
            // the square root of a real is this sequence on the work form
            BcdWork w;
            BcdSlotUnpack(&a, &w);
            BcdWorkSqrt(w);
            BcdSlotFinish(&w);
            BcdSlotPack(&w, &a);
            break;
        }
    }
    return a;
}

BcdReal ApplyEntry(Op op, BcdReal a, const BcdReal& b) {
    BcdWork wa, wb;
    ShUnpack(&a, &wa);
    ShUnpack(&b, &wb);
    switch (op) {
        case Op::Add:
            ShAdd(&wa, &wb);
            break;
        case Op::Mul:
            ShMul(&wa, &wb);
            break;
        case Op::Div:
            ShDiv(&wa, &wb);
            break;
        case Op::Sqrt:
            ShSqrt(&wa);
            break;
    }
    ShFinish(&wa);
    ShPack(&wa, &a);
    return a;
}

// Nanoseconds per operation over n operations.
template <typename F>
double TimePerOp(F&& f, int n) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f(i % kValues);
    std::chrono::duration<double, std::nano> d = std::chrono::steady_clock::now() - start;
    return d.count() / n;
}

void BM_Double(benchmark::State& state, Op op) {
    const Operands& d = Data();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ApplyDouble(op, d.x[i], d.y[i]));
        i = (i + 1) % kValues;
    }
}

void BM_Decimal64(benchmark::State& state, Op op) {
    const Operands& d = Data();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ApplyDecimal(op, d.dx[i], d.dy[i]));
        i = (i + 1) % kValues;
    }
}

template <BcdReal (*Apply)(Op, BcdReal, const BcdReal&), int kBackend>
void BM_Decimal(benchmark::State& state, Op op) {
    const Operands& d = Data();
    BcdResetEngineState();
    BcdSetBackend(kBackend);
    constexpr int kReferenceOps = 1 << 18;
    double doubleNs = TimePerOp(
        [&](int i) { benchmark::DoNotOptimize(ApplyDouble(op, d.x[i], d.y[i])); }, kReferenceOps);
    double decimalNs =
        TimePerOp([&](int i) { benchmark::DoNotOptimize(ApplyDecimal(op, d.dx[i], d.dy[i])); },
                  kReferenceOps);
    int i = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Apply(op, d.bx[i], d.by[i]));
        i = (i + 1) % kValues;
    }
    std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    double ns = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["vs_double"] = ns / doubleNs;
    state.counters["vs_decimal64"] = ns / decimalNs;
    BcdResetEngineState();
}

void BM_FallbackCore(benchmark::State& state, Op op) {
    BM_Decimal<ApplyCore, 0>(state, op);
}
void BM_HandheldCore(benchmark::State& state, Op op) {
    BM_Decimal<ApplyCore, 1>(state, op);
}
void BM_HandheldEntry(benchmark::State& state, Op op) {
    BM_Decimal<ApplyEntry, 1>(state, op);
}

// What the core costs around the entries: back-end 1's table with add, multiply
// and finishing doing nothing, so only classification, widening, narrowing and
// the table calls remain.
void NoWork(BcdWork*, const BcdWork*) {}
void NoFinish(BcdWork*) {}

void BM_CoreDispatch(benchmark::State& state) {
    const Operands& d = Data();
    BcdResetEngineState();
    BcdOps table = ShBackendTable;
    table.add = NoWork;
    table.finish = NoFinish;
    BcdInstallOps(&table);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ApplyCore(Op::Add, d.bx[i], d.by[i]));
        i = (i + 1) % kValues;
    }
    BcdResetEngineState();
}

BENCHMARK(BM_CoreDispatch);
BENCHMARK_CAPTURE(BM_Double, add, Op::Add);
BENCHMARK_CAPTURE(BM_Double, mul, Op::Mul);
BENCHMARK_CAPTURE(BM_Double, div, Op::Div);
BENCHMARK_CAPTURE(BM_Double, sqrt, Op::Sqrt);
BENCHMARK_CAPTURE(BM_Decimal64, add, Op::Add);
BENCHMARK_CAPTURE(BM_Decimal64, mul, Op::Mul);
BENCHMARK_CAPTURE(BM_Decimal64, div, Op::Div);
BENCHMARK_CAPTURE(BM_Decimal64, sqrt, Op::Sqrt);
BENCHMARK_CAPTURE(BM_FallbackCore, add, Op::Add);
BENCHMARK_CAPTURE(BM_FallbackCore, mul, Op::Mul);
BENCHMARK_CAPTURE(BM_FallbackCore, div, Op::Div);
BENCHMARK_CAPTURE(BM_FallbackCore, sqrt, Op::Sqrt);
BENCHMARK_CAPTURE(BM_HandheldCore, add, Op::Add);
BENCHMARK_CAPTURE(BM_HandheldCore, mul, Op::Mul);
BENCHMARK_CAPTURE(BM_HandheldCore, div, Op::Div);
BENCHMARK_CAPTURE(BM_HandheldCore, sqrt, Op::Sqrt);
BENCHMARK_CAPTURE(BM_HandheldEntry, add, Op::Add);
BENCHMARK_CAPTURE(BM_HandheldEntry, mul, Op::Mul);
BENCHMARK_CAPTURE(BM_HandheldEntry, div, Op::Div);
BENCHMARK_CAPTURE(BM_HandheldEntry, sqrt, Op::Sqrt);

}  // namespace
}  // namespace tl
