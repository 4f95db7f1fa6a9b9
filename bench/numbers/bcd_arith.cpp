// Add, subtract, multiply, divide and square root of decimal reals on the
// double-precision back-end (0) and on the handheld routines (back-end 1), each
// beside MPFR at 50 bits (the 15 digits of a decimal real) doing the same
// operation on the same values in the same run. Every row reports its best time
// per operation (ns), MPFR's (mpfr_ns) and their ratio (vs_mpfr), except
// "Backends", which times back-end 0 and back-end 1 in alternating rounds of one
// run and reports back-end 1 in place of MPFR.
//
// "core" runs the public operation with the back-end selected (classification,
// widening, the entry, finishing, narrowing); "entry" runs only back-end 1's
// widening, entry, finishing and narrowing; "dispatch" is the core with a copy
// of back-end 1's table whose add and finishing do nothing.
//
// The operands have 15 digits and exponents from -10 to 10, so no sum or
// difference is decided by the shortcut for operands 23 or more digits apart;
// signs are mixed, so adding and subtracting both add and cancel magnitudes.
// "cancel" subtracts operands that share 3 to 12 leading digits (as a fit's
// residuals do), which back-end 0's quick step leaves to the doubles: through
// the public operation (sub), the step after the quick one (declined) and the
// whole doubles' route (route).
#include <mpfr.h>

#include <array>
#include <cstdint>
#include <random>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_real.h"
#include "numbers/sh_arith.h"
#include "numbers/sh_convert.h"
#include "numbers/sh_round.h"

namespace tl {
namespace {

enum class Op { Add, Sub, Mul, Div, Sqrt, Cancel, CancelDeclined, CancelRoute };

constexpr int kValues = 256;  // a power of two
constexpr int kCalls = 4096;  // per timing round

// 50 bits carry the 15 significant digits of a decimal real.
constexpr mpfr_prec_t kReferenceBits = 50;

struct Operands {
    std::array<mpfr_t, kValues> mx{}, my{};
    std::array<BcdReal, kValues> bx{}, by{};
    // Beside bx: the same exponent and leading digits, the rest random.
    std::array<mpfr_t, kValues> mn{};
    std::array<BcdReal, kValues> bn{};
    mpfr_t result{};

    Operands() {
        std::mt19937_64 rng(11);
        for (int i = 0; i < kValues; ++i) {
            const bench::Decimal15 x = bench::RandomDecimal(rng, -10, 10, 0.0);
            Set(x, mx[i], bx[i]);
            Set(bench::RandomDecimal(rng, -10, 10, 0.4), my[i], by[i]);
            bench::Decimal15 near = x;
            std::int64_t cut = 1000;
            for (int k = static_cast<int>(rng() % 10); k > 0; --k) cut *= 10;
            near.digits = x.digits / cut * cut + static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(cut));
            Set(near, mn[i], bn[i]);
        }
        mpfr_init2(result, kReferenceBits);
    }
    ~Operands() {
        for (auto& m : mx) mpfr_clear(m);
        for (auto& m : my) mpfr_clear(m);
        for (auto& m : mn) mpfr_clear(m);
        mpfr_clear(result);
    }
    Operands(const Operands&) = delete;
    Operands& operator=(const Operands&) = delete;

    static void Set(const bench::Decimal15& v, mpfr_t& m, BcdReal& r) {
        mpfr_init2(m, kReferenceBits);
        mpfr_set_d(m, v.ToDouble(), MPFR_RNDN);
        r = v.ToReal();
    }
};

Operands& Data() {
    static Operands data;
    return data;
}

void ApplyReference(Op op, mpfr_t& out, const mpfr_t& a, const mpfr_t& b) {
    switch (op) {
        case Op::Add:
            mpfr_add(out, a, b, MPFR_RNDN);
            break;
        case Op::Sub:
        case Op::Cancel:
        case Op::CancelDeclined:
        case Op::CancelRoute:
            mpfr_sub(out, a, b, MPFR_RNDN);
            break;
        case Op::Mul:
            mpfr_mul(out, a, b, MPFR_RNDN);
            break;
        case Op::Div:
            mpfr_div(out, a, b, MPFR_RNDN);
            break;
        case Op::Sqrt:
            mpfr_sqrt(out, a, MPFR_RNDN);
            break;
    }
}

BcdReal ApplyCore(Op op, BcdReal a, const BcdReal& b) {
    switch (op) {
        case Op::Add:
            BcdAdd(a, b);
            break;
        case Op::Sub:
            BcdSub(a, b);
            break;
        case Op::Mul:
            BcdMul(a, b);
            break;
        case Op::Div:
            BcdDiv(a, b);
            break;
        case Op::Sqrt:
            BcdSqrt(a);
            break;
        case Op::Cancel:
            BcdSub(a, b);
            break;
        case Op::CancelDeclined:
            BcdFallbackRealSubDeclined(&a, &b);
            break;
        case Op::CancelRoute:
            BcdFallbackRealSubThroughDoubles(&a, &b);
            break;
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
        case Op::Sub:
        case Op::Cancel:
        case Op::CancelDeclined:
        case Op::CancelRoute:
            ShSub(&wa, &wb);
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

template <BcdReal (*Apply)(Op, BcdReal, const BcdReal&)>
void Run(benchmark::State& state, Op op, int backend, const BcdOps* table = nullptr) {
    Operands& d = Data();
    BcdResetEngineState();
    BcdSetBackend(backend);
    if (table) BcdInstallOps(table);
    const bool cancel = op == Op::Cancel || op == Op::CancelDeclined || op == Op::CancelRoute;
    const auto& by = cancel ? d.bn : d.by;
    const auto& my = cancel ? d.mn : d.my;
    bench::PairedTimes best;
    for (auto _ : state) {
        best.Round(
            kCalls,
            [&](int i) {
                int k = i & (kValues - 1);
                benchmark::DoNotOptimize(Apply(op, d.bx[k], by[k]));
            },
            [&](int i) {
                int k = i & (kValues - 1);
                ApplyReference(op, d.result, d.mx[k], my[k]);
                benchmark::DoNotOptimize(d.result);
            });
    }
    state.counters["ns"] = best.subject;
    state.counters["mpfr_ns"] = best.reference;
    state.counters["vs_mpfr"] = best.Ratio();
    BcdResetEngineState();
}

void BM_FallbackCore(benchmark::State& state, Op op) {
    Run<ApplyCore>(state, op, kBcdBackendFallback);
}
void BM_HandheldCore(benchmark::State& state, Op op) {
    Run<ApplyCore>(state, op, kBcdBackendHandheld);
}
void BM_HandheldEntry(benchmark::State& state, Op op) {
    Run<ApplyEntry>(state, op, kBcdBackendHandheld);
}

// Back-end 0 against back-end 1 on the same operands, in alternating rounds of
// one run: the machine's state (which moves every row of a run by up to a
// fifth from one run to the next, the MPFR reference as well) is the same for
// both, so their ratio holds from run to run. "ns" is back-end 0's best time
// per operation, handheld_ns back-end 1's, vs_handheld their ratio.
void BM_Backends(benchmark::State& state, Op op) {
    Operands& d = Data();
    BcdResetEngineState();
    bench::PairedTimes best;
    const auto on = [&](int backend) {
        return [&, backend](int i) {
            if (i == 0) BcdSetBackend(backend);
            const int k = i & (kValues - 1);
            benchmark::DoNotOptimize(ApplyCore(op, d.bx[k], d.by[k]));
        };
    };
    const auto fallback = on(kBcdBackendFallback), handheld = on(kBcdBackendHandheld);
    for (auto _ : state) best.Round(kCalls, fallback, handheld);
    state.counters["ns"] = best.subject;
    state.counters["handheld_ns"] = best.reference;
    state.counters["vs_handheld"] = best.Ratio();
    BcdResetEngineState();
}

// What the core costs around the entries when it goes through a table: a copy
// of back-end 1's table with add and finishing doing nothing, so only
// classification, widening, narrowing and the table calls remain.
void NoWork(BcdWork*, const BcdWork*) {}
void NoFinish(BcdWork*) {}

void BM_CoreDispatch(benchmark::State& state) {
    static BcdOps table = [] {
        BcdOps t = ShBackendTable;
        t.add = NoWork;
        t.finish = NoFinish;
        return t;
    }();
    Run<ApplyCore>(state, Op::Add, kBcdBackendHandheld, &table);
}

BENCHMARK_CAPTURE(BM_HandheldCore, add, Op::Add);
BENCHMARK_CAPTURE(BM_HandheldCore, sub, Op::Sub);
BENCHMARK_CAPTURE(BM_HandheldCore, mul, Op::Mul);
BENCHMARK_CAPTURE(BM_HandheldCore, div, Op::Div);
BENCHMARK_CAPTURE(BM_HandheldCore, sqrt, Op::Sqrt);
BENCHMARK_CAPTURE(BM_HandheldEntry, add, Op::Add);
BENCHMARK_CAPTURE(BM_HandheldEntry, sub, Op::Sub);
BENCHMARK_CAPTURE(BM_HandheldEntry, mul, Op::Mul);
BENCHMARK_CAPTURE(BM_HandheldEntry, div, Op::Div);
BENCHMARK_CAPTURE(BM_HandheldEntry, sqrt, Op::Sqrt);
BENCHMARK(BM_CoreDispatch);
BENCHMARK_CAPTURE(BM_FallbackCore, add, Op::Add);
BENCHMARK_CAPTURE(BM_FallbackCore, sub, Op::Sub);
BENCHMARK_CAPTURE(BM_FallbackCore, mul, Op::Mul);
BENCHMARK_CAPTURE(BM_FallbackCore, div, Op::Div);
BENCHMARK_CAPTURE(BM_FallbackCore, sqrt, Op::Sqrt);
BENCHMARK_CAPTURE(BM_FallbackCore, cancel_sub, Op::Cancel);
BENCHMARK_CAPTURE(BM_FallbackCore, cancel_declined, Op::CancelDeclined);
BENCHMARK_CAPTURE(BM_FallbackCore, cancel_route, Op::CancelRoute);
BENCHMARK_CAPTURE(BM_Backends, add, Op::Add);
BENCHMARK_CAPTURE(BM_Backends, sub, Op::Sub);
BENCHMARK_CAPTURE(BM_Backends, mul, Op::Mul);
BENCHMARK_CAPTURE(BM_Backends, div, Op::Div);
BENCHMARK_CAPTURE(BM_Backends, sqrt, Op::Sqrt);

}  // namespace
}  // namespace tl
