#include "plot/views/plot_axes.h"

#include "gui/gui_container.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "plot/bracket_search.h"
#include "plot/curve_finders.h"
#include "plot/plot_constants.h"
#include "plot/views/curve_functions.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

// The searches' x tolerance, as a share of the domain's width.
constexpr BcdReal kDomainShare{{0x01}, 0x0994};  // 1e-6

}  // namespace

PlotAxes::PlotAxes()
    : xRange_(BcdValue::BcdValFromInt(-10), BcdValue::BcdValFromInt(10)),
      yRange_(BcdValue::BcdValFromInt(-10), BcdValue::BcdValFromInt(10)),
      flags_(PlotFlag::kAxes),
      parameterStep_(PlotVal(kPlotThousandth)) {
    RecomputeScales();
}

int PlotAxes::FindExtremum(int sense, BcdValue& t) {
    const RealRange d = GetDomain();
    const CurveYFunction y(*this);
    CurveExtremumFinder finder(y, d.lo, d.hi, sense, (d.hi - d.lo) * PlotVal(kDomainShare));
    const int r = finder.Run();
    t = finder.ResultT();
    return r;
}

int PlotAxes::FindRoot(BcdValue& t) {
    const RealRange d = GetDomain();
    const CurveYFunction y(*this);
    CurveRootFinder finder(y, d.lo, d.hi, (d.hi - d.lo) * PlotVal(kDomainShare),
                           PlotVal(kPlotTiny));
    const int r = finder.Run();
    if (r == kSearchFound) t = finder.Root();
    return r;
}

void PlotAxes::PadYRange(RealRange& range) {
    range = range.ScaledAboutCentre(PlotVal(kPlotOne) + PlotVal(kPlotThreeTenths));
}

void PlotAxes::DrawAxes(PlotCanvas& canvas) {
    canvas.BatchHook(0);
    if (HasFlag(PlotFlag::kGridLines)) DrawGridLines(canvas);
    if (HasFlag(PlotFlag::kAxes)) DrawAxesLines(canvas);
    if (HasFlag(PlotFlag::kGridDots)) DrawGridDots(canvas);
    canvas.BatchHook(1);
}

void PlotAxes::Redraw(PlotCanvas& canvas) {
    ApplyViewToCanvas(canvas);
    if (GuiContainer* target = canvas.Target()) {
        if (GuiScreen* s = GuiGetScreen()) s->Invalidate(target->Client());
        target->DrawBorder();
    }
    canvas.BatchHook(0);
    DrawTraceMark(canvas, 3);
    DrawCurve(canvas);
    canvas.BatchHook(1);
}

void PlotAxes::SetDomain(const BcdValue& lo, const BcdValue& hi) {
    xRange_.Set(lo, hi);
    RecomputeScales();
}

int PlotAxes::TraceTo(const BcdValue& t) {
    tracePoint_ = BcdPoint(EvalX(t), EvalY(t));
    const int r = SetTraceParameter(t);
    flags_ |= PlotFlag::kTraceValid;
    return r;
}

int PlotAxes::SetTraceParameter(const BcdValue& t) {
    traceParameter_ = t;
    return 1;
}

void PlotAxes::RecomputeScales() {
    xTick_ = RealRangeTickSpacing(xRange_);
    yTick_ = RealRangeTickSpacing(yRange_);
    parameterStep_ = xTick_ * PlotVal(kPlotTenth);
    if (parameterStep_ < PlotVal(kPlotTiny)) parameterStep_ = PlotVal(kPlotTenth);
}

void PlotAxes::SetRangesFromView() {
    RealRange x, y;
    GetExtent(x, y);
    if (!x.IsProper() || !y.IsProper()) return;
    PadXRange(x);
    PadYRange(y);
    SetXRange(x);
    SetYRange(y);
}

void PlotAxes::ApplyViewToCanvas(PlotCanvas& canvas) {
    ViewBox box;
    box.SetFromCorners(BcdPoint(xRange_.lo, yRange_.lo), BcdPoint(xRange_.hi, yRange_.hi));
    canvas.SetViewBox(box, HasFlag(PlotFlag::kSquare) ? 1 : 0);
    const ViewBox shown = canvas.GetViewBox();
    // A side that came back of width 0 (or not a number) keeps its range.
    if (BcdValNotEqual(shown.GetWidth(), BcdValue())) xRange_.Set(shown.xmin, shown.xmax);
    if (BcdValNotEqual(shown.GetHeight(), BcdValue())) yRange_.Set(shown.ymin, shown.ymax);
}

void PlotAxes::CopyFrom(const PlotAxes& other) {
    xRange_ = other.xRange_;
    yRange_ = other.yRange_;
    parameterStep_ = other.parameterStep_;
    flags_ = other.flags_;
    xTick_ = other.xTick_;
    yTick_ = other.yTick_;
    tracePoint_ = other.tracePoint_;
    traceParameter_ = other.traceParameter_;
}

void PlotAxes::SetXRange(RealRange range) {
    xRange_ = range;
    RecomputeScales();
}

void PlotAxes::SetYRange(RealRange range) {
    yRange_ = range;
    RecomputeScales();
}

}  // namespace tl
