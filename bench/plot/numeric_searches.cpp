// The numeric questions plot objects ask of a function: the first derivative
// of sin at 1, the first root of sin on [1, 10] and the defined part of
// sqrt(1 - x^2) on [-5, 5]. Each reports how many evaluations of the function
// it makes (evaluations) and its time as a ratio to a plain double loop that
// evaluates the same function as often over the same interval
// (time_vs_double): the cost of the decimal engine and of the search itself.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

#include "../host/paired_timing.h"
#include "base/host_services.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_value.h"
#include "os/os_state.h"
#include "plot/bracket_search.h"
#include "plot/curve_finders.h"
#include "plot/numeric_limit.h"
#include "plot/plot_constants.h"
#include "plot/real_function.h"

namespace tl {
namespace {

// A function on decimal reals that counts its evaluations.
class Counted : public RealFunction {
public:
    using Body = BcdValue (*)(const BcdValue&);
    explicit Counted(Body body) : body_(body) {}
    BcdValue Eval(const BcdValue& x) const override {
        ++evaluations;
        return body_(x);
    }
    RealFunction* Clone() const override { return new Counted(body_); }

    mutable long evaluations = 0;

private:
    Body body_;
};

BcdValue Sin(const BcdValue& x) {
    return BcdValSinRad(x);
}
BcdValue Disc(const BcdValue& x) {
    return BcdValSqrtSafe(BcdValue::BcdValFromInt(1) - x * x);
}

// The double floor: f at n points spread over [lo, hi].
double PlainLoop(double (*f)(double), double lo, double hi, long n) {
    double sum = 0;
    const double step = n > 1 ? (hi - lo) / double(n - 1) : 0;
    for (long i = 0; i < n; ++i) sum += f(lo + step * double(i));
    return sum;
}
double PlainSin(double x) {
    return std::sin(x);
}
double PlainDisc(double x) {
    const double s = 1 - x * x;
    return s < 0 ? NAN : std::sqrt(s);
}

// Runs one question once to count its evaluations, then times it beside the
// plain loop over that many points.
void Measure(benchmark::State& state, Counted::Body body, double (*plain)(double), double lo,
             double hi, const std::function<BcdValue(const RealFunction&)>& question) {
    OsResetState();
    BcdBackendScope handheld;
    Counted f(body);
    const BcdValue answer = question(f);
    if (!PlotIsFinite(answer)) {
        state.SkipWithError("the question has no finite answer");
        return;
    }
    const long n = f.evaluations;
    bench::MeasurePaired(
        state, "time_vs_double", [&] { benchmark::DoNotOptimize(question(f)); },
        [&] { benchmark::DoNotOptimize(PlainLoop(plain, lo, hi, n)); });
    state.counters["evaluations"] = double(n);
    OsResetState();
}

void BM_DerivativeOfSinAtOne(benchmark::State& state) {
    // The quotients reach 1e-4 to either side of 1.
    Measure(state, Sin, PlainSin, 1 - 1e-4, 1 + 1e-4, [](const RealFunction& f) {
        return DerivativeFunction(f, 1).Eval(BcdValue::BcdValFromInt(1));
    });
}
BENCHMARK(BM_DerivativeOfSinAtOne);

void BM_FirstRootOfSin(benchmark::State& state) {
    Measure(state, Sin, PlainSin, 1, 10, [](const RealFunction& f) {
        // To 1e-12 in t, 1e-10 in value.
        CurveRootFinder finder(f, BcdValue::BcdValFromInt(1), BcdValue::BcdValFromInt(10),
                               PlotVal(kPlotTiny) * PlotVal(kPlotHundredth), PlotVal(kPlotTiny));
        return finder.Run() == kSearchFound ? finder.Root() : PlotUndefined();
    });
}
BENCHMARK(BM_FirstRootOfSin);

void BM_DefinedPartOfDisc(benchmark::State& state) {
    Measure(state, Disc, PlainDisc, -5, 5, [](const RealFunction& f) {
        const RealRange part =
            f.DefinedPart(BcdValue::BcdValFromInt(-5), BcdValue::BcdValFromInt(5),
                          PlotVal(kPlotTiny));
        return part.hi - part.lo;
    });
}
BENCHMARK(BM_DefinedPartOfDisc);

}  // namespace
}  // namespace tl
