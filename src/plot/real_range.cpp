#include "plot/real_range.h"

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "numbers/bcd_real.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

// Up to five steps of ten from 1 towards the width: the smallest power of
// ten not below a width above 1 (at most 1e5), or the smallest above a width
// up to 1 (at least 1e-4).
BcdValue PowerOfTenAbove(const BcdValue& w) {
    BcdValue p = PlotVal(kPlotOne);
    if (w > p) {
        for (int i = 0; i < 5 && w > p; ++i) p = p * PlotVal(kPlotTen);
        return p;
    }
    for (int i = 0; i < 5 && w < p; ++i) p = PlotVal(kPlotTenth) * p;
    return PlotVal(kPlotTen) * p;
}

}  // namespace

RealRange::RealRange() : hi(PlotVal(kPlotOne)) {}

void RealRange::ReadFrom(DataInStream& in) {
    lo.ReadFrom(in);
    hi.ReadFrom(in);
}

void RealRange::WriteTo(DataOutStream& out) const {
    lo.WriteTo(out);
    hi.WriteTo(out);
}

int RealRange::Check() {
    lo.BcdValCheck();
    return hi.BcdValCheck();
}

void RealRange::RoundSignificant(int n) {
    // The engine keeps one digit fewer than it is given; 15 digits or more
    // leave a real as it is, and fewer than one are no rounding.
    if (n < 1 || n >= kBcdDigits) return;
    BcdValRoundSignificantInPlace(lo, n + 1);
    BcdValRoundSignificantInPlace(hi, n + 1);
}

RealRange RealRange::ScaledAboutCentre(const BcdValue& f) const {
    const BcdValue half = PlotVal(kPlotHalf);
    const BcdValue t = f * (half * (hi - lo));
    const BcdValue m = half * (hi + lo);
    return RealRange(m - t, m + t);
}

bool RealRange::IsProper() const {
    return lo.BcdValIsBelowTenMillion() && hi.BcdValIsBelowTenMillion() &&
           !(hi - lo < PlotVal(kPlotTiny));
}

BcdValue RealRange::RoundValueNearCentre() const {
    const BcdValue p = PowerOfTenAbove(hi - lo);
    const BcdValue steps[] = {p, PlotVal(kPlotHalf) * p, PlotVal(kPlotQuarter) * p,
                              PlotVal(kPlotTenth) * p};
    BcdValue out;
    for (const BcdValue& s : steps)
        if (RealRangeCentralMultiple(*this, s, out)) return out;
    return PlotVal(kPlotHalf) * (lo + hi);
}

RealRange RealRangeHull(const RealRange& a, const RealRange& b) {
    return RealRange(b.lo < a.lo ? b.lo : a.lo, b.hi > a.hi ? b.hi : a.hi);
}

RealRange RealRangeIntersect(const RealRange& a, const RealRange& b) {
    RealRange r(b.lo > a.lo ? b.lo : a.lo, b.hi < a.hi ? b.hi : a.hi);
    if (r.hi < r.lo) r.hi = r.lo;
    return r;
}

BcdValue RealRangeTickSpacing(const RealRange& range) {
    const BcdValue w = range.hi - range.lo;
    // A width of 0 or less has no finite logarithm: the power keeps its base
    // and the spacing comes out 10.
    const BcdValue p =
        BcdValPower(PlotVal(kPlotTen), BcdValFloor(BcdValLog10(PlotVal(kPlotFifth) * w)));
    // The small bias keeps exact ratios 10 and 5 on the smaller spacing.
    const BcdValue r = w / p - PlotVal(kPlotTiny);
    if (r > 10) return p * 5;
    if (r > 5) return p * 2;
    return p;
}

bool RealRangeCentralMultiple(const RealRange& range, const BcdValue& s, BcdValue& out) {
    const BcdValue kHi = BcdValFloor(range.hi / s);
    const BcdValue top = s * kHi;
    if (!(top > range.lo)) return false;
    const BcdValue n = kHi - BcdValFloor(range.lo / s);
    out = top - BcdValFloor((n - 1) / 2) * s;
    return true;
}

}  // namespace tl
