// The operations of a plot object that walk its whole curve: drawing (with
// an optional pixel cache), hit testing, extents, the defined part, the box
// of the sampled points and framing. Each owns a curve tracer for one walk
// and handles the tracer's windows one by one.
#include "plot/geo_clip.h"
#include "plot/plot_constants.h"
#include "plot/views/curve_functions.h"
#include "plot/views/curve_tracer.h"
#include "plot/views/geo_curve_sample_cache.h"
#include "plot/views/plot_axes.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr BcdReal kDrawStepShare{{0x05}, 0x0997};   // 0.005 of the domain
constexpr BcdReal kFiveHundredths{{0x05}, 0x0998};  // 0.05
constexpr BcdReal kTwoHundredths{{0x02}, 0x0998};   // 0.02
constexpr BcdReal kExtentLimit{{0x01}, 0x1005};     // 1e5
constexpr BcdReal kExtentMinWidth{{0x02}, 0x0996};  // 2e-4
constexpr BcdReal kExtentWidening{{0x01}, 0x0996};  // 1e-4

BcdValue Width(const RealRange& r) {
    return r.hi - r.lo;
}

RealRange ExtentLimits() {
    const BcdValue limit = PlotVal(kExtentLimit);
    return RealRange(BcdValNegate(limit), limit);
}

// A narrow extent becomes [lo - 1e-4, hi + 1e-4].
void WidenNarrow(RealRange& r) {
    if (Width(r) < PlotVal(kExtentMinWidth)) {
        const BcdValue w = PlotVal(kExtentWidening);
        r.Set(r.lo - w, r.hi + w);
    }
}

}  // namespace

// ---- the tracer's window handlers ----

void CurveTracer::DrawWindow(PlotCanvas& canvas, GeoCurveSampleCache* cache) {
    if (!IsComplete(0) && !IsComplete(1) && !IsComplete(2)) return;
    BcdValue tStar;
    if (FindBreak(tStar)) {
        DrawAroundBreak(canvas, tStar, cache);
        return;
    }
    DrawSegment(canvas, T(0), X(0), Y(0), T(1), X(1), Y(1), cache);
    SetState(kWalking);
}

void CurveTracer::DrawAroundBreak(PlotCanvas& canvas, const BcdValue& tStar,
                                  GeoCurveSampleCache* cache) {
    const BcdValue& d = EndNudge();
    const BcdValue before = tStar - d;
    if (before > T(0))
        DrawSegment(canvas, T(0), X(0), Y(0), before, Curve().EvalX(before), Curve().EvalY(before),
                    cache);
    const BcdValue after = tStar + d;
    if (after < T(2))
        DrawSegment(canvas, after, Curve().EvalX(after), Curve().EvalY(after), T(2), X(2), Y(2),
                    cache);
    SetState(kBuildFromLast);
}

void CurveTracer::DrawSegment(PlotCanvas& canvas, BcdValue tA, BcdValue xA, BcdValue yA,
                              BcdValue tB, BcdValue xB, BcdValue yB, GeoCurveSampleCache* cache) {
    const BcdValue& d = EndNudge();
    if (!PlotIsFinite(xA) || !PlotIsFinite(yA)) {
        tA = tA + d;
        xA = Curve().EvalX(tA);
        yA = Curve().EvalY(tA);
    }
    if (!PlotIsFinite(xB) || !PlotIsFinite(yB)) {
        tB = tB - d;
        xB = Curve().EvalX(tB);
        yB = Curve().EvalY(tB);
    }
    if (!PlotIsNumber(xA) || !PlotIsNumber(yA) || !PlotIsNumber(xB) || !PlotIsNumber(yB)) return;
    const GeoClipResult clipped =
        GeoClipSegment(BcdSegment(BcdPoint(xA, yA), BcdPoint(xB, yB)), canvas.GetViewBox());
    if (!clipped.visible) return;
    canvas.DrawLineBetween(clipped.segment.start, clipped.segment.end);
    if (!cache) return;
    cache->MoveLineTo(canvas.WorldToPixel(clipped.segment.start),
                      canvas.WorldToPixel(clipped.segment.end));
}

int CurveTracer::WindowHitsBox(const ViewBox& box) {
    BcdValue tStar;
    if (IsComplete(0) && IsComplete(1) && IsComplete(2) && !FindBreak(tStar))
        return SegmentHitsBox(box, BcdPoint(X(0), Y(0)), BcdPoint(X(1), Y(1)));
    SetState(kBuildFromLast);
    return 0;
}

int CurveTracer::SegmentHitsBox(const ViewBox& box, const BcdPoint& a, const BcdPoint& b) {
    if (!PlotIsNumber(a.x) || !PlotIsNumber(a.y) || !PlotIsNumber(b.x) || !PlotIsNumber(b.y))
        return 0;
    return box.SegmentMayCross(a, b) ? 1 : 0;
}

void CurveTracer::AddPointToBox(ViewBox& box, const BcdValue& x, const BcdValue& y,
                                std::uint8_t& found) {
    const BcdPoint p(x, y);
    if (found) {
        box.IncludePoint(p);
        return;
    }
    box.SetFromCorners(p, p);
    found = 1;
}

void CurveTracer::AddPointSkippingGaps(ViewBox& box, const BcdValue& x, const BcdValue& y,
                                       std::uint8_t& found) {
    if (!PlotIsNumber(x) || !PlotIsNumber(y)) {
        gapFlag_ = 1;
        return;
    }
    // The first point after a gap never counts.
    if (gapFlag_) {
        gapFlag_ = 0;
        return;
    }
    AddPointToBox(box, x, y, found);
}

std::uint8_t CurveTracer::AddWindowToFrame(ViewBox& box, std::uint8_t& found) {
    BcdValue tStar;
    if (FindBreak(tStar)) return 0;
    AddPointToBox(box, X(1), Y(1), found);
    return 1;
}

// ---- the walks ----

void PlotAxes::DrawCurve(PlotCanvas& canvas) {
    DrawCurveWithCache(canvas, nullptr);
}

void PlotAxes::DrawCurveWithCache(PlotCanvas& canvas, GeoCurveSampleCache* cache) {
    pixelWidth_ = BcdValReciprocal(canvas.XScale());
    const BcdValue d = PlotVal(kFiveHundredths) * pixelWidth_;
    const RealRange domain = GetDomain();
    parameterStep_ = PlotVal(kDrawStepShare) * Width(domain);
    CurveTracer tracer(*this, domain.lo, domain.hi, parameterStep_, d, canvas);
    // Never finer than a pixel in x.
    if (IsGraphOfX()) tracer.SetSmallestStep(pixelWidth_);
    while (tracer.Next()) tracer.DrawWindow(canvas, cache);
}

int PlotAxes::HitTest(const ViewBox& box) {
    const BcdValue boxWidth = box.GetWidth();
    const bool knowsPixel = pixelWidth_ > BcdValue();
    const BcdValue d =
        knowsPixel ? PlotVal(kPlotTenth) * pixelWidth_ : PlotVal(kPlotHundredth) * boxWidth;
    parameterStep_ = PlotVal(kTwoHundredths) * boxWidth;
    const RealRange domain = GetDomain();
    CurveTracer tracer(*this, domain.lo, domain.hi, parameterStep_, d, d);
    if (IsGraphOfX() && knowsPixel) tracer.SetSmallestStep(pixelWidth_);
    int result = 0;
    // The walk runs to its end whatever it found.
    while (tracer.Next())
        if (tracer.WindowHitsBox(box)) result = 1;
    return result;
}

void PlotAxes::GetExtent(RealRange& xExtent, RealRange& yExtent) {
    const RealRange domain = GetDomain();
    const CurveXFunction x(*this);
    const CurveYFunction y(*this);
    xExtent = RealRangeIntersect(x.SampledRange(domain.lo, domain.hi, BcdValue()), ExtentLimits());
    yExtent = RealRangeIntersect(y.SampledRange(domain.lo, domain.hi, BcdValue()), ExtentLimits());
    WidenNarrow(xExtent);
    WidenNarrow(yExtent);
}

RealRange PlotAxes::GetDefinedDomain(const BcdValue& xTolerance) const {
    const RealRange domain = GetDomain();
    RealRange r = CurveXFunction(*this).DefinedPart(domain.lo, domain.hi, xTolerance);
    if (!IsGraphOfX())
        r = RealRangeIntersect(r,
                               CurveYFunction(*this).DefinedPart(domain.lo, domain.hi, xTolerance));
    return r;
}

void PlotAxes::GetSampledBox(ViewBox& box, std::uint8_t& found) {
    const RealRange domain = GetDomain();
    const BcdValue x0 = EvalX(domain.lo);
    const BcdValue y0 = EvalY(domain.lo);
    const BcdValue d = PlotVal(kPlotTenth) * Width(xRange_);
    parameterStep_ = PlotVal(kPlotTenth) * Width(domain);
    CurveTracer tracer(*this, domain.lo, domain.hi, parameterStep_, d, d);
    found = 0;
    tracer.AddPointSkippingGaps(box, x0, y0, found);
    // Every window starts afresh at its last sample: the start point and the
    // middle sample of each window are offered.
    while (tracer.Next()) tracer.AddPointSkippingGaps(box, tracer.X(1), tracer.Y(1), found);
}

std::uint8_t PlotAxes::FrameCurve(ViewBox& box) {
    const RealRange domain = GetDomain();
    const BcdValue x0 = EvalX(domain.lo);
    const BcdValue y0 = EvalY(domain.lo);
    if (!PlotIsFinite(x0) || !PlotIsFinite(y0)) return 0;
    const BcdValue d = PlotVal(kPlotHundredth) * Width(xRange_);
    parameterStep_ = PlotVal(kFiveHundredths) * Width(domain);
    const ViewBox window = ViewBox::FromRanges(xRange_, yRange_);
    CurveTracer tracer(*this, domain.lo, domain.hi, parameterStep_, d, d);
    std::uint8_t found = 0;
    CurveTracer::AddPointToBox(box, x0, y0, found);
    while (tracer.Next())
        if (!tracer.AddWindowToFrame(box, found)) return 0;
    const BcdValue height = window.GetHeight();
    if (box.GetHeight() > height) {
        if (box.ymin > window.ymin)
            box = ViewBox(box.xmin, box.ymin, box.xmax, box.ymin + height);
        else if (box.ymax < window.ymax)
            box = ViewBox(box.xmin, box.ymax - height, box.xmax, box.ymax);
        else
            box = window;
    }
    return 1;
}

}  // namespace tl
