// The walker over a plot object's curve t -> (EvalX t, EvalY t): a window of
// three samples (t, X, Y) whose step shrinks where the curve bends by more
// than a threshold and grows where it runs straight, and which can locate a
// break inside a window: the edge of the defined part, a pole, a jump or a
// sharp peak.
//
// Sample i is complete when Xi and Yi are both finite. An undefined or
// infinite sample is a gap or a break, never an error.
#pragma once

#include <cstdint>
#include <memory>

#include "numbers/bcd_value.h"
#include "plot/adaptive_stepper.h"
#include "plot/views/curve_functions.h"
#include "plot/views/plot_axes.h"

namespace tl {

class GeoCurveSampleCache;
class PlotCanvas;
struct ViewBox;

class CurveTracer : public AdaptiveStepper {
public:
    // Thresholds in world units: a window may grow below `threshold` of
    // deviation and must shrink above 5 times it. `nudge` is the distance in
    // t by which an end is moved away from a break; the break searches work
    // to 0.3 of it. The curve is not owned.
    CurveTracer(const PlotAxes& curve, const BcdValue& lo, const BcdValue& hi, const BcdValue& step,
                const BcdValue& nudge, const BcdValue& threshold);
    // Thresholds in pixels of the canvas: half a pixel's height and 2.5.
    CurveTracer(const PlotAxes& curve, const BcdValue& lo, const BcdValue& hi, const BcdValue& step,
                const BcdValue& nudge, const PlotCanvas& canvas);

    // 1 (widen) with no complete sample, -1 (halve) with one or two: the
    // window straddles an edge of the defined part. With three: by how far
    // the middle sample lies off the chord through the outer two, in y, and
    // in x too for a curve that is not a graph of x.
    int CompareStep() override;
    void CopySample(int from, int to) override;
    // Evaluates the curve's own EvalX and EvalY at t.
    void SetSample(int i, const BcdValue& t) override;
    void SaveState() override;
    void RestoreState() override;

    // 1 with t* when the window holds a break, else 0.
    int FindBreak(BcdValue& tStar);

    // ---- what the curve walks do with each window ----
    // Draws the window's first piece and slides on by one sample, or draws
    // up to a break from both sides and starts afresh beyond it.
    void DrawWindow(PlotCanvas& canvas, GeoCurveSampleCache* cache);
    void DrawAroundBreak(PlotCanvas& canvas, const BcdValue& tStar, GeoCurveSampleCache* cache);
    // An end that is not finite is moved by the nudge toward the other; a
    // piece with an end that is no number is left out.
    void DrawSegment(PlotCanvas& canvas, BcdValue tA, BcdValue xA, BcdValue yA, BcdValue tB,
                     BcdValue xB, BcdValue yB, GeoCurveSampleCache* cache);
    // The first piece of a complete window without a break against the box.
    int WindowHitsBox(const ViewBox& box);
    static int SegmentHitsBox(const ViewBox& box, const BcdPoint& a, const BcdPoint& b);
    static void AddPointToBox(ViewBox& box, const BcdValue& x, const BcdValue& y,
                              std::uint8_t& found);
    void AddPointSkippingGaps(ViewBox& box, const BcdValue& x, const BcdValue& y,
                              std::uint8_t& found);
    // 0 at a break; else the middle sample into the box and 1.
    std::uint8_t AddWindowToFrame(ViewBox& box, std::uint8_t& found);

    const BcdValue& X(int i) const { return x_[i]; }
    const BcdValue& Y(int i) const { return y_[i]; }
    bool IsComplete(int i) const;
    const PlotAxes& Curve() const { return curve_; }
    const CurveXFunction& XFunction() const { return *xFunction_; }
    const CurveYFunction& YFunction() const { return *yFunction_; }
    bool NotGraphOfX() const { return notGraphOfX_; }
    const BcdValue& BreakTolerance() const { return breakTolerance_; }
    const BcdValue& EndNudge() const { return endNudge_; }
    const BcdValue& LowThreshold() const { return lowThreshold_; }
    const BcdValue& HighThreshold() const { return highThreshold_; }

private:
    CurveTracer(const PlotAxes& curve, const BcdValue& lo, const BcdValue& hi, const BcdValue& step,
                const BcdValue& nudge, const BcdValue& low, const BcdValue& high, int);

    const PlotAxes& curve_;
    std::unique_ptr<CurveXFunction> xFunction_;
    std::unique_ptr<CurveYFunction> yFunction_;
    // Set by a sample that is not a number while points are collected.
    std::uint8_t gapFlag_ = 0;
    bool notGraphOfX_;
    BcdValue breakTolerance_;
    BcdValue endNudge_;
    BcdValue lowThreshold_;
    BcdValue highThreshold_;
    BcdValue x_[3];
    BcdValue y_[3];
    BcdValue savedX_[3];
    BcdValue savedY_[3];
};

// Breaks of a graph of x, from the window's t and Y values.
struct GraphBreakLocator {
    // 1 with t*: a domain edge, an infinite end of a kinked window, a jump or
    // a peak; else 0.
    int Locate(const BcdValue (&t)[3], const BcdValue (&y)[3], BcdValue& tStar) const;
    // 1 when the two chord slopes turn sharply (half their difference at
    // least the kink threshold) and not the same way; s = 1 for a fall of the
    // slope (a peak upwards), else -1, and k the size of the turn. A middle
    // value that is not a number passes with s = -1.
    int IsKink(const BcdValue (&t)[3], const BcdValue (&y)[3], int& s, BcdValue& k) const;

    const RealFunction& f;
    BcdValue xTolerance;
    BcdValue kinkThreshold;
};

// Breaks of a parametric curve, from the window's t, X and Y values.
struct CurveBreakLocator {
    // 1 with t*: a domain edge, an infinite end of a window that turns back,
    // or a jump in x or in y; else 0.
    int Locate(const BcdValue (&t)[3], const BcdValue (&x)[3], const BcdValue (&y)[3],
               BcdValue& tStar) const;
    // 1 when the curve turns back by more than a right angle at sample 1.
    int IsTurn(const BcdValue (&x)[3], const BcdValue (&y)[3]) const;

    const RealFunction& xFunction;
    const RealFunction& yFunction;
    BcdValue xTolerance;
};

}  // namespace tl
