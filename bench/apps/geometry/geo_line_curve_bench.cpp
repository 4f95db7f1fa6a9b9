// A point held on a line and the graph y = x^5 - 3 x^3 + x, recomputed as the
// line y = k is dragged upwards in small steps (one recomputation per step,
// as during a drag). Reported per recomputation: the time (ms_per_step; one
// tick of the sheet is 55 ms), the curve evaluations the widening search made
// (evaluations) beside those of scipy's brentq on the same crossing from a
// bracket of width 1 (brentq_evaluations, from the committed table), and the
// ratio to the floor (vs_double): a bisection of the same crossing in plain
// doubles to 1e-12.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "../../host/paired_timing.h"
#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_curve_point_solvers.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
#include "numbers/os_real_bytes.h"

namespace {

using namespace tl;

BcdValue R(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.12f", v);
    return BcdValue(OsRealFromText(text));
}

class Quintic : public GeoFigure, public GeoParametricCurve {
public:
    int TypeCode() const override { return 17; }
    BcdPoint CurvePoint(const BcdValue& t) const override {
        const BcdValue t2 = BcdValMul(t, t);
        const BcdValue t3 = BcdValMul(t2, t);
        const BcdValue y =
            BcdValAdd(BcdValSub(BcdValMul(t3, t2), BcdValMul(BcdValue::BcdValFromInt(3), t3)), t);
        return BcdPoint(t, y);
    }
    void CurveRange(BcdValue& start, BcdValue& end) const override {
        start = BcdValue::BcdValFromInt(-10);
        end = BcdValue::BcdValFromInt(10);
    }
    void ParameterBounds(BcdValue& start, BcdValue& end) const override { CurveRange(start, end); }
};

// The mean brentq evaluation count of the table.
double BrentqEvaluations() {
    std::ifstream file(std::string(TL_BENCH_DATA_DIR) + "/apps/geometry/line_curve_brentq.txt");
    std::string row;
    double sum = 0;
    int n = 0;
    while (std::getline(file, row)) {
        if (row.empty() || row[0] == '#') continue;
        std::istringstream words(row);
        std::string w;
        double calls = 0;
        while (words >> w) calls = std::strtod(w.c_str(), nullptr);
        sum += calls;
        ++n;
    }
    return n > 0 ? sum / n : 0;
}

double BisectDouble(double k) {
    double lo = 1.5;
    double hi = 2.5;
    auto f = [k](double x) { return std::pow(x, 5) - 3 * std::pow(x, 3) + x - k; };
    while (hi - lo > 1e-12) {
        const double mid = 0.5 * (lo + hi);
        if ((f(lo) < 0) == (f(mid) < 0)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return lo;
}

void BM_LineCurveDrag(benchmark::State& state) {
    FigureList sheet;
    auto* point = new GeoPoint(R(1.657), R(0.5));
    point->SetFlagsC(0);
    point->SetThirdReal(R(1.657));
    auto* line = new GeoLine;
    line->SetLine(R(0), R(1), R(-0.5));
    auto* curve = new Quintic;
    auto* onLine = new GeoDependent27(point, line);
    auto* onCurve = new GeoDependent49(point, curve, 0);
    for (GeoFigure* f : {static_cast<GeoFigure*>(point), static_cast<GeoFigure*>(line),
                         static_cast<GeoFigure*>(curve), static_cast<GeoFigure*>(onLine),
                         static_cast<GeoFigure*>(onCurve)})
        sheet.Append(f);
    onLine->OnAttach(0);
    onCurve->OnAttach(0);
    PointOnLineAndCurve solver(point, onLine, onCurve, nullptr, GeoLinkedConstruction::kP2,
                               GeoFreedomMark::kPattern4);
    solver.Bind();
    int step = 0;
    long evaluations = 0;
    int failed = 0;
    double seconds = 0;
    double sink = 0;
    bench::MeasurePaired(
        state, "vs_double",
        [&] {
            // Up from y = 0.5 by 0.005 a step, and back down after 300.
            const int i = step++ % 600;
            const double k = 0.5 + 0.005 * (i < 300 ? i : 600 - i);
            line->SetLine(R(0), R(1), R(-k));
            const auto start = std::chrono::steady_clock::now();
            solver.Recompute();
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            evaluations += solver.LastEvaluations();
            if (!GeoIsValid(point)) failed = 1;
        },
        [&] { sink += BisectDouble(0.5 + 0.005 * (step % 300)); });
    benchmark::DoNotOptimize(sink);
    if (step > 0) {
        state.counters["ms_per_step"] = 1000 * seconds / step;
        state.counters["evaluations"] = static_cast<double>(evaluations) / step;
    }
    state.counters["brentq_evaluations"] = BrentqEvaluations();
    sheet.DetachAll();
    if (failed) state.SkipWithError("the point lost the curve");
}
BENCHMARK(BM_LineCurveDrag)->Unit(benchmark::kMillisecond);

}  // namespace
