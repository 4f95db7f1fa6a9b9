#include "plot/views/plot_curves.h"

#include <utility>

#include "plot/geo_angle_unit.h"
#include "plot/plot_constants.h"
#include "plot/views/curve_functions.h"
#include "plot/views/curve_tracer.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr BcdReal kExtentLimit{{0x01}, 0x1005};    // 1e5
constexpr BcdReal kTwoHundredths{{0x02}, 0x0998};  // 0.02

// The extent of f's values at 41 points of [lo, hi], within +-1e5.
RealRange LimitedExtent(const RealFunction& f, const RealRange& over) {
    const BcdValue limit = PlotVal(kExtentLimit);
    return RealRangeIntersect(f.SampledRange(over.lo, over.hi, BcdValue()),
                              RealRange(BcdValNegate(limit), limit));
}

}  // namespace

// ---- y = f(x) ----

FunctionGraphCurve::FunctionGraphCurve(RealFunction* evaluator) : evaluator_(evaluator) {}

BcdValue FunctionGraphCurve::EvalY(const BcdValue& t) const {
    return evaluator_->Eval(t);
}

void FunctionGraphCurve::GetExtent(RealRange& xExtent, RealRange& yExtent) {
    xExtent = CopyXRange();
    yExtent = LimitedExtent(*evaluator_, xExtent);
}

int FunctionGraphCurve::HitTest(const ViewBox& box) {
    const BcdValue boxWidth = box.GetWidth();
    const bool knowsPixel = PixelWidth() > BcdValue();
    const BcdValue d = knowsPixel ? PixelWidth() : PlotVal(kPlotHundredth) * boxWidth;
    SetParameterStep(PlotVal(kTwoHundredths) * boxWidth);
    CurveTracer tracer(*this, box.xmin, box.xmax, ParameterStep(), d, d);
    if (knowsPixel) tracer.SetSmallestStep(PixelWidth());
    while (tracer.Next())
        if (tracer.WindowHitsBox(box)) return 1;
    return 0;
}

PlotAxes* FunctionGraphCurve::Clone() const {
    auto* copy = new FunctionGraphCurve(evaluator_->Clone());
    copy->CopyFrom(*this);
    return copy;
}

void FunctionGraphCurve::SnapTrace() {
    const BcdValue x = TracePoint().x;
    const BcdValue y = EvalY(x);
    if (!PlotIsFinite(y)) {
        PlotAxes::SnapTrace();
        return;
    }
    SetTracePoint(BcdPoint(x, y));
    SetTraceParameter(x);
}

// ---- (x(t), y(t)) ----

ParametricCurve::ParametricCurve(RealFunction* x, RealFunction* y, const BcdValue& lo,
                                 const BcdValue& hi)
    : y_(y), x_(x), domain_(lo, hi) {
    SetFlags(Flags() | PlotFlag::kSquare);
}

ParametricCurve::~ParametricCurve() {
    y_.reset();
    x_.reset();
}

BcdValue ParametricCurve::EvalX(const BcdValue& t) const {
    return x_->Eval(t);
}

BcdValue ParametricCurve::EvalY(const BcdValue& t) const {
    return y_->Eval(t);
}

void ParametricCurve::GetExtent(RealRange& xExtent, RealRange& yExtent) {
    xExtent = LimitedExtent(*x_, domain_);
    yExtent = LimitedExtent(*y_, domain_);
}

PlotAxes* ParametricCurve::Clone() const {
    return new ParametricCurve(x_->Clone(), y_->Clone(), domain_.lo, domain_.hi);
}

// ---- r(theta) ----

PolarCurve::PolarCurve(RealFunction* r, const BcdValue& lo, const BcdValue& hi)
    : r_(r), domain_(lo, hi) {
    SetFlags(Flags() | PlotFlag::kSquare);
}

BcdValue PolarCurve::Radius(const BcdValue& theta) const {
    return r_->Eval(GeoConvertAngleForUnit(theta));
}

BcdValue PolarCurve::EvalX(const BcdValue& theta) const {
    return Radius(theta) * BcdValCosRad(theta);
}

BcdValue PolarCurve::EvalY(const BcdValue& theta) const {
    return Radius(theta) * BcdValSinRad(theta);
}

PlotAxes* PolarCurve::Clone() const {
    return new PolarCurve(r_->Clone(), domain_.lo, domain_.hi);
}

// ---- stored samples ----

SampledDataCurve::SampledDataCurve(std::unique_ptr<RealGridSequence> grid,
                                   std::unique_ptr<RealArraySequence> x,
                                   std::unique_ptr<RealArraySequence> y)
    : grid_(std::move(grid)), x_(std::move(x)), y_(std::move(y)) {}

BcdValue SampledDataCurve::EvalX(const BcdValue& t) const {
    const RealSequenceSpot spot = RealSequenceLocate(*grid_, t);
    return spot.ok ? RealSequenceInterpolate(*x_, spot.i, spot.f) : PlotUndefined();
}

BcdValue SampledDataCurve::EvalY(const BcdValue& t) const {
    const RealSequenceSpot spot = RealSequenceLocate(*grid_, t);
    return spot.ok ? RealSequenceInterpolate(*y_, spot.i, spot.f) : PlotUndefined();
}

RealRange SampledDataCurve::GetDomain() const {
    return RealSequenceRange(*grid_);
}

BcdPoint SampledDataCurve::Sample(std::int32_t i) const {
    return BcdPoint(x_->SampleAt(i), y_->SampleAt(i));
}

template <typename Visit>
bool SampledDataCurve::ForEachPiece(Visit visit) const {
    const std::int32_t n = grid_->N();
    if (n <= 1) return false;
    BcdPoint a = Sample(0);
    for (std::int32_t i = 1; i < n; ++i) {
        const BcdPoint b = Sample(i);
        const bool finite =
            PlotIsFinite(a.x) && PlotIsFinite(a.y) && PlotIsFinite(b.x) && PlotIsFinite(b.y);
        if (finite && visit(a, b)) return true;
        a = b;
    }
    return false;
}

void SampledDataCurve::DrawCurve(PlotCanvas& canvas) {
    ForEachPiece([&canvas](const BcdPoint& a, const BcdPoint& b) {
        canvas.DrawSegment(BcdSegment(a, b));
        return false;
    });
}

int SampledDataCurve::HitTest(const ViewBox& box) {
    return ForEachPiece(
               [&box](const BcdPoint& a, const BcdPoint& b) { return box.SegmentMayCross(a, b); })
               ? 1
               : 0;
}

std::uint8_t SampledDataCurve::FrameCurve(ViewBox& box) {
    const ViewBox window = ViewBox::FromRanges(CopyXRange(), CopyYRange());
    std::uint8_t found = 0;
    for (std::int32_t i = 0; i < grid_->N(); ++i) {
        const BcdPoint p = Sample(i);
        if (!PlotIsFinite(p.x) || !PlotIsFinite(p.y) || !window.ContainsPoint(p)) continue;
        CurveTracer::AddPointToBox(box, p.x, p.y, found);
    }
    return found;
}

PlotAxes* SampledDataCurve::Clone() const {
    return new SampledDataCurve(
        std::unique_ptr<RealGridSequence>(static_cast<RealGridSequence*>(grid_->Clone())),
        std::unique_ptr<RealArraySequence>(static_cast<RealArraySequence*>(x_->Clone())),
        std::unique_ptr<RealArraySequence>(static_cast<RealArraySequence*>(y_->Clone())));
}

int SampledDataCurve::ClearSamples() {
    grid_->SetN(0);
    x_->Samples().Truncate(0);
    y_->Samples().Truncate(0);
    return 0;
}

int SampledDataCurve::AppendSample(const BcdValue& x, const BcdValue& y) {
    RealArray& xs = x_->Samples();
    RealArray& ys = y_->Samples();
    // A full series would drop its value and leave the grid counting a
    // sample that reads as 0: store both or neither.
    if (xs.Count() >= xs.Capacity() || ys.Count() >= ys.Capacity()) return 0;
    xs.Append(x);
    ys.Append(y);
    grid_->SetN(grid_->N() + 1);
    return 1;
}

}  // namespace tl
