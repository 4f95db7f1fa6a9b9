// The four curves a plot object can carry: a function graph y = f(x), a
// parametric curve (x(t), y(t)), a polar curve r(theta) and a curve through
// stored samples on a uniform parameter grid. Each owns its evaluators (or
// its grid and series) and deletes them; everything not overridden comes
// from PlotAxes.
#pragma once

#include <cstdint>
#include <memory>

#include "plot/real_function.h"
#include "plot/real_range.h"
#include "plot/real_sequence.h"
#include "plot/views/plot_axes.h"

namespace tl {

class FunctionGraphCurve : public PlotAxes {
public:
    // Takes the evaluator.
    explicit FunctionGraphCurve(RealFunction* evaluator);

    BcdValue EvalX(const BcdValue& t) const override { return t; }
    BcdValue EvalY(const BcdValue& t) const override;
    // x: the window itself; y: the values at 41 points of it within +-1e5.
    void GetExtent(RealRange& xExtent, RealRange& yExtent) override;
    // Walks the box's own x range; 1 at the first piece that may cross it.
    int HitTest(const ViewBox& box) override;
    // The evaluator cloned; ranges, flags, step and trace state copied.
    PlotAxes* Clone() const override;
    // Straight up or down to the curve at the trace x; where the curve has
    // no value there, the nearest point.
    void SnapTrace() override;

    const RealFunction* Evaluator() const { return evaluator_.get(); }

private:
    std::unique_ptr<RealFunction> evaluator_;
};

class ParametricCurve : public PlotAxes {
public:
    // Takes both evaluators; the parameter runs over [lo, hi].
    ParametricCurve(RealFunction* x, RealFunction* y, const BcdValue& lo, const BcdValue& hi);
    ~ParametricCurve() override;

    BcdValue EvalX(const BcdValue& t) const override;
    BcdValue EvalY(const BcdValue& t) const override;
    RealRange GetDomain() const override { return domain_; }
    int IsGraphOfX() const override { return 0; }
    void GetExtent(RealRange& xExtent, RealRange& yExtent) override;
    void SetDomain(const BcdValue& lo, const BcdValue& hi) override { domain_.Set(lo, hi); }
    // Cloned evaluators and the domain, on a fresh window.
    PlotAxes* Clone() const override;

    const RealFunction* XEvaluator() const { return x_.get(); }
    const RealFunction* YEvaluator() const { return y_.get(); }

private:
    std::unique_ptr<RealFunction> y_;
    std::unique_ptr<RealFunction> x_;
    RealRange domain_;
};

// The parameter is theta in radians; the r evaluator sees theta in the
// geometry angle unit.
class PolarCurve : public PlotAxes {
public:
    PolarCurve(RealFunction* r, const BcdValue& lo, const BcdValue& hi);

    BcdValue EvalX(const BcdValue& theta) const override;
    BcdValue EvalY(const BcdValue& theta) const override;
    RealRange GetDomain() const override { return domain_; }
    int IsGraphOfX() const override { return 0; }
    void SetDomain(const BcdValue& lo, const BcdValue& hi) override { domain_.Set(lo, hi); }
    PlotAxes* Clone() const override;

    const RealFunction* REvaluator() const { return r_.get(); }

private:
    // r at theta, the evaluator given theta in the user's unit.
    BcdValue Radius(const BcdValue& theta) const;

    std::unique_ptr<RealFunction> r_;
    RealRange domain_;
};

// Samples (x_i, y_i) at the grid's parameters, joined by straight lines.
class SampledDataCurve : public PlotAxes {
public:
    SampledDataCurve(std::unique_ptr<RealGridSequence> grid, std::unique_ptr<RealArraySequence> x,
                     std::unique_ptr<RealArraySequence> y);

    // The series interpolated at t; Undefined off the grid.
    BcdValue EvalX(const BcdValue& t) const override;
    BcdValue EvalY(const BcdValue& t) const override;
    RealRange GetDomain() const override;
    int IsGraphOfX() const override { return 0; }
    // The polyline through the samples, broken at every sample that is not
    // finite.
    void DrawCurve(PlotCanvas& canvas) override;
    int HitTest(const ViewBox& box) override;
    // The box of the samples inside the window; 0 (box untouched) with none.
    std::uint8_t FrameCurve(ViewBox& box) override;
    PlotAxes* Clone() const override;

    // No samples; 0.
    int ClearSamples();
    // 1 with the sample stored; 0 (nothing changed) when either series is
    // full.
    int AppendSample(const BcdValue& x, const BcdValue& y);

    const RealGridSequence& Grid() const { return *grid_; }
    const RealArraySequence& XSeries() const { return *x_; }
    const RealArraySequence& YSeries() const { return *y_; }

private:
    BcdPoint Sample(std::int32_t i) const;
    // Calls visit(a, b) for every piece between two finite samples until it
    // answers true; true when one did.
    template <typename Visit>
    bool ForEachPiece(Visit visit) const;

    std::unique_ptr<RealGridSequence> grid_;
    std::unique_ptr<RealArraySequence> x_;
    std::unique_ptr<RealArraySequence> y_;
};

}  // namespace tl
