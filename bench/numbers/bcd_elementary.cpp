// The elementary functions through the core on back-end 1 (the handheld's own
// digits), each beside MPFR at 53-bit precision computing the same function of
// the same arguments in the same run. Every row reports its best time per call
// (ns), MPFR's (mpfr_ns) and their ratio (vs_mpfr).
//
// Arguments have 15 random digits and cover each function's reduced range:
// logarithms take mantissas from 1 to 10 over ten decades; exponentials
// and powers of ten fractional parts of every size over (-100, 100);
// trigonometric functions, in radians, every quarter and reduced angle over
// (-10, 10); the arctangent both sides of 1 over six decades; the power bases
// over four decades with exponents over (-100, 100).
#include <mpfr.h>

#include <array>
#include <random>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_trig.h"

namespace tl {
namespace {

constexpr int kValues = 256;  // a power of two
constexpr int kCalls = 256;   // per timing round

enum class Fn { Ln, Exp, Pow10, Sin, Cos, Tan, Atan, Power };

struct Range {
    int eLo, eHi;
    double negativeChance;
};

Range ArgumentRange(Fn fn) {
    switch (fn) {
        case Fn::Ln:
            return {-5, 4, 0};
        case Fn::Exp:
        case Fn::Pow10:
            return {-1, 1, 0.5};
        case Fn::Sin:
        case Fn::Cos:
        case Fn::Tan:
            return {-1, 0, 0.5};
        case Fn::Atan:
            return {-3, 2, 0.5};
        case Fn::Power:
            return {-2, 1, 0};  // the base; exponents as for Exp
    }
    return {0, 0, 0};
}

class Arguments {
public:
    explicit Arguments(Fn fn) {
        std::mt19937_64 rng(static_cast<unsigned>(fn) + 1);
        Range r = ArgumentRange(fn), rb = ArgumentRange(Fn::Exp);
        for (int i = 0; i < kValues; ++i) {
            Set(bench::RandomDecimal(rng, r.eLo, r.eHi, r.negativeChance), x_[i], mx_[i]);
            Set(bench::RandomDecimal(rng, rb.eLo, rb.eHi, rb.negativeChance), y_[i], my_[i]);
        }
        mpfr_init2(result_, 53);
    }
    ~Arguments() {
        for (auto& m : mx_) mpfr_clear(m);
        for (auto& m : my_) mpfr_clear(m);
        mpfr_clear(result_);
    }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    BcdReal Handheld(Fn fn, int k) const {
        BcdReal x = x_[k];
        switch (fn) {
            case Fn::Ln:
                BcdLn(x);
                break;
            case Fn::Exp:
                BcdExp(x);
                break;
            case Fn::Pow10:
                BcdPow10(x);
                break;
            case Fn::Sin:
                BcdSin(x, kBcdRadians);
                break;
            case Fn::Cos:
                BcdCos(x, kBcdRadians);
                break;
            case Fn::Tan:
                BcdTan(x, kBcdRadians);
                break;
            case Fn::Atan:
                BcdAtan(x, kBcdRadians);
                break;
            case Fn::Power:
                BcdPower(x, y_[k]);
                break;
        }
        return x;
    }

    void Mpfr(Fn fn, int k) {
        switch (fn) {
            case Fn::Ln:
                mpfr_log(result_, mx_[k], MPFR_RNDN);
                break;
            case Fn::Exp:
                mpfr_exp(result_, mx_[k], MPFR_RNDN);
                break;
            case Fn::Pow10:
                mpfr_exp10(result_, mx_[k], MPFR_RNDN);
                break;
            case Fn::Sin:
                mpfr_sin(result_, mx_[k], MPFR_RNDN);
                break;
            case Fn::Cos:
                mpfr_cos(result_, mx_[k], MPFR_RNDN);
                break;
            case Fn::Tan:
                mpfr_tan(result_, mx_[k], MPFR_RNDN);
                break;
            case Fn::Atan:
                mpfr_atan(result_, mx_[k], MPFR_RNDN);
                break;
            case Fn::Power:
                mpfr_pow(result_, mx_[k], my_[k], MPFR_RNDN);
                break;
        }
    }

private:
    static void Set(const bench::Decimal15& v, BcdReal& x, mpfr_t& m) {
        x = v.ToReal();
        mpfr_init2(m, 53);
        mpfr_set_d(m, v.ToDouble(), MPFR_RNDN);
    }

    std::array<BcdReal, kValues> x_{}, y_{};
    std::array<mpfr_t, kValues> mx_{}, my_{};
    mpfr_t result_{};
};

void BM_Function(benchmark::State& state, Fn fn) {
    Arguments args(fn);
    BcdResetEngineState();
    BcdSetBackend(kBcdBackendHandheld);
    bench::PairedTimes best;
    for (auto _ : state) {
        best.Round(
            kCalls, [&](int i) { benchmark::DoNotOptimize(args.Handheld(fn, i & (kValues - 1))); },
            [&](int i) { args.Mpfr(fn, i & (kValues - 1)); });
    }
    state.counters["ns"] = best.subject;
    state.counters["mpfr_ns"] = best.reference;
    state.counters["vs_mpfr"] = best.Ratio();
    BcdResetEngineState();
}

BENCHMARK_CAPTURE(BM_Function, ln, Fn::Ln);
BENCHMARK_CAPTURE(BM_Function, exp, Fn::Exp);
BENCHMARK_CAPTURE(BM_Function, pow10, Fn::Pow10);
BENCHMARK_CAPTURE(BM_Function, sin, Fn::Sin);
BENCHMARK_CAPTURE(BM_Function, cos, Fn::Cos);
BENCHMARK_CAPTURE(BM_Function, tan, Fn::Tan);
BENCHMARK_CAPTURE(BM_Function, atan, Fn::Atan);
BENCHMARK_CAPTURE(BM_Function, power, Fn::Power);

}  // namespace
}  // namespace tl
