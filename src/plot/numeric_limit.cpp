#include "plot/numeric_limit.h"

#include "plot/plot_constants.h"
#include "plot/polynomial_series.h"

namespace tl {

namespace {

constexpr BcdReal kFirstStep{{0x01}, 0x0996};  // 1e-4
constexpr BcdReal kSettled{{0x01}, 0x0995};    // 1e-5
constexpr int kHalvings = 9;
// The extrapolation runs through at most this many of the latest points.
constexpr int kMaxSeriesPoints = 6;

}  // namespace

SecantFunction::SecantFunction(const RealFunction& f, const BcdValue& t0)
    : f_(f), t0_(t0), ft0_(f.Eval(t0)) {}

BcdValue SecantFunction::Eval(const BcdValue& t) const {
    return (f_.Eval(t) - ft0_) / (t - t0_);
}

BcdValue LimitEvaluator::OneSided(int s, int& status) const {
    BcdValue h[kHalvings + 1];
    BcdValue v[kHalvings + 1];
    h[0] = BcdValue::BcdValFromInt(s) * PlotVal(kFirstStep);
    v[0] = f.Eval(t0 + h[0]);
    status = kNotConverged;
    if (!PlotIsFinite(v[0])) return v[0];
    for (int i = 1; i <= kHalvings; ++i) {
        h[i] = h[i - 1] * PlotVal(kPlotHalf);
        v[i] = f.Eval(t0 + h[i]);
        if (!PlotIsFinite(v[i])) return v[i];
        const int first = i + 1 > kMaxSeriesPoints ? i + 1 - kMaxSeriesPoints : 0;
        const PolynomialSeries series(h + first, v + first, i + 1 - first);
        const BcdValue e = series.Eval(BcdValue());
        if (BcdValAbs(series.LastCorrection()) < PlotVal(kSettled)) {
            status = kConverged;
            return e;
        }
        if (BcdValAbs(v[i] - v[i - 1]) < PlotVal(kSettled)) {
            status = kConverged;
            return v[i];
        }
    }
    return v[kHalvings];
}

BcdValue LimitEvaluator::Value(int* status) const {
    int local = kNotConverged;
    int& st = status ? *status : local;
    const BcdValue v = f.Eval(t0);
    if (PlotIsFinite(v)) {
        st = kConverged;
        return v;
    }
    if (side != 0) return OneSided(side, st);
    int ls = kNotConverged, rs = kNotConverged;
    const BcdValue l = OneSided(-1, ls);
    const BcdValue r = OneSided(1, rs);
    st = kNotConverged;
    if (ls != kConverged || rs != kConverged) return PlotUndefined();
    if (l.BcdValIsInf() && r.BcdValIsInf() && BcdValSign(l) == BcdValSign(r)) {
        st = kConverged;
        return l;
    }
    if (PlotIsFinite(l) && PlotIsFinite(r)) {
        // Each side is known to within the 1e-5 that settled it, and a limit
        // of quotients of limits (a higher derivative) carries rounding of
        // up to about 1e-4 of its size besides. Sides further apart than
        // that are two different limits (a corner), not one.
        const BcdValue allowed =
            PlotVal(kSettled) * 2 + PlotVal(kPlotThousandth) * (BcdValAbs(l) + BcdValAbs(r));
        if (!(BcdValAbs(l - r) > allowed)) {
            st = kConverged;
            return PlotVal(kPlotHalf) * (l + r);
        }
    }
    return PlotUndefined();
}

BcdValue DerivativeFunction::Eval(const BcdValue& t) const {
    if (order_ <= 1) {
        const SecantFunction secant(f_, t);
        return LimitEvaluator{secant, t, 0}.Value();
    }
    const DerivativeFunction lower(f_, order_ - 1);
    const SecantFunction secant(lower, t);
    return LimitEvaluator{secant, t, 0}.Value();
}

}  // namespace tl
