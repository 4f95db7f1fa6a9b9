#include "plot/real_sequence.h"

#include <algorithm>
#include <cstdint>

#include "plot/plot_constants.h"

namespace tl {

BcdValue RealArraySequence::SampleAt(std::int32_t i) const {
    BcdValue v;
    samples_.GetOrZero(i, v);
    return v;
}

BcdValue RealGridSequence::SampleAt(std::int32_t i) const {
    return t0_ + PlotMul(BcdValue::BcdValFromInt(i), h_);
}

BcdValue RealSequenceSampleAt(const RealArraySequence& sequence, std::int32_t i) {
    return sequence.SampleAt(i);
}

BcdValue RealSequenceInterpolate(const RealSequence& sequence, std::int32_t i, const BcdValue& f) {
    return PlotMul(sequence.SampleAt(i), 1 - f) + PlotMul(sequence.SampleAt(i + 1), f);
}

RealSequenceSpot RealSequenceLocate(const RealGridSequence& grid, const BcdValue& t) {
    RealSequenceSpot spot;
    const BcdValue d = t - grid.Start();
    if (PlotIsTiny(d)) {
        spot.ok = grid.N() > 1;
        return spot;
    }
    const BcdValue q = PlotDivGuarded(d, grid.Step());
    // The bias puts a parameter on a grid point at the end of the interval
    // below it, so the last sample still lies on the grid.
    const BcdValue b = BcdValFloor(q - PlotVal(kPlotTiny));
    spot.f = q - b;
    // Saturated: a parameter far off the grid (or not a number) stays off it.
    std::int64_t i = b.BcdValToIntSaturated();
    if (grid.Step() < BcdValue()) {
        ++i;
        spot.f = 1 - spot.f;
    }
    spot.ok = i >= 0 && i <= std::int64_t{grid.N()} - 2;
    spot.i = static_cast<std::int32_t>(std::clamp<std::int64_t>(i, INT32_MIN, INT32_MAX));
    return spot;
}

RealRange RealSequenceRange(const RealGridSequence& grid) {
    return RealRange(grid.Start(), grid.SampleAt(grid.N() - 1));
}

}  // namespace tl
