#include "apps/geometry/figures/geo_curve_figure.h"

#include <utility>

#include "apps/geometry/figures/figure_list.h"
#include "gui/gui_container.h"
#include "plot/numeric_limit.h"
#include "plot/plot_constants.h"
#include "plot/view_box.h"
#include "plot/views/curve_functions.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr BcdReal kSmallSum{{0x01}, 0x0985};  // 1e-15
constexpr int kMarkHalf = 3;

void SetPen(PlotCanvas& canvas, int width) {
    if (canvas.Target() != nullptr) canvas.Target()->SetLineWidth(static_cast<std::uint8_t>(width));
}

BcdValue Width(const RealRange& r) {
    return r.hi - r.lo;
}

// Exact decimal equality: the stored bytes, not a tolerance.
bool SameReal(const BcdValue& a, const BcdValue& b) {
    const BcdReal& ra = a.Real();
    const BcdReal& rb = b.Real();
    if (ra.exp != rb.exp) return false;
    for (std::size_t i = 0; i < sizeof ra.b; ++i)
        if (ra.b[i] != rb.b[i]) return false;
    return true;
}

// World to pixel with a canvas's scales and origin, as the canvas maps.
GuiPoint ToPixel(const BcdPoint& p, const BcdValue& xs, const BcdValue& ys, const BcdPoint& o) {
    const BcdValue x = (p.x - o.x) * xs + PlotVal(kPlotHalf);
    const BcdValue y = BcdValNegate((p.y - o.y) * ys) + PlotVal(kPlotHalf);
    return GuiPoint{x.BcdValToShortSaturated(), y.BcdValToShortSaturated()};
}

}  // namespace

GeoCurveFigure::~GeoCurveFigure() {
    if (saved_ != curve_) delete saved_;
    saved_ = nullptr;
    delete curve_;
    curve_ = nullptr;
}

void GeoCurveFigure::SetCurve(PlotAxes* curve) {
    if (curve_ != saved_) delete curve_;
    curve_ = curve;
    InvalidateCurveCache();
}

void GeoCurveFigure::InvalidateCurveCache() {
    cache_.Invalidate();
}

RealRange GeoCurveFigure::ParameterRange() const {
    return curve_ != nullptr ? curve_->GetDomain() : RealRange();
}

int GeoCurveFigure::PenStyle() const {
    const int pen = (flagsB_ & kGeoBPenMask) >> kGeoBPenShift;
    return pen == 0 ? 1 : pen;
}

// --- undo and copies -------------------------------------------------------------------

void GeoCurveFigure::SaveState() {
    if (saved_ != nullptr && saved_ != curve_) delete saved_;
    saved_ = curve_;
    GeoFigure::SaveState();
}

int GeoCurveFigure::SwapState() {
    std::swap(curve_, saved_);
    SwapSavedState();
    OsFlags::SetBit1(*this, 1);
    InvalidateCurveCache();
    return 0;
}

GeoFigure* GeoCurveFigure::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    GeoCurveFigure* copy = NewSameType();
    if (copy == nullptr) return nullptr;
    copy->SetCurve(curve_ != nullptr ? curve_->Clone() : nullptr);
    return AdoptCopy(copy, list);
}

bool GeoCurveFigure::MakeAttachment(GeoFigure** out, bool create) {
    (void)create;
    // The free construction that goes with it is the figure's
    // MakeConstruction at weight sum 0.
    if (out != nullptr) *out = nullptr;
    return WeightSum() == 0;
}

// --- drawing ---------------------------------------------------------------------------

bool GeoCurveFigure::IsSampleCacheValid(const PlotCanvas& canvas) {
    const bool valid =
        cache_.Dirty() == 0 && resample_ == 0 && SameReal(canvas.XScale(), cachedXScale_) &&
        SameReal(canvas.YScale(), cachedYScale_) && SameReal(canvas.Origin().x, cachedOrigin_.x) &&
        SameReal(canvas.Origin().y, cachedOrigin_.y);
    cachedXScale_ = canvas.XScale();
    cachedYScale_ = canvas.YScale();
    cachedOrigin_ = canvas.Origin();
    return valid;
}

void GeoCurveFigure::Draw(PlotCanvas& canvas) {
    if (IsDefined() == 0 || !IsVisible() || curve_ == nullptr) return;
    if (IsSampleCacheValid(canvas)) {
        SetPen(canvas, PenStyle());
        cache_.Draw(canvas);
        SetPen(canvas, 1);
        return;
    }
    cache_.Invalidate();
    const ViewBox box = canvas.GetViewBox();
    curve_->SetXRange(RealRange(box.xmin, box.xmax));
    curve_->SetYRange(RealRange(box.ymin, box.ymax));
    SetPen(canvas, PenStyle());
    curve_->DrawCurveWithCache(canvas, &cache_);
    SetPen(canvas, 1);
    cache_.Close();
}

int GeoCurveFigure::IntersectsView(const ViewBox& box, int argument) const {
    if (curve_ == nullptr) return 0;
    if (argument > 0) {
        // Against the pixels last drawn, mapped as that drawing's canvas did.
        const GuiPoint a = ToPixel(box.TopLeft(), cachedXScale_, cachedYScale_, cachedOrigin_);
        const GuiPoint b = ToPixel(box.BottomRight(), cachedXScale_, cachedYScale_, cachedOrigin_);
        GuiRect rect;
        rect.SetNormalized(a.Packed(), b.Packed());
        return cache_.HitTest(rect);
    }
    return curve_->HitTest(ViewBox(box.xmin, box.ymin, box.xmax, box.ymax));
}

void GeoCurveFigure::DrawMarks(PlotCanvas& canvas, int selected) {
    if (curve_ == nullptr) return;
    if (IsSampleCacheValid(canvas)) {
        cache_.DrawMarks(canvas, selected);
        return;
    }
    const RealRange range = curve_->GetDomain();
    if (DrawParameterMarks(canvas, range, selected)) return;
    const BcdValue margin = Width(range) * PlotVal(kPlotHundredth);
    DrawParameterMarks(canvas, curve_->GetDefinedDomain(margin), selected);
}

bool GeoCurveFigure::DrawParameterMarks(PlotCanvas& canvas, const RealRange& range,
                                        int selected) const {
    if (curve_ == nullptr) return false;
    const BcdValue step = Width(range) * PlotVal(kPlotQuarter);
    if (PlotIsTiny(step)) return false;
    bool drawn = false;
    BcdValue t = range.lo;
    for (int k = 0; k <= 4; ++k) {
        const BcdValue x = curve_->EvalX(t);
        const BcdValue y = curve_->EvalY(t);
        if (PlotIsNumber(x) && PlotIsNumber(y)) {
            canvas.DrawMarkAt(BcdPoint(x, y), selected, kMarkHalf);
            drawn = true;
        }
        t = t + step;
    }
    return drawn;
}

bool GeoCurveFigure::GetBoundingBox(ViewBox& out, int flag) const {
    (void)flag;
    if (curve_ == nullptr) return false;
    RealRange x;
    RealRange y;
    curve_->GetExtent(x, y);
    if (!PlotIsFinite(x.lo) || !PlotIsFinite(x.hi) || !PlotIsFinite(y.lo) || !PlotIsFinite(y.hi))
        return false;
    out = ViewBox(x.lo, y.lo, x.hi, y.hi);
    return true;
}

// --- points on the curve --------------------------------------------------------------

BcdPoint GeoCurveFigure::CurvePoint(const BcdValue& t) const {
    if (curve_ == nullptr) return BcdPoint(PlotUndefined(), PlotUndefined());
    return BcdPoint(curve_->EvalX(t), curve_->EvalY(t));
}

void GeoCurveFigure::PointAtParameter(BcdPoint& out, const BcdValue& t) const {
    out = CurvePoint(t);
}

void GeoCurveFigure::CurveRange(BcdValue& start, BcdValue& end) const {
    const RealRange r = ParameterRange();
    start = r.lo;
    end = r.hi;
}

void GeoCurveFigure::ParameterBounds(BcdValue& start, BcdValue& end) const {
    CurveRange(start, end);
}

BcdPoint GeoCurveFigure::ProjectPoint(const BcdValue& x, const BcdValue& y) const {
    if (curve_ == nullptr) return BcdPoint(x, y);
    curve_->SetTracePoint(BcdPoint(x, y));
    curve_->SnapTrace();
    return curve_->TracePoint();
}

void GeoCurveFigure::NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const {
    if (parameter != nullptr) {
        const BcdPoint held = CurvePoint(*parameter);
        if (PlotIsTiny(held.x - point.x) && PlotIsTiny(held.y - point.y)) {
            out = point;
            return;
        }
    }
    out = ProjectPoint(point.x, point.y);
    if (parameter != nullptr && curve_ != nullptr) *parameter = curve_->TraceParameter();
}

BcdPoint GeoCurveFigure::NormalAt(const BcdPoint& point, BcdValue* parameter,
                                  BcdValue& curvature) const {
    curvature = BcdValue();
    if (curve_ == nullptr) return BcdPoint();
    BcdPoint on;
    BcdValue t = parameter != nullptr ? *parameter : BcdValue();
    NearestPoint(on, point, &t);
    if (parameter != nullptr) *parameter = t;
    BcdValue a;
    BcdValue b;
    BcdValue c;
    curve_->GetTangentLine(t, a, b, c);
    const CurveXFunction xf(*curve_);
    const CurveYFunction yf(*curve_);
    const BcdValue ax = DerivativeFunction(xf, 2).Eval(t);
    const BcdValue ay = DerivativeFunction(yf, 2).Eval(t);
    BcdValue nx = a;
    BcdValue ny = b;
    curvature = ax * nx + ay * ny;
    BcdValue sum = nx * nx + ny * ny;
    if (BcdValAbs(sum) < PlotVal(kSmallSum)) sum = BcdValue();
    if (!(BcdValAbs(sum) < PlotVal(kPlotTiny))) {
        nx = nx / sum;
        ny = ny / sum;
        curvature = curvature / sum;
    }
    return BcdPoint(nx, ny);
}

}  // namespace tl
