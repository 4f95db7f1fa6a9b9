#include "apps/diffeq/deq_trace.h"

#include <vector>

#include "apps/graph/shared/controller/grf_item.h"
#include "base/gui_rect.h"
#include "numbers/bcd_real.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

BcdValue Slot(const RealArray& a, std::int32_t i) {
    BcdValue v;
    a.Get(i, v);
    return v;
}

bool IsCurveEnd(std::int32_t code) {
    BcdReal scratch{};
    return DeqMapStopCode(code, scratch) == 0;
}

// Draws prev-cur clipped to the view; appends cur when the visible part joins
// two different pixels.
bool DrawStep(DeqSolver& s, const BcdPoint& prev, const BcdPoint& cur, DeqCurvePoints& curve) {
    BcdSegment segment(prev, cur);
    if (!s.canvas || s.canvas->DrawSegmentNow(segment) == 0) return false;
    curve.Append(cur.x, cur.y);
    return true;
}

BcdPoint Plotted(const DeqSolver& s) {
    return BcdPoint(Slot(s.y, s.horizontalIndex), Slot(s.y, s.verticalIndex));
}

}  // namespace

int DeqMapStopCode(std::int32_t code, BcdReal& scratch) {
    if (code == 0) return 0;
    BcdReal mapped{};
    if (!GrfMapMathErrorToUndefined(code, mapped)) return 1;
    if (code == 16) BcdSetUndefined(scratch);
    return 0;
}

int DeqTracePass(DeqSolver& s, const DeqPassRequest& request) {
    const std::int32_t n = s.Dimension();
    RealArray yscal;
    yscal.Resize(n);
    BcdValue h = BcdValAbs(request.h1);
    if (request.x1 > request.x2) h = -h;
    for (std::int32_t i = 0; i < n; ++i) s.y.Set(i, request.start[i]);
    BcdPoint prev = Plotted(s);
    std::int32_t points = 0, steps = 0, idle = 0, boosts = 0;
    if (request.maxSteps <= 0) return -1;
    const BcdValue tiny = [] {
        BcdValue v = BcdValue::BcdValFromInt(1);
        BcdScalePow10(v.Real(), -30);
        return v;
    }();
    for (;;) {
        if (points >= request.maxPoints || s.stop != 0) return -1;
        DeqEvaluateRhs(s, s.x, s.y, s.dydx);
        if (steps == 0) s.previousSlope.Assign(s.dydx);
        for (std::int32_t i = 1; i < n; ++i)
            yscal.Set(i, (BcdValAbs(Slot(s.y, i)) + BcdValAbs(Slot(s.dydx, i) * h)) + tiny);
        const BcdPoint cur = Plotted(s);
        if (DrawStep(s, prev, cur, *request.curve)) {
            idle = 0;
        } else {
            --points;
            ++idle;
        }
        prev = cur;
        const BcdValue ahead = s.x + h;
        const bool clip = (ahead - request.x1) * (ahead - request.x2) > 0;
        if (clip) h = request.x2 - s.x;
        BcdValue hdid, hnext;
        const int r = DeqAdaptiveStep(s, h, yscal, hdid, hnext);
        if (r != 0) return r;
        const bool full = hdid == h;
        if (full) {
            ++s.goodSteps;
            s.reducedRun = 0;
        } else {
            ++s.reducedSteps;
            if (++s.reducedRun > kDeqMaxReducedRun) return -1;
        }
        // A step that was cut to end at x2 and was taken whole has arrived,
        // even where the decimal sum x + (x2 - x) is not exactly x2.
        if ((clip && full) || (s.x - request.x2) * (request.x2 - request.x1) >= 0) {
            DrawStep(s, prev, Plotted(s), *request.curve);
            return 0;
        }
        if (BcdValAbs(hnext) > s.maxStep) hnext = request.x1 > request.x2 ? -s.maxStep : s.maxStep;
        if (idle > kDeqIdleSteps) {
            if (++boosts > kDeqMaxBoosts) return -1;
            hnext = hnext + (hnext * boosts) / 100;
            idle = 0;
        }
        h = hnext;
        ++steps;
        ++points;
        if (steps >= request.maxSteps) return -1;
    }
}

int DeqSolveCurve(DeqSolver& s, PlotCanvas& canvas, const RealArray& values, DeqCurvePoints& curve) {
    const BcdValue x0 = Slot(values, s.independentIndex);
    const BcdValue X0 = Slot(values, s.horizontalIndex);
    const BcdValue Y0 = Slot(values, s.verticalIndex);
    s.stop = 0;
    s.canvas = &canvas;
    const GuiRect rect = canvas.TargetRect();
    const std::int32_t w = static_cast<std::int16_t>(rect.right - rect.left);
    const std::int32_t maxPoints = 3 * w;
    const std::int32_t stepsOneWay = 9 * w;
    if (s.tEnd < s.tStart) std::swap(s.tStart, s.tEnd);
    if (s.tStart >= x0 && (s.direction == 0 || s.direction == 2)) s.direction = 1;
    if (s.tEnd <= x0 && (s.direction == 0 || s.direction == 1)) s.direction = 2;
    const std::int32_t n = s.Dimension();
    s.y.Clear();
    s.y.Resize(n);
    s.dydx.Clear();
    s.dydx.Resize(n);

    const BcdValue sx = BcdValInverse(canvas.XScale());
    const BcdValue sy = BcdValInverse(canvas.YScale());
    s.tolerance = BcdValSqrt(sx * sx + sy * sy) / 10;
    BcdValue range = s.tEnd - s.tStart;
    if (range < s.tolerance) range = s.horizontalRange.hi - s.horizontalRange.lo;
    const BcdValue h = range / (2 * stepsOneWay);
    s.firstStepHundredth = h / 100;
    s.maxStep = (5 * range) / stepsOneWay;
    s.goodSteps = s.reducedSteps = s.reducedRun = 0;

    curve.Free();
    if (w > 0 && curve.X.Resize(maxPoints) && curve.Y.Resize(maxPoints)) {
        std::vector<BcdValue> start(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) start[static_cast<std::size_t>(i)] = Slot(values, i);
        s.x = x0;
        curve.Append(X0, Y0);
        DeqPassRequest forward{start.data(), x0, s.tEnd, h, &curve, maxPoints, stepsOneWay};
        DeqPassRequest backward{start.data(), x0, s.tStart, -h, &curve, maxPoints, stepsOneWay};
        switch (s.direction) {
            case 1:
                DeqTracePass(s, forward);
                break;
            case 2:
                DeqTracePass(s, backward);
                break;
            case 0:
                backward.maxSteps = forward.maxSteps = stepsOneWay / 2;
                DeqTracePass(s, backward);
                curve.Reverse();
                if (IsCurveEnd(s.stop)) {
                    s.x = x0;
                    s.stop = 0;
                    DeqTracePass(s, forward);
                }
                break;
            default:
                break;
        }
        curve.X.Resize(curve.X.Count());
        curve.Y.Resize(curve.Y.Count());
    }
    if (IsCurveEnd(s.stop)) s.stop = 0;
    return s.stop;
}

}  // namespace tl
