// PlotAxes: the base of everything a graph view can show (curves, charts,
// Geometry's plotted objects). It holds the object's view window (an x range
// and a y range), the tick spacings derived from them, a trace point with its
// parameter, a parameter step and a flag word for axes, grid, numbers and the
// trace display, and it draws its own axes, grid and tick labels.
//
// The object is a plane curve given by a parameter t: EvalX and EvalY are its
// coordinate functions, GetDomain the parameter range. The base curve is the
// line y = x over the x range.
#pragma once

#include <cstdint>

#include "base/mb_string.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/real_range.h"
#include "plot/view_box.h"

namespace tl {

class GeoCurveSampleCache;
class PlotCanvas;

// Bits of the flag word.
namespace PlotFlag {
constexpr std::uint16_t kAxes = 1u << 0;        // the axes with their ticks
constexpr std::uint16_t kGridLines = 1u << 1;   // a grid line at every tick
constexpr std::uint16_t kGridDots = 1u << 2;    // dots at the integer points
constexpr std::uint16_t kNumbers = 1u << 3;     // tick value labels with the axes or grid
constexpr std::uint16_t kSquare = 1u << 4;      // equal scaling of x and y wanted
constexpr std::uint16_t kTraceMark = 1u << 5;   // trace mark visible
constexpr std::uint16_t kTraceValid = 1u << 6;  // trace point valid
constexpr int kTraceModeShift = 7;              // bits 7-8: 0 point, 1 tangent, 2-3 nothing
constexpr std::uint16_t kTraceModeMask = 3u << kTraceModeShift;
}  // namespace PlotFlag

class PlotAxes {
public:
    // Ranges [-10, 10] x [-10, 10], flags kAxes, then RecomputeScales: both
    // tick spacings 5 and the parameter step 0.5.
    PlotAxes();
    virtual ~PlotAxes() = default;
    PlotAxes(const PlotAxes&) = delete;
    PlotAxes& operator=(const PlotAxes&) = delete;

    // ---- the curve ----
    virtual BcdValue EvalX(const BcdValue& t) const { return t; }
    virtual BcdValue EvalY(const BcdValue& t) const { return t; }
    virtual RealRange GetYRange() const { return yRange_; }
    virtual RealRange GetXRange() const { return xRange_; }
    // The parameter range: for a graph of x its x range.
    virtual RealRange GetDomain() const { return GetXRange(); }
    // 1: the parameter is x itself and EvalX is the identity.
    virtual int IsGraphOfX() const { return 1; }
    // The parameter of the largest (sense 1) or smallest (sense -1) y over
    // the domain into t: 2 for an extremum inside the domain, 1 when the
    // answer is an end of the domain.
    virtual int FindExtremum(int sense, BcdValue& t);
    // The first zero of y over the domain into t with 2; 1 when there is
    // none, t unchanged.
    virtual int FindRoot(BcdValue& t);
    // The extent of the curve in x and in y: the values at 41 points of the
    // domain within +-1e5, each widened to 2e-4 at least.
    virtual void GetExtent(RealRange& xExtent, RealRange& yExtent);
    // The part of the domain where the curve has values, its edges to within
    // the tolerance.
    RealRange GetDefinedDomain(const BcdValue& xTolerance) const;
    // The box of the curve's sampled points (the first point after a gap
    // left out); found stays 0 when no point counts.
    void GetSampledBox(ViewBox& box, std::uint8_t& found);
    // 1 with the box of the sampled curve, held to the window's height; 0
    // (box as gathered) when the curve starts undefined or has a break.
    virtual std::uint8_t FrameCurve(ViewBox& box);
    // The room around an extent that fitting the window leaves.
    virtual void PadXRange(RealRange& range) { PadYRange(range); }
    // 30 % wider about the centre.
    virtual void PadYRange(RealRange& range);

    // ---- drawing ----
    // Grid lines, axes and grid dots as the flags ask, between the canvas's
    // batch hooks.
    virtual void DrawAxes(PlotCanvas& canvas);
    // DrawCurveWithCache without a cache.
    virtual void DrawCurve(PlotCanvas& canvas);
    // Draws the curve by adaptive sampling; with a cache every drawn piece is
    // also recorded in pixels (appended: the owner invalidates first).
    void DrawCurveWithCache(PlotCanvas& canvas, GeoCurveSampleCache* cache);
    // The window to the canvas, the target cleared, then the trace mark and
    // the curve between the canvas's batch hooks.
    virtual void Redraw(PlotCanvas& canvas);
    // what: bit 0 the mark or line, bit 1 its text. Without a visible valid
    // mark the low byte of the flags, outside the canvas 0, in modes 2 and 3
    // the mode less one.
    virtual std::uint8_t DrawTraceMark(PlotCanvas& canvas, int what);
    // The trace point as a disc with its coordinates.
    void DrawPointMark(PlotCanvas& canvas, int what);
    // The tangent at the trace parameter with its equation; 0.
    std::uint8_t DrawTangentMark(PlotCanvas& canvas, int what);

    // ---- domain and trace ----
    // The x range becomes [lo, hi] and the scales follow.
    virtual void SetDomain(const BcdValue& lo, const BcdValue& hi);
    // The trace point becomes the curve's point at t, marked valid; the
    // answer of SetTraceParameter.
    virtual int TraceTo(const BcdValue& t);
    // 1 when a sampled piece of the curve may cross the box.
    virtual int HitTest(const ViewBox& box);
    // Stores t; 1.
    virtual int SetTraceParameter(const BcdValue& t);
    // Tick value labels: y to the left of the point, x below it.
    virtual void DrawYValueLabel(PlotCanvas& canvas, const BcdPoint& point);
    virtual void DrawXValueLabel(PlotCanvas& canvas, const BcdPoint& point);
    // An independent copy, owned by the caller.
    virtual PlotAxes* Clone() const = 0;
    // Moves the trace point to the curve's nearest point; the point is
    // marked invalid when that is an end of the domain.
    virtual void SnapTrace();
    // The tangent a*x + b*y + c = 0 at t, (a, b) a unit normal.
    void GetTangentLine(const BcdValue& t, BcdValue& a, BcdValue& b, BcdValue& c) const;
    // "(x,y)" with each coordinate rounded to 4 digits.
    MbString GetPointText() const;
    // The equation text of a*x + b*y + c = 0, coefficients below 1e-4 as 0.
    static MbString GetLineText(const BcdValue& a, const BcdValue& b, const BcdValue& c);

    // ---- window ----
    // Both tick spacings from the ranges; the parameter step a tenth of the
    // x spacing (0.1 when that is below 1e-10).
    void RecomputeScales();
    // Fits both ranges to the padded extent of the curve; nothing changes
    // when an extent is not proper.
    void SetRangesFromView();
    // Hands the window to the canvas (square when kSquare is set) and takes
    // back what the canvas shows, keeping a range whose side came back of
    // width 0. The tick spacings stay.
    void ApplyViewToCanvas(PlotCanvas& canvas);
    // Ranges, parameter step, flags, tick spacings and trace state (not the
    // pixel width).
    void CopyFrom(const PlotAxes& other);
    RealRange CopyXRange() const { return xRange_; }
    RealRange CopyYRange() const { return yRange_; }
    // The range copied in, then RecomputeScales.
    void SetXRange(RealRange range);
    void SetYRange(RealRange range);

    // ---- the axes, grid and labels (drawn by DrawAxes) ----
    void DrawAxesLines(PlotCanvas& canvas);
    void DrawAxisTicks(PlotCanvas& canvas);
    void DrawGridLines(PlotCanvas& canvas);
    void DrawGridDots(PlotCanvas& canvas);

    // ---- fields ----
    std::uint16_t Flags() const { return flags_; }
    void SetFlags(std::uint16_t flags) { flags_ = flags; }
    bool HasFlag(std::uint16_t bits) const { return (flags_ & bits) != 0; }
    const BcdValue& XTickSpacing() const { return xTick_; }
    const BcdValue& YTickSpacing() const { return yTick_; }
    const BcdPoint& TracePoint() const { return tracePoint_; }
    void SetTracePoint(const BcdPoint& p) { tracePoint_ = p; }
    const BcdValue& TraceParameter() const { return traceParameter_; }
    const BcdValue& ParameterStep() const { return parameterStep_; }
    void SetParameterStep(const BcdValue& step) { parameterStep_ = step; }
    // World width of one pixel of the canvas last drawn on; 0 or less until
    // a drawing sets it.
    const BcdValue& PixelWidth() const { return pixelWidth_; }
    void SetPixelWidth(const BcdValue& width) { pixelWidth_ = width; }

private:
    // One axis's ticks (and end labels); xAxis picks the x axis.
    void DrawTicksAlong(PlotCanvas& canvas, const ViewBox& box, bool xAxis);
    // One direction's grid lines from `from` while inside the box.
    void DrawGridRun(PlotCanvas& canvas, const ViewBox& box, bool horizontal, BcdValue from,
                     bool upward);

    RealRange xRange_;
    RealRange yRange_;
    std::uint16_t flags_ = 0;
    BcdValue xTick_;
    BcdValue yTick_;
    BcdPoint tracePoint_;
    BcdValue traceParameter_;
    BcdValue parameterStep_;
    BcdValue pixelWidth_;
};

}  // namespace tl
