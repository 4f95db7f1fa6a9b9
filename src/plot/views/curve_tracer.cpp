#include "plot/views/curve_tracer.h"

#include "plot/bracket_search.h"
#include "plot/bracket_tests.h"
#include "plot/plot_constants.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr BcdReal kTwoAndAHalf{{0x02, 0x50}, 0x1000};  // 2.5

// |v1 - (v0 + v2)/2|: how far the middle sample lies off the chord.
BcdValue OffChord(const BcdValue (&v)[3]) {
    return BcdValAbs(v[1] - PlotVal(kPlotHalf) * (v[0] + v[2]));
}

}  // namespace

CurveTracer::CurveTracer(const PlotAxes& curve, const BcdValue& lo, const BcdValue& hi,
                         const BcdValue& step, const BcdValue& nudge, const BcdValue& low,
                         const BcdValue& high, int)
    : AdaptiveStepper(lo, hi, step, true),
      curve_(curve),
      xFunction_(std::make_unique<CurveXFunction>(curve)),
      yFunction_(std::make_unique<CurveYFunction>(curve)),
      notGraphOfX_(curve.IsGraphOfX() == 0),
      breakTolerance_(PlotVal(kPlotThreeTenths) * nudge),
      endNudge_(nudge),
      lowThreshold_(low),
      highThreshold_(high) {
    SetSample(2, lo);
}

CurveTracer::CurveTracer(const PlotAxes& curve, const BcdValue& lo, const BcdValue& hi,
                         const BcdValue& step, const BcdValue& nudge, const BcdValue& threshold)
    : CurveTracer(curve, lo, hi, step, nudge, threshold, threshold * 5, 0) {}

CurveTracer::CurveTracer(const PlotAxes& curve, const BcdValue& lo, const BcdValue& hi,
                         const BcdValue& step, const BcdValue& nudge, const PlotCanvas& canvas)
    : CurveTracer(curve, lo, hi, step, nudge,
                  PlotVal(kPlotHalf) * BcdValReciprocal(canvas.YScale()),
                  PlotVal(kTwoAndAHalf) * BcdValReciprocal(canvas.YScale()), 0) {}

bool CurveTracer::IsComplete(int i) const {
    return PlotIsFinite(x_[i]) && PlotIsFinite(y_[i]);
}

int CurveTracer::CompareStep() {
    const int complete = IsComplete(0) + IsComplete(1) + IsComplete(2);
    if (complete == 0) return 1;
    if (complete < 3) return -1;
    BcdValue deviation = OffChord(y_);
    if (notGraphOfX_) {
        const BcdValue dx = OffChord(x_);
        if (dx > deviation) deviation = dx;
    }
    if (deviation < lowThreshold_) return 1;
    if (deviation > highThreshold_) return -1;
    return 0;
}

void CurveTracer::CopySample(int from, int to) {
    AdaptiveStepper::CopySample(from, to);
    x_[to] = x_[from];
    y_[to] = y_[from];
}

void CurveTracer::SetSample(int i, const BcdValue& t) {
    AdaptiveStepper::SetSample(i, t);
    x_[i] = curve_.EvalX(t);
    y_[i] = curve_.EvalY(t);
}

void CurveTracer::SaveState() {
    AdaptiveStepper::SaveState();
    for (int i = 0; i < 3; ++i) {
        savedX_[i] = x_[i];
        savedY_[i] = y_[i];
    }
}

void CurveTracer::RestoreState() {
    AdaptiveStepper::RestoreState();
    for (int i = 0; i < 3; ++i) {
        x_[i] = savedX_[i];
        y_[i] = savedY_[i];
    }
}

int CurveTracer::FindBreak(BcdValue& tStar) {
    const BcdValue t[3] = {T(0), T(1), T(2)};
    if (!notGraphOfX_) {
        const GraphBreakLocator locator{*yFunction_, breakTolerance_, PlotVal(kPlotTen)};
        return locator.Locate(t, y_, tStar);
    }
    const CurveBreakLocator locator{*xFunction_, *yFunction_, breakTolerance_};
    return locator.Locate(t, x_, y_, tStar);
}

int GraphBreakLocator::Locate(const BcdValue (&t)[3], const BcdValue (&y)[3],
                              BcdValue& tStar) const {
    // An infinity counts as a number here: a pole is no edge.
    if (PlotIsNumber(y[0]) != PlotIsNumber(y[2])) {
        DomainEdgeTest test(xTolerance);
        BisectionSearch search(t[0], t[2], y[0], y[2], f, test);
        if (search.Run() != kSearchFound) return 0;
        tStar = search.m;
        return 1;
    }
    int s = 0;
    BcdValue k;
    if (!IsKink(t, y, s, k)) return 0;
    if (y[0].BcdValIsInf()) {
        tStar = t[0];
        return 1;
    }
    if (y[2].BcdValIsInf()) {
        tStar = t[2];
        return 1;
    }
    JumpTest jump(y[2] - y[1], xTolerance, y[2] > y[0] ? 1 : -1);
    BisectionSearch jumpSearch(t[0], t[2], y[0], y[2], f, jump);
    if (jumpSearch.Run() == kSearchFound) {
        tStar = jumpSearch.m;
        return 1;
    }
    PeakTest peak(k, xTolerance, s);
    GoldenSectionSearch peakSearch(t[0], t[1], t[2], y[0], y[1], y[2], f, peak);
    if (peakSearch.Run() == kSearchFound) {
        tStar = peakSearch.c;
        return 1;
    }
    return 0;
}

int GraphBreakLocator::IsKink(const BcdValue (&t)[3], const BcdValue (&y)[3], int& s,
                              BcdValue& k) const {
    const BcdValue s1 = BcdValDivInto(y[1] - y[0], t[1] - t[0]);
    const BcdValue s2 = BcdValDivInto(y[2] - y[1], t[2] - t[1]);
    k = PlotVal(kPlotHalf) * (s2 - s1);
    if (BcdValAbs(k) < kinkThreshold) return 0;
    if (s1 * s2 > BcdValue()) return 0;
    s = k < BcdValue() ? 1 : -1;
    k = BcdValAbs(k);
    return 1;
}

int CurveBreakLocator::Locate(const BcdValue (&t)[3], const BcdValue (&x)[3],
                              const BcdValue (&y)[3], BcdValue& tStar) const {
    // Here an infinity makes a sample incomplete.
    const bool first = PlotIsFinite(x[0]) && PlotIsFinite(y[0]);
    const bool last = PlotIsFinite(x[2]) && PlotIsFinite(y[2]);
    if (first != last) {
        DomainEdgePairTest test(xTolerance);
        BisectionSearch search(t[0], t[2], x[0], x[2], y[0], y[2], xFunction, yFunction, test);
        if (search.Run() != kSearchFound) return 0;
        tStar = search.m;
        return 1;
    }
    if (!IsTurn(x, y)) return 0;
    if (x[0].BcdValIsInf() || y[0].BcdValIsInf()) {
        tStar = t[0];
        return 1;
    }
    if (x[2].BcdValIsInf() || y[2].BcdValIsInf()) {
        tStar = t[2];
        return 1;
    }
    // A jump in x, then one in y.
    const RealFunction* functions[2] = {&xFunction, &yFunction};
    const BcdValue(*values[2])[3] = {&x, &y};
    for (int axis = 0; axis < 2; ++axis) {
        const BcdValue(&v)[3] = *values[axis];
        JumpTest jump(v[2] - v[1], xTolerance, v[2] > v[0] ? 1 : -1);
        BisectionSearch search(t[0], t[2], v[0], v[2], *functions[axis], jump);
        if (search.Run() == kSearchFound) {
            tStar = search.m;
            return 1;
        }
    }
    return 0;
}

int CurveBreakLocator::IsTurn(const BcdValue (&x)[3], const BcdValue (&y)[3]) const {
    const BcdValue dot = (x[1] - x[0]) * (x[2] - x[1]) + (y[1] - y[0]) * (y[2] - y[1]);
    return dot < BcdValue() ? 1 : 0;
}

}  // namespace tl
