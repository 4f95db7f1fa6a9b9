// The real functions through which the numeric code sees one coordinate of a
// plot object's curve, or the curve's distance to a point. The curve is not
// owned.
#pragma once

#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/real_function.h"
#include "plot/views/plot_axes.h"

namespace tl {

// The curve's x at parameter t.
class CurveXFunction : public RealFunction {
public:
    explicit CurveXFunction(const PlotAxes& curve) : curve_(curve) {}
    BcdValue Eval(const BcdValue& t) const override { return curve_.EvalX(t); }
    RealFunction* Clone() const override { return new CurveXFunction(curve_); }

private:
    const PlotAxes& curve_;
};

// The curve's y at parameter t.
class CurveYFunction : public RealFunction {
public:
    explicit CurveYFunction(const PlotAxes& curve) : curve_(curve) {}
    BcdValue Eval(const BcdValue& t) const override { return curve_.EvalY(t); }
    RealFunction* Clone() const override { return new CurveYFunction(curve_); }

private:
    const PlotAxes& curve_;
};

// The distance from the curve's point at t to a fixed point (0 below 1e-15
// of squared distance, by the engine's guarded root).
class CurveDistanceFunction : public RealFunction {
public:
    CurveDistanceFunction(const PlotAxes& curve, const BcdPoint& point)
        : curve_(curve), point_(point) {}
    BcdValue Eval(const BcdValue& t) const override;
    RealFunction* Clone() const override { return new CurveDistanceFunction(curve_, point_); }

private:
    const PlotAxes& curve_;
    BcdPoint point_;
};

}  // namespace tl
